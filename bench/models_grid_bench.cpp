// The model grid at its largest: 500,000 hourly bars (from 1970, so 57 years, intraday: house
// cusps and the points 38 and 39 included, eclipse points on), their positions computed on the
// worker threads and on one thread, the memory the grid holds, and a model of 51 events over
// the whole grid with the time per bar of each kind. Run it on 8 cores with "taskset -c 0-7".
// The counter rss_mb is the resident memory of the process after the grid and its positions
// (and then the series) are in place.

#include <benchmark/benchmark.h>

#include "grid_bench_support.h"
#include "process_memory_bench_support.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include <string>
#include <vector>

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "chartdata/option_arrays.h"
#include "events/event_kinds.h"
#include "events/event_record.h"
#include "events/logical_model.h"
#include "foundation/rulerships.h"
#include "astro/time_axis.h"
#include "foundation/chart_record.h"
#include "foundation/point_formula.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace {

using bench_support::Grid;
using bench_support::KindEvent;
using bench_support::ModelOf51;
using bench_support::ResidentMegabytes;
using bench_support::kBars;
using bench_support::kKinds;

std::string FormulaOf(size_t N) {
  std::string f = "L1";
  for (size_t i = 2; i <= N; ++i) f += (i % 3 ? "+L" : "*L") + std::to_string(i);
  return f;
}

Grid& TheGrid() {
  static Grid grid;
  return grid;
}

// Argument: 1 on the worker threads, 0 on the calling thread alone.
void BM_ComputePositions500k(benchmark::State& state) {
  Grid& g = TheGrid();
  g.model->UseWorkerThreads = state.range(0) != 0;
  for (auto _ : state) {
    if (!g.model->ComputePositions(false, g.Settings())) state.SkipWithError("not computed");
  }
  state.counters["rss_mb"] = ResidentMegabytes();
  state.counters["grid_mb"] = g.model->MemoryInUse / 1e6;
  state.SetLabel(state.range(0) ? "worker threads" : "one thread");
}
BENCHMARK(BM_ComputePositions500k)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same with the planetary hours of every bar.
void BM_ComputePositions500kWithHours(benchmark::State& state) {
  Grid& g = TheGrid();
  g.model->UseWorkerThreads = true;
  for (auto _ : state) {
    if (!g.model->ComputePositions(true, g.Settings())) state.SkipWithError("not computed");
  }
  state.SetLabel("worker threads, planetary hours");
}
BENCHMARK(BM_ComputePositions500kWithHours)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The model of 51 events and its formula over the 500,000 bars. Argument as above.
void BM_CalculateEvents51(benchmark::State& state) {
  Grid& g = TheGrid();
  if (!g.model->PositionsValid) g.model->ComputePositions(false, g.Settings());
  const std::vector<events::EventRecord> model = ModelOf51();
  events::TEventsList list;
  for (const events::EventRecord& e : model) list.AddEvent(e, false);
  g.model->UseWorkerThreads = state.range(0) != 0;
  for (auto _ : state) {
    const foundation::Outcome done =
        g.model->CalculateEvents(list, true, nullptr, FormulaOf(model.size()), g.Scan());
    if (!done) state.SkipWithError(done.message().c_str());
  }
  state.counters["rss_mb"] = ResidentMegabytes();
  state.SetLabel(state.range(0) ? "worker threads" : "one thread");
}
BENCHMARK(BM_CalculateEvents51)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One event of a kind over the first 20,000 bars on one thread: the time per bar of the kind.
void BM_KindPerBar(benchmark::State& state) {
  Grid& g = TheGrid();
  if (!g.model->PositionsValid) g.model->ComputePositions(false, g.Settings());
  const uint8_t kind = kKinds[state.range(0)];
  const events::EventRecord event = KindEvent(kind, 0);
  const events::EventRecord* eventSlots[] = {&event};
  constexpr int32_t kScanned = 20000;
  g.model->UseWorkerThreads = false;
  astro::TDArray out(1, kScanned);
  for (auto _ : state) {
    const foundation::Outcome done =
        g.model->EvaluateFormulaRange(eventSlots, "L1", out, false, 1, kScanned, g.Scan());
    if (!done) state.SkipWithError(done.message().c_str());
  }
  state.counters["us_per_bar"] =
      benchmark::Counter(kScanned * static_cast<double>(state.iterations()) / 1e6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(std::string(events::EventKindName(kind)).c_str());
}
BENCHMARK(BM_KindPerBar)->DenseRange(0, 10)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Allocating the grid's bar records anew.
void BM_AllocateBars500k(benchmark::State& state) {
  Grid& g = TheGrid();
  for (auto _ : state) {
    if (!g.model->AllocateBars(kBars, 0).ok()) state.SkipWithError("no memory");
  }
}
BENCHMARK(BM_AllocateBars500k)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
