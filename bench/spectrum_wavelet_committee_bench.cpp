// The wavelet map of 100 layers over 50,000 daily values (periods 10 days to 2 years and to 30
// years), and the computing part of the committee's "Many" run: 20 periodograms at the
// analyzer's defaults over 50,000 values, the training end moving back step by step, each
// handed to the committee.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "spectrum/committee.h"
#include "spectrum/periodogram.h"
#include "spectrum/wavelet.h"

namespace {

using namespace spectrum;

std::vector<double> Target(int n) {
  std::mt19937 random(5);
  std::normal_distribution<double> noise(0, 1);
  std::vector<double> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    v[static_cast<size_t>(i)] = 1000 + std::sin(2 * std::numbers::pi * i / 45.0) +
                                0.5 * std::sin(2 * std::numbers::pi * i / 330.0) + 0.7 * noise(random);
  return v;
}

void BM_WaveletMap(benchmark::State& state) {
  const std::vector<double> v = Target(static_cast<int>(state.range(0)));
  WaveletRequest r;
  r.Series = v;
  r.Tick = DayInCenturies;
  r.Frame = WaveletFrameOf({100, 10, static_cast<int32_t>(state.range(1)), true}, DayInCenturies);
  r.SeriesEnd = (static_cast<double>(v.size()) - 1) * DayInCenturies;
  for (auto _ : state) {
    WaveletMap map;
    if (CalculateWavelet(r, map).Run != WaveletRun::Done) state.SkipWithError("not calculated");
    benchmark::DoNotOptimize(map.AmplitudeRidges.size());
  }
}
BENCHMARK(BM_WaveletMap)->Args({50000, 2})->Args({50000, 30})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CommitteeManyRun(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int steps = static_cast<int>(state.range(1));
  const std::vector<double> target = Target(n);
  PeriodogramSettings s;
  const MaxPeriodChoice max = ChooseMaxPeriod(n);
  s.MaxPeriod = max.Value;
  s.MaxPeriodInYears = max.InYears;
  PeriodogramRequest request;
  request.Settings = s;
  request.Tick = DayInCenturies;
  const CommitteeRunPlan plan = PlanCommitteeRun(0, (n - 1) * DayInCenturies, (n - 1) * DayInCenturies, steps, 30);
  for (auto _ : state) {
    SpectrumCommittee committee;
    for (double lbc : plan.TrainingEnds) {
      SpectrumAnalysis a;
      a.Prepare(s, DayInCenturies, nullptr);
      const int last = static_cast<int>(std::lround(lbc / DayInCenturies));
      a.FirstX = 0;
      a.LastX = last * DayInCenturies;
      for (int i = 0; i <= last; ++i) a.TargetSpectrum.Add(target[static_cast<size_t>(i)]);
      a.ComputeSpectra(request);
      committee.AddSpectrum(CommitteeSpectrumOf(a, DayInCenturies, nullptr), "LBC");
    }
    benchmark::DoNotOptimize(committee.Spectra.size());
  }
}
BENCHMARK(BM_CommitteeManyRun)->Args({50000, 20})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
