// What the extra bodies (Chiron, Ceres, Juno, Pallas and Vesta, slots 10..14, from the system's
// Swiss Ephemeris) cost: one chart of the Sun to Pluto and the houses without and with them,
// without and with speeds (microseconds a chart), and the model grid at its largest, 500,000
// hourly bars, without and with them on the worker threads (the grid's whole time), and the
// library's part of it, the grid's daily nodes of the five bodies. Run it on 8
// cores with "taskset -c 0-7". Skipped where the library or its data files are not installed.

#include <benchmark/benchmark.h>

#include <array>

#include "grid_bench_support.h"

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/extra_bodies.h"
#include "astro/swiss_ephemeris.h"
#include "foundation/chart_record.h"
#include "foundation/point_formula.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"

namespace {

using bench_support::Grid;

// The library bound once, or nothing when it cannot give Chiron.
const astro::SwissFunctionTableRecord* Library() {
  static astro::SwissFunctionTableRecord library;
  static const bool bound = [] {
    if (!astro::BindSwissEphemeris(library)) return false;
    astro::CalcOptionsRecord calc;
    astro::SwissBodyValues v;
    return astro::SwissBodyValuesAt(library, calc, 15, foundation::DateToT(2000, 1, 1, 0), 0, v);
  }();
  return bound ? &library : nullptr;
}

// Arguments: 1 with the five extra bodies, 1 with speeds.
void BM_Chart(benchmark::State& state) {
  if (!Library()) return state.SkipWithError("no Swiss Ephemeris with its data files");
  astro::CalcOptionsRecord calc;
  calc.House_System = astro::HouseTopocentric;
  const foundation::PlanetaryPictureRecord picture;
  const astro::ChartSettings settings{calc, picture, nullptr, Library()};
  foundation::ChartRecord c;
  for (int s = foundation::SlotSun; s <= foundation::SlotPluto; ++s)
    c.ObjectFlags[s] = foundation::ObjectPrimary;
  for (int s = foundation::SlotFirstCusp; s <= foundation::SlotLastCusp; ++s)
    c.ObjectFlags[s] = foundation::ObjectPrimary;
  c.ObjectFlags[foundation::SlotNorthNode] = foundation::ObjectPrimary;
  if (state.range(0))
    for (int s = foundation::SlotChiron; s <= foundation::SlotVesta; ++s)
      c.ObjectFlags[s] = foundation::ObjectPrimary;
  c.Latitude = 40.4251;
  c.Longitude = -74.0023;
  const double start = foundation::DateToT(2000, 1, 1, 0);
  const uint8_t withSpeeds = static_cast<uint8_t>(state.range(1));
  int64_t i = 0;
  for (auto _ : state) {
    c.T = start + static_cast<double>(i++ % 100000) * foundation::OneDay / 24;
    astro::ComputeChartWithSpeeds(c, 2, withSpeeds, settings);
    benchmark::DoNotOptimize(c.GeoLon);
  }
  state.SetLabel(std::string(state.range(0) ? "with the extra bodies" : "without them") +
                 (withSpeeds ? ", with speeds" : ""));
}
BENCHMARK(BM_Chart)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

// The grid's nodes of the five bodies over its 57 years on the worker threads, the part of the
// grid's time that the library takes.
void BM_Nodes57Years(benchmark::State& state) {
  if (!Library()) return state.SkipWithError("no Swiss Ephemeris with its data files");
  astro::CalcOptionsRecord calc;
  std::array<int16_t, foundation::NumObjectSlots> flags{};
  for (int s = foundation::SlotChiron; s <= foundation::SlotVesta; ++s)
    flags[s] = foundation::ObjectPrimary;
  const double from = foundation::DateToT(1970, 1, 1, 0);
  const double to = from + (bench_support::kBars - 1) * foundation::OneDay / 24;
  for (auto _ : state) {
    const astro::ExtraBodyTable nodes(*Library(), calc, flags, from, to);
    benchmark::DoNotOptimize(nodes.Empty());
  }
}
BENCHMARK(BM_Nodes57Years)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

Grid& TheGrid() {
  static Grid grid;
  return grid;
}

// Argument: 1 with the five extra bodies.
void BM_Grid500k(benchmark::State& state) {
  if (!Library()) return state.SkipWithError("no Swiss Ephemeris with its data files");
  Grid& g = TheGrid();
  g.model->SelectObjects(state.range(0) != 0, true);
  g.model->UseWorkerThreads = true;
  const models::PositionSettings settings{{g.calc, g.picture, nullptr, Library()}, g.trading};
  for (auto _ : state) {
    if (!g.model->ComputePositions(false, settings)) state.SkipWithError("not computed");
  }
  state.SetLabel(state.range(0) ? "with the extra bodies" : "without them");
}
BENCHMARK(BM_Grid500k)->Arg(0)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
