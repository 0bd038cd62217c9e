// The strategy sum of ten curves over a grid of 500,000 bars: eight per-bar curves and two
// time-scale curves of 20,000 points each, in the order the "Sum" window lists them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/chart_accessors.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"
#include "strategies/strategy_sum.h"

namespace {

constexpr int32_t kBars = 500000;

struct Sum {
  Sum() {
    foundation::InitChartTable(charts);
    grid = std::make_unique<models::TFindDynamic>(prices, charts);
    grid->StartTime = 0;
    grid->EndTime = (kBars - 1) * foundation::OneDay / 24;
    if (!grid->AllocateBars(kBars, 0).ok()) std::abort();
    for (int k = 0; k < 8; ++k) {
      astro::TDArray a(1, kBars);
      for (int32_t i = 1; i <= kBars; ++i)
        a.SetValue(i, i % 997 == k ? foundation::MissingValue : std::sin(i / (50.0 + k)));
      elements.push_back(strategies::TCurveElement::CreateFromArray(*grid, -1, "c", a));
    }
    for (int k = 0; k < 2; ++k) {
      auto t = std::make_unique<strategies::TCurveTScaleElement>(*grid, "t");
      for (int32_t p = 0; p < 20000; ++p)
        t->AddPoint(grid->EndTime * p / 19999.0, std::cos(p / (30.0 + k)));
      elements.push_back(std::move(t));
    }
    for (const auto& e : elements) rows.push_back({e.get(), 0.1, true});
  }
  prices::PriceRecords records;
  prices::TTime_Set prices{foundation::OneDay, records.Environment()};
  foundation::ChartTableArray charts{};
  std::unique_ptr<models::TFindDynamic> grid;
  std::vector<std::unique_ptr<strategies::TStrategyElement>> elements;
  std::vector<strategies::StrategySumRow> rows;
};

void BM_StrategySumOfTen(benchmark::State& state) {
  static Sum s;
  astro::TDArray sum(1, kBars);
  for (auto _ : state) strategies::ComputeStrategySum(s.rows, *s.grid, sum);
  benchmark::DoNotOptimize(sum.GetValue(kBars / 2));
}
BENCHMARK(BM_StrategySumOfTen)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
