// Cost of one chart as a model grid computes it for every bar: the Sun to Pluto, the nodes and
// the houses, for 100,000 consecutive hourly moments, without and with speeds. The time column
// is microseconds per chart; the last case is a grid of 500,000 charts with speeds computed on
// 8 cores at once, its time the whole grid's.

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/houses.h"
#include "foundation/chart_record.h"
#include "foundation/point_formula.h"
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
  CalcOptionsRecord calc;
  calc.House_System = static_cast<uint8_t>(state.range(0));
  const foundation::PlanetaryPictureRecord picture;
  const ChartSettings settings{calc, picture};
  const uint8_t withSpeeds = static_cast<uint8_t>(state.range(1));
  ChartRecord chart = GridChart();
  int64_t i = 0;
  for (auto _ : state) {
    chart.T = kStart + (i++ % kMoments) * foundation::OneDay / 24;
    ComputeChartWithSpeeds(chart, 2, withSpeeds, settings);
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

// 500,000 hourly charts with speeds, Topocentric houses, cut into 8 consecutive runs computed
// on 8 threads at once, each with its own chart record.
void BM_GridWithSpeedsOnEightCores(benchmark::State& state) {
  CalcOptionsRecord calc;
  calc.House_System = HouseTopocentric;
  const foundation::PlanetaryPictureRecord picture;
  const ChartSettings settings{calc, picture};
  constexpr int kThreads = 8;
  constexpr int64_t kCharts = 500000;
  for (auto _ : state) {
    std::vector<std::thread> threads;
    std::vector<double> sums(kThreads, 0.0);
    for (int w = 0; w < kThreads; ++w) {
      threads.emplace_back([w, &sums, &settings] {
        ChartRecord chart = GridChart();
        double sum = 0;
        for (int64_t i = w * kCharts / kThreads; i < (w + 1) * kCharts / kThreads; ++i) {
          chart.T = kStart + i * foundation::OneDay / 24;
          ComputeChartWithSpeeds(chart, 2, 1, settings);
          sum += chart.Speed[foundation::SlotMoon];
        }
        sums[w] = sum;
      });
    }
    for (std::thread& t : threads) t.join();
    benchmark::DoNotOptimize(sums.data());
  }
  state.SetLabel("500,000 charts with speeds, 8 threads");
}
BENCHMARK(BM_GridWithSpeedsOnEightCores)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
