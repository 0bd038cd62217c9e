// The model grid at its largest: 500,000 hourly bars (from 1970, so 57 years, intraday: house
// cusps and the points 38 and 39 included, eclipse points on), their positions computed on the
// worker threads and on one thread, the memory the grid holds, and a model of 51 events over
// the whole grid with the time per bar of each kind. Run it on 8 cores with "taskset -c 0-7".
// The counter rss_mb is the resident memory of the process after the grid and its positions
// (and then the series) are in place.

#include <benchmark/benchmark.h>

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

constexpr int32_t kBars = 500000;

using bench_support::ResidentMegabytes;

struct Grid {
  prices::PriceRecords records;
  prices::TTime_Set prices{foundation::OneDay, records.Environment()};
  foundation::ChartTableArray charts{};
  astro::CalcOptionsRecord calc;
  foundation::PlanetaryPictureRecord picture;
  astro::TradingTimeSettings trading;
  std::unique_ptr<models::TFindDynamic> model;

  Grid() {
    foundation::InitChartTable(charts);
    model = std::make_unique<models::TFindDynamic>(prices, charts);
    models::TFindDynamic& m = *model;
    m.StartTime = foundation::DateToT(1970, 1, 1, 0);
    m.EndTime = m.StartTime + (kBars - 1) * foundation::OneDay / 24;
    prices.Tick = foundation::OneDay / 24;
    if (!m.AllocateBars(kBars, 0).ok()) std::abort();
    m.WorkLatitude = 40.4251;
    m.WorkLongitude = -74.0023;
    prices.SeriesZone = -5;
    m.SelectObjects(false, true);
  }
  models::PositionSettings Settings() { return {{calc, picture}, trading}; }

  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;
  astro::T_TZ zones;
  events::EventOptions options;
  events::ScanSettings Scan() const {
    return {aspects, orbFigure, rulerships, calc, zones, options};
  }
};

using foundation::ObjectSet;
constexpr uint8_t kTransit = events::ChartTransit;
const ObjectSet kTen = ObjectSet::Range(0, 9);

events::EventRecord Blank(uint8_t Kind) {
  events::EventRecord e;
  e._T = Kind;
  return e;
}

// One event of each evaluated kind, its sets as wide as a user's model would hold.
events::EventRecord KindEvent(uint8_t Kind, int Variant) {
  events::EventRecord e = Blank(Kind);
  switch (Kind) {
    case events::KindAspects:
      e.Aspects = {kTransit, kTen, {}, {static_cast<uint8_t>(1 + Variant % 6)}, kTransit, kTen,
                   {}, 0, 2.0 + Variant % 4, 0, 0, 1, false};
      e._CM = Variant % 2;
      break;
    case events::KindMiddlePoints:
      e.MiddlePoints = {kTransit, ObjectSet::Range(0, 4), ObjectSet::Range(5, 9),
                        {static_cast<uint8_t>(1 + Variant % 3)}, kTransit, kTen, 1.5, 0, 1};
      break;
    case events::KindAngleDifference:
      e.AngleDifference = {kTransit, kTen, kTransit, kTen, 15.0 * Variant, 3, 0, 0, 0};
      break;
    case events::KindOrbit:
      e.Orbit = {kTransit, kTen, ObjectSet::Range(0, 5), 2};
      break;
    case events::KindPatterns:
      e.Patterns = {kTransit, kTen, {}, kTransit, kTen, ObjectSet::Range(1, 10), 3, 0};
      break;
    case events::KindBackFront:
      e.BackFront = {kTransit, ObjectSet::Range(1, 9), kTransit, 0, 0, 90};
      break;
    case events::KindBetween:
      e.Between = {kTransit, ObjectSet::Range(2, 9), kTransit, 0, 1, 120};
      break;
    case events::KindTowardsFrom:
      e.TowardsFrom = {0, kTransit, ObjectSet::Range(1, 9), kTransit, 0, 0, 90};
      break;
    case events::KindCalendar:
      e.Calendar = {0, {1, 3, 5}, {}, {}};
      break;
    case events::KindVoidOfCourse:
      e.VoidOfCourse = {kTransit, kTen, ObjectSet::Range(1, 5)};
      break;
    case events::KindPictureAspect:
      e.PictureAspect = {0, 1, 2, 3, 0, 0, 1, 2, 0, {1, 5}, kTen, 2, 2, 1, 0};
      break;
    default:
      break;
  }
  return e;
}

constexpr uint8_t kKinds[] = {events::KindAspects,     events::KindMiddlePoints,
                              events::KindAngleDifference, events::KindOrbit,
                              events::KindPatterns,    events::KindBackFront,
                              events::KindBetween,     events::KindTowardsFrom,
                              events::KindCalendar,    events::KindVoidOfCourse,
                              events::KindPictureAspect};

// 51 events: 23 aspects between ten objects and ten, 10 middle points, 10 angle differences and
// one of each kind 9..16.
std::vector<events::EventRecord> ModelOf51() {
  std::vector<events::EventRecord> model;
  for (int v = 0; v < 23; ++v) model.push_back(KindEvent(events::KindAspects, v));
  for (int v = 0; v < 10; ++v) model.push_back(KindEvent(events::KindMiddlePoints, v));
  for (int v = 0; v < 10; ++v) model.push_back(KindEvent(events::KindAngleDifference, v));
  for (uint8_t k = events::KindOrbit; k <= events::KindPictureAspect; ++k)
    model.push_back(KindEvent(k, 0));
  return model;
}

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

BENCHMARK_MAIN();
