// The outside ephemeris library bound to the system's Swiss Ephemeris, where it is installed
// (Debian: libswe2.0 and swe-basic-data); every test here is skipped where it is not.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <thread>
#include <vector>

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/extra_bodies.h"
#include "astro/swiss_ephemeris.h"
#include "foundation/chart_accessors.h"
#include "foundation/missing_value.h"
#include "foundation/point_formula.h"
#include "foundation/time_scale.h"
#include "support/test_support.h"

namespace {

using namespace astro;
using namespace foundation;

class SwissLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!BindSwissEphemeris(Library)) GTEST_SKIP() << "no Swiss Ephemeris library installed";
    double lon, lat, hlon, hlat, ra, decl, hdist, dist;
    if (!SwissBodyPosition(Library, Calc, 15, DateToT(2000, 1, 1, 0), lon, lat, hlon, hlat, ra,
                           decl, hdist, dist))
      GTEST_SKIP() << "the library has no data files for the extra bodies";
  }

  // The options as at start: the Windows default data folder, which does not exist here.
  CalcOptionsRecord Calc;
  PlanetaryPictureRecord Picture;
  SwissFunctionTableRecord Library;
  const ChartSettings S{Calc, Picture, nullptr, &Library};

  ChartRecord ChartAt(int year, int month, int day, std::initializer_list<int> flagged) {
    ChartRecord c;
    c.Year = year;
    c.Month = month;
    c.Day = day;
    c.LocalTime = 0;
    c.Zone = 0;
    c.Latitude = 51.3;
    c.Longitude = 0;
    for (int s : flagged) c.ObjectFlags[s] = ObjectPrimary;
    EXPECT_TRUE(ComputeChart(c, 0, S));
    return c;
  }
};

constexpr double kArcsec = 1.0 / 3600;
constexpr double kRad = std::numbers::pi / 180;

TEST_F(SwissLibrary, PlanetsAgreeWithTheBuiltInTheories) {
  // Each entry of the binding on the way (the Julian day, delta T, the flags of apparent and
  // true positions, the data folder) shows in these: the library's bodies match the theories
  // within what the theories are good for (the Moon would be 35" off without delta T), Pluto
  // within the years of its theory.
  const struct {
    int slot;
    double arcsec;
  } bodies[] = {{SlotSun, 3},     {SlotMoon, 8},    {SlotMercury, 5}, {SlotVenus, 5},
                {SlotMars, 5},    {SlotJupiter, 5}, {SlotSaturn, 5},  {SlotUranus, 10},
                {SlotNeptune, 25}, {SlotPluto, 10}};
  const std::initializer_list<int> all = {SlotSun,     SlotMoon,   SlotMercury, SlotVenus,
                                          SlotMars,    SlotJupiter, SlotSaturn, SlotUranus,
                                          SlotNeptune, SlotPluto};
  for (bool apparent : {true, false})
    for (int year : {1850, 1950, 2000, 2024, 2090}) {
      Calc.Use_V_Light = apparent;
      Calc.Use_Swiss_Ephem_Status = 0;
      const ChartRecord theory = ChartAt(year, 3, 1, all);
      Calc.Use_Swiss_Ephem_Status = 2;
      const ChartRecord library = ChartAt(year, 3, 1, all);
      for (const auto& b : bodies) {
        SCOPED_TRACE(testing::Message() << "slot " << b.slot << " in " << year
                                        << (apparent ? " apparent" : " true"));
        EXPECT_NE(library.GeoLon[b.slot], theory.GeoLon[b.slot]);  // from the library
        if (b.slot == SlotPluto && (year < 1897 || year > 2050)) continue;
        EXPECT_NEAR(AngleDiff(library.GeoLon[b.slot], theory.GeoLon[b.slot]), 0,
                    b.arcsec * kArcsec);
        EXPECT_NEAR(library.GeoLat[b.slot], theory.GeoLat[b.slot], 3 * kArcsec);
      }
      // Status 1: Pluto alone from the library, outside its theory's years.
      Calc.Use_Swiss_Ephem_Status = 1;
      const ChartRecord pluto = ChartAt(year, 3, 1, all);
      const bool outside = year < 1897 || year > 2050;
      EXPECT_EQ(pluto.GeoLon[SlotPluto],
                outside ? library.GeoLon[SlotPluto] : theory.GeoLon[SlotPluto]) << year;
      EXPECT_EQ(pluto.GeoLon[SlotSaturn], theory.GeoLon[SlotSaturn]) << year;
    }
}

