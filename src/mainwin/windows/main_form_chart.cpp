// The main window's chart: painting, the mouse, the viewed interval and the learning-bound
// cursor.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "events/event_kinds.h"
#include "foundation/chart_accessors.h"
#include "foundation/file_replace.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/predictor_form.h"
#include "foundation/windows/show_failure.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/main_form.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "mainwin/windows/indicator_properties_window.h"
#include "platform/clipboard.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "events/event_text.h"
#include "events/logical_model.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "strategies/windows/strategy_window.h"

namespace mainwin {

using foundation::IsMissing;
using foundation::MissingValue;

// ---------------------------------------------------------------------------------------------
// Painting

MainChartResult TForm1::DrawChart(QPainter& Canvas, const foundation::ScreenRect& Rect) {
  // The inputs are gathered afresh on each draw, so the screen and any other canvas a caller
  // passes show the current view, settings and check boxes.
  MainChartInputs in;
  in.Model = ctx_.model.get();
  in.Profile = profile_.get();
  in.Bars = Viewed();
  in.ViewStart = view_.Start;
  in.ViewEnd = view_.End;
  in.VolumeRectPart = ctx_.prices.settings.Volume_Rect_Part;
  in.PriceChartShown = ctx_.settings.PriceChartShown;
  in.ColumnDrawStyle = ctx_.settings.ColumnDrawStyle;
  in.TimeGrid = ctx_.foundation.predictor.TimeGridOption != 0;
  // A box counts as on only while it is also enabled, so a ticked but greyed-out box adds nothing
  // to the picture. The lookup uses at(), which throws for a name that controls_ does not hold.
  const auto checked = [this](const char* name) {
    const auto* box = static_cast<QCheckBox*>(controls_.at(name));
    return box->isChecked() && box->isEnabled();
  };
  EventRowsInputs& rows = in.Rows;
  rows.Grid = ctx_.models.grid.get();
  rows.Events = &ctx_.events.events_model;
  rows.Options = &ctx_.events.options;
  rows.Labels = &event_labels_;
  rows.Formula = formula_edit_->text().toStdString();
  // Both conditions are needed: view mode 2 alone shows no events until they have been calculated,
  // and calculated events stay hidden in the other modes.
  rows.EventsShown = events_view_mode_ == 2 && events_calculated_;
  rows.Calculated = ctx_.model->Calculated();
  rows.AllItems = checked("CheckBox3");
  rows.Price = checked("CheckBox2");
  rows.SeriesStyle = ctx_.settings.EventSeriesStyle;
  // The strategy's elements are drawn only if its window exists. The callback keeps a plain
  // pointer to that window, so it must not be kept beyond this draw.
  if (checked("CheckBox4"))
    if (auto* strategy =
            qobject_cast<strategies::TSS_StratNew*>(registry_.Windows.Existing("TSS_StratNew")))
      in.Strategy = [strategy](QPainter& Canvas, const foundation::ScreenRect& Area, bool Whole,
                               int32_t First, int32_t Last) {
        if (Whole)
          strategy->DrawElements(Canvas, Area);
        else
          strategy->DrawElementsInRange(Canvas, Area, First, Last);
      };
  // Page 0 gets the price chart; any other page index gets the events view built from the same
  // inputs.
  if (pages_->currentIndex() == 0) return DrawMainChart(Canvas, Rect, in);
  return DrawEventsView(Canvas, Rect, in);
}

void TForm1::RepaintChart() {
  paint_box_->Invalidate();
  interval_bar_->update();
}

void TForm1::ChartChanged() {
  RepaintChart();
  ShowStatusPanel(3, QString());
}

void TForm1::RefreshPricePointerRange() {
  // The read-out needs a real price range from the last painting: with PriceMax equal to PriceMin
  // a row could not be turned into a price. The result therefore depends on last_paint_ and has to
  // be refreshed after a painting changes it.
  readout_on_ = pages_->currentIndex() == 0 && registry_.Commands.IsChecked("PricePointer1") &&
                last_paint_.PriceMax > last_paint_.PriceMin;
  if (!readout_on_) price_pointer_->hide();
}

// ---------------------------------------------------------------------------------------------
// The viewed interval

void TForm1::RemoveReadouts() {
  paint_box_->RemoveCross();
  price_pointer_->clear();
  price_pointer_->hide();
}

// Sets the view fields directly: nothing goes onto the zoom history and nothing is repainted, so
// that is left to the caller. The ends in time come from the grid itself, not from the bar times
// as in ApplyView.
void TForm1::SetWholeView() {
  RemoveReadouts();
  const ViewedBars whole = MaximizeView(ctx_.model->GridCount());
  view_.First = whole.First;
  view_.Last = whole.Last;
  view_.Start = ctx_.model->GridStart();
  view_.End = ctx_.model->GridEnd();
}

// The common way for the view commands to change the interval. Bars and moments must change
// together, since painting and the mouse conversions read both; the moments are therefore derived
// here from the new bars.
void TForm1::ApplyView(const ViewedBars& Next, bool Push) {
  // The old interval must be saved before the next lines overwrite it.
  if (Push) zoom_.PushInterval(view_.First, view_.Last);
  view_.First = Next.First;
  view_.Last = Next.Last;
  view_.Start = ctx_.model->BarTime(view_.First);
  view_.End = ctx_.model->BarTime(view_.Last);
  RemoveReadouts();
  ChartChanged();
  // Runs the enabling tick at once, so the commands match the new view without waiting for the
  // timer.
  Timer1Timer();
}

// The result always spans at least two bars inside 1..n. With n = 100, the cursor at bar 98,
// Before 10 and After 5, first is 88 and last is 103 cut to 100. With the cursor at bar 100 and
// Before 0, first is held at 99 so that last can be 100.
void TForm1::ZoomAroundCurrentBar(int32_t Before, int32_t After) {
  const int32_t n = ctx_.model->GridCount();
  // Fewer than two bars would give the clamps below a lower limit above their upper one, which
  // std::clamp does not allow.
  if (n < 2 || !profile_) return;
  const int32_t bar = ctx_.model->TimeToNearestBar(profile_->TrainingEnd());
  const int32_t first = std::clamp(bar - std::max(0, Before), 1, n - 1);
  ApplyView({first, std::clamp(bar + std::max(1, After), first + 1, n)}, false);
}

void TForm1::SpeedButton8Click() { ApplyView(MaximizeView(ctx_.model->GridCount()), true); }

neuralnet::TQV_NN_InfoWindow* TForm1::ShownResultsPanel() const {
  auto* panel = qobject_cast<neuralnet::TQV_NN_InfoWindow*>(
      registry_.Windows.Existing("TQV_NN_InfoWindow"));
  // A panel that exists but is hidden counts as none, so the view buttons go back to moving the
  // chart.
  return panel && panel->isVisible() ? panel : nullptr;
}

// The pointer to member picks which of the panel's hooks to call, letting the four view buttons
// share this code.
bool TForm1::ViewButtonToResultsPanel(
    std::function<void(QObject*)> neuralnet::TQV_NN_InfoWindow::*Hook, const char* Button) {
  neuralnet::TQV_NN_InfoWindow* panel = ShownResultsPanel();
  if (!panel) return false;
  // An empty hook is skipped, yet the press still counts as handled: while the panel is shown the
  // chart does not move.
  if (const auto& hook = panel->*Hook) hook(findChild<QAbstractButton*>(Button));
  return true;
}

void TForm1::SpeedButton7Action() {
  if (ViewButtonToResultsPanel(&neuralnet::TQV_NN_InfoWindow::ExpandHook, "SpeedButton7")) return;
  // An empty result means the view cannot change this way; then neither the view nor the zoom
  // history is touched.
  if (const auto next = ExpandView(Viewed(), ctx_.model->GridCount())) ApplyView(*next, true);
}

void TForm1::SpeedButton9Click() {
  if (ViewButtonToResultsPanel(&neuralnet::TQV_NN_InfoWindow::NarrowHook, "SpeedButton9")) return;
  if (const auto next = NarrowView(Viewed(), ctx_.model->GridCount())) ApplyView(*next, true);
}

void TForm1::SpeedButton10Click() {
  if (ViewButtonToResultsPanel(&neuralnet::TQV_NN_InfoWindow::ShiftRightHook, "SpeedButton10"))
    return;
  if (const auto next = ShiftViewRight(Viewed(), ctx_.model->GridCount())) ApplyView(*next, true);
}

void TForm1::SpeedButton11Click() {
  if (ViewButtonToResultsPanel(&neuralnet::TQV_NN_InfoWindow::ShiftLeftHook, "SpeedButton11"))
    return;
  if (const auto next = ShiftViewLeft(Viewed(), ctx_.model->GridCount())) ApplyView(*next, true);
}

void TForm1::SpeedButtonUnDoClick() {
  ViewedBars previous;
  if (!zoom_.PopInterval(previous.First, previous.Last)) return;
  // Push is false here: saving the interval being left would put it on top of the stack, and the
  // next undo would return to it instead of going further back.
  ApplyView(previous, false);
}

// The three buttons are set from the mode, so at most one is down; CursorLineWindow leaves all
// three up.
void TForm1::SetCursorMode(uint8_t Mode) {
  cursor_mode_ = Mode;
  static_cast<QToolButton*>(controls_["SpeedButton5"])->setChecked(Mode == CursorPointer);
  static_cast<QToolButton*>(controls_["SpeedButton6"])->setChecked(Mode == CursorMagnify);
  static_cast<QToolButton*>(controls_["SpeedButton100"])->setChecked(Mode == CursorLearningBound);
  Timer1Timer();
}

void TForm1::ClearChartMouseHooks() {
  // The program-wide chart mouse window is cleared only if it is the one this form holds, so a
  // window registered by someone else keeps its place.
  if (foundation::ChartMouseWindow() == hook_window_.data())
    foundation::SetChartMouseWindow(nullptr);
  hook_window_ = nullptr;
  // Only the line-window mode depends on the hook; magnify and learning-bound modes stay as they
  // are.
  if (cursor_mode_ == CursorLineWindow) cursor_mode_ = CursorPointer;
}

// ---------------------------------------------------------------------------------------------
// The learning-bound cursor

void TForm1::ShowLbcText() {
  if (!profile_ || IsMissing(profile_->TrainingEnd())) return;
  ShowStatusPanel(1, "LBC: " + QString::fromStdString(ctx_.model->TimeToText(
                                   profile_->TrainingEnd(), false, false, false)));
}

void TForm1::SpeedButton16Click() {
  if (!profile_) return;
  profile_->UseAllForTraining();
  ShowLbcText();
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::LearningIntervalMoved, 0);
  foundation::BroadcastToForms(foundation::MsgChartChanged, foundation::LearningIntervalMoved, 0);
}

