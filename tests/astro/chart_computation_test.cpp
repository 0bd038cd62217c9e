#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <thread>
#include <vector>

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/extra_bodies.h"
#include "astro/houses.h"
#include "astro/phases.h"
#include "astro/position_drivers.h"
#include "astro/swiss_ephemeris.h"
#include "foundation/chart_accessors.h"
#include "foundation/missing_value.h"
#include "foundation/point_formula.h"
#include "foundation/time_scale.h"

namespace {

using namespace astro;
using namespace foundation;

// Calculation options of its own for every test (as at start, topocentric houses), and the
// chart settings over them.
class ChartComputation : public ::testing::Test {
protected:
  void SetUp() override { Calc.House_System = HouseTopocentric; }

  CalcOptionsRecord Calc;
  PlanetaryPictureRecord Picture;
  PolarHouseRule Polar;
  SwissFunctionTableRecord Library;
  const ChartSettings S{Calc, Picture, &Polar, &Library};

  // 2000-01-01 12:00 at zone +3, Moscow.
  static ChartRecord Moscow(std::initializer_list<int> flagged) {
    ChartRecord c;
    c.Year = 2000;
    c.Month = 1;
    c.Day = 1;
    c.LocalTime = 12.0;
    c.Zone = 3.0;
    c.Latitude = 55.45;
    c.Longitude = 37.35;
    for (int s : flagged) c.ObjectFlags[s] = ObjectPrimary;
    return c;
  }
  static ChartRecord AllFlagged() {
    ChartRecord c = Moscow({});
    c.ObjectFlags.fill(ObjectPrimary);
    return c;
  }
};

bool InCircle(double lon) { return lon >= 0 && lon < 360; }

TEST_F(ChartComputation, MomentFromTheCalendarAndBack) {
  ChartRecord c = Moscow({});
  ASSERT_TRUE(ComputeChart(c, 0, S));
  EXPECT_NEAR(c.T, DateToT(2000, 1, 1, 9), 1e-12);

  ChartRecord d = Moscow({});
  d.Year = 1990;  // stale calendar fields
  d.T = DateToT(2000, 1, 1, 9);
  ASSERT_TRUE(ComputeChart(d, 1, S));
  EXPECT_EQ(d.Year, 2000);
  EXPECT_EQ(d.Month, 1);
  EXPECT_EQ(d.Day, 1);
  EXPECT_NEAR(d.LocalTime, 12.0, 1e-9);

  // Any other direction leaves both and computes for T.
  ChartRecord e = Moscow({});
  e.Year = 1990;
  e.T = DateToT(2000, 1, 1, 9);
  ASSERT_TRUE(ComputeChart(e, 2, S));
  EXPECT_EQ(e.Year, 1990);
  EXPECT_EQ(e.GeoLon, d.GeoLon);
}

TEST_F(ChartComputation, EverySlotOfTheYear2000Chart) {
  ChartRecord c = AllFlagged();
  c.GeoLonNext.fill(1);
  c.DeclinationNext.fill(1);
  c.PhaseAngleNext.fill(1);
  ASSERT_TRUE(ComputeChart(c, 0, S));

  EXPECT_NEAR(c.GeoLon[SlotSun], 280.24, 0.02);       // 2000 January 1, 9h UT
  EXPECT_NEAR(c.GeoDistance[SlotSun], 0.98333, 1e-4);  // near perihelion
  for (int s = 0; s < NumObjectSlots; ++s) {
    const bool extra = s >= SlotChiron && s <= SlotVesta;  // no outside ephemeris here
    if (extra) {
      EXPECT_EQ(c.GeoLon[s], MissingValue) << s;
      EXPECT_EQ(c.HelioLon[s], MissingValue) << s;
      EXPECT_EQ(c.SiderealLon[s], MissingValue) << s;
      EXPECT_EQ(c.DraconicLon[s], MissingValue) << s;
      EXPECT_EQ(c.DeclinationPoint[s], MissingValue) << s;
      continue;
    }
    EXPECT_TRUE(InCircle(c.GeoLon[s])) << s << " " << c.GeoLon[s];
    EXPECT_TRUE(InCircle(c.DraconicLon[s])) << s;
    EXPECT_TRUE(InCircle(c.DeclinationPoint[s])) << s;
    EXPECT_NEAR(c.SiderealLon[s], c.GeoLon[s] + c.SiderealOffset, 1e-12) << s;
  }
  EXPECT_NEAR(c.SiderealOffset, -Ayanamsa(c.T, Calc.CurrentSiderialMode), 1e-12);
  EXPECT_NEAR(c.SiderealOffset, -23.85, 0.1);  // Lahiri in 2000
  for (int s = 0; s < NumBodySlots; ++s) {
    const bool present = s < SlotChiron;
    for (const BodyArray* a : {&c.GeoLat, &c.RightAscension, &c.Declination, &c.GeoDistance,
                               &c.Altitude, &c.MundanePosition})
      EXPECT_EQ(IsMissing((*a)[s]), !present) << s;
    EXPECT_EQ(c.Speed[s], MissingValue);  // no speeds asked for
  }
  for (int s = SlotMercury; s <= SlotPluto; ++s) EXPECT_FALSE(IsMissing(c.HelioDistance[s]));
  EXPECT_EQ(c.HelioLon[SlotMoon], MissingValue);
  EXPECT_EQ(c.PhaseAngle[0], 0);
  for (int s = 1; s <= 9; ++s) EXPECT_TRUE(InCircle(c.PhaseAngle[s])) << s;
  EXPECT_LE(c.LastEclipseT, c.T);
  EXPECT_GE(c.NextEclipseT, c.T);
  // The solar eclipses of 1999 August 11 and 2000 February 5.
  EXPECT_NEAR(c.LastEclipseT, DateToT(1999, 8, 11, 11), OneDay);
  EXPECT_NEAR(c.NextEclipseT, DateToT(2000, 2, 5, 13), OneDay);
  EXPECT_FALSE(IsMissing(c.TopoMoonLon));
  for (const ObjectArray* a : {&c.GeoLonNext, &c.SiderealLonNext, &c.DraconicLonNext})
    for (double v : *a) EXPECT_EQ(v, MissingValue);
  for (double v : c.DeclinationNext) EXPECT_EQ(v, MissingValue);
  EXPECT_EQ(c.PhaseAngleNext[3], 1);  // left as it was
}

TEST_F(ChartComputation, UnflaggedSlotsStayMissingAndLongitudesAreReduced) {
  // Nodes, White and Black Moon are computed in every case and reduced like every other
  // longitude, whether flagged or not: sample moments across centuries.
  for (double T = -3.0; T <= 3.0; T += 0.0731) {
    ChartRecord c;
    c.T = T;
    ASSERT_TRUE(ComputeChart(c, 2, S));
    for (int s : {SlotSun, SlotMoon, SlotNorthNode, SlotSouthNode, SlotWhiteMoon, SlotBlackMoon})
      EXPECT_TRUE(InCircle(c.GeoLon[s])) << s << " at " << T << ": " << c.GeoLon[s];
    EXPECT_NEAR(RealMod(360, c.GeoLon[SlotSouthNode] - c.GeoLon[SlotNorthNode]), 180, 1e-9);
    for (int s : {SlotMercury, SlotJupiter, SlotAscendant, SlotMidheaven, SlotPartOfFortune,
                  SlotEastPoint, SlotLastEclipse, SlotPrenatalLunation})
      EXPECT_EQ(c.GeoLon[s], MissingValue) << s;
    EXPECT_EQ(c.HelioLon[SlotNorthNode], MissingValue);  // no barycentre without the planets
    EXPECT_EQ(c.GeoLat[SlotJupiter], MissingValue);
    EXPECT_EQ(c.Altitude[SlotSun], MissingValue);  // altitudes only of flagged slots
    EXPECT_EQ(c.PhaseAngle[SlotJupiter], MissingValue);
  }
}

TEST_F(ChartComputation, SlotsNeededByFlaggedSlots) {
  ChartRecord c = Moscow({SlotPartOfFortune});
  ASSERT_TRUE(ComputeChart(c, 0, S));
  for (int h = 1; h <= 12; ++h) EXPECT_TRUE(InCircle(c.GeoLon[CuspSlot(h)])) << h;
  EXPECT_TRUE(InCircle(c.GeoLon[SlotPartOfFortune]));
  EXPECT_EQ(c.ObjectFlags[SlotMoon], 0);  // the flags are left as they were
  EXPECT_EQ(c.ObjectFlags[SlotAscendant], 0);
  EXPECT_EQ(c.Altitude[SlotMoon], MissingValue);

  ChartRecord twin = Moscow({SlotAscMarsSaturn});
  ASSERT_TRUE(ComputeChart(twin, 0, S));
  EXPECT_FALSE(IsMissing(twin.GeoLon[SlotMars]));
  EXPECT_FALSE(IsMissing(twin.GeoLon[SlotSaturn]));
  EXPECT_TRUE(InCircle(twin.GeoLon[SlotAscMarsSaturn]));

  // The planetary picture brings in the objects of its formula, and what they need.
  SetPlanetaryPictureFormula(Picture, std::string{'\x02', '\xFA', '\x23'});  // Mercury + Fortune
  ChartRecord picture = Moscow({SlotPlanetaryPicture});
  ASSERT_TRUE(ComputeChart(picture, 0, S));
  EXPECT_NEAR(picture.GeoLon[SlotPlanetaryPicture],
              RealMod(360, picture.GeoLon[SlotMercury] + picture.GeoLon[SlotPartOfFortune]), 1e-9);
  SetPlanetaryPictureFormula(Picture, std::string{'\x00', '\xFA', '\x01', '\xFB', '\x02'});
  ASSERT_TRUE(ComputeChart(picture, 0, S));
  const ObjectArray& g = picture.GeoLon;
  EXPECT_NEAR(g[SlotPlanetaryPicture], RealMod(360, g[SlotSun] + g[SlotMoon] - g[SlotMercury]), 1e-9);
  EXPECT_EQ(picture.HelioLon[SlotPlanetaryPicture], MissingValue);  // no heliocentric Moon
  EXPECT_EQ(picture.GeoLon[SlotVenus], MissingValue);

  // The node brings in the planets, for the barycentre.
  ChartRecord node = Moscow({SlotNorthNode});
  ASSERT_TRUE(ComputeChart(node, 0, S));
  for (int s = SlotMercury; s <= SlotPluto; ++s) EXPECT_FALSE(IsMissing(node.HelioLon[s])) << s;
  // In 2000 the Sun is pulled towards Jupiter and Saturn, both near 40° heliocentric.
  EXPECT_NEAR(AngleDiff(node.HelioLon[SlotNorthNode], node.HelioLon[SlotJupiter]), 0, 20);
}

TEST_F(ChartComputation, PartsByDayAndNight) {
  for (double utHour : {11.5, 23.5}) {
    ChartRecord c = Moscow({SlotPartOfFortune, SlotAscMarsSaturn, SlotMars, SlotSaturn});
    c.Latitude = 40;
    c.Longitude = 0;
    c.Zone = 0;
    c.LocalTime = utHour;
    const bool day = utHour < 12;
    for (bool dayNight : {false, true}) {
      Calc.Pars_UseDayNight = dayNight;
      ASSERT_TRUE(ComputeChart(c, 0, S));
      EXPECT_EQ(IsDayChart(c), day);
      const ObjectArray& g = c.GeoLon;
      const bool direct = !dayNight || day;
      const double asc = g[SlotAscendant];
      EXPECT_NEAR(g[SlotPartOfFortune],
                  RealMod(360, direct ? asc + g[SlotMoon] - g[SlotSun] : asc - g[SlotMoon] + g[SlotSun]),
                  1e-9);
      EXPECT_NEAR(g[SlotAscMarsSaturn],
                  RealMod(360, direct ? asc + g[SlotMars] - g[SlotSaturn] : asc - g[SlotMars] + g[SlotSaturn]),
                  1e-9);
    }
    if (day) {
      // Near noon in January at 40° N the Sun stands about 27° high, due south.
      ChartRecord sun = c;
      sun.ObjectFlags[SlotSun] = ObjectPrimary;
      ASSERT_TRUE(ComputeChart(sun, 0, S));
      EXPECT_NEAR(sun.Altitude[SlotSun], 90 - 40 - 23.0, 1.0);
    }
  }
}

TEST_F(ChartComputation, HeliocentricCuspsEastPointAndVertex) {
  struct Case {
    uint8_t mode;
    double latitude;
  } cases[] = {{0, 55.45}, {1, 55.45}, {1, -33.5}, {2, 12.0}};
  for (const Case& k : cases) {
    Calc.Helio_Cusps = k.mode;
    ChartRecord c = Moscow({SlotAscendant});
    c.Latitude = k.latitude;
    ASSERT_TRUE(ComputeChart(c, 0, S));
    for (int n = 1; n <= 12; ++n) {
      const double expected = k.mode == 0   ? MissingValue
                              : k.mode == 1 ? 30.0 * (n - 1)
                                            : c.GeoLon[CuspSlot(n)];
      EXPECT_EQ(c.HelioLon[CuspSlot(n)], expected) << int(k.mode) << " " << n;
    }
  }

  // The Vertex near and on the equator, without a division by zero; the East Point is the
  // equatorial Ascendant.
  Calc.House_System = HouseEqualEastPoint;
  for (double latitude : {0.0, 0.05, -0.0999, 0.1, 45.0}) {
    ChartRecord c = Moscow({SlotVertex, SlotEastPoint, SlotAscendant});
    c.Latitude = latitude;
    ASSERT_TRUE(ComputeChart(c, 0, S));
    EXPECT_TRUE(InCircle(c.GeoLon[SlotVertex])) << latitude;
    EXPECT_NEAR(AngleDiff(c.GeoLon[SlotEastPoint], c.GeoLon[SlotAscendant]), 0, 1e-6);
  }
}

TEST_F(ChartComputation, AnglesAltitudesAndMundanePositionsUseTheApparentSiderealTime) {
  // The bodies' right ascensions count from the true equinox, so the RAMC must too: with the
  // mean sidereal time every value below is some 13 arc seconds off at this moment.
  Calc.House_System = HousePlacidus;
  ChartRecord c = Moscow({SlotSun, SlotMars, SlotMidheaven, SlotEastPoint});
  ASSERT_TRUE(ComputeChart(c, 0, S));
  const double phi = DmsToDeg(c.Latitude);
  const double theta = 15 * ApparentSiderealTime(c.T, DmsToDeg(c.Longitude));
  ASSERT_GT(std::fabs(theta - 15 * SiderealTime(c.T, DmsToDeg(c.Longitude))), 10.0 / 3600);
  const double eps = Obliquity(c.T);
  const double k = std::numbers::pi / 180;
  EXPECT_NEAR(AngleDiff(c.GeoLon[SlotMidheaven],
                        ArcTan2Deg(std::sin(theta * k), std::cos(theta * k) * std::cos(eps * k))),
              0, 1e-9);
  EXPECT_NEAR(AngleDiff(c.GeoLon[SlotEastPoint],
                        ArcTan2Deg(std::cos(theta * k), -std::sin(theta * k) * std::cos(eps * k))),
              0, 1e-9);
  for (int s : {SlotSun, SlotMars}) {
    const double ra = c.RightAscension[s], d = c.Declination[s];
    EXPECT_NEAR(c.MundanePosition[s], ReduceLongitude(MundanePositionOf(phi, d, ra, theta)), 1e-9)
        << s;
    const double sinAlt = std::sin(d * k) * std::sin(phi * k) +
                          std::cos(d * k) * std::cos(phi * k) * std::cos((theta - ra) * k);
    EXPECT_NEAR(c.Altitude[s], std::asin(sinAlt) / k, 1e-9) << s;
  }
}

TEST_F(ChartComputation, OutsideEphemerisSettingsStillUseTheTheories) {
  ChartRecord plain = AllFlagged();
  plain.Year = 1850;  // Pluto outside its theory's range for status 1
  ASSERT_TRUE(ComputeChart(plain, 0, S));
  for (int32_t status : {1, 2}) {
    Calc.Use_Swiss_Ephem_Status = status;
    ChartRecord c = AllFlagged();
    c.Year = 1850;
    ASSERT_TRUE(ComputeChart(c, 0, S));
    EXPECT_EQ(c.GeoLon, plain.GeoLon) << status;
    EXPECT_EQ(c.HelioLon, plain.HelioLon) << status;
    EXPECT_FALSE(IsMissing(c.GeoLon[SlotPluto]));
  }
  EXPECT_FALSE(SwissAvailable(Library));
  double lon, lat, hlon, hlat, ra, decl, hdist, dist;
  EXPECT_FALSE(
      SwissBodyPosition(Library, Calc, 3, plain.T, lon, lat, hlon, hlat, ra, decl, hdist, dist));
  EXPECT_EQ(lon, MissingValue);
  EXPECT_EQ(dist, MissingValue);
  EXPECT_FALSE(SwissStarPosition(Library, Calc, "Aldebaran,alTau", false, plain.T, lon, lat, ra,
                                 decl, hlon, hlat));
  EXPECT_EQ(hlat, MissingValue);
}

// A bound library as a test stands it in: answers body b with longitude 10·b, latitude 1,
// distance 2; fails the first call when asked to.
namespace fake_library {
int calls = 0;
bool failFirst = false;
std::string lastPath;
void SetPath(const char* p) { lastPath = p; }
double JulianDay(int32_t y, int32_t m, int32_t d, double h, int32_t) {
  return DateToT(y, m, d, h) * 36525 + 2415020;
}
double NoDeltaT(double) { return 0; }
int32_t Body(double, int32_t body, int32_t flags, SwissValues& xx, char*) {
  if (failFirst && calls++ == 0) return -1;
  xx[0] = (flags & SwissHeliocentric) ? 5.0 * body : 10.0 * body;
  xx[1] = 1;
  xx[2] = 2;
  return 0;
}
}  // namespace fake_library

TEST_F(ChartComputation, BoundLibraryReplacesTheTheories) {
  Library.Available = true;
  Library.SetEphemerisPath = &fake_library::SetPath;
  Library.JulianDay = &fake_library::JulianDay;
  Library.DeltaT = &fake_library::NoDeltaT;
  Library.BodyPosition = &fake_library::Body;
  ASSERT_TRUE(SwissAvailable(Library));

  Calc.Use_Swiss_Ephem_Status = 2;
  ChartRecord c = Moscow({SlotMars, SlotChiron, SlotNorthNode});
  ASSERT_TRUE(ComputeChart(c, 0, S));
  EXPECT_DOUBLE_EQ(c.GeoLon[SlotMars], 40);
  EXPECT_DOUBLE_EQ(c.HelioLon[SlotMars], 20);
  EXPECT_DOUBLE_EQ(c.GeoDistance[SlotMars], 2);
  EXPECT_DOUBLE_EQ(c.GeoLon[SlotNorthNode], 110);  // the true node is body 11
  EXPECT_DOUBLE_EQ(c.GeoLon[SlotSouthNode], 290);
  EXPECT_DOUBLE_EQ(c.GeoLon[SlotChiron], 150);     // Chiron is body 15
  EXPECT_EQ(fake_library::lastPath, "c:\\Corvane\\ephe\\");

  // A failed call is retried once in the second folder.
  Calc.Swess_Path_Add = "second";
  fake_library::failFirst = true;
  fake_library::calls = 0;
  double lon, lat, hlon, hlat, ra, decl, hdist, dist;
  EXPECT_TRUE(
      SwissBodyPosition(Library, Calc, 4, c.T, lon, lat, hlon, hlat, ra, decl, hdist, dist));
  EXPECT_EQ(fake_library::lastPath, "second");
  EXPECT_DOUBLE_EQ(lon, 40);
  double ra2, decl2;
  EclipticToEquatorial(c.T, 40, 1, ra2, decl2);
  EXPECT_DOUBLE_EQ(ra, ra2);
  fake_library::failFirst = false;
}

TEST_F(ChartComputation, SpeedsAndPositionsFortySecondsOn) {
  for (uint8_t direction : {0, 1}) {
    ChartRecord plain = AllFlagged();
    plain.T = DateToT(2000, 1, 1, 9);
    ASSERT_TRUE(ComputeChart(plain, direction, S));
    ChartRecord fast = AllFlagged();
    fast.T = plain.T;
    ASSERT_TRUE(ComputeChartWithSpeeds(fast, direction, 1, S));

    // The same moment, calendar and positions as without speeds (the eclipse points may come
    // from a search begun at the other moment of the same lunation: equal within seconds).
    EXPECT_EQ(fast.T, plain.T);
    EXPECT_EQ(fast.Year, plain.Year);
    EXPECT_EQ(fast.LocalTime, plain.LocalTime);
    for (int s = 0; s < NumObjectSlots; ++s) {
      const double tolerance = s == SlotLastEclipse || s == SlotNextEclipse ? 0.01 : 0;
      EXPECT_NEAR(fast.GeoLon[s], plain.GeoLon[s], tolerance) << s;
      EXPECT_NEAR(fast.SiderealLon[s], plain.SiderealLon[s], tolerance) << s;
      EXPECT_EQ(fast.HelioLon[s], plain.HelioLon[s]) << s;
      EXPECT_EQ(fast.DeclinationPoint[s], plain.DeclinationPoint[s]) << s;
    }
    EXPECT_EQ(fast.Declination, plain.Declination);
    EXPECT_EQ(fast.MundanePosition, plain.MundanePosition);
    EXPECT_EQ(fast.Altitude, plain.Altitude);
    EXPECT_EQ(fast.PhaseAngle, plain.PhaseAngle);
    EXPECT_NEAR(fast.LastEclipseT, plain.LastEclipseT, 1e-7);

    // Speeds in degrees per day, and the Next arrays at T + 40 s.
    EXPECT_NEAR(fast.Speed[SlotSun], 1.019, 0.002);
    EXPECT_GT(fast.Speed[SlotMoon], 11);
    EXPECT_LT(fast.Speed[SlotMoon], 16);
    EXPECT_EQ(fast.Speed[SlotChiron], MissingValue);
    EXPECT_NEAR(fast.GeoLonNext[SlotSun], fast.GeoLon[SlotSun] + 1.019 * 40 / 86400, 1e-5);
    ChartRecord later = AllFlagged();
    later.T = plain.T + SpeedStep;
    ASSERT_TRUE(ComputeChart(later, 2, S));
    // The series of both moments are evaluated in one pass, the later one's sines turned from
    // the earlier one's: the same positions to the last few digits.
    for (int s : {SlotSun, SlotMoon, SlotVenus, SlotPluto, SlotNorthNode, SlotBlackMoon}) {
      EXPECT_NEAR(fast.GeoLonNext[s], later.GeoLon[s], 1e-11) << s;
      EXPECT_NEAR(fast.SiderealLonNext[s], later.SiderealLon[s], 1e-11) << s;
      EXPECT_NEAR(fast.DraconicLonNext[s], later.DraconicLon[s], 1e-11) << s;
    }
    // Only what a speed is read from is computed 40 s on: no cusps, points or parts there,
    // and no declinations, declination points or phases.
    for (int s : {SlotMidheaven, SlotAscendant, SlotPartOfFortune, SlotVertex, SlotLastEclipse})
      EXPECT_EQ(fast.GeoLonNext[s], MissingValue) << s;
    EXPECT_EQ(fast.DeclinationNext[SlotMars], MissingValue);
    EXPECT_EQ(fast.DeclinationPointNext[SlotMars], MissingValue);
    EXPECT_EQ(fast.PhaseAngleNext[SlotMoon], MissingValue);

    // WithSpeeds 0 resets all six Next arrays; other values do nothing.
    ASSERT_TRUE(ComputeChartWithSpeeds(fast, direction, 0, S));
    EXPECT_EQ(fast.PhaseAngleNext[SlotMoon], MissingValue);
    EXPECT_EQ(fast.DeclinationPointNext[SlotMoon], MissingValue);
    EXPECT_EQ(fast.Speed[SlotSun], MissingValue);
    const ChartRecord before = fast;
    EXPECT_FALSE(ComputeChartWithSpeeds(fast, direction, 2, S));
    EXPECT_EQ(fast.GeoLon, before.GeoLon);
  }
}

TEST_F(ChartComputation, StationaryPlanetHasNoSpeed) {
  // Mercury turns direct in 2000 (after its February retrogradation): find the moment its speed
  // changes sign and look at the chart there.
  auto speedAt = [this](double T) {
    ChartRecord c;
    c.ObjectFlags[SlotMercury] = ObjectPrimary;
    c.T = T;
    EXPECT_TRUE(ComputeChartWithSpeeds(c, 2, 1, S));
    return c.Speed[SlotMercury];
  };
  double a = DateToT(2000, 1, 1, 0), b = a;
  while (speedAt(b) > 0) b += OneDay;  // into the retrogradation
  a = b;
  while (speedAt(b) < 0) b += OneDay;  // and out of it
  for (int i = 0; i < 40; ++i) {
    const double m = (a + b) / 2;
    (speedAt(m) < 0 ? a : b) = m;
  }
  ChartRecord c = Moscow({SlotMercury});
  c.T = b;
  SetChartFromT(c, b);
  const ChartRecord before = c;
  ASSERT_TRUE(ComputeChartWithSpeeds(c, 1, 1, S));
  EXPECT_NEAR(c.Speed[SlotMercury], 0, 1e-3);
  EXPECT_EQ(c.T, before.T);
  EXPECT_EQ(c.Year, before.Year);
  EXPECT_EQ(c.Month, before.Month);
  EXPECT_EQ(c.Day, before.Day);
  EXPECT_EQ(c.LocalTime, before.LocalTime);
}

TEST_F(ChartComputation, SpeedsAcrossMidYear1980AreTrue) {
  // Delta T once stepped by 21.6 s at 1980.5, so a speed step spanning that moment saw the Moon
  // at 21.6°/day and the Sun 54 % too fast. The speeds of a chart there agree with the motion
  // over two hours around it.
  const double midYear = 0.805;  // 1900 + 100·T = 1980.5
  ChartRecord c;
  c.ObjectFlags[SlotSun] = c.ObjectFlags[SlotMoon] = ObjectPrimary;
  c.T = midYear - SpeedStep / 2;
  ASSERT_TRUE(ComputeChartWithSpeeds(c, 2, 1, S));
  const double hour = OneDay / 24;
  for (int s : {SlotSun, SlotMoon}) {
    const bool moon = s == SlotMoon;
    const double wide = AngleDiff(SunMoonLongitude(moon, midYear - hour, Calc),
                                  SunMoonLongitude(moon, midYear + hour, Calc)) *
                        12;
    EXPECT_NEAR(c.Speed[s], wide, 0.01) << s;
  }
  EXPECT_NEAR(c.Speed[SlotMoon], 14.0, 0.5);
}

TEST_F(ChartComputation, PlutoOutsideItsSeriesIsReportedApproximate) {
  struct Case {
    int year;
    bool pluto;  // Pluto flagged
    bool approximate;
  };
  const Case cases[] = {
      {1850, true, true},  {1889, true, true},   {1891, true, false}, {2000, true, false},
      {2099, true, false}, {2101, true, true},   {2500, true, true},  {1850, false, false},
  };
  for (const Case& c : cases) {
    for (uint8_t speeds : {0, 1}) {
      ChartRecord chart;
      chart.ObjectFlags[SlotSun] = ObjectPrimary;
      if (c.pluto) chart.ObjectFlags[SlotPluto] = ObjectPrimary;
      chart.T = DateToT(c.year, 6, 1, 0);
      chart.PlutoApproximate = !c.approximate;  // a stale answer is replaced
      ASSERT_TRUE(ComputeChartWithSpeeds(chart, 2, speeds, S));
      EXPECT_EQ(chart.PlutoApproximate, c.approximate) << c.year << " " << c.pluto;
      if (c.pluto) {
        EXPECT_FALSE(IsMissing(chart.GeoLon[SlotPluto]));  // the series still serves
      }
    }
  }
}

TEST_F(ChartComputation, ParallaxMakesTheMoonTopocentric) {
  ChartRecord geo = Moscow({SlotMoon, SlotSun});
  ASSERT_TRUE(ComputeChart(geo, 0, S));
  EXPECT_FALSE(IsMissing(geo.TopoMoonLon));
  EXPECT_NE(geo.TopoMoonLon, geo.GeoLon[SlotMoon]);
  Calc.Paralaks_Detect = true;
  ChartRecord topo = Moscow({SlotMoon, SlotSun});
  ASSERT_TRUE(ComputeChart(topo, 0, S));
  EXPECT_EQ(topo.TopoMoonLon, topo.GeoLon[SlotMoon]);
  EXPECT_NEAR(topo.GeoLon[SlotMoon], geo.TopoMoonLon, 1e-12);
  // The parallax moves the Moon by up to about 0.95°, in longitude and latitude.
  const double rad = 3.141592653589793 / 180;
  const double shift =
      std::acos(std::sin(topo.GeoLat[1] * rad) * std::sin(geo.GeoLat[1] * rad) +
                std::cos(topo.GeoLat[1] * rad) * std::cos(geo.GeoLat[1] * rad) *
                    std::cos((topo.GeoLon[1] - geo.GeoLon[1]) * rad)) / rad;
  EXPECT_GT(shift, 0.3);
  EXPECT_LT(shift, 1.05);
  EXPECT_LT(std::fabs(AngleDiff(topo.GeoLon[SlotSun], geo.GeoLon[SlotSun])), 0.01);
}

TEST_F(ChartComputation, SmallRoutines) {
  ChartRecord c = Moscow({SlotMoon});
  ASSERT_TRUE(ComputeChart(c, 0, S));
  const double T = c.T;
  EXPECT_NEAR(SunMoonLongitude(false, T, Calc), 280.24, 0.02);
  EXPECT_DOUBLE_EQ(SunMoonLongitude(false, T, Calc), c.GeoLon[SlotSun]);
  EXPECT_DOUBLE_EQ(SunMoonLongitude(true, T, Calc), c.GeoLon[SlotMoon]);
  EXPECT_DOUBLE_EQ(SunMoonDistance(true, T, Calc), c.GeoDistance[SlotMoon]);
  EXPECT_NEAR(SunMoonDistance(false, T, Calc), 0.98333, 1e-4);

  // The calendar date of the library's calls is Gregorian for every date.
  int32_t y, m, d;
  double hours, packed;
  JdToDate(DateToT(2024, 3, 15, 18.5), y, m, d, hours, packed);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20240315);
  EXPECT_NEAR(hours, 18.5, 1e-6);
  EXPECT_NEAR(packed, 18.30, 1e-9);
  JdToDate(DateToT(1000, 1, 1, 6), y, m, d, hours, packed);  // Julian 1000 January 1
  EXPECT_EQ(y * 10000 + m * 100 + d, 10000106);
  EXPECT_NEAR(hours, 6, 1e-6);

