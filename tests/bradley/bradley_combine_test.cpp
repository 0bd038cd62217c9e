// The barometer from the group sums: the points Combine covers, the group weights and use flags,
// missing sums, the quiet marks, the zero crossings of the speed and the inverse; and the groups
// added and deleted.

#include <gtest/gtest.h>

#include "bradley/bradley_model.h"
#include "models_test_support.h"

namespace {

using bradley::TBradleyTEvList;
using foundation::MissingValue;

// A model over a bare grid of N points with its groups' sums and differences set by hand.
class CombineTest : public testing::Test {
 protected:
  // Lays N points and sizes the group lists. CountGroups is set before ResetGroups, which builds
  // the lists from it. Calculated is raised by hand because Combine yields only missing values
  // without it.
  void Grid(int32_t N, int32_t Groups) {
    ASSERT_TRUE(f.model->AllocateBars(N, 0).ok());
    model.CountGroups = Groups;
    ASSERT_TRUE(model.ResetGroups().ok());
    model.Calculated = true;
  }
  // Fills points 1 to PointCount. Index 0 is no grid point and is left as it was.
  void Sums(int32_t Group, const std::function<double(int32_t)>& S) {
    for (int32_t i = 1; i <= model.PointCount(); ++i) model.GroupSums[Group].Put(i, S(i));
  }
  // Puts the values from point 1 on; points past the end of the list keep what ResetGroups left
  // there.
  void Diffs(int32_t Group, std::initializer_list<double> D) {
    int32_t i = 1;
    for (double d : D) model.GroupDiffs[Group].Put(i++, d);
  }

