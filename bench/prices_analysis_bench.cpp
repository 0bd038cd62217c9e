// The price-structure analyses over 500,000 daily bars: on an index of log returns, the chaos
// window's full analysis (the R/S and DFA sweeps over every window size at 66 % overlap, then
// the 400-period periodogram) and one MESA fit at order 100; on the shared random-walk series,
// the turning-points analyzer's "Sum" sweep over ten swing heights from 5 to 7 % and its
// recalculation at one swing height (the zigzag, the sample and the forecast profile, as every
// change of a control runs it). Times are the wall-clock time of one analysis.

#include <benchmark/benchmark.h>

#include <random>

#include "astro/calc_options.h"
#include "foundation/time_scale.h"
#include "prices/chaos_analysis.h"
#include "prices/mesa_projection.h"
#include "prices/turning_points.h"
#include "prices/work_column.h"
#include "price_series_bench_support.h"

namespace {

using namespace prices;

constexpr int32_t kBars = 500000;
constexpr double kDay = 1.0 / 36525;

const TTempArray& Returns() {
  static const TTempArray* index = [] {
    auto* c = new TTempArray(kBars);
    std::mt19937_64 rng(7);
    std::normal_distribution<double> step(0, 0.01);
    for (int32_t i = 1; i <= kBars; ++i) (*c)[i] = step(rng);
    return c;
  }();
  return *index;
}

const TTempArray& Times() {
  static const TTempArray* times = [] {
    auto* t = new TTempArray(kBars);
    for (int32_t i = 1; i <= kBars; ++i) (*t)[i] = i * kDay;
    return t;
  }();
  return *times;
}

// Argument: the algorithm (0 R/S, 1 DFA).
void BM_ChaosFullAnalysis(benchmark::State& state) {
  const TTempArray& index = Returns();
  for (auto _ : state) {
    HurstDiagram d;
    ComputeHurstDiagram(index, kDay, kBars * kDay, static_cast<int32_t>(state.range(0)), 3, d);
    const std::vector<double> p =
        IndexPeriodogram(index, Times(), d.ShortestPeriod, d.LongestPeriod);
    benchmark::DoNotOptimize(p.data());
    state.counters["H"] = d.H;
  }
  state.SetLabel(ChaosAlgorithmNames[static_cast<size_t>(state.range(0))]);
}
BENCHMARK(BM_ChaosFullAnalysis)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(
    benchmark::kMillisecond);

void BM_MesaFit(benchmark::State& state) {
  const TTempArray& index = Returns();
  for (auto _ : state) benchmark::DoNotOptimize(MesaProjection(index, kBars, 100));
}
BENCHMARK(BM_MesaFit)->UseRealTime()->Unit(benchmark::kMillisecond);

// The analyzer's defaults: order row 0, "2 waves", no Moon-phase filter.
void BM_TurningPointSumSweep(benchmark::State& state) {
  const TTime_Set& series = bench_support::Series();
  const astro::CalcOptionsRecord calc;
  RatioDefinition def = RatioDefinitionTable[0];
  def.Waves = 1;
  for (auto _ : state) {
    RatioSweep sweep;
    SweepSwingHeights(series, -1, 5, 7, 10, def, PhaseNone, calc, sweep);
    state.counters["zigzags"] = sweep.ZigzagCount;
    state.counters["ratios"] = sweep.PriceRatios.Count();
  }
}
BENCHMARK(BM_TurningPointSumSweep)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Argument: the swing height in tenths of a percent; the analyzer's defaults otherwise (100
// bins, 85 % kept).
void BM_TurningPointRecalculation(benchmark::State& state) {
  const TTime_Set& series = bench_support::Series();
  const astro::CalcOptionsRecord calc;
  RatioDefinition def = RatioDefinitionTable[0];
  def.Waves = 1;
  for (auto _ : state) {
    TTurnPoint_Info_List points;
    TProportion_2Terms terms;
    TurningPointForecast forecast;
    points.Build(series, PhaseNone, static_cast<double>(state.range(0)) / 10, calc);
    points.CollectRatios(def, terms);
    ComputeForecast(points, terms, 85, 100, forecast);
    state.counters["points"] = points.Count();
    state.counters["ratios"] = terms.Ratios.Count();
  }
}
BENCHMARK(BM_TurningPointRecalculation)->Arg(50)->Arg(5)->UseRealTime()->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