  // The calendar point of 2009 January 1.
  EXPECT_NEAR(CalendarPoint(DateToT(2009, 1, 1, 15)), 221.93526, 1e-4);

  const double eps = Obliquity(T);
  struct Case {
    double lon, decl, point;
  } cases[] = {
      {10, 0, 0},
      {100, 0, 180},
      {45, eps, 90},
      {135, eps, 90},
      {300, -eps, 270},
      {80, eps + 1, DeclinationPointOf(T, 80, eps - 1)},  // beyond the ecliptic: mirrored
      {250, -eps - 2, DeclinationPointOf(T, 250, -eps + 2)},
      {123, MissingValue, 123},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(DeclinationPointOf(T, k.lon, k.decl), k.point, 1e-9) << k.lon << " " << k.decl;
}

// A provider of fixed answers that records what it is asked.
class RecordingProvider : public ExtraBodyProvider {
public:
  struct Request {
    int32_t code;
    double jd;
    int32_t mode;
    ExtraBodyObserver observer;
  };
  bool BodyPosition(int32_t Code, double JulianDay, int32_t Mode, const ExtraBodyObserver& Observer,
                    ExtraBodyOutput& Out) override {
    requests.push_back({Code, JulianDay, Mode, Observer});
    if (Code == 14) return false;  // Juno unknown
    Out.Longitude = Mode == ExtraBodyGeocentric ? -0.5 : 1.0;  // radians
    Out.Latitude = 0.1;
    Out.RightAscension = 0.2;
    Out.Declination = -0.3;
    return true;
  }
  std::vector<Request> requests;
};

TEST_F(ChartComputation, ExtraBodiesThroughAProvider) {
  RecordingProvider provider;
  const ChartSettings withProvider{Calc, Picture, &Polar, &Library, &provider};
  ChartRecord c = Moscow({SlotChiron, SlotJuno, SlotVesta});
  ASSERT_TRUE(ComputeChart(c, 0, withProvider));
  constexpr double deg = 57.29577951308232;
  EXPECT_NEAR(c.GeoLon[SlotChiron], 360 - 0.5 * deg, 1e-9);  // reduced into [0, 360)
  EXPECT_NEAR(c.GeoLat[SlotChiron], 0.1 * deg, 1e-12);
  EXPECT_NEAR(c.RightAscension[SlotVesta], 0.2 * deg, 1e-12);
  EXPECT_NEAR(c.Declination[SlotVesta], -0.3 * deg, 1e-12);
  EXPECT_NEAR(c.HelioLon[SlotVesta], 1.0 * deg, 1e-12);
  EXPECT_EQ(c.GeoLon[SlotJuno], MissingValue);
  EXPECT_EQ(c.GeoLon[SlotCeres], MissingValue);  // not flagged, not asked
  // Codes in order 10..16: Vesta 13, Juno 14, Chiron 16; each geocentric then heliocentric.
  ASSERT_EQ(provider.requests.size(), 6u);
  const int32_t codes[] = {13, 13, 14, 14, 16, 16};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(provider.requests[i].code, codes[i]);
    EXPECT_EQ(provider.requests[i].mode, i % 2 == 0 ? ExtraBodyGeocentric : ExtraBodyHeliocentric);
    EXPECT_NEAR(provider.requests[i].jd, 2451544.875, 1e-6);  // 2000-01-01 9h UT
    EXPECT_NEAR(provider.requests[i].observer.Latitude, DmsToDeg(55.45) / deg, 1e-12);
    EXPECT_NEAR(provider.requests[i].observer.Longitude, DmsToDeg(37.35) / deg, 1e-12);
  }

