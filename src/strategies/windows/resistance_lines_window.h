#pragma once
// "Line" (TSS_Resist_Lines): one resistance or trend line drawn with the mouse on the main
// chart. The window's button takes the main chart's mouse; a left-button drag sets the line from
// the press to the release, a drag with another button shifts the line being drawn. The line is
// held in moments and prices, so it follows the chart's zoom and scroll; its colour and width
// apply at once. It is a projection window: the main chart draws the line while the serve
// panel's "Use" box is ticked. The line lives as long as the window and is not saved.

#include <QPointer>
#include <functional>
#include <memory>

#include "foundation/windows/predictor_form.h"
#include "strategies/resistance_line.h"

class QSpinBox;
class QToolButton;

namespace foundation {
class ColourGrid;
}

namespace strategies {

struct ResistanceLinesInputs {
  models::TFindDynamic* Model = nullptr;
  // The main window's box of serve panels and its chart (repainted after a change).
  QPointer<QWidget> PanelBox;
  QPointer<QWidget> ChartBox;
  // The main chart's present moments and prices at the edges of its price area: read at every
  // use (the rectangle is the price area the chart last drew the line in).
  std::function<ChartMapping()> Chart;
};

class TSS_Resist_Lines : public foundation::TPredictorFormActiveMouse {
  Q_OBJECT
 public:
  explicit TSS_Resist_Lines(const ResistanceLinesInputs& Inputs, QWidget* parent = nullptr);
  ~TSS_Resist_Lines() override;

  void DrawProjection(QPainter& Canvas, const foundation::ScreenRect& Rect, uint8_t Flag) override;
  bool IsUsed() override;
  foundation::TEEServePanel* ServePanel() override { return panel_; }
  bool IsServeButtonDown() override { return false; }
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  void ChartMouseDown(int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) override;
  void ChartMouseMove(int X, int Y, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift) override;
  void ChartMouseUp(int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) override;

  const TResistanceLineElement& Line() const { return *line_; }
  const ResistanceLinesInputs& Inputs() const { return in_; }

 private:
  void UpdateLinePoints();
  ChartMapping ChartNow() const;
  void RepaintChart();

  ResistanceLinesInputs in_;
  std::unique_ptr<TResistanceLineElement> line_;
  QPointer<foundation::TEEServePanel> panel_;
  QToolButton* take_mouse_ = nullptr;  // BitBtn2
  foundation::ColourGrid* colours_ = nullptr;
  QSpinBox* width_ = nullptr;
  QPoint press_{-1000, 0}, end_{0, 0}, move_start_{0, 0}, move_press_{0, 0};
  bool dragging_ = false;
  foundation::ScreenRect price_area_;
};

}  // namespace strategies

namespace foundation {
class MainWindowHost;
}

namespace strategies {
// The moments and the close prices at the edges of the main chart's price area as it draws them
// now: the whole grid and the whole price range, or the viewed moments and their price range.
ChartMapping PriceChartMapping(const models::TFindDynamic& Grid, foundation::MainWindowHost& Host);
}  // namespace strategies
