/*
 * Builds the inputs the spectrum tests run on. One group feeds a synthetic function sample by
 * sample into an analysis and runs it, with a sine source, a peak finder and ready settings beside
 * it. The other fills a price series from a close function, lays a model grid over it and, if
 * asked, writes a computed sky into the grid bars, then hands the lot out as an analyzer context.
 * Order matters in both: the analysis is prepared before its target is filled, and the prices are
 * loaded before the grid is measured from them.
 */
#include "spectrum_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace spectrum_test {

using spectrum::DayInCenturies;

void Compute(spectrum::SpectrumAnalysis& Analysis, const spectrum::PeriodogramSettings& Settings,
             int N, const std::function<double(int)>& F) {
  // A failed assertion returns from this function only; the calling test runs on with an analysis
  // that was not computed.
  ASSERT_TRUE(Analysis.Prepare(Settings, DayInCenturies, nullptr));
  Analysis.FirstBar = 1;
  Analysis.LastBar = N;
  Analysis.FirstX = Analysis.FirstMoment = 0;
  // The axis ends at the last sample, not after it: 1500 samples end at 1499 days, or at 1499 on
  // the price-bar metric, which counts bars instead of time.
  Analysis.LastX = Analysis.LastMoment =
      Settings.Metric == spectrum::MetricPriceBars ? N - 1 : (N - 1) * DayInCenturies;
  Analysis.TargetSpectrum.Clear();
  for (int j = 0; j < N; ++j) Analysis.TargetSpectrum.Add(F(j));
  spectrum::PeriodogramRequest request;
  request.Settings = Settings;
  request.Tick = DayInCenturies;
  Analysis.ComputeSpectra(request);
}

std::function<double(int)> Sine(double Period, double Amplitude) {
  return [=](int j) { return Amplitude * std::sin(2 * std::numbers::pi * j / Period); };
}

int ArgMax(const foundation::TCorvaDoubleList& List) {
  int best = 0;
  // The strict comparison keeps the first of equal values; an empty list yields 0, which is then
  // no valid index.
  for (int i = 1; i < List.Count(); ++i)
    if (List.Get(i) > List.Get(best)) best = i;
  return best;
}

spectrum::PeriodogramSettings DaySettings(int MaxDays, int Quality) {
  spectrum::PeriodogramSettings s;
  s.MinPeriodTicks = 6;
  s.MaxPeriod = MaxDays;
  s.MaxPeriodInYears = false;
  s.Quality = Quality;
  return s;
}

}  // namespace spectrum_test

#include <QDate>

#include "foundation/binary_io.h"
#include "foundation/chart_accessors.h"
#include "foundation/time_scale.h"
#include "events/event_periods.h"

