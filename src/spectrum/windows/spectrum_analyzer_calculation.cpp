// The analyzer's calculation: the periodogram run with its progress.

#include "spectrum/windows/spectrum_analyzer_window.h"

#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/committee_panel.h"
#include "spectrum/windows/cycle_activity_panel.h"
#include "spectrum/windows/wavelet_window.h"

#include <QComboBox>
#include <QProgressBar>
#include <QSpinBox>

#include <algorithm>

#include "foundation/progress.h"
#include "foundation/text_toolbox.h"
#include "models/find_dynamic.h"
#include "platform/message_loop.h"

namespace spectrum {

using foundation::IsMissing;

// ---------------------------------------------------------------------------------------------
// The calculation

void TSS_S29N1::ShowProgressPercent(int Percent) {
  // The first calculation, with calc_count_ still 0, reports to the progress display that
  // Calculate opens; later ones move the gauge in this window. SetPercent takes a byte, so the
  // value is clamped first: -5 becomes 0, where a bare cast would give 251.
  if (calc_count_ == 0)
    foundation::SetPercent(static_cast<uint8_t>(std::clamp(Percent, 0, 100)));
  else
    gauge_->setValue(Percent);
  platform::ProcessMessages();
}

void TSS_S29N1::Calculate() {
  // Messages are processed during a run, so a second request can arrive inside the first;
  // calculating_ turns it away before it touches data the outer call is still reading.
  if (Loading || calculating_) return;
  metric_ = metric_combo_->currentIndex();
  models::TFindDynamic* model = context_.Model;
  if (!model || !context_.Profile || !model->PositionsValid) return;
  activity_->Reset();
  const PeriodogramSettings s = Settings();
  // A failed Prepare leaves before calculating_ is set and the panels are disabled, so there is
  // nothing to undo, and calc_count_ stays as it was.
  if (!analysis_.Prepare(s, Tick(), Scale())) {
    RepaintPeriodogram();
    return;
  }
  calculating_ = true;
  // Messages run meanwhile: the controls whose handlers rebuild what the loop reads (the
  // metric, the target) wait until it is done.
  const bool topEnabled = panel10_->isEnabled(), pagesEnabled = panel14_->isEnabled();
  panel10_->setEnabled(false);
  panel14_->setEnabled(false);
  analysis_.SetBasicInterval(s, *model, *context_.Profile);

  std::string name;
  prices::IndexDefinitionName(target_index_, name);
  const std::string text = "\r\n Target: " + name + "\r\n" + std::to_string(overtones_->value()) +
                           " overtones, min=" + std::to_string(min_overtone_->value());
  if (calc_count_ == 0) {
    std::string mode = "Use all price bars";
    if (s.IntervalMode == IntervalByPeriod)
      mode = "Use " + foundation::FormatFixed(s.Cycles, 5, 1) + " cycles before LBC";
    else if (s.IntervalMode == IntervalLastBars)
      mode = "Use " + std::to_string(s.LastBars) + " price bars before LBC";
    foundation::ShowProgress("Calculate Spectrum ...", mode + text, false);
  } else {
    gauge_->setValue(0);
  }
  platform::ProcessMessages();

  RefreshTarget();
  analysis_.TakeTarget(target_series_);
  if (context_.Dates) analysis_.BuildSplitLabels(*model, *context_.Dates);

  PeriodogramRequest request;
  request.Settings = s;
  request.Tick = Tick();
  if (analysis_.Metric == MetricOther) {
    // The metric's amplitude from a start bar by the interval mode to the training end.
    const foundation::TMetric* scale = &time_metric_;
    const int32_t lastBar = context_.Profile->TrainingEndBar();
    const double trainingEnd = context_.Profile->TrainingEnd();
    int32_t lastBarsStart = 1;
    if (s.IntervalMode == IntervalLastBars) {
      const prices::TTime_Set& prices = model->Prices();
      // Counts back from the training end in price bars. With the end at index 500 and 1000 last
      // bars the difference is -500, so the start becomes bar 1. The inner max keeps the clamp's
      // limits in order when there are no prices.
      const int32_t b = std::clamp(context_.Profile->TrainingEndIndex() - s.LastBars, 1,
                                   std::max(prices.Count(), 1));
      if (prices.HasBar(b)) lastBarsStart = model->TimeToBar(prices.Bar(b).Time);
    }
    // The span starts at index 0 and is one longer than Count(), so a bar number counted from 1 is
    // its own index. It doesn't own the values: target_series_ must stay unchanged until
    // ComputeSpectra returns.
    const std::span<const double> values(&target_series_[0],
                                         static_cast<size_t>(target_series_.Count()) + 1);
    const double tick = Tick();
    // With 2 units per bar, a tick of 1 and 12 cycles, a period of 20 starts 20 * 1 / 2 * 12 = 120
    // before the training end. A missing or zero UnitsPerBar gives amplitude 0 and avoids the
    // division.
    request.MetricAmplitude = [=](double Period) {
      if (IsMissing(scale->UnitsPerBar) || scale->UnitsPerBar == 0) return 0.0;
      int32_t first = 1;
      if (s.IntervalMode == IntervalByPeriod)
        first = model->TimeToBar(trainingEnd - Period * tick / scale->UnitsPerBar * s.Cycles);
      else if (s.IntervalMode == IntervalLastBars)
        first = lastBarsStart;
      return scale->SpectrumAmplitude(values, first, Period, lastBar);
    };
  }
  request.Progress = [this](int Percent) { ShowProgressPercent(Percent); };
  analysis_.ComputeSpectra(request);

  if (calc_count_ == 0)
    foundation::HideProgress();
  extracted_.clear();
  RefreshExtractedList();
  // Raised only after HideProgress, because the tests of calc_count_ must give the same answer
  // from the start of a run to its end.
  ++calc_count_;
  analysis_.BuildAstroMarks(s, *context_.Glyphs);
  calculating_ = false;
  // The saved states go back, not plain true: SpeedButton2Click disables both panels before it
  // calls here and enables them itself.
  panel10_->setEnabled(topEnabled);
  panel14_->setEnabled(pagesEnabled);
  if (context_.CycleBox) context_.CycleBox->CycleBoxList.clear();
  RebuildCycleBox();
  RefreshLabels();
  RepaintPeriodogram();
  if (close_pending_) close();
}

// Unlike Calculate alone, this also drops the groups and the astronomical terms. They go first
// because Calculate ends by rebuilding the cycle box from them.
void TSS_S29N1::SpeedButton2Click() {
  if (Loading || calculating_) return;
  const int page = pages_->currentIndex();
  panel10_->setEnabled(false);
  panel14_->setEnabled(false);
  if (context_.CycleBox) context_.CycleBox->CycleBoxList.clear();
  groups_.Clear();
  astro_cycle_events_.Clear();
  astro_term_count_ = 0;
  astro_terms_.clear();
  Calculate();
  panel10_->setEnabled(true);
  panel14_->setEnabled(true);
  pages_->setCurrentIndex(page);
  RepaintPeriodogram();
}

}  // namespace spectrum