  // In 2049..2051 the routine is first asked once per body at 2049 January 1.
  provider.requests.clear();
  c.Year = 2050;
  ASSERT_TRUE(ComputeChart(c, 0, withProvider));
  ASSERT_EQ(provider.requests.size(), 9u);
  const double jd2049 = DateToT(2049, 1, 1, 0) * 36525 + 2415020;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(provider.requests[i].jd, jd2049, 1e-6);
    EXPECT_EQ(provider.requests[i].code, codes[2 * i]);
  }
}

TEST_F(ChartComputation, ReentryIsRefusedAndTheFlagAlwaysCleared) {
  ChartRecord c = Moscow({SlotMars});
  const ChartRecord untouched = c;
  {
    const ChartBusyGuard outer;
    ASSERT_TRUE(outer.Acquired());
    EXPECT_TRUE(ChartBusy);
    const ChartBusyGuard inner;
    EXPECT_FALSE(inner.Acquired());
    EXPECT_FALSE(ComputeChart(c, 0, S));
    EXPECT_FALSE(ComputeChartWithSpeeds(c, 0, 1, S));
    EXPECT_FALSE(ComputeChartPositions(c, S));
    EXPECT_EQ(c.T, untouched.T);
    EXPECT_EQ(c.GeoLon, untouched.GeoLon);
  }
  EXPECT_FALSE(ChartBusy);
  try {
    const ChartBusyGuard guard;
    throw std::runtime_error("left by an exception");
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(ChartBusy);

  // A provider that computes a chart from inside a computation is refused; one that throws
  // leaves its slot missing. Both leave the flag free.
  struct Reentrant : ExtraBodyProvider {
    explicit Reentrant(const ChartSettings& s) : settings(s) {}
    bool BodyPosition(int32_t, double, int32_t, const ExtraBodyObserver&, ExtraBodyOutput&) override {
      ChartRecord inner;
      refused = !ComputeChart(inner, 2, settings);
      throw std::runtime_error("provider failure");
    }
    const ChartSettings& settings;
    bool refused = false;
  } reentrant{S};
  const ChartSettings withReentrant{Calc, Picture, &Polar, &Library, &reentrant};
  ChartRecord withChiron = Moscow({SlotChiron});
  EXPECT_TRUE(ComputeChart(withChiron, 0, withReentrant));
  EXPECT_TRUE(reentrant.refused);
  EXPECT_EQ(withChiron.GeoLon[SlotChiron], MissingValue);
  EXPECT_FALSE(ChartBusy);
  EXPECT_TRUE(ComputeChart(c, 0, S));
}

TEST_F(ChartComputation, ChartsOnSeveralThreadsEqualTheSerialOnes) {
  constexpr int kCharts = 64;
  auto chartOf = [](int i) {
    ChartRecord c;
    for (int s : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 30, 31, 34, 38})
      c.ObjectFlags[s] = ObjectPrimary;
    c.Latitude = 40.4251;
    c.Longitude = -74.0023;
    c.T = 1.0 + i * 0.0137;
    return c;
  };
  std::vector<ChartRecord> serial(kCharts), parallel(kCharts);
  for (int i = 0; i < kCharts; ++i) {
    serial[i] = chartOf(i);
    ASSERT_TRUE(ComputeChartWithSpeeds(serial[i], 2, 1, S));
  }
  std::vector<std::thread> workers;
  bool ok[4] = {true, true, true, true};
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&, w] {
      for (int i = w; i < kCharts; i += 4) {
        parallel[i] = chartOf(i);
        ok[w] = ComputeChartWithSpeeds(parallel[i], 2, 1, S) && ok[w];
      }
    });
  for (std::thread& t : workers) t.join();
  for (int w = 0; w < 4; ++w) EXPECT_TRUE(ok[w]);
  for (int i = 0; i < kCharts; ++i) {
    EXPECT_EQ(parallel[i].GeoLon, serial[i].GeoLon) << i;
    EXPECT_EQ(parallel[i].Speed, serial[i].Speed) << i;
    EXPECT_EQ(parallel[i].MundanePosition, serial[i].MundanePosition) << i;
  }
}

