// The value of an events model at one bar, as the Bradley barometer and the neural net ask for
// it bar after bar: a model of 51 events (aspects between ten objects and ten, angle
// differences) over 4,000 hourly bars whose positions are computed once. Reported per bar, in
// both modes and with hit records.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "astro/time_axis.h"
#include "chartdata/option_arrays.h"
#include "foundation/point_formula.h"
#include "foundation/rulerships.h"
#include "foundation/time_scale.h"
#include "models/events_model_values.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace {

// Builds one grid of hourly bars and one events model on first use, then times the model's value
// at a single bar per iteration, so the reported time is already per bar. The grid's positions are
// computed during setup, and the timed loop only reads them. Every benchmark variant shares the
// same static fixture, which the loop reads but does not rebuild.
constexpr int32_t kBars = 4000;

// Member order matters: prices takes its environment from records, and grid is built over prices
// and charts, so grid is declared after them and destroyed before them.
struct Bench {
  prices::PriceRecords records;
  prices::TTime_Set prices{foundation::OneDay, records.Environment()};
  foundation::ChartTableArray charts{};
  astro::CalcOptionsRecord calc;
  foundation::PlanetaryPictureRecord picture;
  astro::TradingTimeSettings trading;
  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;
  astro::T_TZ zones;
  events::EventOptions options;
  std::unique_ptr<models::TFindDynamic> grid;
  models::TEvList model;

  Bench() {
    foundation::InitChartTable(charts);
    grid = std::make_unique<models::TFindDynamic>(prices, charts);
    grid->StartTime = foundation::DateToT(2000, 1, 1, 0);
    // Both ends count as bars: 4,000 hourly bars span 3,999 hours.
    grid->EndTime = grid->StartTime + (kBars - 1) * foundation::OneDay / 24;
    prices.Tick = foundation::OneDay / 24;
    if (!grid->AllocateBars(kBars, 0).ok()) std::abort();
    grid->SelectObjects(false, true);
    if (!grid->ComputePositions(false, {{calc, picture}, trading})) std::abort();

    const foundation::ObjectSet ten = foundation::ObjectSet::Range(0, 9);
    // The remainders vary the aspect (1..6), the orb (2..5) and the first model value (1..3)
    // separately; v = 7 gives aspect 2, orb 5 and value 2.
    for (int v = 0; v < 41; ++v) {
      events::EventRecord e;
      e._T = events::KindAspects;
      e.Aspects = {events::ChartTransit, ten, {}, {static_cast<uint8_t>(1 + v % 6)},
                   events::ChartTransit, ten, {}, 0, 2.0 + v % 4, 0, 0, 1, false};
      model.AddEvent(e, std::nullopt, {1.0 + v % 3, 4, 0, 2.7});
    }
    // Ten angles from 0 to 135 in steps of 15 bring the 41 aspect events to 51.
    for (int v = 0; v < 10; ++v) {
      events::EventRecord e;
      e._T = events::KindAngleDifference;
      e.AngleDifference = {events::ChartTransit, ten, events::ChartTransit, ten, 15.0 * v, 3, 0, 0, 0};
      model.AddEvent(e, std::nullopt, {1, foundation::MissingValue, foundation::MissingValue, 2.7});
    }
  }
  events::ScanSettings Scan() const { return {aspects, orbFigure, rulerships, calc, zones, options}; }
};

// Built at the first call, which comes before the timed loop, and kept for later runs.
Bench& TheBench() {
  static Bench b;
  return b;
}

// Argument: the mode (0 hits, 1 orb strengths); a second argument 1 asks for hit records.
void BM_ModelValueAt51(benchmark::State& state) {
  Bench& b = TheBench();
  const events::ScanSettings settings = b.Scan();
  std::array<double, 1> sums{};
  std::vector<models::TEvInfoElementAbout> hits;
  const foundation::ChartRecord& natal = b.charts[0];
  foundation::ChartRecord next = natal;
  // Only T moves on by an hour; the rest of the copy stays as in the natal chart.
  next.T += foundation::OneDay / 24;
  int32_t j = 1;
  double total = 0;
  for (auto _ : state) {
    const models::ModelMoment m{b.grid->Bar(j - 1).Position, b.grid->Bar(j).Position,
                                b.grid->Bar(j + 1).Position, b.grid->Bar(j + 2).Position,
                                natal, next, b.grid->BarTime(j), 1.0 / 24};
    total += models::ModelValueAt(b.model, m, sums, state.range(1) ? &hits : nullptr,
                                  static_cast<uint8_t>(state.range(0)), settings);
    // The moment reads bars j - 1 to j + 2, so j wraps after 3,997, where the last index read is
    // 3,999. The library picks the iteration count, which may exceed the bars.
    if (++j > kBars - 3) j = 1;
  }
  // Using the sum keeps the compiler from dropping the calls as dead code.
  benchmark::DoNotOptimize(total);
  state.SetLabel("per bar, 51 events");
}
// Hit records are timed in mode 1 alone; their cost is the last variant less the second.
BENCHMARK(BM_ModelValueAt51)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