TEST_F(SwissLibrary, ExtraBodiesOfAChart) {
  // Geometric positions: the geocentric direction of each body is its heliocentric place seen
  // from the Earth, whose place the Sun's theory gives.
  Calc.Use_V_Light = false;
  const struct {
    int slot;
    double nearest, farthest;  // from the Sun, AU
  } bodies[] = {{SlotChiron, 8.4, 18.9},
                {SlotCeres, 2.5, 3.0},
                {SlotJuno, 1.9, 3.4},
                {SlotPallas, 2.1, 3.5},
                {SlotVesta, 2.1, 2.6}};
  for (int year : {1805, 1900, 1996, 2030, 2099}) {
    const ChartRecord c = ChartAt(year, 2, 14, {SlotChiron, SlotCeres, SlotJuno, SlotPallas,
                                                SlotVesta});
    const double sunLon = c.GeoLon[SlotSun] * kRad, sunR = c.GeoDistance[SlotSun];
    for (const auto& b : bodies) {
      SCOPED_TRACE(testing::Message() << "slot " << b.slot << " in " << year);
      ASSERT_FALSE(IsMissing(c.GeoLon[b.slot]));
      for (double v : {c.GeoLat[b.slot], c.HelioLon[b.slot], c.HelioLat[b.slot],
                       c.RightAscension[b.slot], c.Declination[b.slot], c.HelioDistance[b.slot],
                       c.GeoDistance[b.slot]})
        ASSERT_FALSE(IsMissing(v));
      EXPECT_GE(c.HelioDistance[b.slot], b.nearest);
      EXPECT_LE(c.HelioDistance[b.slot], b.farthest);
      const double l = c.HelioLon[b.slot] * kRad, bt = c.HelioLat[b.slot] * kRad;
      const double r = c.HelioDistance[b.slot];
      const double x = r * std::cos(bt) * std::cos(l) + sunR * std::cos(sunLon);
      const double y = r * std::cos(bt) * std::sin(l) + sunR * std::sin(sunLon);
      const double z = r * std::sin(bt);
      EXPECT_NEAR(AngleDiff(std::atan2(y, x) / kRad, c.GeoLon[b.slot]), 0, 20 * kArcsec);
      EXPECT_NEAR(std::atan2(z, std::hypot(x, y)) / kRad, c.GeoLat[b.slot], 20 * kArcsec);
      EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), c.GeoDistance[b.slot], 1e-4);
    }
    if (year == 1996) {
      EXPECT_NEAR(c.HelioDistance[SlotChiron], 8.46, 0.01);  // its perihelion
    }
  }
  // Unflagged, they stay missing.
  const ChartRecord none = ChartAt(2000, 1, 1, {});
  for (int s = SlotChiron; s <= SlotVesta; ++s) EXPECT_TRUE(IsMissing(none.GeoLon[s])) << s;
}

TEST_F(SwissLibrary, NumberedAsteroidsNamesAndStars) {
  const double t = DateToT(2000, 1, 1, 12);
  double lon, lat, hlon, hlat, ra, decl, hdist, dist;
  double ceres;
  ASSERT_TRUE(SwissBodyPosition(Library, Calc, 17, t, ceres, lat, hlon, hlat, ra, decl, hdist, dist));
  // Asteroid 1 is Ceres; asteroids without their data files are not found.
  ASSERT_TRUE(SwissBodyPosition(Library, Calc, 10001, t, lon, lat, hlon, hlat, ra, decl, hdist, dist));
  EXPECT_EQ(lon, ceres);
  EXPECT_FALSE(
      SwissBodyPosition(Library, Calc, 10000 + 999999, t, lon, lat, hlon, hlat, ra, decl, hdist, dist));
  EXPECT_TRUE(IsMissing(lon));

  char name[8] = "xxxxxxx";
  Library.BodyName(15, name, sizeof name);
  EXPECT_STREQ(name, "Chiron");
  Library.BodyName(10002, name, 4);  // cut to the room given
  EXPECT_STREQ(name, "Pal");

  double slon, slat, sra, sdecl, shlon, shlat;
  ASSERT_TRUE(SwissStarPosition(Library, Calc, "Aldebaran,alTau", true, t, slon, slat, sra, sdecl,
                                shlon, shlat));
  EXPECT_NEAR(slon, 69.79, 0.01);
  EXPECT_FALSE(SwissStarPosition(Library, Calc, "No such star,xxYy", true, t, slon, slat, sra,
                                 sdecl, shlon, shlat));
}

