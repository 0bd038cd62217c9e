// Work columns: the four smoothing kinds at their edges and gaps, turning points, the loaders
// over a series, the transforms, and storing back into the series.

#include "prices/work_column.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "prices/bar_quantities.h"
#include "prices/price_series.h"
#include "prices/trailing_mean_stream.h"
#include "prices_test_support.h"
#include "work_column_test_support.h"

namespace {

using namespace prices;
using foundation::MissingValue;
using prices_test::BarSpec;
using prices_test::Column;
using prices_test::ExpectValues;
using prices_test::Fill;

// Checks the 1-based work column, TTempArray, first on its own and then against a price series.
// The stand-alone tests build a column with Column, run an operation in place and compare the
// result through ExpectValues, using hand-worked numbers or a second computation as reference. The
// series tests fill a fresh fixture, load a column from it, and in the last two store a column
// back and read the bars. Missing values are ordinary doubles that compare equal to M, so gaps are
// expected exactly.
constexpr double M = MissingValue;

struct SmoothCase {
  const char* Name;
  std::vector<double> Input;
  // What it counts depends on Kind: values averaged for the simple kind, repeated passes for the
  // new symmetric one.
  int32_t Window;
  // A plain integer, so that a case can pass a kind that does not exist.
  int32_t Kind;
  std::vector<double> Expected;
};

// The bar statistics take their simple means value by value; they must give the very bits of
// the column's smoothing, whose sums round in their own order, over values of sizes 2^60 apart,
// missing values and negative zeros.
TEST(WorkColumnSmooth, TrailingMeanStreamsGiveTheSimpleSmoothingsBits) {
  std::mt19937_64 random(7);
  TTempArray scratch;
  for (int run = 0; run < 200; ++run) {
    TTempArray column(500);
    for (double& x : column.Items()) {
      // The shift keeps 53 random bits, which a double holds exactly; the exponent then runs from
      // -83 to -24.
      x = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 60) - 83);
      if (random() % 2) x = -x;
      // Set after the sign flip, since a negated missing value would no longer count as missing.
      if (random() % 50 == 0) x = M;
      if (random() % 40 == 0) x = -0.0;
    }
    TTempArray three, twelve;
    // Smooth overwrites its column, and the streams below still need the raw input.
    three.Assign(column), twelve.Assign(column);
    three.Smooth(3, SmoothSimple, scratch), twelve.Smooth(12, SmoothSimple, scratch);
    TrailingMeanOfThree byThree;
    TrailingMeanStream<3> byBlocksOfThree;
    TrailingMeanStream<12> byTwelve;
    // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
    const auto bits = [](double x) { return std::bit_cast<uint64_t>(x); };
    for (int32_t i = 1; i <= column.Count(); ++i) {
      ASSERT_EQ(bits(byThree.Next(column[i])), bits(three[i])) << run << " at " << i;
      ASSERT_EQ(bits(byBlocksOfThree.Next(column[i])), bits(three[i])) << run << " at " << i;
      ASSERT_EQ(bits(byTwelve.Next(column[i])), bits(twelve[i])) << run << " at " << i;
    }
  }
}

