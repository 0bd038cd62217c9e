// The hypothesis list at its largest: the test of 12,000 states (aspects of single transit
// objects, every pair of the ten planets with twelve aspects and a range of orbs) over 50,000
// daily grid bars, on the worker threads and on one (Arg 0: one thread, 1: the workers); and the
// prediction curve of 500 chosen states over the 500,000 hourly bars of the model grid. Run it
// on 8 cores with "taskset -c 0-7".

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "events/occurrence_list.h"
#include "eventtests/hypothesis_list.h"
#include "grid_bench_support.h"

namespace {

using bench_support::kTransit;
using foundation::ObjectSet;

// Count states: transit aspect k between objects a and b within an orb.
std::vector<events::EventRecord> States(int Count) {
  std::vector<events::EventRecord> states;
  for (int i = 0; static_cast<int>(states.size()) < Count; ++i) {
    const int a = i % 10, b = (i / 10) % 10, aspect = 1 + (i / 100) % 12, orb = 1 + (i / 1200) % 10;
    if (a == b) continue;
    events::EventRecord e = bench_support::Blank(events::KindAspects);
    e.Aspects = {kTransit, ObjectSet{static_cast<uint8_t>(a)}, {}, {static_cast<uint8_t>(aspect)},
                 kTransit, ObjectSet{static_cast<uint8_t>(b)}, {}, 0, 0.5 * orb, 0, 0, 1, false};
    e._CM = 0;
    states.push_back(e);
  }
  return states;
}

// 50,000 daily grid bars from 1900, positions computed, every fifth bar marked (runs of ten).
struct DailyGrid {
  static constexpr int32_t kDays = 50000;
  bench_support::Grid records;  // the scan settings' records (its own grid unused)
  prices::TTime_Set prices{foundation::OneDay, records.records.Environment()};
  foundation::ChartTableArray charts{};
  std::unique_ptr<models::TFindDynamic> model;

  DailyGrid() {
    foundation::InitChartTable(charts);
    model = std::make_unique<models::TFindDynamic>(prices, charts);
    model->StartTime = foundation::DateToT(1900, 1, 1, 0);
    model->EndTime = model->StartTime + (kDays - 1) * foundation::OneDay;
    if (!model->AllocateBars(kDays, 0).ok()) std::abort();
    model->SelectObjects(false, true);
    if (!model->ComputePositions(false, records.Settings())) std::abort();
    for (int32_t bar = 1; bar + 9 <= kDays; bar += 50)
      if (!model->AddMarkedInterval(bar, bar + 9)) break;
  }
};

void BM_HypothesisTest12000States(benchmark::State& state) {
  static DailyGrid g;
  g.model->UseWorkerThreads = state.range(0) == 1;
  eventtests::THypothesisList list;
  list.AddGenerated(States(12000));
  const events::ScanSettings scan = g.records.Scan();
  // The history reaches the last grid bar.
  const eventtests::HypothesisTestScope scope{*g.model, scan, g.model->DynBarCount()};
  events::TSingleEventsList occurrences;
  int64_t steps = 0;
  for (auto _ : state) {
    if (!list.TestAll(scope, occurrences, [&](int32_t) { return ++steps > 0; }).ok())
      state.SkipWithError("refused");
  }
  int64_t counted = 0;
  for (int32_t i = 0; i < list.Count(); ++i) counted += list.Item(i).Count;
  state.counters["bars"] = g.model->DynBarCount();
  state.counters["counted"] = static_cast<double>(counted);
  state.counters["progress_steps"] = static_cast<double>(steps);
  g.model->UseWorkerThreads = true;
}
BENCHMARK(BM_HypothesisTest12000States)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Prediction500Over500k(benchmark::State& state) {
  static bench_support::Grid g;
  static const bool computed = g.model->ComputePositions(false, g.Settings());
  if (!computed) state.SkipWithError("not computed");
  eventtests::THypothesisList list;
  list.AddGenerated(States(500));
  for (int32_t i = 0; i < list.Count(); ++i) {
    list.Item(i).UseInPrediction = true;
    list.Item(i).Ratio = 0.5 + 0.002 * i;
  }
  const events::ScanSettings scan = g.Scan();
  const eventtests::HypothesisTestScope scope{*g.model, scan, g.model->DynBarCount()};
  events::TSingleEventsList occurrences;
  const auto mode = static_cast<eventtests::PredictionMode>(state.range(0));
  for (auto _ : state) list.BuildDynamic(mode, scope, occurrences);
  state.counters["bar_250000"] = g.model->Bar(250000).DynamicValue;
}
BENCHMARK(BM_Prediction500Over500k)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