TEST_F(SwissLibrary, DataFoldersAndThreads) {
  const double t = DateToT(1990, 6, 1, 0);
  double lon, lat, hlon, hlat, ra, decl, hdist, dist;
  // An existing folder without the data files: the extra bodies are not found; the additional
  // folder is tried next.
  const std::string empty = testing_support::TestHome() + "ephe";
  std::filesystem::create_directories(empty);
  Calc.Swess_Path = empty;
  EXPECT_FALSE(SwissBodyPosition(Library, Calc, 15, t, lon, lat, hlon, hlat, ra, decl, hdist, dist));
  Calc.Swess_Path_Add = "no such folder";
  EXPECT_TRUE(SwissBodyPosition(Library, Calc, 15, t, lon, lat, hlon, hlat, ra, decl, hdist, dist));
  const double chiron = lon;

  // Charts computed on several threads at once give the same extra bodies as on one.
  CalcOptionsRecord calc;
  const ChartSettings settings{calc, Picture, nullptr, &Library};
  auto compute = [&](int day) {
    ChartRecord c;
    c.T = t + day * OneDay;
    for (int s = SlotChiron; s <= SlotVesta; ++s) c.ObjectFlags[s] = ObjectPrimary;
    ComputeChart(c, 1, settings);
    return c.GeoLon;
  };
  std::vector<std::array<double, NumObjectSlots>> serial, parallel(8);
  for (int d = 0; d < 8; ++d) serial.push_back(compute(d));
  std::vector<std::thread> threads;
  for (int d = 0; d < 8; ++d) threads.emplace_back([&, d] { parallel[d] = compute(d); });
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(parallel, serial);
  EXPECT_EQ(serial[0][SlotChiron], chiron);
}


// Counts the library's position calls of the bound table passed on to the real entry.
std::atomic<int> g_position_calls{0};
int32_t (*g_real_position)(double, int32_t, int32_t, SwissValues&, char*) = nullptr;
int32_t CountedPosition(double Jd, int32_t Body, int32_t Flags, SwissValues& Values, char* Error) {
  ++g_position_calls;
  return g_real_position(Jd, Body, Flags, Values, Error);
}

TEST_F(SwissLibrary, ExtraBodySpeedsComeWithTheirPositions) {
  // A chart with speeds asks the library no more often than one without them, and the speed
  // and the place 40 seconds on are the library's own.
  g_real_position = Library.BodyPosition;
  SwissFunctionTableRecord counted = Library;
  counted.BodyPosition = &CountedPosition;
  const ChartSettings settings{Calc, Picture, nullptr, &counted};
  ChartRecord c;
  c.T = DateToT(2013, 7, 9, 5.5);
  for (int s = SlotChiron; s <= SlotVesta; ++s) c.ObjectFlags[s] = ObjectPrimary;
  g_position_calls = 0;
  ASSERT_TRUE(ComputeChart(c, 1, settings));
  const int plain = g_position_calls.exchange(0);
  const ChartRecord positions = c;
  ASSERT_TRUE(ComputeChartWithSpeeds(c, 1, 1, settings));
  EXPECT_LE(g_position_calls.load(), plain);
  constexpr int32_t kBodies[] = {15, 17, 19, 18, 20};
  for (int s = SlotChiron; s <= SlotVesta; ++s) {
    SCOPED_TRACE(testing::Message() << "slot " << s);
    // The library's places with and without its speeds differ in the last bits only.
    EXPECT_NEAR(c.GeoLon[s], positions.GeoLon[s], 1e-11);
    EXPECT_NEAR(c.HelioLon[s], positions.HelioLon[s], 1e-11);
    EXPECT_NEAR(c.Declination[s], positions.Declination[s], 1e-11);
    SwissBodyValues now, later;
    ASSERT_TRUE(SwissBodyValuesAt(Library, Calc, kBodies[s - SlotChiron], c.T, SwissSpeed, now));
    EXPECT_EQ(c.Speed[s], now.GeoLonSpeed);
    ASSERT_TRUE(SwissBodyValuesAt(Library, Calc, kBodies[s - SlotChiron], c.T + SpeedStep, 0, later));
    EXPECT_NEAR(AngleDiff(later.GeoLon, c.GeoLonNext[s]), 0, 1e-8);
    EXPECT_NEAR(c.Speed[s], AngleDiff(now.GeoLon, later.GeoLon) / (SpeedStep / OneDay), 1e-4);
  }
}

