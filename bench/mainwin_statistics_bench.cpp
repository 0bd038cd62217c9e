// The statistics window's correlation matrix: every one of the 88 bar quantities against every
// other over 500,000 bars, on the cores the process may use (real time).

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "mainwin/bar_statistics.h"
#include "prices/bar_quantities.h"
#include "price_series_bench_support.h"

namespace {

void BM_CorrelationMatrixOfEveryQuantity(benchmark::State& state) {
  const prices::TTime_Set& series = bench_support::Series();
  std::vector<int> all(prices::NumBarQuantities);
  std::iota(all.begin(), all.end(), 0);
  for (auto _ : state) {
    const mainwin::CorrelationMatrix m = mainwin::ComputeCorrelationMatrix(series, all, 0.5);
    benchmark::DoNotOptimize(m.Cells.data());
  }
  state.counters["bars"] = series.Count();
}
BENCHMARK(BM_CorrelationMatrixOfEveryQuantity)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
