// The spectrum routines on series of 5,000 and 50,000 bars.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "foundation/corva_spectrum.h"

namespace {

foundation::TCorvaSpectrum Series(int n, bool withMissing) {
  // The generator is created anew in each call, so the same arguments give the same series,
  // whichever benchmark asks and in whatever order.
  std::mt19937 random(42);
  std::normal_distribution<double> noise(0, 1);
  foundation::TCorvaSpectrum s;
  s.Reserve(n);
  // The signal is a sine of about 90 bars a cycle (2 pi / 0.07) under noise of deviation 0.5. With
  // withMissing set, bars 7, 57, 107 and so on are missing, one in fifty. No noise is drawn for a
  // missing bar, so the values after the first gap also differ from those of the series without
  // gaps.
  for (int i = 0; i < n; ++i)
    s.Add(withMissing && i % 50 == 7 ? foundation::MissingValue
                                     : std::sin(i * 0.07) + 0.5 * noise(random));
  return s;
}

// One trial frequency per iteration, as a spectrum scan calls it.
void BM_SimpleFourier(benchmark::State& state) {
  const auto s = Series(static_cast<int>(state.range(0)), false);
  double f = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Spectrum_Simple_Fourie(f));
    // The step makes every iteration ask for a new frequency, so no result can be carried over
    // from the last one.
    f += 0.37;
  }
  // Counting bars rather than calls gives a rate that can be compared between the two lengths.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SimpleFourier)->Arg(5000)->Arg(50000);

void BM_SinCosRanged(benchmark::State& state) {
  const auto s = Series(static_cast<int>(state.range(0)), true);
  double f = 1, sinSum, cosSum;
  for (auto _ : state) {
    s.Get_Sin_Cos1(10, s.Count() - 10, f, 17, sinSum, cosSum);
    benchmark::DoNotOptimize(sinSum + cosSum);
    f += 0.37;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SinCosRanged)->Arg(5000)->Arg(50000);

void BM_InitAutoCovariation(benchmark::State& state) {
  // The series is not const here, because the call being timed fills its AutoCovariances list.
  auto s = Series(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    s.Init_AutoCovariation(1);
    benchmark::DoNotOptimize(s.AutoCovariances.Get(1));
  }
}
BENCHMARK(BM_InitAutoCovariation)
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_CovariationFourierAndHanning(benchmark::State& state) {
  auto s = Series(static_cast<int>(state.range(0)), false);
  // This has to come before the next line, which takes m from the count of the covariances it
  // fills; it also stays outside the timing.
  s.Init_AutoCovariation(1);
  const int m = s.AutoCovariances.Count() / 3;
  double f = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Spectrum_Covariation_Fourie(f));
    benchmark::DoNotOptimize(s.Covariation_Hanning_Algorithm(m, f));
    f += 0.37;
  }
}
BENCHMARK(BM_CovariationFourierAndHanning)->Arg(5000)->Arg(50000);

// Frequencies of periods 20 and 360 bars: half windows of 64 and 1146 bars.
void BM_MorletLayer(benchmark::State& state) {
  const auto s = Series(static_cast<int>(state.range(0)), true);
  // Frequency is counted in cycles per 360 bars: a period of 20 gives 18 and a period of 360 gives
  // 1.
  const double f = 360.0 / static_cast<double>(state.range(1));
  foundation::TCorvaDoubleList amplitudes, phases;
  double total;
  for (auto _ : state) {
    s.Morlet_Wavelet_Layer(true, &amplitudes, f, &phases, nullptr, total);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_MorletLayer)
    ->Args({5000, 20})
    ->Args({5000, 360})
    ->Args({50000, 20})
    ->Args({50000, 360})
    ->Unit(benchmark::kMillisecond);

}  // namespace
