/*
 * Evaluates periodic series for the ecliptic positions of the Sun and the Moon, and turns the
 * Moon's into equatorial coordinates. SunAt and MoonAt do the work for one or two moments in a
 * single pass: they form the mean arguments, take sines and cosines from them, sum the table terms
 * side by side and scale the sums to degrees and distance. The public series functions only choose
 * the number of moments and unpack the results. The equatorial functions pass the Moon's position
 * on as a vector, rotated from ecliptic to mean equator and then nutated.
 */
#include "astro/sun_moon.h"

#include <array>
#include <cmath>

#include "astro/coordinates.h"
#include "astro/series_tables.h"

namespace astro {

namespace {

using namespace tables;

// One table of the Earth's anomaly serves all four blocks, so it has to reach the largest multiple
// found in any of them.
constexpr int kEarthMultiples = MaxOwnMultiple({kSunByVenus, kSunByMars, kSunByJupiter, kSunBySaturn});
// Harmonics checks no index at run time; a block range beyond its arrays has to stop the build
// here.
static_assert(kEarthMultiples <= Harmonics::kMaxMultiple);
static_assert(MaxPerturberMultiple({kSunByVenus, kSunByMars, kSunByJupiter, kSunBySaturn}) <=
              Harmonics::kMaxMultiple);

// The lunar series keeps its own 2π and arcseconds per radian.
constexpr double kLunarTwoPi = 6.283185308;
// It also turns the sine of the parallax, summed in arcseconds, into a distance at the end of
// MoonAt.
constexpr double kLunarArc = 206264.81;

// Harmonics of the four lunar arguments l, l', F, D, with their largest multiples.
struct LunarHarmonics {
  Harmonics arg[4];
};

// cos + i·sin of p·l + q·l' + r·F + s·D for the terms of a table taken in order, as the product
// of the four harmonics from the left, at each of N moments side by side. A multiple 0
// contributes the exact (1, 0), which leaves the product as it is: no test needed. The tables
// are sorted by p, q, r, so the product of the first three is kept while they repeat, and a
// term that differs from the one before only in s costs one product.
template <int N>
class LunarTermProducts {
 public:
  using V = Lanes<N>;
  struct Product {
    V C, S;
  };
  // Keeps only the pointer: h must point to N filled sets that outlive this object.
  explicit LunarTermProducts(const LunarHarmonics* h) : h_(h) {}

  // The result does not depend on the order of calls, only the cost does. After (0, 0, 1, -2), the
  // term (0, 0, 1, -4) reuses the prefix and needs one product instead of three.
  Product Term(int p, int q, int r, int s) {
    if (p != p_ || q != q_ || r != r_) {
      p_ = p;
      q_ = q;
      r_ = r;
      prefix_ = Times(Of(0, p), Of(1, q));
      prefix_ = Times(prefix_, Of(2, r));
    }
    return Times(prefix_, Of(3, s));
  }

 private:
  // A negative k reads the mirrored entry. Where the first multiple was scaled by f, that entry
  // carries f^|k|, not an inverse power.
  Product Of(int argument, int k) const {
    return {LanesOf<N>([&](int m) { return h_[m].arg[argument].C(k); }),
            LanesOf<N>([&](int m) { return h_[m].arg[argument].S(k); })};
  }
  // AddHarmonic written for lanes, since that one takes plain doubles.
  static Product Times(const Product& a, const Product& b) {
    return {a.C * b.C - a.S * b.S, a.S * b.C + a.C * b.S};
  }