TEST(WorkColumnSmooth, KindsAtEdgesAndGaps) {
  // Worked numbers: exponent 3 weighs a new value by 2/(3+1), so 1, 2 gives 1 + 0.5 * (2 - 1) =
  // 1.5. Symmetric 1 weighs each neighbour by half and divides by the weights present, so the gap
  // between 2 and 4 becomes (1 + 2) / 1 = 3. New symmetric 2 averages three neighbours twice: 0 9
  // 0 9 0 turns into 0 3 6 3 0, then 0 3 4 3 0.
  const std::vector<SmoothCase> cases = {
      {"simple 3 waits for a full window", {1, 2, 3, 4, 5}, 3, SmoothSimple, {M, M, 2, 3, 4}},
      {"a missing input spoils the next three",
       {1, 2, 3, M, 5, 6, 7, 8},
       3,
       SmoothSimple,
       {M, M, 2, M, M, M, 6, 7}},
      {"simple 1 is the input", {1, M, 3}, 1, SmoothSimple, {1, M, 3}},
      {"simple 0 has no values", {1, 2, 3}, 0, SmoothSimple, {M, M, M}},
      {"exponent restarts after a gap", {1, 2, M, 4, 5}, 3, SmoothExponent, {1, 1.5, M, 4, 4.5}},
      {"exponent 1 is the input", {3, 1, 4, 1, 5}, 1, SmoothExponent, {3, 1, 4, 1, 5}},
      {"symmetric 1 fills a gap from both sides",
       {1, 2, M, 4, 5},
       1,
       SmoothSymmetric,
       {(1 + 0.5 * 2) / 1.5, (0.5 * 1 + 2) / 1.5, 3, (4 + 0.5 * 5) / 1.5, (0.5 * 4 + 5) / 1.5}},
      {"symmetric 1 is not the input", {0, 3, 0}, 1, SmoothSymmetric, {1, 1.5, 1}},
      {"new symmetric keeps the ends", {0, 9, 0, 9, 0}, 2, SmoothNewSymmetric, {0, 3, 4, 3, 0}},
      {"new symmetric fills a single gap", {3, M, 5}, 1, SmoothNewSymmetric, {3, 4, 5}},
      {"new symmetric 0 passes", {0, 9, 0}, 0, SmoothNewSymmetric, {0, 9, 0}},
      {"an unknown kind changes nothing", {0, 9, 0}, 3, 7, {0, 9, 0}},
  };
  for (const SmoothCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempArray values = Column(c.Input), scratch;
    values.Smooth(c.Window, c.Kind, scratch);
    ExpectValues(values, c.Expected);
  }
}

TEST(WorkColumnTurns, PlateausCountOnce) {
  EXPECT_EQ(Column({1, 2, 2, 1}).CountTurns(), 1);
  EXPECT_EQ(Column({1, 2, 3}).CountTurns(), 0);
  EXPECT_EQ(Column({3, 1, 1, M, 1, 2, 0}).CountTurns(), 2);  // a bottom across a gap, a top
  const TTempArray c = Column({1, 2, 2, 5});
  EXPECT_EQ(c.NextDifferentValue(4), M);
  EXPECT_EQ(c.NextDifferentValue(2), 5);
  EXPECT_EQ(Column({1, M, 3}).NextDifferentValue(2), M);
}

TEST(WorkColumnTurns, MarksAgreeWithNextDifferentValue) {
  // The one-pass marking against the definition read literally.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> step(0, 9);
  for (int round = 0; round < 50; ++round) {
    std::vector<double> v;
    for (int k = 0; k < 60; ++k) {
      const int r = step(random);
      // One draw in ten is a gap; the rest fall on the four levels 0 to 3, so equal neighbours are
      // frequent.
      v.push_back(r == 0 ? M : r % 4);  // many plateaus and gaps
    }
    const TTempArray c = Column(v);
    std::vector<int8_t> marks;
    c.MarkTurns(marks);
    for (int32_t i = 1; i <= c.Count(); ++i) {
      int expected = 0;
      const double next = c.NextDifferentValue(i);
      // The left side uses the direct neighbour and the right side the next different value, so
      // only the first bar of a plateau is marked: in 1 2 2 1 the second 2 gives a product of
      // zero.
      if (i >= 2 && i < c.Count() && c[i] != M && c[i - 1] != M && next != M &&
          (c[i] - next) * (c[i] - c[i - 1]) > 0)
        expected = c[i] - next > 0 ? 1 : -1;
      ASSERT_EQ(marks[static_cast<size_t>(i)], expected) << "round " << round << " value " << i;
    }
  }
}

class WorkColumnSeries : public testing::Test {
 protected:
  prices::PriceRecords state;
  // Built from state's environment, so it must be declared after state.
  TTime_Set s{foundation::OneDay, state.Environment()};
};

TEST_F(WorkColumnSeries, EmptySeriesLoadsNothing) {
  // Starts with three values to show that loading from an empty series shrinks the column.
  TTempArray c(3);
  c.LoadColumn(s, ColClose);
  EXPECT_EQ(c.Count(), 0);
  c.LoadIntradayChange(s, 0);
  EXPECT_EQ(c.Count(), 0);
}

