// Phase angles, new moons, lunations and solar eclipses.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/phases.h"
#include "foundation/chart_record.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace {

using namespace astro;
using foundation::DateToT;
using foundation::MissingValue;
using foundation::OneDay;

// Durations are fractions of OneDay, so they add to and subtract from T values directly.
constexpr double kMinute = OneDay / 1440;
constexpr double kHour = OneDay / 24;

const CalcOptionsRecord kDefaultCalc;

// Zero at a conjunction. It reads kDefaultCalc, not the fixture's Calc, so a test that changes its
// eclipse mode still measures with the same options.
double Elongation(double T) {
  return foundation::AngleDiff(SunMoonLongitude(false, T, kDefaultCalc),
                               SunMoonLongitude(true, T, kDefaultCalc));
}

// Year, month and day are zero-padded, so for four-digit years the strings sort in order of time.
// The sweep over 2000 to 2025 relies on that when it compares dates with ">", and the eclipse set
// holds the same format.
std::string DateOf(double T) {
  int32_t y, m, d;
  double h, packed;
  foundation::TToDate(T, y, m, d, h, packed);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

// Calculation options of its own for every test (eclipses sought anywhere on the Earth).
class PhasesTest : public ::testing::Test {
 protected:
  CalcOptionsRecord Calc;
  foundation::PlanetaryPictureRecord Picture;
  // Stands after Calc and Picture because members are initialised in the order of declaration and
  // this one is built from both.
  const ChartSettings S{Calc, Picture};
};

// ---------------------------------------------------------------------------------------------
// Phase angles

TEST_F(PhasesTest, PhaseAngleOfCases) {
  // Stands both for an input that is absent and for the phase expected when none can be given.
  const double M = MissingValue;
  // The sector numbers the eighths of the circle from 1, 45° each: 89.9° falls in 2, 90° in 3 and
  // 359.99° in 8. It is -1 where the phase is missing.
  struct Case {
    const char* what;
    int body;
    double geoLon, helioLon, helioLat, helioDist, sunGeoLon, earthLon, earthDist;
    double phase;
    int sector;
  };
  // The Moon's phase is geoLon minus sunGeoLon, so 9.99 - 10 wraps to 359.99. An outer planet
  // starts from earthLon minus helioLon (30 - 190 wraps to 200, 0 - 270 to 90) and is corrected by
  // the angle at the planet between Sun and Earth. An inner planet starts from helioLon minus
  // earthLon and adds the angle at the Earth. In the latitude case the 2 AU shrink to 2·cos 60° =
  // 1, the separation is √5, and the phase is 90 + 63.43 = 153.43, sector 4.
  const Case cases[] = {
      {"Moon 90° ahead", 1, 100, M, M, M, 10, M, M, 90, 3},
      {"Moon just short of 90°", 1, 99.9, M, M, M, 10, M, M, 89.9, 2},
      {"new Moon", 1, 10, M, M, M, 10, M, M, 0, 1},
      {"Moon just before new", 1, 9.99, M, M, M, 10, M, M, 359.99, 8},
      {"Moon without the Sun", 1, 10, M, M, M, M, M, M, M, -1},
      // Mars in opposition: the Earth between it and the Sun.
      {"outer planet at opposition", 4, 0, 30, 0, 1.5, 0, 30, 1, 0, 1},
      // 200° ahead of the Earth seen from the Sun: the Earth-planet line turns the angle back.
      {"outer planet beyond the Sun", 4, 0, 190, 0, 1.5, 0, 30, 1,
       200 - std::asin(0.342020143325669 / std::sqrt(3.25 + 3 * 0.9396926207859084)) *
                 57.29577951308232,
       5},
      // Mars 90° behind the Earth (2 AU out), 2 AU away at latitude 60°: 1 AU on the ecliptic.
      {"latitude shortens the distance", 4, 0, 270, 60, 2, 0, 0, 2,
       90 + std::asin(2 / std::sqrt(5.0)) * 57.29577951308232, 4},
      // Venus 90° ahead of the Earth.
      {"inner planet", 3, 0, 90, 0, 0.723, 0, 0, 1,
       90 + std::asin(0.723 / std::hypot(0.723, 1.0)) * 57.29577951308232, 3},
      {"planet without heliocentric data", 5, 100, M, 0, 5, 10, 190, 1, M, -1},
      {"the Sun has no phase", 0, 10, 190, 0, 1, 10, 190, 1, M, -1},
      {"no body 10", 10, 10, 190, 0, 1, 10, 190, 1, M, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts as a valid angle, so the cases that expect MissingValue show that the function writes
    // its output even when it returns -1.
    double phase = 0;
    EXPECT_EQ(PhaseAngleOf(c.body, phase, c.geoLon, c.helioLon, c.helioLat, c.helioDist,
                           c.sunGeoLon, c.earthLon, c.earthDist),
              c.sector);
    if (c.phase == MissingValue)
      EXPECT_EQ(phase, MissingValue);
    else
      EXPECT_NEAR(phase, c.phase, 1e-9);
    // A missing phase is let through as 0. A real one must stay below 360, so a full turn has to
    // come back as 0.
    EXPECT_LT(phase == MissingValue ? 0 : phase, 360);
  }
}

TEST_F(PhasesTest, ComputePhaseAnglesOfAChart) {
  // The braces zero the record, and 0 is a valid longitude, so the position arrays are filled with
  // MissingValue before single slots are set.
  foundation::ChartRecord c{};
  c.GeoLon.fill(MissingValue);
  c.HelioLon.fill(MissingValue);
  c.HelioLat.fill(MissingValue);
  c.HelioDistance.fill(MissingValue);
  c.PhaseAngle.fill(-5);  // stale values from before
  // Slot 0 serves two bodies: the Sun in the geocentric arrays and the Earth in the heliocentric
  // ones, hence the opposite longitudes 10 and 190.
  c.GeoLon[0] = 10;
  c.HelioLon[0] = 190;
  c.HelioDistance[0] = 1;
  c.GeoLon[1] = 100;  // the Moon has no heliocentric longitude
  c.HelioLon[4] = 190;
  c.HelioLat[4] = 0;
  c.HelioDistance[4] = 1.5;
  ComputePhaseAngles(c);
  // Slot 0 gets a plain 0 here, whereas PhaseAngleOf reports MissingValue for body 0.
  EXPECT_EQ(c.PhaseAngle[0], 0);
  EXPECT_NEAR(c.PhaseAngle[1], 90, 1e-12);
  EXPECT_NEAR(c.PhaseAngle[4], 0, 1e-12);
  // Bodies without positions must lose the stale -5 as well, not just be skipped.
  for (int i : {2, 3, 5, 6, 7, 8, 9}) EXPECT_EQ(c.PhaseAngle[i], MissingValue) << i;
}

TEST_F(PhasesTest, PhaseAngle3D) {
  HeliocentricPositions p;
  p.HelioLon.fill(MissingValue);
  p.HelioLat.fill(MissingValue);
  p.HelioDistance.fill(MissingValue);
  auto set = [&](int slot, double lon, double lat, double dist) {
    p.HelioLon[slot] = lon;
    p.HelioLat[slot] = lat;
    p.HelioDistance[slot] = dist;
  };
  // The Earth at (1, 0, 0), Mars at (1, 1, 0): a right angle at the Earth, and Mars lies ahead.
  set(0, 0, 0, 1);
  set(4, 45, 0, std::sqrt(2.0));
  // The phase is 180 minus the angle at the Earth, mirrored to the other half of the circle when
  // Mars is ahead in longitude: 180 - 90 = 90, then 360 - 90 = 270. Swapping the two slots must
  // not change it.
  EXPECT_NEAR(PhaseAngle3D(4, 0, p), 270, 1e-9);
  EXPECT_NEAR(PhaseAngle3D(0, 4, p), 270, 1e-9);
  // Mars behind the Earth in longitude gives the other side.
  set(4, -45, 0, std::sqrt(2.0));
  EXPECT_NEAR(PhaseAngle3D(4, 0, p), 90, 1e-9);
  // Out of the ecliptic: Mars straight above the Earth.
  set(4, 0, 45, std::sqrt(2.0));
  // Mars is at (1, 0, 1) and its longitude equals the Earth's, so it does not count as ahead and
  // the angle stays 90 without mirroring.
  EXPECT_NEAR(PhaseAngle3D(4, 0, p), 90, 1e-9);
  // Flat triangles: Mars beyond the Earth on the same ray, and between the Sun and the Earth.
  set(4, 0, 0, 1.5);
  EXPECT_NEAR(PhaseAngle3D(4, 0, p), 0, 1e-6);
  set(0, 0, 0, 2);
  EXPECT_NEAR(PhaseAngle3D(4, 0, p), 180, 1e-6);
  // Missing positions and slots outside 0..14.
  EXPECT_EQ(PhaseAngle3D(5, 0, p), MissingValue);
  // One past the last slot, and below one before the first: the range has to be checked before any
  // array is read.
  EXPECT_EQ(PhaseAngle3D(15, 0, p), MissingValue);
  EXPECT_EQ(PhaseAngle3D(-1, 0, p), MissingValue);
}

// ---------------------------------------------------------------------------------------------
// New moons and lunations

TEST_F(PhasesTest, NewMoonsAgainstPublishedMoments) {
  struct Case {
    int y, m, d;
    double hoursUt;  // the published conjunction
  };
  const Case cases[] = {{2000, 1, 6, 18 + 14 / 60.0},
                        {2023, 4, 20, 4 + 13 / 60.0},
                        {2024, 4, 8, 18 + 21 / 60.0},
                        {1999, 8, 11, 11 + 8 / 60.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const double published = DateToT(c.y, c.m, c.d, c.hoursUt);
    // A moment ten days before: offset 0 is the coming new moon, -1 the one before.
    const double before = published - 10 * OneDay;
    const double mean = MeanNewMoon(0, before);
    // The mean moment is only a starting point, allowed to be an hour and a half off.
    // NewMoonMoment refines it to the true conjunction.
    EXPECT_NEAR(mean, published, 90 * kMinute);
    // Single lunations differ from the 29.53-day average by some hours, which the tolerance of a
    // day covers.
    EXPECT_NEAR(MeanNewMoon(-1, before), mean - 29.53 * OneDay, OneDay);
    EXPECT_NEAR(MeanNewMoon(1, before), mean + 29.53 * OneDay, OneDay);
    const double exact = NewMoonMoment(mean, Calc);
    EXPECT_NEAR(exact, published, 3 * kMinute);
    // The Moon gains about half a degree an hour on the Sun, so 0.001° is roughly seven seconds,
    // far stricter than the three minutes allowed against the published time.
    EXPECT_NEAR(Elongation(exact), 0, 0.001);
  }
}

TEST_F(PhasesTest, LunationLongitudeTakesTheLastNewMoon) {
  // May 10 lies between the new moons of April 20 and May 19, so offset 0 gives the later one and
  // -1 the earlier.
  const double newMoon = NewMoonMoment(MeanNewMoon(0, DateToT(2023, 5, 10, 0)), Calc);  // May 19
  const double previous = NewMoonMoment(MeanNewMoon(-1, DateToT(2023, 5, 10, 0)), Calc);
  ASSERT_EQ(DateOf(newMoon), "2023-05-19");
  struct Case {
    const char* what;
    double T, expected;
  };
  // A moment shortly before a new moon already counts as belonging to it. The probes at two hours
  // are pulled in by a minute to stay inside that margin, while three hours before falls back to
  // the previous lunation. At 29 days the next new moon is still about half a day off.
  const Case cases[] = {
      {"at the new moon", newMoon, newMoon},
      {"two hours before", newMoon - 2 * kHour + kMinute, newMoon},
      {"two hours after", newMoon + 2 * kHour - kMinute, newMoon},
      {"three hours before", newMoon - 3 * kHour, previous},
      {"mid-lunation", newMoon + 15 * OneDay, newMoon},
      {"just before the next", newMoon + 29 * OneDay, newMoon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double moment = 0;
    const double lon = LunationLongitude(moment, c.T, Calc);
    EXPECT_NEAR(moment, c.expected, 1e-12);
    // The Moon stands with the Sun there.
    EXPECT_NEAR(lon, SunMoonLongitude(true, moment, Calc), 1e-9);
    EXPECT_NEAR(foundation::AngleDiff(lon, SunMoonLongitude(false, moment, Calc)), 0, 0.001);
  }
}

// ---------------------------------------------------------------------------------------------
// Solar eclipses

// Every solar eclipse (partial, annular, total, hybrid) from 2000 to 2025, by date of the
// new moon in universal time.
const std::set<std::string> kEclipses2000To2025 = {
    "2000-02-05", "2000-07-01", "2000-07-31", "2000-12-25", "2001-06-21", "2001-12-14",
    "2002-06-10", "2002-12-04", "2003-05-31", "2003-11-23", "2004-04-19", "2004-10-14",
    "2005-04-08", "2005-10-03", "2006-03-29", "2006-09-22", "2007-03-19", "2007-09-11",
    "2008-02-07", "2008-08-01", "2009-01-26", "2009-07-22", "2010-01-15", "2010-07-11",
    "2011-01-04", "2011-06-01", "2011-07-01", "2011-11-25", "2012-05-20", "2012-11-13",
    "2013-05-10", "2013-11-03", "2014-04-29", "2014-10-23", "2015-03-20", "2015-09-13",
    "2016-03-09", "2016-09-01", "2017-02-26", "2017-08-21", "2018-02-15", "2018-07-13",
    "2018-08-11", "2019-01-06", "2019-07-02", "2019-12-26", "2020-06-21", "2020-12-14",
    "2021-06-10", "2021-12-04", "2022-04-30", "2022-10-25", "2023-04-20", "2023-10-14",
    "2024-04-08", "2024-10-02", "2025-03-29", "2025-09-21"};

TEST_F(PhasesTest, AnywhereOnTheEarthFindsEveryEclipseAndNoOther) {
  // Grazing partial eclipses (2000-07-01, 2011-07-01, 2018-07-13 ...) included.
  Calc.EclipseMode = EclipseAnywhere;
  const double start = DateToT(2000, 1, 1, 0);
  std::set<std::string> found;
  // 26 years hold about 322 new moons, so 339 passes are enough and the break on the date ends the
  // loop. Each offset counts from the same start, so no error builds up from one lunation to the
  // next.
  for (int o = 0; o < 26 * 13 + 1; ++o) {
    const double mean = MeanNewMoon(o, start);
    const double exact = NewMoonMoment(mean, Calc);
    if (DateOf(exact) > "2025-12-31") break;
    // The eclipse test takes the mean moment, but the date comes from the exact one, since near
    // midnight the two can fall on different days.
    if (IsSolarEclipse(mean, 0, 0, Calc)) found.insert(DateOf(exact));
  }
  // Comparing whole sets catches a missed eclipse as well as a false one.
  EXPECT_EQ(found, kEclipses2000To2025);
}

TEST_F(PhasesTest, EclipseTestAtOtherMoments) {
  // At a lunar eclipse the Moon is near a node, just as at a solar one, so only its standing
  // opposite the Sun rules this moment out.
  const double fullMoon = DateToT(2024, 3, 25, 7);      // with a lunar eclipse, even
  const double plainNewMoon = DateToT(2023, 5, 19, 16);  // no eclipse
  const double eclipse = MeanNewMoon(0, DateToT(2024, 4, 1, 0));  // April 8, 2024
  const double european = MeanNewMoon(0, DateToT(2022, 10, 20, 0));  // October 25, 2022
  Calc.EclipseMode = EclipseAnywhere;
  EXPECT_FALSE(IsSolarEclipse(fullMoon, 0, 0, Calc));
  EXPECT_FALSE(IsSolarEclipse(plainNewMoon, 0, 0, Calc));
  EXPECT_TRUE(IsSolarEclipse(eclipse, 0, 0, Calc));
  Calc.EclipseMode = EclipseForPlace;
  // Longitudes count positive to the east: New York is negative, Moscow positive.
  EXPECT_TRUE(IsSolarEclipse(eclipse, 40.71, -74.01, Calc));   // New York saw it
  EXPECT_TRUE(IsSolarEclipse(european, 55.75, 37.62, Calc));   // Moscow saw this one
  EXPECT_FALSE(IsSolarEclipse(european, 40.71, -74.01, Calc));  // New York did not
  EXPECT_FALSE(IsSolarEclipse(fullMoon, 40.71, -74.01, Calc));
  // A value that is neither of the two modes yields false even at a real eclipse.
  Calc.EclipseMode = 2;
  EXPECT_FALSE(IsSolarEclipse(eclipse, 0, 0, Calc));
}

TEST_F(PhasesTest, EclipsesAroundAMoment) {
  const double T = DateToT(2023, 6, 1, 0);
  struct Case {
    const char* what;
    uint8_t mode;
    double lat, lon;
    const char *last, *next;
  };
  // The last eclipse depends on the place: for New York the search passes over April 2023 and
  // October 2022, among others, and goes back to June 2021, while Moscow stops at October 2022.
  const Case cases[] = {
      {"anywhere", EclipseAnywhere, 0, 0, "2023-04-20", "2023-10-14"},
      {"New York", EclipseForPlace, 40.71, -74.01, "2021-06-10", "2023-10-14"},
      {"Moscow", EclipseForPlace, 55.75, 37.62, "2022-10-25", "2023-10-14"},
  };
  SolarEclipseCache cache;  // shared by the cases: a change of place or mode must empty it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calc.EclipseMode = c.mode;
    double lastLon, nextLon, lastT, nextT;
    // Both longitudes come before both moments. All four are doubles, so a mixed-up order would
    // compile without complaint.
    SolarEclipseAround(lastLon, nextLon, lastT, nextT, T, c.lat, c.lon, Calc);
    EXPECT_EQ(DateOf(lastT), c.last);
    EXPECT_EQ(DateOf(nextT), c.next);
    EXPECT_NEAR(lastLon, SunMoonLongitude(true, lastT, Calc), 1e-9);
    EXPECT_NEAR(nextLon, SunMoonLongitude(true, nextT, Calc), 1e-9);
    EXPECT_NEAR(Elongation(lastT), 0, 0.001);

    double cLastLon, cNextLon, cLastT, cNextT;
    SolarEclipseAround(cache, cLastLon, cNextLon, cLastT, cNextT, T, c.lat, c.lon, Calc);
    EXPECT_NEAR(cLastT, lastT, 1e-12);
    EXPECT_NEAR(cNextT, nextT, 1e-12);
    EXPECT_NEAR(cLastLon, lastLon, 1e-6);
    EXPECT_NEAR(cNextLon, nextLon, 1e-6);
  }
}

TEST_F(PhasesTest, MomentOfAnEclipseIsBothTheLastAndTheNext) {
  Calc.EclipseMode = EclipseAnywhere;
  double lastLon, nextLon, lastT, nextT;
  SolarEclipseAround(lastLon, nextLon, lastT, nextT, DateToT(2023, 6, 1, 0), 0, 0, Calc);
  // Copied out because the next call overwrites nextT.
  const double eclipse = nextT;
  SolarEclipseAround(lastLon, nextLon, lastT, nextT, eclipse, 0, 0, Calc);
  EXPECT_NEAR(lastT, eclipse, 1e-12);
  EXPECT_NEAR(nextT, eclipse, 1e-12);
  SolarEclipseCache cache;
  // At the eclipse itself both checks below apply. A day to either side only one does, and the
  // same cache has to serve all three moments.
  for (double t : {eclipse - OneDay, eclipse, eclipse + OneDay}) {
    SolarEclipseAround(cache, lastLon, nextLon, lastT, nextT, t, 0, 0, Calc);
    if (t <= eclipse) {
      EXPECT_NEAR(nextT, eclipse, 1e-12);
    }
    if (t >= eclipse) {
      EXPECT_NEAR(lastT, eclipse, 1e-12);
    }
  }
}

TEST_F(PhasesTest, CacheAgreesWithAFreshSearchOverConsecutiveMoments) {
  // Daily moments across the eclipses of April and October 2023, seen from New York and then
  // from anywhere; one cache all along.
  SolarEclipseCache cache;
  for (uint8_t mode : {EclipseForPlace, EclipseAnywhere}) {
    Calc.EclipseMode = mode;
    // Three-day steps give 82 moments per mode, 164 lookups in all, against the fewer than 40
    // lunations the cache may hold at the end.
    for (double t = DateToT(2023, 3, 1, 6); t < DateToT(2023, 11, 1, 0); t += 3 * OneDay) {
      double a[4], b[4];
      SolarEclipseAround(a[0], a[1], a[2], a[3], t, 40.71, -74.01, Calc);
      SolarEclipseAround(cache, b[0], b[1], b[2], b[3], t, 40.71, -74.01, Calc);
      // Indexes 0 and 1 are longitudes in degrees, 2 and 3 are moments, which must agree far more
      // closely.
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], i < 2 ? 1e-6 : 1e-12) << DateOf(t);
    }
  }
  // The cache keeps each lunation once, not each moment.
  EXPECT_LT(cache.LunationCount(), 40u);
}

TEST_F(PhasesTest, UnknownModeFindsNothing) {
  Calc.EclipseMode = 7;
  // Distinct starting values show that all four outputs are overwritten, not left as they were.
  double v[4] = {1, 2, 3, 4};
  SolarEclipseAround(v[0], v[1], v[2], v[3], DateToT(2023, 6, 1, 0), 0, 0, Calc);
  for (double x : v) EXPECT_EQ(x, MissingValue);
  SolarEclipseCache cache;
  SolarEclipseAround(cache, v[0], v[1], v[2], v[3], DateToT(2023, 6, 1, 0), 0, 0, Calc);
  for (double x : v) EXPECT_EQ(x, MissingValue);
}

TEST_F(PhasesTest, ChartSlotsOfEclipsesAndLunation) {
  Calc.EclipseMode = EclipseAnywhere;
  foundation::ChartRecord c{};
  // This one flag brings the moments of both the last and the next eclipse, besides the longitude
  // in the slot.
  c.ObjectFlags[foundation::SlotLastEclipse] = 1;
  c.ObjectFlags[foundation::SlotPrenatalLunation] = 1;
  c.T = DateToT(2023, 6, 1, 0);
  ASSERT_TRUE(ComputeChart(c, 1, S));
  EXPECT_EQ(DateOf(c.LastEclipseT), "2023-04-20");
  EXPECT_EQ(DateOf(c.NextEclipseT), "2023-10-14");
  EXPECT_NEAR(c.GeoLon[foundation::SlotLastEclipse], SunMoonLongitude(true, c.LastEclipseT, Calc),
              1e-6);
  double moment;
  // The direct call also fills moment, which the date check below reads.
  EXPECT_NEAR(c.GeoLon[foundation::SlotPrenatalLunation], LunationLongitude(moment, c.T, Calc),
              1e-9);
  EXPECT_EQ(DateOf(moment), "2023-05-19");
}

}  // namespace
