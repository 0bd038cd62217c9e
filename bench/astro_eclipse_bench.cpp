// The eclipse points and the aspect finder over consecutive moments, as a long grid computes them.

#include <benchmark/benchmark.h>

#include "astro/aspect_definitions.h"
#include "astro/aspects.h"
#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/phases.h"
#include "foundation/chart_record.h"
#include "foundation/point_formula.h"
#include "foundation/time_scale.h"

namespace {

using foundation::OneDay;

// One grid step per iteration, hourly from 1990: the cache serves most moments without a search.
void BM_EclipsesCachedHourly(benchmark::State& state) {
  astro::CalcOptionsRecord calc;
  calc.EclipseMode = static_cast<uint8_t>(state.range(0));
  astro::SolarEclipseCache cache;
  double t = foundation::DateToT(1990, 1, 1, 0);
  for (auto _ : state) {
    double a, b, c, d;
    astro::SolarEclipseAround(cache, a, b, c, d, t, 40.7, -74.0, calc);
    benchmark::DoNotOptimize(c);
    t += OneDay / 24;
  }
}
BENCHMARK(BM_EclipsesCachedHourly)->Arg(0)->Arg(1);

// A search from scratch.
void BM_EclipsesFresh(benchmark::State& state) {
  astro::CalcOptionsRecord calc;
  calc.EclipseMode = static_cast<uint8_t>(state.range(0));
  double t = foundation::DateToT(1990, 1, 1, 0);
  for (auto _ : state) {
    double a, b, c, d;
    astro::SolarEclipseAround(a, b, c, d, t, 40.7, -74.0, calc);
    benchmark::DoNotOptimize(c);
    t += 7 * OneDay;
  }
}
BENCHMARK(BM_EclipsesFresh)->Arg(0)->Arg(1);

// The aspects within a chart of the Sun, the Moon, the planets, the cusps and the nodes.
void BM_FindChartAspects(benchmark::State& state) {
  foundation::ChartRecord chart{};
  for (int s = 0; s < 40; ++s) chart.ObjectFlags[s] = s < 10 || (s >= 18 && s <= 31) ? 1 : 0;
  chart.T = foundation::DateToT(2024, 3, 20, 12);
  chart.Latitude = 40.42;
  chart.Longitude = -74.0;
  const astro::CalcOptionsRecord calc;
  const foundation::PlanetaryPictureRecord picture;
  const astro::AspectDefinitionsRecord definitions;
  astro::ComputeChart(chart, 1, {calc, picture});
  const astro::AspectSettings aspects{definitions, calc, picture.PlanetaryPictureObjects};
  astro::AspectList list;
  for (auto _ : state) {
    astro::FindChartAspects(chart, chart, list, true, false, false, foundation::ObjectSet{},
                            aspects);
    benchmark::DoNotOptimize(list.Count);
  }
}
BENCHMARK(BM_FindChartAspects);

}  // namespace
