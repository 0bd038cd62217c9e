// Cost of the Sun, Moon and planet theories: the positions of all ten bodies for one moment, as
// a chart computes them for every bar, and the pieces that make them up.

#include <benchmark/benchmark.h>

#include "astro/planet_series.h"
#include "astro/position_drivers.h"
#include "astro/sun_moon.h"

namespace {

using namespace astro;

// Moments one day apart from 1950 on, as the bars of a daily series.
double MomentOf(int64_t i) { return 0.5 + (i % 500000) * 2.737850787e-05; }

void BM_AllBodiesPerMoment(benchmark::State& state) {
  const ReductionMode mode = ReductionMode::Apparent;
  int64_t i = 0;
  for (auto _ : state) {
    const double T = MomentOf(i++);
    const SunPositionResult sun = SunPosition(T, mode);
    benchmark::DoNotOptimize(sun);
    benchmark::DoNotOptimize(MoonPosition(T, sun));
    for (int type = kFirstPlanetType; type <= kLastPlanetType; ++type)
      benchmark::DoNotOptimize(PlanetPosition(type, T, sun, mode));
  }
}
BENCHMARK(BM_AllBodiesPerMoment);

void BM_SunPosition(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SunPosition(MomentOf(i++), ReductionMode::Apparent));
}
BENCHMARK(BM_SunPosition);

void BM_MoonPosition(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(MoonPosition(MomentOf(i++)));
}
BENCHMARK(BM_MoonPosition);

// One planet driver with its Sun already computed; the argument is the body type.
void BM_PlanetPosition(benchmark::State& state) {
  const int type = static_cast<int>(state.range(0));
  int64_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double T = MomentOf(i++);
    const SunPositionResult sun = SunPosition(T, ReductionMode::Apparent);
    state.ResumeTiming();
    benchmark::DoNotOptimize(PlanetPosition(type, T, sun, ReductionMode::Apparent));
  }
}
BENCHMARK(BM_PlanetPosition)->DenseRange(kFirstPlanetType, kLastPlanetType);

void BM_PlanetSeriesOnly(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) {
    const double T = MomentOf(i++) - 1.0;
    benchmark::DoNotOptimize(MercurySeries(T));
    benchmark::DoNotOptimize(VenusSeries(T));
    benchmark::DoNotOptimize(MarsSeries(T));
    benchmark::DoNotOptimize(JupiterSeries(T));
    benchmark::DoNotOptimize(SaturnSeries(T));
    benchmark::DoNotOptimize(UranusSeries(T));
    benchmark::DoNotOptimize(NeptuneSeries(T));
    benchmark::DoNotOptimize(PlutoSeries(T));
  }
}
BENCHMARK(BM_PlanetSeriesOnly);

}  // namespace
