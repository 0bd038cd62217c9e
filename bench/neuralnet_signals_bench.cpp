// The signal editor's settings searches on a 5,000-point projection line of a 5,000-bar daily
// history: the 49 runs of "Turning Points" and the 1,331 runs of a confirmed kind (the oscillator
// computed once, each run's confirmation a single walk along the line). The figure to keep: the
// 1,331-run search under 2 s.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "foundation/chart_record.h"
#include "models/find_dynamic.h"
#include "neuralnet/buy_sell_signals.h"
#include "price_series_bench_support.h"

namespace {

constexpr int kPoints = 5000;

struct Line {
  std::unique_ptr<prices::TTime_Set> series{bench_support::RandomWalkSeries(kPoints)};
  foundation::ChartTableArray charts{};
  std::unique_ptr<models::TFindDynamic> model;
  foundation::TCorvaDoubleList times;
  std::unique_ptr<neuralnet::TBSS_Proj_Line> line;

  Line() {
    foundation::InitChartTable(charts);
    model = std::make_unique<models::TFindDynamic>(*series, charts);
    foundation::TCorvaDoubleList values;
    for (int i = 0; i < kPoints; ++i) {
      times.Add(series->Bar(i + 1).Time);
      // Swings of several lengths and depths over the 0..1 scale.
      values.Add(0.5 + 0.3 * std::sin(i * 0.11) + 0.15 * std::sin(i * 0.037) + 0.05 * std::sin(i * 0.9));
    }
    line = std::make_unique<neuralnet::TBSS_Proj_Line>(values, "NN: Close");
  }
};

Line& TheLine() {
  static Line l;
  return l;
}

void Search(benchmark::State& State, neuralnet::BSSSettings Base) {
  Line& l = TheLine();
  neuralnet::TBSS simulator(*l.model, l.times);
  simulator.SetOscillator(Base);
  size_t results = 0;
  for (auto _ : State) {
    const auto r = neuralnet::SearchSignalSettings(simulator, *l.line, Base, 0, kPoints - 1, {});
    results = r.size();
    benchmark::DoNotOptimize(r.data());
  }
  State.counters["results"] = static_cast<double>(results);
}

void BM_TurningPointsSearch49(benchmark::State& State) { Search(State, {}); }

void BM_ConfirmedSearch1331(benchmark::State& State) {
  neuralnet::BSSSettings s;
  s.Algorithm = neuralnet::BSSTurningPointsRsi;
  s.Period = 14;
  Search(State, s);
}

BENCHMARK(BM_TurningPointsSearch49)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfirmedSearch1331)->Unit(benchmark::kMillisecond);

}  // namespace
