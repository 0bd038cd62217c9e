// The weights optimisation of the Sum of Composite window: ten composite terms over a grid of
// 50,000 bars, each weighed by its covariance with the price over the training interval, the
// sum recomputed as the window does.

#include <benchmark/benchmark.h>

#include <memory>

#include "composite/sum_of_composite.h"
#include "price_series_bench_support.h"
#include "sky_grid_bench_support.h"

namespace {

using namespace composite;

void BM_SumWeights10Terms50000Bars(benchmark::State& state) {
  static bench_support::SkyGrid* g = bench_support::MakeSkyGrid(bench_support::Series(), 50000);
  foundation::RandomGenerator random;
  SumOfComposite sum(*g->model, *g->profile);
  sum.AnalysedIndex = prices::QuantityDefinition(3);
  sum.LoadIndex();
  const int pairs[10][2] = {{0, 1}, {0, 4}, {0, 5}, {0, 6}, {1, 4}, {4, 5}, {5, 6}, {0, 3}, {3, 4}, {2, 5}};
  for (const auto& p : pairs) {
    CompositeSpec s;
    s.ObjectA = p[0];
    s.ObjectB = p[1];
    s.Index = prices::QuantityDefinition(3);
    auto t = std::make_unique<TCompTerm>(g->model.get());
    if (t->Calculate({}, s, *g->model, *g->profile, random)) sum.AddTerm(std::move(t));
  }
  SumSettings settings;
  settings.BuySell = true;
  for (auto _ : state) {
    sum.OptimiseWeights(settings, [](int) { return true; });
    benchmark::DoNotOptimize(sum.Terms.front()->W);
  }
  state.SetLabel(std::to_string(sum.Terms.size()) + " terms, " + std::to_string(sum.Bars()) + " bars");
}
BENCHMARK(BM_SumWeights10Terms50000Bars)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
