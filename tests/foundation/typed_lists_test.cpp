/*
 * Checks the typed value lists and the pair list by filling them with small hand-worked samples
 * and comparing queries, edits, sorts and statistics with exact results. MissingValue runs through
 * the samples as the marker for "no number", so many cases fix where it is skipped, where it
 * breaks a calculation and where it is the answer. Drawing methods paint into a small image
 * through Drawn, and single pixels are then probed to fix edges, clamping and colours. The
 * moving-window correlation is compared with a plain window-by-window calculation kept here as the
 * reference. Expected values depend on the order in which items are added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "foundation/pair_lists.h"
#include "foundation/typed_lists.h"
#include "list_canvas.h"

using namespace foundation;
using list_canvas::Drawn;
using list_canvas::kBlack;
using list_canvas::kWhite;
using list_canvas::Pixel;

namespace {

// The marker is compared with EXPECT_EQ, because a missing result has to be this exact value and
// not something near it.
constexpr double M = MissingValue;

// Keeps the pairs in the order written. Interpolation and direction counting work on neighbouring
// pairs, so reordering a sample changes its expected result.
TCorvaDoubleAndDoubleList PairsOf(std::initializer_list<std::pair<double, double>> pairs) {
  TCorvaDoubleAndDoubleList list;
  for (const auto& [x, y] : pairs) list.Add(x, y);
  return list;
}

// Copies the values, so two lists can be compared as whole vectors, length included.
std::vector<double> ValuesOf(const TCorvaDoubleList& list) {
  return {list.Values().begin(), list.Values().end()};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Scalar lists

TEST(IntegerList, QueriesAndEdits) {
  TCorvaIntegerList list;
  EXPECT_EQ(list.ElementSize, 4);
  for (int32_t v : {12, -3, 12, 7}) list.Add(v);
  EXPECT_EQ(list.IndexOf(12), 0);
  EXPECT_EQ(list.IndexOf(5), -1);
  EXPECT_EQ(list.CountOf(12), 2);
  EXPECT_EQ(list.Sum(), 28);
  struct Near {
    int32_t value, tolerance;
    bool expected;
  };
  // The tolerance is inclusive: 10 finds 12 at distance 2, while 15 is 3 away from it and fails.
  // For 9 the nearest element is 7, which is outside a tolerance of 1. Tolerance 0 asks for an
  // equal value.
  const Near cases[] = {{10, 2, true}, {15, 2, false}, {-1, 2, true}, {9, 1, false}, {7, 0, true}};
  for (const Near& c : cases)
    EXPECT_EQ(list.HasNear(c.value, c.tolerance), c.expected) << c.value << " " << c.tolerance;
  TCorvaIntegerList only13;
  only13.Add(13);
  EXPECT_FALSE(only13.HasNear(10, 2));
  EXPECT_TRUE(TCorvaIntegerList::CreateCopy(list).HasNear(10, 2));

  // Traced from {12, -3, 12, 7}: the insertion gives {12, 5, -3, 12, 7}, the deletion {5, -3, 12,
  // 7}, and the replacement {6, -3, 12, 7}.
  list.Insert(1, 5);
  list.Delete(0);
  list.Put(0, 6);
  EXPECT_EQ(std::vector<int32_t>(list.Values().begin(), list.Values().end()),
            (std::vector<int32_t>{6, -3, 12, 7}));
  // Outside the list: 0, and no change.
  EXPECT_EQ(list.Get(4), 0);
  // With four elements, -1 and 4 are just outside the list, and 5 is beyond even the position
  // after the last element.
  list.Put(-1, 1);
  list.Delete(4);
  list.Insert(5, 1);
  EXPECT_EQ(list.Count(), 4);
  list.Fill(2);
  EXPECT_EQ(list.CountOf(2), 4);
}

TEST(IntegerList, SumAndNearnessDoNotOverflow) {
  TCorvaIntegerList list;
  list.Add(std::numeric_limits<int32_t>::max());
  list.Add(std::numeric_limits<int32_t>::max());
  // The sum is 4294967294, which needs a 64-bit result.
  EXPECT_EQ(list.Sum(), 2 * int64_t{std::numeric_limits<int32_t>::max()});
  // The true distance is 4294967295. In wrapped 32-bit arithmetic it would become -1 and pass for
  // a value within the tolerance of 5.
  EXPECT_FALSE(list.HasNear(std::numeric_limits<int32_t>::min(), 5));
}

TEST(BooleanList, Edits) {
  TCorvaBooleanList list;
  EXPECT_EQ(list.ElementSize, 1);
  // The edits go {true, false}, then {false, true, false}, then {false, true}. Index 2 is then
  // outside the list and reads as false.
  list.Add(true);
  list.Add(false);
  list.Insert(0, false);
  list.Delete(2);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_FALSE(list.Get(0));
  EXPECT_TRUE(list.Get(1));
  EXPECT_FALSE(list.Get(2));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(SingleList, KeepsSixByteReals) {
  TCorvaSingleList list;
  list.Add(M);
  list.Add(1.0 / 3);
  list.Add(-1234.5);
  list.Insert(0, 0);
  EXPECT_EQ(list.Get(1), M);  // the missing value survives exactly
  // 1/3 has no finite binary form, so the shorter format rounds it differently from a double,
  // whereas -1234.5 fits in both and comes back exactly. The insertion at 0 has moved each earlier
  // value up by one index.
  EXPECT_NE(list.Get(2), 1.0 / 3);
  EXPECT_NEAR(list.Get(2), 1.0 / 3, 1e-12);
  EXPECT_EQ(list.Get(3), -1234.5);
  EXPECT_EQ(list.Get(0), 0);
  // Reading outside this list gives the missing value, unlike the integer list, which gives 0.
  EXPECT_EQ(list.Get(4), M);
}

TEST(SingleList, TrimmedRangeAndHistogramAsTheDoubleList) {
  std::mt19937 rng(2);
  std::uniform_int_distribution<int> level(0, 9);
  TCorvaSingleList single;
  TCorvaDoubleList doubles;
  for (int i = 0; i < 300; ++i) {
    // The levels are multiples of 0.5, which the 6-byte format holds exactly. Both lists therefore
    // contain equal numbers, and their ranges, counts and images can be compared without a
    // tolerance.
    const double v = i % 17 == 0 ? M : level(rng) * 0.5;
    single.Add(v);
    doubles.Add(v);
  }
  for (int keep : {0, 50, 90, 100}) {
    double lo, hi, dlo, dhi;
    single.MinMaxTrimmed(static_cast<uint8_t>(keep), 40, lo, hi);
    doubles.MinMaxTrimmed(static_cast<uint8_t>(keep), 40, dlo, dhi);
    EXPECT_EQ(lo, dlo);
    EXPECT_EQ(hi, dhi);
  }
  TCorvaDoubleList counts, dcounts;
  QImage a = Drawn(60, 60, [&](QPainter& p) {
    single.DrawHistogram(p, ScreenRect{0, 0, 50, 50}, 5, 0, 4.5, &counts);
  });
  QImage b = Drawn(60, 60, [&](QPainter& p) {
    doubles.DrawHistogram(p, ScreenRect{0, 0, 50, 50}, 5, 0, 4.5, &dcounts);
  });
  EXPECT_EQ(ValuesOf(counts), ValuesOf(dcounts));
  EXPECT_EQ(a, b);

  // Unlike the double list it still counts with Min = Max: the equal values go to bin 0.
  TCorvaSingleList twos;
  for (double v : {2.0, 2.0, 3.0}) twos.Add(v);
  Drawn(10, 10, [&](QPainter& p) { twos.DrawHistogram(p, ScreenRect{0, 0, 10, 10}, 3, 2, 2, &counts); });
  // The 3.0 lies above the range 2..2 and is not counted. Asking for 3 bins gives four counts, and
  // the counts left in the list by the earlier call are replaced.
  EXPECT_EQ(ValuesOf(counts), (std::vector<double>{2, 0, 0, 0}));
}

// ---------------------------------------------------------------------------------------------
// Quantile classes

TEST(DistributedListCentral, QuantilesOfBothSides) {
  // The missing value and the zero belong to neither the positive nor the negative sample, yet
  // they are part of the 12 items that limit the number of classes.
  TCorvaDoubleDistributedListCentral list;
  for (double v : {5.0, -1.0, 1.0, M, 3.0, -4.0, 0.0, 2.0, -2.0, 4.0, -3.0, 6.0}) list.Add(v);
  list.BuildQuantiles(ObjectSet{3, 5, 40});
  // 12 items: 12 div 5 = 2 classes a side for every level.
  EXPECT_EQ(list.ClassCount[3], 2);
  EXPECT_EQ(list.ClassCount[5], 2);
  EXPECT_EQ(list.ClassCount[4], 0);  // not asked for
  // Positive sample 1..6 ascending: bound 1 = P[Round(1 x 5 / 2)] = P[2] = 3, bound 2 = 6.
  EXPECT_EQ(list.Bound(3, 0), 0);
  // The index 2.5 is a tie and rounds to the even 2. Rounding halves up would pick P[3] = 4
  // instead.
  EXPECT_EQ(list.Bound(3, 1), 3);
  EXPECT_EQ(list.Bound(3, 2), 6);
  // Negative sample -1..-4 descending: bound -1 = Q[Round(1.5)] = Q[2] = -3, bound -2 = -4.
  EXPECT_EQ(list.Bound(3, -1), -3);
  EXPECT_EQ(list.Bound(3, -2), -4);

  std::vector<std::vector<double>> asked;
  // Records its arguments and returns a constant that is neither end value. A result of 0.25 thus
  // shows that the interpolation was used, and 0 or 1 that it was bypassed.
  const QuantileInterp interp = [&](double lo, double hi, double x, double p1, double p2) {
    asked.push_back({lo, hi, x, p1, p2});
    return 0.25;
  };
  struct Case {
    double x;
    int32_t cls;
    double value;
  };
  // A bound belongs to the class on its inner side, so 3 is still in class 1. Beyond the outermost
  // bound, as with 7 or -9, the class stays the last one and the value is the end value 1, without
  // interpolation.
  const Case cases[] = {{0, 0, 0}, {2, 1, 0.25}, {3, 1, 0.25}, {4.5, 2, 0.25}, {7, 2, 1},
                        {-0.5, -1, 0.25}, {-3.5, -2, 0.25}, {-9, -2, 1}};
  for (const Case& c : cases) {
    int32_t cls = 99;
    double value = 99;
    list.Classify(3, cls, c.x, value, interp, 0, 1);
    EXPECT_EQ(cls, c.cls) << c.x;
    EXPECT_EQ(value, c.value) << c.x;
  }
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0], (std::vector<double>{0, 3, 2, 0, 1}));  // class 1 of X = 2
  // The last recorded call is for -3.5, since -9 makes none. On the negative side the bound nearer
  // to zero is passed first, so the interval runs from -3 down to -4.
  EXPECT_EQ(asked.back(), (std::vector<double>{-3, -4, -3.5, 0, 1}));

  // A level never built classifies nothing.
  int32_t cls = 99;
  // Both outputs start at 99 to show that Classify overwrites them with 0 rather than leaving them
  // alone.
  double value = 99;
  list.Classify(4, cls, 2, value, interp, 0, 1);
  EXPECT_EQ(cls, 0);
  EXPECT_EQ(value, 0);
}

TEST(DistributedListCentral, SmallSampleAndExtraField) {
  TCorvaDoubleDistributedListCentral list;
  list.Add(2);
  list.BuildQuantiles(ObjectSet{20});
  // 1 div 5 would give no class, so the count is raised to one, and the only value becomes its
  // outer bound.
  EXPECT_EQ(list.ClassCount[20], 1);  // at least one class
  EXPECT_EQ(list.Bound(20, 1), 2);
  EXPECT_EQ(list.Bound(20, -1), 0);   // no negative values: untouched

  TCorvaDoubleDistributedList plain;
  EXPECT_EQ(plain.ExtraInt, 0);
  plain.ExtraInt = 4;
  plain.ResetExtraInt();
  EXPECT_EQ(plain.ExtraInt, 0);
}

// ---------------------------------------------------------------------------------------------
// Stack

TEST(CorvaStack, EvictsTheOldestWhenFull) {
  // The stack is given addresses of local variables, so it must not free what it holds. Push
  // returns the pointer it had to evict, or null if there was room.
  int a = 1, b = 2, c = 3;
  TCorvaStack stack(2);
  EXPECT_EQ(stack.Push(&a), nullptr);
  EXPECT_EQ(stack.Push(&b), nullptr);
  EXPECT_EQ(stack.Push(&c), &a);
  ASSERT_EQ(stack.Count(), 2);
  EXPECT_EQ(stack.Item(0), &b);
  EXPECT_EQ(stack.Item(1), &c);
  EXPECT_EQ(stack.Item(2), nullptr);
  // Removes the newest entry, the opposite end from the one that eviction takes.
  stack.DropLast();
  EXPECT_EQ(stack.Count(), 1);
  EXPECT_EQ(stack.Item(0), &b);
  stack.Clear();
  stack.DropLast();  // empty: nothing happens
  EXPECT_EQ(stack.Count(), 0);

  // A capacity of 0 behaves as 1: the second push evicts the first pointer and the count stays at
  // one.
  TCorvaStack none(0);
  EXPECT_EQ(none.Push(&a), nullptr);
  EXPECT_EQ(none.Push(&b), &a);
  EXPECT_EQ(none.Count(), 1);
}

// ---------------------------------------------------------------------------------------------
// Helpers

TEST(ListHelpers, CommonRangeOfSeveralSeries) {
  TCorvaDoubleList a, b, c, d;
  for (double v : {1.0, 5.0, 2.0}) a.Add(v);
  for (double v : {M, -3.0, 9.0}) b.Add(v);
  for (double v : {M, M, M}) c.Add(v);
  for (double v : {0.0, 7.0, 7.0}) d.Add(v);
  double lo, hi;
  const TCorvaDoubleList* all[] = {&a, &b, &c, nullptr};
  // A first index of -1 selects the whole length of each list, whatever the second index is: the 9
  // found here is at index 2. The null entry in the array is skipped.
  MinMaxOfLists(lo, hi, -1, 0, all);
  EXPECT_EQ(lo, -3);
  EXPECT_EQ(hi, 9);
  MinMaxOfLists(lo, hi, 0, 0, all);  // b and c have nothing there
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 1);
  const TCorvaDoubleList* flat[] = {&d};
  MinMaxOfLists(lo, hi, 1, 2, flat);  // one value in the range still counts
  EXPECT_EQ(lo, 7);
  EXPECT_EQ(hi, 7);
  const TCorvaDoubleList* empty[] = {&c};
  MinMaxOfLists(lo, hi, -1, 0, empty);
  // With no usable value the limits stay inverted, lower above upper, which is how a caller can
  // recognise an empty range.
  EXPECT_EQ(lo, 1e23);
  EXPECT_EQ(hi, -1e23);
}

// ---------------------------------------------------------------------------------------------
// Named and tagged values

TEST(DoubleAndStringList, NamesAndStableSort) {
  TCorvaDoubleAndStringList list;
  list.Add("Sun", 1, 2.5);
  list.Add("Moon", 2, 1.0);
  list.Add("sun", 3, 2.5);
  list.Add("Mars", 4, 3.0);
  EXPECT_EQ(list.IndexOfName("sun"), 2);  // exact case
  EXPECT_EQ(list.IndexOfName("Venus"), -1);
  std::vector<int32_t> progress;
  // Direction 1 sorts descending by value. The two values of 2.5 keep tags 1 and 3 in that order,
  // and progress is reported once, as 100.
  list.Sort(1, [&](int32_t p) { progress.push_back(p); });
  std::vector<int32_t> tags;
  for (int32_t i = 0; i < list.Count(); ++i) tags.push_back(list.Items(i).Tag);
  EXPECT_EQ(tags, (std::vector<int32_t>{4, 1, 3, 2}));  // equal values keep their order
  EXPECT_EQ(progress, (std::vector<int32_t>{100}));
  list.Sort(-1);
  EXPECT_EQ(list.Items(0).Name, "Moon");
  EXPECT_EQ(list.Items(1).Name, "Sun");
  EXPECT_EQ(list.Items(2).Name, "sun");
  // 3 is not a sort direction: the ascending order from the previous call stays, and progress is
  // not reported, so the vector still holds its single entry.
  list.Sort(3, [&](int32_t p) { progress.push_back(p); });
  EXPECT_EQ(list.Items(0).Name, "Moon");
  EXPECT_EQ(progress.size(), 1u);
  // Outside the list: a scratch record.
  list.Items(9).Name = "lost";
  // The name written through the previous call is gone: the scratch record is handed out blank
  // again, so nothing can be kept in it between calls.
  EXPECT_EQ(list.Items(9).Name, "");
  EXPECT_EQ(list.Count(), 4);
}

TEST(DoubleAndIntList, SortMovesWholeRecords) {
  TCorvaDoubleAndIntList list;
  list.Add(10, 3);
  list.Add(11, -1);
  list.Add(12, 3);
  // 255 as a signed byte is -1, so this sorts ascending by value: -1 first, then the two 3s in the
  // order they were added.
  list.Sort(static_cast<int8_t>(255));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Items(0).Tag, 11);
  EXPECT_EQ(list.Items(1).Tag, 10);
  EXPECT_EQ(list.Items(2).Tag, 12);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Pairs as points

TEST(DoubleAndDoubleList, PointMeasures) {
  // The three steps are up/up, up/flat and up/down. The flat step is left out, which leaves one
  // agreeing step of two, or 50 percent. If there are only flat steps, the result is missing.
  EXPECT_EQ(PairsOf({{0, 0}, {1, 1}, {2, 1}, {3, 0}}).SameDirectionPercent(), 50);
  EXPECT_EQ(PairsOf({{0, 0}, {1, 0}}).SameDirectionPercent(), M);
  EXPECT_EQ(PairsOf({{0, 0}}).SameDirectionPercent(), M);
  // A missing coordinate spoils the steps on both sides of it. The gap is not bridged by joining
  // (0, 0) to (2, 2).
  EXPECT_EQ(PairsOf({{0, 0}, {M, 1}, {2, 2}}).SameDirectionPercent(), M);

  const auto line = PairsOf({{1, 3}, {2, 5}, {M, 0}, {3, 7}});
  EXPECT_EQ(line.ValidPairCount(), 3);
  EXPECT_DOUBLE_EQ(line.Correlation(0), 1);
  // The means are 2 and 5, so the products of the deviations are 2, 0 and 2. Their sum 4 is
  // divided by the 3 valid pairs; dividing by n - 1 would give 2.
  EXPECT_DOUBLE_EQ(line.Correlation(1), 4.0 / 3);  // population covariance
  EXPECT_EQ(line.Correlation(2), M);
  EXPECT_DOUBLE_EQ(PairsOf({{1, 3}, {2, 1}, {3, -1}}).Correlation(0), -1);
  EXPECT_EQ(PairsOf({{1, 3}, {2, 3}}).Correlation(0), M);  // no spread in Y
  EXPECT_EQ(TCorvaDoubleAndDoubleList().Correlation(1), M);

  EXPECT_DOUBLE_EQ(line.FitMeasure(0), 1);
  // The differences Y - X are 2, 3 and 4. Their squares are summed and divided by the sum of the
  // squared X, which is why a sample with X = 0 throughout has no result.
  EXPECT_DOUBLE_EQ(line.FitMeasure(1), (4.0 + 9 + 16) / (1 + 4 + 9));
  EXPECT_DOUBLE_EQ(line.FitMeasure(2), 1);
  EXPECT_EQ(line.FitMeasure(3), M);
  EXPECT_EQ(PairsOf({{0, 3}, {0, 1}}).FitMeasure(1), M);

  double slope = 0, intercept = 0;
  // The pair without Y is dropped as a whole, and the other three lie on Y = 2X + 1.
  ASSERT_TRUE(PairsOf({{1, 3}, {2, 5}, {4, M}, {3, 7}}).LinearRegression(slope, intercept));
  EXPECT_DOUBLE_EQ(slope, 2);
  EXPECT_DOUBLE_EQ(intercept, 1);
  // Equal X values define no slope, which is reported through the return value.
  EXPECT_FALSE(PairsOf({{2, 3}, {2, 5}}).LinearRegression(slope, intercept));
}

TEST(DoubleAndDoubleList, InterpolationAndBounds) {
  const auto pts = PairsOf({{1, 10}, {2, 20}, {2, 30}, {0, 0}});
  EXPECT_DOUBLE_EQ(pts.Interpolate(1.5), 15);
  // The points are not sorted by X, and X = 2 is enclosed by all three neighbouring pairs. The
  // search runs in list order, so (1, 10)-(2, 20) decides.
  EXPECT_DOUBLE_EQ(pts.Interpolate(2), 20);    // first enclosing pair
  EXPECT_DOUBLE_EQ(pts.Interpolate(0.5), 7.5);  // the pair (2, 30)-(0, 0) encloses 0.5
  EXPECT_EQ(pts.Interpolate(3), M);
  EXPECT_EQ(PairsOf({{1, 10}}).Interpolate(1), M);

  double min_x, max_x, min_y, max_y;
  pts.Bounds(min_x, max_x, min_y, max_y);
  EXPECT_EQ(min_x, 0);
  EXPECT_EQ(max_x, 2);
  EXPECT_EQ(min_y, 0);
  EXPECT_EQ(max_y, 30);
  TCorvaDoubleAndDoubleList().Bounds(min_x, max_x, min_y, max_y);
  // As with the common range of several lists, an empty list leaves the limits inverted, here at
  // 1e26 and -1e26.
  EXPECT_EQ(min_x, 1e26);
  EXPECT_EQ(max_y, -1e26);
  double lo, hi;
  // Both coordinates share one range: the lower limit comes from a Y and the upper one from an X.
  PairsOf({{3, -1}, {8, 4}}).ValueRange(lo, hi);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 8);
  EXPECT_EQ(TCorvaDoubleAndDoubleList::CreateCopy(pts).Count(), 4);
}

// The moving-window correlation as written: each window's Correlation(0) added to its pairs.
std::vector<double> ReferenceLocalCorrelation(const TCorvaDoubleAndDoubleList& list, int first,
                                              int last, int width, const ObjectSet& sizes,
                                              int step) {
  const int n = list.Count();
  std::vector<double> sum(n, 0);
  std::vector<int> count(n, 0);
  for (int j = 0; j <= 200; ++j) {
    // Pass 0 uses the full half width, and the other passes divide it by the sizes in the set. For
    // width 30 and sizes 2, 3 and 50 the half widths are 30, 15, 10 and 0, and the last is
    // skipped.
    const int h = j == 0 ? width : (sizes.Contains(j) ? width / j : 0);
    if (h <= 5) continue;
    for (int o = first; o <= last; o += step) {
      TCorvaDoubleAndDoubleList window;
      // Windows are cut off at the ends of the range, not shifted, so those near first and last
      // hold fewer pairs.
      const int a = std::max(first, o - h), b = std::min(last, o + h);
      for (int k = a; k <= b; ++k) window.Add(list.Items(k).X, list.Items(k).Y);
      const double r = window.Correlation(0);
      // A coefficient of exactly 0 is left out of the average just like a missing one, so it does
      // not pull the mean towards zero.
      if (r == 0 || r == M) continue;
      for (int k = a; k <= b; ++k) {
        sum[k] += r;
        ++count[k];
      }
    }
  }
  std::vector<double> out(n);
  // A pair that no counted window covers stays missing. This includes the pairs outside
  // first..last and avoids dividing by zero.
  for (int k = 0; k < n; ++k) out[k] = count[k] ? sum[k] / count[k] : M;
  return out;
}

TEST(DoubleAndDoubleList, LocalCorrelationMatchesWindowByWindow) {
  std::mt19937 rng(8);
  std::normal_distribution<double> g(0, 1);
  TCorvaDoubleAndDoubleList list;
  double price = 1000;
  for (int i = 0; i < 400; ++i) {
    price += g(rng);
    const double model = i % 97 == 0 ? M : 0.3 * price + g(rng);
    // A flat stretch: windows inside it have no spread.
    list.Add(model, i >= 200 && i < 240 ? 1000 : price);
  }
  const ObjectSet sizes{2, 3, 50};
  // With step 7 the window centres are 20, 27, 34 and so on. Pairs between centres still get
  // values from the windows that overlap them.
  for (int step : {1, 7}) {
    TCorvaDoubleList out;
    list.LocalCorrelation(20, 380, 30, sizes, step, out);
    const std::vector<double> ref = ReferenceLocalCorrelation(list, 20, 380, 30, sizes, step);
    ASSERT_EQ(out.Count(), list.Count());
    for (int k = 0; k < list.Count(); ++k) {
      // Both calculations must agree exactly on which pairs have no value; only real coefficients
      // are allowed a rounding difference.
      if (ref[k] == M)
        ASSERT_EQ(out.Get(k), M) << k;
      else
        ASSERT_NEAR(out.Get(k), ref[k], 1e-9) << k;
    }
  }
  // Half widths up to 5 give nothing; the 6-byte list receives the same values.
  TCorvaSingleList single;
  list.LocalCorrelation(0, 399, 5, ObjectSet{}, 1, single);
  ASSERT_EQ(single.Count(), list.Count());
  for (int k = 0; k < single.Count(); ++k) ASSERT_EQ(single.Get(k), M);
}

// ---------------------------------------------------------------------------------------------
// Pairs as intervals

TEST(DoubleAndDoubleList, IntervalUnion) {
  TCorvaDoubleAndDoubleList set;
  // The ends may come in either order and are stored as [1, 5]. Adding [4, 8] then starts inside
  // that interval and moves its end to 8.
  set.AddInterval(5, 1);
  ASSERT_EQ(set.Count(), 1);
  EXPECT_EQ(set.Items(0).X, 1);
  EXPECT_EQ(set.Items(0).Y, 5);
  set.AddInterval(4, 8);
  EXPECT_EQ(set.Items(0).Y, 8);
  set.AddInterval(0, 10);  // covers the stored one, which does not absorb it
  ASSERT_EQ(set.Count(), 2);
  EXPECT_EQ(set.Items(1).X, 0);
  EXPECT_EQ(set.Items(1).Y, 10);
  set.AddInterval(2, 3);  // already covered
  set.AddInterval(-2, 0.5);  // the end lies in [0, 10] (not in [1, 8]): its start moves
  EXPECT_EQ(set.Count(), 2);
  EXPECT_EQ(set.Items(1).X, -2);
  // Stored intervals may overlap: 1 lies in both [1, 8] and [-2, 10], and the lower index is
  // returned.
  EXPECT_EQ(set.IndexOfInterval(1), 0);
  EXPECT_EQ(set.IndexOfInterval(9), 1);
  EXPECT_EQ(set.IndexOfInterval(11), -1);
}

TEST(DoubleAndDoubleList, SpreadLogarithmic) {
  TCorvaDoubleList out;
  // This leftover value must disappear, since the output list is cleared before it is filled.
  out.Add(42);
  PairsOf({{1, 100}}).SpreadLogarithmic(3, out);
  ASSERT_EQ(out.Count(), 3);
  // The values are evenly spaced in the logarithm, so the middle one is the geometric mean of 1
  // and 100.
  EXPECT_DOUBLE_EQ(out.Get(0), 1);
  EXPECT_DOUBLE_EQ(out.Get(1), 10);
  EXPECT_DOUBLE_EQ(out.Get(2), 100);

  // Over 1..400, [1, 10] and [10, 100] each take 38 % of the scan (10 goes to the first), [5, 8]
  // lies inside the first and gets nothing, [200, 400] takes 12 %: 3, 3 and 1 of 8 values.
  PairsOf({{1, 10}, {5, 8}, {10, 100}, {200, 400}}).SpreadLogarithmic(8, out);
  const std::vector<double> values = ValuesOf(out);
  // Each interval's share is rounded separately, so the total can differ from the requested
  // number: 8 were asked for and 7 result.
  ASSERT_EQ(values.size(), 7u);
  EXPECT_DOUBLE_EQ(values[0], 1);
  EXPECT_NEAR(values[1], std::sqrt(10.0), 1e-12);
  EXPECT_DOUBLE_EQ(values[2], 10);
  EXPECT_DOUBLE_EQ(values[3], 10);
  EXPECT_DOUBLE_EQ(values[5], 100);
  // The midpoint is the arithmetic one; the geometric mean of 200 and 400 would be about 283.
  EXPECT_DOUBLE_EQ(values[6], 300);  // one value: the midpoint

  PairsOf({{0, 10}}).SpreadLogarithmic(3, out);  // needs 0 < Min
  EXPECT_EQ(out.Count(), 0);
}

TEST(DoubleAndDoubleList, DrawnIntervals) {
  const auto set = PairsOf({{10, 30}, {50, 50}, {90, 200}, {-20, -10}});
  // The rectangle is 100 pixels wide for a scale of 0 to 100, so a value equals its column.
  const QImage img = Drawn(101, 21, [&](QPainter& p) {
    p.setBrush(QColor(255, 0, 0));
    set.DrawIntervals(p, ScreenRect{0, 20, 100, 0}, 0, 100);  // given upside down
  });
  // Pixel gives colours with red in the low byte, so this matches the brush QColor(255, 0, 0).
  constexpr int32_t kRed = 0x0000FF;
  EXPECT_EQ(Pixel(img, 10, 5), kRed);
  EXPECT_EQ(Pixel(img, 29, 19), kRed);
  // The right end is exclusive: [10, 30] fills columns 10 to 29. An interval of no width would
  // vanish by this rule, hence the separate line for [50, 50].
  EXPECT_EQ(Pixel(img, 30, 5), kWhite);
  EXPECT_EQ(Pixel(img, 50, 10), kRed);    // a single column: a line in the brush colour
  EXPECT_EQ(Pixel(img, 51, 10), kWhite);
  EXPECT_EQ(Pixel(img, 95, 10), kRed);    // clamped at the right edge
  EXPECT_EQ(Pixel(img, 0, 10), kWhite);   // the interval below the scale is skipped

  const QImage log = Drawn(101, 21, [&](QPainter& p) {
    p.setBrush(QColor(255, 0, 0));
    PairsOf({{10, 100}, {-1, 5}}).DrawIntervalsLog(p, ScreenRect{0, 0, 100, 20}, 1, 1000);
  });
  EXPECT_EQ(Pixel(log, 32, 10), kWhite);  // 10 at a third of the width: 33; 100 at 67
  EXPECT_EQ(Pixel(log, 33, 10), kRed);
  EXPECT_EQ(Pixel(log, 66, 10), kRed);
  EXPECT_EQ(Pixel(log, 67, 10), kWhite);
  // If the end at -1 were clamped to the left edge instead, the bar up to 5 would cover this
  // column.
  EXPECT_EQ(Pixel(log, 5, 10), kWhite);   // a non-positive end: skipped
}

TEST(DoubleAndDoubleList, DrawnPoints) {
  const auto pts = PairsOf({{0, 0}, {5, 10}, {10, 0}, {20, 50}});
  const ScreenRect r{0, 0, 20, 20};
  // X in 0..10: three points, Y 0..10 over the full height.
  const QImage xy = Drawn(21, 21, [&](QPainter& p) { pts.DrawXY(p, r, 10, 0); });
  EXPECT_EQ(Pixel(xy, 0, 20), kBlack);
  // The point (20, 50) is outside the X range and does not stretch the Y scale either. If it did,
  // (5, 10) would be drawn at row 16 instead of row 0.
  EXPECT_EQ(Pixel(xy, 10, 0), kBlack);
  EXPECT_EQ(Pixel(xy, 20, 20), kBlack);
  EXPECT_EQ(Pixel(xy, 10, 20), kWhite);

  constexpr int32_t kRed = 0x0000FF, kBlue = 0xFF0000;
  const QImage grad = Drawn(21, 21, [&](QPainter& p) { pts.DrawXYGradient(p, r, 0, 10, kRed, kBlue); });
  // The colour follows the index of the segment's end point among the three drawn points, 0 to 2,
  // so index 1 is the halfway blend and index 2 the full end colour.
  EXPECT_EQ(Pixel(grad, 5, 10), BlendColor(kRed, kBlue, 0, 2, 1));  // segment to point 1
  EXPECT_EQ(Pixel(grad, 15, 10), kBlue);                             // segment to point 2

  const QImage scaled = Drawn(21, 21, [&](QPainter& p) { pts.DrawXYScaled(p, r, 0, 20, 0, 20); });
  // With 20 units on 20 pixels each way, a point's column is its X and its row is 20 - Y, which
  // puts (5, 10) at row 10.
  EXPECT_EQ(Pixel(scaled, 5, 10), kBlack);
  EXPECT_EQ(Pixel(scaled, 20, 20), kWhite);  // (20, 50) lies above the Y range
}
