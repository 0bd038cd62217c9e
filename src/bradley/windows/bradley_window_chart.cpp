// The Bradley window's own chart: the barometer with its speed, turning lines, quiet zones and
// terms over the price and the main view's columns, the time axis and the training end; its
// range buttons and its mouse (pan, zoom rectangle, the picked moment or range).

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "bradley/windows/bradley_window.h"
#include "bradley/windows/term_panel.h"
#include "foundation/colour.h"
#include "foundation/predictor_profile.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/colour_grid.h"
#include "models/find_dynamic.h"
#include "prices/series_drawing.h"
#include "strategies/windows/chart_box.h"

#include <QSpinBox>

namespace bradley {

using foundation::MissingValue;
using foundation::ScreenRect;

namespace {

// The second colour of the "Colored Style" bars by the line colour's cell of the grid; the
// cells 8..15 take the colours of the cells eight before.
int32_t CompanionColour(int32_t LineColour) {
  static constexpr int32_t companions[8] = {
      foundation::Rgb(255, 255, 0), foundation::Rgb(255, 0, 0),   foundation::Rgb(0, 255, 0),
      foundation::Rgb(255, 255, 0), foundation::Rgb(0, 0, 255),   foundation::Rgb(128, 0, 128),
      foundation::Rgb(0, 255, 255), foundation::Rgb(255, 255, 0)};
  // The grid's first sixteen cells are searched in order and the first match decides. A line
  // colour found in cell 10, for example, takes companion 10 % 8 = 2.
  for (int k = 0; k < 16; ++k)
    if (foundation::ViewGridColors[k] == LineColour) return companions[k % 8];
  // A line colour outside those sixteen cells falls back to the first companion.
  return companions[0];
}

// QRect built from two points includes both corners, so the width is Right - Left + 1, the same as
// the title band's fill in PaintChart.
QRect ToQRect(const ScreenRect& R) { return QRect(QPoint(R.Left, R.Top), QPoint(R.Right, R.Bottom)); }

}  // namespace

// The crossings are positions on the point scale. ValueToPixel takes the target range first and
// the source range second: with First 101, Last 201 and a Rect from 0 to 500, a crossing at 151
// lands at x = 250. The model must exist, as it is read without a check.
void TBradley_New_QV::DrawTurningLines(QPainter& Canvas, const ScreenRect& Rect, int32_t First,
                                       int32_t Last) const {
  Canvas.save();
  Canvas.setPen(QPen(foundation::BgrToQColor(foundation::ColorTeal), 1));
  for (double p : model_->ZeroCross.Values()) {
    if (p < First || p > Last) continue;
    const int x = foundation::ValueToPixel(Rect.Left, Rect.Right, First, Last, p);
    Canvas.drawLine(x, Rect.Bottom, x, Rect.Top);
  }
  Canvas.restore();
}

// Callers must make sure that there is a model. The order of drawing is the stacking order: the
// zones go first so that the curves stay visible on top of them, and the terms come last. The pen
// changes several times, so the canvas state is saved and restored for the caller.
void TBradley_New_QV::DrawCurves(QPainter& Canvas, const ScreenRect& Rect, int32_t First,
                                 int32_t Last, bool Zones) {
  Canvas.save();
  if (Zones)
    model_->QuietMarks.DrawColorBand(Canvas, Rect, 0xFFFFFF, 0xFFFFFF, First, Last,
                                     foundation::Rgb(255, 255, 0));
  Canvas.setPen(QPen(foundation::BgrToQColor(LineColour()), result_width_->value()));
  if (colored_->isChecked())
    model_->Combined.DrawColorBars(Canvas, Rect, First, Last, LineColour(),
                                   CompanionColour(LineColour()), 0xFFFFFF);
  else
    model_->Combined.DrawLineSkipping(Canvas, Rect, 0, First, Last);
  if (speed_->isChecked()) {
    Canvas.setPen(QPen(foundation::BgrToQColor(SpeedColour()), derive_width_->value()));
    model_->CombinedDiff.DrawLineRange(Canvas, Rect, First, Last);
  }
  if (turning_->isChecked()) DrawTurningLines(Canvas, Rect, First, Last);
  // A panel can name a group for which the model holds no sum, and indexing it would read past the
  // vector. With three sums, group 3 is skipped; a negative group turns into a huge size_t and is
  // skipped too.
  for (const TTermPanel* p : term_panels_) {
    if (!p->ViewBox()->isChecked() || static_cast<size_t>(p->Group()) >= model_->GroupSums.size())
      continue;
    Canvas.setPen(QPen(foundation::BgrToQColor(p->Color()), term_width_->value()));
    model_->GroupSums[static_cast<size_t>(p->Group())].DrawLineRange(Canvas, Rect, First, Last);
  }
  Canvas.restore();
}

// Besides painting, this sets curve_area_, which ChartMouse uses to turn pixels into moments, so
// the mouse works with the layout of the last paint. The model and in_.Dynamic must be set.
void TBradley_New_QV::PaintChart(QPainter& Canvas, const ScreenRect& Rect) {
  models::TFindDynamic& grid = *in_.Dynamic;
  const int32_t n = model_->PointCount();
  Canvas.save();
  // The title band.
  QFont title("Arial");
  title.setBold(true);
  title.setItalic(true);
  // The title takes a twenty-fifth of the height within 6 to 17 pixels: a chart 300 high gives 12,
  // one 500 high would give 20 and is held at 17.
  title.setPixelSize(std::clamp((Rect.Bottom - Rect.Top) / 25, 6, 17));
  const QFontMetrics metrics(title, Canvas.device());
  const int band = metrics.height() + 2;
  Canvas.fillRect(QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left + 1, band),
                  foundation::BgrToQColor(foundation::ColorSilver));
  Canvas.setFont(title);
  Canvas.setPen(Qt::black);
  Canvas.drawText(QRect(Rect.Left, Rect.Top + 1, Rect.Right - Rect.Left + 1, band),
                  Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(model_name_));
  const ScreenRect area{Rect.Left, Rect.Top + band, Rect.Right, Rect.Bottom};
  Canvas.fillRect(ToQRect(area), Qt::white);
  // The curves start seven pixels below the title band, while the white ground and the test zone
  // start directly under it.
  const ScreenRect plot{area.Left, area.Top + 7, area.Right, area.Bottom};

