// Numerical searches, rising and setting, planetary hours, fixed stars and close approaches.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/search.h"
#include "foundation/chart_record.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace {

using namespace astro;
using foundation::DateToT;
using foundation::MissingValue;
using foundation::OneDay;

constexpr double kMinute = OneDay / 1440;

// Calculation options of its own for every test and the chart settings over them.
class SearchTest : public ::testing::Test {
 protected:
  CalcOptionsRecord Calc;
  foundation::PlanetaryPictureRecord Picture;
  const ChartSettings S{Calc, Picture};
};

// ---------------------------------------------------------------------------------------------
// Solving for a moment

TEST_F(SearchTest, SolveTimeForLongitudeFindsTheEquinox) {
  const AngleOfTime sun = [this](double t) { return SunMoonLongitude(false, t, Calc); };
  // The March equinox of 2024 fell on March 20 at 03:06 UT; the search moves forward from T0.
  const double t = SolveTimeForLongitude(sun, 0, DateToT(2024, 3, 1, 0), OneDay);
  EXPECT_NEAR(t, DateToT(2024, 3, 20, 3.1), 2 * kMinute);
  EXPECT_LT(std::fabs(foundation::AngleDiff(sun(t), 0)), 0.00025);
  // The Moon reaching 90°, from a start where it stands past it (forward: the next month).
  const AngleOfTime moon = [this](double x) { return SunMoonLongitude(true, x, Calc); };
  const double start = DateToT(2024, 1, 1, 0);
  const double m = SolveTimeForLongitude(moon, 90, start, OneDay / 4);
  EXPECT_GT(m, start);
  EXPECT_LT(m, start + 28 * OneDay);
  EXPECT_LT(std::fabs(foundation::AngleDiff(moon(m), 90)), 0.00025);
}

TEST_F(SearchTest, SolveTimeForLongitudeIsBounded) {
  // An angle that jumps about and never settles: the search stops and answers an estimate.
  int calls = 0;
  const AngleOfTime wild = [&](double t) {
    ++calls;
    return foundation::RealMod(360, 1e7 * std::sin(1e5 * t));
  };
  const double t = SolveTimeForLongitude(wild, 123, 1.0, 0.001);
  EXPECT_TRUE(std::isfinite(t));
  EXPECT_LE(calls, SolveTimeMaxRounds + 3);
  // No motion, and missing values, give no moment.
  EXPECT_EQ(SolveTimeForLongitude([](double) { return 10.0; }, 20, 1.0, 0.01), MissingValue);
  EXPECT_EQ(SolveTimeForLongitude([](double) { return MissingValue; }, 20, 1.0, 0.01),
            MissingValue);
}

// ---------------------------------------------------------------------------------------------
// Midpoints, stars and separations

TEST_F(SearchTest, Midpoints) {
  EXPECT_DOUBLE_EQ(ShortArcMidpoint(350, 10), 0);
  EXPECT_DOUBLE_EQ(ShortArcMidpoint(10, 350), 0);
  EXPECT_DOUBLE_EQ(ShortArcMidpoint(10, 30), 20);
  EXPECT_DOUBLE_EQ(ShortArcMidpoint(100, 260), 180);  // half a circle apart: the plain mean
  EXPECT_DOUBLE_EQ(HarmonicMidpoint(2, 10, 30), 40);
  EXPECT_DOUBLE_EQ(HarmonicMidpoint(1, 350, 10), 0);
  EXPECT_DOUBLE_EQ(HarmonicMidpoint(3, 170, 190), 180);
  EXPECT_DOUBLE_EQ(HarmonicMidpoint(4, 170, 190), 0);
}

