// Kepler's equation and the mean-element longitudes of Uranus and Neptune before 1600.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/kepler.h"
#include "astro/position_drivers.h"

namespace {

using namespace astro;

TEST(KeplerSolveTest, SolvesTheEquation) {
  struct Case {
    double M, e;
  } cases[] = {{0, 0.03}, {180, 0.03}, {37.5, 0.0}, {37.5, 0.0463}, {300, 0.009}, {-725, 0.049},
               {90, 0.2}};
  for (const Case& c : cases) {
    const double E = KeplerSolve(c.M, c.e);
    // M = E − e·sin E (degrees), to well inside the stopping step.
    EXPECT_NEAR(E - c.e * 57.29577951308232 * std::sin(E * M_PI / 180), c.M, 1e-5)
        << c.M << " " << c.e;
  }
  EXPECT_EQ(KeplerSolve(37.5, 0.0), 37.5);
  EXPECT_EQ(KeplerSolve(0, 0.04), 0.0);
  EXPECT_NEAR(KeplerSolve(180, 0.04), 180.0, 1e-12);
}

// The iteration has a cap: inputs for which it cannot settle still return.
TEST(KeplerSolveTest, ReturnsWhenTheIterationCannotSettle) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(KeplerSolve(nan, 0.03)));
  EXPECT_TRUE(std::isnan(KeplerSolve(10, nan)));
  // A hyperbolic eccentricity makes the fixed-point iteration wander; it still answers a number.
  const double E = KeplerSolve(10, 3.0);
  EXPECT_TRUE(std::isfinite(E));
}

TEST(OuterElementsTest, PolynomialsAt1900) {
  const OuterElementSets s = OuterElements(0);
  EXPECT_EQ(s.Uranus.L, 244.19747);
  EXPECT_EQ(s.Uranus.a, 19.21814);
  EXPECT_EQ(s.Neptune.Omega, 130.681389);
  const OuterElementSets t = OuterElements(-4);
  EXPECT_NEAR(t.Uranus.M, 72.64878 - 4 * 428.37911 + 16 * 0.000079, 1e-9);
  EXPECT_NEAR(t.Neptune.Omega,
              130.681389 - 4 * 1.098935 + 16 * 0.00024987 + 64 * 0.000004718, 1e-9);
}

TEST(OuterPerturbationsTest, StayWithinTheirSizes) {
  for (double Te = -20; Te <= 0; Te += 0.0371) {
    for (OuterPlanet planet : {OuterPlanet::Uranus, OuterPlanet::Neptune}) {
      const OuterPerturbationSet d = OuterPerturbations(planet, Te);
      ASSERT_LT(std::fabs(d.dL), 1.0) << Te;
      ASSERT_LT(std::fabs(d.dl), 0.15) << Te;
      ASSERT_LT(std::fabs(d.dBeta), 0.01) << Te;
      ASSERT_LT(std::fabs(d.de), 0.005) << Te;
      ASSERT_LT(std::fabs(d.dr), 0.06) << Te;
    }
  }
}

TEST(OuterGeocentricLongitudeTest, WorkedValuesIn1500) {
  // The Sun of the apparent mode at Te = −4 (1500), computed first as the driver does.
  const SunPositionResult sun = SunPositionAtTe(-4, ReductionMode::Apparent);
  EXPECT_NEAR(sun.LastSunApparent.Longitude, 276.6927, 0.00005);
  EXPECT_NEAR(sun.LastSunApparent.Distance, 0.983082, 0.0000005);
  EXPECT_NEAR(OuterGeocentricLongitude(OuterPlanet::Uranus, -4, sun.LastSunApparent), 323.4873,
              0.00005);
  EXPECT_NEAR(OuterGeocentricLongitude(OuterPlanet::Neptune, -4, sun.LastSunApparent), 284.3803,
              0.00005);
}

TEST(OuterGeocentricLongitudeTest, AlwaysInRange) {
  for (double Te = -30; Te < -3; Te += 0.0137) {
    const SunPositionResult sun = SunPositionAtTe(Te, ReductionMode::Apparent);
    for (OuterPlanet planet : {OuterPlanet::Uranus, OuterPlanet::Neptune}) {
      const double lon = OuterGeocentricLongitude(planet, Te, sun.LastSunApparent);
      ASSERT_GE(lon, 0.0) << Te;
      ASSERT_LT(lon, 360.0) << Te;
    }
  }
  // A Sun near 360° with the planet far ahead: the sum passes 360 and is folded back.
  const double lon = OuterGeocentricLongitude(OuterPlanet::Uranus, -4, {359.9, 0.98});
  EXPECT_GE(lon, 0.0);
  EXPECT_LT(lon, 360.0);
}

}  // namespace
