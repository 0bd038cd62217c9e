// The analyzer's "Wavelet": the diagram made with the analyzer (and freed with it), filled with
// its target and period frame, and shown.

#include <QListWidget>

#include "foundation/predictor_profile.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "spectrum/windows/wavelet_window.h"

namespace spectrum {

// Null also comes back when the context has no profile, because the profile's last bar bounds the
// series taken. Later calls find the diagram among the analyzer's children by its type and refill
// it.
TSS_S29N_Wavelet* ShowWaveletDiagram(TSS_S29N1& Analyzer) {
  const SpectrumAnalyzerContext& context = Analyzer.AnalyzerContext();
  models::TFindDynamic* model = context.Model;
  if (!model || !context.Profile) return nullptr;
  auto* w = Analyzer.findChild<TSS_S29N_Wavelet*>();
  if (!w) w = new TSS_S29N_Wavelet(&Analyzer);

  WaveletInputs in;
  const prices::TTempArray& target = Analyzer.TargetSeries();
  // The smaller of the two counts keeps the loop inside the target. Below 1 the series stays
  // empty, and SeriesEnd falls back to the moment of bar 1.
  const int32_t last = std::min(context.Profile->LastBar(), target.Count());
  for (int32_t b = 1; b <= last; ++b) in.Series.push_back(target[b]);
  in.SeriesStart = model->BarTime(1);
  in.SeriesEnd = model->BarTime(std::max(last, 1));
  in.Tick = model->Prices().Tick;
  const PeriodogramSettings s = Analyzer.Settings();
  in.MinTicks = s.MinPeriodTicks;
  in.Max = s.MaxPeriod;
  in.MaxInYears = s.MaxPeriodInYears;
  // TimeText stays an empty function unless both the zones and the date options are there.
  if (context.Zones && context.Dates) {
    const astro::T_TZ* zones = context.Zones;
    const foundation::DateOptions* dates = context.Dates;
    in.TimeText = [model, zones, dates](double T) { return model->TimeToText(T, false, false, true, {*zones, *dates}); };
  }
  in.DrawTimeAxis = context.DrawTimeAxis;
  in.DrawPrice = [model](QPainter& Canvas, const foundation::ScreenRect& Rect, double T0, double T1) {
    prices::TTime_Set& prices = model->Prices();
    prices.ComputeWindowRanges(T0, T1);
    prices.DrawPriceInWindow(Canvas, Rect, 0xFFFFFF, T0, T1);
  };
  // QPointer turns null once the analyzer is destroyed; the two callbacks then return an empty
  // list and -1.
  QPointer<TSS_S29N1> analyzer(&Analyzer);
  // The extracted entries hold their periods in days (time), bars or the metric's units.
  in.CycleDays = [analyzer]() {
    std::vector<double> days;
    if (!analyzer) return days;
    const double tick = analyzer->AnalyzerContext().Model ? analyzer->AnalyzerContext().Model->Prices().Tick : 0;
    const foundation::TMetric& scale = analyzer->OtherMetric();
    // Guards the division below: with a missing or zero scale, a period in the metric's units
    // becomes MissingValue.
    const bool scaled = !foundation::IsMissing(scale.UnitsPerBar) && scale.UnitsPerBar != 0;
    for (const std::string& entry : analyzer->ExtractedCycles()) {
      const double p = EntryPeriod(entry);
      const int32_t metric = analyzer->Analysis().Metric;
      // One value is pushed per entry, missing ones included, so indexes match ExtractedCycles.
      // With a tick of one day, 20 bars give 20 days, and 100 units at 5 units per bar also give
      // 20 days.
      days.push_back(foundation::IsMissing(p)     ? foundation::MissingValue
                     : metric == MetricTime      ? p
                     : metric == MetricPriceBars ? p * tick / DayInCenturies
                     : scaled                    ? p * tick / (scale.UnitsPerBar * DayInCenturies)
                                                 : foundation::MissingValue);
    }
    return days;
  };
  in.SelectedCycle = [analyzer]() {
    // A control that is absent or not a list gives a null pointer, hence -1, the same answer
    // currentRow gives with nothing chosen.
    auto* list = analyzer ? qobject_cast<QListWidget*>(analyzer->OwnControl("ListBox1")) : nullptr;
    return list ? list->currentRow() : -1;
  };
  w->setFont(Analyzer.font());
  w->Fill(std::move(in));
  w->show();
  w->raise();
  return w;
}

}  // namespace spectrum
