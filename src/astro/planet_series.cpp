/*
 * Computes heliocentric ecliptic positions of Mercury, Venus and Mars to Pluto from trigonometric
 * series, and turns them into rectangular geocentric vectors. Each planet's template builds mean
 * anomalies for N moments, adds the perturbation blocks into one SeriesSums per moment, and closes
 * with mean elements to give L and B in degrees and R in AU. The public functions instantiate
 * those templates for one moment or for two at once. A position also carries the cosine and sine
 * of the planet's own anomaly, which the reduction reuses to estimate velocities.
 * GeocentricReduction then adds the Sun's geocentric vector and, in apparent mode, shifts the sum
 * for light time. Nothing is kept between calls.
 */
#include "astro/planet_series.h"

#include <array>
#include <cmath>

#include "astro/series_tables.h"

namespace astro {

namespace {

using namespace tables;

// The phase a and rate b are in turns and turns per century, so whole revolutions are dropped
// before scaling to radians, which keeps the later sine and cosine arguments small. With a =
// 0.4855407 and T = 0 the angle is 0.4855407 of a turn, about 174.8°.
double MeanAnomaly(double a, double b, double T) { return kSeriesTwoPi * Fr(a + b * T); }

// A mean anomaly at each moment, with its cosine and sine.
template <int N>
struct AnomalyAt {
  // M has to stay declared before H: members are initialised in declaration order, and H is
  // computed from M.
  MomentValues<N> M;
  std::array<Harmonic, N> H;
  AnomalyAt(double a, double b, const MomentValues<N>& T)
      : M(AnglesAt<N>(kSeriesTwoPi, a, b, T)), H(HarmonicsAt<N>(M)) {}
};

// Harmonics of a perturber's anomaly for the multiples one block uses.
template <int N>
std::array<Harmonics, N> PerturberHarmonics(const AnomalyAt<N>& A, const SeriesBlock& block) {
  // Multiples are built only as far as this block's largest perturber index, so a set made for one
  // block may be too short for another.
  return HarmonicsOf<N>(A.H, MaxPerturberMultiple({block}));
}

// c·sin(2π·Fr(a + b·T)) added to DL at each moment.
template <int N>
void AddLongPeriod(double c, double a, double b, const MomentValues<N>& T, SeriesSums* sums) {
  // The amplitude c is in arcseconds, like DL itself, and 1/b is the period in centuries.
  const MomentValues<N> sine = SinesAt<N>(AnglesAt<N>(kSeriesTwoPi, a, b, T));
  for (int m = 0; m < N; ++m) sums[m].DL += c * sine[m];
}

// Mean longitude closing: 360·Fr(l0 + M/2π + (rate·T + DL)/1296000) with rate in arcsec/century.
double ClosingLongitude(double l0, double M, double rateTimesT, double DL) {
  // A turn has 1296000 arcseconds, so every part is summed in turns and the whole revolutions fall
  // away together. M must come in radians. For Mercury at T = 0, before any periodic terms:
  // 0.2151379 + 0.4855407 + 2.8/1296000 = 0.7006808 turns, or about 252.245°.
  return 360.0 * Fr(l0 + M / kSeriesTwoPi + (rateTimesT + DL) / 1296000.0);
}

// The other planets follow this same pattern: anomalies, own harmonics, one call per perturber
// adding into s, then the closing elements. The blocks only add to s, so their order affects
// nothing but rounding.
template <int N>
void MercuryAt(const MomentValues<N>& T, EclipticPosition* out) {
  const AnomalyAt<N> M1(0.4855407, 415.2014314, T);
  const AnomalyAt<N> M2(0.1394222, 162.5490444, T);
  const AnomalyAt<N> M3(0.9937861, 99.9978139, T);
  // Anomaly constants belong to the series they stand in. Jupiter starts at 0.0558417 here but at
  // 0.0565314 in JupiterAt, so merging them into one shared set would change the results.
  const AnomalyAt<N> M5(0.0558417, 8.4298417, T);
  const AnomalyAt<N> M6(0.8823333, 3.3943333, T);
  // The own harmonics are built once and read by all four blocks, so they must reach the highest
  // multiple found in any of them. A block added below has to be listed here too.
  constexpr int kOwn =
      MaxOwnMultiple({kMercuryByVenus, kMercuryByEarth, kMercuryByJupiter, kMercuryBySaturn});
  // Stops the build if a table asks for a higher multiple than Harmonics can hold.
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s[N];
  const auto own = HarmonicsOf<N>(M1.H, kOwn);
  AddSeriesBlock<N>(kMercuryByVenus, own, PerturberHarmonics<N>(M2, kMercuryByVenus), T, s);
  AddSeriesBlock<N>(kMercuryByEarth, own, PerturberHarmonics<N>(M3, kMercuryByEarth), T, s);
  AddSeriesBlock<N>(kMercuryByJupiter, own, PerturberHarmonics<N>(M5, kMercuryByJupiter), T, s);
  AddSeriesBlock<N>(kMercuryBySaturn, own, PerturberHarmonics<N>(M6, kMercuryBySaturn), T, s);
  for (int m = 0; m < N; ++m) {
    const double t = T[m];
    // A small offset and drift in arcseconds, added to the periodic sum before the longitude is
    // closed.
    s[m].DL += 2.8 + 3.2 * t;
    out[m].L = ClosingLongitude(0.2151379, M1.M[m], (5601.7 + 1.1 * t) * t, s[m].DL);
    // The radius sums for Mercury, Venus and Mars are in units of 1e-6 AU; the planets from
    // Jupiter outward use 1e-5, so this factor cannot be copied between the two groups.
    out[m].R = 0.3952829 + 0.0000016 * t + s[m].DR * 1e-6;
    // Kept so that BodyRates can reuse the cosine and sine instead of computing them again.
    out[m].Anomaly = M1.H[m];
    // Mean latitude, its drift and DB are all in arcseconds; dividing by 3600 gives degrees.
    out[m].B = (-2522.15 + (-30.18 + 0.04 * t) * t + s[m].DB) / 3600.0;
  }
}

// Venus's own anomaly is M2, so M2 supplies the own harmonics, the closing longitude and the
// stored anomaly, while M1 serves only as a perturber.
template <int N>
void VenusAt(const MomentValues<N>& T, EclipticPosition* out) {
  const AnomalyAt<N> M1(0.4861431, 415.2018375, T);
  const AnomalyAt<N> M2(0.1400197, 162.5494552, T);
  const AnomalyAt<N> M3(0.9944153, 99.9982208, T);
  const AnomalyAt<N> M4(0.0556297, 53.1674631, T);
  const AnomalyAt<N> M5(0.0567028, 8.4305083, T);
  const AnomalyAt<N> M6(0.8830539, 3.3947206, T);
  constexpr int kOwn = MaxOwnMultiple(
      {kVenusByMercury, kVenusByEarth, kVenusByMars, kVenusByJupiter, kVenusBySaturn});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s[N];
  const auto own = HarmonicsOf<N>(M2.H, kOwn);
  AddSeriesBlock<N>(kVenusByMercury, own, PerturberHarmonics<N>(M1, kVenusByMercury), T, s);
  AddSeriesBlock<N>(kVenusByEarth, own, PerturberHarmonics<N>(M3, kVenusByEarth), T, s);
  AddSeriesBlock<N>(kVenusByMars, own, PerturberHarmonics<N>(M4, kVenusByMars), T, s);
  AddSeriesBlock<N>(kVenusByJupiter, own, PerturberHarmonics<N>(M5, kVenusByJupiter), T, s);
  AddSeriesBlock<N>(kVenusBySaturn, own, PerturberHarmonics<N>(M6, kVenusBySaturn), T, s);
  // These slow terms depend on time alone, not on any planet's anomaly, so they bypass the series
  // blocks. They are gathered separately and added as one amount; adding them straight to s could
  // change the last bits of the result.
  SeriesSums longPeriod[N];
  AddLongPeriod<N>(2.74, 0.0764, 0.4174, T, longPeriod);
  AddLongPeriod<N>(0.27, 0.9201, 0.3307, T, longPeriod);
  for (int m = 0; m < N; ++m) {
    const double t = T[m];
    s[m].DL += longPeriod[m].DL;
    s[m].DL += 1.9 + 1.8 * t;
    out[m].L = ClosingLongitude(0.3654783, M2.M[m], (5071.2 + 1.1 * t) * t, s[m].DL);
    out[m].R = 0.7233482 - 0.0000002 * t + s[m].DR * 1e-6;
    out[m].Anomaly = M2.H[m];
    out[m].B = (-67.70 + (0.04 + 0.01 * t) * t + s[m].DB) / 3600.0;
  }
}

template <int N>
void MarsAt(const MomentValues<N>& T, EclipticPosition* out) {
  const AnomalyAt<N> M2(0.1382208, 162.5482542, T);
  const AnomalyAt<N> M3(0.9926208, 99.9970236, T);
  const AnomalyAt<N> M4(0.0538553, 53.1662736, T);
  const AnomalyAt<N> M5(0.0548944, 8.4290611, T);
  const AnomalyAt<N> M6(0.8811167, 3.3935250, T);
  constexpr int kOwn = MaxOwnMultiple({kMarsByVenus, kMarsByEarth, kMarsByJupiter, kMarsBySaturn});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s[N];
  const auto own = HarmonicsOf<N>(M4.H, kOwn);
  AddSeriesBlock<N>(kMarsByVenus, own, PerturberHarmonics<N>(M2, kMarsByVenus), T, s);
  AddSeriesBlock<N>(kMarsByEarth, own, PerturberHarmonics<N>(M3, kMarsByEarth), T, s);
  AddSeriesBlock<N>(kMarsByJupiter, own, PerturberHarmonics<N>(M5, kMarsByJupiter), T, s);
  AddSeriesBlock<N>(kMarsBySaturn, own, PerturberHarmonics<N>(M6, kMarsBySaturn), T, s);
  SeriesSums longPeriod[N];
  // By far the largest slow term: 52.49 arcseconds is about 0.0146°, and at 0.0549 turns per
  // century one cycle takes some 1800 years, so over a lifetime it looks like a nearly steady
  // offset.
  AddLongPeriod<N>(52.49, 0.1868, 0.0549, T, longPeriod);
  AddLongPeriod<N>(0.61, 0.9220, 0.3307, T, longPeriod);
  AddLongPeriod<N>(0.32, 0.4731, 2.1485, T, longPeriod);
  AddLongPeriod<N>(0.28, 0.9467, 0.1133, T, longPeriod);
  for (int m = 0; m < N; ++m) {
    const double t = T[m];
    s[m].DL += longPeriod[m].DL;
    s[m].DL += 0.14 + 0.87 * t - 0.11 * t * t;
    out[m].L = ClosingLongitude(0.9334591, M4.M[m], (6615.5 + 1.1 * t) * t, s[m].DL);
    out[m].R = 1.5303352 + 0.0000131 * t + s[m].DR * 1e-6;
    out[m].Anomaly = M4.H[m];
    out[m].B = (596.32 + (-2.92 - 0.10 * t) * t + s[m].DB) / 3600.0;
  }
}

template <int N>
void JupiterAt(const MomentValues<N>& T, EclipticPosition* out) {
  const AnomalyAt<N> M5(0.0565314, 8.4302963, T);
  const AnomalyAt<N> M6(0.8829867, 3.3947688, T);
  const AnomalyAt<N> M7(0.3969537, 1.1902586, T);
  constexpr int kOwn = MaxOwnMultiple({kJupiterBySaturn, kJupiterByUranus});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s[N];
  const auto own = HarmonicsOf<N>(M5.H, kOwn);
  AddSeriesBlock<N>(kJupiterBySaturn, own, PerturberHarmonics<N>(M6, kJupiterBySaturn), T, s);
  AddSeriesBlock<N>(kJupiterByUranus, own, PerturberHarmonics<N>(M7, kJupiterByUranus), T, s);

  // Saturn and Uranus together: 2·M5 − 6·M6 + 3·M7, then one M5 more.
  MomentValues<N> phi;
  // Three anomalies do not fit a block, which combines an own and a perturber argument, so this
  // combined angle is formed by hand and its terms are added directly.
  for (int m = 0; m < N; ++m) phi[m] = 2 * M5.M[m] - 6 * M6.M[m] + 3 * M7.M[m];
  const std::array<Harmonic, N> hs = HarmonicsAt<N>(phi);
  for (int m = 0; m < N; ++m) {
    Harmonic h = hs[m];
    s[m].DL += -0.8 * h.C + 8.5 * h.S;
    s[m].DR += -0.1 * h.C;
    // The angle-addition formulas turn the cosine and sine of phi into those of phi + M5 without
    // new trigonometric calls. From here on h stands for the new angle, so the terms above must be
    // added first.
    h = AddHarmonic(h.C, h.S, own[m].C(1), own[m].S(1));
    s[m].DL += 0.4 * h.C + 0.5 * h.S;
    s[m].DR += -0.7 * h.C + 0.5 * h.S;
    s[m].DB += -0.1 * h.C;

    const double t = T[m];
    out[m].L = ClosingLongitude(0.0388910, M5.M[m], (5025.2 + 0.8 * t) * t, s[m].DL);
    out[m].R = 5.208873 + 0.000041 * t + s[m].DR * 1e-5;
    out[m].Anomaly = M5.H[m];
    out[m].B = (227.3 - 0.3 * t + s[m].DB) / 3600.0;
  }
}

template <int N>
void SaturnAt(const MomentValues<N>& T, EclipticPosition* out) {
  const AnomalyAt<N> M5(0.0565314, 8.4302963, T);
  const AnomalyAt<N> M6(0.8829867, 3.3947688, T);
  const AnomalyAt<N> M7(0.3969537, 1.1902586, T);
  const AnomalyAt<N> M8(0.7208473, 0.6068623, T);
  constexpr int kOwn = MaxOwnMultiple({kSaturnByJupiter, kSaturnByUranus, kSaturnByNeptune});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s[N];
  const auto own = HarmonicsOf<N>(M6.H, kOwn);
  AddSeriesBlock<N>(kSaturnByJupiter, own, PerturberHarmonics<N>(M5, kSaturnByJupiter), T, s);
  AddSeriesBlock<N>(kSaturnByUranus, own, PerturberHarmonics<N>(M7, kSaturnByUranus), T, s);
  AddSeriesBlock<N>(kSaturnByNeptune, own, PerturberHarmonics<N>(M8, kSaturnByNeptune), T, s);

  // Jupiter and Uranus together: −2·M5 + 5·M6 − 3·M7, then one and two M6 more.
  MomentValues<N> phi;
  // After one step of M6 this becomes −2·M5 + 6·M6 − 3·M7, the exact negative of the combined
  // angle in JupiterAt.
  for (int m = 0; m < N; ++m) phi[m] = -2 * M5.M[m] + 5 * M6.M[m] - 3 * M7.M[m];
  const std::array<Harmonic, N> hs = HarmonicsAt<N>(phi);
  for (int m = 0; m < N; ++m) {
    const double t = T[m];
    Harmonic h = hs[m];
    s[m].DL += -0.8 * h.C - 0.1 * h.S;
    s[m].DR += -0.2 * h.C + 1.8 * h.S;
    s[m].DB += 0.3 * h.C + 0.5 * h.S;
    h = AddHarmonic(h.C, h.S, own[m].C(1), own[m].S(1));
    // The amplitudes themselves drift with time: at T = 1 the sine coefficient is 27.8 − 0.4 =
    // 27.4 arcseconds.
    s[m].DL += (2.4 - 0.7 * t) * h.C + (27.8 - 0.4 * t) * h.S;
    s[m].DR += 2.1 * h.C - 0.2 * h.S;
    // Starts from the h already advanced once, so it reaches phi + 2·M6. Dropping or moving the
    // previous step would put these coefficients on the wrong angle.
    h = AddHarmonic(h.C, h.S, own[m].C(1), own[m].S(1));
    s[m].DL += 0.1 * h.C + 1.6 * h.S;
    s[m].DR += -3.6 * h.C + 0.3 * h.S;
    s[m].DB += -0.2 * h.C + 0.6 * h.S;

    out[m].L = ClosingLongitude(0.2561136, M6.M[m], (5018.6 + 1.9 * t) * t, s[m].DL);
    out[m].R = 9.557584 - 0.000186 * t + s[m].DR * 1e-5;
    out[m].Anomaly = M6.H[m];
    out[m].B = (175.1 - 10.2 * t + s[m].DB) / 3600.0;
  }
}

template <int N>
void UranusAt(const MomentValues<N>& T, EclipticPosition* out) {
  const AnomalyAt<N> M5(0.0564472, 8.4302889, T);
  const AnomalyAt<N> M6(0.8829611, 3.3947583, T);
  const AnomalyAt<N> M7(0.3967117, 1.1902849, T);
  const AnomalyAt<N> M8(0.7216833, 0.6068528, T);
  constexpr int kOwn = MaxOwnMultiple(
      {kUranusByJupiter, kUranusBySaturn, kUranusByNeptune, kUranusByJupiterSaturn});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s[N];
  const auto own = HarmonicsOf<N>(M7.H, kOwn);
  const auto jupiter = PerturberHarmonics<N>(M5, kUranusByJupiter);
  // Two blocks read Saturn's harmonics, so the set is sized for the larger need of both rather
  // than through PerturberHarmonics, which looks at a single block.
  const auto saturn =
      HarmonicsOf<N>(M6.H, MaxPerturberMultiple({kUranusBySaturn, kUranusByJupiterSaturn}));
  AddSeriesBlock<N>(kUranusByJupiter, own, jupiter, T, s);
  AddSeriesBlock<N>(kUranusBySaturn, own, saturn, T, s);
  AddSeriesBlock<N>(kUranusByNeptune, own, PerturberHarmonics<N>(M8, kUranusByNeptune), T, s);
  // Jupiter and Saturn together: the argument j·M7 + 2·M5 + k·M6.
  std::array<Harmonics, N> ownPlus2M5;
  // Folding 2·M5 into the own argument reduces a three-body term to the two arguments
  // AddSeriesBlock accepts. It reads multiple 2 of Jupiter, so the kUranusByJupiter block must
  // reach at least that far.
  for (int m = 0; m < N; ++m)
    ownPlus2M5[m] = own[m].Advanced(Harmonic{jupiter[m].C(2), jupiter[m].S(2)},
                                    MaxOwnMultiple({kUranusByJupiterSaturn}));
  AddSeriesBlock<N>(kUranusByJupiterSaturn, ownPlus2M5, saturn, T, s);

  for (int m = 0; m < N; ++m) {
    const double t = T[m];
    out[m].L = ClosingLongitude(0.4734843, M7.M[m], (5082.3 + 34.2 * t) * t, s[m].DL);
    out[m].R = 19.211991 + (-0.000333 - 0.000005 * t) * t + s[m].DR * 1e-5;
    out[m].Anomaly = M7.H[m];
    out[m].B = (-130.61 + (-0.54 + 0.04 * t) * t + s[m].DB) / 3600.0;
  }
}

template <int N>
void NeptuneAt(const MomentValues<N>& T, EclipticPosition* out) {
  const AnomalyAt<N> M5(0.0563867, 8.4298907, T);
  const AnomalyAt<N> M6(0.8825086, 3.3957748, T);
  const AnomalyAt<N> M7(0.3965358, 1.1902851, T);
  const AnomalyAt<N> M8(0.7214906, 0.6068526, T);
  constexpr int kOwn = MaxOwnMultiple({kNeptuneByJupiter, kNeptuneBySaturn, kNeptuneByUranus});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s[N];
  const auto own = HarmonicsOf<N>(M8.H, kOwn);
  AddSeriesBlock<N>(kNeptuneByJupiter, own, PerturberHarmonics<N>(M5, kNeptuneByJupiter), T, s);
  AddSeriesBlock<N>(kNeptuneBySaturn, own, PerturberHarmonics<N>(M6, kNeptuneBySaturn), T, s);
  AddSeriesBlock<N>(kNeptuneByUranus, own, PerturberHarmonics<N>(M7, kNeptuneByUranus), T, s);

  for (int m = 0; m < N; ++m) {
    const double t = T[m];
    // Besides the steady rate there is a quadratic part: at T = 1 the term is 4982.8 − 21.3 =
    // 4961.5 arcseconds, about 1.378°, on top of what M8 has advanced.
    out[m].L = ClosingLongitude(0.1254046, M8.M[m], (4982.8 - 21.3 * t) * t, s[m].DL);
    out[m].R = 30.072984 + (0.001234 + 0.000003 * t) * t + s[m].DR * 1e-5;
    out[m].Anomaly = M8.H[m];
    out[m].B = (54.77 + (0.26 + 0.06 * t) * t + s[m].DB) / 3600.0;
  }
}

template <int N>
void PlutoAt(const MomentValues<N>& T, EclipticPosition* out) {
  const AnomalyAt<N> M5(0.0565314, 8.4302963, T);
  const AnomalyAt<N> M6(0.8829867, 3.3947688, T);
  const AnomalyAt<N> M9(0.0385795, 0.4026667, T);
  constexpr int kOwn = MaxOwnMultiple({kPlutoByJupiter, kPlutoBySaturn});
  static_assert(kOwn <= Harmonics::kMaxMultiple);

  SeriesSums s[N];
  const auto own = HarmonicsOf<N>(M9.H, kOwn);
  AddSeriesBlock<N>(kPlutoByJupiter, own, PerturberHarmonics<N>(M5, kPlutoByJupiter), T, s);
  AddSeriesBlock<N>(kPlutoBySaturn, own, PerturberHarmonics<N>(M6, kPlutoBySaturn), T, s);

  // Jupiter and Saturn together: M5 − M6, then one M9 more.
  MomentValues<N> phi;
  // Like the three-body terms of Jupiter and Saturn, this angle is handled outside the blocks,
  // since it pairs two perturbers.
  for (int m = 0; m < N; ++m) phi[m] = M5.M[m] - M6.M[m];
  const std::array<Harmonic, N> hs = HarmonicsAt<N>(phi);

  // Ecliptic and equinox of 1950.0 carried to the date.
  constexpr double kDeg = 57.2957795;
  constexpr double kPi = 3.044;
  MomentValues<N> l, b, pi1, R;
  // The first pass finishes the sums and collects the angles of every moment, so that their
  // cosines and sines can be taken together before the second pass rotates the frame.
  for (int m = 0; m < N; ++m) {
    Harmonic h = hs[m];
    s[m].DL += -9.11 * h.C + 0.12 * h.S;
    s[m].DR += -3.4 * h.C - 3.3 * h.S;
    s[m].DB += 0.81 * h.C + 0.78 * h.S;
    h = AddHarmonic(h.C, h.S, own[m].C(1), own[m].S(1));
    s[m].DL += 5.92 * h.C + 0.25 * h.S;
    s[m].DR += 2.3 * h.C - 3.8 * h.S;
    s[m].DB += -0.67 * h.C - 0.51 * h.S;

    // No secular rate is added here, unlike in ClosingLongitude: the longitude refers to a fixed
    // equinox, and the motion of the equinox enters later through pA.
    const double L1950 = 360.0 * Fr(0.6232469 + M9.M[m] / kSeriesTwoPi + s[m].DL / 1296000.0);
    R[m] = 40.7247248 + s[m].DR * 1e-5;
    const double B1950 = -3.909434 + s[m].DB / 3600.0;
    l[m] = kPi - L1950 / kDeg;
    b[m] = B1950 / kDeg;
    // The tilt between the ecliptic of 1950 and that of the date, in radians. T + 0.5 counts
    // centuries from 1950, which shows that T here runs from 2000, not from the 1900 epoch of
    // program time.
    pi1[m] = 2.28e-4 * (T[m] + 0.5);
  }
  const std::array<Harmonic, N> hb = HarmonicsAt<N>(b);
  const std::array<Harmonic, N> hpi = HarmonicsAt<N>(pi1);
  const std::array<Harmonic, N> hl = HarmonicsAt<N>(l);  // of π − l
  for (int m = 0; m < N; ++m) {
    const double t = T[m] + 0.5;
    // Precession in longitude since 1950, in radians. At T = 0, t is 0.5 and pA is about 0.01219,
    // or 0.698°.
    const double pA = (0.0243764 + 5.39e-6 * t) * t;
    const double cb = hb[m].C, sb = hb[m].S;
    const double cpi = hpi[m].C, spi = hpi[m].S;
    const double sPl = hl[m].S;
    const double h2 = cb * spi * sPl + cpi * sb;
    const double d = cb * hl[m].C;
    const double x = (pA + kPi - std::atan((cb * cpi * sPl - spi * sb) / d)) / kSeriesTwoPi;
    // h2 is the sine of the latitude after the tilt, and this is its arcsine written with the
    // arctangent. The product (1 − h2)(1 + h2) loses less precision than 1 − h2² when h2 is near
    // ±1.
    out[m].B = std::atan(h2 / std::sqrt((1 - h2) * (1 + h2))) * kDeg;
    out[m].L = d > 0 ? 360.0 * Fr(x) : 360.0 * Fr(x + 0.5);
    out[m].R = R[m];
    out[m].Anomaly = M9.H[m];
  }
}

// Takes the series as a template argument, so each single-moment function runs the same code as
// the two-moment one with N = 1.
template <void (*At)(const MomentValues<1>&, EclipticPosition*)>
EclipticPosition AtOneMoment(double T) {
  EclipticPosition p;
  At({T}, &p);
  return p;
}

}  // namespace

EclipticPosition MercurySeries(double T) { return AtOneMoment<MercuryAt<1>>(T); }
EclipticPosition VenusSeries(double T) { return AtOneMoment<VenusAt<1>>(T); }
EclipticPosition MarsSeries(double T) { return AtOneMoment<MarsAt<1>>(T); }
EclipticPosition JupiterSeries(double T) { return AtOneMoment<JupiterAt<1>>(T); }
EclipticPosition SaturnSeries(double T) { return AtOneMoment<SaturnAt<1>>(T); }
EclipticPosition UranusSeries(double T) { return AtOneMoment<UranusAt<1>>(T); }
EclipticPosition NeptuneSeries(double T) { return AtOneMoment<NeptuneAt<1>>(T); }
EclipticPosition PlutoSeries(double T) { return AtOneMoment<PlutoAt<1>>(T); }

// Gives both positions from one pass over the series. Type must be 2 (Mercury) to 9 (Pluto); it is
// not checked before it indexes the table.
void PlanetSeriesAtTwoMoments(int Type, double T0, double T1, EclipticPosition& At0,
                              EclipticPosition& At1) {
  using TwoMoments = void (*)(const MomentValues<2>&, EclipticPosition*);
  // The order is fixed by the Type numbers: Type − 2 is the index, so 5 picks entry 3, Jupiter.
  static constexpr TwoMoments kSeries[] = {MercuryAt<2>, VenusAt<2>,  MarsAt<2>,
                                           JupiterAt<2>, SaturnAt<2>, UranusAt<2>,
                                           NeptuneAt<2>, PlutoAt<2>};
  EclipticPosition p[2];
  kSeries[Type - 2]({T0, T1}, p);
  At0 = p[0];
  At1 = p[1];
}

// L and B are in degrees, but dL and dB must be in radians per unit of time, because the velocity
// is the plain product-rule derivative of the position. It comes out in the scale of the rates:
// with L = B = 0, R = 1 and dL = 172 in 1e-4 radians a day, the velocity is (0, 172, 0) in 1e-4 AU
// a day.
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
  // The zero defaults matter: the Sun's case in BodyRates sets nothing and relies on them.
  double dL = 0.0;
  double dB = 0.0;
  double dR = 0.0;
};