  // Declared before the model, which is built on the grid this fixture owns.
  models_test::ModelFixture f;
  TBradleyTEvList model{*f.model};
};

// With these sums the barometer at point i is 2 x i - 1 x 2 + 0 x 7, so point 1000 gives 1998.
TEST_F(CombineTest, CoversTheLastPointsWithTheWeightsOfTheUsedGroups) {
  Grid(1000, 3);
  Sums(0, [](int32_t i) { return i; });
  Sums(1, [](int32_t) { return 2.0; });
  Sums(2, [](int32_t) { return 7.0; });
  model.Weights.Put(0, 2);
  model.Weights.Put(1, -1);
  model.Weights.Put(2, 5);
  model.UseWeights.Put(2, 0);  // counts as 0, not as missing
  // A missing sum adds nothing: at point 500 only the first group counts.
  model.GroupSums[1].Put(500, MissingValue);

  // The first point is 1000 - useLast, so 700 starts at 300 and 1 leaves two points, 999 and 1000.
  // A negative count covers the whole grid, and one reaching past the start is held at point 1.
  const struct {
    int32_t useLast;
    int32_t first;
  } cases[] = {{700, 300}, {-1, 1}, {999, 1}, {5000, 1}, {1, 999}};
  for (const auto& c : cases) {
    model.Combine(0, false, c.useLast);
    EXPECT_EQ(model.Combined.Get(0), MissingValue) << c.useLast;
    EXPECT_EQ(model.Combined.Get(c.first - 1), MissingValue) << c.useLast;
    EXPECT_DOUBLE_EQ(model.Combined.Get(c.first), 2.0 * c.first - 2) << c.useLast;
    EXPECT_DOUBLE_EQ(model.Combined.Get(1000), 1998) << c.useLast;
    // The first group alone gives 2 x 500 = 1000 here, where the second would have taken off 2.
    // When the range starts at 999 the point is not covered and stays missing.
    EXPECT_DOUBLE_EQ(model.Combined.Get(500), c.first <= 500 ? 1000 : MissingValue) << c.useLast;
  }

  // An unused group alone gives 0 from the first point on.
  model.UseWeights.Put(0, 0);
  // Now all three groups are switched off, yet covered points read 0 while those before the range
  // stay missing.
  model.UseWeights.Put(1, 0);
  model.Combine(0, false, 700);
  EXPECT_EQ(model.Combined.Get(299), MissingValue);
  EXPECT_EQ(model.Combined.Get(300), 0);
  EXPECT_EQ(model.Combined.Get(1000), 0);
}

// The marks hold the size of the speed without its sign. The largest speed here is 10, so the
// limit is 2: -1 is marked as 1 and 2 as 2, while 4 and -10 are left out.
TEST_F(CombineTest, QuietMarksKeepTheSmallSpeedsUpToAFifthOfTheLargest) {
  Grid(5, 1);
  model.Weights.Put(0, 1);
  Diffs(0, {4, -1, 2, -10});
  model.Combine(0, false, -1);
  EXPECT_EQ(model.QuietMarks.Get(1), MissingValue);
  EXPECT_EQ(model.QuietMarks.Get(2), 1);
  EXPECT_EQ(model.QuietMarks.Get(3), 2);  // 0.2 x 10 stays
  EXPECT_EQ(model.QuietMarks.Get(4), MissingValue);
  EXPECT_EQ(model.CombinedDiff.Get(4), -10);
  EXPECT_EQ(model.CombinedDiff.Get(5), MissingValue);  // the last point has no change
}

// A crossing is placed by a straight line between two neighbouring points, at i + a / (a - b): for
// -3 and 1 that is 10 + 3 / 4. A speed of exactly 0 counts at its own point, and a missing
// neighbour gives no crossing.
TEST_F(CombineTest, ZeroCrossingsLieWhereTheSpeedChangesSign) {
  const struct {
    double a, b;
    std::vector<double> crossings;
  } cases[] = {
      {2, -2, {10.5}},
      {0, 0, {10}},
      {-3, 1, {10.75}},
      {0, 5, {10}},
      {1, 1, {}},
      {MissingValue, -1, {}},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh grid, so its weight has to be put again before Combine.
    Grid(20, 1);
    model.Weights.Put(0, 1);
    model.GroupDiffs[0].Put(10, c.a);
    model.GroupDiffs[0].Put(11, c.b);
    model.Combine(0, false, -1);
    // Stops here on a wrong count, since the loop below indexes the list by the expected
    // crossings.
    ASSERT_EQ(model.ZeroCross.Count(), static_cast<int32_t>(c.crossings.size())) << c.a << " " << c.b;
    for (size_t k = 0; k < c.crossings.size(); ++k)
      EXPECT_DOUBLE_EQ(model.ZeroCross.Get(static_cast<int32_t>(k)), c.crossings[k]);
  }
}

TEST_F(CombineTest, TheInverseTurnsTheCurvesButNotTheMarksAndTheCrossings) {
  Grid(6, 1);
  model.Weights.Put(0, 1.5);
  Sums(0, [](int32_t i) { return i * i; });
  Diffs(0, {4, -1, 2, -10});
  model.Combine(0, false, -1);
  // Copies are needed because the second Combine rewrites these same lists.
  const std::vector<double> combined(model.Combined.Values().begin(), model.Combined.Values().end());
  const std::vector<double> speed(model.CombinedDiff.Values().begin(), model.CombinedDiff.Values().end());
  const std::vector<double> quiet(model.QuietMarks.Values().begin(), model.QuietMarks.Values().end());
  const std::vector<double> cross(model.ZeroCross.Values().begin(), model.ZeroCross.Values().end());
  model.Combine(0, true, -1);
  for (int32_t i = 0; i <= 6; ++i) {
    // Missing values must stay missing: negated, the marker would pass for a real number.
    const auto turned = [](double v) { return v == MissingValue ? v : -v; };
    EXPECT_EQ(model.Combined.Get(i), turned(combined[static_cast<size_t>(i)])) << i;
    EXPECT_EQ(model.CombinedDiff.Get(i), turned(speed[static_cast<size_t>(i)])) << i;
    EXPECT_EQ(model.QuietMarks.Get(i), quiet[static_cast<size_t>(i)]) << i;
  }
  // Negating both speeds leaves a / (a - b) as it was, so the crossings do not move.
  EXPECT_EQ(std::vector<double>(model.ZeroCross.Values().begin(), model.ZeroCross.Values().end()),
            cross);
}

// A smoothing of 1 averages a point with one neighbour on each side. That turns point 2 from -3 to
// 1, so the order of the two steps matters.
TEST_F(CombineTest, TheDrawnSpeedIsSmoothedAfterTheCrossingsAreTaken) {
  Grid(6, 1);
  model.Weights.Put(0, 1);
  Diffs(0, {3, -3, 3, -3, 3});
  model.Combine(1, false, -1);
  EXPECT_EQ(model.ZeroCross.Count(), 4);  // at 1.5, 2.5, 3.5 and 4.5, from the unsmoothed speed
  EXPECT_DOUBLE_EQ(model.CombinedDiff.Get(2), 1);  // (3 - 3 + 3) / 3
}

TEST_F(CombineTest, NothingIsCombinedBeforeACalculationOrWithoutGroups) {
  Grid(10, 0);
  model.Combine(0, false, -1);
  for (int32_t i = 0; i <= 10; ++i) {
    EXPECT_EQ(model.Combined.Get(i), MissingValue);
    EXPECT_EQ(model.CombinedDiff.Get(i), MissingValue);
  }
  EXPECT_EQ(model.ZeroCross.Count(), 0);

  Grid(10, 1);
  model.Weights.Put(0, 1);
  Sums(0, [](int32_t) { return 3.0; });
  // Cleared after Grid, which sets it; the group, weight and sums are all in place, so the flag
  // alone holds Combine back.
  model.Calculated = false;
  model.Combine(0, false, -1);
  EXPECT_EQ(model.Combined.Get(5), MissingValue);
}

// Deleting the middle group drops its two events, and group 2 becomes group 1 with its header and
// its weight of 4.
TEST_F(CombineTest, DeletingAGroupTakesItsEventsAndRenumbersTheLaterOnes) {
  Grid(10, 3);
  for (int32_t g : {0, 1, 2, 1, 2}) {
    events::EventRecord e = models_test::ConstantEvent();
    e.GrInd = g;
    // The weight 1 + g records the group an event started in, so the survivors can be recognised
    // after renumbering: weights 1, 3, 3 in groups 0, 1, 1.
    model.Events.AddEvent(e, std::nullopt, {1.0 + g, MissingValue, MissingValue, 2.7});
  }
  model.Headers = {"A", "B", "C"};
  model.Weights.Put(2, 4);
  model.DeleteGroup(1);
  EXPECT_EQ(model.CountGroups, 2);
  EXPECT_EQ(model.Headers, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(model.Weights.Get(1), 4);
  EXPECT_EQ(model.GroupSums.size(), 2u);
  ASSERT_EQ(model.Events.Count(), 3);
  for (int32_t e = 0; e < 3; ++e) {
    EXPECT_EQ(model.Events.ItemRef(e).Event.GrInd, e == 0 ? 0 : 1);
    EXPECT_EQ(model.Events.ItemRef(e).Weight, e == 0 ? 1 : 3);
  }
  model.DeleteGroup(2);  // no such group
  EXPECT_EQ(model.CountGroups, 2);
}

// Starts one group below the limit, so the first AddGroup fills the last place and the second must
// fail without changing the count or the headers.
TEST_F(CombineTest, AGroupBeyondTheLastAFileCanHoldIsRefused) {
  Grid(4, bradley::MaxBradleyGroups - 1);
  EXPECT_TRUE(model.AddGroup("Last").ok());
  EXPECT_EQ(model.CountGroups, bradley::MaxBradleyGroups);
  EXPECT_EQ(model.Weights.Get(bradley::MaxBradleyGroups - 1), 1);
  // Four points plus the unused index 0.
  EXPECT_EQ(model.GroupSums.back().Count(), 5);
  const foundation::Outcome refused = model.AddGroup("One more");
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.message(), bradley::TooManyGroupsMessage);
  EXPECT_EQ(model.CountGroups, bradley::MaxBradleyGroups);
  EXPECT_EQ(model.Headers.size(), static_cast<size_t>(bradley::MaxBradleyGroups));
}

}  // namespace
