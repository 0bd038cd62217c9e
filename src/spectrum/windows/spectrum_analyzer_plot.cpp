// The analyzer's periodogram picture (PaintBox3) with its mouse and zoom buttons, and the
// picture of the window function (PaintBox2).

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/glyphs.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/spectrum_analyzer_window.h"

namespace spectrum {

using foundation::BgrToQColor;
using foundation::IsMissing;
using foundation::MissingValue;
using foundation::ScreenRect;

namespace {

// Colours are written as 0xBBGGRR, so Red is 0x0000FF and Blue is 0xFF0000. They must go through
// BgrToQColor before Qt gets them, as Qt's own RGB order would swap red and blue.
constexpr int32_t Silver = 0xC0C0C0;
constexpr int32_t Lime = 0x00FF00;
constexpr int32_t Red = 0x0000FF;
constexpr int32_t Blue = 0xFF0000;
constexpr int32_t CriticalShade = 0xA0FFFF;
// The colours of the split spectra: blue, lime, teal, yellow, purple.
constexpr std::array<int32_t, MaxSplits> SplitColours = {0xFF0000, 0x00FF00, 0x808000, 0x00FFFF,
                                                         0x800080};

QFont ArialPixels(int Height) {
  QFont f(foundation::ChartFontName);
  foundation::SetFontHeight(f, Height);
  return f;
}

QFont ArialPoints(int Points) {
  QFont f(foundation::ChartFontName);
  f.setPointSize(Points);
  return f;
}

// Replaces the painter's pen and leaves it set, so a caller that draws on afterwards has to choose
// its own pen again.
void VerticalLine(QPainter& Canvas, int X, int Top, int Bottom, int32_t Colour, int Width) {
  Canvas.setPen(QPen(BgrToQColor(Colour), Width));
  Canvas.drawLine(X, Top, X, Bottom);
}

}  // namespace

// PaintBox3: the picture is kept and painted again as it is; the tracking line and the drag's
// focus rectangle are drawn over it.
class PeriodogramBox final : public QWidget {
 public:
  explicit PeriodogramBox(TSS_S29N1* Window) : QWidget(Window), w_(Window) {
    setObjectName("PaintBox3");
    // Qt doesn't erase the background for an opaque widget. That holds because paintEvent covers
    // the whole widget with the cached pixmap.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends move events only while a button is held, and the line and labels
    // wouldn't follow a plain hover.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setMinimumSize(360, 140);  // low enough that every panel shown fits a 1024-pixel screen
  }
  // Needed whenever the data, the view or the extracted cycles change. A bare update() repaints
  // from the kept pixmap, which is enough for the tracking line and the drag rectangle but would
  // show an old curve.
  void Invalidate() {
    dirty_ = true;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Comparing sizes makes a resize rebuild the picture without a call to Invalidate.
    if (dirty_ || cache_.size() != size()) {
      // A new QPixmap has undefined content. PaintPeriodogram begins by filling the full area, so
      // no early return in it can leave garbage on screen.
      cache_ = QPixmap(size());
      QPainter p(&cache_);
      w_->PaintPeriodogram(p, width(), height());
      dirty_ = false;
    }
    QPainter canvas(this);
    canvas.drawPixmap(0, 0, cache_);
    foundation::ToggleTrackLine(true, w_->track_x_, canvas, {0, 0, width() - 1, height() - 1});
    if (w_->drag_x0_ != foundation::NoTrackLine) {
      canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
      canvas.setBrush(Qt::NoBrush);
      // The drag can run left or upwards, which gives a rectangle with negative width or height;
      // normalized() swaps the corners.
      canvas.drawRect(QRect(QPoint(w_->drag_x0_, w_->drag_y0_), QPoint(w_->drag_x1_, w_->drag_y1_))
                          .normalized());
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    // The box's size goes along with the position because the window's mappings between pixels and
    // periods depend on the current width.
    w_->PlotMouseMove(p.x(), p.y(), width(), height());
  }
  void mousePressEvent(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    w_->PlotMouseDown(p.x(), p.y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    // button() is the button whose release caused the event. The press handler doesn't record one,
    // so right-button zooming is decided here.
    w_->PlotMouseUp(p.x(), p.y(), e->button() == Qt::RightButton, width(), height());
  }

 private:
  // Not owned: the window is this widget's parent and deletes it, so the pointer stays usable for
  // the widget's life.
  TSS_S29N1* w_;
  QPixmap cache_;
  bool dirty_ = true;
};

namespace {

class TaperBox final : public QWidget {
 public:
  explicit TaperBox(TSS_S29N1* Window) : QWidget(Window), w_(Window) {
    setObjectName("PaintBox2");
    setMinimumSize(120, 60);
  }

 protected:
  // Drawn afresh from the current taper choice on each paint, so a plain update() is enough after
  // that choice changes.
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    w_->PaintWindowFunction(canvas, width(), height());
  }

 private:
  TSS_S29N1* w_;
};

}  // namespace

QWidget* TSS_S29N1::MakePlotBox() { return new PeriodogramBox(this); }
QWidget* TSS_S29N1::MakeTaperBox() { return new TaperBox(this); }

void TSS_S29N1::RepaintPeriodogram() {
  // The static cast relies on plot_ having come from MakePlotBox. A null plot_ is skipped, so this
  // may be called before the box is made.
  if (auto* box = static_cast<PeriodogramBox*>(plot_)) box->Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Mappings

ScreenRect TSS_S29N1::PlotRect(int Width, int Height) const {
  // The curve takes the full width and the height from 3 to 75 percent; the quarter below is left
  // for the period axis. Since the axis has the same left and right edges, one x means the same
  // period in both.
  return foundation::PercentRect0({0, 0, Width, Height}, 0, 3, 100, 75);
}

int32_t TSS_S29N1::IndexToX(int32_t Index, int Width) const {
  // Only Left and Right are used, and they don't depend on the height, so 100 is an arbitrary
  // value. The other mappings do the same.
  const ScreenRect r = PlotRect(Width, 100);
  return foundation::ValueToPixel(r.Left, r.Right, analysis_.ViewFirst, analysis_.ViewLast, Index);
}

int32_t TSS_S29N1::XToIndex(int32_t X, int Width) const {
  const ScreenRect r = PlotRect(Width, 100);
  // The inverse of IndexToX, made by swapping the pixel range and the index range. The zoom in
  // PlotMouseUp still limits the result to the array, since a drag can end outside the box.
  return foundation::ValueToPixel(analysis_.ViewFirst, analysis_.ViewLast, r.Left, r.Right, X);
}

// Interpolates geometrically: equal steps in x multiply the period by equal factors. With a view
// from 10 to 40, the middle pixel gives 10 * 4^0.5 = 20, not 25. PeriodToX has to stay its exact
// inverse.
double TSS_S29N1::XToPeriod(int32_t X, int Width) const {
  const ScreenRect r = PlotRect(Width, 100);
  const double g0 = analysis_.PeriodGrid.Get(analysis_.ViewFirst);
  const double g1 = analysis_.PeriodGrid.Get(analysis_.ViewLast);
  // Guards the division by the plot's width and the ratio g1 / g0 against an empty plot or grid.
  if (r.Right == r.Left || !(g0 > 0)) return g0;
  const double f = static_cast<double>(X - r.Left) / (r.Right - r.Left);
  return g0 * std::pow(g1 / g0, f);
}

int32_t TSS_S29N1::PeriodToX(double Period, int Width) const {
  const ScreenRect r = PlotRect(Width, 100);
  const double g0 = analysis_.PeriodGrid.Get(analysis_.ViewFirst);
  const double g1 = analysis_.PeriodGrid.Get(analysis_.ViewLast);
  // The logarithms need positive arguments, and equal ends would divide by log(1) = 0. Otherwise a
  // period of 20 in a view from 10 to 40 gives log 2 / log 4 = 0.5, the middle of the plot.
  if (!(g0 > 0) || !(g1 > 0) || !(Period > 0) || g0 == g1) return r.Left;
  return foundation::ValueToPixel(r.Left, r.Right, 0, 1, std::log(Period / g0) / std::log(g1 / g0));
}

// ---------------------------------------------------------------------------------------------
// Painting

void TSS_S29N1::PaintPeriodogram(QPainter& Canvas, int Width, int Height) {
  const foundation::TCorvaDoubleList& A = analysis_.Periodogram;
  const bool values = A.Count() > 0;
  // White only when there is a finished curve; grey marks both a running calculation and an empty
  // analysis.
  Canvas.fillRect(0, 0, Width, Height, values && !calculating_ ? Qt::white : BgrToQColor(Silver));
  // Leaves before any of the results are drawn, as they may be changing while the calculation
  // runs.
  if (calculating_) return;
  if (!values) {
    if (analysis_.MaxPeriod > analysis_.MinPeriod) PaintHints(Canvas, Width, Height);
    return;
  }
  const ScreenRect box{0, 0, Width, Height};
  const ScreenRect plot = PlotRect(Width, Height);
  const ScreenRect axis = foundation::PercentRect0(box, 0, 75, 100, 100);
  // The count is above zero here, so both clamps have valid bounds and first <= last holds for all
  // the range drawing below.
  const int32_t first = std::clamp(analysis_.ViewFirst, 0, A.Count() - 1);
  const int32_t last = std::clamp(analysis_.ViewLast, first, A.Count() - 1);

  // The astronomical marks of the time metric.
  if (analysis_.Metric == MetricTime)
    for (const auto& mark : analysis_.AstroMarks.Records()) {
      const int x = PeriodToX(mark.Value, Width);
      if (x >= plot.Left && x <= plot.Right) VerticalLine(Canvas, x, plot.Bottom, plot.Bottom - 7, Lime, 1);
    }

  double lo, hi;
  A.MinMaxInRange(lo, hi, MissingValue, first, last);
  // The vertical scale runs from 0 to the highest value in view, so zooming also rescales the
  // height. A maximum of zero or less is replaced by 1 to keep the range from collapsing.
  const double top = hi > 0 ? hi : 1;
  if (!analysis_.DoSplit) {
    Canvas.setPen(QPen(Qt::black, 1));
    analysis_.ThresholdCurve.DrawLineRangeScaled(Canvas, plot, first, last, 0, top);
  }
  // With split spectra the whole curve is drawn thicker, to stand out from the thin split lines.
  Canvas.setPen(QPen(BgrToQColor(Red), analysis_.DoSplit ? 2 : 1));
  A.DrawSignedLine(Canvas, plot, Red, Red, 0, top, first, last);
  if (analysis_.DoSplit)
    for (int j = 0; j < analysis_.SplitCount; ++j) {
      // SplitColours and the loop share the index, so SplitCount must not exceed MaxSplits.
      const foundation::TCorvaDoubleList& split = analysis_.SplitPeriodograms[j];
      double slo, shi;
      split.MinMaxInRange(slo, shi, MissingValue, first, last);
      Canvas.setPen(QPen(BgrToQColor(SplitColours[j]), 1));
      // Each split is scaled to its own maximum in view. The positions of peaks can be compared
      // between the lines, but their heights can't.
      split.DrawLineRangeScaled(Canvas, plot, first, last, 0, shi > 0 ? shi : 1);
    }

  // The extracted cycles, the selected one red.
  const int selected = extracted_list_->currentRow();
  // List rows and extracted_ are matched by position, so both must keep the same order. With no
  // row selected currentRow() is -1, and no cycle is drawn red.
  for (int i = 0; i < static_cast<int>(extracted_.size()); ++i) {
    const int32_t index = EntryIndex(extracted_[static_cast<size_t>(i)]);
    if (index < first || index > last) continue;
    const bool mark = i == selected;
    VerticalLine(Canvas, IndexToX(index, Width), plot.Top, plot.Bottom, mark ? Red : Blue,
                 mark ? 2 : 1);
  }

  // The periods below the critical one on the axis.
  if (context_.ShadeCriticalRegion == 1) {
    const int right = analysis_.CriticalIndex < analysis_.ViewFirst
                          ? axis.Right
                          : std::clamp(IndexToX(analysis_.CriticalIndex, Width), axis.Left, axis.Right);
    Canvas.fillRect(QRect(QPoint(axis.Left, axis.Top), QPoint(right, axis.Bottom)),
                    BgrToQColor(CriticalShade));
  }

  // The grid step and the split labels at the top right.
  Canvas.setFont(ArialPixels(13));
  Canvas.setPen(Qt::black);
  const QFontMetrics metrics(Canvas.font());
  // The relative step between two neighbouring periods, expressed as a part of 360. Periods of 100
  // and 101 would give 1 * 360 / 100 = 3.6.
  const double p100 = analysis_.PeriodAt(100, A.Count()), p101 = analysis_.PeriodAt(101, A.Count());
  const QString step = QString::fromStdString(
      "dA=" + foundation::AngleToText(1, p100 != 0 ? std::abs(p101 - p100) * 360 / p100 : 0));
  int y = 2;
  // drawText takes the baseline, so the ascent is added to turn y, the top of the line, into it.
  Canvas.drawText(Width - 5 - metrics.horizontalAdvance(step), y + metrics.ascent(), step);
  y += metrics.height();
  for (size_t j = 0; j < analysis_.SplitLabels.size() && j < SplitColours.size(); ++j) {
    const QString label = QString::fromStdString(analysis_.SplitLabels[j]);
    Canvas.setPen(BgrToQColor(SplitColours[j]));
    Canvas.drawText(Width - 3 - metrics.horizontalAdvance(label), y + metrics.ascent(), label);
    y += metrics.height();
  }

  // The metric's title and the period axis.
  Canvas.setPen(Qt::black);
  Canvas.setFont(ArialPoints(8));
  std::string title = "Metric: Universal Time";
  if (analysis_.Metric == MetricPriceBars)
    title = "Metric: Price Bars";
  else if (analysis_.Metric == MetricOther)
    title = "Metric: " + foundation::MetricOptionsCaption(time_metric_.Options, *context_.Glyphs);
  Canvas.drawText(axis.Left + 1, axis.Top + 1 + QFontMetrics(Canvas.font()).ascent(),
                  QString::fromStdString(title));
  // Under the time metric the grid is divided by DayInCenturies to give the axis days. The other
  // metrics pass their own units unchanged.
  const double g0 = analysis_.PeriodGrid.Get(first), g1 = analysis_.PeriodGrid.Get(last);
  if (analysis_.Metric == MetricTime)
    foundation::DrawPeriodAxis(Canvas, axis, 0, g0 / DayInCenturies, g1 / DayInCenturies, "");
  else if (analysis_.Metric == MetricPriceBars)
    foundation::DrawPeriodAxis(Canvas, axis, 1, g0, g1, "");
  else
    foundation::DrawPeriodAxis(Canvas, axis, 1, g0, g1, time_metric_.UnitSymbol());
  if (analysis_.CriticalIndex >= first && analysis_.CriticalIndex <= last)
    VerticalLine(Canvas, IndexToX(analysis_.CriticalIndex, Width), axis.Top, axis.Bottom, Red, 1);
}

void TSS_S29N1::PaintHints(QPainter& Canvas, int, int) {
  const foundation::TPredictorProfile* profile = context_.Profile;
  const models::TFindDynamic* model = context_.Model;
  if (!profile || !model) return;
  const double tick = Tick();
  const double lbc = profile->TrainingEnd();
  // An interval without a known training end counts as zero days, so the limits derived from it
  // below also come out as zero.
  const double spanDays = IsMissing(lbc) ? 0 : (lbc - model->StartTime) / DayInCenturies;
  // No periodogram exists yet, so the number of points comes from the quality box, where
  // PaintPeriodogram uses the count of the array.
  const double p100 = analysis_.PeriodAt(100, quality_->value());
  const double p101 = analysis_.PeriodAt(101, quality_->value());
  const std::string resolution =
      foundation::AngleToText(1, p100 != 0 ? std::abs(p101 - p100) * 360 / p100 : 0);
  const auto fixed = [](double v) { return foundation::FormatFixed(v, 5, 2); };
  // One-character codes embedded in the strings; TextOutCoded takes them as colour switches. Each
  // coloured part has to end with the restoring code, or the colour would run on.
  const std::string blue(1, foundation::CodeBlue), red(1, foundation::CodeRed),
      back(1, foundation::CodeRestore);

  std::vector<std::string> lines;
  lines.push_back("Analyzed interval " + blue + PeriodText(spanDays) + back + "  from " +
                  MomentText(model->StartTime) + " to " + MomentText(lbc));
  lines.push_back("Spectral resolution=" + blue + resolution + back);
  const int metric = metric_combo_->currentIndex();
  const bool metricReady = !IsMissing(time_metric_.UnitsPerBar) && time_metric_.UnitsPerBar != 0;
  if (metric == MetricTime) {
    // The tick and the period limits are divided by DayInCenturies because PeriodText is given
    // days.
    lines.push_back("Min Period=" + blue + PeriodText(analysis_.MinPeriod / DayInCenturies) + back +
                    " (should be at least " + PeriodText(2 * tick / DayInCenturies) +
                    " = 2 ticks, recommended " + PeriodText(10 * tick / DayInCenturies) +
                    " and more)");
    // The longest period should fit into the interval at least twice, better three times: 3000
    // days give a limit of 1500 and a recommendation of 1000.
    lines.push_back("Max Period=" + blue + PeriodText(analysis_.MaxPeriod / DayInCenturies) + back +
                    " (should be no more than " + PeriodText(spanDays / 2) + " , recommended " +
                    PeriodText(spanDays / 3) + " and less)");
  } else if (metric == MetricPriceBars) {
    const double bars = profile->TrainingEndIndex();
    // The same rule counted in bars: a training end at index 300 gives a limit of 150 and a
    // recommendation of about 100.
    lines.push_back("Min Period=" + blue + fixed(analysis_.MinPeriod) + back +
                    " (should be at least 2 bars)");
    lines.push_back("Max Period=" + blue + fixed(analysis_.MaxPeriod) + back +
                    " (should be no more than " + fixed(bars / 2) + " , recommended " +
                    fixed(bars * 0.333333) + " and less)");
  } else if (metricReady) {
    const std::string unit = time_metric_.UnitSymbol();
    // The limits are held in the metric's own units, so ToDays converts them for comparison with
    // the tick and the interval, which are in days.
    lines.push_back("Min Period=" + PeriodText(ToDays(analysis_.MinPeriod)) + "(" +
                    fixed(analysis_.MinPeriod) + unit + ") should be at least " +
                    PeriodText(2 * tick / DayInCenturies));
    lines.push_back("Max Period=" + PeriodText(ToDays(analysis_.MaxPeriod)) + "(" +
                    fixed(analysis_.MaxPeriod) + unit + ") should be no more than " +
                    PeriodText(spanDays / 2));
    lines.push_back(" recommended " + PeriodText(spanDays * 0.33333333) + " and less");
  } else {
    lines.push_back("Metric is unavailable");
  }
  lines.push_back("To calculate Sectrum press " + red + "Recalculate" + back + " button");

  Canvas.setFont(ArialPoints(8));
  Canvas.setPen(Qt::black);
  const int step = QFontMetrics(Canvas.font()).height() + 2;
  int y = 5;
  for (const std::string& line : lines) {
    foundation::TextOutCoded(Canvas, 10, y, line);
    y += step;
  }
}

void TSS_S29N1::PaintWindowFunction(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  const ScreenRect inner = foundation::PercentRect0({0, 0, Width, Height}, 7, 7, 93, 93);
  Canvas.fillRect(QRect(QPoint(inner.Left, inner.Top), QPoint(inner.Right, inner.Bottom)),
                  BgrToQColor(0xDFE0E2));
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.drawLine(inner.Left, inner.Bottom, inner.Right, inner.Bottom);
  QPolygon line;
  // Samples the taper at 41 points, symmetric about 0 with a half-width of 20. This is only a
  // sketch of its shape and doesn't depend on the analysis.
  for (int i = -20; i <= 20; ++i) {
    const double w = WindowWeight(taper_->currentIndex(), i, 20);
    line << QPoint(foundation::ValueToPixel(inner.Left, inner.Right, -20, 20, i),
                   foundation::ValueToPixel(inner.Bottom, inner.Top, 0, 1, w));
  }
  Canvas.setPen(QPen(BgrToQColor(Red), 2));
  Canvas.drawPolyline(line);
}

// ---------------------------------------------------------------------------------------------
// The mouse

void TSS_S29N1::PlotMouseMove(int X, int Y, int Width, int Height) {
  // Stored before the early return, so the position is known even when there is no curve to track.
  last_mouse_x_ = X;
  if (analysis_.Periodogram.Count() == 0 || calculating_) return;
  // Moves the tracking line and gives back the region it touched, so an ordinary move repaints
  // only that part.
  const QRegion changed =
      foundation::DrawTrackLine(true, track_x_, X, false, {0, 0, Width - 1, Height - 1});
  const double p = XToPeriod(X, Width);
  switch (analysis_.Metric) {
    case MetricTime:
      period_label_->setText(QString::fromStdString(foundation::PeriodToText(1, p / DayInCenturies)));
      mark_label_->setText(QString::fromStdString(NearestAstroMark(p / DayInCenturies)));
      break;
    case MetricPriceBars:
      period_label_->setText(QString::fromStdString(foundation::FormatFixed(p, 7, 3)));
      mark_label_->clear();
      break;
    default: {
      std::string text = foundation::FormatFixed(p, 7, 3) + time_metric_.UnitSymbol();
      const double days = ToDays(p);
      // The conversion to days can fail for a metric; then only the value in its own units is
      // shown.
      if (!IsMissing(days)) text += " (~" + foundation::PeriodToText(1, days) + ")";
      period_label_->setText(QString::fromStdString(text));
      mark_label_->clear();
      break;
    }
  }
  if (drag_x0_ != foundation::NoTrackLine) {
    drag_x1_ = X;
    drag_y1_ = Y;
    // During a drag the whole box is updated, since the rectangle's former edges must vanish too.
    // The cached picture is still used, so this stays cheap.
    plot_->update();
  } else {
    plot_->update(changed);
  }
}

void TSS_S29N1::PlotMouseDown(int X, int Y) {
  if (analysis_.Periodogram.Count() == 0 || calculating_) return;
  // A drag_x0_ other than NoTrackLine is what marks a drag in progress for painting, moving and
  // release.
  drag_x0_ = drag_x1_ = X;
  drag_y0_ = drag_y1_ = Y;
}

void TSS_S29N1::PlotMouseUp(int X, int Y, bool RightButton, int Width, int) {
  const foundation::TCorvaDoubleList& A = analysis_.Periodogram;
  // Also ends a drag that was overtaken by a calculation, so its rectangle doesn't linger.
  if (A.Count() == 0 || calculating_ || drag_x0_ == foundation::NoTrackLine) {
    drag_x0_ = foundation::NoTrackLine;
    return;
  }
  drag_x1_ = X;
  drag_y1_ = Y;
  const int32_t a = std::max(0, XToIndex(std::min(drag_x0_, drag_x1_), Width));
  const int32_t b = std::min(A.Count() - 1, XToIndex(std::max(drag_x0_, drag_x1_), Width));
  // The right button zooms in any cursor mode. The range must span more than 10 grid steps: 100 to
  // 110 is ignored, 100 to 111 becomes the view.
  if ((cursor_modes_[0]->isChecked() || RightButton) && b - a > 10) {
    analysis_.ViewFirst = a;
    analysis_.ViewLast = b;
  }
  const bool nearest = cursor_modes_[1]->isChecked(), manual = cursor_modes_[2]->isChecked();
  // A press and release less than 5 pixels apart horizontally count as a click that picks a cycle;
  // vertical movement doesn't matter.
  if ((nearest || manual) && std::abs(drag_x1_ - drag_x0_) < 5) {
    bool found = false;
    const int32_t q = XToIndex(X, Width);
    if (nearest) {
      // A negative result means no peak was found, and nothing is added.
      const int32_t peak = NearestPeak(A, q);
      if (peak >= 0) {
        AddEntry(extracted_, PeakEntry(analysis_, peak));
        found = true;
      }
    } else {
      // Takes the period under the cursor itself instead of a peak. The check rejects clicks that
      // fall outside the analysed range.
      const double p = XToPeriod(X, Width);
      if (p >= analysis_.MinPeriod && p <= analysis_.MaxPeriod) {
        // Entries hold days under the time metric and the metric's own units otherwise.
        const double period = analysis_.Metric == MetricTime ? p / DayInCenturies : p;
        AddEntry(extracted_, CycleEntry(period, q));
        found = true;
      }
    }
    // The drag is ended before the list changes, so whatever reacts to the new list or selection
    // no longer sees it.
    drag_x0_ = foundation::NoTrackLine;
    RefreshExtractedList();
    if (found) extracted_list_->setCurrentRow(extracted_list_->count() - 1);
  }
  drag_x0_ = foundation::NoTrackLine;
  foundation::ResetTrackLine(track_x_);
  RepaintPeriodogram();
}

void TSS_S29N1::Zoom(int Button) {
  const int32_t n = analysis_.Periodogram.Count();
  if (n == 0 || analysis_.ViewFirst == analysis_.ViewLast) return;
  int32_t first = analysis_.ViewFirst, last = analysis_.ViewLast;
  const int32_t s = last - first;
  const auto step = [&](double share, bool atLeastOne) {
    // The step is a share of the current span, so it shrinks with the view. Without the minimum of
    // 1, a narrow view would round it to 0 and the button would do nothing.
    const int32_t c = static_cast<int32_t>(foundation::Round(s * share));
    return atLeastOne ? std::max(c, 1) : c;
  };
  switch (Button) {
    case 0:  // all periods
      first = 0;
      last = n - 1;
      break;
    case 1: {  // wider
      // The share is slightly above the narrowing one so that the two roughly cancel out: a span
      // of 100 narrows by 6 on each side to 88, and round(88 * 0.065) = 6 brings it back to 100.
      const int32_t c = step(0.065, true);
      first = std::max(0, first - c);
      last = std::min(n - 1, last + c);
      break;
    }
    case 2: {  // narrower
      // May round to 0: a span of 8 gives 0.48, and the view stays as it is.
      const int32_t c = step(0.06, false);
      first += c;
      last -= c;
      break;
    }
    case 3: {  // to longer periods
      const int32_t c = step(0.06, true);
      first += c;
      // Only the far end is limited, so at the edge the view shrinks instead of sliding: with 1000
      // points, 900 to 999 becomes 906 to 999. The move to shorter periods behaves the same way at
      // index 0.
      last = std::min(n - 1, last + c);
      break;
    }
    default: {  // to shorter periods
      const int32_t c = step(0.06, true);
      first = std::max(0, first - c);
      last -= c;
      break;
    }
  }
  // A result spanning fewer than 5 steps is dropped and the old view kept. Showing all periods is
  // exempt, so a short periodogram can still be shown whole.
  if (Button == 0 || last - first >= 5) {
    analysis_.ViewFirst = first;
    analysis_.ViewLast = last;
  }
  // The tracking line's old position belongs to the former view, so it is cleared before the
  // picture is redrawn.
  foundation::ResetTrackLine(track_x_);
  RepaintPeriodogram();
}

}  // namespace spectrum
