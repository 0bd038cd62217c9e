// Keeping crowded glyphs apart: the relaxation of the radial presentation and the lane layout.

#include "chartdata/glyph_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace {

using namespace chartdata;
using foundation::ObjectArray;

const foundation::ObjectSet kCusps = foundation::ObjectSet::Range(18, 29);

struct Ring {
  ObjectArray positions{};
  GlyphFlags flags{};
  void Put(int slot, double lon) {
    positions[slot] = lon;
    flags[slot] = 1;
  }
};

double At(const Ring& r, const ObjectArray& shift, int k) {
  return foundation::RealMod(360, r.positions[k] + shift[k]);
}

// The least distance along the circle between the glyphs of the given slots.
double LeastGap(const Ring& r, const ObjectArray& shift, std::initializer_list<int> slots) {
  double least = 360;
  for (int a : slots)
    for (int b : slots)
      if (a < b) least = std::min(least, std::fabs(foundation::AngleDiff(At(r, shift, a),
                                                                         At(r, shift, b))));
  return least;
}

TEST(GlyphRelaxation, TwoNeighboursEndAGlyphApartAroundTheirMean) {
  Ring r;
  r.Put(0, 100);
  r.Put(1, 101);
  foundation::RandomGenerator random(1);
  ObjectArray shift;
  SpreadGlyphs(r.positions, r.flags, kCusps, shift, 4, random);
  EXPECT_GE(LeastGap(r, shift, {0, 1}), 4 * 0.98);
  EXPECT_LE(LeastGap(r, shift, {0, 1}), 4 * 1.05);
  EXPECT_NEAR((At(r, shift, 0) + At(r, shift, 1)) / 2, 100.5, 0.2);
  EXPECT_EQ(r.positions[0], 100);  // the pointer lines keep the true positions
}

TEST(GlyphRelaxation, ACrowdedStelliumSpreadsAndCuspsStay) {
  Ring r;
  const double lons[] = {10, 10.5, 11, 11.2, 12, 12.5};
  for (int k = 0; k < 6; ++k) r.Put(k, lons[k]);
  r.Put(18, 11);  // a cusp in the middle of them
  r.Put(21, 12);
  foundation::RandomGenerator random(7);
  ObjectArray shift;
  const double S = 3;
  SpreadGlyphs(r.positions, r.flags, kCusps, shift, S, random);
  EXPECT_GE(LeastGap(r, shift, {0, 1, 2, 3, 4, 5}), S * 0.98);
  EXPECT_EQ(shift[18], 0);
  EXPECT_EQ(shift[21], 0);
  // The same seed places them the same way.
  foundation::RandomGenerator again(7);
  ObjectArray second;
  SpreadGlyphs(r.positions, r.flags, kCusps, second, S, again);
  EXPECT_EQ(second, shift);
}

TEST(GlyphRelaxation, TheGlyphsKeepTheOrderOfTheirObjects) {
  Ring r;
  const double lons[] = {113, 113.5, 115, 114.2, 112.9, 116};
  for (int k = 0; k < 6; ++k) r.Put(k, lons[k]);
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    foundation::RandomGenerator random(seed);
    ObjectArray shift;
    SpreadGlyphs(r.positions, r.flags, kCusps, shift, 3, random);
    for (int a = 0; a < 6; ++a)
      for (int b = 0; b < 6; ++b)
        if (lons[a] < lons[b]) {
          EXPECT_LT(At(r, shift, a), At(r, shift, b)) << seed;
        }
    EXPECT_GE(LeastGap(r, shift, {0, 1, 2, 3, 4, 5}), 3 * 0.98) << seed;
  }
}

TEST(GlyphRelaxation, NeighboursAcrossZeroDegreesArePushedApartToo) {
  Ring r;
  r.Put(0, 359.5);
  r.Put(1, 0.5);
  r.Put(2, 1.0);
  foundation::RandomGenerator random(3);
  ObjectArray shift;
  SpreadGlyphs(r.positions, r.flags, kCusps, shift, 3, random);
  EXPECT_GE(LeastGap(r, shift, {0, 1, 2}), 3 * 0.98);
}

TEST(GlyphRelaxation, AGlyphPushedOutOfItsSignIsDrawnBack) {
  Ring r;
  r.Put(0, 27);
  r.Put(1, 28.5);
  r.Put(2, 29.6);
  foundation::RandomGenerator random(5);
  ObjectArray shift;
  SpreadGlyphs(r.positions, r.flags, kCusps, shift, 3, random);
  // Without the pull the last glyph would end near 32°; it stays at the border of its sign.
  EXPECT_LT(At(r, shift, 2), 30.1);
  EXPECT_GT(At(r, shift, 1) - At(r, shift, 0), 2.9);
  EXPECT_LT(At(r, shift, 0), 25);
}

