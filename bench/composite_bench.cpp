// One calculation of the astronomical composite window over a grid of 500,000 bars: the Sun-Mars
// angle, "Auto Adjust", an orb of 12° (241 fine cells a bar), split into three with the
// predictable and active zones; and the spreading of the learning bars alone. Run it under
// taskset with one core for the serial time and with eight for the shared one: the result is
// the same (tests/foundation's AddSpreadsEqualsOneSpreadAfterAnother).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "composite/composite_analysis.h"
#include "foundation/parallel_pieces.h"
#include "price_series_bench_support.h"
#include "sky_grid_bench_support.h"

namespace {

using namespace composite;

bench_support::SkyGrid& Grid() {
  static bench_support::SkyGrid* grid = bench_support::MakeSkyGrid(bench_support::Series(), 500000);
  return *grid;
}

CompositeOptions SunMars() {
  CompositeOptions o;
  o.Term.ObjectA = 0;
  o.Term.ObjectB = 4;
  o.Term.Code = 0;
  o.Term.Algorithm = TargetAutoAdjust;
  o.Term.Index = prices::QuantityDefinition(3);
  o.Split = true;
  o.ZonesCalculate = true;
  return o;
}

void BM_CompositeCalculate500000Bars(benchmark::State& state) {
  bench_support::SkyGrid& g = Grid();
  CompositeWorld w;
  w.Model = g.model.get();
  w.Profile = g.profile.get();
  foundation::RandomGenerator random;
  w.Random = &random;
  CompositeAnalysis a(w);
  const CompositeOptions o = SunMars();
  a.MarkActiveZonePoints(o);
  for (auto _ : state) {
    a.Calculate(o);
    benchmark::DoNotOptimize(a.CompositeCurve->GetValue(1000));
  }
  state.SetLabel("orb " + std::to_string(a.Orb) + ", " + std::to_string(foundation::ParallelPieces()) +
                 " threads, " + std::to_string(a.MarkedCount) + " marked bars");
}
BENCHMARK(BM_CompositeCalculate500000Bars)->UseRealTime()->Unit(benchmark::kMillisecond);

// The spreading alone: every learning bar's target over 241 cells.
void BM_CompositeSpreading425000Bars(benchmark::State& state) {
  std::vector<double> positions, values;
  for (int i = 0; i < 425000; ++i) {
    positions.push_back(std::fmod(i * 0.7137, 360.0));
    values.push_back(std::sin(i * 0.01));
  }
  foundation::TDistribution d;
  for (auto _ : state) {
    d.SetRange(0, 360);
    d.AddSpreads(true, 12, positions, values);
    benchmark::DoNotOptimize(d.Sums()[100]);
  }
}
BENCHMARK(BM_CompositeSpreading425000Bars)->UseRealTime()->Unit(benchmark::kMillisecond);

// The parts of the calculation that read every bar: the term's value and the index on the grid.
void BM_CompositeTermSeries500000Bars(benchmark::State& state) {
  bench_support::SkyGrid& g = Grid();
  const CompositeSpec spec = SunMars().Term;
  const TermShape shape = ShapeOf(spec);
  astro::TDArray series(1, g.model->DynBarCount());
  double lo = 0, hi = 0;
  for (auto _ : state) {
    ComputeTermSeries(spec, shape, *g.model, g.charts[0], series, lo, hi, nullptr);
    benchmark::DoNotOptimize(series.GetValue(100));
  }
}
BENCHMARK(BM_CompositeTermSeries500000Bars)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CompositeSampleIndex500000Bars(benchmark::State& state) {
  bench_support::SkyGrid& g = Grid();
  astro::TDArray target(1, g.model->DynBarCount());
  for (auto _ : state) {
    SampleIndexOnGrid(*g.model, prices::QuantityDefinition(3), target);
    benchmark::DoNotOptimize(target.GetValue(100));
  }
}
BENCHMARK(BM_CompositeSampleIndex500000Bars)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