void TForm1::SpeedButton15Click() {
  if (!profile_) return;
  // At the last price moment there is no point ahead to go to.
  const double last = ctx_.model->Prices().Count() > 0 ? ctx_.model->Prices().TimeMax : MissingValue;
  // The missing-value tests come first so that the comparison sees only real moments.
  if (IsMissing(last) || IsMissing(profile_->TrainingEnd()) || profile_->TrainingEnd() >= last)
    return;
  // A refused shift ends here, so other windows are not told of a move that did not happen.
  if (!profile_->ShiftTrainingEnd(1)) return;
  ShowLbcText();
  foundation::BroadcastToForms(foundation::MsgChartChanged, foundation::LearningIntervalMoved, 0);
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::LearningIntervalMoved, 0);
}

// ---------------------------------------------------------------------------------------------
// The chart's mouse

double TForm1::MomentAt(int32_t X) const {
  // Conversion uses the price area of the last painting together with the current view: the area's
  // left edge stands for view_.Start and its right edge for view_.End.
  const foundation::ScreenRect& a = last_paint_.PriceArea;
  return static_cast<double>(foundation::LinearInterp(view_.Start, view_.End, a.Left, a.Right, X));
}

int32_t TForm1::BarAt(int32_t X) const {
  const foundation::ScreenRect& a = last_paint_.PriceArea;
  // The same mapping as MomentAt but onto bar numbers, with the pixel as the input value. Callers
  // that need a bar of the grid limit the result themselves, as the range selection in
  // PaintBoxMMouseUp does.
  return foundation::ValueToPixel(view_.First, view_.Last, a.Left, a.Right, X);
}