TEST(GlyphRelaxation, NeighboursAreTheFirstTwoInSlotOrder) {
  Ring r;
  r.Put(3, 10);
  r.Put(1, 11);
  r.Put(5, 12);
  r.Put(7, 12.5);
  r.Put(20, 10.2);  // a cusp is nobody's neighbour
  ObjectArray shift{};
  int first, second;
  EXPECT_TRUE(FindGlyphNeighbours(5, r.positions, r.flags, kCusps, shift, 3, first, second));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 3);
  EXPECT_TRUE(FindGlyphNeighbours(3, r.positions, r.flags, kCusps, shift, 1.5, first, second));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, -1);
  EXPECT_FALSE(FindGlyphNeighbours(3, r.positions, r.flags, kCusps, shift, 0.5, first, second));
  EXPECT_EQ(first, -1);
  EXPECT_EQ(PushDirection(10, 12), 1);   // pushed from 10, a glyph at 12 moves up
  EXPECT_EQ(PushDirection(12, 10), -1);
  EXPECT_EQ(PushDirection(350, 5), 1);
}

struct Lane {
  double radial;
  double angular;
};

TEST(GlyphLanes, CrowdedObjectsTakeFurtherLanesOrMoveForward) {
  Ring r;
  r.Put(0, 10);
  r.Put(1, 10.5);
  r.Put(2, 11);
  ObjectArray radial, angular;
  const double Rs = 20, S = 3;
  LaneLayout(r.positions, r.flags, radial, angular, kCusps, Rs, S);
  // The walk puts them on lane 0 unshifted, lane 0 shifted by S, then (lane 0 now taken up to
  // 17.5°) lane 1; the last two glyphs then stand in the wrong order (13.5° before 11°) and
  // exchange places and lanes.
  const Lane expected[] = {{0, 0}, {Rs, 0.5}, {0, 2.5}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(radial[k], expected[k].radial) << k;
    EXPECT_EQ(angular[k], expected[k].angular) << k;
  }
}

TEST(GlyphLanes, NearTheEndOfASignAGlyphStaysInIt) {
  Ring r;
  r.Put(0, 58.5);  // 28.5° of Taurus
  r.Put(1, 57.8);
  ObjectArray radial, angular;
  LaneLayout(r.positions, r.flags, radial, angular, kCusps, 20, 3);
  EXPECT_DOUBLE_EQ(r.positions[0] + angular[0], 58);  // 2° before the end of the sign
  EXPECT_LT(r.positions[1] + angular[1], 60);
}

TEST(GlyphLanes, CuspsArePlacedAmongThemselves) {
  Ring r;
  r.Put(0, 100);
  r.Put(18, 100.5);
  r.Put(19, 101);  // closer than S to the previous cusp
  ObjectArray radial, angular;
  LaneLayout(r.positions, r.flags, radial, angular, kCusps, 20, 3);
  EXPECT_EQ(radial[0], 0);  // the planet has lane 0 of its own group
  EXPECT_EQ(angular[0], 0);
  EXPECT_EQ(radial[18], 0);
  EXPECT_EQ(angular[18], 0);
  EXPECT_EQ(angular[19], 3);  // shifted within the cusps' lane 0
}

TEST(GlyphLanes, ACrowdAcrossZeroDegreesIsWalkedInOneGo) {
  Ring r;
  r.Put(0, 358.5);
  r.Put(1, 359.5);
  r.Put(2, 0.5);
  r.Put(3, 180);
  ObjectArray radial, angular;
  const double S = 3;
  LaneLayout(r.positions, r.flags, radial, angular, kCusps, 20, S);
  // Glyphs of one lane stand at least a glyph apart, also across 0°.
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < a; ++b)
      if (radial[a] == radial[b]) {
        EXPECT_GE(std::fabs(foundation::AngleDiff(At(r, angular, a), At(r, angular, b))), S)
            << a << " " << b;
      }
  EXPECT_DOUBLE_EQ(At(r, angular, 0), 358);  // 2° before the end of Pisces
  EXPECT_EQ(radial[3], 0);
  EXPECT_EQ(angular[3], 0);
}

}  // namespace