  // The test zone right of the training end.
  const prices::TTime_Set& prices = grid.Prices();
  if (prices.Count() > 2 && in_.Profile) {
    const int32_t e = in_.Profile->TrainingEndBar();
    const QColor testing = foundation::BgrToQColor(in_.Profile->Options().TestingColor());
    // Three cases: with points 100 to 300 in view, a training end at 200 colours the right half,
    // one at 100 or before colours the whole area, and one at 300 or later colours nothing. The
    // fill must come before the curves, which it would otherwise cover.
    if (first_bar_ < e && e < last_bar_) {
      const int x = foundation::ValueToPixel(plot.Left, plot.Right, first_bar_, last_bar_, e);
      Canvas.fillRect(ToQRect({x, area.Top, area.Right, area.Bottom}), testing);
    } else if (first_bar_ >= e) {
      Canvas.fillRect(ToQRect(area), testing);
    }
  }

  const bool volume = prices.VisibleColumns.Contains(prices::ColVolume);
  const int32_t h = plot.Bottom - plot.Top;
  // Cuts the plot by percentages of its height in whole pixels: with h = 400, band_at(50, 75) runs
  // from 200 to 300 below the plot's top.
  const auto band_at = [&](int32_t From, int32_t To) {
    return ScreenRect{plot.Left, plot.Top + h * From / 100, plot.Right, plot.Top + h * To / 100};
  };
  // Without a visible volume column the curves also take the quarter of the height that the volume
  // would fill.
  curve_area_ = band_at(0, volume ? 50 : 75);
  const ScreenRect volumeBand = band_at(50, 75);
  const ScreenRect axis = band_at(75, 100);

  DrawCurves(Canvas, curve_area_, first_bar_, last_bar_, zones_->isChecked());
  Canvas.setPen(QPen(Qt::black, 1));

