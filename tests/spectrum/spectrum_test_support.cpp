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