void TForm1::PaintBoxMMouseDown(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // The press position and modifiers are kept because PaintBoxMDblClick receives no event of its
  // own. They are stored before the legend test, so a press on the legend records them too.
  last_press_ = p;
  press_shift_ = e->modifiers();
  // A legend item opens the properties of its column.
  if (const prices::TActive_Rect* item = LegendItemAt(last_paint_.Legend, p.x(), p.y())) {
    prices::TTime_Set& series = ctx_.model->Prices();
    // The column is copied because item points into last_paint_, which a repaint during the dialog
    // may replace.
    const int column = item->Column;
    // A true answer means the indicator is to be removed, so its column is cleared. Listeners are
    // told in either case, and the return leaves drag_start_ unset, so the release that follows
    // does nothing.
    if (EditIndicatorProperties(this, series, column, ctx_.prices.settings.Volume_Rect_Part,
                                [this] { RepaintChart(); }))
      series.ClearColumn(column);
    foundation::BroadcastToForms(foundation::MsgChartChanged, foundation::LearningIntervalMoved, 0);
    foundation::BroadcastToForms(foundation::MsgIndexesChanged, 0, 0);
    return;
  }
  drag_start_ = drag_current_ = p;
  if (hook_window_) hook_window_->ChartMouseDown(p.x(), p.y(), e->button(), e->modifiers());
  // The moment under the press and the span of the view are frozen for the whole drag. Panning is
  // computed from these two, not from the previous move, so rounding to bars does not add up.
  drag_start_moment_ = MomentAt(p.x());
  drag_span_ = view_.End - view_.Start;
  paint_box_->setCursor(Qt::ClosedHandCursor);
  platform::ProcessMessages();
  band_drawn_ = false;
}

