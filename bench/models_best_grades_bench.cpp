// The best-grade search of the Price Bar Proportions page at its largest, ten grades in each of
// its three conditions ((10 + 1) x 2 x (10 + 1) x (10 + 1) combinations), over 50,000 daily bars:
// the price events prepared for those grade counts, then every combination valued at the last
// bar.

#include <benchmark/benchmark.h>

#include <memory>

#include "models/best_bar_grades.h"
#include "price_series_bench_support.h"
#include "prices/price_events.h"

namespace {

events::EventRecord LargestSearch() {
  events::EventRecord e;
  e._T = events::KindBarProportions;
  e.BarProportions.PRICE1 = 0;
  const prices::PriceChangeSpec ten{prices::PriceChangeGrade, 1, 1, 10};
  e.BarProportions.PRICE3 = e.BarProportions.PRICE5 = e.BarProportions.PRICE7 = ten;
  return e;
}

void BM_BestBarGradesLargest(benchmark::State& state) {
  static std::unique_ptr<prices::TTime_Set> series(bench_support::RandomWalkSeries(50000));
  prices::TPrice_Ev_TTime_Set source(*series);
  source.Prepare(nullptr);
  const events::EventRecord e = LargestSearch();
  int32_t tried = 0;
  for (auto _ : state) {
    const models::BarGradeSearchResult r = models::FindBestBarGrades(source, e);
    tried = r.Tried;
    benchmark::DoNotOptimize(r.Value);
  }
  state.counters["combinations"] = tried;
}
BENCHMARK(BM_BestBarGradesLargest)->Unit(benchmark::kMillisecond);

}  // namespace
