// Every index kind computed over a price series of 500,000 daily bars (a random walk with
// weekend gaps), into a work column; the two zigzag schemes on their own; the preparation of
// the price-event distributions.

#include <benchmark/benchmark.h>

#include <random>

#include "foundation/binary_io.h"
#include "foundation/double_list.h"
#include "foundation/time_scale.h"
#include "prices/index_definition.h"
#include "prices/price_events.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"
#include "prices/work_column.h"
#include "price_series_bench_support.h"

namespace {

using namespace prices;
using bench_support::kBars;
using bench_support::Records;
using bench_support::Series;

IndexDefinition Definition(int32_t Kind) {
  IndexDefinition d;
  d.Kind = Kind;
  d.Quantity = 33;  // %DFast9
  d.MaWindow = 20, d.MaMethod = SmoothSimple, d.MaField = ColClose;
  d.OscWindow = 20, d.OscMethod = SmoothExponent, d.OscField = ColClose;
  d.RpoWindow1 = 5, d.RpoWindow2 = 25, d.RpoWindow3 = 25, d.RpoMethod = SmoothExponent;
  d.RpoField = 6;
  d.ZzField = ColClose, d.ZzSmoothPasses = 2, d.ZzCriticalChange = 5, d.ZzSubKind = 1;
  d.ZzCurvature = 1;
  d.VolAlpha = 0.15;
  d.BigMinChange = 1, d.BigMode = 1;
  d.AdxWindow = 14;
  d.HurstWindow = 14;
  return d;
}

void BM_CalcIndex(benchmark::State& state) {
  TTime_Set& s = Series();
  const IndexDefinition d = Definition(static_cast<int32_t>(state.range(0)));
  TTempArray out;
  for (auto _ : state) benchmark::DoNotOptimize(s.CalcIndex(d, &out));
  state.SetLabel(IndexKindNames[static_cast<size_t>(d.Kind)].data());
}
BENCHMARK(BM_CalcIndex)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

void BM_Zigzag(benchmark::State& state) {
  TTime_Set& s = Series();
  TTempArray close, high, low, times, line, scratch, smoothed;
  close.LoadColumn(s, ColClose);
  high.LoadColumn(s, ColHigh);
  low.LoadColumn(s, ColLow);
  times.LoadTimes(s);
  const double critical = static_cast<double>(state.range(1)) / 10;
  for (auto _ : state) {
    if (state.range(0) == 0)
      close.Zigzag(line, nullptr, scratch, smoothed, times, 0, critical);
    else
      close.ZigzagSmoothed(line, nullptr, low, high, scratch, smoothed, times, true, 0, critical,
                           s.Settings());
    benchmark::DoNotOptimize(line[1]);
  }
  state.SetLabel(state.range(0) == 0 ? "plain" : "high/low");
}
// Critical changes of 0.5 %, 5 % and 50 % (the last leaves long unconfirmed scans).
BENCHMARK(BM_Zigzag)->ArgsProduct({{0, 1}, {5, 50, 500}})->Unit(benchmark::kMillisecond);

void BM_PriceEventsPrepare(benchmark::State& state) {
  TPrice_Ev_TTime_Set events(Series());
  for (auto _ : state) events.Prepare(nullptr);
}
BENCHMARK(BM_PriceEventsPrepare)->Unit(benchmark::kMillisecond);

}  // namespace
