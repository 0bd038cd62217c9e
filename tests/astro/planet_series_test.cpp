// The heliocentric planet series, their compiled term tables and the geocentric reduction.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/planet_series.h"
#include "astro/sine_cosine.h"
#include "astro/series_tables.h"
#include "astro/sun_moon.h"

namespace {

using namespace astro;

using SeriesFunction = EclipticPosition (*)(double);

TEST(PlanetSeriesTest, WorkedValuesAtJ2000) {
  struct Case {
    const char* planet;
    SeriesFunction series;
    double L, B, R;
  } cases[] = {
      {"Mercury", MercurySeries, 253.7830, -3.02249, 0.466472},
      {"Venus", VenusSeries, 182.6030, 3.26460, 0.720212},
      {"Mars", MarsSeries, 359.4475, -1.41958, 1.391204},
      {"Jupiter", JupiterSeries, 36.2948, -1.17469, 4.965397},
      {"Saturn", SaturnSeries, 45.7215, -2.30323, 9.183834},
      {"Uranus", UranusSeries, 316.4170, -0.68477, 19.924066},
      {"Neptune", NeptuneSeries, 303.9330, 0.24171, 30.120278},
      {"Pluto", PlutoSeries, 250.5455, 11.16138, 30.223514},
  };
  for (const Case& c : cases) {
    const EclipticPosition p = c.series(0.0);
    EXPECT_NEAR(p.L, c.L, 0.00005) << c.planet;
    EXPECT_NEAR(p.B, c.B, 0.000005) << c.planet;
    EXPECT_NEAR(p.R, c.R, 0.0000005) << c.planet;
  }
}

TEST(PlanetSeriesTest, VenusBefore2000) {
  const EclipticPosition v = VenusSeries((2448976.5 - 2451545.0) / 36525.0);  // 1992-12-20 0h TT
  EXPECT_NEAR(v.L, 26.1141, 0.00005);
  EXPECT_NEAR(v.B, -2.62067, 0.000005);
  EXPECT_NEAR(v.R, 0.724602, 0.0000005);
}

// Over ten centuries each series keeps its longitude in range, its orbit near its known size and
// its latitude near its inclination, and every planet goes round the Sun forwards.
TEST(PlanetSeriesTest, OrbitsStayPlausibleOverTenCenturies) {
  struct Case {
    const char* planet;
    SeriesFunction series;
    double minR, maxR, maxAbsB;
  } cases[] = {
      {"Mercury", MercurySeries, 0.30, 0.47, 7.1},  {"Venus", VenusSeries, 0.71, 0.73, 3.5},
      {"Mars", MarsSeries, 1.37, 1.67, 1.9},        {"Jupiter", JupiterSeries, 4.94, 5.47, 1.4},
      {"Saturn", SaturnSeries, 8.9, 10.2, 2.6},     {"Uranus", UranusSeries, 18.2, 20.2, 0.8},
      {"Neptune", NeptuneSeries, 29.7, 30.4, 1.85},  {"Pluto", PlutoSeries, 29.6, 49.4, 17.2},
  };
  const double halfDay = 0.5 / 36525;
  for (const Case& c : cases) {
    for (double T = -5.0; T <= 5.0; T += 0.00173) {
      const EclipticPosition p = c.series(T);
      ASSERT_GE(p.L, 0.0) << c.planet << " " << T;
      ASSERT_LT(p.L, 360.0) << c.planet << " " << T;
      ASSERT_GT(p.R, c.minR) << c.planet << " " << T;
      ASSERT_LT(p.R, c.maxR) << c.planet << " " << T;
      ASSERT_LT(std::fabs(p.B), c.maxAbsB) << c.planet << " " << T;
      double step = c.series(T + halfDay).L - p.L;
      if (step < -180) step += 360;
      ASSERT_GT(step, 0.0) << c.planet << " " << T;
    }
  }
}

// The compiled tables have the published layout: rows per block, the ranges of the multiples,
// rows with a power of T following the row of their argument, and the telling rows.
TEST(PlanetSeriesTest, CompiledTermTablesHaveThePublishedLayout) {
  using namespace tables;
  struct Layout {
    const char* name;
    SeriesBlock block;
    int count, minJ, maxJ, minK, maxK;
  } layouts[] = {
      {"Mercury/Venus", kMercuryByVenus, 36, -1, 9, -5, 0},
      {"Mercury/Earth", kMercuryByEarth, 7, 0, 2, -4, -1},
      {"Mercury/Jupiter", kMercuryByJupiter, 10, -1, 3, -3, -1},
      {"Mercury/Saturn", kMercuryBySaturn, 1, 1, 1, -2, -2},
      {"Venus/Mercury", kVenusByMercury, 4, 1, 5, -2, -1},
      {"Venus/Earth", kVenusByEarth, 27, 1, 8, -8, 0},
      {"Venus/Mars", kVenusByMars, 3, 1, 2, -3, -2},
      {"Venus/Jupiter", kVenusByJupiter, 6, 0, 3, -3, -1},
      {"Venus/Saturn", kVenusBySaturn, 2, 0, 1, -1, -1},
      {"Mars/Venus", kMarsByVenus, 12, 0, 7, -2, -1},
      {"Mars/Earth", kMarsByEarth, 53, -1, 16, -9, 0},
      {"Mars/Jupiter", kMarsByJupiter, 29, -2, 5, -5, -1},
      {"Mars/Saturn", kMarsBySaturn, 12, -1, 3, -4, -1},
      {"Jupiter/Saturn", kJupiterBySaturn, 48, -1, 5, -10, 0},
      {"Jupiter/Uranus", kJupiterByUranus, 2, 1, 1, -2, -1},
      {"Saturn/Jupiter", kSaturnByJupiter, 54, 0, 11, -6, 1},
      {"Saturn/Uranus", kSaturnByUranus, 14, 0, 3, -5, -1},
      {"Saturn/Neptune", kSaturnByNeptune, 3, 1, 2, -2, -1},
      {"Uranus/Jupiter", kUranusByJupiter, 7, -1, 3, -2, -1},
      {"Uranus/Saturn", kUranusBySaturn, 19, 0, 6, -4, -1},
      {"Uranus/Neptune", kUranusByNeptune, 35, -1, 7, -8, 0},
      {"Uranus/Jupiter+Saturn", kUranusByJupiterSaturn, 9, -2, 4, -6, -4},
      {"Neptune/Jupiter", kNeptuneByJupiter, 5, 0, 2, -2, 0},
      {"Neptune/Saturn", kNeptuneBySaturn, 6, 0, 2, -2, 0},
      {"Neptune/Uranus", kNeptuneByUranus, 24, 0, 6, -6, 0},
      {"Pluto/Jupiter", kPlutoByJupiter, 18, 0, 6, -2, 1},
      {"Pluto/Saturn", kPlutoBySaturn, 8, 0, 3, -2, 1},
      {"Sun/Venus", kSunByVenus, 23, 0, 7, -6, 0},
      {"Sun/Mars", kSunByMars, 13, 1, 5, -8, -1},
      {"Sun/Jupiter", kSunByJupiter, 12, -1, 3, -4, -1},
      {"Sun/Saturn", kSunBySaturn, 4, 0, 2, -2, -1},
  };
  for (const Layout& l : layouts) {
    const SeriesBlock& b = l.block;
    EXPECT_EQ(b.count, l.count) << l.name;
    int minJ = 99, maxJ = -99, minK = 99, maxK = -99;
    for (int i = 0; i < b.count; ++i) {
      const SeriesTerm& t = b.terms[i];
      minJ = std::min<int>(minJ, t.j);
      maxJ = std::max<int>(maxJ, t.j);
      minK = std::min<int>(minK, t.k);
      maxK = std::max<int>(maxK, t.k);
      if (t.p > 0) {
        ASSERT_GT(i, 0) << l.name;
        const SeriesTerm& before = b.terms[i - 1];
        EXPECT_TRUE(before.j == t.j && before.k == t.k && before.p == t.p - 1)
            << l.name << " row " << i + 1;
      }
    }
    EXPECT_EQ(minJ, l.minJ) << l.name;
    EXPECT_EQ(maxJ, l.maxJ) << l.name;
    EXPECT_EQ(minK, l.minK) << l.name;
    EXPECT_EQ(maxK, l.maxK) << l.name;
    EXPECT_EQ(b.minJ, minJ) << l.name;
    EXPECT_EQ(b.maxK, maxK) << l.name;
  }

  auto find = [](const SeriesBlock& b, int j, int k, int p) -> const SeriesTerm* {
    for (int i = 0; i < b.count; ++i)
      if (b.terms[i].j == j && b.terms[i].k == k && b.terms[i].p == p) return &b.terms[i];
    return nullptr;
  };
  struct Telling {
    const char* name;
    SeriesBlock block;
    int j, k, p;
    double lc, ls, rc, rs, bc, bs;
  } telling[] = {
      {"Mercury", kMercuryByVenus, 1, 0, 0, 259.74, 84547.39, -78342.34, 0.01, 11683.22, 21203.79},
      {"Venus", kVenusByEarth, 1, 0, 0, 2.37, 2793.23, -4899.07, 0.11, 9995.27, 7027.22},
      {"Mars", kMarsByEarth, 1, 0, 0, -5.32, 38481.97, -141856.04, 0.40, -6321.67, 1876.89},
      {"Jupiter", kJupiterBySaturn, 1, 0, 0, -113.1, 19998.6, -25208.2, -142.2, -4670.7, 288.9},
      {"Saturn", kSaturnByJupiter, 1, 0, 0, -348.3, 22907.7, -52915.5, -752.2, -3266.5, 8314.4},
      {"Uranus", kUranusByNeptune, 1, 0, 0, -78.1, 19518.1, -90718.2, -334.7, 2759.5, -311.9},
      {"Neptune", kNeptuneByUranus, 1, 0, 0, 32.3, 3549.5, -25880.2, 235.8, -6360.5, 374.0},
      {"Pluto", kPlutoByJupiter, 1, 0, 0, 0.06, 100924.08, -960396.0, 15965.10, 51987.68,
       -24288.76},
      {"Sun Venus", kSunByVenus, 2, -2, 0, -4.70, 2.90, 8.28, 13.42, 0.01, -0.01},
      {"Sun Jupiter", kSunByJupiter, 1, -1, 0, -7.21, -0.06, 0.13, -16.27, 0, -0.02},
  };
  for (const Telling& t : telling) {
    const SeriesTerm* row = find(t.block, t.j, t.k, t.p);
    ASSERT_NE(row, nullptr) << t.name;
    EXPECT_EQ(row->lc, t.lc) << t.name;
    EXPECT_EQ(row->ls, t.ls) << t.name;
    EXPECT_EQ(row->rc, t.rc) << t.name;
    EXPECT_EQ(row->rs, t.rs) << t.name;
    EXPECT_EQ(row->bc, t.bc) << t.name;
    EXPECT_EQ(row->bs, t.bs) << t.name;
  }
  // First rows of the Jupiter and Saturn series.
  EXPECT_EQ(kJupiterBySaturn.terms[0].j, -1);
  EXPECT_EQ(kJupiterBySaturn.terms[0].k, -1);
  EXPECT_EQ(kJupiterBySaturn.terms[0].lc, -0.2);
  EXPECT_EQ(kSaturnByJupiter.terms[0].j, 0);
  EXPECT_EQ(kSaturnByJupiter.terms[0].k, -1);
  EXPECT_EQ(kSaturnByJupiter.terms[0].lc, 12.0);

  // The lunar solar terms: three runs of 35, 46 and 23 rows; telling rows at their places.
  EXPECT_EQ(kMoonSolarTermCount, 35 + 46 + 23);
  const MoonSolarTerm& first = kMoonSolarTerms[0];
  EXPECT_EQ(first.cl, 13.902);
  EXPECT_EQ(first.cp, 0.2607);
  EXPECT_EQ(first.s, 4);
  const MoonSolarTerm& third = kMoonSolarTerms[2];
  EXPECT_EQ(third.cl, 2369.912);
  EXPECT_EQ(third.s, 2);
}

TEST(PositionAndVelocityTest, VelocityIsTheDerivativeOfPosition) {
  const double L = 123.4, B = -4.5, R = 1.37, dL = 0.8, dB = -0.3, dR = 0.05;
  const PositionVelocity pv = PositionAndVelocity(L, B, R, dL, dB, dR);
  EXPECT_NEAR(pv.Position.X, R * std::cos(B * M_PI / 180) * std::cos(L * M_PI / 180), 1e-12);
  // Rates are in radians per unit of time, the position angles in degrees.
  const double h = 1e-6;
  const PositionVelocity ahead =
      PositionAndVelocity(L + dL * h * 180 / M_PI, B + dB * h * 180 / M_PI, R + dR * h, 0, 0, 0);
  EXPECT_NEAR((ahead.Position.X - pv.Position.X) / h, pv.Velocity.X, 1e-5);
  EXPECT_NEAR((ahead.Position.Y - pv.Position.Y) / h, pv.Velocity.Y, 1e-5);
  EXPECT_NEAR((ahead.Position.Z - pv.Position.Z) / h, pv.Velocity.Z, 1e-5);
}

TEST(GeocentricReductionTest, SunAloneAndTheTwoModes) {
  const double T = -0.0721834;
  const EclipticPosition sun = SunSeries(T);
  const GeocentricVectors geometric =
      GeocentricReduction(T, ReductionBody::Sun, ReductionMode::Geometric, {}, sun);
  const GeocentricVectors apparent =
      GeocentricReduction(T, ReductionBody::Sun, ReductionMode::Apparent, {}, sun);
  for (const GeocentricVectors* g : {&geometric, &apparent}) {
    EXPECT_EQ(g->Helio.X, 0.0);
    EXPECT_EQ(g->Helio.Y, 0.0);
    EXPECT_EQ(g->Helio.Z, 0.0);
  }
  // Geometric: the Sun's own vector.
  const PolarVector p = RectToPolar(geometric.Geo);
  EXPECT_NEAR(p.Phi, sun.L, 1e-10);
  EXPECT_NEAR(p.Theta, sun.B, 1e-10);
  EXPECT_NEAR(p.R, sun.R, 1e-12);
  // Apparent: shifted back along the orbit by the aberration, about 20.5″ (the Sun's rate in
  // the reduction varies with the sine of its anomaly, so in October it is 19.8″).
  const PolarVector a = RectToPolar(apparent.Geo);
  EXPECT_NEAR((p.Phi - a.Phi) * 3600, 20.5, 1.0);
  EXPECT_NEAR(a.Theta, p.Theta, 1e-9);

  // A planet: geometric is the sum of the heliocentric planet and the geocentric Sun.
  const EclipticPosition mars = MarsSeries(T);
  const GeocentricVectors g =
      GeocentricReduction(T, ReductionBody::Mars, ReductionMode::Geometric, mars, sun);
  const RectVector m = PolarToRect(mars.R, mars.B, mars.L);
  const RectVector s = PolarToRect(sun.R, sun.B, sun.L);
  EXPECT_NEAR(g.Helio.X, m.X, 1e-12);
  EXPECT_NEAR(g.Geo.X, m.X + s.X, 1e-12);
  EXPECT_NEAR(g.Geo.Y, m.Y + s.Y, 1e-12);
  EXPECT_NEAR(g.Geo.Z, m.Z + s.Z, 1e-12);
  // Apparent: the light time moves Mars by its geocentric motion over some minutes; the length
  // of the correction is the light time of the geometric distance times the relative speed.
  const GeocentricVectors ga =
      GeocentricReduction(T, ReductionBody::Mars, ReductionMode::Apparent, mars, sun);
  const double shift = std::hypot(ga.Geo.X - g.Geo.X, ga.Geo.Y - g.Geo.Y, ga.Geo.Z - g.Geo.Z);
  const double distance = RectToPolar(g.Geo).R;
  EXPECT_GT(shift, 0.0);
  // Relative speeds stay below 0.05 AU a day (Earth and Mars together).
  EXPECT_LT(shift, 0.00578 * distance * 0.05);
}

// The sine-cosine of the series stays within about an ulp of the library's over the angles a
// chart meets, at the quadrant edges, and beyond its range (the library's own there).
TEST(SeriesBuildingBlocks, SineCosineAgreesWithTheLibrary) {
  const double pi = 3.141592653589793;
  const double angles[] = {0.0,        1e-300,      -1e-300,       pi / 4,         -pi / 4,
                           pi / 2,     pi / 2 + 1e-9, pi,           -pi,            3 * pi / 2,
                           2 * pi,     6.283185307, 400.5,          -1234.567,      36525.25,
                           99999.9,    -99999.9,    1e5,            3.5e7,          1e300};
  for (double x : angles) {
    const SineCosine sc = SinCos(x);
    EXPECT_NEAR(sc.S, std::sin(x), 2.5e-16) << x;
    EXPECT_NEAR(sc.C, std::cos(x), 2.5e-16) << x;
  }
  for (double x = -7000.0; x < 7000.0; x += 0.0137) {
    const SineCosine sc = SinCos(x);
    ASSERT_NEAR(sc.S, std::sin(x), 2.5e-16) << x;
    ASSERT_NEAR(sc.C, std::cos(x), 2.5e-16) << x;
  }
  for (double x : {std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity()}) {
    EXPECT_TRUE(std::isnan(SinCos(x).S));
    EXPECT_TRUE(std::isnan(SinCos(x).C));
  }
}

// A harmonic turned to a nearby angle is the harmonic of that angle, across the wrap at 2π and
// for a step too large to turn.
TEST(SeriesBuildingBlocks, TurnedHarmonicIsTheHarmonicOfTheNewAngle) {
  const double twoPi = 6.283185307179586;
  const struct {
    double x0, x1;
  } cases[] = {{1.0, 1.0 + 3e-5}, {1.0, 1.0 - 0.0099}, {twoPi - 2e-6, 1e-6},
               {1e-6, twoPi - 2e-6}, {2.0, 2.5},       {0.3, 0.3}};
  for (const auto& c : cases) {
    const Harmonic h = TurnedHarmonic({std::cos(c.x0), std::sin(c.x0)}, c.x0, c.x1);
    EXPECT_NEAR(h.C, std::cos(c.x1), 5e-16) << c.x0 << " " << c.x1;
    EXPECT_NEAR(h.S, std::sin(c.x1), 5e-16) << c.x0 << " " << c.x1;
  }
}

// Two moments in one pass give each moment's own series, for the chart's 40-second step and for
// a day, whose lunar arguments move too far to be turned.
TEST(SeriesBuildingBlocks, TwoMomentsInOnePassGiveEachMomentsSeries) {
  const SeriesFunction planets[] = {MercurySeries, VenusSeries,  MarsSeries,   JupiterSeries,
                                    SaturnSeries,  UranusSeries, NeptuneSeries, PlutoSeries};
  for (double T : {-2.9, -1.2, -0.31, 0.0, 0.2371, 0.99}) {
    for (double step : {1.2675235125e-08, 1.0 / 36525}) {
      const double T1 = T + step;
      for (int type = 2; type <= 9; ++type) {
        EclipticPosition a, b;
        PlanetSeriesAtTwoMoments(type, T, T1, a, b);
        for (const auto& [got, want] : {std::pair{a, planets[type - 2](T)},
                                        std::pair{b, planets[type - 2](T1)}}) {
          EXPECT_NEAR(got.L, want.L, 1e-11) << type << " " << T << " " << step;
          EXPECT_NEAR(got.B, want.B, 1e-11) << type << " " << T << " " << step;
          EXPECT_NEAR(got.R, want.R, 1e-13 * want.R) << type << " " << T << " " << step;
        }
      }
      EclipticPosition sa, sb;
      SunSeriesAtTwoMoments(T, T1, sa, sb);
      EXPECT_NEAR(sa.L, SunSeries(T).L, 1e-11) << T;
      EXPECT_NEAR(sb.L, SunSeries(T1).L, 1e-11) << T;
      EXPECT_NEAR(sb.R, SunSeries(T1).R, 1e-13) << T;
      MoonEclipticPosition ma, mb;
      MoonSeriesAtTwoMoments(T, T1, ma, mb);
      EXPECT_NEAR(ma.Lambda, MoonSeries(T).Lambda, 1e-11) << T;
      EXPECT_NEAR(mb.Lambda, MoonSeries(T1).Lambda, 1e-11) << T << " " << step;
      EXPECT_NEAR(mb.Beta, MoonSeries(T1).Beta, 1e-11) << T << " " << step;
      EXPECT_NEAR(mb.R, MoonSeries(T1).R, 1e-11) << T << " " << step;
    }
  }
}

}  // namespace
