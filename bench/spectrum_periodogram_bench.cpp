// The spectrum analyzer's periodogram at its default settings (1,800 periods, "Depending on
// Period", covariance algorithm, Bartlett blending below 600 ticks) over 50,000 daily values,
// the other algorithms and intervals, and the autocovariance of 500,000 values; each beside a
// plain FFTW transform of the same length, for the ratio.

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "spectrum/autocovariance.h"
#include "spectrum/periodogram.h"

namespace {

using namespace spectrum;

std::vector<double> Target(int n) {
  std::mt19937 random(11);
  std::normal_distribution<double> noise(0, 1);
  std::vector<double> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    v[static_cast<size_t>(i)] = std::sin(2 * std::numbers::pi * i / 45.0) +
                                0.5 * std::sin(2 * std::numbers::pi * i / 330.0) +
                                0.7 * noise(random);
  return v;
}

// The analyzer's calculation after the target is taken: the smoothing, the autocovariance,
// the periodogram over every period and the threshold.
void Periodogram(benchmark::State& state, int IntervalMode, int Algorithm) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> target = Target(n);
  PeriodogramSettings s;
  const MaxPeriodChoice max = ChooseMaxPeriod(n);  // a span of n days: a third of it, in years
  s.MaxPeriod = max.Value;
  s.MaxPeriodInYears = max.InYears;
  s.IntervalMode = IntervalMode;
  s.Algorithm = Algorithm;
  PeriodogramRequest request;
  request.Settings = s;
  request.Tick = DayInCenturies;
  SpectrumAnalysis a;
  for (auto _ : state) {
    a.Prepare(s, DayInCenturies, nullptr);
    a.FirstX = 0;
    a.LastX = (n - 1) * DayInCenturies;
    for (double x : target) a.TargetSpectrum.Add(x);
    a.ComputeSpectra(request);
    benchmark::DoNotOptimize(a.Periodogram.Get(900));
  }
}

void BM_PeriodogramDefault(benchmark::State& state) {
  Periodogram(state, IntervalByPeriod, AlgorithmCovariance);
}
void BM_PeriodogramAllPointsCovariance(benchmark::State& state) {
  Periodogram(state, IntervalAllPoints, AlgorithmCovariance);
}
void BM_PeriodogramAllPointsFourier(benchmark::State& state) {
  Periodogram(state, IntervalAllPoints, AlgorithmFourier);
}
BENCHMARK(BM_PeriodogramDefault)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeriodogramAllPointsCovariance)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeriodogramAllPointsFourier)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AutoCovariance(benchmark::State& state) {
  std::vector<double> v = Target(static_cast<int>(state.range(0)));
  if (state.range(1) != 0)
    for (size_t i = 7; i < v.size(); i += 50) v[i] = 1e10;  // with gaps: the indicator's transforms too
  for (auto _ : state) benchmark::DoNotOptimize(AutoCovarianceByFft(v, static_cast<int32_t>(v.size() / 2)));
}
BENCHMARK(BM_AutoCovariance)->Args({500000, 0})->Args({500000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// One real-to-complex transform of the length, planned once as the autocovariance plans.
void BM_PlainFftw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> v = Target(n);
  double* in = fftw_alloc_real(static_cast<size_t>(n));
  fftw_complex* out = fftw_alloc_complex(static_cast<size_t>(n / 2 + 1));
  fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
  for (auto _ : state) {
    std::copy(v.begin(), v.end(), in);
    fftw_execute(plan);
    benchmark::DoNotOptimize(out[1][0]);
  }
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
}
BENCHMARK(BM_PlainFftw)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
