// The activity of one cycle (the Morlet layer at its period) and the activity spectrum over its
// 400 periods, 50,000 daily values; a modulated 45-day cycle with noise.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

#include "spectrum/cycle_activity.h"
#include "spectrum/periodogram.h"

namespace {

using namespace spectrum;

foundation::TCorvaSpectrum Target(int n) {
  std::mt19937 random(5);
  std::normal_distribution<double> noise(0, 1);
  foundation::TCorvaSpectrum s;
  for (int i = 0; i < n; ++i)
    s.Add((1 + 0.5 * std::sin(2 * std::numbers::pi * i / 700.0)) *
              std::sin(2 * std::numbers::pi * i / 45.0) +
          0.7 * noise(random));
  return s;
}

void BM_CycleActivity(benchmark::State& state) {
  const auto target = Target(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CycleActivity(target, 45, DayInCenturies).Count());
}
BENCHMARK(BM_CycleActivity)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The analyzer's range for 50,000 days: 6 days to a third of the span.
void BM_ActivitySpectrum(benchmark::State& state) {
  const auto activity = CycleActivity(Target(static_cast<int>(state.range(0))), 45, DayInCenturies);
  foundation::TCorvaSpectrum input;
  for (double v : activity.Values()) input.Add(v);
  const double minPeriod = 6 * DayInCenturies, maxPeriod = 45 * TropicalYearDays * DayInCenturies;
  for (auto _ : state)
    benchmark::DoNotOptimize(ActivitySpectrum(input, minPeriod, maxPeriod, DayInCenturies).Count());
}
BENCHMARK(BM_ActivitySpectrum)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