TEST_F(WorkColumnSeries, IntradayChangeOfBodiesAndOfCloseOnlyBars) {
  const double d = foundation::OneDay;
  Fill(s, {{d, 10, 12, 9, 11},
           {2 * d, 20, 20, 20, 20},
           {3 * d, 25, 25, 25, 25},
           {4 * d, 8, 9, 7, 8.5}});
  TTempArray c;
  c.LoadIntradayChange(s, 0);
  // Bar 1 gives 11 - 10 and bar 2, which is flat, 25 - 20. The last bar is missing although it has
  // a body from 8 to 8.5.
  ExpectValues(c, {1, 5, 8.5 - 25, M});  // close-only bars take the change to the next Close
  c.LoadIntradayChange(s, 1);
  // The percentage is taken of the bar's own Close: 1 of 11, then 5 of 20.
  ExpectValues(c, {100.0 / 11, 25, (8.5 - 25) * 100 / 25, M});
  c.LoadIntradayChange(s, 2);
  ExpectValues(c, {M, M, M, M});
}

TEST_F(WorkColumnSeries, LoadColumnCodes) {
  const double d = foundation::OneDay;
  Fill(s, {{d, 10, 12, 9, 11}, {2 * d, 20, 22, 18, 21}});
  // A missing High must make the typical price and the true range of bar 2 missing too.
  prices_test::SetValue(s, 2, ColHigh, M);
  TTempArray c;  // created empty: the loaders size it
  c.LoadColumn(s, LoadTypicalPrice);
  ExpectValues(c, {(12 + 9 + 11) / 3.0, M});
  c.LoadColumn(s, 103);
  ExpectValues(c, {11, 21});
  c.LoadColumn(s, 13);
  ExpectValues(c, {M, M});
  c.LoadColumn(s, 250);  // not a code: the values stay
  ExpectValues(c, {M, M});
  c.LoadTrueRange(s, 0);
  EXPECT_NE(c[1], M);
  EXPECT_EQ(c[2], M);
}

TEST(WorkColumnTransforms, DifferenceCombineLagged) {
  TTempArray a = Column({1, 4, M, 10, 20});
  TTempArray d(9);
  // The wrong size and the stale sevens must both disappear when Difference writes its result.
  d.Fill(7);
  d.Difference(a, 1);
  ExpectValues(d, {M, 3, M, M, 10});
  d.Difference(d, 2);  // in place
  ExpectValues(d, {M, M, M, M, M});
  TTempArray b = Column({1, 1, 1, M, 1});
  b.Combine(a, 2, -1);
  // The first factor applies to the column itself and the second to the argument: 2 * 1 - 4 = -2.
  ExpectValues(b, {1, -2, M, M, -18});
  EXPECT_EQ(a.Lagged(3, 1), 4);
  EXPECT_EQ(a.Lagged(1, 1), M);
  // A negative lag looks ahead, here to the sixth of five values.
  EXPECT_EQ(a.Lagged(5, -1), M);
}

TEST_F(WorkColumnSeries, StoringPricesRecomputesTheDerivedValues) {
  std::vector<BarSpec> bars;
  for (int k = 0; k < 10; ++k) bars.push_back({(k + 1) * foundation::OneDay, 10, 10, 10, 10});
  Fill(s, bars);
  // Read before the store, which changes the series it is computed from.
  const double before = BarQuantity(s, 10, 72);  // RPO(1,3,3) reads the average of Close
  TTempArray close;
  close.LoadColumn(s, ColClose);
  close[10] = 20;
  close.StoreToColumn(s, ColClose);
  EXPECT_EQ(s.Bar(10).Close(), 20);
  EXPECT_NEAR(before, 0, 1e-9);
  EXPECT_GT(BarQuantity(s, 10, 72), 1);
  // The column's maximum must follow the stored price as well.
  EXPECT_GT(s.Max[ColClose], 19);
}

TEST_F(WorkColumnSeries, StoringAShortColumnLeavesTheRestMissing) {
  Fill(s, {{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}});
  // One value for three bars: bar 1 takes it, and the bars beyond the column's end become missing.
  TTempArray c = Column({5});
  c.StoreToColumn(s, 8);
  EXPECT_EQ(s.Bar(1).Values[8], 5);
  EXPECT_EQ(s.Bar(3).Values[8], M);
  c.StoreToColumn(s, 13);  // no such column: nothing happens
}

}  // namespace
