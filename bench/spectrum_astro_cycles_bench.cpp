// The search of astronomical cycles over 50,000 daily bars: the Sun to Pluto (55 pairs and
// singles) geocentrically, heliocentrically and as phases, two verification intervals of twelve
// overtones. Run under taskset with one core and with eight.

#include <benchmark/benchmark.h>

#include "foundation/parallel_pieces.h"
#include "price_series_bench_support.h"
#include "sky_grid_bench_support.h"
#include "spectrum/astro_cycles.h"

namespace {

using namespace spectrum;

void BM_AstroCycleSearch50000Bars(benchmark::State& state) {
  static prices::TTime_Set* series = bench_support::RandomWalkSeries(50000);
  static bench_support::SkyGrid* grid = bench_support::MakeSkyGrid(*series, 50030);
  AstroCycleTargets targets;
  targets.ComputeAuto(*series);
  AstroCycleInput in;
  in.Model = grid->model.get();
  in.Profile = grid->profile.get();
  in.Targets = &targets;
  in.Criteria.InvolvedObjects = foundation::ObjectSet::Range(0, 9);
  in.Criteria.CriticalCorrelation = 0.05;
  int64_t calls = 0;
  in.Progress = [&](int64_t, int64_t) { return ++calls > 0; };
  size_t terms = 0;
  for (auto _ : state) {
    const AstroCycleResult r = SearchAstroCycles(in);
    terms = r.Terms.size();
    benchmark::DoNotOptimize(r.SimpleSpectrum.Count());
  }
  state.SetLabel(std::to_string(terms) + " terms, " + std::to_string(foundation::ParallelPieces()) +
                 " threads, " + std::to_string(calls) + " progress calls");
}
BENCHMARK(BM_AstroCycleSearch50000Bars)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