  const LunarHarmonics* h_;
  // 17 is beyond the multiples a Harmonics holds, so the first Term builds its prefix.
  int p_ = Harmonics::kMaxMultiple + 1, q_ = 0, r_ = 0;  // no prefix yet
  Product prefix_{};
};

// The ten latitude terms N: (cn; p, q, r, s).
struct LunarLatitudeTerm {
  // Arcseconds; the sum joins the other latitude parts before the division by 3600.
  double cn;
  int8_t p, q, r, s;
};
// Neighbours with equal p, q, r share a prefix: the first eight rows form four such pairs, so the
// ten terms build six prefixes.
constexpr LunarLatitudeTerm kLunarLatitudeTerms[10] = {
    {-526.069, 0, 0, 1, -2}, {-3.352, 0, 0, 1, -4},  {44.297, 1, 0, 1, -2},
    {-6.000, 1, 0, 1, -4},   {20.599, -1, 0, 1, 0},  {-30.598, -1, 0, 1, -2},
    {-24.649, -2, 0, 1, 0},  {-2.000, -2, 0, 1, -2}, {-22.571, 0, 1, 1, -2},
    {10.985, 0, -1, 1, -2},
};

}  // namespace

namespace {

// The perturber's harmonics are needed for this block alone, so they are built just up to its own
// largest multiple. The terms are added to what sums already holds.
template <int N>
void AddBlock(const SeriesBlock& block, const std::array<Harmonics, N>& own,
              const MomentValues<N>& perturber, const MomentValues<N>& T, SeriesSums* sums) {
  AddSeriesBlock<N>(block, own,
                    HarmonicsOf<N>(HarmonicsAt<N>(perturber), MaxPerturberMultiple({block})), T,
                    sums);
}

template <int N>
void SunAt(const MomentValues<N>& T, EclipticPosition* out) {
  const auto M2 = AnglesAt<N>(kSeriesTwoPi, 0.1387306, 162.5485917, T);
  // Each argument is a phase and a rate in turns and turns per century; taking the fraction before
  // multiplying keeps the angle within one turn.
  const auto M3 = AnglesAt<N>(kSeriesTwoPi, 0.9931266, 99.9973604, T);
  const auto M4 = AnglesAt<N>(kSeriesTwoPi, 0.0543250, 53.1666028, T);
  const auto M5 = AnglesAt<N>(kSeriesTwoPi, 0.0551750, 8.4293972, T);
  const auto M6 = AnglesAt<N>(kSeriesTwoPi, 0.8816500, 3.3938722, T);
  // The rates of D, A and U are those of D, L and F in MoonAt, rounded to four decimals.
  const auto D = HarmonicsAt<N>(AnglesAt<N>(kSeriesTwoPi, 0.8274, 1236.8531, T));
  const auto A = HarmonicsAt<N>(AnglesAt<N>(kSeriesTwoPi, 0.3749, 1325.5524, T));
  const auto sinU = SinesAt<N>(AnglesAt<N>(kSeriesTwoPi, 0.2591, 1342.2278, T));

  // Starts at zero through the member defaults; each block then reads and extends it.
  SeriesSums sums[N];
  const std::array<Harmonic, N> earthAnomaly = HarmonicsAt<N>(M3);
  const std::array<Harmonics, N> earth = HarmonicsOf<N>(earthAnomaly, kEarthMultiples);
  AddBlock<N>(kSunByVenus, earth, M2, T, sums);
  AddBlock<N>(kSunByMars, earth, M4, T, sums);
  AddBlock<N>(kSunByJupiter, earth, M5, T, sums);
  AddBlock<N>(kSunBySaturn, earth, M6, T, sums);

  // Long-period terms.
  const auto L1 = SinesAt<N>(AnglesAt<N>(kSeriesTwoPi, 0.6983, 0.0561, T));
  const auto L2 = SinesAt<N>(AnglesAt<N>(kSeriesTwoPi, 0.5764, 0.4174, T));
  const auto L3 = SinesAt<N>(AnglesAt<N>(kSeriesTwoPi, 0.4189, 0.3306, T));
  const auto L4 = SinesAt<N>(AnglesAt<N>(kSeriesTwoPi, 0.3581, 2.4814, T));

  for (int m = 0; m < N; ++m) {
    // The Moon.
    const double cD = D[m].C, sD = D[m].S;
    const double cA = A[m].C, sA = A[m].S;
    const double c3 = earth[m].C(1), s3 = earth[m].S(1);
    // Negating the sine of the second angle turns the sum into a difference, since cos(-A) = cos A
    // and sin(-A) = -sin A.
    const Harmonic dMinusA = AddHarmonic(cD, sD, cA, -sA);
    const Harmonic dPlusA = AddHarmonic(cD, sD, cA, sA);
    const Harmonic dMinusM3 = AddHarmonic(cD, sD, c3, -s3);
    const Harmonic dPlusM3 = AddHarmonic(cD, sD, c3, s3);
    SeriesSums& s = sums[m];
    // DL and DB are in arcseconds, DR in millionths of an AU, as the scaling below shows.
    s.DL += 6.45 * sD - 0.42 * dMinusA.S + 0.18 * dPlusA.S + 0.17 * dMinusM3.S - 0.06 * dPlusM3.S;
    s.DR += 30.76 * cD - 3.06 * dMinusA.C + 0.85 * dPlusA.C - 0.58 * dPlusM3.C + 0.57 * dMinusM3.C;
    s.DB += 0.576 * sinU[m];
    s.DL += 6.40 * L1[m] + 1.87 * L2[m] + 0.27 * L3[m] + 0.20 * L4[m];

    const double t = T[m];
    // Added up in turns: 1296000 is the number of arcseconds in a circle, and dividing M3 by the
    // same 2π that formed it cancels that constant's rounding. At t = 0, without perturbations,
    // 0.7859453 + 0.9931266 = 1.7790719, whose fraction gives 280.466 degrees.
    out[m].L =
        360.0 * Fr(0.7859453 + M3[m] / kSeriesTwoPi + ((6191.2 + 1.1 * t) * t + s.DL) / 1296000.0);
    out[m].R = 1.0001398 - 0.0000007 * t + s.DR * 1e-6;
    out[m].B = s.DB / 3600.0;
    out[m].Anomaly = earthAnomaly[m];
  }
}

// sin(2π·Fr(a + b·T)) of the lunar series at each moment.
template <int N>
MomentValues<N> LunarSines(double a, double b, const MomentValues<N>& T) {
  return SinesAt<N>(AnglesAt<N>(kLunarTwoPi, a, b, T));
}

template <int N>
void MoonAt(const MomentValues<N>& T, MoonEclipticPosition* out) {
  // Long-period terms.
  const auto S1 = LunarSines<N>(0.19833, 0.05611, T);
  const auto S2 = LunarSines<N>(0.27869, 0.04508, T);
  const auto S3 = LunarSines<N>(0.16827, -0.36903, T);
  const auto S4 = LunarSines<N>(0.34734, -5.37261, T);
  const auto S5 = LunarSines<N>(0.10498, -5.37899, T);
  const auto S6 = LunarSines<N>(0.42681, -0.41855, T);
  const auto S7 = LunarSines<N>(0.14943, -5.37511, T);
  // G1, G2 and G3 have the rates of S4, S5 and S7 with phases a quarter turn later (0.59734 =
  // 0.34734 + 0.25), so they are the cosines of those arguments.
  const auto G1 = LunarSines<N>(0.59734, -5.37261, T);
  const auto G2 = LunarSines<N>(0.35498, -5.37899, T);
  const auto G3 = LunarSines<N>(0.39943, -5.37511, T);

  MomentValues<N> L0, L, LS, F, D, fF, fLS;
  for (int m = 0; m < N; ++m) {
    const double DL0 =
        0.84 * S1[m] + 0.31 * S2[m] + 14.27 * S3[m] + 7.26 * S4[m] + 0.28 * S5[m] + 0.24 * S6[m];
    const double DL =
        2.94 * S1[m] + 0.31 * S2[m] + 14.27 * S3[m] + 9.34 * S4[m] + 1.12 * S5[m] + 0.83 * S6[m];
    const double DLS = -6.40 * S1[m] - 1.89 * S6[m];
    const double DF = 0.21 * S1[m] + 0.31 * S2[m] + 14.27 * S3[m] - 88.70 * S4[m] -
                      15.30 * S5[m] + 0.24 * S6[m] - 1.86 * S7[m];
    // Needs DL0 and DLS first: the correction of D is the difference of theirs.
    const double DD = DL0 - DLS;
    const double DGAM = -3332e-9 * G1[m] - 539e-9 * G2[m] - 64e-9 * G3[m];

    // Mean arguments (radians).
    const double t = T[m];
    const double T2 = t * t;
    // The correction is added after Fr, so an argument may lie slightly outside one turn. The
    // sines accept that, and the longitude goes through Fr again. When an argument wraps between
    // two moments, TurnedHarmonic takes the difference modulo 2π.
    L0[m] = kLunarTwoPi * Fr(0.60643382 + 1336.85522467 * t - 0.00000313 * T2) + DL0 / kLunarArc;
    L[m] = kLunarTwoPi * Fr(0.37489701 + 1325.55240982 * t + 0.00002565 * T2) + DL / kLunarArc;
    LS[m] = kLunarTwoPi * Fr(0.99312619 + 99.99735956 * t - 0.00000044 * T2) + DLS / kLunarArc;
    F[m] = kLunarTwoPi * Fr(0.25909118 + 1342.22782980 * t - 0.00000892 * T2) + DF / kLunarArc;
    D[m] = kLunarTwoPi * Fr(0.82736186 + 1236.85308708 * t - 0.00000397 * T2) + DD / kLunarArc;
    // Used twice: as the scale of the harmonics of F and as a factor of the main latitude term.
    fF[m] = 1.000002708 + 139.978 * DGAM;
    fLS[m] = 0.997504612 - 0.002495388 * t;
  }
  constexpr double fL = 1.000002208;
  const auto hL = HarmonicsAt<N>(L);
  const auto hLS = HarmonicsAt<N>(LS);
  const auto hF = HarmonicsAt<N>(F);
  const auto hD = HarmonicsAt<N>(D);
  LunarHarmonics h[N];
  for (int m = 0; m < N; ++m) {
    // The limits 4, 3, 4 and 6 must cover the multiples in both term tables. Fill writes only -n
    // to n and the remaining entries stay uninitialised, so a new term with a larger multiple
    // needs a larger limit here.
    h[m].arg[0].Fill(fL * hL[m].C, fL * hL[m].S, 4);
    h[m].arg[1].Fill(fLS[m] * hLS[m].C, fLS[m] * hLS[m].S, 3);
    h[m].arg[2].Fill(fF[m] * hF[m].C, fF[m] * hF[m].S, 4);
    h[m].arg[3].Fill(hD[m].C, hD[m].S, 6);
  }

  // Solar terms, the three runs in order.
  using V = Lanes<N>;
  // SINPI starts from the constant part of the parallax in arcseconds, the other sums from zero.
  V DLAM{}, DS{}, GAM1C{}, SINPI = LanesOf<N>([](int) { return 3422.7; });
  LunarTermProducts<N> solar(h);
  for (const MoonSolarTerm& t : kMoonSolarTerms) {
    const auto xy = solar.Term(t.p, t.q, t.r, t.s);
    DLAM += t.cl * xy.S;
    DS += t.cs * xy.S;
    GAM1C += t.cg * xy.C;
    SINPI += t.cp * xy.C;
  }

  // Latitude term.
  V Nsum{};
  LunarTermProducts<N> latitude(h);
  for (const LunarLatitudeTerm& t : kLunarLatitudeTerms)
    Nsum += t.cn * latitude.Term(t.p, t.q, t.r, t.s).S;

  // Planetary terms.
  const auto P1 = LunarSines<N>(0.7736, -62.5512, T);
  const auto P2 = LunarSines<N>(0.0466, -125.1025, T);
  const auto P3 = LunarSines<N>(0.5785, -25.1042, T);
  const auto P4 = LunarSines<N>(0.4591, 1335.8075, T);
  const auto P5 = LunarSines<N>(0.3130, -91.5680, T);
  const auto P6 = LunarSines<N>(0.1480, 1331.2898, T);
  const auto P7 = LunarSines<N>(0.5918, 1056.5859, T);
  const auto P8 = LunarSines<N>(0.5784, 1322.8595, T);
  const auto P9 = LunarSines<N>(0.2275, -5.7374, T);
  const auto P10 = LunarSines<N>(0.2965, 2.6929, T);
  const auto P11 = LunarSines<N>(0.3132, 6.3368, T);
  MomentValues<N> S;
  for (int m = 0; m < N; ++m) {
    const double dlam = LaneAt<N>(DLAM, m) +
                        (0.82 * P1[m] + 0.31 * P2[m] + 0.35 * P3[m] + 0.66 * P4[m] + 0.64 * P5[m] +
                         1.14 * P6[m] + 0.21 * P7[m] + 0.44 * P8[m] + 0.24 * P9[m] +
                         0.28 * P10[m] + 0.33 * P11[m]);
    // The radians go back to turns with the 2π that formed L0, and Fr folds a negative or overfull
    // sum into [0, 360).
    out[m].Lambda = 360.0 * Fr((L0[m] + dlam / kLunarArc) / kLunarTwoPi);
    // S is completed for all moments before the next loop, because SinesAt takes them together.
    S[m] = F[m] + LaneAt<N>(DS, m) / kLunarArc;
  }
  const auto sinS = SinesAt<N>(S);
  for (int m = 0; m < N; ++m) {
    // The identity sin 3S = 3 sin S - 4 sin³ S saves another sine: for S = 30 degrees, 0.5 * (3 -
    // 1) = 1.
    const double sin3S = sinS[m] * (3 - 4 * sinS[m] * sinS[m]);
    out[m].Beta = (fF[m] * (18519.7 + LaneAt<N>(GAM1C, m)) * sinS[m] - 6.24 * sin3S +
                   LaneAt<N>(Nsum, m)) /
                  3600.0;
    // One over the sine of the parallax, in Earth radii. With the constant term alone, 206264.81 /
    // (3422.7 * 0.999953253) is about 60.27.
    out[m].R = kLunarArc / (LaneAt<N>(SINPI, m) * 0.999953253);
  }
}

}  // namespace

EclipticPosition SunSeries(double T) {
  EclipticPosition p;
  SunAt<1>({T}, &p);
  return p;
}

MoonEclipticPosition MoonSeries(double T) {
  MoonEclipticPosition p;
  MoonAt<1>({T}, &p);
  return p;
}

void SunSeriesAtTwoMoments(double T0, double T1, EclipticPosition& At0, EclipticPosition& At1) {
  EclipticPosition p[2];
  SunAt<2>({T0, T1}, p);
  At0 = p[0];
  At1 = p[1];
}

// The values for T1 can differ in the last digits from MoonSeries(T1), whose sines are not turned
// from another moment's.
void MoonSeriesAtTwoMoments(double T0, double T1, MoonEclipticPosition& At0,
                            MoonEclipticPosition& At1) {
  MoonEclipticPosition p[2];
  MoonAt<2>({T0, T1}, p);
  At0 = p[0];
  At1 = p[1];
}

// The frame takes the moment on two scales; the first counts from a century before J2000, hence
// the 1.0.
MoonEquatorialPosition MoonEquatorial(double T) { return MoonEquatorial(MomentFrameOf(T + 1.0, T)); }

MoonEquatorialPosition MoonEquatorial(const MomentFrame& frame) {
  const PolarVector p = RectToPolar(MoonEquatorialRect(frame));
  return {p.Phi, p.Theta, p.R};
}

RectVector MoonEquatorialRect(const MomentFrame& frame) {
  return MoonEquatorialRect(frame, MoonSeries(frame.TJ2000));
}

// The frame and m must belong to the same moment; nothing here checks it.
RectVector MoonEquatorialRect(const MomentFrame& frame, const MoonEclipticPosition& m) {
  RectVector v = PolarToRect(m.R, m.Beta, m.Lambda);
  // The series refers to the mean equinox, so the vector goes to the mean equator first; nutation
  // is applied to equatorial coordinates and has to come last.
  EclipticToEquatorRect(frame, v);
  NutateEquatorRect(frame.Nutation, v);
  return v;
}

}  // namespace astro
