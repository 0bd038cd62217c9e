/*
 * Shows the strength of one cycle along the history and lets the user pick further cycles from the
 * spectrum of that strength. ShowActivity fills activity_ and copies it to input_;
 * ComputeActivitySpectrum turns input_ into spectrum_; PickWCycle finds a peak there and appends
 * its period to the owner's list. The paint methods read this stored state, so a change of it is
 * followed by an Invalidate of the box concerned. Periods kept by the panel are in days, while the
 * analysis limits are divided by DayInCenturies to get days.
 */
#include "spectrum/windows/cycle_activity_panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/window_builder.h"
#include "spectrum/cycle_activity.h"
#include "spectrum/periodogram.h"
#include "spectrum/windows/spectrum_paint_box.h"

namespace spectrum {

using foundation::IsMissing;
using foundation::MissingValue;
using foundation::MakeControl;
using foundation::ScreenRect;

namespace {

// A share of a pixel size, rounded to the nearest pixel with halves away from zero: Part(90, 0.75)
// is 67.5 and gives 68.
int32_t Part(int32_t Size, double Share) { return static_cast<int32_t>(std::lround(Size * Share)); }

QString Q(const std::string& S) { return QString::fromStdString(S); }

}  // namespace

// The hooks are copied, so functions set later in the caller's struct do not reach the panel.
// Analysis and WCyclePeriods remain pointers to the owner's objects and must stay valid as long as
// the panel uses them.
CycleActivityPanel::CycleActivityPanel(const CycleActivityHooks& Hooks, QWidget* parent)
    : QWidget(parent), hooks_(Hooks), activity_period_(MissingValue), cursor_period_(MissingValue) {
  setObjectName("ActivityPanel");
  diagram_group_ = MakeControl<QGroupBox>(this, "GroupBox8", "Cycles Activity Diagram");
  diagram_ = new SpectrumPaintBox("PaintBox1", diagram_group_);
  diagram_->setMinimumHeight(80);
  compute_spectrum_ =
      MakeControl<QPushButton>(diagram_group_, "BitBtn13", "Claclucale Spectrum for Activity Diagram");
  break_ = MakeControl<QPushButton>(diagram_group_, "BitBtn180", "Break");
  break_->hide();
  auto* diagramButtons = new QHBoxLayout;
  diagramButtons->addWidget(compute_spectrum_);
  diagramButtons->addWidget(break_);
  diagramButtons->addStretch(1);
  auto* diagramLayout = new QVBoxLayout(diagram_group_);
  diagramLayout->addWidget(diagram_, 1);
  diagramLayout->addLayout(diagramButtons);

  spectrum_group_ = MakeControl<QGroupBox>(this, "GroupBox6", "Spectrum for Cycles Activity (W Cycles)");
  spectrum_box_ = new SpectrumPaintBox("PaintBox4A", spectrum_group_);
  spectrum_box_->setMinimumSize(240, 70);
  spectrum_box_->setCursor(Qt::CrossCursor);
  hide_ = MakeControl<QPushButton>(spectrum_group_, "BitBtn18A", "Hide");
  cursor_text_ = MakeControl<QLabel>(spectrum_group_, "Panel23");
  w_cycles_ = MakeControl<QListWidget>(spectrum_group_, "ListBox3");
  w_cycles_->setMaximumWidth(130);
  w_overtones_ = MakeControl<QSpinBox>(spectrum_group_, "SpinEdit9");
  w_overtones_->setRange(1, 15);
  w_overtones_->setValue(3);
  clear_ = MakeControl<QToolButton>(spectrum_group_, "SpeedButton12", "Clear");
  astro_ = MakeControl<QToolButton>(spectrum_group_, "SpeedButton13", "Revealing Astro Cycles");
  astro_->setEnabled(false);
  if (!hooks_.RevealAstroCycles) astro_->setToolTip("Revealing Astro Cycles: not available in this version");
  figure_ = new SpectrumPaintBox("FlickerFreePaintBox1", spectrum_group_);
  figure_->setFixedSize(90, 90);
  auto* side = new QVBoxLayout;
  side->addWidget(w_cycles_, 1);
  auto* ov = new QHBoxLayout;
  ov->addWidget(new QLabel("Ov.", spectrum_group_));
  ov->addWidget(w_overtones_);
  side->addLayout(ov);
  side->addWidget(clear_);
  auto* top = new QHBoxLayout;
  top->addWidget(hide_);
  top->addWidget(cursor_text_, 1);
  top->addWidget(astro_);
  auto* body = new QHBoxLayout;
  body->addWidget(spectrum_box_, 1);
  body->addWidget(figure_);
  body->addLayout(side);
  auto* spectrumLayout = new QVBoxLayout(spectrum_group_);
  spectrumLayout->addLayout(top);
  spectrumLayout->addLayout(body, 1);
  spectrum_group_->hide();
  diagram_group_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(diagram_group_);
  layout->addWidget(spectrum_group_);

  diagram_->OnPaint = [this](QPainter& p, int w, int h) { PaintDiagram(p, w, h); };
  spectrum_box_->OnPaint = [this](QPainter& p, int w, int h) { PaintSpectrum(p, w, h); };
  figure_->OnPaint = [this](QPainter& p, int w, int h) { PaintFigure(p, w, h); };
  spectrum_box_->OnMove = [this](int x, int, Qt::MouseButton) { CursorAt(x, spectrum_box_->width()); };
  spectrum_box_->OnPress = [this](int x, int, Qt::MouseButton b) {
    if (b == Qt::LeftButton) PickWCycle(x, spectrum_box_->width());
  };
  connect(compute_spectrum_, &QPushButton::clicked, this, &CycleActivityPanel::ComputeActivitySpectrum);
  // The click just raises the flag. ShowActivity hands its address to the running computation,
  // which is how the request gets there.
  connect(break_, &QPushButton::clicked, this, [this] { WBreak = true; });
  connect(hide_, &QPushButton::clicked, this, [this] { spectrum_group_->hide(); });
  // The owner's list is emptied first, because the lines, the marks in the spectrum and the cycle
  // box are all rebuilt from it.
  connect(clear_, &QToolButton::clicked, this, [this] {
    if (hooks_.WCyclePeriods) hooks_.WCyclePeriods->clear();
    RefreshWCycles();
    spectrum_box_->Invalidate();
    if (hooks_.CycleBoxChanged) hooks_.CycleBoxChanged();
  });
  connect(w_overtones_, &QSpinBox::valueChanged, this, [this] {
    if (hooks_.CycleBoxChanged) hooks_.CycleBoxChanged();
  });
  connect(astro_, &QToolButton::clicked, this, [this] {
    if (hooks_.RevealAstroCycles) hooks_.RevealAstroCycles();
  });
  compute_spectrum_->setEnabled(false);
}

// The panel's own methods do not call this, so whoever changes the activity has to call it for the
// button to follow.
void CycleActivityPanel::UpdateTools() {
  astro_->setEnabled(hooks_.RevealAstroCycles && !computing_ && !IsMissing(activity_period_) &&
                     activity_.Count() > 0);
}

// Without an analysis the answer is false, so callers need no null test of their own before
// asking.
bool CycleActivityPanel::TimeMetric() const {
  return hooks_.Analysis && hooks_.Analysis->Metric == MetricTime;
}

int32_t CycleActivityPanel::WOvertones() const { return w_overtones_->value(); }

// Hiding the diagram takes the spectrum box with it, but showing the diagram does not bring that
// box back; ComputeActivitySpectrum does.
void CycleActivityPanel::SetDiagramShown(bool Shown) {
  diagram_group_->setVisible(Shown);
  if (!Shown) spectrum_group_->hide();
}

// The picked W cycles and the cursor's period survive a reset. PaintFigure still draws no curve
// afterwards, because it needs the activity period as well.
void CycleActivityPanel::Reset() {
  activity_period_ = MissingValue;
  activity_.Clear();
  input_.Clear();
  spectrum_.Clear();
  spectrum_group_->hide();
  compute_spectrum_->setEnabled(false);
  diagram_->Invalidate();
}

// The old activity is dropped before the period is tested, so a missing, zero or negative period,
// or another metric, leaves an empty panel and not the previous cycle's picture. A call during a
// running computation returns before touching anything. Tick must be set, as it is called without
// a test.
void CycleActivityPanel::ShowActivity(double PeriodDays) {
  if (computing_ || !hooks_.Analysis) return;
  Reset();
  if (!TimeMetric() || IsMissing(PeriodDays) || PeriodDays <= 0) return;
  computing_ = true;
  activity_period_ = PeriodDays;
  // Cleared before the start, or a "Break" from the previous run would still be set when this one
  // begins.
  WBreak = false;
  break_->show();
  compute_spectrum_->hide();
  activity_ = CycleActivity(hooks_.Analysis->TargetSpectrum, PeriodDays, hooks_.Tick(), &WBreak,
                            [this] { diagram_->Invalidate(); });
  break_->hide();
  compute_spectrum_->show();
  // The spectrum reads a copy: the series as it stands, partial after a "Break".
  input_.Clear();
  for (double v : activity_.Values()) input_.Add(v);
  spectrum_.Clear();
  computing_ = false;
  // A run that was broken off still counts: one value is enough to enable the button.
  compute_spectrum_->setEnabled(activity_.Count() > 0);
  diagram_->Invalidate();
}

// Works on input_, the copy made by ShowActivity, and so does nothing until an activity with
// values exists.
void CycleActivityPanel::ComputeActivitySpectrum() {
  if (!hooks_.Analysis || computing_ || input_.Count() == 0) return;
  spectrum_group_->show();
  const SpectrumAnalysis& a = *hooks_.Analysis;
  // In the time metric one step of the series lasts a tick; in other metrics the step is 1, so the
  // periods are counted in steps.
  const double scale = a.Metric == MetricTime ? hooks_.Tick() : 1;
  spectrum_ = ActivitySpectrum(input_, a.MinPeriod, a.MaxPeriod, scale);
  spectrum_box_->Invalidate();
}

// The one definition of the plot, used for painting, for the cursor and for clicks, so that a
// pixel means the same period in all three. A box of 1000 by 200 gives left 30, top 6, right 970
// and bottom 150; the axis goes below.
ScreenRect CycleActivityPanel::SpectrumPlot(int Width, int Height) {
  return {Part(Width, 0.03), Part(Height, 0.03), Part(Width, 0.97), Part(Height, 0.75)};
}

void CycleActivityPanel::PickWCycle(int X, int Width) {
  if (!hooks_.Analysis || !hooks_.WCyclePeriods || spectrum_.Count() == 0) return;
  const ScreenRect plot = SpectrumPlot(Width, spectrum_box_->height());
  // The mapping is used in reverse here, from a pixel to an index of the spectrum. With a plot
  // from 30 to 970, X = 30 gives index 0 and X = 970 gives the last index.
  const int32_t b = foundation::ValueToPixel(0, ActivityPeriodCount - 1, plot.Left, plot.Right, X);
  const double x = NearestActivityPeak(spectrum_, b);
  // With no peak near the click nothing is added and the cycle box is not told.
  if (IsMissing(x)) return;
  const SpectrumAnalysis& a = *hooks_.Analysis;
  // The index is spread evenly over the analysis range. With 400 periods a peak at 133 lies
  // 133/399, one third of the way from MinPeriod to MaxPeriod.
  const double period = a.MinPeriod + (a.MaxPeriod - a.MinPeriod) * x / (ActivityPeriodCount - 1);
  // The list is in days, hence the division. Equal periods are not filtered out, so picking the
  // same peak twice adds it twice.
  hooks_.WCyclePeriods->push_back(period / DayInCenturies);
  spectrum_box_->Invalidate();
  RefreshWCycles();
  if (hooks_.CycleBoxChanged) hooks_.CycleBoxChanged();
}

void CycleActivityPanel::RefreshWCycles() {
  w_cycles_->clear();
  if (!hooks_.WCyclePeriods) return;
  for (double days : *hooks_.WCyclePeriods) w_cycles_->addItem(Q(foundation::PeriodToText(0, days)));
}

// Keeps the period under the cursor for the figure, which is repainted even when no activity is
// chosen; the text needs both periods.
void CycleActivityPanel::CursorAt(int X, int Width) {
  if (!hooks_.Analysis) return;
  const SpectrumAnalysis& a = *hooks_.Analysis;
  const ScreenRect plot = SpectrumPlot(Width, spectrum_box_->height());
  cursor_period_ = static_cast<double>(foundation::LinearInterp(a.MinPeriod, a.MaxPeriod, plot.Left,
                                                                plot.Right, X)) /
                   DayInCenturies;
  if (!IsMissing(activity_period_))
    cursor_text_->setText(Q(foundation::PeriodToText(0, cursor_period_) + "  of  " +
                            foundation::PeriodToText(0, activity_period_) + " cycle activity"));
  figure_->Invalidate();
}

void CycleActivityPanel::PaintDiagram(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (!hooks_.Analysis || !TimeMetric()) return;
  const SpectrumAnalysis& a = *hooks_.Analysis;
  // The time axis sizes its labels by its strip: at least 80 pixels keep them readable.
  const int32_t axisHeight = std::max(Part(Height, 0.5), std::min(80, Height - 24));
  const ScreenRect band{0, 0, Width - 1, Height - axisHeight};
  const ScreenRect axis{0, band.Bottom, Width - 1, Height - 1};
  if (!IsMissing(activity_period_)) {
    activity_.DrawColorBandAll(Canvas, band, foundation::ColorBlue, foundation::ColorRed,
                               foundation::ColorBlue);
    QFont bold = Canvas.font();
    bold.setBold(true);
    Canvas.setFont(bold);
    Canvas.setPen(Qt::white);
    Canvas.drawText(5, band.Bottom - 4,
                    Q(foundation::PeriodToText(0, activity_period_).substr(0, 25)));
  }
  if (hooks_.DrawTimeAxis) hooks_.DrawTimeAxis(Canvas, axis, a.FirstMoment, a.LastMoment);
}

void CycleActivityPanel::PaintSpectrum(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (!hooks_.Analysis) return;
  const SpectrumAnalysis& a = *hooks_.Analysis;
  const ScreenRect plot = SpectrumPlot(Width, Height);
  const ScreenRect axis{plot.Left, plot.Bottom, plot.Right, Height - 1};
  const double minDays = a.MinPeriod / DayInCenturies, maxDays = a.MaxPeriod / DayInCenturies;
  // The unit follows the longest period: above one and a half tropical years the axis is in years,
  // otherwise in days. A maximum of 500 days is still labelled in days. Other metrics show the
  // limits as they are, without a unit.
  if (a.Metric != MetricTime)
    foundation::DrawScaleAxis(Canvas, axis, "", a.MinPeriod, a.MaxPeriod);
  else if (maxDays > 1.5 * TropicalYearDays)
    foundation::DrawScaleAxis(Canvas, axis, "y", minDays / TropicalYearDays, maxDays / TropicalYearDays);
  else
    foundation::DrawScaleAxis(Canvas, axis, "d", minDays, maxDays);
  Canvas.setPen(QPen(Qt::red, 1));
  spectrum_.DrawLine(Canvas, plot);
  if (!hooks_.WCyclePeriods) return;
  Canvas.setPen(QPen(foundation::BgrToQColor(foundation::ColorTeal), 1));
  for (double days : *hooks_.WCyclePeriods) {
    // The limits and the stored periods were divided by the same constant, so the mark falls on
    // the picked peak whatever the metric.
    const int32_t x = foundation::ValueToPixel(plot.Left, plot.Right, minDays, maxDays, days);
    Canvas.drawLine(x, plot.Top, x, plot.Bottom);
  }
}

// Draws a Lissajous figure: the cursor's period swings the point sideways and the activity period
// up and down, both starting from the centre. Simple ratios of the two give a closed, quiet curve.
// Periods near zero are refused because they are divisors below.
void CycleActivityPanel::PaintFigure(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, QColor(0xFF, 0xFF, 0x80));
  const double pa = activity_period_, pc = cursor_period_;
  if (IsMissing(pa) || IsMissing(pc) || std::fabs(pa) <= 1e-5 || std::fabs(pc) <= 1e-5) return;
  const double cx = Width / 2.0, cy = Height / 2.0, r = std::min(Width, Height) / 2.0 - 2;
  const double shortest = std::min(std::fabs(pa), std::fabs(pc)), c = std::max(std::fabs(pa), std::fabs(pc));
  const double h = c / shortest;
  // Seven of the longer periods are drawn while the ratio h is at most 2. Above that the length is
  // divided by the largest power of two below h, up to 2^10. Periods 30 and 10 give h = 3, k = 1
  // and a length of 7 * 30 / 2 = 105.
  double length = 7 * c;
  if (h > 2) {
    int k = 1;
    for (int j = 1; j <= 10; ++j)
      if (h > std::pow(2.0, j)) k = j;
    length = 7 * c / std::pow(2.0, k);
  }
  // 180 points for each turn of the shorter period. With the shortened length this stays near 2520
  // points at most up to a ratio of 2048; beyond it k no longer grows, and the limit of 200000
  // points in the loop bounds the work.
  const double step = shortest / 180;
  QPolygonF curve;
  for (double t = 0; t <= length && curve.size() < 200000; t += step)
    curve << QPointF(cx + r * std::sin(2 * std::numbers::pi * t / pc),
                     cy + r * std::sin(2 * std::numbers::pi * t / pa));
  Canvas.setRenderHint(QPainter::Antialiasing);
  Canvas.setPen(QPen(Qt::red, 1));
  Canvas.drawPolyline(curve);
}

}  // namespace spectrum
