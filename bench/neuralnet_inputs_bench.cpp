// The inputs of a neural net over its time axis: 1,000 criteria events (single-pair aspects of
// the Sun .. Pluto with three orbs, the ten bodies in each sign, and angle differences) at
// 10,000 daily bars, on the worker threads and on the calling thread; the two stores are
// compared value by value (the counter identical is 1 when they agree). Beside it, the criteria
// master's default divisors (1,652 bar-count events, divisors 2 .. 57) over the same bars. Run
// it on 8 cores with "taskset -c 0-7".

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "astro/time_axis.h"
#include "chartdata/option_arrays.h"
#include "events/event_kinds.h"
#include "events/event_record.h"
#include "foundation/chart_record.h"
#include "foundation/point_formula.h"
#include "foundation/rulerships.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "neuralnet/input_calculation.h"
#include "neuralnet/input_masters.h"
#include "prices/price_events.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace {

constexpr int32_t kBars = 10000;
using foundation::ObjectSet;

struct Grid {
  prices::PriceRecords records;
  prices::TTime_Set prices{foundation::OneDay, records.Environment()};
  foundation::ChartTableArray charts{};
  astro::CalcOptionsRecord calc;
  foundation::PlanetaryPictureRecord picture;
  astro::TradingTimeSettings trading;
  std::unique_ptr<models::TFindDynamic> model;
  foundation::TCorvaDoubleList times;
  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;
  astro::T_TZ zones;
  events::EventOptions options;
  models::TEvList criteria;

  Grid() {
    foundation::InitChartTable(charts);
    model = std::make_unique<models::TFindDynamic>(prices, charts);
    models::TFindDynamic& m = *model;
    m.StartTime = foundation::DateToT(1980, 1, 1, 16);
    m.EndTime = m.StartTime + (kBars - 1) * foundation::OneDay;
    if (!m.AllocateBars(kBars, 0).ok()) std::abort();
    m.WorkLatitude = 40.4251;
    m.WorkLongitude = -74.0023;
    m.SelectObjects(false, true);
    if (!m.ComputePositions(false, {{calc, picture}, trading})) std::abort();
    for (int32_t j = 1; j <= kBars; ++j) times.Add(m.BarTime(j));

    auto add = [&](const events::EventRecord& e) {
      criteria.AddEvent(e, std::nullopt, {1, foundation::MissingValue, foundation::MissingValue, 2.7});
    };
    for (uint8_t a = 0; a <= 9; ++a)
      for (uint8_t b = a + 1; b <= 9; ++b)
        for (uint8_t aspect = 1; aspect <= 6; ++aspect)
          for (double orb : {2.0, 5.0, 8.0}) {
            events::EventRecord e;
            e._T = events::KindAspects;
            e.Aspects = {events::ChartTransit, ObjectSet{a}, {}, ObjectSet{aspect}, events::ChartTransit,
                         ObjectSet{b}, {}, 0, orb, 0, 0, 1, false};
            add(e);
          }
    for (uint8_t o = 0; o <= 9; ++o)
      for (uint8_t s = 1; s <= 12; ++s) {
        events::EventRecord e;
        e._T = events::KindZodiac;
        e.Zodiac.P0 = events::ChartTransit;
        e.Zodiac.P1 = ObjectSet{o};
        e.Zodiac.P3 = ObjectSet{s};
        add(e);
      }
    for (int k = 0; criteria.Count() < 1000; ++k) {
      events::EventRecord e;
      e._T = events::KindAngleDifference;
      e.AngleDifference = {events::ChartTransit, ObjectSet{static_cast<uint8_t>(k % 10)},
                           events::ChartTransit, ObjectSet{static_cast<uint8_t>((k / 10) % 10)},
                           15.0 * (k % 24), 4, 0, 0, 0};
      add(e);
    }
  }
  events::ScanSettings Scan() const { return {aspects, orbFigure, rulerships, calc, zones, options}; }
};

Grid& TheGrid() {
  static Grid grid;
  return grid;
}

bool SameStores(const neuralnet::TInputs& A, const neuralnet::TInputs& B) {
  for (int32_t i = 0; i < A.Count(); ++i)
    for (int32_t q = 0; q <= A.At(i).BarCount(); ++q)
      if (A.At(i).StoredValue(q) != B.At(i).StoredValue(q) ||
          (A.At(i).HitAt(q) != nullptr) != (B.At(i).HitAt(q) != nullptr))
        return false;
  return true;
}

std::unique_ptr<neuralnet::TInputs> Calculated(bool Parallel, const models::TEvList* Criteria = nullptr,
                                                prices::TPrice_Ev_Abstract* PriceEvents = nullptr) {
  Grid& g = TheGrid();
  auto inputs = std::make_unique<neuralnet::TInputs>(Criteria ? *Criteria : g.criteria,
                                                     neuralnet::InputSettings{g.options, g.orbFigure});
  neuralnet::NetInputsRun run{*g.model, g.times, PriceEvents, kBars - 1, 0, Parallel, {}};
  if (!neuralnet::CalculateNetInputs(*inputs, run, g.Scan())) std::abort();
  return inputs;
}

// Argument: 1 on the worker threads, 0 on the calling thread alone.
void BM_CalculateNetInputs(benchmark::State& state) {
  const bool parallel = state.range(0) != 0;
  TheGrid();
  std::unique_ptr<neuralnet::TInputs> inputs;
  for (auto _ : state) inputs = Calculated(parallel);
  if (parallel) state.counters["identical"] = SameStores(*inputs, *Calculated(false)) ? 1 : 0;
  state.SetLabel(std::string(parallel ? "worker threads" : "one thread") + ", 1000 inputs x 10000 bars");
}
BENCHMARK(BM_CalculateNetInputs)->Arg(1)->Arg(0)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The default divisors set counts bars from the start of the history: it reads the bar index
// alone, so the price events stand over the grid's series without bars.
void BM_CalculateDivisorInputs(benchmark::State& state) {
  TheGrid();
  models::TEvList divisors;
  neuralnet::BuildDivisorEvents({neuralnet::AllDivisors(neuralnet::DefaultMaxDivisor)}, &divisors);
  prices::TPrice_Ev_TTime_Set priceEvents(TheGrid().prices);
  std::unique_ptr<neuralnet::TInputs> inputs;
  for (auto _ : state) inputs = Calculated(true, &divisors, &priceEvents);
  int64_t hits = 0;
  for (int32_t i = 0; i < inputs->Count(); ++i)
    for (int32_t q = 0; q <= inputs->At(i).BarCount(); ++q) hits += inputs->At(i).StoredValue(q) == 1.0;
  state.counters["hits"] = static_cast<double>(hits);  // one remainder of each divisor at every bar
  state.SetLabel(std::to_string(divisors.Count()) + " divisor inputs x 10000 bars");
}
BENCHMARK(BM_CalculateDivisorInputs)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
