// The composite window's computation over a history whose sky is known bar by bar: the term
// values and ranges of the coordinates and harmonics, the composite of a price that follows the
// Moon's phase, its projection beyond the last bar and its correlation, the sampling of the
// index on the grid, the Synodic algorithm's cycles, and the rules for pairs without a period
// and for a spread narrower than a cell.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "composite/composite_analysis.h"
#include "composite/harmonics.h"
#include "composite_test_support.h"
#include "foundation/binary_io.h"
#include "foundation/time_scale.h"

namespace {

using namespace composite;
using composite_test::CompositeFixture;
using composite_test::LunarCloses;
using composite_test::MoonSunAngle;
using foundation::IsMissing;
using foundation::MissingValue;

// The days after the first bar of grid bar I (one day a step).
double DayOf(const CompositeFixture& F, int32_t I) {
  return (F.model->BarTime(I) - F.model->StartTime) / foundation::OneDay;
}

// The position of the largest grouped value.
double PeakPosition(const foundation::TDistribution& D) {
  int best = 0;
  for (int k = 1; k <= D.LastCell(); ++k)
    if (!IsMissing(D.GroupValues()[k]) &&
        (IsMissing(D.GroupValues()[best]) || D.GroupValues()[k] > D.GroupValues()[best]))
      best = k;
  const double w = (D.GetRangeMax() - D.GetRangeMin()) / (D.LastCell() + 1);
  return D.GetRangeMin() + (best + 0.5) * w;
}

TEST(CompositeAnalysis, HarmonicItemsAndTheirValues) {
  struct Case {
    int item;
    double value;
    const char* text;
  };
  for (const Case& c : {Case{0, 1, "1H"}, Case{63, 64, "64H"}, Case{64, 0.5, "1/2H"},
                        Case{69, 0.2, "1/5H"}, Case{72, 0.8, "4/5H"}, Case{73, 0.3, "Manual 1"},
                        Case{-1, 1, ""}})
    EXPECT_DOUBLE_EQ(HarmonicValue(c.item), c.value) << c.item;
  EXPECT_EQ(HarmonicItemText(64), "1/2H");
  EXPECT_EQ(HarmonicItemText(73), "Manual 1");
  EXPECT_DOUBLE_EQ(HarmonicValue(73, 0), 1);  // a value of 0 counts as 1
  // A harmonic back to its item: the fractions within 1e-5, otherwise the nearest whole one.
  EXPECT_EQ(HarmonicItemOf(1.0000001), 0);
  EXPECT_EQ(HarmonicItemOf(0.6666667), 66);
  EXPECT_EQ(HarmonicItemOf(2.4), 1);
  EXPECT_EQ(HarmonicItemOf(0.3), ManualHarmonicItem);
}

// The term of every bar follows the sky: the angle folded by the harmonic's period, or for a
// fractional harmonic the unwound angle folded, so "1/2H" needs two synodic months to run
// through its 720°.
TEST(CompositeAnalysis, TermValuesFoldTheAngleIntoThePeriod) {
  CompositeFixture f(800, LunarCloses(0));
  struct Case {
    int item;
    double period;
  };
  for (const Case& c : {Case{0, 360}, Case{1, 180}, Case{64, 720}}) {
    CompositeAnalysis a(f.World());
    const CompositeOptions o = composite_test::Options(0, 1, 0, c.item, TargetSimpleIndex);
    a.Calculate(o);
    ASSERT_TRUE(a.CoordinatesAvailable);
    EXPECT_DOUBLE_EQ(a.Period, c.period);
    EXPECT_EQ(a.RangeMin, 0);
    EXPECT_DOUBLE_EQ(a.RangeMax, c.period);
    double top = 0;
    for (int32_t i = 1; i <= f.model->DynBarCount(); ++i) {
      const double x = a.CoordinateSeries->GetValue(i);
      top = std::max(top, x);
      if (c.item == 64) continue;
      EXPECT_NEAR(x, FoldToPeriod(MoonSunAngle(DayOf(f, i)), c.period), 1e-6) << i;
      // "2H": a bar with the Moon 200° ahead of the Sun contributes at 20.
      if (c.item == 1 && std::fabs(MoonSunAngle(DayOf(f, i)) - 200) < 1) {
        EXPECT_NEAR(x, 20, 1);
      }
    }
    EXPECT_GT(top, c.period * 0.97);
  }
}

// Latitude and declination are the values themselves over their scanned range; a pair that
// never runs a full circle is its signed elongation, unfolded, with the declination's orb and
// without wrapping.
TEST(CompositeAnalysis, ScannedRangesOfSignedTerms) {
  CompositeFixture f(800, LunarCloses(0));
  struct Case {
    int a, b;
    uint8_t code;
    bool non_cycling;
    double orb;
  };
  for (const Case& c : {Case{0, 2, 0, true, 7}, Case{1, 1, 5, false, 7}, Case{1, 1, 4, false, 1}}) {
    CompositeAnalysis a(f.World());
    a.Calculate(composite_test::Options(c.a, c.b, c.code, 0, TargetSimpleIndex));
    ASSERT_TRUE(a.CoordinatesAvailable) << int(c.code);
    double lo = 1e9, hi = -1e9;
    for (int32_t i = 1; i <= f.model->DynBarCount(); ++i) {
      lo = std::min(lo, a.CoordinateSeries->GetValue(i));
      hi = std::max(hi, a.CoordinateSeries->GetValue(i));
    }
    EXPECT_LT(lo, 0) << int(c.code);  // signed, not folded
    EXPECT_EQ(a.RangeMin, std::nearbyint(lo) - 1);
    EXPECT_EQ(a.RangeMax, std::nearbyint(hi) + 1);
    EXPECT_EQ(a.NonCycling, c.non_cycling);
    EXPECT_FALSE(a.Wrap);
    EXPECT_DOUBLE_EQ(a.Orb, c.orb);
  }
}

// A price that peaks when the Moon stands 130° ahead of the Sun: the composite of the
// Sun-Moon angle peaks there, its projection beyond the last price repeats the planted cycle,
// and it correlates with the target on the verifying interval.
TEST(CompositeAnalysis, CompositeOfAPlantedCyclePeaksAtItsPhase) {
  CompositeFixture f(2000, LunarCloses(130));
  CompositeAnalysis a(f.World());
  CompositeOptions o = composite_test::Options(0, 1, 0, 0, TargetSimpleIndex);
  o.AccuracyItem = 3;  // 1°
  a.Calculate(o);
  EXPECT_NEAR(PeakPosition(a.CompositeDistribution), 130, 3);
  // The projection after the last price bar.
  const int32_t last = f.model->TimeToNearestBar(f.prices.TimeMax);
  int32_t future = 0;
  for (int32_t i = last + 1; i <= f.model->DynBarCount(); ++i, ++future)
    EXPECT_NEAR(a.CompositeCurve->GetValue(i), LunarCloses(130)(DayOf(f, i)), 0.6) << i;
  EXPECT_GT(future, 50);
  // "Auto Adjust" on the same price: the oscillator's composite still follows the cycle.
  o.Term.Algorithm = TargetAutoAdjust;
  a.Calculate(o);
  EXPECT_EQ(a.AutoAdjustWindowBars, 5);  // 0.2 x 29.53 days cut to whole bars, at least 5
  EXPECT_GT(a.IntervalCorr, 0.9);
  bool red = false;
  EXPECT_EQ(a.CorrelationText(o, red).rfind("Correlation=", 0), 0u);
  EXPECT_TRUE(red);
  EXPECT_EQ(a.TargetText(o),
            "Target Function=relative oscillator for Close (Period=5) (Orb=24\u00b0)");
}

// The index is taken from the last price bar at or before each grid bar while that lies less
// than three bar steps away; across a longer gap the grid bars stay without a target.
TEST(CompositeAnalysis, TheIndexRepeatsOverShortGapsOnly) {
  CompositeFixture f(60, [](double t) { return t >= 20 && t < 30 ? MissingValue : 100 + t; });
  astro::TDArray target(1, f.model->DynBarCount());
  SampleIndexOnGrid(*f.model, prices::QuantityDefinition(3), target);
  for (int32_t i = 1; i <= 60; ++i) {
    const double day = std::nearbyint(DayOf(f, i));
    const double expected = day < 20 ? 100 + day : day < 22 ? 119 : day < 30 ? MissingValue : 100 + day;
    EXPECT_EQ(target.GetValue(i), expected) << day;
  }
  // The bars after the history: two days' repeat, then nothing.
  EXPECT_EQ(target.GetValue(61), 159);
  EXPECT_EQ(target.GetValue(62), 159);
  EXPECT_TRUE(IsMissing(target.GetValue(63)));
}

// The Synodic algorithm with "2H": a new cycle wherever the unwound angle crosses a multiple of
// 180°, the reference price reset there (the target is 0 at a cycle's first bar), and every
// finished cycle tilted to end where it began (0 again at its last bar).
TEST(CompositeAnalysis, SynodicCyclesEndAtEveryCrossingOfThePeriod) {
  CompositeFixture f(700, LunarCloses(40));
  CompositeAnalysis a(f.World());
  a.Calculate(composite_test::Options(0, 1, 0, 1, TargetSynodic));
  const int32_t last = f.prices.Count();  // one grid bar a day, the prices first
  const auto cycle = [&](int32_t i) {
    return std::floor((30 + 360 * DayOf(f, i) / composite_test::SynodicMonthDays()) / 180);
  };
  std::set<int32_t> expected{1};
  for (int32_t i = 1; i < last - 1; ++i)
    if (cycle(i) != cycle(i + 1)) expected.insert({i - 1, i});
  ASSERT_GT(expected.size(), 80u);
  std::set<int32_t> zeros;
  for (int32_t i = 1; i < last - 2; ++i)
    if (std::fabs(a.Target->GetValue(i)) < 1e-12) zeros.insert(i);
  expected.erase(last - 2);
  EXPECT_EQ(zeros, expected);
}

// Split controls: more than 1.2 cycles in each interval; a pair without a period has no cycles
// to split and none to judge a correlation by.
TEST(CompositeAnalysis, SplitAndCorrelationNeedKnownCycles) {
  struct Case {
    double cycles;
    int32_t k;
    bool split, enough;
  };
  for (const Case& c : {Case{3, 3, false, true}, Case{3.7, 3, true, true}, Case{2, 2, false, false},
                        Case{MissingValue, 3, false, false}}) {
    EXPECT_EQ(SplitAllowedFor(c.cycles, c.k), c.split) << c.cycles;
    EXPECT_EQ(EnoughCycles(c.cycles, 2), c.enough) << c.cycles;
  }
}

// "In Mundo" takes its orb as it is, 0 included, and a spread narrower than a cell still puts
// every value into the composite.
TEST(CompositeAnalysis, InMundoWithOrbZeroKeepsItsValues) {
  CompositeFixture f(400, LunarCloses(0));
  CompositeAnalysis a(f.World());
  CompositeOptions o = composite_test::Options(0, 0, 8, 0, TargetSimpleIndex);
  o.Term.OrbMundo = 0;
  o.Term.BasicIntervalMode = UseAllPoints;
  a.Calculate(o);
  ASSERT_TRUE(a.CoordinatesAvailable);
  EXPECT_EQ(a.Orb, 0);
  double weight = 0;
  for (double c : a.CompositeDistribution.Counts()) weight += c;
  EXPECT_EQ(weight, f.profile->TrainingEndBar());  // one per bar of the learning interval
}

// Bodies the coordinate does not take compute nothing and keep the last composite.
TEST(CompositeAnalysis, BodiesWithoutTheCoordinateKeepTheLastComposite) {
  CompositeFixture f(400, LunarCloses(0));
  CompositeAnalysis a(f.World());
  a.Calculate(composite_test::Options(0, 1, 0, 0, TargetSimpleIndex));
  const double before = a.CompositeCurve->GetValue(10);
  a.Calculate(composite_test::Options(0, 1, 2, 0, TargetSimpleIndex));  // no heliocentric Moon
  EXPECT_FALSE(a.CoordinatesAvailable);
  EXPECT_EQ(a.CompositeCurve->GetValue(10), before);
}

}  // namespace
