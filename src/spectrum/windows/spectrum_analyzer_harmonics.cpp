// The analyzer's tools that turn its cycles into models and pictures: the harmonic fit of the
// cycle box for the main window's projection, the extracted harmonics shown in the harmonics box
// or saved as a time series, the cycle waves for the model clipboard, the autocorrelation window
// and the strongest cycles for callers.

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <exception>

#include "astro/time_series_export.h"
#include "astro/windows/save_time_series_dialog.h"
#include "events/event_record.h"
#include "events/user_wave.h"
#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "models/find_dynamic.h"
#include "platform/prompts.h"
#include "platform/window_messages.h"
#include "prices/price_series.h"
#include "prices/windows/number_input.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/harmonic_fit.h"
#include "spectrum/windows/autocorrelation_window.h"
#include "spectrum/windows/cycle_activity_panel.h"
#include "spectrum/windows/harmonics_box_window.h"
#include "spectrum/windows/spectrum_analyzer_window.h"

namespace spectrum {

namespace {

// The colours of the harmonics, by their number mod 5: red, blue, black, lime, fuchsia.
constexpr int32_t HarmonicColors[] = {foundation::ColorRed, foundation::ColorBlue, 0,
                                      foundation::ColorLime, foundation::Rgb(255, 0, 255)};

}  // namespace

// Enables each tool by the data it needs: the harmonics, waves and W cycles need extracted cycles
// on the time metric, the autocorrelation needs computed covariances. While a calculation runs,
// none of these tools is enabled.
void TSS_S29N1::UpdateCycleTools() {
  UpdateActivityShown();
  // The combo holds the metric the user wants, analysis_ the one last prepared. They can differ
  // until the next run, so both have to be time.
  const bool time = metric_combo_->currentIndex() == MetricTime && analysis_.Metric == MetricTime;
  const bool extracted = !extracted_.empty() && !calculating_;
  harmonics_box_->setEnabled(extracted && time);
  save_harmonics_->setEnabled(extracted && time && context_.Trading);
  cycles_wave_->setEnabled(extracted && time && !extracted_list_->selectedItems().isEmpty());
  covariation_->setEnabled(!calculating_ && analysis_.TargetSpectrum.AutoCovariances.Count() > 0);
  // This tool reads the groups and not extracted_, so it stays available after the extracted list
  // has been emptied, and it also accepts the metric of price bars.
  harmonic_box_->setEnabled(!calculating_ && groups_.CycleBoxEvents.Count() > 0 &&
                            analysis_.Metric != MetricOther);
  w_cycles_->setEnabled(extracted && time && context_.RevealAstroCycles);
  activity_->UpdateTools();
}

// Replaces the extracted list: all cycles are extracted, the list is cut down by Count, and what
// remains is added through the same path as the "add all" button. The cycle box isn't emptied
// here, so a caller who wants only these cycles must do that first.
void TSS_S29N1::AddStrongestCycles(int32_t Count) {
  extracted_.clear();
  ExtractCycles(analysis_, extracted_);
  KeepStrongestCycles(analysis_.Periodogram, Count, extracted_);
  RefreshExtractedList();
  BitBtn7Click();
}

void TSS_S29N1::SpeedButton5Click() {
  models::TFindDynamic* model = context_.Model;
  if (!model || !context_.Profile || !context_.ModelClipboard) return;
  // The basic interval again from the profile, with the target it covers.
  analysis_.SetBasicInterval(Settings(), *model, *context_.Profile);
  RefreshTarget();
  foundation::TCorvaSpectrum target;
  // Both ends are included: bars 101 to 400 give 300 values, the first of them belonging to bar
  // 101. FirstBar goes along with the values so that their place on the grid is known.
  for (int32_t b = analysis_.FirstBar; b <= analysis_.LastBar; ++b) target.Add(target_series_.Get(b));
  HarmonicFitInput in;
  in.Target = &target;
  in.FirstBar = analysis_.FirstBar;
  in.FirstMoment = analysis_.FirstMoment;
  in.FirstX = analysis_.FirstX;
  in.LastX = analysis_.LastX;
  in.Tick = Tick();
  in.ByPeriod = interval_mode_->currentIndex() == IntervalByPeriod;
  in.Cycles = cycles_->Value();
  HarmonicFit(groups_, in);
  // The copy comes before the message, because the message carries only a number and no model.
  groups_.CycleBoxEvents.CopyToClipboard(*context_.ModelClipboard);
  platform::SendMessage(parentWidget(), foundation::MsgOpenHarmonicBox, 100, 0);
}

void TSS_S29N1::ExtractedHarmonics(bool Save) {
  models::TFindDynamic* model = context_.Model;
  if (!model || extracted_.empty()) return;
  std::vector<double> periods;
  // The periods are taken from the last entry to the first, so the last extracted cycle becomes
  // the first harmonic and gets the first colour.
  for (auto e = extracted_.rbegin(); e != extracted_.rend(); ++e) periods.push_back(EntryPeriod(*e));
  const std::vector<PhasedHarmonic> harmonics =
      spectrum::ExtractedHarmonics(analysis_.TargetSpectrum, periods, analysis_.FirstMoment, Tick(),
                                   algorithm_->currentIndex() == AlgorithmCovariance);
  const int32_t n = model->DynBarCount();
  if (Save) {
    if (!context_.Trading || !context_.Dates) return;
    astro::TimeSeriesExport series;
    series.Mode = 1;
    series.Zone = model->TimeZone();
    // Grid bars are counted from 1 to n inclusive. Each contributes its own time and the sum of
    // all the harmonics at that time.
    for (int32_t p = 1; p <= n; ++p) {
      const double t = model->BarTime(p);
      series.Pairs.Add(t, HarmonicsSum(harmonics, t));
    }
    astro::ShowSaveTimeSeriesDialog(this, std::move(series), "", *context_.Dates, *context_.Trading);
    return;
  }
  // The analyzer's parent becomes the owner, not the analyzer, so the box isn't destroyed together
  // with it.
  auto* box = new TSS_S29NN_Gr({model, context_.Profile, context_.DrawTimeAxis}, parentWidget());
  box->setFont(font());
  for (size_t i = 0; i < harmonics.size(); ++i) {
    const PhasedHarmonic& h = harmonics[i];
    std::vector<double> values;
    values.reserve(static_cast<size_t>(n));
    for (int32_t p = 1; p <= n; ++p) values.push_back(HarmonicValue(h, model->BarTime(p)));
    // The colours repeat after five harmonics: the sixth has i = 5, and 5 % 5 = 0 gives red again.
    box->AddHarmonic(HarmonicColors[i % 5],
                     foundation::TrimRightShort(foundation::PeriodToText(0, h.PeriodDays)) +
                         "  Ampl=" + foundation::RealToStrFixed(5, 2, h.Weight) + "%",
                     std::move(values));
  }
  // The sum starts with all the harmonics. It is filled bar by bar with the target, so that equal
  // positions in both lists mean the same bar, and it must be complete before the window is shown.
  for (int32_t p = 1; p <= n; ++p) {
    box->HarmonicSum.Add(HarmonicsSum(harmonics, model->BarTime(p)));
    box->TargetValues.Add(target_series_.Get(p));
  }
  box->show();
}

void TSS_S29N1::BitBtnWaveClick() {
  models::TFindDynamic* model = context_.Model;
  if (!model || !context_.Profile || !context_.ModelClipboard || analysis_.Metric != MetricTime) return;
  const int32_t a = context_.Profile->TrainingEndBar();
  const double ta = model->BarTime(a);
  const int mode = interval_mode_->currentIndex();
  // Keeps a start between bar 1 and the training end a. The max keeps the limits in order should a
  // be less than 1.
  const auto barOf = [&](double t) { return std::clamp(model->TimeToBarClamped(t), 1, std::max(a, 1)); };
  models::TEvList waves;
  for (int i = 0; i < static_cast<int>(extracted_.size()); ++i) {
    const QListWidgetItem* item = extracted_list_->item(i);
    if (!item || !item->isSelected()) continue;
    const double period = EntryPeriod(extracted_[static_cast<size_t>(i)]);
    if (foundation::IsMissing(period)) continue;
    int32_t b = 1;
    // Periods are in days and model times in centuries. A period of 30 days with 12 cycles starts
    // 360 days before the training end; a start earlier than the grid becomes bar 1.
    if (mode == IntervalByPeriod) b = barOf(ta - period * DayInCenturies * cycles_->Value());
    if (mode == IntervalLastBars) b = barOf(ta - prices::TypedValue(last_bars_) * Tick());
    events::EventRecord e = events::DefaultEventRecord(events::KindWave, *context_.Glyphs);
    // The shortest overtone is entered in ticks but passed in days, like the period: 7 ticks of
    // one day each make 7. The wave's text is taken from UWAVE only after this call.
    model->FitHarmonics(target_series_, b, a, overtones_->value(),
                        min_overtone_->value() * Tick() / DayInCenturies, period, e.Wave.UWAVE);
    e.VVal1 = 1;
    waves.AddEvent(e, events::WaveText(e.Wave.UWAVE, *context_.Glyphs),
                   {1, foundation::MissingValue, foundation::MissingValue, CycleKernelWidth});
  }
  try {
    waves.CopyToClipboard(*context_.ModelClipboard);
  } catch (const std::exception& failure) {
    // The main window would take a model that is not there: say why and stop.
    platform::MessageBox(std::string("The cycle waves could not be copied to the model clipboard: ") +
                             failure.what(),
                         "", platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return;
  }
  platform::BroadcastMessage(foundation::MsgPasteModelToVazidAdezod, 0, 0);
}

void TSS_S29N1::BitBtn10Click() {
  const foundation::TCorvaDoubleList& covariances = analysis_.TargetSpectrum.AutoCovariances;
  auto* w = new TSS29N_AutoCorr(parentWidget());
  w->setFont(font());
  w->Values.Assign(covariances);
  w->AxisMin = 0;
  // The axis covers as many ticks as there are covariances: 500 values with a tick of one day end
  // at 500 days.
  w->AxisMax = covariances.Count() * Tick();
  w->AxisUnit = max_unit_->currentIndex() == 0 ? 0 : 1;
  w->show();
  w->Repaint();
}

}  // namespace spectrum
