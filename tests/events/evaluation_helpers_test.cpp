// The objects near a point of a pattern: the arc either way round, both ends of the orb, points
// given outside one turn, and objects without a position; and the objects near every point of
// an apex, found at once, as near each point alone, and the patterns they let hold.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
