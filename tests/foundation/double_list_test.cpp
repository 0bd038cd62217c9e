#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/typed_lists.h"
#include "list_canvas.h"

using namespace foundation;
using list_canvas::Drawn;
using list_canvas::kBlack;
using list_canvas::kWhite;
using list_canvas::Pixel;

namespace {

constexpr double M = MissingValue;

TCorvaDoubleList ListOf(std::initializer_list<double> values) {
  TCorvaDoubleList list;
  for (double v : values) list.Add(v);
  return list;
}

TCorvaDoubleList ListOf(const std::vector<double>& values) {
  TCorvaDoubleList list;
  for (double v : values) list.Add(v);
  return list;
}

std::vector<double> ValuesOf(const TCorvaDoubleList& list) {
  return {list.Values().begin(), list.Values().end()};
}

// A series of small integers (many ties) with some missing items.
std::vector<double> TiedSeries(std::mt19937& rng, int n, int levels, double missing_share) {
  std::uniform_int_distribution<int> level(0, levels - 1);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<double> v(n);
  for (double& x : v) x = u(rng) < missing_share ? M : level(rng);
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Storage

TEST(DoubleListStorage, FieldsAfterCreateAndCopy) {
  TCorvaDoubleList list = ListOf({1, 2});
  EXPECT_EQ(list.ElementSize, 8);
  EXPECT_EQ(list.ExtraValue1, M);
  EXPECT_EQ(list.ExtraValue2, 0);
  EXPECT_EQ(list.Tag, 0);
  list.ExtraValue1 = 5;
  list.ExtraValue2 = 6;
  list.Tag = 7;
  const TCorvaDoubleList copy = TCorvaDoubleList::CreateCopy(list);
  EXPECT_EQ(ValuesOf(copy), (std::vector<double>{1, 2}));
  EXPECT_EQ(copy.ExtraValue1, 0);
  EXPECT_EQ(copy.ExtraValue2, 0);
  EXPECT_EQ(copy.Tag, 0);
}

TEST(DoubleListStorage, EditingAndIndicesOutsideTheList) {
  TCorvaDoubleList list = ListOf({1, 2, 3});
  list.Insert(0, 0);
  list.Insert(4, 4);  // Count: appends
  list.Delete(2);
  list.Put(0, -1);
  EXPECT_EQ(ValuesOf(list), (std::vector<double>{-1, 1, 3, 4}));
  // Outside the list: reads give the missing value, edits change nothing.
  EXPECT_EQ(list.Get(-1), M);
  EXPECT_EQ(list.Get(4), M);
  list.Put(4, 9);
  list.Delete(4);
  list.Delete(-1);
  list.Insert(6, 9);
  list.Insert(-1, 9);
  EXPECT_EQ(ValuesOf(list), (std::vector<double>{-1, 1, 3, 4}));
  list.Fill(2.5);
  EXPECT_EQ(ValuesOf(list), (std::vector<double>{2.5, 2.5, 2.5, 2.5}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// A derived list whose Add is overridden: Assign and the owner's own code go through it.
class ScaledList : public TCorvaDoubleList {
 public:
  void Add(double Value) override { TCorvaDoubleList::Add(Value * 10); }
  void Clear() override {
    ++clears;
    TCorvaDoubleList::Clear();
  }
  int clears = 0;
};

TEST(DoubleListStorage, AssignGoesThroughTheOverriddenOperations) {
  ScaledList scaled;
  scaled.Add(1);
  scaled.Assign(ListOf({1, 2, 3}));
  EXPECT_EQ(ValuesOf(scaled), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(scaled.clears, 1);
  // Assigning a list to itself keeps it.
  TCorvaDoubleList list = ListOf({4, 5});
  list.Assign(list);
  EXPECT_EQ(ValuesOf(list), (std::vector<double>{4, 5}));
  // Histograms fill their output through Clear and Add as well.
  ListOf({0, 1}).HistogramToList(2, scaled, 0, 1);
  EXPECT_EQ(ValuesOf(scaled), (std::vector<double>{10, 10}));
}

TEST(DoubleListStorage, SortDirections) {
  struct Case {
    int8_t direction;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {-1, {1, 2, 3, M}},
      {static_cast<int8_t>(255), {1, 2, 3, M}},
      {1, {M, 3, 2, 1}},
      {0, {3, M, 1, 2}},
      {2, {3, M, 1, 2}},
  };
  for (const Case& c : cases) {
    TCorvaDoubleList list = ListOf({3, M, 1, 2});
    list.Sort(c.direction);
    EXPECT_EQ(ValuesOf(list), c.expected) << int(c.direction);
  }
}

TEST(DoubleListStorage, SortNeverExchangesEqualValues) {
  // 0.0 and -0.0 compare equal: an exchange sort leaves them in their order.
  TCorvaDoubleList list = ListOf({0.0, 1, -0.0, -1, 0.0});
  list.Sort(-1);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Get(0), -1);
  EXPECT_FALSE(std::signbit(list.Get(1)));
  EXPECT_TRUE(std::signbit(list.Get(2)));
  EXPECT_FALSE(std::signbit(list.Get(3)));
  list.Sort(1);
  EXPECT_EQ(list.Get(0), 1);
  EXPECT_FALSE(std::signbit(list.Get(1)));
  EXPECT_TRUE(std::signbit(list.Get(2)));
  EXPECT_FALSE(std::signbit(list.Get(3)));
}

// ---------------------------------------------------------------------------------------------
// Ranges and means

TEST(DoubleListRanges, MinMaxFamily) {
  double lo, hi;
  TCorvaDoubleList().MinMax(lo, hi);
  EXPECT_EQ(lo, 1e300);
  EXPECT_EQ(hi, -1e300);
  ListOf({M, M}).MinMax(lo, hi);
  EXPECT_EQ(lo, 1e300);
  EXPECT_EQ(hi, -1e300);

  const TCorvaDoubleList list = ListOf({4, M, -2, 5, 9});
  list.MinMax(lo, hi);
  EXPECT_EQ(lo, -2);
  EXPECT_EQ(hi, 9);
  list.MinMaxExcluding(lo, hi, 9);  // 1e10 counts as a value here
  EXPECT_EQ(lo, -2);
  EXPECT_EQ(hi, M);
  list.MinMaxInRange(lo, hi, M, 2, 3);
  EXPECT_EQ(lo, -2);
  EXPECT_EQ(hi, 5);
  list.MinMaxInRange(lo, hi, M, 3, 2);
  EXPECT_EQ(lo, 1e300);
  EXPECT_EQ(hi, -1e300);
  list.MinMaxInRange(lo, hi, M, 3, 100);  // past the end: the items that exist
  EXPECT_EQ(lo, 5);
  EXPECT_EQ(hi, 9);
}

TEST(DoubleListRanges, Means) {
  const TCorvaDoubleList list = ListOf({2, 4, M, 9});
  EXPECT_EQ(list.Mean(), 5);
  EXPECT_EQ(list.MeanInRange(0, 0), 2);  // a range of one item has that item's mean
  EXPECT_EQ(list.MeanInRange(0, 1), 3);
  EXPECT_EQ(list.MeanInRange(2, 2), M);
  EXPECT_EQ(list.MeanInRange(1, 0), M);
  EXPECT_EQ(list.MeanInRange(2, 50), 9);
  EXPECT_EQ(TCorvaDoubleList().Mean(), M);
  EXPECT_EQ(ListOf({M}).Mean(), M);
}

TEST(DoubleListRanges, TrimmedAbsMean) {
  const TCorvaDoubleList list = ListOf({-4, 1, M, 3, 2});
  struct Case {
    uint8_t percent;
    double expected;
  };
  const Case cases[] = {
      {0, 2.5},     // all four absolute values
      {50, 1.5},    // K = Trunc(50 x 3 / 100) = 1: the two smallest
      {100, 1},     // K = 0
      {255, 1},     // beyond 100: still the smallest
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(list.TrimmedAbsMean(c.percent), c.expected);
  EXPECT_EQ(ListOf({M}).TrimmedAbsMean(10), M);
  EXPECT_EQ(TCorvaDoubleList().TrimmedAbsMean(0), M);
}

TEST(DoubleListRanges, StdDevAndCounts) {
  EXPECT_DOUBLE_EQ(ListOf({2, 4, 4, 4, M, 5, 5, 7, 9}).StdDev(), 2);
  EXPECT_EQ(TCorvaDoubleList().StdDev(), 0);
  EXPECT_EQ(ListOf({M}).StdDev(), 0);

  const TCorvaDoubleList list = ListOf({0, 1, 2, M, 3, 4});
  EXPECT_EQ(list.CountInRange(3, 1), 3);
  EXPECT_EQ(list.CountInRange(1, 3), 3);
  EXPECT_EQ(list.CountInRange(M, M), 0);
  EXPECT_DOUBLE_EQ(list.KernelCountInRange(1, 3), 0.5 + 1 + 0.5);
  EXPECT_DOUBLE_EQ(list.KernelCountInRange(0, 3), 0.5 + (0.5 + 0.5 * 1.0 / 1.5) * 2 + 0.5);
  EXPECT_DOUBLE_EQ(list.KernelCountInRange(2, 2), 0.5);
}

// The trimming rounds as written: scan, set the first smallest and first largest aside, repeat.
void ReferenceTrimmed(const std::vector<double>& v, int keep, int max_removed, double& lo,
                      double& hi) {
  const int n = static_cast<int>(v.size());
  std::vector<bool> gone(n, false);
  const int64_t limit = Round(static_cast<double>((100 - keep) * n) / 100);
  int64_t entries = 0;
  do {
    int small = -1, large = -1;
    for (int i = 0; i < n; ++i) {
      if (gone[i]) continue;
      if (small < 0 || v[i] < v[small]) small = i;
      if (large < 0 || v[i] > v[large]) large = i;
    }
    if (small < 0) break;
    gone[small] = gone[large] = true;
    entries += 2;
  } while (entries < limit && entries < max_removed);
  lo = 1e300;
  hi = -1e300;
  for (int i = 0; i < n; ++i)
    if (!gone[i]) {
      lo = std::min(lo, v[i]);
      hi = std::max(hi, v[i]);
    }
}

TEST(DoubleListRanges, MinMaxTrimmedWorkedValues) {
  double lo, hi;
  // Ten distinct values, keep 80 %: one round sets 1 and 10 aside.
  ListOf({5, 3, 9, 1, 7, 10, 2, 8, 4, 6}).MinMaxTrimmed(80, 1000, lo, hi);
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(hi, 9);
  // Keep 100 %: one round still runs.
  ListOf({5, 3, 9, 1}).MinMaxTrimmed(100, 1000, lo, hi);
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 5);
  // Missing items take part as 1e10 and go first on the large side.
  ListOf({M, 3, 9, 1, 4}).MinMaxTrimmed(100, 1000, lo, hi);
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 9);
  // MaxRemoved limits the rounds: two entries after the first.
  ListOf({1, 2, 3, 4, 5, 6, 7, 8}).MinMaxTrimmed(0, 2, lo, hi);
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(hi, 7);
  // Equal values: the same index is set aside twice, so one round takes one item.
  ListOf({4, 4}).MinMaxTrimmed(0, 1000, lo, hi);
  EXPECT_EQ(lo, 4);
  EXPECT_EQ(hi, 4);
  // Everything set aside: the start values.
  ListOf({4}).MinMaxTrimmed(0, 1000, lo, hi);
  EXPECT_EQ(lo, 1e300);
  EXPECT_EQ(hi, -1e300);
  TCorvaDoubleList().MinMaxTrimmed(50, 10, lo, hi);
  EXPECT_EQ(lo, 1e300);
  EXPECT_EQ(hi, -1e300);
}

TEST(DoubleListRanges, MinMaxTrimmedMatchesTheRoundByRoundScan) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> len(0, 40), keep(0, 120), removed(0, 50);
  for (int trial = 0; trial < 3000; ++trial) {
    const std::vector<double> v = TiedSeries(rng, len(rng), 1 + trial % 7, 0.1);
    const int k = keep(rng), r = removed(rng);
    double lo, hi, ref_lo, ref_hi;
    ListOf(v).MinMaxTrimmed(static_cast<uint8_t>(k), r, lo, hi);
    ReferenceTrimmed(v, k, r, ref_lo, ref_hi);
    ASSERT_EQ(lo, ref_lo) << "trial " << trial;
    ASSERT_EQ(hi, ref_hi) << "trial " << trial;
  }
}

// ---------------------------------------------------------------------------------------------
// Shape statistics

TEST(DoubleListShape, EntropyAndRuns) {
  EXPECT_DOUBLE_EQ(ListOf({0, 1, M, 1}).Entropy(), -std::log(2.0));
  EXPECT_EQ(ListOf({0, 1}).Entropy(), 0);  // a single non-zero share
  EXPECT_EQ(ListOf({3, 3}).Entropy(), M);
  EXPECT_EQ(TCorvaDoubleList().Entropy(), M);
  EXPECT_DOUBLE_EQ(ListOf({-1, 0, 1}).EntropyOf(1), -std::log(2.0));
  EXPECT_EQ(ListOf({-1, 0, 1}).EntropyOf(0), ListOf({-1, 0, 1}).Entropy());
  EXPECT_EQ(ListOf({-1, 0, 1}).EntropyOf(2), 0);

  EXPECT_EQ(ListOf({1, -2, 0, 3, M, 4}).NonZeroRunCount(), 3);
  EXPECT_EQ(ListOf({0, M, 0}).NonZeroRunCount(), 0);
  EXPECT_EQ(TCorvaDoubleList().NonZeroRunCount(), 0);
  // A negative item ends a run of positive ones.
  EXPECT_EQ(ListOf({1, -2, 3, 3, 0, M, 4}).PositiveRunCount(), 3);
  EXPECT_EQ(ListOf({-1, 0, M}).PositiveRunCount(), 0);
}

TEST(DoubleListShape, AngleSteps) {
  EXPECT_DOUBLE_EQ(ListOf({350, 10, M, 30}).SumAngleSteps(), 40);
  EXPECT_DOUBLE_EQ(ListOf({10, 350}).SumAngleSteps(), -20);
  EXPECT_EQ(ListOf({10}).SumAngleSteps(), 0);
  EXPECT_EQ(ListOf({M, M}).SumAngleSteps(), 0);
}

TEST(DoubleListShape, LinearRegressionOverPresentItems) {
  double slope = 99, intercept = 99;
  ASSERT_TRUE(ListOf({1, M, 5, 7}).LinearRegression(slope, intercept));
  EXPECT_DOUBLE_EQ(slope, 2);
  EXPECT_DOUBLE_EQ(intercept, 1);
  slope = intercept = 99;
  EXPECT_FALSE(ListOf({M, 4, M}).LinearRegression(slope, intercept));
  EXPECT_FALSE(TCorvaDoubleList().LinearRegression(slope, intercept));
  EXPECT_EQ(slope, 99);
  EXPECT_EQ(intercept, 99);
}

TEST(DoubleListShape, RescaledRangeTrendAndVariation) {
  EXPECT_DOUBLE_EQ(ListOf({1, M, 3}).RescaledRange(), 1);  // sums -1, 0 over s = 1
  EXPECT_EQ(ListOf({2, 2, 2}).RescaledRange(), M);
  EXPECT_EQ(TCorvaDoubleList().RescaledRange(), M);

  EXPECT_NEAR(ListOf({1, 1, 1}).CumulativeTrendRms(), 0, 1e-12);
  // Running sums 1, 0, 1, 0 against the line 0.8 - 0.2 i: residuals 0.2, -0.6, 0.6, -0.2.
  EXPECT_NEAR(ListOf({1, -1, 1, -1}).CumulativeTrendRms(), std::sqrt(0.2), 1e-12);
  EXPECT_EQ(ListOf({5}).CumulativeTrendRms(), M);

  EXPECT_EQ(ListOf({1, M, 4, 2}).TotalVariation(), 5);
  EXPECT_EQ(ListOf({3}).TotalVariation(), M);
  EXPECT_EQ(ListOf({3, 3, M}).TotalVariation(), M);
}

TEST(DoubleListShape, SkewnessAndKurtosis) {
  long double skew = 9, kurt = 9;
  ListOf({-1, M, 0, 1}).SkewnessKurtosis(skew, kurt);
  EXPECT_NEAR(static_cast<double>(skew), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>(kurt), 2.25, 1e-15);  // 2 / ((2/3)^2 x 2)
  ListOf({0, 0, 3}).SkewnessKurtosis(skew, kurt);
  EXPECT_NEAR(static_cast<double>(skew), 6 / (2 * std::sqrt(2.0) * 2), 1e-15);
  EXPECT_NEAR(static_cast<double>(kurt), 18.0 / (4 * 2), 1e-15);
  // Two items or no spread: both 0.
  ListOf({1, 5}).SkewnessKurtosis(skew, kurt);
  EXPECT_EQ(skew, 0);
  EXPECT_EQ(kurt, 0);
  ListOf({2, 2, 2, 2}).SkewnessKurtosis(skew, kurt);
  EXPECT_EQ(skew, 0);
  EXPECT_EQ(kurt, 0);
}

TEST(DoubleListShape, AutoCovariance) {
  const TCorvaDoubleList list = ListOf({1, 2, 3, 4});
  EXPECT_DOUBLE_EQ(list.AutoCovariance(1, 0), 20.0 / 3);
  EXPECT_DOUBLE_EQ(list.AutoCovariance(1, 1), 1.25 / 3);
  EXPECT_DOUBLE_EQ(list.AutoCovariance(1, 7), 20.0 / 3);
  EXPECT_DOUBLE_EQ(list.AutoCovariance(0, 0), 30.0 / 4);
  EXPECT_EQ(list.AutoCovariance(4, 0), 0);
  EXPECT_EQ(list.AutoCovariance(-1, 0), 0);
  EXPECT_EQ(TCorvaDoubleList().AutoCovariance(0, 1), 0);
  // Pairs with a missing end are left out.
  EXPECT_DOUBLE_EQ(ListOf({1, M, 3, 4}).AutoCovariance(1, 0), 12);
}

// ---------------------------------------------------------------------------------------------
// Smoothing

TEST(DoubleListSmooth, WorkedValues) {
  struct Case {
    std::vector<double> in;
    int32_t period, kind;
    std::vector<double> out;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5}, 3, 0, {M, M, 2, 3, 4}},
      {{1, 2, M, 4, 5, 6}, 2, 0, {M, 1.5, M, M, 4.5, 5.5}},
      {{1, 2, 3}, 5, 0, {M, M, M}},
      {{1, 2, 3}, 3, 1, {1, 1.5, 2.25}},
      {{1, M, 3, 5}, 3, 1, {1, M, 3, 4}},
      {{1, 2, 3}, 1, 2, {4.0 / 3, 2, 8.0 / 3}},
      {{M, M}, 1, 2, {M, M}},
      {{1, 5, 1, 5}, 1, 3, {1, 7.0 / 3, 11.0 / 3, 5}},
      {{1, M, M, 7}, 1, 3, {1, 1, 7, 7}},
      {{1, 5, 1, 5}, 0, 0, {1, 5, 1, 5}},
      {{1, 5, 1, 5}, -2, 0, {1, 5, 1, 5}},
      {{1, 5, 1, 5}, 2, 4, {1, 5, 1, 5}},
  };
  for (const Case& c : cases) {
    TCorvaDoubleList list = ListOf(c.in);
    list.Smooth(c.period, c.kind);
    ASSERT_EQ(list.Count(), static_cast<int32_t>(c.out.size()));
    for (int32_t i = 0; i < list.Count(); ++i)
      EXPECT_DOUBLE_EQ(list.Get(i), c.out[i])
          << "period " << c.period << " kind " << c.kind << " item " << i;
  }
}

TEST(DoubleListSmooth, TrailingMeanStaysExactAfterASpike) {
  // A huge value leaving the window must not spoil the means that follow.
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-10, 10);
  std::vector<double> v(3000);
  for (double& x : v) x = u(rng);
  v[100] = 1e17;
  v[700] = M;
  for (int32_t period : {1, 7, 64, 250}) {
    TCorvaDoubleList list = ListOf(v);
    list.Smooth(period, 0);
    for (int i = 0; i < static_cast<int>(v.size()); ++i) {
      double sum = 0;
      bool missing = i - period + 1 < 0;
      for (int j = std::max(0, i - period + 1); j <= i; ++j) {
        if (IsMissing(v[j])) missing = true;
        sum += v[j];
      }
      if (missing) {
        ASSERT_EQ(list.Get(i), M) << period << " " << i;
      } else if (i - period + 1 > 100 || i < 100) {
        ASSERT_NEAR(list.Get(i), sum / period, 1e-12) << period << " " << i;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Turning points

TEST(DoubleListTurningPoints, BottomsAndTops) {
  const TCorvaDoubleList list = ListOf({5, 3, 4, 6, 2, M, 7, 1});
  EXPECT_TRUE(list.IsBottom(0, 1, 2));    // 3: rises to 6 before going below 3
  EXPECT_FALSE(list.IsBottom(0, 1, 4));   // falls to 2 before reaching 7
  EXPECT_FALSE(list.IsBottom(0, 2, 1));   // 3 lies below it
  EXPECT_TRUE(list.IsBottom(2, 2, 1));    // ... unless the scan starts at it
  EXPECT_TRUE(list.IsBottom(0, 4, 5));    // 2 .. 7 across the missing item
  EXPECT_FALSE(list.IsBottom(0, 5, 0));   // a missing item is never a bottom
  EXPECT_FALSE(list.IsBottom(0, 7, 0));   // the last item: nothing can confirm it
  EXPECT_TRUE(list.IsTop(0, 3, 4));       // 6 falls to 2
  EXPECT_FALSE(list.IsTop(0, 3, 5));      // rises to 7 first
  EXPECT_TRUE(list.IsTop(0, 6, 6));
  EXPECT_FALSE(list.IsTop(0, 99, 0));
  EXPECT_EQ(list.FirstBottom(0, 2), 1);
  EXPECT_EQ(list.FirstBottom(2, 2), 2);
  EXPECT_EQ(list.FirstBottom(0, 100), -1);
}

TEST(DoubleListTurningPoints, MarkingAlternatesFromTheFirstBottom) {
  const TCorvaDoubleList list = ListOf({5, 3, 4, 8, 7, 9, 2, 6, M, 1, 4});
  TCorvaIntegerList marks;
  marks.Add(42);
  list.MarkTurningPoints(0, 10, 3, marks);
  const std::vector<int32_t> expected = {0, -1, 0, 0, 0, 1, -1, 1, 0, -1, 0};
  ASSERT_EQ(marks.Count(), list.Count());
  EXPECT_EQ(std::vector<int32_t>(marks.Values().begin(), marks.Values().end()), expected);

  // No first bottom, or one after To: Count zeros.
  list.MarkTurningPoints(0, 10, 100, marks);
  EXPECT_EQ(marks.Count(), list.Count());
  EXPECT_EQ(marks.CountOf(0), list.Count());
  list.MarkTurningPoints(0, 0, 3, marks);
  EXPECT_EQ(marks.CountOf(0), list.Count());
  TCorvaDoubleList().MarkTurningPoints(0, 5, 1, marks);
  EXPECT_EQ(marks.Count(), 0);
}

// The marking as written: IsTop / IsBottom tried for every candidate.
std::vector<int32_t> ReferenceMarks(const TCorvaDoubleList& list, int32_t from, int32_t to,
                                    double swing) {
  std::vector<int32_t> marks(list.Count(), 0);
  int32_t b = -1;
  for (int32_t i = std::max(from, 0); i < list.Count(); ++i)
    if (list.IsBottom(from, i, swing)) {
      b = i;
      break;
    }
  if (b == -1 || b > to) return marks;
  marks[b] = -1;
  bool top = true;
  for (int32_t c = b + 1; c <= to && c < list.Count(); ++c) {
    if (top && list.IsTop(b, c, swing)) {
      marks[c] = 1;
      b = c;
      top = false;
    } else if (!top && list.IsBottom(b, c, swing)) {
      marks[c] = -1;
      b = c;
      top = true;
    }
  }
  return marks;
}

TEST(DoubleListTurningPoints, MarkingMatchesTheCandidateByCandidateScan) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> len(0, 60);
  const double swings[] = {-1, 0, 1, 2, 2.5};
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = len(rng);
    const TCorvaDoubleList list = ListOf(TiedSeries(rng, n, 2 + trial % 6, 0.15));
    std::uniform_int_distribution<int> pos(-2, n + 2);
    const int32_t from = pos(rng), to = pos(rng);
    const double swing = swings[trial % 5];
    TCorvaIntegerList marks;
    list.MarkTurningPoints(from, to, swing, marks);
    ASSERT_EQ(std::vector<int32_t>(marks.Values().begin(), marks.Values().end()),
              ReferenceMarks(list, from, to, swing))
        << "trial " << trial;
    int32_t first = -1;
    for (int32_t i = std::max(from, 0); i < n && first < 0; ++i)
      if (list.IsBottom(from, i, swing)) first = i;
    ASSERT_EQ(list.FirstBottom(from, swing), first) << "trial " << trial;
  }
  // A long random walk with flat stretches.
  std::vector<double> walk(4000);
  std::uniform_int_distribution<int> stepd(-2, 2);
  double x = 0;
  for (double& w : walk) w = x += stepd(rng) * 0.5;
  const TCorvaDoubleList list = ListOf(walk);
  TCorvaIntegerList marks;
  list.MarkTurningPoints(10, 3900, 3, marks);
  EXPECT_EQ(std::vector<int32_t>(marks.Values().begin(), marks.Values().end()),
            ReferenceMarks(list, 10, 3900, 3));
}

// ---------------------------------------------------------------------------------------------
// Histograms

TEST(DoubleListHistogram, Binning) {
  struct Case {
    std::vector<double> values;
    int32_t bins;
    double min, max;
    std::vector<double> counts;
  };
  const Case cases[] = {
      {{0, 1, 1}, 2, 0, 1, {1, 2}},               // the last item counts too
      {{0, 0.24, 0.26, 0.5, 1, 2, M}, 3, 0, 1, {2, 2, 1}},
      {{0, 1, 1}, 1, 0, 1, {3}},
      {{3, 3, 4}, 2, 3, 3, {2, 0}},               // Max = Min: the equal values go to bin 0
      {{3, 3, 4}, 2, 5, 3, {0, 0}},
      {{3, 3, 4}, 0, 0, 5, {}},
  };
  for (const Case& c : cases) {
    TCorvaDoubleList out = ListOf({9, 9, 9, 9});
    ListOf(c.values).HistogramToList(c.bins, out, c.min, c.max);
    EXPECT_EQ(ValuesOf(out), c.counts);
  }
  // The list may receive its own histogram.
  TCorvaDoubleList self = ListOf({0, 1, 1});
  self.HistogramToList(2, self, 0, 1);
  EXPECT_EQ(ValuesOf(self), (std::vector<double>{1, 2}));
}

TEST(DoubleListHistogram, DrawnPolyline) {
  // Counts 3, 2, 1 over bins at x = 10, 60, 110; heights on 110 (0) .. 10 (largest count).
  const TCorvaDoubleList list = ListOf({0, 0, 0, 1, 1, 2});
  TCorvaDoubleList counts;
  const QImage img = Drawn(121, 121, [&](QPainter& p) {
    list.DrawHistogram(p, ScreenRect{10, 10, 110, 110}, 3, 0, 2, &counts);
  });
  EXPECT_EQ(ValuesOf(counts), (std::vector<double>{3, 2, 1, 0}));
  EXPECT_EQ(Pixel(img, 10, 10), kBlack);    // bin 0 at the top
  EXPECT_EQ(Pixel(img, 60, 43), kBlack);    // 110 + Round(2 x -100/3)
  EXPECT_EQ(Pixel(img, 110, 77), kBlack);   // 110 + Round(1 x -100/3)
  EXPECT_EQ(Pixel(img, 60, 100), kWhite);
  EXPECT_EQ(Pixel(img, 9, 10), kWhite);
  EXPECT_EQ(Pixel(img, 111, 77), kWhite);
  EXPECT_EQ(list_canvas::InkInColumn(img, 5), 0);
  EXPECT_GT(list_canvas::InkInColumn(img, 35), 0);

  // Min >= Max: nothing at all, the counts list untouched.
  counts = ListOf({7});
  const QImage none = Drawn(50, 50, [&](QPainter& p) {
    list.DrawHistogram(p, ScreenRect{0, 0, 50, 50}, 3, 2, 2, &counts);
  });
  EXPECT_EQ(list_canvas::InkCount(none), 0);
  EXPECT_EQ(ValuesOf(counts), (std::vector<double>{7}));
}

TEST(DoubleListHistogram, DensityWindowsMatchTheirCounts) {
  std::mt19937 rng(9);
  std::normal_distribution<double> g(5, 2);
  std::vector<double> v(800);
  for (double& x : v) x = g(rng);
  v[3] = M;
  v.back() = 5.0;  // the last item takes part
  const TCorvaDoubleList list = ListOf(v);
  const double lo = 1, hi = 9;
  TCorvaDoubleList sample;
  for (double x : v)
    if (!IsMissing(x) && lo <= x && x <= hi) sample.Add(x);
  for (uint8_t mode : {0, 1, 2}) {
    for (int32_t overlap : {1, 4}) {
      const int32_t bins = 7;
      TCorvaDoubleList out;
      list.DrawDensity(nullptr, ScreenRect{}, overlap, bins, lo, hi, mode, &out);
      const int32_t n = bins * overlap;
      ASSERT_EQ(out.Count(), n);
      const double w = (hi - lo) / overlap, h = (hi - lo - w) / n;
      for (int32_t k = 0; k < n; ++k) {
        const double a = lo + h * k, b = lo + h * k + w;
        const double expected = mode == 0   ? sample.CountInRange(a, b)
                                : mode == 1 ? sample.KernelCountInRange(a, b)
                                            : 0;
        ASSERT_NEAR(out.Get(k), expected, 1e-9) << int(mode) << " " << overlap << " " << k;
      }
    }
  }
  // Nothing happens unless Min < Max, Overlap >= 1 and Bins >= 1.
  TCorvaDoubleList out = ListOf({1});
  list.DrawDensity(nullptr, ScreenRect{}, 2, 5, 3, 3, 0, &out);
  list.DrawDensity(nullptr, ScreenRect{}, 0, 5, 1, 3, 0, &out);
  list.DrawDensity(nullptr, ScreenRect{}, 2, 0, 1, 3, 0, &out);
  EXPECT_EQ(ValuesOf(out), (std::vector<double>{1}));
}

TEST(DoubleListHistogram, DensityDrawsItsWindows) {
  const TCorvaDoubleList list = ListOf({0, 0, 1});
  // Two windows [0, 1] of the whole range: both hold all three values (a flat line).
  const QImage img = Drawn(40, 40, [&](QPainter& p) {
    list.DrawDensity(&p, ScreenRect{5, 5, 35, 35}, 1, 2, 0, 1, 0, nullptr);
  });
  EXPECT_EQ(Pixel(img, 5, 5), kBlack);
  EXPECT_EQ(Pixel(img, 35, 5), kBlack);
  EXPECT_EQ(Pixel(img, 20, 20), kWhite);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST(DoubleListDrawing, LinesAndGaps) {
  // Items 0..3 across x = 0..30, values 0..3 from y = 30 up to y = 0.
  const TCorvaDoubleList list = ListOf({0, 1, M, 3});
  const ScreenRect r{0, 0, 30, 30};
  const QImage line = Drawn(31, 31, [&](QPainter& p) { list.DrawLine(p, r); });
  EXPECT_EQ(Pixel(line, 0, 30), kBlack);
  EXPECT_EQ(Pixel(line, 10, 20), kBlack);
  EXPECT_EQ(list_canvas::InkInColumn(line, 20), 0);  // the gap around the missing item
  EXPECT_EQ(Pixel(line, 30, 0), kWhite);            // the last item is alone

  const QImage skipping = Drawn(31, 31, [&](QPainter& p) { list.DrawLineSkipping(p, r, 0, 0, 3); });
  EXPECT_EQ(Pixel(skipping, 0, 30), kWhite);        // 0 is excluded
  EXPECT_EQ(Pixel(skipping, 10, 20), kBlack);
  EXPECT_EQ(Pixel(skipping, 30, 0), kBlack);        // bridged to the last item
  EXPECT_GT(list_canvas::InkInColumn(skipping, 20), 0);

  // A constant series has no vertical range: nothing is drawn.
  const QImage flat = Drawn(31, 31, [&](QPainter& p) { ListOf({2, 2, 2}).DrawLine(p, r); });
  EXPECT_EQ(list_canvas::InkCount(flat), 0);
}

TEST(DoubleListDrawing, LineRangeReachesItsLastItem) {
  const TCorvaDoubleList list = ListOf({9, 0, 1, 2, 3, 9});
  const QImage img =
      Drawn(31, 31, [&](QPainter& p) { list.DrawLineRange(p, ScreenRect{0, 0, 30, 30}, 1, 4); });
  EXPECT_EQ(Pixel(img, 0, 30), kBlack);   // item 1
  EXPECT_EQ(Pixel(img, 20, 10), kBlack);  // item 3
  EXPECT_EQ(Pixel(img, 30, 0), kBlack);   // item 4, the last of the range
  EXPECT_EQ(Pixel(img, 30, 30), kWhite);

  const QImage scaled = Drawn(31, 31, [&](QPainter& p) {
    list.DrawLineRangeScaled(p, ScreenRect{0, 0, 30, 30}, 1, 4, 0, 6);
  });
  EXPECT_EQ(Pixel(scaled, 30, 15), kBlack);  // 3 of 0..6 halfway up
}

TEST(DoubleListDrawing, SignedLineColours) {
  constexpr int32_t kRed = 0x0000FF, kBlue = 0xFF0000;
  // Segments: (1, 2) both positive; (2, -3) the later end is larger and negative; (-3, -1).
  const TCorvaDoubleList list = ListOf({1, 2, -3, -1});
  const QImage img = Drawn(31, 61, [&](QPainter& p) {
    list.DrawSignedLine(p, ScreenRect{0, 0, 30, 60}, kBlue, kRed, -3, 3, 0, 3);
  });
  EXPECT_EQ(Pixel(img, 0, 20), kRed);      // item 0 = 1
  EXPECT_EQ(Pixel(img, 15, 35), kBlue);    // inside the segment from 2 to -3
  EXPECT_EQ(Pixel(img, 30, 40), kBlue);    // item 3 = -1
  EXPECT_EQ(Pixel(img, 5, 15), kRed);
}

TEST(DoubleListDrawing, ColourBandsFromPairMeans) {
  constexpr int32_t kRed = 0x0000FF, kBlue = 0xFF0000;
  // Items 0..2 across x = 0..20: the band 0..10 has mean 2 = Max (full red), 10..20 mean -2.
  const TCorvaDoubleList list = ListOf({2, 2, -6});
  const QImage img = Drawn(21, 21, [&](QPainter& p) {
    list.DrawColorBand(p, ScreenRect{0, 0, 20, 20}, kBlue, kRed, 0, 2, kWhite);
  });
  EXPECT_EQ(Pixel(img, 5, 0), kRed);
  EXPECT_EQ(Pixel(img, 5, 19), kRed);
  // -2 of |Min| = 6: a third of the way from white to blue.
  EXPECT_EQ(Pixel(img, 15, 10), BlendColor(kWhite, kBlue, 0, 6, 2));
  EXPECT_EQ(Pixel(img, 15, 20), kWhite);  // the bottom edge stays outside

  // A constant non-zero series still draws (Min taken as 0).
  const QImage constant = Drawn(21, 21, [&](QPainter& p) {
    ListOf({4, 4}).DrawColorBandAll(p, ScreenRect{0, 0, 20, 20}, kBlue, kRed, kWhite);
  });
  EXPECT_EQ(Pixel(constant, 10, 10), kRed);

  // Columns taken from a second list.
  const QImage at = Drawn(21, 21, [&](QPainter& p) {
    list.DrawColorBandAt(p, ScreenRect{0, 0, 20, 20}, kBlue, kRed, 0, 1, 0, 100, ListOf({50, 100}),
                         kWhite);
  });
  EXPECT_EQ(Pixel(at, 5, 10), kWhite);
  EXPECT_EQ(Pixel(at, 15, 10), kRed);
}

TEST(DoubleListDrawing, ColourBarsRiseFromTheBase) {
  constexpr int32_t kGreen = 0x00FF00, kRed = 0x0000FF;
  const TCorvaDoubleList list = ListOf({-2, 4, M, 2, -1});
  const QImage img = Drawn(101, 101, [&](QPainter& p) {
    list.DrawColorBars(p, ScreenRect{0, 0, 100, 100}, 0, 4, kGreen, kRed, kWhite);
  });
  // Base 0 at y = 100 + Round(2 x -100/6) = 67; item 1 (4) climbs to the top at x = 25.
  EXPECT_NE(Pixel(img, 25, 5), kWhite);
  EXPECT_EQ(Pixel(img, 50, 30), kWhite);   // the missing item
  EXPECT_NE(Pixel(img, 0, 90), kWhite);    // item 0 below the base
  EXPECT_EQ(Pixel(img, 25, 95), kWhite);   // nothing below the base under a positive bar
  // Nothing for an empty range.
  const QImage none = Drawn(50, 50, [&](QPainter& p) {
    ListOf({3, 3}).DrawColorBars(p, ScreenRect{0, 0, 50, 50}, 0, 1, kGreen, kRed, kWhite);
  });
  EXPECT_EQ(list_canvas::InkCount(none), 0);
}