namespace spectrum_test {

HistoryFixture::HistoryFixture(int Bars, const std::function<double(double)>& Close,
                               bool WeekdaysOnly,
                               const std::function<void(double, events::PositionRecord&)>& Sky)
    : HistoryFixture(Bars, Close, HistoryShape{WeekdaysOnly, 30, 0.5, Sky}) {}

// The price series takes its environment from the records, so the records must stay declared
// before it in the struct.
HistoryFixture::HistoryFixture(int Bars, const std::function<double(double)>& Close,
                               const HistoryShape& Shape)
    : prices(foundation::OneDay, records.Environment()) {
  foundation::InitChartTable(charts);
  foundation::ChartRecord& natal = charts[foundation::ChartNatal];
  natal.Latitude = 40.4251;
  natal.Longitude = -74.0023;
  natal.Zone = -5;
  foundation::SetChartFromT(natal, foundation::DateToT(2010, 1, 1, 17));
  // Copied only after the natal chart is complete, so both charts share place, zone and moment.
  charts[foundation::ChartEvent] = natal;
  {
    prices::TTime_Set::Editor edit(prices);
    QDate d(2010, 1, 4);
    const QDate start = d;
    // The counter moves only for a bar or a missing close, so skipped weekends do not use up Bars.
    // Close still receives calendar days: on weekdays only, the sixth bar, Monday 11 January, gets
    // 7.
    for (int k = 0; k < Bars; d = d.addDays(1)) {
      if (Shape.WeekdaysOnly && d.dayOfWeek() > 5) continue;
      const double c = Close(static_cast<double>(start.daysTo(d)));
      if (foundation::IsMissing(c)) {  // a day without a bar
        ++k;
        continue;
      }
      foundation::TSData r;
      r.Year = static_cast<int16_t>(d.year());
      r.Month = static_cast<int16_t>(d.month());
      r.Day = static_cast<int16_t>(d.day());
      r.Open = foundation::DoubleToReal48(c);
      r.High = foundation::DoubleToReal48(c + Shape.HighLowSpread);
      r.Low = foundation::DoubleToReal48(c - Shape.HighLowSpread);
      r.Close = foundation::DoubleToReal48(c);
      r.Volume = foundation::DoubleToReal48(1000);
      r.OpenInterest = foundation::DoubleToReal48(0);
      r.Time = 16;
      edit.AddRecord(r);
      ++k;
    }
  }
  prices.FileName = "sine.csv";
  prices.Loaded = 1;
  prices.SeriesZone = -5;
  model = std::make_unique<models::TFindDynamic>(prices, charts);
  model->SetPriceView(&view);
  const double step = foundation::OneDay;
  model->StartTime = prices.TimeMin;
  model->EndTime = prices.TimeMax + Shape.AheadDays * step;
  // Both ends count: a span of 129 days gives 130 grid bars, and dividing by n - 1 below brings
  // the tick back to one day.
  const int32_t n =
      static_cast<int32_t>(foundation::Round((model->EndTime - model->StartTime) / step)) + 1;
  prices.Tick = (model->EndTime - model->StartTime) / (n - 1);
  EXPECT_TRUE(model->AllocateBars(n, 0).ok());
  model->WorkLatitude = natal.Latitude;
  model->WorkLongitude = natal.Longitude;
  model->SelectObjects(false, false);
  if (Shape.Sky)
    for (int32_t i = 0; i <= n + 2; ++i)
      Shape.Sky((model->BarTime(i) - model->StartTime) / step, model->Bar(i).Position);
  // The analyzer reads no position; it needs the model computed all the same.
  model->PositionsValid = true;
  profile = std::make_unique<foundation::TPredictorProfile>(model.get(), profileOptions);
  profile->SetTrainingPercent(85);
}

// The context holds plain pointers into this fixture, which must outlive whatever uses it.
spectrum::SpectrumAnalyzerContext HistoryFixture::Context() {
  spectrum::SpectrumAnalyzerContext c;
  c.Model = model.get();
  c.Profile = profile.get();
  c.CycleBox = &box;
  c.ModelClipboard = &clipboard;
  c.Glyphs = &glyphs;
  c.Zones = &zones;
  c.Dates = &dates;
  return c;
}

double SynodicMonthDays() { return events::SynodicPeriod(0, 1, 0) / foundation::OneDay; }

// Starts at 30° and wraps at the full circle: half a synodic month later it is 210°.
double MoonSunAngle(double Days) {
  return foundation::RealMod(360, 30 + 360 * Days / SynodicMonthDays());
}

void RegularSky(double Days, events::PositionRecord& R) {
  const auto put = [](auto& Array, int Slot, double V) {
    Array[static_cast<size_t>(Slot)] = foundation::DoubleToReal48(V);
  };
  constexpr double pi = std::numbers::pi;
  events::ClearPositionRecord(R);
  const double sun = foundation::RealMod(360, 280 + 360 * Days / 365.2422);
  const double moon = foundation::RealMod(360, sun + MoonSunAngle(Days));
  put(R.GeoLon, 0, sun);
  put(R.GeoLon, 1, moon);
  put(R.GeoLon, 2, foundation::RealMod(360, sun + 25 * std::sin(2 * pi * Days / 115.88)));
  put(R.GeoLon, 4, foundation::RealMod(360, 40 + 360 * Days / 686.98));
  put(R.GeoLon, 5, foundation::RealMod(360, 200 + 360 * Days / 4332.6));
  // Runs after the longitudes are set, since it copies them; slot 3 is left as cleared.
  for (int s : {0, 1, 2, 4, 5}) R.RightAsc[static_cast<size_t>(s)] = R.GeoLon[static_cast<size_t>(s)];
  put(R.HelioLon, 0, foundation::RealMod(360, sun + 180));
  put(R.HelioLon, 4, foundation::RealMod(360, 10 + 360 * Days / 686.98));
  put(R.HelioLon, 5, foundation::RealMod(360, 150 + 360 * Days / 4332.6));
  put(R.Declination, 0, 23.44 * std::sin(sun * pi / 180));
  put(R.Declination, 1, 28 * std::sin(moon * pi / 180));
  put(R.GeoLat, 0, 0);
  put(R.GeoLat, 1, 5.1 * std::sin(2 * pi * Days / 27.21));
  put(R.Mundane, 0, foundation::RealMod(360, 360 * Days + 90));
  // The Moon trails by its lead over the Sun: at day 0 the Sun has 90° and the Moon 60°.
  put(R.Mundane, 1, foundation::RealMod(360, 360 * Days + 90 - moon + sun));
  for (int s = 0; s < 10; ++s) R.Phase[s] = s == 1 ? MoonSunAngle(Days) : 0;
}

std::function<double(double)> SineCloses(double PeriodDays) {
  return [=](double t) { return 100 + 5 * std::sin(2 * std::numbers::pi * t / PeriodDays); };
}

}  // namespace spectrum_test
