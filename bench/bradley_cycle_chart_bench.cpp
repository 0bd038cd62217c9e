// Sunrise cycle charts over 20 years (about 7,300 charts) on a grid of 500,000 points: the
// search for every moment, the charts' positions (on the worker threads, or on one) and the
// assignment of every grid point to its chart. Counters: the charts built.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "astro/calc_options.h"
#include "bradley/cycle_chart.h"
#include "foundation/time_scale.h"

namespace {

void BM_SunriseCycleCharts(benchmark::State& State) {
  astro::CalcOptionsRecord calc;
  foundation::PlanetaryPictureRecord picture;
  foundation::ChartRecord ref;
  bradley::CycleChartInputs in{.Chart = {calc, picture}};
  in.GridBegin = foundation::DateToT(2000, 1, 1, 0);
  in.GridEnd = foundation::DateToT(2019, 12, 31, 0);
  in.Points = 500000;
  in.Latitude = 40.7;
  in.Longitude = -74.0;
  in.ObjectFlags.fill(0);
  for (int s = 0; s <= 9; ++s) in.ObjectFlags[static_cast<size_t>(s)] = 1;
  for (int s = 18; s <= 30; ++s) in.ObjectFlags[static_cast<size_t>(s)] = 1;
  in.RefChart = &ref;
  in.UseWorkerThreads = State.range(0) != 0;
  size_t charts = 0;
  for (auto _ : State) {
    bradley::CycleChartHistory h;
    if (!h.BuildCharts(bradley::CycleSunRise, in).ok()) std::abort();
    charts = h.Charts.size();
    benchmark::DoNotOptimize(h.ChartOfPoint.data());
  }
  State.counters["charts"] = static_cast<double>(charts);
}
BENCHMARK(BM_SunriseCycleCharts)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
