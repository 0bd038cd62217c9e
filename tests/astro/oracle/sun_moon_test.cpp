// The Sun and Moon series and the coordinate transforms under them.

#include <gtest/gtest.h>

#include <cmath>

#include "astro/coordinates.h"
#include "astro/series_terms.h"
#include "astro/sun_moon.h"
#include "reference_values.h"

namespace {

using namespace astro;
using astro_test::ExpectAll;

constexpr double kJ2000 = 2451545.0;
double TJ2000OfJd(double jd) { return (jd - kJ2000) / 36525.0; }

TEST(SeriesFractionTest, StaysInUnitInterval) {
  struct Case {
    double x, want;
  } cases[] = {{-3.0, 0.0}, {-2.25, 0.75}, {0.0, 0.0}, {2.75, 0.75}, {-1e-18, 0.0}, {-0.5, 0.5}};
  for (const Case& c : cases) {
    const double f = Fr(c.x);
    EXPECT_DOUBLE_EQ(f, c.want) << c.x;
    EXPECT_GE(f, 0.0) << c.x;
    EXPECT_LT(f, 1.0) << c.x;
  }
}

TEST(HarmonicsTest, MultiplesMatchDirectTrigonometry) {
  const double angle = 2.123456789;
  const Harmonics h(angle, Harmonics::kMaxMultiple);
  for (int k = -Harmonics::kMaxMultiple; k <= Harmonics::kMaxMultiple; ++k) {
    EXPECT_NEAR(h.C(k), std::cos(k * angle), 1e-13) << k;
    EXPECT_NEAR(h.S(k), std::sin(k * angle), 1e-13) << k;
  }
  // A scale factor enters multiple j as f^j (the lunar series' eccentricity factors).
  Harmonics scaled;
  const double f = 0.9975;
  scaled.Fill(f * std::cos(angle), f * std::sin(angle), 3);
  EXPECT_NEAR(scaled.C(3), f * f * f * std::cos(3 * angle), 1e-14);
  EXPECT_NEAR(scaled.S(-2), -f * f * std::sin(2 * angle), 1e-14);
  // Advancing every multiple by a second angle.
  const Harmonics advanced = h.Advanced(Harmonic{std::cos(0.3), std::sin(0.3)}, 4);
  EXPECT_NEAR(advanced.C(-4), std::cos(-4 * angle + 0.3), 1e-13);
  EXPECT_NEAR(advanced.S(3), std::sin(3 * angle + 0.3), 1e-13);
}

TEST(CoordinatesTest, AnglesAndPolarForms) {
  EXPECT_EQ(Atan2Deg(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(Atan2Deg(0, -1), 180.0);
  EXPECT_DOUBLE_EQ(Atan2Deg(-1, 0), -90.0);
  EXPECT_NEAR(Atan2Deg(1, 1), 45.0, 1e-12);
  EXPECT_NEAR(Atan2Deg(-1, -1), -135.0, 1e-12);

  const PolarVector origin = RectToPolar(0, 0, 0);
  EXPECT_EQ(origin.R, 0.0);
  EXPECT_EQ(origin.Theta, 0.0);
  EXPECT_EQ(origin.Phi, 0.0);
  EXPECT_DOUBLE_EQ(RectToPolar(0, -1, 0).Phi, 270.0);
  EXPECT_DOUBLE_EQ(RectToPolar(0, 0, -2).Theta, -90.0);
  // A direction a hair below the x axis is longitude 0, never 360.
  const double phi = RectToPolar(1, -1e-18, 0).Phi;
  EXPECT_GE(phi, 0.0);
  EXPECT_LT(phi, 360.0);

  // Round trip.
  const RectVector v = PolarToRect(2.5, -33.3, 301.7);
  const PolarVector p = RectToPolar(v);
  EXPECT_NEAR(p.R, 2.5, 1e-14);
  EXPECT_NEAR(p.Theta, -33.3, 1e-11);
  EXPECT_NEAR(p.Phi, 301.7, 1e-11);
}

TEST(CoordinatesTest, EquatorRotationAndNutation) {
  EXPECT_DOUBLE_EQ(MeanObliquityJ2000(0), 23.43929111);

  // The x axis (the equinox) stays where it is under the rotation to the equator.
  RectVector x{1.7, 0, 0};
  EclipticToEquatorRect(0, x);
  EXPECT_EQ(x.X, 1.7);
  EXPECT_EQ(x.Y, 0.0);
  EXPECT_EQ(x.Z, 0.0);
  // The ecliptic pole goes to declination 90 − ε.
  RectVector pole{0, 0, 1};
  EclipticToEquatorRect(0, pole);
  EXPECT_NEAR(RectToPolar(pole).Theta, 90 - 23.43929111, 1e-12);

  // Nutation turns (X, 0, 0) into (X, Δψ·cos ε·X, Δψ·sin ε·X).
  const NutationAngles n = NutationAt(0);
  RectVector v{2.0, 0, 0};
  NutateEquatorRect(0, v);
  EXPECT_EQ(v.X, 2.0);
  EXPECT_DOUBLE_EQ(v.Y, n.DeltaPsi * std::cos(n.Eps) * 2.0);
  EXPECT_DOUBLE_EQ(v.Z, n.DeltaPsi * std::sin(n.Eps) * 2.0);
  // At J2000 the nutation in longitude is about −13.9″ and in obliquity about −5.8″.
  EXPECT_NEAR(n.DeltaPsi * 206264.8062, -13.9, 0.3);
  EXPECT_NEAR(n.DeltaEps * 206264.8062, -5.8, 0.3);
}

TEST(SunSeriesTest, WorkedValues) {
  const EclipticPosition j2000 = SunSeries(0.0);
  // 1992 October 13, 0h dynamical time. The published worked value rounds to 199.9071°; the
  // tables give 199.907045° (0.2″ less), as an independent evaluation does too.
  const EclipticPosition oct1992 = SunSeries(TJ2000OfJd(2448908.5));
  ExpectAll({
      {"L at J2000", j2000.L, 280.3775, 0.00005},
      {"R at J2000", j2000.R, 0.983327, 0.0000005},
      {"L 1992-10-13", oct1992.L, 199.907045, 0.0000005},
      {"R 1992-10-13", oct1992.R, 0.997609, 0.0000005},
  });
}

TEST(MoonSeriesTest, WorkedValues) {
  const MoonEclipticPosition m = MoonSeries(TJ2000OfJd(2448724.5));  // 1992 April 12, 0h TT
  ExpectAll({
      {"Lambda", m.Lambda, 133.1620, 0.00005},
      {"Beta", m.Beta, -3.22935, 0.000005},
      {"R", m.R, 57.759, 0.0005},
  });
}

// Sweeps five centuries either side of 2000, the past included.
TEST(SunMoonSeriesTest, StayWithinTheirPhysicalRanges) {
  for (double T = -5.0; T <= 5.0; T += 0.000731) {
    const EclipticPosition s = SunSeries(T);
    ASSERT_GE(s.L, 0.0) << T;
    ASSERT_LT(s.L, 360.0) << T;
    ASSERT_LE(std::fabs(s.B) * 3600, 1.2) << T;
    ASSERT_GT(s.R, 0.982) << T;  // perihelion and aphelion, with the slow change of eccentricity
    ASSERT_LT(s.R, 1.018) << T;

    const MoonEclipticPosition m = MoonSeries(T);
    ASSERT_GE(m.Lambda, 0.0) << T;
    ASSERT_LT(m.Lambda, 360.0) << T;
    ASSERT_LT(std::fabs(m.Beta), 5.31) << T;
    ASSERT_GT(m.R, 55.8) << T;
    ASSERT_LT(m.R, 63.8) << T;

    const MoonEquatorialPosition e = MoonEquatorial(T);
    ASSERT_GE(e.RA, 0.0) << T;
    ASSERT_LT(e.RA, 360.0) << T;
    ASSERT_LE(std::fabs(e.Dec), 23.6 + 5.31) << T;  // obliquity over the span plus Beta
    ASSERT_NEAR(e.R, m.R, 1e-8 * m.R) << T;  // rotation and (first-order) nutation keep it
  }
}

TEST(SunSeriesTest, MovesAboutOneDegreeADay) {
  const double day = 1.0 / 36525.0;
  for (double T : {-3.0, -0.5, 0.0, 0.3, 2.0}) {
    double step = SunSeries(T + day).L - SunSeries(T).L;
    if (step < 0) step += 360;
    EXPECT_GT(step, 0.95) << T;
    EXPECT_LT(step, 1.02) << T;
  }
}

}  // namespace
