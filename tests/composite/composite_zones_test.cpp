// The predictable and active zones: the split intervals of the bars, the agreement of split
// composites at the correlation bound, the marking of strong moves with its first-run choice of
// points or zones, and the active zone of turning points that keep to one phase of the Moon.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "composite/composite_analysis.h"
#include "composite/composite_zones.h"
#include "composite_test_support.h"

namespace {

using namespace composite;
using composite_test::CompositeFixture;
using foundation::MissingValue;

TEST(CompositeZones, SplitIntervalsOfTheLearningBars) {
  struct Case {
    int32_t bar, mode, l, k, first, end, interval;
  };
  for (const Case& c : {Case{1, UseAllPoints, 100, 3, 0, 0, 1}, Case{33, UseAllPoints, 100, 3, 0, 0, 1},
                        Case{34, UseAllPoints, 100, 3, 0, 0, 2}, Case{100, UseAllPoints, 100, 3, 0, 0, 3},
                        Case{1, UseAllPoints, 2, 3, 0, 0, 0},  // fewer bars than intervals
                        Case{9, DependingOnPeriod, 100, 3, 10, 40, 0},
                        Case{10, DependingOnPeriod, 100, 3, 10, 40, 1},
                        Case{39, DependingOnPeriod, 100, 3, 10, 40, 3},
                        Case{40, DependingOnPeriod, 100, 3, 10, 40, 0}})
    EXPECT_EQ(SplitIntervalOf(c.bar, c.mode, c.l, c.k, c.first, c.end), c.interval)
        << c.bar << " " << c.mode;
}

// The window counts from sorted positions are those of testing each position: windows that run
// across 0°, positions on a window's ends, a period shorter and one longer than the circle, and
// a signed range.
TEST(CompositeZones, WindowCountsEqualTheMembershipOfEachPosition) {
  struct Case {
    bool cyclic;
    double period, lo, hi;
  };
  for (const Case& c : {Case{true, 360, 0, 360}, Case{true, 180, 0, 180}, Case{true, 720, 0, 720},
                        Case{false, 360, -30, 30}}) {
    std::vector<double> positions;
    for (int i = 0; i < 500; ++i) positions.push_back(c.lo + std::fmod(i * 37.77, c.hi - c.lo));
    for (int s = 0; s <= 60; ++s) positions.push_back(c.lo + (c.hi - c.lo) * s / 60 - (c.hi - c.lo) / 12);
    positions.push_back(MissingValue);
    WindowCounter counter;
    counter.Assign(positions, c.cyclic, c.period);
    const double w = (c.hi - c.lo) / 6;
    for (int s = 0; s <= 60; ++s) {
      const double x = c.lo + (c.hi - c.lo) * s / 60;
      double brute = 0;
      for (double p : positions)
        if (p != MissingValue && WindowCounter::Inside(c.cyclic, c.period, x - w / 2, x + w / 2, p)) ++brute;
      EXPECT_EQ(counter.Count(x - w / 2, x + w / 2), brute) << c.period << " window " << s;
    }
  }
}

// Split composites whose grouped cells 0..4 hold X and Y: r = 0.1 exactly agrees, a hair less
// does not; a pair with one common cell has no correlation and agrees without adding to the sum.
TEST(CompositeZones, SplitCompositesAgreeFromACorrelationOfOneTenth) {
  const auto splits = [](const std::array<double, 5>& X, const std::array<double, 5>& Y) {
    std::array<foundation::TDistribution, 2> d;
    for (int j = 0; j < 2; ++j) {
      d[j].SetRange(0, 360);
      for (int k = 0; k < 5; ++k) d[j].AddValue(k * 10 + 5, (j == 0 ? X : Y)[k]);
      d[j].Regroup({.Width = 10, .Average = true});
    }
    return d;
  };
  const std::array<double, 5> x{2, 1, -1, -2, 0}, y{-1, 0, 1, -2, 2};
  double sum = 0;
  auto d = splits(x, y);
  EXPECT_TRUE(SplitIntervalsAgree(d, 0, 4, sum));
  EXPECT_DOUBLE_EQ(sum, 0.1);
  std::array<double, 5> below;
  for (int k = 0; k < 5; ++k) below[k] = y[k] - 1e-4 * x[k];
  d = splits(x, below);
  EXPECT_FALSE(SplitIntervalsAgree(d, 0, 4, sum));
  EXPECT_TRUE(SplitIntervalsAgree(d, 2, 2, sum));
  EXPECT_EQ(sum, 0);
  // The split test wants a defined correlation that is not negative.
  EXPECT_TRUE(SplitPairsCorrelate(d, 0, 4));
  EXPECT_FALSE(SplitPairsCorrelate(d, 2, 2));
}

// A close that jumps by 3 % on Count days: each jump is one marked bar; on the window's first
// marking more than 360 of them show the zones alone.
TEST(CompositeZones, StrongMovesAreMarkedAndManyHideThePoints) {
  for (const int count : {360, 361}) {
    CompositeFixture f(2000, [count](double t) {
      const int jumps = t <= 10 ? 0 : std::min(count, static_cast<int>((t - 11) / 4) + 1);
      return jumps % 2 == 0 ? 100.0 : 103.0;
    });
    CompositeAnalysis a(f.World());
    CompositeOptions o = composite_test::Options(0, 1, 0, 0, TargetSimpleIndex);
    o.ZoneKind = ZoneStrongMoves;
    a.MarkActiveZonePoints(o);
    EXPECT_EQ(a.MarkedCount, count);
    EXPECT_EQ(a.ZoneMarks.Get(f.model->TimeToNearestBar(f.prices.Bar(11).Time)), 1);
    EXPECT_EQ(a.ZoneMarks.Get(f.model->TimeToNearestBar(f.prices.Bar(15).Time)), -1);
    EXPECT_EQ(a.ShowPoints, count <= 360) << count;
    EXPECT_TRUE(a.ShowZones);
    // Each control group holds one bar per mark, all of the learning interval.
    int32_t controls = 0;
    for (int32_t g = 0; g < f.model->DynBarCount(); ++g) controls += a.ControlMarks[0].Get(g) != 0;
    EXPECT_LE(controls, count);
    EXPECT_GT(controls, count * 9 / 10);
  }
}

// A price that tops when the Moon stands 130° ahead of the Sun: the tops' zone is an active
// zone about 130°, the bottoms' about 310°, and the texts name them.
TEST(CompositeZones, TurningPointsOfOnePhaseMakeAnActiveZone) {
  CompositeFixture f(2000, composite_test::LunarCloses(130));
  CompositeAnalysis a(f.World());
  CompositeOptions o = composite_test::Options(0, 1, 0, 0, TargetSimpleIndex);
  o.AccuracyItem = 3;
  a.StatisticsLevel = 1;
  a.MarkActiveZonePoints(o);
  EXPECT_GT(a.MarkedCount, 90);  // a top and a bottom a month
  a.Calculate(o);
  EXPECT_TRUE(a.ActiveZonePresent);
  // The zones, a window's width wide about each phase, and nothing opposite.
  for (const double x : {120.0, 130.0, 140.0}) {
    EXPECT_GE(a.PlusZoneDistribution.GetValue(nullptr, x), o.CriticalChi) << x;
    EXPECT_GE(a.MinusZoneDistribution.GetValue(nullptr, x + 180), o.CriticalChi) << x;
    EXPECT_LT(a.PlusZoneDistribution.GetValue(nullptr, x + 180), o.CriticalChi) << x;
    EXPECT_LT(a.MinusZoneDistribution.GetValue(nullptr, x), o.CriticalChi) << x;
  }
  EXPECT_EQ(a.ActiveZoneText.rfind("The <b>top turning point</b> happen more often in these intervals:<br>", 0), 0u);
  EXPECT_NE(a.ActiveZoneText.find("The <b>bottom turning point</b>"), std::string::npos);
  EXPECT_NE(a.ActiveZoneText.find("contol,chi sq.="), std::string::npos);
  // The kind "Empty" marks nothing: no zone.
  o.ZoneKind = ZoneEmpty;
  a.MarkActiveZonePoints(o);
  a.Calculate(o);
  EXPECT_EQ(a.MarkedCount, 0);
  EXPECT_FALSE(a.ActiveZonePresent);
  EXPECT_TRUE(a.ActiveZoneText.empty());
}

// Split into three on a cycle that the price keeps throughout: the composites agree, the test
// passes and the predictable zones cover the axis, written as angles.
TEST(CompositeZones, AKeptCycleIsPredictable) {
  CompositeFixture f(2000, composite_test::LunarCloses(130));
  CompositeAnalysis a(f.World());
  CompositeOptions o = composite_test::Options(0, 1, 0, 0, TargetSimpleIndex);
  o.AccuracyItem = 5;  // 5°
  o.Split = true;
  o.ZonesCalculate = true;
  o.Term.BasicIntervalMode = UseAllPoints;
  a.Calculate(o);
  ASSERT_TRUE(a.SplitAllowed);
  EXPECT_TRUE(a.Predictable);
  int32_t zones = 0;
  for (double v : a.PredictableProfile.Values()) zones += v != MissingValue;
  EXPECT_GT(zones, a.CompositeDistribution.LastCell() / 2);
  EXPECT_NE(a.PredictableZoneText.find(" - "), std::string::npos);
  EXPECT_LE(a.PredictableZoneText.size(), 255u);
}

}  // namespace
