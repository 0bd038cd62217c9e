// What the program holds with a history of 500,000 daily bars: the resident memory of the
// process after its start, after the history is opened through the main window (and the chart
// drawn), and after "Calculate" (the grid's positions, the chart drawn again), with the peak;
// beside them the shares of the parts it is made of: the series' bars (their bar statistics
// among them), the grid's bar records, its event series and hit blocks, and the chart's picture.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <string>

#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/main_form.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "process_memory_bench_support.h"
#include "program_bench_support.h"

namespace {

constexpr int kBars = 500000;
constexpr double kMB = 1 << 20;

void BM_MemoryOfAHistoryCalculated(benchmark::State& state) {
  for (auto _ : state) {
    const std::string file = bench_support::WriteDailyHistory(kBars);
    auto* block = new app::ProgramBlock;  // kept to the end of the run, as its windows are
    mainwin::TForm1& form = bench_support::StartProgram(*block);
    form.resize(1600, 1000);
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    mainwin::ChartPaintBox& box = *form.PaintBoxM();
    box.repaint();
    QApplication::processEvents();
    state.counters["start_MB"] = bench_support::ResidentMegabytes();

    bench_support::OpenHistory(form, file);
    box.repaint();
    QApplication::processEvents();
    const prices::TTime_Set& series = block->State().mainwin.model->Prices();
    if (series.Count() < kBars / 2) state.SkipWithError("the history did not open");
    state.counters["opened_MB"] = bench_support::ResidentMegabytes();

    auto* calculate = qobject_cast<QAbstractButton*>(form.CommandControl("BitBtn1"));
    if (!calculate || !calculate->isEnabled()) state.SkipWithError("no Calculate");
    else QTest::mouseClick(calculate, Qt::LeftButton);
    if (!block->State().mainwin.model->Calculated()) state.SkipWithError("not calculated");
    box.repaint();
    QApplication::processEvents();
    state.counters["calculated_MB"] = bench_support::ResidentMegabytes();
    state.counters["peak_MB"] = bench_support::PeakMegabytes();

    const models::TFindDynamic& grid = *block->State().models.grid;
    const double bars = series.Count(), points = grid.DynBarCount() + 3.0;
    state.counters["bars"] = bars;
    state.counters["grid_points"] = grid.DynBarCount();
    state.counters["series_MB"] = bars * sizeof(prices::TSingle_Time_Set) / kMB;
    state.counters["statistics_MB"] =
        bars * sizeof(prices::TSingle_Time_Set::Derived) / kMB;
    state.counters["grid_bars_MB"] = points * sizeof(models::BarAstroRecord) / kMB;
    state.counters["hit_blocks_MB"] =
        points * grid.HitBlocksPerBar() * sizeof(models::HitBlock) / kMB;
    double eventSeries = 0;
    for (int k = 0; k < models::NumEventSeries; ++k)
      eventSeries += static_cast<double>(grid.Series(k).Values.capacity()) * sizeof(float);
    state.counters["event_series_MB"] = eventSeries / kMB;
    state.counters["picture_MB"] = box.width() * box.height() * 4.0 *
                                   box.devicePixelRatioF() * box.devicePixelRatioF() / kMB;
  }
}
BENCHMARK(BM_MemoryOfAHistoryCalculated)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