TEST_F(SearchTest, FixedStarConjunctions) {
  double offset = 99;
  EXPECT_EQ(FixedStarConjunction(offset, 69.6, 0.74), 1);  // Aldebaran in 1974
  EXPECT_NEAR(offset, -0.19, 1e-9);                        // the star stands behind
  // A century later precession has carried the star 1.397° on.
  EXPECT_EQ(FixedStarConjunction(offset, 70.6, 1.74), 1);
  EXPECT_NEAR(offset, 70.8072222 - 70.6, 1e-6);
  // Sheat (359°) carried past 0° still meets a longitude just after 0°.
  EXPECT_EQ(FixedStarConjunction(offset, 0.2, 1.74), 15);
  EXPECT_NEAR(offset, 0.1972222, 1e-6);
  offset = 99;
  EXPECT_EQ(FixedStarConjunction(offset, 20, 0.74), 0);
  EXPECT_EQ(offset, 99);
  EXPECT_EQ(FixedStarConjunction(offset, MissingValue, 0.74), 0);
  EXPECT_DOUBLE_EQ(Precession1974(0.74), 0);
}

TEST_F(SearchTest, AngleHelpers) {
  // The arcsine as a direction: negative values come out near the full circle.
  EXPECT_NEAR(ArcSinRad(0.5), std::numbers::pi / 6, 1e-12);
  EXPECT_NEAR(ArcSinRad(-0.5), 2 * std::numbers::pi - std::numbers::pi / 6, 1e-12);
  EXPECT_NEAR(ArcSinRad(1), std::numbers::pi / 2, 1e-12);

  EXPECT_NEAR(AngularSeparation(90, 0), 90, 1e-12);
  EXPECT_NEAR(AngularSeparation(0, -30), 30, 1e-12);
  EXPECT_NEAR(AngularSeparation(180, 0), 180, 1e-12);
  // Small separations add nearly like a right triangle's sides.
  EXPECT_NEAR(AngularSeparation(-3, 4), 5, 0.002);
}

TEST_F(SearchTest, CloseApproachSampled) {
  double sep = -1;
  // Farther apart than the window at the start: no, even though the bodies meet later on.
  EXPECT_FALSE(CloseApproachSampled(sep, -10, 0.1, 0, 3, 0.1, 1, 0.5, 5));
  EXPECT_EQ(sep, -1);
  // From 3° behind to 3° ahead, 0.2° apart in latitude: the closest sample lies within 0.25°.
  EXPECT_TRUE(CloseApproachSampled(sep, -3, 0.2, 0, 3, 0.2, 1, 0.5, 5));
  EXPECT_GT(sep, 0.2);
  EXPECT_LT(sep, 0.25);
  EXPECT_FALSE(CloseApproachSampled(sep, -3, 0.2, 0, 3, 0.2, 1, 0.2, 5));
  // Standing 4° apart all along: inside the window, never within the orb.
  EXPECT_FALSE(CloseApproachSampled(sep, 4, 0, 0, 4, 0, 1, 0.5, 4.5));
  EXPECT_NEAR(sep, 4, 1e-12);
}

TEST_F(SearchTest, CloseOppositionSampled) {
  double dist = -1;
  // A body passing 0° while another stands at 180.5°: exact opposition at 0.5°, mid-step. The
  // longitudes move along the shorter arc; swept the long way round the opposition is missed.
  EXPECT_TRUE(CloseOppositionSampled(dist, 359, 180.5, 0, 0, 0, 1, 180.5, 0, 0, 1, 0.1, 2));
  EXPECT_LT(dist, 0.1);
  // Too far from opposition at one end.
  dist = -1;
  EXPECT_FALSE(CloseOppositionSampled(dist, 350, 180.5, 0, 0, 0, 1, 180.5, 0, 0, 1, 0.1, 2));
  EXPECT_EQ(dist, -1);
  // Latitudes apart keep it from exactness.
  EXPECT_FALSE(CloseOppositionSampled(dist, 359, 180.5, 1, -0.5, 0, 1, 180.5, 1, -0.5, 1, 1, 3));
  EXPECT_NEAR(dist, 1.5, 0.01);
}

// ---------------------------------------------------------------------------------------------
// One body at a moment

