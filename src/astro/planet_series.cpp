#include "astro/planet_series.h"

#include <cmath>

#include "astro/series_tables.h"

namespace astro {

namespace {

using namespace tables;

double MeanAnomaly(double a, double b, double T) { return kSeriesTwoPi * Fr(a + b * T); }

// Harmonics of a perturber's anomaly for the multiples one block uses.
Harmonics PerturberHarmonics(double M, const SeriesBlock& block) {
  return Harmonics(M, MaxPerturberMultiple({block}));
}

// Mean longitude closing: 360·Fr(l0 + M/2π + (rate·T + DL)/1296000) with rate in arcsec/century.
double ClosingLongitude(double l0, double M, double rateTimesT, double DL) {
  return 360.0 * Fr(l0 + M / kSeriesTwoPi + (rateTimesT + DL) / 1296000.0);
}

}  // namespace

EclipticPosition MercurySeries(double T) {
  const double M1 = MeanAnomaly(0.4855407, 415.2014314, T);
  const double M2 = MeanAnomaly(0.1394222, 162.5490444, T);
  const double M3 = MeanAnomaly(0.9937861, 99.9978139, T);
  const double M5 = MeanAnomaly(0.0558417, 8.4298417, T);
  const double M6 = MeanAnomaly(0.8823333, 3.3943333, T);
  constexpr int kOwn =
      MaxOwnMultiple({kMercuryByVenus, kMercuryByEarth, kMercuryByJupiter, kMercuryBySaturn});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s;
  const Harmonics own(M1, kOwn);
  AddSeriesBlock(kMercuryByVenus, own, PerturberHarmonics(M2, kMercuryByVenus), T, s);
  AddSeriesBlock(kMercuryByEarth, own, PerturberHarmonics(M3, kMercuryByEarth), T, s);
  AddSeriesBlock(kMercuryByJupiter, own, PerturberHarmonics(M5, kMercuryByJupiter), T, s);
  AddSeriesBlock(kMercuryBySaturn, own, PerturberHarmonics(M6, kMercuryBySaturn), T, s);
  s.DL += 2.8 + 3.2 * T;

  EclipticPosition out;
  out.L = ClosingLongitude(0.2151379, M1, (5601.7 + 1.1 * T) * T, s.DL);
  out.R = 0.3952829 + 0.0000016 * T + s.DR * 1e-6;
  out.B = (-2522.15 + (-30.18 + 0.04 * T) * T + s.DB) / 3600.0;
  return out;
}

EclipticPosition VenusSeries(double T) {
  const double M1 = MeanAnomaly(0.4861431, 415.2018375, T);
  const double M2 = MeanAnomaly(0.1400197, 162.5494552, T);
  const double M3 = MeanAnomaly(0.9944153, 99.9982208, T);
  const double M4 = MeanAnomaly(0.0556297, 53.1674631, T);
  const double M5 = MeanAnomaly(0.0567028, 8.4305083, T);
  const double M6 = MeanAnomaly(0.8830539, 3.3947206, T);
  constexpr int kOwn = MaxOwnMultiple(
      {kVenusByMercury, kVenusByEarth, kVenusByMars, kVenusByJupiter, kVenusBySaturn});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s;
  const Harmonics own(M2, kOwn);
  AddSeriesBlock(kVenusByMercury, own, PerturberHarmonics(M1, kVenusByMercury), T, s);
  AddSeriesBlock(kVenusByEarth, own, PerturberHarmonics(M3, kVenusByEarth), T, s);
  AddSeriesBlock(kVenusByMars, own, PerturberHarmonics(M4, kVenusByMars), T, s);
  AddSeriesBlock(kVenusByJupiter, own, PerturberHarmonics(M5, kVenusByJupiter), T, s);
  AddSeriesBlock(kVenusBySaturn, own, PerturberHarmonics(M6, kVenusBySaturn), T, s);
  s.DL += 2.74 * LongPeriodSine(0.0764, 0.4174, T) + 0.27 * LongPeriodSine(0.9201, 0.3307, T);
  s.DL += 1.9 + 1.8 * T;

  EclipticPosition out;
  out.L = ClosingLongitude(0.3654783, M2, (5071.2 + 1.1 * T) * T, s.DL);
  out.R = 0.7233482 - 0.0000002 * T + s.DR * 1e-6;
  out.B = (-67.70 + (0.04 + 0.01 * T) * T + s.DB) / 3600.0;
  return out;
}

EclipticPosition MarsSeries(double T) {
  const double M2 = MeanAnomaly(0.1382208, 162.5482542, T);
  const double M3 = MeanAnomaly(0.9926208, 99.9970236, T);
  const double M4 = MeanAnomaly(0.0538553, 53.1662736, T);
  const double M5 = MeanAnomaly(0.0548944, 8.4290611, T);
  const double M6 = MeanAnomaly(0.8811167, 3.3935250, T);
  constexpr int kOwn = MaxOwnMultiple({kMarsByVenus, kMarsByEarth, kMarsByJupiter, kMarsBySaturn});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s;
  const Harmonics own(M4, kOwn);
  AddSeriesBlock(kMarsByVenus, own, PerturberHarmonics(M2, kMarsByVenus), T, s);
  AddSeriesBlock(kMarsByEarth, own, PerturberHarmonics(M3, kMarsByEarth), T, s);
  AddSeriesBlock(kMarsByJupiter, own, PerturberHarmonics(M5, kMarsByJupiter), T, s);
  AddSeriesBlock(kMarsBySaturn, own, PerturberHarmonics(M6, kMarsBySaturn), T, s);
  s.DL += 52.49 * LongPeriodSine(0.1868, 0.0549, T) + 0.61 * LongPeriodSine(0.9220, 0.3307, T) +
          0.32 * LongPeriodSine(0.4731, 2.1485, T) + 0.28 * LongPeriodSine(0.9467, 0.1133, T);
  s.DL += 0.14 + 0.87 * T - 0.11 * T * T;

  EclipticPosition out;
  out.L = ClosingLongitude(0.9334591, M4, (6615.5 + 1.1 * T) * T, s.DL);
  out.R = 1.5303352 + 0.0000131 * T + s.DR * 1e-6;
  out.B = (596.32 + (-2.92 - 0.10 * T) * T + s.DB) / 3600.0;
  return out;
}

EclipticPosition JupiterSeries(double T) {
  const double M5 = MeanAnomaly(0.0565314, 8.4302963, T);
  const double M6 = MeanAnomaly(0.8829867, 3.3947688, T);
  const double M7 = MeanAnomaly(0.3969537, 1.1902586, T);
  constexpr int kOwn = MaxOwnMultiple({kJupiterBySaturn, kJupiterByUranus});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s;
  const Harmonics own(M5, kOwn);
  AddSeriesBlock(kJupiterBySaturn, own, PerturberHarmonics(M6, kJupiterBySaturn), T, s);
  AddSeriesBlock(kJupiterByUranus, own, PerturberHarmonics(M7, kJupiterByUranus), T, s);

  // Saturn and Uranus together: 2·M5 − 6·M6 + 3·M7, then one M5 more.
  const double phi = 2 * M5 - 6 * M6 + 3 * M7;
  Harmonic h{std::cos(phi), std::sin(phi)};
  s.DL += -0.8 * h.C + 8.5 * h.S;
  s.DR += -0.1 * h.C;
  h = AddHarmonic(h.C, h.S, own.C(1), own.S(1));
  s.DL += 0.4 * h.C + 0.5 * h.S;
  s.DR += -0.7 * h.C + 0.5 * h.S;
  s.DB += -0.1 * h.C;

  EclipticPosition out;
  out.L = ClosingLongitude(0.0388910, M5, (5025.2 + 0.8 * T) * T, s.DL);
  out.R = 5.208873 + 0.000041 * T + s.DR * 1e-5;
  out.B = (227.3 - 0.3 * T + s.DB) / 3600.0;
  return out;
}

EclipticPosition SaturnSeries(double T) {
  const double M5 = MeanAnomaly(0.0565314, 8.4302963, T);
  const double M6 = MeanAnomaly(0.8829867, 3.3947688, T);
  const double M7 = MeanAnomaly(0.3969537, 1.1902586, T);
  const double M8 = MeanAnomaly(0.7208473, 0.6068623, T);
  constexpr int kOwn = MaxOwnMultiple({kSaturnByJupiter, kSaturnByUranus, kSaturnByNeptune});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s;
  const Harmonics own(M6, kOwn);
  AddSeriesBlock(kSaturnByJupiter, own, PerturberHarmonics(M5, kSaturnByJupiter), T, s);
  AddSeriesBlock(kSaturnByUranus, own, PerturberHarmonics(M7, kSaturnByUranus), T, s);
  AddSeriesBlock(kSaturnByNeptune, own, PerturberHarmonics(M8, kSaturnByNeptune), T, s);

  // Jupiter and Uranus together: −2·M5 + 5·M6 − 3·M7, then one and two M6 more.
  const double phi = -2 * M5 + 5 * M6 - 3 * M7;
  Harmonic h{std::cos(phi), std::sin(phi)};
  s.DL += -0.8 * h.C - 0.1 * h.S;
  s.DR += -0.2 * h.C + 1.8 * h.S;
  s.DB += 0.3 * h.C + 0.5 * h.S;
  h = AddHarmonic(h.C, h.S, own.C(1), own.S(1));
  s.DL += (2.4 - 0.7 * T) * h.C + (27.8 - 0.4 * T) * h.S;
  s.DR += 2.1 * h.C - 0.2 * h.S;
  h = AddHarmonic(h.C, h.S, own.C(1), own.S(1));
  s.DL += 0.1 * h.C + 1.6 * h.S;
  s.DR += -3.6 * h.C + 0.3 * h.S;
  s.DB += -0.2 * h.C + 0.6 * h.S;

  EclipticPosition out;
  out.L = ClosingLongitude(0.2561136, M6, (5018.6 + 1.9 * T) * T, s.DL);
  out.R = 9.557584 - 0.000186 * T + s.DR * 1e-5;
  out.B = (175.1 - 10.2 * T + s.DB) / 3600.0;
  return out;
}

EclipticPosition UranusSeries(double T) {
  const double M5 = MeanAnomaly(0.0564472, 8.4302889, T);
  const double M6 = MeanAnomaly(0.8829611, 3.3947583, T);
  const double M7 = MeanAnomaly(0.3967117, 1.1902849, T);
  const double M8 = MeanAnomaly(0.7216833, 0.6068528, T);
  constexpr int kOwn = MaxOwnMultiple(
      {kUranusByJupiter, kUranusBySaturn, kUranusByNeptune, kUranusByJupiterSaturn});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s;
  const Harmonics own(M7, kOwn);
  const Harmonics jupiter = PerturberHarmonics(M5, kUranusByJupiter);
  const Harmonics saturn(M6, MaxPerturberMultiple({kUranusBySaturn, kUranusByJupiterSaturn}));
  AddSeriesBlock(kUranusByJupiter, own, jupiter, T, s);
  AddSeriesBlock(kUranusBySaturn, own, saturn, T, s);
  AddSeriesBlock(kUranusByNeptune, own, PerturberHarmonics(M8, kUranusByNeptune), T, s);
  // Jupiter and Saturn together: the argument j·M7 + 2·M5 + k·M6.
  const Harmonics ownPlus2M5 =
      own.Advanced(Harmonic{jupiter.C(2), jupiter.S(2)}, MaxOwnMultiple({kUranusByJupiterSaturn}));
  AddSeriesBlock(kUranusByJupiterSaturn, ownPlus2M5, saturn, T, s);

  EclipticPosition out;
  out.L = ClosingLongitude(0.4734843, M7, (5082.3 + 34.2 * T) * T, s.DL);
  out.R = 19.211991 + (-0.000333 - 0.000005 * T) * T + s.DR * 1e-5;
  out.B = (-130.61 + (-0.54 + 0.04 * T) * T + s.DB) / 3600.0;
  return out;
}

EclipticPosition NeptuneSeries(double T) {
  const double M5 = MeanAnomaly(0.0563867, 8.4298907, T);
  const double M6 = MeanAnomaly(0.8825086, 3.3957748, T);
  const double M7 = MeanAnomaly(0.3965358, 1.1902851, T);
  const double M8 = MeanAnomaly(0.7214906, 0.6068526, T);
  constexpr int kOwn = MaxOwnMultiple({kNeptuneByJupiter, kNeptuneBySaturn, kNeptuneByUranus});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s;
  const Harmonics own(M8, kOwn);
  AddSeriesBlock(kNeptuneByJupiter, own, PerturberHarmonics(M5, kNeptuneByJupiter), T, s);
  AddSeriesBlock(kNeptuneBySaturn, own, PerturberHarmonics(M6, kNeptuneBySaturn), T, s);
  AddSeriesBlock(kNeptuneByUranus, own, PerturberHarmonics(M7, kNeptuneByUranus), T, s);

  EclipticPosition out;
  out.L = ClosingLongitude(0.1254046, M8, (4982.8 - 21.3 * T) * T, s.DL);
  out.R = 30.072984 + (0.001234 + 0.000003 * T) * T + s.DR * 1e-5;
  out.B = (54.77 + (0.26 + 0.06 * T) * T + s.DB) / 3600.0;
  return out;
}

EclipticPosition PlutoSeries(double T) {
  const double M5 = MeanAnomaly(0.0565314, 8.4302963, T);
  const double M6 = MeanAnomaly(0.8829867, 3.3947688, T);
  const double M9 = MeanAnomaly(0.0385795, 0.4026667, T);
  constexpr int kOwn = MaxOwnMultiple({kPlutoByJupiter, kPlutoBySaturn});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s;
  const Harmonics own(M9, kOwn);
  AddSeriesBlock(kPlutoByJupiter, own, PerturberHarmonics(M5, kPlutoByJupiter), T, s);
  AddSeriesBlock(kPlutoBySaturn, own, PerturberHarmonics(M6, kPlutoBySaturn), T, s);

  // Jupiter and Saturn together: M5 − M6, then one M9 more.
  const double phi = M5 - M6;
  Harmonic h{std::cos(phi), std::sin(phi)};
  s.DL += -9.11 * h.C + 0.12 * h.S;
  s.DR += -3.4 * h.C - 3.3 * h.S;
  s.DB += 0.81 * h.C + 0.78 * h.S;
  h = AddHarmonic(h.C, h.S, own.C(1), own.S(1));
  s.DL += 5.92 * h.C + 0.25 * h.S;
  s.DR += 2.3 * h.C - 3.8 * h.S;
  s.DB += -0.67 * h.C - 0.51 * h.S;

  // Ecliptic and equinox of 1950.0 ...
  const double L1950 = 360.0 * Fr(0.6232469 + M9 / kSeriesTwoPi + s.DL / 1296000.0);
  const double R = 40.7247248 + s.DR * 1e-5;
  const double B1950 = -3.909434 + s.DB / 3600.0;

  // ... carried to the date.
  constexpr double kDeg = 57.2957795;
  const double l = L1950 / kDeg;
  const double b = B1950 / kDeg;
  const double t = T + 0.5;
  const double pi1 = 2.28e-4 * t;
  constexpr double kPi = 3.044;
  const double pA = (0.0243764 + 5.39e-6 * t) * t;
  const double cb = std::cos(b), sb = std::sin(b);
  const double cpi = std::cos(pi1), spi = std::sin(pi1);
  const double sPl = std::sin(kPi - l);
  const double h2 = cb * spi * sPl + cpi * sb;
  const double d = cb * std::cos(kPi - l);
  const double x = (pA + kPi - std::atan((cb * cpi * sPl - spi * sb) / d)) / kSeriesTwoPi;

  EclipticPosition out;
  out.B = std::atan(h2 / std::sqrt((1 - h2) * (1 + h2))) * kDeg;
  out.L = d > 0 ? 360.0 * Fr(x) : 360.0 * Fr(x + 0.5);
  out.R = R;
  return out;
}

PositionVelocity PositionAndVelocity(double L, double B, double R, double dL, double dB,
                                     double dR) {
  const double cl = CosDeg(L), sl = SinDeg(L);
  const double cb = CosDeg(B), sb = SinDeg(B);
  PositionVelocity pv;
  pv.Position = {R * cl * cb, R * sl * cb, R * sb};
  pv.Velocity = {dR * cl * cb - dL * R * sl * cb - dB * R * cl * sb,
                 dR * sl * cb + dL * R * cl * cb - dB * R * sl * sb, dR * sb + dB * R * cb};
  return pv;
}

namespace {

// Rates of a body's heliocentric longitude and latitude (1e-4 radians a day) and distance
// (1e-4 AU a day) from its mean anomaly.
struct Rates {
  double dL = 0.0;
  double dB = 0.0;
  double dR = 0.0;
};

Rates BodyRates(ReductionBody body, double T) {
  Rates r;
  switch (body) {
    case ReductionBody::Mercury: {
      const Harmonics m(MeanAnomaly(0.4855407, 415.2014314, T), 4);
      r.dL = 714.00 + 292.66 * m.C(1) + 71.96 * m.C(2) + 18.16 * m.C(3) + 4.61 * m.C(4) +
             3.81 * m.S(1) + 2.43 * m.S(2) + 1.08 * m.S(3);
      r.dR = 55.94 * m.S(1) + 11.36 * m.S(2) + 2.60 * m.S(3);
      r.dB = 73.40 * m.C(1) + 29.82 * m.C(2) + 10.22 * m.C(3) + 3.28 * m.C(4) - 40.44 * m.S(1) -
             16.55 * m.S(2) - 5.56 * m.S(3) - 1.72 * m.S(4);
      break;
    }
    case ReductionBody::Venus: {
      const double M = MeanAnomaly(0.1400197, 162.5494552, T);
      const double c = std::cos(M), s = std::sin(M);
      r.dL = 280.00 + 3.79 * c;
      r.dR = 1.37 * s;
      r.dB = 9.54 * c - 13.57 * s;
      break;
    }
    case ReductionBody::Mars: {
      const Harmonics m(MeanAnomaly(0.0538553, 53.1662736, T), 2);
      r.dL = 91.50 + 17.07 * m.C(1) + 2.03 * m.C(2);
      r.dR = 12.98 * m.S(1) + 1.21 * m.C(2);
      r.dB = 0.83 * m.C(1) + 2.80 * m.S(1);
      break;
    }
    case ReductionBody::Jupiter: {
      const double M = MeanAnomaly(0.0565314, 8.4302963, T);
      r.dL = 14.50 + 1.41 * std::cos(M);
      r.dR = 3.66 * std::sin(M);
      r.dB = 0.33 * std::sin(M);
      break;
    }
    case ReductionBody::Saturn: {
      const double M = MeanAnomaly(0.8829867, 3.3947688, T);
      r.dL = 5.84 + 0.65 * std::cos(M);
      r.dR = 3.09 * std::sin(M);
      r.dB = 0.24 * std::cos(M);
      break;
    }
    case ReductionBody::Uranus: {
      const double M = MeanAnomaly(0.3967117, 1.1902849, T);
      r.dL = 2.05 + 0.19 * std::cos(M);
      r.dR = 1.86 * std::sin(M);
      r.dB = -0.03 * std::sin(M);
      break;
    }
    case ReductionBody::Neptune: {
      const double M = MeanAnomaly(0.7214906, 0.6068526, T);
      r.dL = 1.04 + 0.02 * std::cos(M);
      r.dR = 0.27 * std::sin(M);
      r.dB = 0.03 * std::sin(M);
      break;
    }
    case ReductionBody::Pluto: {
      const Harmonics m(MeanAnomaly(0.0385795, 0.4026667, T), 3);
      r.dL = 0.69 + 0.34 * m.C(1) + 0.12 * m.C(2) + 0.05 * m.C(3);
      r.dR = 6.66 * m.S(1) + 1.64 * m.S(2);
      r.dB = -0.08 * m.C(1) - 0.17 * m.S(1) - 0.09 * m.S(2);
      break;
    }
    case ReductionBody::Sun:
      break;
  }
  return r;
}

// Light time in days per AU.
constexpr double kLightDaysPerAu = 0.00578;

}  // namespace

PositionVelocity SunReductionMotion(double T, const EclipticPosition& sun) {
  const double M = MeanAnomaly(0.9931266, 99.9973604, T);
  const double dLS = 172.00 + 5.75 * std::sin(M);
  const double dRS = 2.87 * std::cos(M);
  const double dBS = 0.0;
  return PositionAndVelocity(sun.L, sun.B, sun.R, dLS, dBS, dRS);
}

GeocentricVectors GeocentricReduction(double T, ReductionBody body, ReductionMode mode,
                                      const EclipticPosition& planet, const EclipticPosition& sun) {
  return GeocentricReduction(T, body, mode, planet, SunReductionMotion(T, sun));
}

GeocentricVectors GeocentricReduction(double T, ReductionBody body, ReductionMode mode,
                                      const EclipticPosition& planet,
                                      const PositionVelocity& s) {
  // The Sun itself (all zeros) contributes nothing: skip its trigonometry.
  const bool sunAlone = body == ReductionBody::Sun && planet.R == 0.0;
  const Rates rates = BodyRates(body, T);
  const PositionVelocity p =
      sunAlone ? PositionVelocity{}
               : PositionAndVelocity(planet.L, planet.B, planet.R, rates.dL, rates.dB, rates.dR);

  GeocentricVectors out;
  out.Helio = p.Position;
  RectVector g{p.Position.X + s.Position.X, p.Position.Y + s.Position.Y,
               p.Position.Z + s.Position.Z};
  if (mode == ReductionMode::Apparent) {
    // Light time from the geometric distance, applied to the sum of both velocities.
    const double delta0 = std::sqrt(g.X * g.X + g.Y * g.Y + g.Z * g.Z);
    const double f = kLightDaysPerAu * delta0 * 1e-4;
    g.X -= f * (p.Velocity.X + s.Velocity.X);
    g.Y -= f * (p.Velocity.Y + s.Velocity.Y);
    g.Z -= f * (p.Velocity.Z + s.Velocity.Z);
  }
  out.Geo = g;
  return out;
}

}  // namespace astro
