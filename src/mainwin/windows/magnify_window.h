#pragma once
// The magnify window TDD_Sel1 ("Magnify Window"): the price chart of the model's whole interval
// drawn once into a large scrollable picture, an overview of it with the part in sight, and
// the marked intervals of the model's grid marked (left button) and unmarked (right button)
// by dragging over the picture.

#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <vector>

#include "foundation/windows/base_windows.h"
#include "mainwin/magnify_marking.h"
#include "mainwin/windows/view_settings_window.h"

class QScrollArea;
class QSpinBox;
class QTimer;

namespace models {
class TFindDynamic;
}

namespace mainwin {

// What the window works with besides the grid: the factors kept for the run, the records the
// "Windows Property" button edits, and the program's line width.
struct MagnifyContext {
  MagnifySettings* Factors = nullptr;
  ViewSettingsRecords View;
  int LineWidth = 1;
};

class TDD_Sel1 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TDD_Sel1(models::TFindDynamic& Model, const MagnifyContext& Context, QWidget* parent = nullptr);
  // What the opener handed the window.
  const MagnifyContext& Context() const { return context_; }

  // The picture as last drawn.
  const QImage& Picture() const { return picture_; }
  // Draws the picture at the factors; false (the previous picture kept) when it cannot be had.
  bool DrawPicture();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  class PictureBox;
  class OverviewBox;
  void PaintChart(QPainter& P, const QRect& Box);
  void Redraw();
  void WindowProperties();
  void Dragged(int X1, int X2, Qt::MouseButton Button);
  void TrackView();
  QRect VisiblePart() const;

  models::TFindDynamic& model_;
  MagnifyContext context_;
  std::vector<uint8_t> mask_;
  QImage picture_;
  QPixmap overview_;
  QRect shown_;
  QSpinBox* x_factor_;
  QSpinBox* y_factor_;
  QScrollArea* scroll_;
  PictureBox* box_;
  OverviewBox* overview_box_;
  QTimer* timer_;
};

// Shows the window modally on Model; the marks are in the model when it returns.
void ShowMagnifyWindow(QWidget* Parent, models::TFindDynamic& Model,
                       const MagnifyContext& Context);

}  // namespace mainwin