TEST_F(SwissLibrary, ExtraBodyNodesInterpolateWithinAHundredthOfAnArcsecond) {
  // Two years of nodes, both apparent and geometric places, against direct calls at moments
  // spread over the span (never on a node); near the Sun and outside the span the nodes give
  // nothing, and a chart then asks the library itself.
  std::array<int16_t, NumObjectSlots> flags{};
  for (int s = SlotChiron; s <= SlotVesta; ++s) flags[s] = ObjectPrimary;
  constexpr int32_t kBodies[] = {15, 17, 19, 18, 20};
  const double from = DateToT(2019, 11, 3, 7), to = DateToT(2021, 12, 20, 0);
  for (bool apparent : {true, false}) {
    SCOPED_TRACE(apparent ? "apparent" : "geometric");
    Calc.Use_V_Light = apparent;
    const ExtraBodyTable nodes(Library, Calc, flags, from, to);
    ASSERT_FALSE(nodes.Empty());
    int interpolated = 0, nearSun = 0, tried = 0;
    for (double T = from; T <= to; T += 0.3719 * OneDay) {
      for (int s = SlotChiron; s <= SlotVesta; ++s) {
        ++tried;
        SwissBodyValues direct, v;
        ASSERT_TRUE(SwissBodyValuesAt(Library, Calc, kBodies[s - SlotChiron], T, 0, direct));
        const double sun = SunMoonLongitude(false, T, Calc);
        if (!nodes.At(s, T, v)) {
          // Refused where the body stands within 5° of the Sun at a node within two days.
          EXPECT_LT(std::fabs(AngleDiff(sun, direct.GeoLon)), 8) << "refused far from the Sun";
          ++nearSun;
          continue;
        }
        ++interpolated;
        const double cosLat = std::cos(direct.GeoLat * kRad);
        EXPECT_LT(std::fabs(AngleDiff(direct.GeoLon, v.GeoLon)) * cosLat, 0.01 * kArcsec) << T;
        EXPECT_LT(std::fabs(direct.GeoLat - v.GeoLat), 0.01 * kArcsec) << T;
        const double cosHelio = std::cos(direct.HelioLat * kRad);
        EXPECT_LT(std::fabs(AngleDiff(direct.HelioLon, v.HelioLon)) * cosHelio, 0.01 * kArcsec);
        EXPECT_LT(std::fabs(direct.HelioLat - v.HelioLat), 0.01 * kArcsec);
        EXPECT_NEAR(v.GeoDistance, direct.GeoDistance, 1e-7 * direct.GeoDistance);
        EXPECT_NEAR(v.HelioDistance, direct.HelioDistance, 1e-7 * direct.HelioDistance);
      }
    }
    EXPECT_GT(interpolated, tried * 8 / 10);
    EXPECT_GT(nearSun, 0);
    SwissBodyValues v;
    EXPECT_FALSE(nodes.At(SlotCeres, from - 3 * OneDay, v));
    EXPECT_FALSE(nodes.At(SlotCeres, to + 4 * OneDay, v));
    EXPECT_FALSE(nodes.At(SlotSun, from + 100 * OneDay, v));

    // Charts through the nodes: the same slots as charts without them, to the same hundredth.
    const ChartSettings direct{Calc, Picture, nullptr, &Library};
    ChartSettings throughNodes{Calc, Picture, nullptr, &Library};
    throughNodes.ExtraBodyNodes = &nodes;
    for (double T = from; T <= to; T += 23.17 * OneDay) {
      ChartRecord a, b;
      a.T = b.T = T;
      a.ObjectFlags = b.ObjectFlags = flags;
      ASSERT_TRUE(ComputeChart(a, 1, direct));
      ASSERT_TRUE(ComputeChart(b, 1, throughNodes));
      for (int s = SlotChiron; s <= SlotVesta; ++s) {
        EXPECT_LT(std::fabs(AngleDiff(a.GeoLon[s], b.GeoLon[s])), 0.01 * kArcsec) << s;
        EXPECT_LT(std::fabs(a.Declination[s] - b.Declination[s]), 0.01 * kArcsec) << s;
        EXPECT_LT(std::fabs(AngleDiff(a.RightAscension[s], b.RightAscension[s])),
                  0.02 * kArcsec) << s;
      }
    }
  }
}

}  // namespace
