// The time axis of a neural-net window (the bars, then the future to the grid's end, a step
// that is not positive giving none), the indices on it and the viewed range with the moves of
// the view buttons.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/time_scale.h"
#include "neuralnet/nn_time_axis.h"
#include "neuralnet_test_support.h"

namespace {

using namespace neuralnet;
using foundation::OneDay;

TEST(NeuralNetTimeAxis, TheFutureRunsToTheGridsEndAtTheBarStep) {
  nn_test::PriceFixture p(std::vector<double>(10, 100.0));
  const double last = p.prices.Bar(10).Time;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double step;
    double end;
    std::function<bool(double)> nonTrading;
    int future;
  } cases[] = {
      {"five days", OneDay, last + 5 * OneDay, {}, 5},
      {"an end between two steps", OneDay, last + 5.5 * OneDay, {}, 5},
      {"the end before the last bar", OneDay, last - OneDay, {}, 0},
      {"a step of 0", 0, last + 5 * OneDay, {}, 0},
      {"a negative step", -OneDay, last + 5 * OneDay, {}, 0},
      {"a step that is no number", nan, last + 5 * OneDay, {}, 0},
      {"every other day not traded", OneDay, last + 6 * OneDay,
       [last](double t) { return std::lround((t - last) / OneDay) % 2 == 0; }, 3},
      {"a step lost in rounding", 1e-12 * OneDay, last + OneDay, {}, 0},
      {"ten million steps to the end", OneDay / 1e7, last + OneDay, {}, MaxFutureBars},
  };
  for (const Case& c : cases) {
    foundation::TCorvaDoubleList times;
    BuildForecastTimeAxis(p.prices, c.step, c.end, c.nonTrading, times);
    ASSERT_EQ(times.Count(), 10 + c.future) << c.what;
    for (int32_t i = 10; i < times.Count(); ++i) {
      EXPECT_LE(times.Get(i), c.end + 1e-12) << c.what;
      EXPECT_GT(times.Get(i), times.Get(i - 1)) << c.what;
    }
    if (!c.nonTrading && c.future > 0 && c.future < 100) {
      EXPECT_NEAR(times.Get(times.Count() - 1), last + c.future * c.step, 1e-12) << "evenly spaced: " << c.what;
    }
  }
}

TEST(NeuralNetTimeAxis, IndicesOfMomentsAndTheSpanThatCoversARange) {
  foundation::TCorvaDoubleList t;
  for (double v : {1.0, 2.0, 3.0, 4.0, 5.0}) t.Add(v);
  EXPECT_EQ(LbcIndexOf(t, 3.5), 2);
  EXPECT_EQ(LbcIndexOf(t, 0.5), 0);   // none: 0
  EXPECT_EQ(LastIndexOrEnd(t, 0.5), 4);  // none: the last
  EXPECT_EQ(LastIndexOrEnd(t, 3), 2);

  // The last i with t(i) <= From <= t(i + 1) (else 0), and that i + 1 for To (else the last).
  auto reference = [&t](double M, bool ForLast) {
    int32_t found = -1;
    for (int32_t i = 0; i <= t.Count() - 2; ++i)
      if (t.Get(i) <= M && t.Get(i + 1) >= M) found = i;
    if (found < 0) return ForLast ? t.Count() - 1 : 0;
    return ForLast ? found + 1 : found;
  };
  for (double from : {0.0, 1.0, 1.5, 3.0, 5.0, 6.0})
    for (double to : {0.5, 2.0, 4.5, 5.0, 7.0}) {
      int32_t first = -1, last = -1;
      CoveringIndices(t, from, to, first, last);
      EXPECT_EQ(first, reference(from, false)) << from;
      EXPECT_EQ(last, reference(to, true)) << to;
    }
}

TEST(NeuralNetViewRange, CentredOnTheCursorWithinItsLimits) {
  struct Case {
    int32_t L, N;
    GridRange view;
  } cases[] = {
      {500, 1000, {250, 750}},   // half-width (1000 - 500) div 2
      {990, 1000, {970, 1000}},  // at least 20, cut at N
      {100, 2000, {1, 465}},     // at most 365, cut at 1
      {1, 1, {1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(InitialViewRange(c.L, c.N), c.view) << c.L << " " << c.N;
}

TEST(NeuralNetViewRange, TheViewButtonsMoveWithinTheGridOrRefuse) {
  const int32_t N = 1000;
  EXPECT_EQ(ExpandView({100, 200}, N), (GridRange{94, 206}));  // 6.5 % of 100, rounded
  EXPECT_EQ(ExpandView({2, 999}, N), (GridRange{1, 1000}));     // stops at both ends
  EXPECT_EQ(ExpandView({10, 10}, N), std::nullopt);  // 9..11 is narrower than 3
  EXPECT_EQ(ExpandView({10, 11}, N), (GridRange{9, 12}));
  EXPECT_EQ(NarrowView({100, 200}, N), (GridRange{106, 194}));
  EXPECT_EQ(NarrowView({100, 104}, N), std::nullopt);  // a step of 0 leaves it narrower than 5
  EXPECT_EQ(ShiftViewRight({100, 200}, N), (GridRange{106, 206}));
  EXPECT_EQ(ShiftViewRight({900, 1000}, N), std::nullopt);  // at the end nothing happens
  EXPECT_EQ(ShiftViewLeft({100, 200}, N), (GridRange{94, 194}));
  EXPECT_EQ(ShiftViewLeft({1, 100}, N), std::nullopt);
  EXPECT_EQ(AllTestPointsView(600, N), (GridRange{600, 1000}));
  EXPECT_EQ(AllTestPointsView(997, N), (GridRange{990, 1000}));  // fewer than 5 after the cursor
  EXPECT_EQ(DraggedView(300, 100, N), DraggedView(100, 300, N));
  EXPECT_EQ(DraggedView(-5, 1200, N), (GridRange{1, 1000}));
}

}  // namespace
