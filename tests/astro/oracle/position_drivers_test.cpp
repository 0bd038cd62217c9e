// The position drivers of the Sun, the Moon and the planets.

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "astro/coordinates.h"
#include "astro/position_drivers.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "reference_values.h"

namespace {

using namespace astro;
using astro_test::ExpectAll;

constexpr ReductionMode kApparent = ReductionMode::Apparent;
constexpr ReductionMode kGeometric = ReductionMode::Geometric;

// Worked moments, in dynamical time (delta T left out): T of the exact Julian dates.
constexpr double kOct1992 = 0.9278165639972622;  // JD 2448908.5
constexpr double kDec1992 = 0.9296783025325119;  // JD 2448976.5
constexpr double kApr1992 = 0.9227789185489391;  // JD 2448724.5

TEST(SunPositionTest, WorkedValues) {
  const SunPositionResult s = SunPositionAtTe(kOct1992, kApparent);
  const SunPositionResult g = SunPositionAtTe(kOct1992, kGeometric);
  // The published latitude, declination and heliocentric latitude of this moment come from a Sun
  // about 0.2″ further on and 0.04″ lower than the term tables give (its longitude rounds to
  // 199.9071° where the tables give 199.907045°): they get room for that. The heliocentric
  // latitude is −B, the opposite of the published sign.
  ExpectAll({
      {"Longitude", s.Longitude, 199.9060, 0.00005},
      {"Latitude", s.Latitude, 0.00012, 0.00002},
      {"Distance", s.Distance, 0.997609, 0.0000005},
      {"RightAscension", s.RightAscension, 198.3781, 0.00005},
      {"Declination", s.Declination, -7.78385, 0.00004},
      {"HelioLatitude", s.HelioLatitude, -0.00017, 0.00002},
      {"Longitude, geometric", g.Longitude, 199.9115, 0.00005},
  });
  EXPECT_EQ(s.HelioLatitude, -s.LastSunSeries.B);
  EXPECT_EQ(s.LastSunApparent.Longitude, s.Longitude);
  EXPECT_EQ(s.LastSunApparent.Distance, s.LastSunSeries.R);
}

TEST(PlanetPositionTest, VenusWorkedValues) {
  const SunPositionResult sun = SunPositionAtTe(kDec1992, kApparent);
  const PlanetPositionResult v = PlanetPositionAtTe(3, kDec1992, sun, kApparent);
  ExpectAll({
      {"Longitude", v.Longitude, 313.0814, 0.00005},
      {"Latitude", v.Latitude, -2.08484, 0.000005},
      {"Distance", v.Distance, 0.910882, 0.0000005},
      {"RightAscension", v.RightAscension, 316.1728, 0.00005},
      {"Declination", v.Declination, -18.88811, 0.000005},
      {"HelioLongitude", v.HelioLongitude, 26.1141, 0.00005},
      {"HelioLatitude", v.HelioLatitude, -2.62067, 0.000005},
      {"HelioDistance", v.HelioDistance, 0.724602, 0.0000005},
  });
}

TEST(MoonPositionTest, WorkedValues) {
  const MoonPositionResult m = MoonPositionAtTe(kApr1992);
  ExpectAll({
      {"Longitude", m.Longitude, 133.1666, 0.00005},
      {"Latitude", m.Latitude, -3.22924, 0.000005},
      {"Distance", m.Distance, 0.00246253, 0.000000005},
      {"RightAscension", m.RightAscension, 134.6878, 0.00005},
      {"Declination", m.Declination, 13.76833, 0.000005},
      {"Apogee", m.Apogee, 309.1493, 0.00005},
  });
}

TEST(PlanetPositionTest, UranusAndNeptuneTakeMeanElementsBefore1600) {
  const SunPositionResult sun = SunPositionAtTe(-4, kApparent);
  EXPECT_NEAR(PlanetPositionAtTe(7, -4, sun, kApparent).Longitude, 323.4873, 0.00005);
  EXPECT_NEAR(PlanetPositionAtTe(8, -4, sun, kApparent).Longitude, 284.3803, 0.00005);
  // The other outputs keep the series: the heliocentric longitude is the same either side.
  for (int type : {7, 8}) {
    const double eps = 1e-9;
    auto at = [&](double Te) {
      return PlanetPositionAtTe(type, Te, SunPositionAtTe(Te, kApparent), kApparent);
    };
    const PlanetPositionResult at3 = at(-3), after = at(-3 + eps), before = at(-3 - eps);
    // At −3 exactly the series value is returned: continuous with the moments after it.
    EXPECT_NEAR(at3.Longitude, after.Longitude, 1e-6) << type;
    // Just before, the mean-element path answers, a few thousandths of a degree away.
    EXPECT_GT(std::fabs(before.Longitude - at3.Longitude), 0.001) << type;
    EXPECT_NEAR(before.HelioLongitude, at3.HelioLongitude, 1e-6) << type;
    EXPECT_NEAR(before.RightAscension, at3.RightAscension, 1e-6) << type;
  }
}

TEST(PlanetPositionTest, SunOfAnotherMomentOrModeIsNotMixedIn) {
  const double Te = 0.87;
  const SunPositionResult right = SunPositionAtTe(Te, kApparent);
  const SunPositionResult otherMoment = SunPositionAtTe(Te + 0.01, kApparent);
  const SunPositionResult otherMode = SunPositionAtTe(Te, kGeometric);
  for (int type = kFirstPlanetType; type <= kLastPlanetType; ++type) {
    const PlanetPositionResult want = PlanetPositionAtTe(type, Te, right, kApparent);
    for (const SunPositionResult* sun : {&otherMoment, &otherMode}) {
      const PlanetPositionResult got = PlanetPositionAtTe(type, Te, *sun, kApparent);
      EXPECT_EQ(got.Longitude, want.Longitude) << type;
      EXPECT_EQ(got.Distance, want.Distance) << type;
      EXPECT_EQ(got.Declination, want.Declination) << type;
    }
  }
  // The Moon shares the Sun's transforms only when it belongs to the same moment.
  const MoonPositionResult moon = MoonPositionAtTe(Te);
  for (const SunPositionResult* sun : {&right, &otherMoment}) {
    const MoonPositionResult got = MoonPositionAtTe(Te, *sun);
    EXPECT_EQ(got.Longitude, moon.Longitude);
    EXPECT_EQ(got.Latitude, moon.Latitude);
    EXPECT_EQ(got.Declination, moon.Declination);
  }
  // Early Uranus reads the Sun's apparent longitude too.
  const PlanetPositionResult early = PlanetPositionAtTe(7, -4, otherMode, kApparent);
  EXPECT_NEAR(early.Longitude, 323.4873, 0.00005);
}

TEST(PlanetPositionTest, UnsupportedTypeGivesMissingValues) {
  const SunPositionResult sun = SunPositionAtTe(0.9, kApparent);
  for (int type : {-1, 0, 1, 10, 40}) {
    const PlanetPositionResult p = PlanetPositionAtTe(type, 0.9, sun, kApparent);
    for (double v : {p.HelioLongitude, p.HelioLatitude, p.HelioDistance, p.Longitude, p.Latitude,
                     p.Distance, p.RightAscension, p.Declination})
      EXPECT_TRUE(foundation::IsMissing(v)) << type;
  }
}

TEST(PositionDriversTest, UniversalTimeFormsAddDeltaT) {
  const double T = kOct1992;
  const double days = foundation::DeltaT(T) / foundation::OneDay;
  ASSERT_GT(days * 86400, 50);  // about a minute in 1992
  const double sunStep =
      SunPosition(T, kApparent).Longitude - SunPositionAtTe(T, kApparent).Longitude;
  EXPECT_NEAR(sunStep / days, 0.99, 0.03);  // the Sun moves about a degree a day
  const double moonStep = MoonPosition(T).Longitude - MoonPositionAtTe(T).Longitude;
  EXPECT_NEAR(moonStep / days, 13.2, 2.0);
  const SunPositionResult sun = SunPosition(T, kApparent);
  EXPECT_EQ(PlanetPosition(3, T, sun, kApparent).Longitude,
            PlanetPositionAtTe(3, foundation::UtToEt(T), sun, kApparent).Longitude);
}

TEST(PositionDriversTest, AnglesStayInRangeFarIntoPastAndFuture) {
  auto inCircle = [](double a) { return a >= 0.0 && a < 360.0; };
  auto inHalf = [](double a) { return a >= -90.0 && a <= 90.0; };
  for (double T = -40.0; T <= 20.0; T += 0.01237) {
    for (ReductionMode mode : {kApparent, kGeometric}) {
      const SunPositionResult s = SunPosition(T, mode);
      ASSERT_TRUE(inCircle(s.Longitude) && inCircle(s.RightAscension)) << T;
      ASSERT_TRUE(inHalf(s.Latitude) && inHalf(s.Declination)) << T;
      for (int type = kFirstPlanetType; type <= kLastPlanetType; ++type) {
        const PlanetPositionResult p = PlanetPosition(type, T, s, mode);
        ASSERT_TRUE(inCircle(p.Longitude) && inCircle(p.RightAscension) &&
                    inCircle(p.HelioLongitude))
            << type << " " << T;
        ASSERT_TRUE(inHalf(p.Latitude) && inHalf(p.Declination) && inHalf(p.HelioLatitude))
            << type << " " << T;
        ASSERT_GT(p.Distance, 0.0) << type << " " << T;
      }
    }
    const MoonPositionResult m = MoonPosition(T);
    ASSERT_TRUE(inCircle(m.Longitude) && inCircle(m.RightAscension) && inCircle(m.Apogee)) << T;
    ASSERT_TRUE(inHalf(m.Latitude) && inHalf(m.Declination)) << T;
  }
}

TEST(EquatorialToEclipticTest, PolesAndObliquity) {
  for (double Te : {-4.0, 0.0, 0.93, 3.0}) {
    const double eps = TrueObliquity(Te);
    for (double alpha : {0.0, 45.0, 123.0, 359.0}) {
      const EclipticDirection north = EquatorialToEcliptic(90, alpha, Te);
      EXPECT_NEAR(north.Latitude, 90 - eps, 1e-9) << Te << " " << alpha;
      EXPECT_NEAR(north.Longitude, 90, 1e-6) << Te << " " << alpha;
      const EclipticDirection south = EquatorialToEcliptic(-90, alpha, Te);
      EXPECT_NEAR(south.Latitude, -(90 - eps), 1e-9) << Te << " " << alpha;
      EXPECT_NEAR(south.Longitude, 270, 1e-6) << Te << " " << alpha;
    }
    // The ecliptic poles themselves: the sine of the latitude reaches ±1 (or a hair past it).
    EXPECT_NEAR(EquatorialToEcliptic(90 - eps, 270, Te).Latitude, 90, 1e-6);
    EXPECT_NEAR(EquatorialToEcliptic(-(90 - eps), 90, Te).Latitude, -90, 1e-6);
    EXPECT_FALSE(std::isnan(EquatorialToEcliptic(-(90 - eps), 90, Te).Latitude));
  }
  // The obliquity of date stays within the nutation (9.2″) of the mean obliquity.
  EXPECT_NEAR(TrueObliquity(0), 23.452294, 9.3 / 3600);
  EXPECT_NEAR(TrueObliquity(1), 23.43929, 9.3 / 3600);
}

// The drivers keep no state: the same moments computed on several threads at once give the
// same bits as one after another.
TEST(PositionDriversTest, PureFunctionsGiveTheSameResultsOnSeveralThreads) {
  constexpr int kMoments = 300;
  auto chart = [](int i) {
    const double T = -6.0 + i * 0.0371;
    std::vector<double> out;
    const SunPositionResult s = SunPosition(T, kApparent);
    out.push_back(s.Longitude);
    out.push_back(MoonPosition(T).Longitude);
    for (int type = kFirstPlanetType; type <= kLastPlanetType; ++type)
      out.push_back(PlanetPosition(type, T, s, kApparent).Longitude);
    return out;
  };
  std::vector<std::vector<double>> serial(kMoments);
  for (int i = 0; i < kMoments; ++i) serial[i] = chart(i);

  constexpr int kThreads = 4;
  std::vector<std::vector<std::vector<double>>> parallel(
      kThreads, std::vector<std::vector<double>>(kMoments));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Each thread walks the moments in its own order (steps prime to the count).
      constexpr int kSteps[kThreads] = {1, 7, 11, 13};
      for (int n = 0; n < kMoments; ++n) {
        const int i = (n * kSteps[t] + t) % kMoments;
        parallel[t][i] = chart(i);
      }
    });
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kMoments; ++i) ASSERT_EQ(parallel[t][i], serial[i]) << t << " " << i;
}

}  // namespace
