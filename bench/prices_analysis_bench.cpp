// The price-structure analyses over 500,000 daily bars: on an index of log returns, the chaos
// window's full analysis (the R/S and DFA sweeps over every window size at 66 % overlap, then
// the 400-period periodogram) and one MESA fit at order 100; on the shared random-walk series,
// the turning-points analyzer's "Sum" sweep over ten swing heights from 5 to 7 % and its
// recalculation at one swing height (the zigzag, the sample and the forecast profile, as every
// change of a control runs it), and the MESA window at order 100 on the frame's first index (the
// relative price oscillator of the closes): its opening (the time table of the bars and 1,000
// future days, the first fit), a fit (the index over every bar, the projection) and a repaint of
// its projection on a 1200 x 600 chart. Times are the wall-clock time of one analysis.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <random>

#include "astro/calc_options.h"
#include "foundation/predictor_profile.h"
#include "foundation/time_scale.h"
#include "prices/chaos_analysis.h"
#include "prices/mesa_projection.h"
#include "prices/price_series_view.h"
#include "prices/turning_points.h"
#include "prices/windows/mesa_window.h"
#include "prices/work_column.h"
#include "price_series_bench_support.h"

namespace {

using namespace prices;

constexpr int32_t kBars = 500000;
constexpr double kDay = 1.0 / 36525;

const TTempArray& Returns() {
  static const TTempArray* index = [] {
    auto* c = new TTempArray(kBars);
    std::mt19937_64 rng(7);
    std::normal_distribution<double> step(0, 0.01);
    for (int32_t i = 1; i <= kBars; ++i) (*c)[i] = step(rng);
    return c;
  }();
  return *index;
}

const TTempArray& Times() {
  static const TTempArray* times = [] {
    auto* t = new TTempArray(kBars);
    for (int32_t i = 1; i <= kBars; ++i) (*t)[i] = i * kDay;
    return t;
  }();
  return *times;
}

// Argument: the algorithm (0 R/S, 1 DFA).
void BM_ChaosFullAnalysis(benchmark::State& state) {
  const TTempArray& index = Returns();
  for (auto _ : state) {
    HurstDiagram d;
    ComputeHurstDiagram(index, kDay, kBars * kDay, static_cast<int32_t>(state.range(0)), 3, d);
    const std::vector<double> p =
        IndexPeriodogram(index, Times(), d.ShortestPeriod, d.LongestPeriod);
    benchmark::DoNotOptimize(p.data());
    state.counters["H"] = d.H;
  }
  state.SetLabel(ChaosAlgorithmNames[static_cast<size_t>(state.range(0))]);
}
BENCHMARK(BM_ChaosFullAnalysis)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(
    benchmark::kMillisecond);

void BM_MesaFit(benchmark::State& state) {
  const TTempArray& index = Returns();
  for (auto _ : state) benchmark::DoNotOptimize(MesaProjection(index, kBars, 100));
}
BENCHMARK(BM_MesaFit)->UseRealTime()->Unit(benchmark::kMillisecond);

// The analyzer's defaults: order row 0, "2 waves", no Moon-phase filter.
void BM_TurningPointSumSweep(benchmark::State& state) {
  const TTime_Set& series = bench_support::Series();
  const astro::CalcOptionsRecord calc;
  RatioDefinition def = RatioDefinitionTable[0];
  def.Waves = 1;
  for (auto _ : state) {
    RatioSweep sweep;
    SweepSwingHeights(series, -1, 5, 7, 10, def, PhaseNone, calc, sweep);
    state.counters["zigzags"] = sweep.ZigzagCount;
    state.counters["ratios"] = sweep.PriceRatios.Count();
  }
}
BENCHMARK(BM_TurningPointSumSweep)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Argument: the swing height in tenths of a percent; the analyzer's defaults otherwise (100
// bins, 85 % kept).
void BM_TurningPointRecalculation(benchmark::State& state) {
  const TTime_Set& series = bench_support::Series();
  const astro::CalcOptionsRecord calc;
  RatioDefinition def = RatioDefinitionTable[0];
  def.Waves = 1;
  for (auto _ : state) {
    TTurnPoint_Info_List points;
    TProportion_2Terms terms;
    TurningPointForecast forecast;
    points.Build(series, PhaseNone, static_cast<double>(state.range(0)) / 10, calc);
    points.CollectRatios(def, terms);
    ComputeForecast(points, terms, 85, 100, forecast);
    state.counters["points"] = points.Count();
    state.counters["ratios"] = terms.Ratios.Count();
  }
}
BENCHMARK(BM_TurningPointRecalculation)->Arg(50)->Arg(5)->UseRealTime()->Unit(
    benchmark::kMillisecond);

// The shared series with a model grid 1,000 days past its last bar, the training end at the
// last bar.
struct MesaHost {
  class Model final : public foundation::ModelGridView {
   public:
    explicit Model(const TTime_Set& s) : view_(s), series_(s) {}
    const foundation::PriceSeriesView* PriceSet() const override { return &view_; }
    double GridStart() const override { return series_.Bar(1).Time; }
    double GridEnd() const override {
      return series_.Bar(series_.Count()).Time + 1000 * foundation::OneDay;
    }
    int32_t GridCount() const override { return series_.Count() + 1000; }

   private:
    TimeSetView view_;
    const TTime_Set& series_;
  };

  MesaHost() {
    profile.SetTrainingEnd(series.Bar(series.Count()).Time);
    view_start = series.Bar(series.Count() - 200).Time;
    view_end = model.GridEnd();
  }
  MesaChartLinks Links() {
    MesaChartLinks links;
    links.ViewStart = &view_start;
    links.ViewEnd = &view_end;
    return links;
  }
  TMM_Mesa* Open() {
    auto* w = new TMM_Mesa(series, profile, Links());
    w->show();
    w->findChild<QSpinBox*>("SpinEdit1")->setValue(100);
    return w;
  }

  TTime_Set& series = bench_support::Series();
  Model model{series};
  foundation::PredictorProfileOptions options;
  foundation::TPredictorProfile profile{&model, options};
  double view_start = 0, view_end = 0;
};

MesaHost& Host() {
  static MesaHost* host = new MesaHost;
  return *host;
}

void BM_MesaWindowOpen(benchmark::State& state) {
  for (auto _ : state) {
    TMM_Mesa* w = Host().Open();
    state.counters["moments"] = static_cast<double>(w->TimeTable().size());
    state.PauseTiming();
    delete w;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MesaWindowOpen)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MesaWindowFit(benchmark::State& state) {
  TMM_Mesa* w = Host().Open();
  for (auto _ : state) {
    w->Fit();
    if (w->LastResult() != MesaFitResult::Projected) state.SkipWithError("no projection");
  }
  delete w;
}
BENCHMARK(BM_MesaWindowFit)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MesaWindowRepaint(benchmark::State& state) {
  TMM_Mesa* w = Host().Open();
  QImage chart(1200, 600, QImage::Format_RGB32);
  for (auto _ : state) {
    chart.fill(Qt::white);
    QPainter p(&chart);
    w->DrawProjection(p, {0, 0, 1199, 599}, 1);
  }
  delete w;
}
BENCHMARK(BM_MesaWindowRepaint)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
