// The evaluation helpers against worked values: harmonics, values between others, ranges
// entered during a step, differences and midpoints, the moments interpolated from samples, the
// orbit elements, the Moon's last aspects and the picture's side; and the objects near a point
// of a pattern: the arc either way round, both ends of the orb, points given outside one turn,
// and objects without a position; and the objects near every point of an apex, found at once,
// as near each point alone, and the patterns they let hold.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/aspect_definitions.h"
#include "chartdata/option_arrays.h"

#include "events/evaluation_helpers.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace {

using events::ObjectsNearPoint;
using events::PatternAngles;
using events::PatternHolds;
using events::PatternPointsNear;
using events::SlotPositions;
using foundation::ObjectSet;

// The values printed beside the helpers, and a few more worked by hand.
TEST(EvaluationHelpers, WorkedValues) {
  using events::CombineValues;
  using events::HarmonicValue;
  using events::ValueBetween;
  EXPECT_DOUBLE_EQ(HarmonicValue(3, 0, 130), 30);
  EXPECT_DOUBLE_EQ(HarmonicValue(2, 5, 20), 40);
  EXPECT_DOUBLE_EQ(HarmonicValue(2, 5, -100), -200);   // linear: not reduced
  EXPECT_DOUBLE_EQ(HarmonicValue(4, 3, 200), 200);     // longitude with latitude: unchanged
  EXPECT_DOUBLE_EQ(HarmonicValue(2, 8, 350), 340);     // mundane positions are angles
  EXPECT_TRUE(ValueBetween(5, 5, 10));
  EXPECT_TRUE(ValueBetween(10, 7, 5));
  EXPECT_FALSE(ValueBetween(5, 11, 10));
  EXPECT_DOUBLE_EQ(CombineValues(5, 1, 10, 20), 15);
  EXPECT_DOUBLE_EQ(CombineValues(0, -1, 10, 350), 20);
  EXPECT_DOUBLE_EQ(CombineValues(5, -1, 10, 20), -10);
  EXPECT_NEAR(CombineValues(0, 1, 350, 20), 5, 1e-12);  // the midpoint on the shorter arc
  EXPECT_DOUBLE_EQ(CombineValues(6, 1, -4, 2), -1);
  EXPECT_NEAR(events::CosDeg(60), 0.5, 1e-15);

  EXPECT_DOUBLE_EQ(events::CrossingTime(0, 350, 1, 10, 0), 0.5);
  EXPECT_DOUBLE_EQ(events::CrossingTime(2, 10, 3, 4, 7), 2.5);      // backwards
  EXPECT_DOUBLE_EQ(events::CrossingTime(2, 10, 3, 10, 0), 2);       // no motion: the first
  EXPECT_DOUBLE_EQ(events::ParabolaExtremumTime(0, 1, 1, 2, 2, 1), 1);
  // (t - 1.3)^2 + 4 at 10, 11, 12: the vertex at 11.3.
  EXPECT_NEAR(events::ParabolaExtremumTime(10, 5.69, 11, 4.09, 12, 4.49), 11.3, 1e-12);
  // (t - 1.4)^3 at 0, 1, 2, 3, spaced 1: the inflection at 1.4, but for the stored sixth.
  auto cube = [](double t) { return std::pow(t - 1.4, 3); };
  EXPECT_NEAR(events::CubicInflectionTime(0, cube(0), 1, cube(1), 2, cube(2), 3, cube(3)), 1.4,
              1e-11);
}

