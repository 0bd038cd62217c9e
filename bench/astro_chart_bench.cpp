// Cost of one chart as a model grid computes it for every bar: the Sun to Pluto, the nodes and
// the houses, for 100,000 consecutive hourly moments, without and with speeds. The time column
// is microseconds per chart.

#include <benchmark/benchmark.h>

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/houses.h"
#include "foundation/chart_record.h"
#include "foundation/time_scale.h"

namespace {

using namespace astro;
using foundation::ChartRecord;

constexpr int64_t kMoments = 100000;
const double kStart = foundation::DateToT(2000, 1, 1, 0);

ChartRecord GridChart() {
  ChartRecord c;
  for (int s = foundation::SlotSun; s <= foundation::SlotPluto; ++s)
    c.ObjectFlags[s] = foundation::ObjectPrimary;
  for (int s = foundation::SlotFirstCusp; s <= foundation::SlotLastCusp; ++s)
    c.ObjectFlags[s] = foundation::ObjectPrimary;
  c.ObjectFlags[foundation::SlotNorthNode] = foundation::ObjectPrimary;
  c.ObjectFlags[foundation::SlotSouthNode] = foundation::ObjectPrimary;
  c.Latitude = 40.4251;  // New York
  c.Longitude = -74.0023;
  c.Zone = -5;
  return c;
}

// Arguments: the house system, and 1 to compute speeds.
void BM_GridChart(benchmark::State& state) {
  CalcOptions.House_System = static_cast<uint8_t>(state.range(0));
  const uint8_t withSpeeds = static_cast<uint8_t>(state.range(1));
  ChartRecord chart = GridChart();
  int64_t i = 0;
  for (auto _ : state) {
    chart.T = kStart + (i++ % kMoments) * foundation::OneDay / 24;
    ComputeChartWithSpeeds(chart, 2, withSpeeds);
    benchmark::DoNotOptimize(chart.GeoLon);
  }
  state.SetLabel(std::string(HouseSystemNames[state.range(0)]) +
                 (withSpeeds ? ", with speeds" : ", without speeds"));
}
BENCHMARK(BM_GridChart)
    ->Args({HouseTopocentric, 0})
    ->Args({HouseTopocentric, 1})
    ->Args({HousePlacidus, 0})
    ->Args({HousePlacidus, 1})
    ->Args({HouseKoch, 0})
    ->Iterations(kMoments)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
