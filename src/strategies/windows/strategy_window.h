#pragma once
// "Trader's Strategy" (TSS_StratNew): the strategy as the user looks at it, a check list of the
// elements of the strategy table beside a chart of the price over which the checked elements
// are drawn. It zooms and scrolls along the grid, reports the moment and price under the mouse,
// hands clicked moments and dragged ranges to the other windows, deletes elements, prints the
// chart, copies it to the clipboard as a picture of a chosen size, saves a curve as a time
// series and opens the "Sum" window. The main window draws the checked elements on its own
// chart through DrawElements and DrawElementsInRange.
//
// TSS_Strat is the older form that is never shown: it keeps a second list in step with the
// table, always all checked, through which the golden-mean analyzer draws the strategy.
//
// Both live for the run. When the main window closes the analysis windows (MsgPredictorCommand
// PredictorCloseAll: before a new history, a new time frame or "Calculate" changes the grid)
// they empty the table and their lists, so that no element outlives the grid it was made on.

#include <QPrinter>
#include <cstdint>
#include <vector>

#include "foundation/windows/base_windows.h"
#include "strategies/strategies_context.h"
#include "strategies/strategy_chart.h"
#include "strategies/strategy_view.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace foundation {
class TCorvaCheckListBox;
}

namespace strategies {

class ChartBox;

// What the strategy windows and the "Sum" window receive besides the strategies' context.
struct StrategyWindowInputs {
  StrategyChartInputs Chart;
  // The moment and range the last click or drag on a time chart picked; the pointer moment.
  models::MarkedMoment* Clicked = nullptr;
};

class TSS_StratNew : public foundation::TAjustXForm {
  Q_OBJECT
 public:
  TSS_StratNew(StrategiesContext& Context, const StrategyWindowInputs& Inputs,
               QWidget* parent = nullptr);
  ~TSS_StratNew() override;

  // ---- For the main window ----
  // The checked elements over the whole grid / over the bars First..Last.
  void DrawElements(QPainter& Canvas, const foundation::ScreenRect& Rect);
  void DrawElementsInRange(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t FirstBar,
                           int32_t LastBar, double = 0, double = 0);
  // The list becomes the one checked line "Stock Chart".
  void ResetElementList();
  // The profile whose training end the chart marks (the main window makes it when first shown).
  void SetProfile(const foundation::TPredictorProfile* Profile) { in_.Chart.Profile = Profile; }

  // ---- State ----
  BarView View() const { return view_; }
  double ViewStart() const { return view_start_; }
  double ViewEnd() const { return view_end_; }
  double MarkedMoment() const { return marked_moment_; }
  const StrategyChartLayout& Layout() const { return layout_; }
  QPrinter& Printer() { return printer_; }

  // The chart, the list's checked elements and the marked moment into Rect of any canvas.
  void PaintAll(QPainter& Canvas, const foundation::ScreenRect& Rect);
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void RebuildList();
  bool LineChecked(int32_t Line) const;
  void SetView(const BarView& View);
  void Step(ViewStep S);
  void DeleteSelected();
  void CopyToClipboard();
  void Print();
  void OpenSum();
  void SaveSelected();
  void Tick();
  void Mouse(int Kind, QMouseEvent& E);
  double MomentAtX(int32_t X, const BarView& View) const;
  void Repaint();

  StrategiesContext& context_;
  StrategyWindowInputs in_;
  BarView view_;
  double view_start_ = 0, view_end_ = 0;
  double marked_moment_;
  QPoint press_{-10000, 0}, current_;
  BarView press_view_;
  StrategyChartLayout layout_;
  double close_min_ = 0, close_max_ = 0;
  QPrinter printer_;

  QTabWidget* pages_;
  ChartBox* chart_;
  QLabel* moment_label_;
  QLabel* price_label_;
  foundation::TCorvaCheckListBox* list_;
  QPushButton *delete_, *clipboard_, *print_, *printer_setup_, *sum_, *save_;
  QCheckBox *view_volume_, *view_scale_;
  QToolButton *pointer_mode_, *zoom_mode_;
  QLabel* caption_label_;
  QTimer* timer_;
};

class TSS_Strat : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_Strat(StrategiesContext& Context, QWidget* parent = nullptr);

  void DrawElements(QPainter& Canvas, const foundation::ScreenRect& Rect);
  void DrawElementsInRange(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t FirstBar,
                           int32_t LastBar, double = 0, double = 0);
  int32_t LineCount() const { return lines_; }
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

 private:
  StrategiesContext& context_;
  int32_t lines_ = 0;  // the lines after "Stock Chart", all checked
};

}  // namespace strategies