TEST(EvaluationHelpers, RangesEnteredDuringAStep) {
  struct Case {
    const char* what;
    uint8_t angular;
    double v0, v1, v2, from, to;
    bool holds;
  } cases[] = {
      {"a wide interval holds while the value is in it", 1, 8, 10, 12, 5, 15, true},
      {"and not outside", 1, 14, 16, 18, 5, 15, false},
      {"across 0", 1, 355, 358, 1, 350, 10, true},
      {"a narrow interval passed over within the step", 1, 8, 12, 16, 10, 11, true},
      {"a narrow interval entered and left in the next step", 1, 9.5, 10.5, 11.5, 10, 11, true},
      {"a narrow interval not reached", 1, 2, 6, 9, 10, 11, false},
      {"linear values between", 0, -3, -1, 1, -2, 5, true},
      {"linear values in no arc", 0, 350, 355, 359, 0, 5, false},
      {"a single degree reached in the next step", 1, 28, 29.5, 30.5, 30, 30, true},
      {"a single degree passed in the last step", 1, 29.5, 30.5, 31.5, 30, 30, false},
      {"no third kind of value", 2, 8, 10, 12, 5, 15, false},
  };
  for (const Case& c : cases) {
    double moment = 7;
    EXPECT_EQ(events::RangeCrossing(c.angular, c.v0, c.v1, c.v2, c.from, c.to, 1, 2, true, moment),
              c.holds)
        << c.what;
  }
  // A single degree gives the moment it is reached; an interval leaves the moment alone.
  double moment = 7;
  ASSERT_TRUE(events::RangeCrossing(1, 28, 29.5, 30.5, 30, 30, 1, 2, true, moment));
  EXPECT_DOUBLE_EQ(moment, 1.5);
  moment = 7;
  ASSERT_TRUE(events::RangeCrossing(1, 8, 10, 12, 5, 15, 1, 2, true, moment));
  EXPECT_EQ(moment, 7);
  ASSERT_TRUE(events::RangeCrossing(1, 28, 29.5, 30.5, 30, 30, 1, 2, false, moment));
  EXPECT_EQ(moment, 7);
}

TEST(EvaluationHelpers, OrbitElements) {
  struct Case {
    int slot;
    double T, perihelion, node;
  } cases[] = {
      {4, 0.5, 335.13, 49.16},                                        // 1950.0
      {4, 1.5, 335.13 + 0.44298611111, 49.16 - 0.29502777778},        // a century on
      {2, 0.0, 76.67 - 0.5 * 0.15976944444, 47.74 + 0.5 * 0.12559166667},
      {8, 1.5, 38.31 - 10.381547222, 131.23 + 0.0025594444444},      // Neptune: 27.93
      {8, 5.5, 38.31 - 5 * 10.381547222 + 360, 131.23 + 5 * 0.0025594444444},  // reduced
      {9, -0.5, 222.91 + 1.0469638889, 109.63 - 0.00058888888889},
  };
  for (const Case& c : cases) {
    events::OrbitElement e{};
    ASSERT_TRUE(events::OrbitElementsAt(c.slot, c.T, e)) << c.slot;
    EXPECT_NEAR(e.Perihelion, c.perihelion, 1e-9) << c.slot << " " << c.T;
    EXPECT_NEAR(e.Node, c.node, 1e-9) << c.slot << " " << c.T;
  }
  events::OrbitElement kept{1, 2};
  for (int slot : {0, 1, 10, 30}) EXPECT_FALSE(events::OrbitElementsAt(slot, 1, kept)) << slot;
  EXPECT_EQ(kept.Perihelion, 1);
}

