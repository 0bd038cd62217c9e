// The filtered wave window over 500,000 daily bars of the shared random walk: what the user waits
// for when the window opens (the line computed and stored), when the slider moves (the line
// again and the four charts drawn), and one drawing of the four charts. Times are wall-clock.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "foundation/model_views.h"
#include "prices/filtered_wave.h"
#include "prices/price_series.h"
#include "prices/price_series_view.h"
#include "prices/windows/filtered_wave_window.h"
#include "price_series_bench_support.h"

namespace {

using namespace prices;

class Grid final : public foundation::ModelGridView {
 public:
  explicit Grid(const TTime_Set& s) : view_(s), series_(s) {}
  const foundation::PriceSeriesView* PriceSet() const override { return &view_; }
  double GridStart() const override { return series_.Bar(1).Time; }
  double GridEnd() const override { return series_.Bar(series_.Count()).Time; }
  int32_t GridCount() const override { return 2000; }

 private:
  TimeSetView view_;
  const TTime_Set& series_;
};

FilteredWaveModel Model() {
  static Grid grid(bench_support::Series());
  static IndexDefinition program = InitialZigzagDefinition();
  FilteredWaveModel m;
  m.Series = &bench_support::Series();
  m.Grid = &grid;
  m.Settings = &bench_support::Records().settings;
  m.ZigzagDefinition = &program;
  return m;
}

// Argument: the high/low scheme (1) or the plain filter (0), at 2 %.
IndexDefinition Definition(int64_t HighLow) {
  IndexDefinition d = InitialZigzagDefinition();
  d.ZzHighLow = HighLow != 0;
  d.ZzCriticalChange = 2;
  return d;
}

void PaintAll(TII_I3& w) {
  QImage image(800, 300, QImage::Format_RGB32);
  QPainter p(&image);
  w.PaintOverview(p, 800, 300);
  w.PaintMagnified(p, 800, 300);
  w.PaintLastSwings(p, 400, 200);
  w.PaintProportions(p, 400, 200);
}

void BM_FilteredWaveLine(benchmark::State& state) {
  const TTime_Set& series = bench_support::Series();  // built before the timing
  FilteredWaveResult result;
  for (auto _ : state) {
    ComputeFilteredWave(series, Definition(state.range(0)), result);
    state.counters["turnings"] = result.Turnings;
  }
}
BENCHMARK(BM_FilteredWaveLine)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FilteredWaveOpen(benchmark::State& state) {
  for (auto _ : state) {
    TII_I3 w(Definition(state.range(0)), Model());
    benchmark::DoNotOptimize(w.Result().Turnings);
  }
}
BENCHMARK(BM_FilteredWaveOpen)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FilteredWaveSliderMove(benchmark::State& state) {
  TII_I3 w(Definition(state.range(0)), Model());
  auto* slider = w.findChild<QScrollBar*>("ScrollBar1");
  int position = slider->value();
  for (auto _ : state) {
    slider->setValue(position = position == 80 ? 81 : 80);
    PaintAll(w);
  }
}
BENCHMARK(BM_FilteredWaveSliderMove)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FilteredWavePaint(benchmark::State& state) {
  TII_I3 w(Definition(1), Model());
  w.WholeInterval();
  for (auto _ : state) PaintAll(w);
}
BENCHMARK(BM_FilteredWavePaint)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