// The cosine and sine of a body's own mean anomaly: those its series gave, or anew.
Harmonic OwnAnomaly(const EclipticPosition& p, double a, double b, double T) {
  // NaN in the cosine marks a position that carries no anomaly, so the test must be isnan; a
  // comparison with NaN would never match.
  if (!std::isnan(p.Anomaly.C)) return p.Anomaly;
  return HarmonicOf(MeanAnomaly(a, b, T));
}

// Short expansions in the body's own anomaly, with no perturbations. That is enough because the
// rates only scale the small light-time shift. Venus's mean 280.00 means 0.028 radians a day, one
// orbit in about 224 days.
Rates BodyRates(ReductionBody body, double T, const EclipticPosition& p) {
  Rates r;
  switch (body) {
    case ReductionBody::Mercury: {
      // The second argument is the highest multiple used below; a term with a higher one needs it
      // raised.
      const Harmonics m(OwnAnomaly(p, 0.4855407, 415.2014314, T), 4);
      r.dL = 714.00 + 292.66 * m.C(1) + 71.96 * m.C(2) + 18.16 * m.C(3) + 4.61 * m.C(4) +
             3.81 * m.S(1) + 2.43 * m.S(2) + 1.08 * m.S(3);
      r.dR = 55.94 * m.S(1) + 11.36 * m.S(2) + 2.60 * m.S(3);
      r.dB = 73.40 * m.C(1) + 29.82 * m.C(2) + 10.22 * m.C(3) + 3.28 * m.C(4) - 40.44 * m.S(1) -
             16.55 * m.S(2) - 5.56 * m.S(3) - 1.72 * m.S(4);
      break;
    }
    case ReductionBody::Venus: {
      const Harmonic h = OwnAnomaly(p, 0.1400197, 162.5494552, T);
      const double c = h.C, s = h.S;
      r.dL = 280.00 + 3.79 * c;
      r.dR = 1.37 * s;
      r.dB = 9.54 * c - 13.57 * s;
      break;
    }
    case ReductionBody::Mars: {
      const Harmonics m(OwnAnomaly(p, 0.0538553, 53.1662736, T), 2);
      r.dL = 91.50 + 17.07 * m.C(1) + 2.03 * m.C(2);
      r.dR = 12.98 * m.S(1) + 1.21 * m.C(2);
      r.dB = 0.83 * m.C(1) + 2.80 * m.S(1);
      break;
    }
    case ReductionBody::Jupiter: {
      const Harmonic h = OwnAnomaly(p, 0.0565314, 8.4302963, T);
      r.dL = 14.50 + 1.41 * h.C;
      r.dR = 3.66 * h.S;
      r.dB = 0.33 * h.S;
      break;
    }
    case ReductionBody::Saturn: {
      const Harmonic h = OwnAnomaly(p, 0.8829867, 3.3947688, T);
      r.dL = 5.84 + 0.65 * h.C;
      r.dR = 3.09 * h.S;
      r.dB = 0.24 * h.C;
      break;
    }
    case ReductionBody::Uranus: {
      const Harmonic h = OwnAnomaly(p, 0.3967117, 1.1902849, T);
      r.dL = 2.05 + 0.19 * h.C;
      r.dR = 1.86 * h.S;
      r.dB = -0.03 * h.S;
      break;
    }
    case ReductionBody::Neptune: {
      const Harmonic h = OwnAnomaly(p, 0.7214906, 0.6068526, T);
      r.dL = 1.04 + 0.02 * h.C;
      r.dR = 0.27 * h.S;
      r.dB = 0.03 * h.S;
      break;
    }
    case ReductionBody::Pluto: {
      const Harmonics m(OwnAnomaly(p, 0.0385795, 0.4026667, T), 3);
      r.dL = 0.69 + 0.34 * m.C(1) + 0.12 * m.C(2) + 0.05 * m.C(3);
      r.dR = 6.66 * m.S(1) + 1.64 * m.S(2);
      r.dB = -0.08 * m.C(1) - 0.17 * m.S(1) - 0.09 * m.S(2);
      break;
    }
    // The Sun's motion reaches the reduction separately as a PositionVelocity, so its heliocentric
    // rates stay zero.
    case ReductionBody::Sun:
      break;
  }
  return r;
}