TEST(EvaluationHelpers, TheMoonMeetsAPointBeforeItLeavesItsSign) {
  struct Case {
    const char* what;
    double moon1, moon2, p1, p2;
    bool meets;
  } cases[] = {
      {"a point ahead in the sign", 10, 22, 15, 15.1, true},
      {"a point ahead beyond the step, in the sign", 10, 11, 25, 25, true},
      {"a point in the next sign", 25, 37, 35, 35, false},
      {"a point behind", 10, 22, 5, 5, false},
      {"a point more than 30 degrees ahead", 1, 13, 32, 32, false},
      {"a point moving away faster", 10, 11, 15, 17, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(events::MoonMeetsPoint(c.moon1, c.moon2, c.p1, c.p2), c.meets) << c.what;

  const astro::AspectDefinitionsRecord aspects;
  using foundation::ObjectSet;
  // A sextile (60 degrees) behind the object at 75: the point 15 lies ahead of the Moon.
  EXPECT_TRUE(events::MoonMeetsAspect(ObjectSet{2}, 10, 12, 75, 75, aspects));
  EXPECT_FALSE(events::MoonMeetsAspect(ObjectSet{1}, 10, 12, 75, 75, aspects));
  // The opposition's point is the object's far side.
  EXPECT_TRUE(events::MoonMeetsAspect(ObjectSet{5}, 10, 12, 195, 195, aspects));
  // A step of more than 30 degrees always meets.
  EXPECT_TRUE(events::MoonMeetsAspect(ObjectSet{}, 10, 45, 200, 200, aspects));

  EXPECT_TRUE(events::AspectSideKept(1, 10, 20, 30, 20));  // conjunction: always
  EXPECT_TRUE(events::AspectSideKept(3, 10, 20, 12, 20));
  EXPECT_FALSE(events::AspectSideKept(3, 10, 20, 30, 20));
}

TEST(PatternPoints, ObjectsNearAPoint) {
  SlotPositions sky;
  sky.fill(foundation::MissingValue);
  sky[0] = 10, sky[1] = 350, sky[3] = 190, sky[4] = 0, sky[39] = 359.5;  // slot 2 has none
  const ObjectSet objects = ObjectSet{0, 1, 2, 3, 4, 39};
  struct Case {
    double point, orb;
    ObjectSet near;
  };
  const Case cases[] = {
      {0, 10, {0, 1, 4, 39}},      // both ends of the orb, across 0
      {360, 10, {0, 1, 4, 39}},    // a point a turn on
      {-350, 0, {0}},              // a point a turn back, an orb of nothing
      {180, 10, {3}},              // the end of the orb at the opposite side
      {5, 4.999, {}},              // just outside on either side
      {355, 5, {1, 4, 39}},        // across 0 from the other side
      {0, 180, {0, 1, 3, 4, 39}},  // the whole circle, but not the object without a position
      {725, 5.5, {0, 4, 39}},      // two turns on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point << " within " << c.orb);
    EXPECT_EQ(ObjectsNearPoint(sky, objects, c.orb, c.point).Bits, c.near.Bits);
  }
  // Only the objects asked about.
  EXPECT_EQ(ObjectsNearPoint(sky, ObjectSet{1, 3}, 10, 0).Bits, ObjectSet{1}.Bits);
}

// Objects on both edges of the orb around the points of the apex, just inside and just
// outside, across 0, at orbs where the points' orbs meet or overlap, with apexes at either end
// of a turn and outside it, objects without a position or outside a turn: the points' objects
// found at once for a pattern are those found near each point.
TEST(PatternPoints, ObjectsNearEveryPointOfAnApex) {
  struct Case {
    double apex, orb;
  };
  const Case cases[] = {{10, 3},           {0, 3},     {359.9999999999, 3}, {180, 0},
                        {123.25, 6},       {47.5, 2.5}, {300, 17},          {-5, 3},
                        {725, 4},          {90, 89.5},  {200, 120},         {1e-12, 1e-9}};
  const chartdata::OrbFigureRecord figure;
  int holding = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "apex " << c.apex << " within " << c.orb);
    std::vector<double> values;
    for (double angle : {60.0, 72.0, 90.0, 150.0, 180.0, 216.0, 288.0})
      for (double side : {1.0, -1.0})
        for (double off : {c.orb, -c.orb, c.orb + 1e-9, -c.orb * 0.999999})
          values.push_back(std::fmod(std::fmod(c.apex + side * angle + off, 360) + 360, 360));
    SlotPositions sky;
    sky.fill(foundation::MissingValue);
    ObjectSet objects;
    for (int s = 0; s < 40; ++s) {
      if (s == 7) continue;  // no position
      objects.Include(s);
      if (static_cast<size_t>(s) < values.size()) sky[s] = values[s];
    }
    sky[9] = c.apex + 60 + 360;  // outside a turn
    sky[11] = c.apex - 180;
    // One apex's points kept for every pattern, as a scan keeps them; a pattern that holds is
    // one the points say may hold.
    PatternPointsNear kept;
    for (int pattern = 1; pattern <= events::NumPatterns; ++pattern) {
      double strength = 0, alone = 0;
      const bool holds = PatternHolds(pattern, sky, objects, c.orb, c.apex, figure, strength, &kept);
      EXPECT_EQ(PatternHolds(pattern, sky, objects, c.orb, c.apex, figure, alone), holds);
      EXPECT_EQ(alone, strength);
      if (holds) {
        EXPECT_TRUE(events::PatternMayHold(pattern, kept)) << "pattern " << pattern;
      }
      holding += holds;
    }
    for (int i = 0; i < events::NumPatternAngles; ++i)
      for (int side = 0; side < 2; ++side) {
        const double point =
            foundation::RealMod(360, c.apex + (side == 0 ? PatternAngles[i] : -PatternAngles[i]));
        const ObjectSet near = ObjectsNearPoint(sky, objects, c.orb, point);
        uint64_t bits = 0;
        for (int s = 0; s < 40; ++s) bits |= uint64_t{near.Contains(s)} << s;
        EXPECT_EQ(kept.Near[side][i], bits) << "angle " << PatternAngles[i] << " side " << side;
      }
  }
  EXPECT_GE(holding, 10);  // the skies hold patterns
}

}  // namespace