  // The price and the main view's columns.
  const bool whole = first_bar_ == 1 && last_bar_ == n;
  if (prices.Count() > 0 && in_.Chart.View) {
    // The same object as prices above, but not const, since the window ranges are computed in it.
    // They are computed before the InWindow calls below, which draw a partial view; the whole
    // range uses the plain calls.
    prices::TTime_Set& p = grid.Prices();
    if (!whole) p.ComputeWindowRanges(first_time_, last_time_);
    std::array<int32_t, prices::NumValueColumns> colours{};
    for (int c = 0; c < prices::NumValueColumns; ++c)
      colours[static_cast<size_t>(c)] = p.PriceColumnTable[static_cast<size_t>(c)].ColumnColor;
    foundation::ObjectSet columns = p.VisibleColumns;
    // The volume has a band of its own, so it is taken out of the copied set and not drawn a
    // second time among the curves.
    columns.Exclude(prices::ColVolume);
    const int32_t closeColour = p.PriceColumnTable[prices::ColClose].ColumnColor;
    const int32_t volumeColour = p.PriceColumnTable[prices::ColVolume].ColumnColor;
    if (whole) {
      if (volume)
        p.DrawColumn(Canvas, volumeBand, prices::ColVolume, volumeColour, prices::DrawHistogram,
                     first_time_, last_time_);
      if (in_.Chart.View->PriceChartShown)
        p.DrawPrice(Canvas, curve_area_, closeColour, first_time_, last_time_);
      p.DrawColumns(Canvas, curve_area_, columns, colours, in_.Chart.View->ColumnDrawType,
                    first_time_, last_time_);
    } else {
      if (volume)
        p.DrawColumnInWindow(Canvas, volumeBand, prices::ColVolume, volumeColour,
                             prices::DrawHistogram, first_time_, last_time_);
      if (in_.Chart.View->PriceChartShown)
        p.DrawPriceInWindow(Canvas, curve_area_, closeColour, first_time_, last_time_);
      p.DrawColumnsInWindow(Canvas, curve_area_, columns, colours,
                            in_.Chart.View->ColumnDrawType, first_time_, last_time_);
    }
  }
  if (in_.Chart.View && in_.Chart.Events && in_.Chart.Zones && in_.Chart.Dates && in_.Chart.Trading) {
    grid.DrawTimeAxis(Canvas, axis, first_time_, last_time_, nullptr, in_.Chart.Draw());
    if (!whole && in_.Clicked)
      grid.DrawMomentLine(Canvas, curve_area_, first_bar_, last_bar_, *in_.Clicked);
  }
  if (in_.Profile) in_.Profile->DrawTrainingEndMarker(Canvas, curve_area_, first_time_, last_time_);
  Canvas.restore();
}

// ---------------------------------------------------------------------------------------------
// The range

void TBradley_New_QV::SetRange(const strategies::BarView& View) {
  models::TFindDynamic& grid = *in_.Dynamic;
  first_bar_ = View.First;
  last_bar_ = View.Last;
  // The times are derived from the bars and must change together with them: the curves are drawn
  // by point number, the price and the axis by time. Both have to be in place before the events
  // are marked and the charts repainted.
  first_time_ = grid.BarTime(first_bar_);
  last_time_ = grid.BarTime(last_bar_);
  MarkEventsInView();
  RepaintBoth();
}

void TBradley_New_QV::StepRange(strategies::ViewStep Step) {
  if (!model_) return;
  // An empty result means that the step gives no new view; the range then stays and nothing is
  // repainted.
  if (const std::optional<strategies::BarView> v =
          strategies::StepStrategyView(Step, {first_bar_, last_bar_}, model_->PointCount()))
    SetRange(*v);
}

// Interpolates between the times of the visible range. The caller chooses the pixel span: with
// times 1000 to 2000 over pixels 0 to 500, X = 125 gives 1250.
double TBradley_New_QV::MomentAt(int32_t X, int32_t Left, int32_t Right) const {
  return static_cast<double>(foundation::LinearInterp(first_time_, last_time_, Left, Right, X));
}