void TForm1::PaintBoxMMouseMove(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const int32_t X = p.x(), Y = p.y();
  const Qt::MouseButtons buttons = e->buttons();
  last_shift_ = e->modifiers();
  ChartPointer& pointer = ctx_.chart_pointer;
  const foundation::ScreenRect& area = last_paint_.PriceArea;
  pointer.PointerPrice = PriceAtRow(area, Y, last_paint_.PriceMin, last_paint_.PriceMax);

  // The cross-hair and price read-out need both a learning bound and a calculated model; without
  // either, the rest of the move is still handled.
  const bool lbcSet = profile_ && !IsMissing(profile_->TrainingEnd());
  if (lbcSet && ctx_.model->Calculated()) {
    paint_box_->MoveCross(ctx_.settings.UseCrossHair, X, Y, area);
    if (readout_on_) {
      price_pointer_->setText(IsMissing(pointer.PointerPrice)
                                  ? QString()
                                  : QString::fromStdString(foundation::RealToTextFmt(pointer.PointerPrice)));
      price_pointer_->setStyleSheet(buttons & (Qt::LeftButton | Qt::RightButton)
                                        ? "background: red;"
                                        : "background: yellow;");
      price_pointer_->adjustSize();
      price_pointer_->move(1, Y);
      price_pointer_->setVisible(!price_pointer_->text().isEmpty());
    }
  }
  if (drag_start_.x() == NoDrag)
    paint_box_->setCursor(LegendItemAt(last_paint_.Legend, X, Y) ? Qt::PointingHandCursor
                                                                  : Qt::CrossCursor);
  last_pointer_x_ = X;

  const bool dragging = drag_start_.x() != NoDrag;
  if (dragging) {
    if (buttons & (Qt::LeftButton | Qt::RightButton)) {
      // The left button draws a band only in magnify mode, the right button in every mode. Setting
      // band_drawn_ also blocks the panning below and makes the release zoom.
      if (cursor_mode_ == CursorMagnify || (buttons & Qt::RightButton)) {
        drag_current_ = p;
        paint_box_->SetBand(QRect(drag_start_, drag_current_).normalized());
        band_drawn_ = true;
      }
    } else {
      // A move with no button held means the release never arrived here. The drag is dropped
      // without a click, zoom or range.
      drag_start_.setX(NoDrag);
      band_drawn_ = false;
      paint_box_->SetBand(std::nullopt);
    }
  }

  pointer.PointerMoment = MomentAt(X);
  // A right drag is finished early when the pointer goes left of the view's start or near the top
  // or bottom edge. In a box 400 high that is Y up to 10 or from 380. The release handler resets
  // drag_start_, so the real release later is ignored.
  if (drag_start_.x() != NoDrag && (buttons & Qt::RightButton) &&
      (pointer.PointerMoment < view_.Start || Y > paint_box_->height() - 21 || Y <= 10)) {
    PaintBoxMMouseUp(X, Y, Qt::RightButton, e->modifiers());
    return;
  }

  ModelObject& model = *ctx_.model;
  const prices::TTime_Set& series = model.Prices();
  if (!IsMissing(pointer.PointerMoment)) {
    const double lbc = profile_ ? profile_->TrainingEnd() : MissingValue;
    const double last = series.Count() > 0 ? series.TimeMax : MissingValue;
    const PointerZone zone = ZoneOfMoment(pointer.PointerMoment, lbc, last);
    SetStatusColor(ZoneColor(zone));
    ShowStatusPanel(0, QString::fromStdString(model.TimeToText(pointer.PointerMoment, false, true,
                                                               false) +
                                              ZoneSuffix(zone)));
    if (!IsMissing(lbc)) ShowLbcText();
    if (!IsMissing(last))
      ShowStatusPanel(2, "Last Price: " +
                             QString::fromStdString(model.TimeToText(last, false, false, false)));
  }
  // Sent after the pointer's price and moment are stored, so listeners reading chart_pointer find
  // the values of this move.
  foundation::BroadcastToForms(foundation::MsgPointerMoved, 0, 0);

  if (cursor_mode_ == CursorPointer && drag_start_.x() != NoDrag &&
      !IsMissing(drag_start_moment_) && X != drag_start_.x() && !band_drawn_ &&
      area.Right > area.Left) {
    // Panning keeps the pressed moment under the pointer. With an area from 0 to 1000, a view of
    // 200 to 300 and a press at 500, t0 is 250 and s is 100; at X = 600 the view becomes 190 to
    // 290.
    const double s = drag_span_, t0 = drag_start_moment_;
    const double width = area.Right - area.Left;
    const double start = t0 - s * (X - area.Left) / width;
    const double end = t0 + s * (area.Right - X) / width;
    // A move that would pass either end of the grid is ignored as a whole, so the span never
    // shrinks at the edges.
    if (start >= model.GridStart() && end <= model.GridEnd()) {
      const int32_t first = model.TimeToBar(start), last = model.TimeToBar(end);
      if (first > 0 && last > 0) {
        // The view fields are set without ApplyView, so panning adds nothing to the zoom history.
        // The moments are taken from the bars found, which keeps both ends on grid points.
        view_.First = first;
        view_.Last = last;
        view_.Start = model.BarTime(first);
        view_.End = model.BarTime(last);
        RepaintChart();
        ShowStatusPanel(3, QString());
      }
    }
  }
  if (hook_window_) hook_window_->ChartMouseMove(X, Y, buttons, e->modifiers());
}

