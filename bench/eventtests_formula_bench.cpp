// The formula efficiency test at its largest: a grid of 500,000 points over as many daily bars
// of a random walk, the formula holding at every 20th point (25,000 points), the curves over
// 741 offsets in both time modes; and the pair statistics with the distribution over them. Run
// it on 8 cores with "taskset -c 0-7".

#include <benchmark/benchmark.h>

#include <memory>

#include "eventtests/formula_efficiency_test.h"
#include "foundation/chart_record.h"
#include "foundation/predictor_profile.h"
#include "foundation/random_generator.h"
#include "models/event_series.h"
#include "models/find_dynamic.h"
#include "models/trader_settings.h"
#include "price_series_bench_support.h"

namespace {

constexpr int32_t kPoints = 500000;

struct Model {
  std::unique_ptr<prices::TTime_Set> prices{bench_support::RandomWalkSeries(kPoints)};
  foundation::ChartTableArray charts{};
  std::unique_ptr<models::TFindDynamic> model;
  foundation::PredictorProfileOptions options;
  std::unique_ptr<foundation::TPredictorProfile> profile;
  models::TraderSettings trader;
  foundation::RandomGenerator random{1};

  Model() {
    foundation::InitChartTable(charts);
    model = std::make_unique<models::TFindDynamic>(*prices, charts);
    model->StartTime = prices->TimeMin;
    model->EndTime = prices->TimeMax;
    if (!model->AllocateBars(kPoints, 0).ok()) std::abort();
    prices->Tick = (model->EndTime - model->StartTime) / (kPoints - 1);
    models::EventSeries& formula = model->Series(models::FormulaSeries);
    for (int32_t i = 1; i <= kPoints; i += 20) formula.SetValue(i, 1);
    profile = std::make_unique<foundation::TPredictorProfile>(model.get(), options);
  }
};

Model& Shared() {
  static Model m;
  return m;
}

void BM_FormulaCurves(benchmark::State& state) {
  Model& m = Shared();
  const auto mode = static_cast<eventtests::TimeMode>(state.range(0));
  eventtests::FormulaEfficiencyTest test(*m.model, *m.profile);
  test.TakeFormula(m.model->Series(models::FormulaSeries));
  for (auto _ : state) {
    test.Calculate({370, mode, true});
    benchmark::DoNotOptimize(test.MeanChange(5));
  }
  state.counters["points"] = static_cast<double>(test.Points().size());
}
BENCHMARK(BM_FormulaCurves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FormulaPairStatistics(benchmark::State& state) {
  Model& m = Shared();
  eventtests::FormulaEfficiencyTest test(*m.model, *m.profile);
  test.TakeFormula(m.model->Series(models::FormulaSeries));
  test.Calculate({370, eventtests::TimeMode::TradeDays, true});
  for (auto _ : state) {
    test.Press(-300);
    test.Release(300, {eventtests::TimeMode::TradeDays, m.trader, m.random});
    benchmark::DoNotOptimize(test.Ups());
  }
}
BENCHMARK(BM_FormulaPairStatistics)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