// Kind 0 is a press, 1 a move and anything else a release. An anchor_ x of -10000 means that no
// press is pending; the press stores the state which the moves and the release work from.
void TBradley_New_QV::ChartMouse(int Kind, QMouseEvent& E) {
  if (!model_) return;
  models::TFindDynamic& grid = *in_.Dynamic;
  const int32_t n = model_->PointCount();
  const QPoint p = E.position().toPoint();
  const int x = p.x();
  // ValueToPixel is used in reverse here, from pixels to bars. With bars 1 to 101 in view and w =
  // 500, pixels 100 and 300 give bars 21 and 61. The swap lets a drag run leftwards, and the
  // result is held within 1 to n.
  const auto barsAcross = [&](int32_t X1, int32_t X2) {
    const int32_t w = std::max(chart_->width() - 1, 1);
    int32_t b1 = foundation::ValueToPixel(first_bar_, last_bar_, 0, w, X1);
    int32_t b2 = foundation::ValueToPixel(first_bar_, last_bar_, 0, w, X2);
    if (b2 < b1) std::swap(b1, b2);
    return strategies::BarView{std::max(b1, 1), std::min(b2, n)};
  };
  if (Kind == 0) {
    anchor_ = p;
    // Panning keeps this moment under the pointer. The span is taken once at the press, so
    // rounding to bars during the drag does not add up.
    pan_moment_ = MomentAt(x, curve_area_.Left, curve_area_.Right);
    pan_x_ = x;
    pan_span_ = last_time_ - first_time_;
    chart_->setCursor(Qt::ClosedHandCursor);
    rubber_ = false;
    return;
  }
  if (Kind == 1) {
    const bool held = E.buttons() & (Qt::LeftButton | Qt::RightButton);
    if (anchor_.x() != -10000 && (zoom_tool_->isChecked() || (E.buttons() & Qt::RightButton))) {
      chart_->SetFocusRect(QRect(anchor_, p));
      rubber_ = true;
    }
    // A move with no button held means that the release did not arrive here, so the drag is
    // dropped. This comes after the rectangle is set above, and so clears that one too.
    if (anchor_.x() != -10000 && !held) {
      anchor_ = {-10000, 0};
      rubber_ = false;
      chart_->SetFocusRect({});
    }
    const double t = MomentAt(x, 0, chart_->width() - 1);
    // The moment is stored before the broadcast, so that the forms receiving the message can read
    // the new value.
    if (in_.PointerMoment) *in_.PointerMoment = t;
    if (in_.Chart.Zones && in_.Chart.Dates)
      status_->showMessage(QString::fromStdString(grid.TimeToText(t, true, false, false, in_.Chart.Texts())));
    foundation::BroadcastToForms(foundation::MsgPointerMoved, 0, 0);
    if (pan_tool_->isChecked() && pan_moment_ != MissingValue && x != pan_x_ && !rubber_ && held) {
      const int32_t w = std::max(curve_area_.Right - curve_area_.Left, 1);
      // With the pressed moment 1500, a span of 1000, an area from 0 to 500 and the pointer at
      // 100, the new range is 1300 to 2300.
      const double start = pan_moment_ - pan_span_ * (x - curve_area_.Left) / w;
      const double end = pan_moment_ + pan_span_ * (curve_area_.Right - x) / w;
      // A pan that would pass either end of the grid is ignored, and the view stays where it last
      // was.
      if (start >= grid.StartTime && end <= grid.EndTime) {
        first_bar_ = std::max(grid.TimeToBarClamped(start), 1);
        last_bar_ = std::min(grid.TimeToBarClamped(end), n);
        // The times are read back from the bars, so the view begins and ends on grid points. Just
        // this chart is updated while dragging; SetRange, which also marks the events and repaints
        // both charts, is not called.
        first_time_ = grid.BarTime(first_bar_);
        last_time_ = grid.BarTime(last_bar_);
        chart_->update();
      }
    }
    return;
  }
  // Release.
  pan_moment_ = MissingValue;
  chart_->setCursor(Qt::CrossCursor);
  if (anchor_.x() == -10000) return;
  if (zoom_tool_->isChecked() || rubber_) {
    const strategies::BarView b = barsAcross(anchor_.x(), x);
    // A rectangle must reach at least two bars beyond its first one; a narrower one leaves the
    // range as it is.
    if (b.Last - b.First > 1) SetRange(b);
  } else if (std::abs(x - anchor_.x()) < 5) {
    // A release less than five pixels sideways from the press counts as a click, whatever the
    // vertical distance, and picks a single moment with its nearest bar.
    if (grid.PositionsValid && in_.Clicked) {
      const double t = MomentAt(x, curve_area_.Left, curve_area_.Right);
      in_.Clicked->Moment = t;
      in_.Clicked->Bar = grid.TimeToNearestBar(t);
      foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
    }
  } else {
    const strategies::BarView b = barsAcross(anchor_.x(), x);
    if (in_.Clicked) {
      // The missing moment and bar -1 say that a range is picked and not a single moment.
      in_.Clicked->Moment = MissingValue;
      in_.Clicked->Bar = -1;
      in_.Clicked->RangeFirst = b.First;
      in_.Clicked->RangeLast = b.Last;
    }
    if (grid.PositionsValid) foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
    MarkEventsInView();
  }
  anchor_ = {-10000, 0};
  rubber_ = false;
  chart_->SetFocusRect({});
  chart_->update();
}

}  // namespace bradley