TEST_F(ChartComputation, PolarChartsUseTheSettledSystem) {
  Calc.House_System = HousePlacidus;
  ChartRecord polar = Moscow({SlotAscendant});
  polar.Latitude = 69.0;
  ASSERT_TRUE(ComputeChart(polar, 0, S));  // a computation without the user: the proposed system
  EXPECT_EQ(Calc.House_System, HousePlacidus);
  ChartRecord twelve = polar;
  Calc.House_System = PolarProposedHouseSystem;
  ASSERT_TRUE(ComputeChart(twelve, 0, S));
  EXPECT_EQ(polar.GeoLon, twelve.GeoLon);
  EXPECT_FALSE(Polar.Answer(Calc.House_System).has_value());

  // For the user the question is put before the computation starts, so that what runs while
  // the dialog is open (a repaint computing another chart) is not refused.
  bool busyWhenAsked = true;
  bool nestedComputed = false;
  Polar.SetQuestion([&]() -> std::optional<int> {
    busyWhenAsked = ChartBusy;
    ChartRecord other;
    other.T = 1;
    nestedComputed = ComputeChart(other, 2, S);
    Calc.House_System = HouseMorinus;
    return HouseMorinus;
  });
  Calc.House_System = HousePlacidus;
  ChartRecord asked = polar;
  {
    AttendedChartScope attended;
    ASSERT_TRUE(ComputeChart(asked, 0, S));
  }
  EXPECT_FALSE(busyWhenAsked);
  EXPECT_TRUE(nestedComputed);
  ChartRecord morinus = polar;
  ASSERT_TRUE(ComputeChart(morinus, 0, S));
  EXPECT_EQ(asked.GeoLon, morinus.GeoLon);
}

}  // namespace