void TForm1::PaintBoxMMouseUp(int32_t X, int32_t Y, Qt::MouseButton Button,
                              Qt::KeyboardModifiers Shift) {
  // No drag means the press hit the legend or the drag has already been ended; either way there is
  // nothing to finish.
  if (drag_start_.x() == NoDrag) return;
  drag_current_ = QPoint(X, Y);
  // Clearing the start moment stops panning if a move is handled during the broadcasts below.
  // drag_start_ itself must stay set until the end, because the zoom and the learning bound still
  // read it.
  drag_start_moment_ = MissingValue;
  paint_box_->setCursor(Qt::CrossCursor);
  ModelObject& model = *ctx_.model;
  const int32_t n = model.GridCount();
  models::MarkedMoment& clicked = ctx_.models.marked_moment;

  if (cursor_mode_ == CursorPointer) {
    // Less than 5 pixels sideways is a click: a shift of 4 marks one moment, a shift of 5 marks a
    // range. Vertical movement does not count.
    if (std::abs(X - drag_start_.x()) < 5) {
      if (model.Calculated()) {
        clicked.Moment = MomentAt(X);
        clicked.Bar = model.TimeToNearestBar(clicked.Moment);
        foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
      }
    } else {
      // A missing moment and bar -1 show listeners that a range was marked, not a single moment. A
      // drag to the left is swapped, so bars 40 to 12 are stored as 12 to 40, then cut to the
      // grid.
      clicked.Moment = MissingValue;
      clicked.Bar = -1;
      clicked.RangeFirst = BarAt(drag_start_.x());
      clicked.RangeLast = BarAt(X);
      if (clicked.RangeFirst > clicked.RangeLast) std::swap(clicked.RangeFirst, clicked.RangeLast);
      clicked.RangeFirst = std::max(clicked.RangeFirst, 1);
      clicked.RangeLast = std::min(clicked.RangeLast, n);
      if (model.Calculated()) foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
      if (Button == Qt::RightButton) paint_box_->SetBand(std::nullopt);
    }
  }
  // A right drag in pointer mode gets here as well, after marking its range, because it has drawn
  // a band. If ZoomView gives no interval, the view stays as it was.
  if (cursor_mode_ == CursorMagnify || band_drawn_) {
    paint_box_->SetBand(std::nullopt);
    if (const auto next = ZoomView(BarAt(drag_start_.x()), BarAt(X), n)) ApplyView(*next, true);
  }
  if (cursor_mode_ == CursorLearningBound && profile_) {
    const prices::TTime_Set& series = model.Prices();
    // Without prices there are no limits to hold the new bound to, so it is left unchanged.
    if (series.Count() > 0) {
      // The bound goes where the button was pressed, not where it was released, and is held within
      // the first and last price moments.
      const double t = std::clamp(MomentAt(drag_start_.x()), series.TimeMin, series.TimeMax);
      profile_->SetTrainingEnd(t);
      foundation::BroadcastToForms(foundation::MsgPredictorCommand,
                                   foundation::LearningIntervalMoved, 0);
    }
  }
  if (hook_window_) hook_window_->ChartMouseUp(X, Y, Button, Shift);
  // Done last, after the hook window and every step above that reads the start point; from here on
  // the drag is over.
  drag_start_.setX(NoDrag);
  band_drawn_ = false;
  paint_box_->SetBand(std::nullopt);
  RepaintChart();
}