TEST_F(SearchTest, BodyPositionThroughAScratchChart) {
  const double T = DateToT(2024, 3, 20, 12);
  double lon, lat;
  BodyPositionAt(1, lon, lat, T, -74, 40.7, S);
  EXPECT_NEAR(lon, SunMoonLongitude(true, T, Calc), 1e-9);
  EXPECT_LT(std::fabs(lat), 5.3);
  EXPECT_NEAR(BodyLongitudeAt(0, T, -74, 40.7, S), SunMoonLongitude(false, T, Calc), 1e-9);
  // A cusp has a longitude and no latitude; a slot beyond 39 has neither.
  BodyPositionAt(foundation::SlotAscendant, lon, lat, T, -74, 40.7, S);
  EXPECT_NE(lon, MissingValue);
  EXPECT_EQ(lat, MissingValue);
  BodyPositionAt(40, lon, lat, T, 0, 0, S);
  EXPECT_EQ(lon, MissingValue);
  EXPECT_EQ(lat, MissingValue);
}

// ---------------------------------------------------------------------------------------------
// Rising, setting and planetary hours

TEST_F(SearchTest, SunriseAndSunsetAgainstPublishedTimes) {
  struct Case {
    const char* what;
    double lat, lon;
    int y, m, d;
    double askUt, riseUt, setUt;  // hours; the set may fall on the next UT date
  };
  const Case cases[] = {
      {"New York, June solstice", 40.7128, -74.006, 2024, 6, 21, 18, 9 + 25 / 60.0,
       24 + 31 / 60.0},
      {"London, March equinox", 51.5074, -0.1278, 2024, 3, 20, 12, 6 + 2 / 60.0,
       18 + 14 / 60.0},
      {"Sydney, December", -33.8688, 151.2093, 2024, 12, 1, 12, 18 + 38 / 60.0 - 24,
       8 + 52 / 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double rise, set;
    RiseSet(0, rise, set, DateToT(c.y, c.m, c.d, c.askUt), c.lat, c.lon, S);
    EXPECT_NEAR(rise, DateToT(c.y, c.m, c.d, c.riseUt), 2 * kMinute);
    EXPECT_NEAR(set, DateToT(c.y, c.m, c.d, c.setUt), 2 * kMinute);
  }
  // Asked before the day's sunrise: the sunrise of the day before.
  double rise, set;
  RiseSet(0, rise, set, DateToT(2024, 6, 21, 5), 40.7128, -74.006, S);
  EXPECT_NEAR(rise, DateToT(2024, 6, 20, 9 + 25 / 60.0), 2 * kMinute);
}

TEST_F(SearchTest, MoonriseComesLaterEachDay) {
  double rise1, set1, rise2, set2;
  RiseSet(1, rise1, set1, DateToT(2024, 3, 20, 23), 51.5, 0, S);
  RiseSet(1, rise2, set2, DateToT(2024, 3, 21, 23), 51.5, 0, S);
  ASSERT_NE(rise1, MissingValue);
  EXPECT_GT(set1, rise1);
  EXPECT_LT(set1 - rise1, OneDay);
  EXPECT_GT(rise2 - rise1, OneDay + 20 * kMinute);
  EXPECT_LT(rise2 - rise1, OneDay + 90 * kMinute);
}

TEST_F(SearchTest, PolarDayAndNightHaveNoRiseOrSet) {
  struct Case {
    const char* what;
    int body;
    double lat;
    int month;
  };
  const Case cases[] = {
      {"midnight sun", 0, 75, 6}, {"polar night", 0, 75, 12}, {"south in June", 0, -80, 6},
      {"the pole", 0, 90, 3},     {"Moon, the pole", 1, -90, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double rise = 0, set = 0;
    RiseSet(c.body, rise, set, DateToT(2024, c.month, 21, 12), c.lat, 20, S);
    EXPECT_EQ(rise, MissingValue);
    EXPECT_EQ(set, MissingValue);
  }
  // A slot without a longitude neither rises nor sets.
  double rise = 0, set = 0;
  RiseSet(40, rise, set, DateToT(2024, 3, 21, 12), 50, 20, S);
  EXPECT_EQ(rise, MissingValue);
  EXPECT_EQ(set, MissingValue);
  // Planetary hours then have no hours at all.
  PlanetaryHourTable hours;
  uint8_t index = 17;
  EXPECT_FALSE(PlanetaryHours(hours, index, DateToT(2024, 6, 21, 12), 75, 20, S));
  EXPECT_EQ(index, 17);
  for (int i = 1; i <= 24; ++i) {
    EXPECT_EQ(hours[i].Ruler, NoPlanetaryHourRuler);
    EXPECT_EQ(hours[i].Start, MissingValue);
  }
}

TEST_F(SearchTest, PlanetaryHoursOfASunday) {
  // London, Sunday 24 March 2024, at noon.
  const double T = DateToT(2024, 3, 24, 12);
  PlanetaryHourTable hours;
  uint8_t index = 0;
  ASSERT_TRUE(PlanetaryHours(hours, index, T, 51.5, 0, S));
  double rise, set, nextRise, nextSet;
  RiseSet(0, rise, set, T, 51.5, 0, S);
  RiseSet(0, nextRise, nextSet, rise + 1.3 * OneDay, 51.5, 0, S);
  EXPECT_EQ(hours[1].Ruler, 0);  // the Sun
  EXPECT_EQ(hours[2].Ruler, 3);  // Venus
  EXPECT_EQ(hours[3].Ruler, 2);  // Mercury
  EXPECT_EQ(hours[8].Ruler, 0);  // the order comes round every seven hours
  EXPECT_EQ(hours[1].Start, rise);
  EXPECT_EQ(hours[13].Start, set);  // night begins at sunset
  EXPECT_NEAR(hours[24].Start, set + (nextRise - set) * 11 / 12, 1e-15);
  for (int i = 2; i <= 24; ++i) EXPECT_GT(hours[i].Start, hours[i - 1].Start);
  // Noon lies in the sixth day hour.
  EXPECT_EQ(index, 6);
  EXPECT_LE(hours[index].Start, T);
  EXPECT_GT(hours[index + 1].Start, T);

  // Before the first hour of the day asked about, T lies in the night of the day before.
  uint8_t early = 0;
  ASSERT_TRUE(PlanetaryHours(hours, early, DateToT(2024, 3, 25, 3), 51.5, 0, S));
  EXPECT_EQ(hours[1].Ruler, 0);  // still Sunday's hours
  EXPECT_GT(early, 12);
}

TEST_F(SearchTest, DayRulerFollowsTheLocalDate) {
  // Auckland: sunrise of Sunday 24 March 2024 is 18:3x UT on Saturday the 23rd.
  PlanetaryHourTable hours;
  uint8_t index = 0;
  ASSERT_TRUE(PlanetaryHours(hours, index, DateToT(2024, 3, 24, 0), -36.85, 174.76, S));
  EXPECT_EQ(hours[1].Ruler, 0);  // Sunday's ruler, the Sun
  // And a Monday begins with the Moon.
  ASSERT_TRUE(PlanetaryHours(hours, index, DateToT(2024, 3, 25, 12), 51.5, 0, S));
  EXPECT_EQ(hours[1].Ruler, 1);
}

TEST_F(SearchTest, WeekdaysMondayFirst) {
  struct Case {
    int y, m, d, weekday;
  };
  const Case cases[] = {
      {1960, 1, 3, 7},     // a Sunday
      {2000, 1, 1, 6},     // a Saturday
      {2024, 3, 25, 1},    // a Monday
      {1582, 10, 15, 5},   // the first Gregorian day, a Friday
      {1582, 10, 4, 4},    // the last Julian day, a Thursday
  };
  for (const Case& c : cases)
    EXPECT_EQ(WeekdayMondayFirst(c.y, c.m, c.d), c.weekday) << c.y << "-" << c.m << "-" << c.d;
}

}  // namespace