// Light time in days per AU.
constexpr double kLightDaysPerAu = 0.00578;

}  // namespace

// Gives the Sun's geocentric position in AU and its velocity in 1e-4 AU a day. It depends only on
// T and the Sun, so one result can serve the reductions of several bodies at the same moment.
PositionVelocity SunReductionMotion(double T, const EclipticPosition& sun) {
  const Harmonic h = OwnAnomaly(sun, 0.9931266, 99.9973604, T);
  const double dLS = 172.00 + 5.75 * h.S;
  const double dRS = 2.87 * h.C;
  // The Sun's latitude is treated as constant for the velocity, though sun.B still counts in the
  // position.
  const double dBS = 0.0;
  return PositionAndVelocity(sun.L, sun.B, sun.R, dLS, dBS, dRS);
}

GeocentricVectors GeocentricReduction(double T, ReductionBody body, ReductionMode mode,
                                      const EclipticPosition& planet, const EclipticPosition& sun) {
  return GeocentricReduction(T, body, mode, planet, SunReductionMotion(T, sun));
}

// The vector s must belong to the same T as the planet's position, with its velocity in 1e-4 AU a
// day, since both velocities are summed and scaled together.
GeocentricVectors GeocentricReduction(double T, ReductionBody body, ReductionMode mode,
                                      const EclipticPosition& planet,
                                      const PositionVelocity& s) {
  // The Sun itself (all zeros) contributes nothing: skip its trigonometry.
  const bool sunAlone = body == ReductionBody::Sun && planet.R == 0.0;
  const Rates rates = BodyRates(body, T, planet);
  const PositionVelocity p =
      sunAlone ? PositionVelocity{}
               : PositionAndVelocity(planet.L, planet.B, planet.R, rates.dL, rates.dB, rates.dR);

  GeocentricVectors out;
  // Set before the light-time step, so the heliocentric vector stays geometric in every mode.
  out.Helio = p.Position;
  // Sun to planet plus Earth to Sun gives Earth to planet. With the Sun alone, p is zero and the
  // result is the Sun's own vector.
  RectVector g{p.Position.X + s.Position.X, p.Position.Y + s.Position.Y,
               p.Position.Z + s.Position.Z};
  if (mode == ReductionMode::Apparent) {
    // Light time from the geometric distance, applied to the sum of both velocities.
    const double delta0 = std::sqrt(g.X * g.X + g.Y * g.Y + g.Z * g.Z);
    // The factor 1e-4 undoes the scale of the rates. At 5 AU the light time is 0.0289 days, f is
    // 2.89e-6, and a summed velocity of 172 moves the position by about 0.0005 AU. It is a single
    // linear step: the distance is not recomputed afterwards.
    const double f = kLightDaysPerAu * delta0 * 1e-4;
    g.X -= f * (p.Velocity.X + s.Velocity.X);
    g.Y -= f * (p.Velocity.Y + s.Velocity.Y);
    g.Z -= f * (p.Velocity.Z + s.Velocity.Z);
  }
  out.Geo = g;
  return out;
}

}  // namespace astro