void TForm1::EndRightDragOutside(Qt::MouseButtons, Qt::KeyboardModifiers Shift, int32_t Y) {
  // Acts as a release at the right-most pixel of the paint box, so the band's zoom runs up to that
  // edge. The button state is not used.
  PaintBoxMMouseUp(paint_box_->width() - 1, Y, Qt::RightButton, Shift);
}

void TForm1::PaintBoxMDblClick() {
  // Ending the drag makes the release that follows a double click return at once, so it neither
  // marks a moment nor zooms.
  drag_start_.setX(NoDrag);
  band_drawn_ = false;
  paint_box_->SetBand(std::nullopt);
  const foundation::ScreenRect& area = last_paint_.PriceArea;
  // Only the middle third of the price area reacts. With an area from 100 to 1100, the press must
  // lie between about 430 and 760.
  const int32_t a = foundation::ValueToPixel(area.Left, area.Right, 0, 1, 0.33);
  const int32_t b = foundation::ValueToPixel(area.Left, area.Right, 0, 1, 0.66);
  if (last_press_.x() < a || last_press_.x() > b) return;
  // The modifiers are those held at the press: Shift or Ctrl widens the view, otherwise it
  // narrows. Both calls go through the button handlers, so a shown results panel takes them
  // instead of the chart.
  if (press_shift_ & (Qt::ShiftModifier | Qt::ControlModifier))
    SpeedButton7Action();
  else
    SpeedButton9Click();
}


}  // namespace mainwin
