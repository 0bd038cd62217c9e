#include "spectrum_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace spectrum_test {

using spectrum::DayInCenturies;

void Compute(spectrum::SpectrumAnalysis& Analysis, const spectrum::PeriodogramSettings& Settings,
             int N, const std::function<double(int)>& F) {
  ASSERT_TRUE(Analysis.Prepare(Settings, DayInCenturies, nullptr));
  Analysis.FirstBar = 1;
  Analysis.LastBar = N;
  Analysis.FirstX = Analysis.FirstMoment = 0;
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

namespace spectrum_test {

HistoryFixture::HistoryFixture(int Bars, const std::function<double(double)>& Close,
                               bool WeekdaysOnly)
    : prices(foundation::OneDay, records.Environment()) {
  foundation::InitChartTable(charts);
  foundation::ChartRecord& natal = charts[foundation::ChartNatal];
  natal.Latitude = 40.4251;
  natal.Longitude = -74.0023;
  natal.Zone = -5;
  foundation::SetChartFromT(natal, foundation::DateToT(2010, 1, 1, 17));
  charts[foundation::ChartEvent] = natal;
  {
    prices::TTime_Set::Editor edit(prices);
    QDate d(2010, 1, 4);
    const QDate start = d;
    for (int k = 0; k < Bars; d = d.addDays(1)) {
      if (WeekdaysOnly && d.dayOfWeek() > 5) continue;
      const double c = Close(static_cast<double>(start.daysTo(d)));
      foundation::TSData r;
      r.Year = static_cast<int16_t>(d.year());
      r.Month = static_cast<int16_t>(d.month());
      r.Day = static_cast<int16_t>(d.day());
      r.Open = foundation::DoubleToReal48(c);
      r.High = foundation::DoubleToReal48(c + 0.5);
      r.Low = foundation::DoubleToReal48(c - 0.5);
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
  model->EndTime = prices.TimeMax + 30 * step;
  const int32_t n =
      static_cast<int32_t>(foundation::Round((model->EndTime - model->StartTime) / step)) + 1;
  prices.Tick = (model->EndTime - model->StartTime) / (n - 1);
  EXPECT_TRUE(model->AllocateBars(n, 0).ok());
  model->WorkLatitude = natal.Latitude;
  model->WorkLongitude = natal.Longitude;
  model->SelectObjects(false, false);
  // The analyzer reads no position; it needs the model computed all the same.
  model->PositionsValid = true;
  profile = std::make_unique<foundation::TPredictorProfile>(model.get(), profileOptions);
  profile->SetTrainingPercent(85);
}

spectrum::SpectrumContext HistoryFixture::Context() {
  spectrum::SpectrumContext c;
  c.Model = model.get();
  c.Profile = profile.get();
  c.CycleBox = &box;
  c.ModelClipboard = &clipboard;
  c.Glyphs = &glyphs;
  c.Zones = &zones;
  c.Dates = &dates;
  return c;
}

std::function<double(double)> SineCloses(double PeriodDays) {
  return [=](double t) { return 100 + 5 * std::sin(2 * std::numbers::pi * t / PeriodDays); };
}

}  // namespace spectrum_test
