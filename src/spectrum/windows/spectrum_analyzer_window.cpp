// The analyzer's creation, showing and closing, its settings and their changes, the button
// states and the opener. The panels, the calculation and the cycle box have files of their own;
// the periodogram's picture and mouse are spectrum_analyzer_plot.cpp.

#include "spectrum/windows/spectrum_analyzer_window.h"

#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/committee_panel.h"
#include "spectrum/windows/cycle_activity_panel.h"
#include "spectrum/windows/wavelet_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "chartdata/workbench_options.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "prices/windows/number_input.h"

namespace spectrum {

using foundation::IsMissing;
using foundation::MissingValue;

namespace {

// A QPointer turns null by itself when the window is destroyed, so neither the opener nor the
// script commands are left with a dangling pointer.
QPointer<TSS_S29N1> open_analyzer;

QString Q(const std::string& S) { return QString::fromStdString(S); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

TSS_S29N1::TSS_S29N1(const SpectrumAnalyzerContext& Context, QWidget* parent)
    : TCorvaFontForm(parent), context_(Context), target_index_(Context.DefaultIndex) {
  setObjectName("SS_S29N1");
  setWindowTitle("Spectrum Analyzer");
  // Closing the window also frees it, so it has to be created with new, as ShowSpectrumAnalyzer
  // does.
  setAttribute(Qt::WA_DeleteOnClose);
  // Keeps the change handlers quiet while the controls are created and filled; it is cleared once
  // the selector is set up.
  Loading = true;
  BuildControls();
  SetRussianCaptions();
  ConnectHandlers();
  // The message number and this window are handed to the selector; OnMessage reacts to that
  // message only when its lparam is this window's address.
  frame_->Setup(foundation::MsgSpectrumIndexChanged, this, context_.Zigzag,
                foundation::ObjectSet::Range(0, prices::NumIndexKinds - 1), target_index_);
  ApplyTransparency();
  Loading = false;
  resize(1150, 720);
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  connect(timer_, &QTimer::timeout, this, &TSS_S29N1::Timer1Timer);
  // The button states are polled about three times a second, so code that changes the periodogram
  // or a setting need not update the buttons itself. The timer is a child of the window and ends
  // with it.
  timer_->start(300);
  CompleteCreation();
}

TSS_S29N1::~TSS_S29N1() = default;

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TSS_S29N1::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  // Qt sends a show event each time the window is shown again, for example after it was hidden.
  // The preparation below, with its loading of settings and calculation, must run only the first
  // time.
  if (shown_) return;
  shown_ = true;
  if (context_.Workbench && context_.Workbench->UseTransparency) {
    transparent_->setChecked(true);
    ApplyTransparency();
  }
  models::TFindDynamic* model = context_.Model;
  if (model)
    target_series_ = prices::TTempArray(std::max(model->DynBarCount(), model->Prices().Count()) + 1);
  frame_->SetDefinition(target_index_);
  InitMaxPeriodOnShow();
  ticks_label_->setText(" ticks");
  if (context_.CycleBox) context_.CycleBox->CycleBoxList.clear();
  groups_.Clear();
  analysis_.FirstBar = 1;
  // Without a profile the interval shrinks to the single bar 1.
  analysis_.LastBar = context_.Profile ? context_.Profile->TrainingEndBar() : 1;
  if (LoadAllSettings)
    LoadSettings(DefaultSettingsFile(true));
  else
    LoadCalcSettings(DefaultSettingsFile(false));
  // Runs a second time because the loaded settings may have changed the interval mode or the bar
  // count, from which the maximal period is derived. It has to come before the calculation, which
  // needs the final period range.
  InitMaxPeriodOnShow();
  UpdatePeriodRange();
  Calculate();
  RebuildCycleBox();
  RefreshLabels();
  RepaintPeriodogram();
  // Sets the buttons at once instead of leaving them stale until the first tick, 300 ms later.
  Timer1Timer();
}

void TSS_S29N1::closeEvent(QCloseEvent* e) {
  // A calculation lets messages run; the window goes once it is done.
  if (calculating_) {
    // Ignoring the event keeps the window visible. ShowSpectrumAnalyzer and the script's close
    // command test just that to learn that the window is still at work and must not be deleted
    // yet.
    close_pending_ = true;
    e->ignore();
    return;
  }
  TCorvaFontForm::closeEvent(e);
}

void TSS_S29N1::changeEvent(QEvent* e) {
  TCorvaFontForm::changeEvent(e);
  // Other changes, such as of the font or style, also arrive here and need no reset. The track
  // line is reset before the repaint, so the picture is not drawn with the old position.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    foundation::ResetTrackLine(track_x_);
    RepaintPeriodogram();
  }
}

void TSS_S29N1::OnMessage(int msg, int wparam, intptr_t lparam) {
  switch (msg) {
    case foundation::MsgPriceDataReplaced:
      // The target series was sized for the former prices at the first show, so the window closes
      // rather than adapt. During a calculation closeEvent puts this off.
      close();
      break;
    case foundation::MsgPredictorCommand:
      if (wparam == foundation::LearningIntervalMoved) {
        // The periodogram belongs to the old interval. It is only cleared, not calculated again:
        // with no periodogram left, the timer turns "Recalculate" on.
        ClearPeriodogram();
        RepaintPeriodogram();
      }
      break;
    case foundation::MsgSpectrumIndexChanged:
      // The address in lparam tells this window's selector from those of other windows. A change
      // that arrives during a calculation is dropped here; RefreshTarget reads the selector's
      // definition afresh.
      if (lparam == reinterpret_cast<intptr_t>(static_cast<QWidget*>(this)) && !calculating_)
        SettingChanged(true, false);
      break;
    case foundation::MsgOptionsRepaint:
      RepaintPeriodogram();
      break;
    case foundation::MsgTransparencyChanged:
      ApplyTransparency();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// The settings and their changes

PeriodogramSettings TSS_S29N1::Settings() const {
  // Takes a snapshot of the controls, so the calculation code works on plain values and not on
  // widgets.
  PeriodogramSettings s;
  s.MinPeriodTicks = min_period_->value();
  s.MaxPeriod = max_period_->value();
  // Item 1 of the unit box means years; InitMaxPeriod sets the box by the same rule.
  s.MaxPeriodInYears = max_unit_->currentIndex() == 1;
  s.Quality = quality_->value();
  s.Metric = metric_combo_->currentIndex();
  s.IntervalMode = interval_mode_->currentIndex();
  s.Cycles = cycles_->Value();
  s.LastBars = prices::TypedValue(last_bars_);
  s.Algorithm = algorithm_->currentIndex();
  s.Taper = taper_->currentIndex();
  s.SmoothingWidth = smoothing_->Value();
  s.CriticalPeriodTicks = critical_->value();
  s.TargetSmoothing = target_smoothing_->value();
  s.PeriodogramSmoothing = periodogram_smoothing_->value();
  s.DoSplit = do_split_->isChecked();
  s.SplitCount = split_count_->value();
  // Both lists must hold at least as many rows as their constants say, because item() returns null
  // past the end.
  for (int c = 0; c < MarkCoordinateCount; ++c)
    s.MarkCoordinates[c] = mark_coordinates_->item(c)->checkState() == Qt::Checked;
  for (int h = 0; h < MarkHarmonicCount; ++h)
    s.MarkHarmonicOn[h] = mark_harmonics_->item(h)->checkState() == Qt::Checked;
  s.ThresholdR = threshold_r_->Value();
  return s;
}

double TSS_S29N1::Tick() const { return context_.Model ? context_.Model->Prices().Tick : 0; }

// The scale is handed out only while the combo box stands on the other metric; null tells the
// callee that no such scale applies.
const foundation::TMetric* TSS_S29N1::Scale() const {
  return metric_combo_->currentIndex() == MetricOther ? &time_metric_ : nullptr;
}

// Converts by the metric of the analysis, not by the combo box, which may have moved on since.
// Moments are counted in centuries and Tick() is the length of one bar, so a period of 20 price
// bars with a tick of one day gives 20 days. In the other metric the period is first divided by
// the units per bar: 30 units at 2 per bar are 15 bars, or 15 days. Missing or zero units per bar
// give MissingValue instead of a division by zero.
double TSS_S29N1::ToDays(double Period) const {
  switch (analysis_.Metric) {
    case MetricTime:
      return Period / DayInCenturies;
    case MetricPriceBars:
      return Period * Tick() / DayInCenturies;
    default:
      return IsMissing(time_metric_.UnitsPerBar) || time_metric_.UnitsPerBar == 0
                 ? MissingValue
                 : Period * Tick() / (time_metric_.UnitsPerBar * DayInCenturies);
  }
}

std::string TSS_S29N1::PeriodText(double Days) const { return foundation::PeriodToText(0, Days); }

std::string TSS_S29N1::MomentText(double T) const {
  // The text needs the model, the zones and the date settings together; without one of them it is
  // empty.
  if (!context_.Model || !context_.Zones || !context_.Dates) return {};
  return context_.Model->TimeToText(T, false, false, true, {*context_.Zones, *context_.Dates});
}

void TSS_S29N1::UpdatePeriodRange() {
  if (!context_.Model) return;
  analysis_.UpdatePeriodRange(Settings(), Tick(), Scale());
}

void TSS_S29N1::ClearPeriodogram() { analysis_.Periodogram.Clear(); }

// The common path for a changed setting: the periodogram no longer fits the controls, so it is
// dropped and the empty picture drawn. UpdateRange is for settings that affect the period range,
// Labels for those the labels show. No calculation starts here.
void TSS_S29N1::SettingChanged(bool UpdateRange, bool Labels) {
  if (Loading) return;
  ClearPeriodogram();
  if (Labels) RefreshLabels();
  if (UpdateRange) UpdatePeriodRange();
  RepaintPeriodogram();
}

void TSS_S29N1::IntervalModeChanged() {
  if (Loading) return;
  SettingChanged(true, false);
  panel22_->setText(interval_mode_->currentIndex() == IntervalByPeriod ? "MultiFrame Spectrum"
                                                                       : "Basic Interval (BI)");
}

// Periods found in one metric mean nothing in another, so the extracted cycles and the cycle box
// are emptied along with the periodogram. Build also takes over the combo box's choice, builds its
// scale and clears the groups; without it the present scale stays. Nothing happens during a
// calculation, which is still using these data.
void TSS_S29N1::MetricChanged(bool Build) {
  if (Loading || calculating_) return;
  ClearPeriodogram();
  extracted_.clear();
  RefreshExtractedList();
  if (context_.CycleBox) context_.CycleBox->CycleBoxList.clear();
  if (Build) {
    metric_ = metric_combo_->currentIndex();
    // The scale must be ready before UpdatePeriodRange, which receives it through Scale().
    if (metric_ == MetricOther && context_.Model)
      time_metric_.Build(*context_.Model, metric_options_, context_.PlanetaryTime);
    groups_.Clear();
    UpdatePeriodRange();
    ticks_label_->setText(" ticks");
  }
  RefreshLabels();
  RebuildCycleBox();
  RepaintPeriodogram();
}

void TSS_S29N1::SelectPlanetTime(int Body, int Helio) {
  metric_options_.Kind = foundation::MetricPlanetaryTime;
  // Both bodies are set to the same one, so the time scale rests on a single body. MetricChanged
  // then builds it, provided the combo box stands on the other metric.
  metric_options_.FirstBody = Body;
  metric_options_.SecondBody = Body;
  metric_options_.CoordKind = Helio;
  MetricChanged(true);
}

void TSS_S29N1::RefreshLabels() {
  const PeriodogramSettings s = Settings();
  const double p100 = analysis_.PeriodAt(100, s.Quality), p101 = analysis_.PeriodAt(101, s.Quality);
  // The resolution is the gap between two neighbouring periods, expressed as an angle of a full
  // 360-degree cycle. Periods of 200 and 198 give 2 * 360 / 200 = 3.6 degrees. A zero period, as
  // before a range is known, gives 0 instead of a division by zero.
  const double step = p100 != 0 ? std::abs(p101 - p100) * 360 / p100 : 0;
  resolution_->setText(Q("Spectral resolution=" + foundation::AngleToText(1, step)));
  const double critical = s.CriticalPeriodTicks * Tick();
  critical_label_->setText(Q(PeriodText(critical / DayInCenturies)));
  // The smoothing width reaches to both sides, hence the factor 2: a step of 3.6 degrees and a
  // width of 2 give 14.4 degrees.
  const QString steps = Q("steps " + foundation::AngleToText(1, step * s.SmoothingWidth * 2));
  smoothing_steps_->setText(steps);
  smoothing_panel_->setText(steps);
  // In price bars the tick count is itself the number of bars; for the other metrics it is turned
  // into a duration through the length of a tick.
  if (metric_combo_->currentIndex() == MetricPriceBars)
    min_overtone_label_->setText(Q(" ticks (" + std::to_string(min_overtone_->value()) + "bars)"));
  else
    min_overtone_label_->setText(
        Q(" ticks (" + PeriodText(min_overtone_->value() * Tick() / DayInCenturies) + ")"));
}

void TSS_S29N1::InitMaxPeriod() {
  if (!context_.Model || !context_.Profile) return;
  // -1 stands for the interval modes that are not limited to the last bars.
  const int32_t lastBars =
      interval_mode_->currentIndex() == IntervalLastBars ? prices::TypedValue(last_bars_) : -1;
  analysis_.LastBarsN = lastBars;
  const double span = MaxPeriodSpanDays(context_.Model->StartTime, context_.Profile->TrainingEnd(),
                                        context_.Profile->TrainingEndIndex(), lastBars);
  // Without a usable span the period controls and the range stay as they are.
  if (IsMissing(span)) return;
  const MaxPeriodChoice choice = ChooseMaxPeriod(span);
  max_unit_->setCurrentIndex(choice.InYears ? 1 : 0);
  max_period_->setValue(choice.Value);
  // Above 3500 bars the activity diagram is switched off, but never switched on here; the user can
  // still check it afterwards.
  if (context_.Profile->TrainingEndBar() > 3500) show_activity_->setChecked(false);
  UpdatePeriodRange();
}

void TSS_S29N1::InitMaxPeriodOnShow() {
  if (!context_.Model || !context_.Profile) return;
  // Read before the call, because InitMaxPeriod may clear the box. With 8000 bars the user's check
  // is put back; with 12000 it stays off.
  const bool keep = show_activity_->isChecked();
  InitMaxPeriod();
  // At opening the activity diagram is kept up to 10,000 bars before the training end.
  if (context_.Profile->TrainingEndBar() <= 10000) show_activity_->setChecked(keep);
}

void TSS_S29N1::RefreshTarget() {
  models::TFindDynamic* model = context_.Model;
  if (!model) return;
  // The selector holds the user's latest choice, so it is read first. Price bars take the index
  // values bar by bar; the other metrics take it sampled by the model. Without a model the former
  // series stays.
  frame_->GetDefinition(target_index_);
  if (metric_combo_->currentIndex() == MetricPriceBars)
    model->Prices().CalcIndex(target_index_, &target_series_);
  else
    model->SampleIndicator(target_index_, target_series_);
}

// ---------------------------------------------------------------------------------------------
// The button states

void TSS_S29N1::Timer1Timer() {
  const bool periodogram = analysis_.Periodogram.Count() > 0;
  // "Recalculate" and "Extract" exclude each other: clearing the periodogram enables the first,
  // provided the range is not empty, and a finished one enables the second.
  recalculate_->setEnabled(analysis_.MaxPeriod > analysis_.MinPeriod && !periodogram);
  const int mode = interval_mode_->currentIndex();
  // The number of cycles and the number of bars belong to different interval modes, so at most one
  // of the two fields is visible.
  cycles_->setVisible(mode == IntervalByPeriod);
  cycles_label_->setVisible(mode == IntervalByPeriod);
  last_bars_->setVisible(mode == IntervalLastBars);
  bars_label_->setVisible(mode == IntervalLastBars);
  extract_->setEnabled(periodogram);
  box_del_->setEnabled(box_pages_->currentIndex() == 0);
  wave_algorithm_->setVisible(metric_combo_->currentIndex() == MetricOther);
  // The other metric is chosen with "Choose Metric" (where its dialog is given) and "*".
  metric_menu_->setEnabled(metric_combo_->currentIndex() == MetricOther);
  choose_metric_->setEnabled(metric_menu_->isEnabled() && context_.EditTimeMetric);
  extracted_count_->setText(QString::number(extracted_.size()));
  UpdateCycleTools();
}

// ---------------------------------------------------------------------------------------------
// The opener

TSS_S29N1* ShowSpectrumAnalyzer(QWidget* parent, const SpectrumAnalyzerContext& Context, const QFont& Font,
                                bool FromScript) {
  // At most one analyzer is kept. If the old one is still calculating, its close is refused and it
  // is returned as it is; the new context, font and FromScript are then not used.
  if (open_analyzer) {
    open_analyzer->close();
    if (open_analyzer && open_analyzer->isVisible()) return open_analyzer;  // still calculating
    // WA_DeleteOnClose only schedules the deletion, so the old window is freed here before the new
    // one is made. If it is already gone the pointer is null, and deleting null does nothing.
    delete open_analyzer.data();
  }
  auto* w = new TSS_S29N1(Context, parent);
  open_analyzer = w;
  w->setFont(Font);
  w->SetOkCancelVisible(false);
  // Must stand between the constructor, which ends with Loading cleared, and show(), which runs
  // showEvent with its settings and calculation step. Set later, it would come too late to hold
  // back a script's window.
  w->Loading = FromScript;
  w->show();
  return w;
}

// Null when no analyzer exists, which callers must test before use.
TSS_S29N1* OpenSpectrumAnalyzer() { return open_analyzer; }

}  // namespace spectrum
