// The numeric lists on a series of 500,000 bars (a random walk with some missing items): the
// statistics, smoothing, trimming, turning points, histograms, a sort, and the moving-window
// correlation of a pair list.

#include <benchmark/benchmark.h>

#include <random>

#include "foundation/double_list.h"
#include "foundation/pair_lists.h"
#include "foundation/typed_lists.h"

namespace {

using foundation::MissingValue;
using foundation::TCorvaDoubleList;

// The loops below index this series from 0 to kBars - 1 and read its middle item at kBars / 2, so
// every list they touch has to hold this many items.
constexpr int kBars = 500000;

// The series is built on the first call and then shared by every benchmark in the file. It is
// handed out as const, so a benchmark that changes its list in place works on a copy. The fixed
// seed gives the same walk on each run of one build, which keeps timings comparable.
const TCorvaDoubleList& Walk() {
  static const TCorvaDoubleList walk = [] {
    TCorvaDoubleList list;
    std::mt19937 rng(17);
    std::normal_distribution<double> step(0, 1);
    double x = 1000;
    // Bars 0, 997, 1994 and so on are missing, 502 of the 500,000, and the very first item is one
    // of them. The walk takes a step only when the other branch is chosen, so after a gap it goes
    // on from the last present value.
    for (int i = 0; i < kBars; ++i) list.Add(i % 997 == 0 ? MissingValue : (x += step(rng)));
    return list;
  }();
  return walk;
}

void BM_MeanStdDevMinMax(benchmark::State& state) {
  const TCorvaDoubleList& list = Walk();
  for (auto _ : state) {
    double lo, hi;
    list.MinMax(lo, hi);
    benchmark::DoNotOptimize(list.Mean());
    benchmark::DoNotOptimize(list.StdDev());
    // Adding the two outputs passes both to the sink at once, so the work behind neither can be
    // optimised away.
    benchmark::DoNotOptimize(lo + hi);
  }
}
BENCHMARK(BM_MeanStdDevMinMax)->Unit(benchmark::kMillisecond);

void BM_ShapeStatistics(benchmark::State& state) {
  const TCorvaDoubleList& list = Walk();
  for (auto _ : state) {
    double slope, intercept;
    long double skew, kurt;
    list.LinearRegression(slope, intercept);
    list.SkewnessKurtosis(skew, kurt);
    benchmark::DoNotOptimize(list.RescaledRange());
    benchmark::DoNotOptimize(list.CumulativeTrendRms());
    benchmark::DoNotOptimize(list.TotalVariation());
    benchmark::DoNotOptimize(list.Entropy());
    benchmark::DoNotOptimize(list.AutoCovariance(5, 1));
    // The sums of the output arguments are consumed here for the same reason as the returned
    // values above; skew and kurt are added as long double and narrowed only afterwards.
    benchmark::DoNotOptimize(slope + static_cast<double>(skew + kurt));
  }
}
BENCHMARK(BM_ShapeStatistics)->Unit(benchmark::kMillisecond);

// Keep percent and the most removed: the usual 97 % / 100, and half of the series.
void BM_MinMaxTrimmed(benchmark::State& state) {
  const TCorvaDoubleList& list = Walk();
  for (auto _ : state) {
    double lo, hi;
    list.MinMaxTrimmed(static_cast<uint8_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                       lo, hi);
    benchmark::DoNotOptimize(lo + hi);
  }
}
// Three percent of 500,000 bars is 15,000, far above the limit of 100, so in the first case the
// limit decides. In the second the limit equals the length of the series and cannot cut the
// percentage short.
BENCHMARK(BM_MinMaxTrimmed)->Args({97, 100})->Args({50, kBars})->Unit(benchmark::kMillisecond);

void BM_TrimmedAbsMean(benchmark::State& state) {
  const TCorvaDoubleList& list = Walk();
  for (auto _ : state) benchmark::DoNotOptimize(list.TrimmedAbsMean(10));
}
BENCHMARK(BM_TrimmedAbsMean)->Unit(benchmark::kMillisecond);

// Kind and period.
void BM_Smooth(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Smoothing changes the list in place, so each iteration starts from a fresh copy made while
    // the clock is stopped; otherwise every pass would smooth the output of the one before.
    TCorvaDoubleList list = TCorvaDoubleList::CreateCopy(Walk());
    state.ResumeTiming();
    // The call takes the benchmark's arguments in reverse order: {2, 10} becomes Smooth(10, 2),
    // period first and kind second.
    list.Smooth(static_cast<int32_t>(state.range(1)), static_cast<int32_t>(state.range(0)));
    benchmark::DoNotOptimize(list.Get(kBars / 2));
  }
}
BENCHMARK(BM_Smooth)
    ->Args({0, 50})
    ->Args({0, 5000})
    ->Args({1, 50})
    ->Args({2, 10})
    ->Args({2, 50})
    ->Args({3, 10})
    ->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Without a new copy, every iteration after the first would time the sorting of an already
    // sorted list.
    TCorvaDoubleList list = TCorvaDoubleList::CreateCopy(Walk());
    state.ResumeTiming();
    list.Sort(-1);
    benchmark::DoNotOptimize(list.Get(0));
  }
}
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);

// Swing in the series' units.
void BM_MarkTurningPoints(benchmark::State& state) {
  const TCorvaDoubleList& list = Walk();
  foundation::TCorvaIntegerList marks;
  for (auto _ : state) {
    // The same marks list is passed each time, so from the second iteration on it comes in already
    // filled by the previous pass.
    list.MarkTurningPoints(0, kBars - 1, static_cast<double>(state.range(0)), marks);
    benchmark::DoNotOptimize(marks.Get(kBars / 2));
  }
}
BENCHMARK(BM_MarkTurningPoints)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_HistogramAndDensity(benchmark::State& state) {
  const TCorvaDoubleList& list = Walk();
  double lo, hi;
  // The bounds are found once, before the timed loop, so their cost is not counted in the
  // histogram or the density.
  list.MinMax(lo, hi);
  TCorvaDoubleList out;
  for (auto _ : state) {
    list.HistogramToList(100, out, lo, hi);
    list.DrawDensity(nullptr, foundation::ScreenRect{}, 10, 70, lo, hi, 1, &out);
    benchmark::DoNotOptimize(out.Get(0));
  }
}
BENCHMARK(BM_HistogramAndDensity)->Unit(benchmark::kMillisecond);

void BM_LocalCorrelation(benchmark::State& state) {
  const TCorvaDoubleList& list = Walk();
  foundation::TCorvaDoubleAndDoubleList pairs;
  std::mt19937 rng(4);
  std::normal_distribution<double> noise(0, 5);
  // The second value of each pair is the first plus noise with a deviation of 5, so the two
  // columns move together without being equal. The pairs are built before the timing starts.
  for (int i = 0; i < kBars; ++i) pairs.Add(list.Get(i), list.Get(i) + noise(rng));
  TCorvaDoubleList out;
  for (auto _ : state) {
    pairs.LocalCorrelation(0, kBars - 1, 200, foundation::ObjectSet{2, 4, 8}, 1, out);
    benchmark::DoNotOptimize(out.Get(kBars / 2));
  }
}
BENCHMARK(BM_LocalCorrelation)->Unit(benchmark::kMillisecond);

}  // namespace
