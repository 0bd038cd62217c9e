// The event tests at their largest: the efficiency test's curves for 180,000 occurrences (the
// capacity of the occurrence list) over 741 offsets, in both time modes, with the resident
// memory of the process afterwards (counter rss_mb); and the events information's search over
// every pair of offsets -370..370 (274,170 pairs) for a few occurrence counts. The history is
// 10,000 daily bars of a random walk with weekend gaps. Run it on 8 cores with
// "taskset -c 0-7".

#include <benchmark/benchmark.h>

#include "process_memory_bench_support.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "eventtests/efficiency_test.h"
#include "eventtests/events_information.h"
#include "foundation/chart_record.h"
#include "models/find_dynamic.h"
#include "models/trader_settings.h"
#include "price_series_bench_support.h"

namespace {

using bench_support::ResidentMegabytes;

struct Model {
  std::unique_ptr<prices::TTime_Set> prices{bench_support::RandomWalkSeries(10000)};
  foundation::ChartTableArray charts{};
  std::unique_ptr<models::TFindDynamic> model;
  models::TraderSettings trader;

  Model() {
    foundation::InitChartTable(charts);
    prices->Tick = foundation::OneDay;
    model = std::make_unique<models::TFindDynamic>(*prices, charts);
    model->StartTime = prices->TimeMin;
    model->EndTime = prices->TimeMax;
    const auto days = static_cast<int32_t>((prices->TimeMax - prices->TimeMin) / foundation::OneDay + 1.5);
    if (!model->AllocateBars(days, 0).ok()) std::abort();
  }
  // Count moments spread at random over the history.
  std::vector<double> Moments(int Count) const {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> at(prices->TimeMin, prices->TimeMax);
    std::vector<double> m(static_cast<size_t>(Count));
    for (double& t : m) t = at(rng);
    return m;
  }
};

Model& Shared() {
  static Model m;
  return m;
}

void BM_EfficiencyCurves(benchmark::State& state) {
  Model& m = Shared();
  const auto mode = static_cast<eventtests::TimeMode>(state.range(0));
  auto test = std::make_unique<eventtests::EfficiencyTest>(*m.model, nullptr);
  test->SetOccurrences(m.Moments(180000));
  foundation::RandomGenerator r(1);
  test->MakeControlTimes(r);
  for (auto _ : state) {
    test->Calculate({370, mode, 0});
    benchmark::DoNotOptimize(test->MeanChange(5));
  }
  state.counters["rss_mb"] = ResidentMegabytes();
  state.counters["counted"] = test->MeanCount(0);
}
BENCHMARK(BM_EfficiencyCurves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OffsetOptimisation(benchmark::State& state) {
  Model& m = Shared();
  eventtests::EventsInformation info(*m.model, m.Moments(static_cast<int>(state.range(0))),
                                     m.prices->TimeMin, m.prices->TimeMax, m.trader);
  for (auto _ : state) {
    const auto best = info.Optimise(eventtests::OptimiseGoal::Profit, eventtests::TradeStrategy::Bullish,
                                    -370, 370, [](int) { return true; });
    benchmark::DoNotOptimize(best.Value);
  }
  state.counters["rss_mb"] = ResidentMegabytes();
}
BENCHMARK(BM_OffsetOptimisation)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
