#pragma once
// Building blocks of the analytic Sun, Moon and planet series: the fractional part, harmonic
// tables of a mean anomaly and the evaluation of a block of periodic terms. Every multiple of an
// anomaly comes from one sine and one cosine through AddHarmonic, so a term costs a few
// multiplications and no transcendental call.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "astro/sine_cosine.h"

namespace astro {

// 2π as the series write it (the lunar series uses its own, 6.283185308).
inline constexpr double kSeriesTwoPi = 6.283185307;
// Degrees to radians inside the series and coordinate transforms.
inline constexpr double kSeriesRad = 0.0174532925199433;

inline double SinDeg(double x) { return FastSin(x * kSeriesRad); }
inline double CosDeg(double x) { return FastCos(x * kSeriesRad); }

// Fractional part in [0, 1): x − Trunc(x), plus 1 when negative. Fr(−3) = 0, Fr(−2.25) = 0.75.
inline double Fr(double x) {
  double f = x - std::trunc(x);
  if (f < 0) {
    f += 1.0;
    if (f >= 1.0) f = 0.0;  // a tiny negative difference would otherwise round to 1
  }
  return f;
}

// Cosine and sine of the sum of two angles.
struct Harmonic {
  double C;
  double S;
};

constexpr Harmonic AddHarmonic(double C1, double S1, double C2, double S2) {
  return {C1 * C2 - S1 * S2, S1 * C2 + C1 * S2};
}

// cos and sin of x (SinCos).
inline Harmonic HarmonicOf(double x) {
  const SineCosine sc = SinCos(x);
  return {sc.C, sc.S};
}

// cos and sin of an angle x1 near x0 (their difference, taken modulo 2π, small), turned from
// those of x0 (TurnedBy); a difference of 0.01 rad or more takes a new sine and cosine.
inline Harmonic TurnedHarmonic(const Harmonic& h0, double x0, double x1) {
  constexpr double kTwoPi = 6.283185307179586;
  double d = x1 - x0;
  if (d > 3.141592653589793)
    d -= kTwoPi;
  else if (d < -3.141592653589793)
    d += kTwoPi;
  if (!(std::fabs(d) < 0.01)) return HarmonicOf(x1);
  const SineCosine sc = TurnedBy({h0.S, h0.C}, d);
  return {sc.C, sc.S};
}

// A series evaluated at N moments in one pass: N = 1, or 2 for a moment and one a few seconds
// later, whose sines and cosines are turned from the first moment's (TurnedHarmonic).
template <int N>
using MomentValues = std::array<double, N>;

// 2π·Fr(a + b·T[m]) at each moment: a mean argument of a series (with the series' own 2π).
template <int N>
MomentValues<N> AnglesAt(double twoPi, double a, double b, const MomentValues<N>& T) {
  MomentValues<N> x;
  for (int m = 0; m < N; ++m) x[m] = twoPi * Fr(a + b * T[m]);
  return x;
}

// cos and sin of the angle x[m] at each moment.
template <int N>
std::array<Harmonic, N> HarmonicsAt(const MomentValues<N>& x) {
  std::array<Harmonic, N> h;
  h[0] = HarmonicOf(x[0]);
  for (int m = 1; m < N; ++m) h[m] = TurnedHarmonic(h[m - 1], x[m - 1], x[m]);
  return h;
}

// sin x[m] at each moment (a single moment needs no cosine).
template <int N>
MomentValues<N> SinesAt(const MomentValues<N>& x) {
  MomentValues<N> s;
  if constexpr (N == 1) {
    s[0] = FastSin(x[0]);
  } else {
    const std::array<Harmonic, N> h = HarmonicsAt<N>(x);
    for (int m = 0; m < N; ++m) s[m] = h[m].S;
  }
  return s;
}

// Cosines and sines of the multiples −n..n of one angle: multiple 1 from one sine and cosine
// (times a scale factor f, which then enters multiple j as f^j), the higher ones by repeated
// AddHarmonic, the negative ones mirrored.
class Harmonics {
 public:
  static constexpr int kMaxMultiple = 16;

  Harmonics() = default;
  Harmonics(double angleRadians, int n) : Harmonics(HarmonicOf(angleRadians), n) {}
  Harmonics(const Harmonic& first, int n) { Fill(first.C, first.S, n); }

  void Fill(double c1, double s1, int n) {
    c_[kMaxMultiple] = 1.0;
    s_[kMaxMultiple] = 0.0;
    if (n < 1) return;
    c_[kMaxMultiple + 1] = c1;
    s_[kMaxMultiple + 1] = s1;
    for (int j = 2; j <= n; ++j) {
      const Harmonic h = AddHarmonic(c_[kMaxMultiple + j - 1], s_[kMaxMultiple + j - 1], c1, s1);
      c_[kMaxMultiple + j] = h.C;
      s_[kMaxMultiple + j] = h.S;
    }
    for (int j = 1; j <= n; ++j) {
      c_[kMaxMultiple - j] = c_[kMaxMultiple + j];
      s_[kMaxMultiple - j] = -s_[kMaxMultiple + j];
    }
  }

  // The same multiples, each advanced by one more angle: cos and sin of j·x + y for j = −n..n.
  Harmonics Advanced(const Harmonic& by, int n) const {
    Harmonics out;
    for (int j = -n; j <= n; ++j) {
      const Harmonic h = AddHarmonic(C(j), S(j), by.C, by.S);
      out.c_[kMaxMultiple + j] = h.C;
      out.s_[kMaxMultiple + j] = h.S;
    }
    return out;
  }

  double C(int k) const { return c_[kMaxMultiple + k]; }
  double S(int k) const { return s_[kMaxMultiple + k]; }

 private:
  double c_[2 * kMaxMultiple + 1];
  double s_[2 * kMaxMultiple + 1];
};

// Harmonics up to multiple n at each moment, from the cosine and sine of multiple 1 there.
template <int N>
std::array<Harmonics, N> HarmonicsOf(const std::array<Harmonic, N>& h, int n) {
  std::array<Harmonics, N> out;
  for (int m = 0; m < N; ++m) out[m].Fill(h[m].C, h[m].S, n);
  return out;
}

// One periodic term: j times the body's own anomaly plus k times the perturber's, times T^p;
// coefficients of longitude (lc, ls), radius (rc, rs) and latitude (bc, bs).
struct SeriesTerm {
  int8_t j;
  int8_t k;
  int8_t p;
  double lc, ls, rc, rs, bc, bs;
};

// A block of terms for one perturber, with the ranges of its multiples.
struct SeriesBlock {
  const SeriesTerm* terms;
  int count;
  int minJ, maxJ, minK, maxK;
};

// One solar term of the lunar series: coefficients and the multiples of l, l', F and D.
struct MoonSolarTerm {
  double cl, cs, cg, cp;
  int8_t p, q, r, s;
};

// The largest |multiple| of the own (j) or the perturbing (k) anomaly over some blocks.
constexpr int MaxOwnMultiple(std::initializer_list<SeriesBlock> blocks) {
  int n = 0;
  for (const SeriesBlock& b : blocks) n = std::max({n, -b.minJ, b.maxJ});
  return n;
}
constexpr int MaxPerturberMultiple(std::initializer_list<SeriesBlock> blocks) {
  int n = 0;
  for (const SeriesBlock& b : blocks) n = std::max({n, -b.minK, b.maxK});
  return n;
}

// What a Sun or planet series gives: ecliptic longitude L in [0, 360) and latitude B in degrees,
// distance R in AU, mean equinox of date.
// The cosine and sine of the body's own mean anomaly come along (NaN when not given), so that the
// geocentric reduction takes the body's rates from them.
struct EclipticPosition {
  double L = 0.0;
  double B = 0.0;
  double R = 0.0;
  Harmonic Anomaly{std::numeric_limits<double>::quiet_NaN(), 0.0};
};

// Perturbation sums of longitude, radius and latitude.
struct SeriesSums {
  double DL = 0.0;
  double DR = 0.0;
  double DB = 0.0;
};

// The values of N moments side by side: a double for one, the two lanes of a vector register
// for two. The same operations in the same order on each lane give each moment what it alone
// would give.
template <int N>
struct LaneType;
template <>
struct LaneType<1> {
  using type = double;
};
template <>
struct LaneType<2> {
  using type = double __attribute__((vector_size(16)));
};
template <int N>
using Lanes = typename LaneType<N>::type;

// Lanes holding value(m) for each moment m.
template <int N, typename Value>
Lanes<N> LanesOf(Value value) {
  static_assert(N == 1 || N == 2);
  if constexpr (N == 1)
    return value(0);
  else
    return Lanes<2>{value(0), value(1)};
}

// The value of moment m.
template <int N>
double LaneAt(const Lanes<N>& x, int m) {
  if constexpr (N == 1)
    return x;
  else
    return x[m];
}

// Adds a block of terms in its fixed order, at each of N moments. A row with p > 0 takes the
// argument of the row before it times T once more.
template <int N>
inline void AddSeriesBlock(const SeriesBlock& block, const std::array<Harmonics, N>& own,
                           const std::array<Harmonics, N>& pert, const MomentValues<N>& T,
                           SeriesSums* sums) {
  using V = Lanes<N>;
  V dl = LanesOf<N>([&](int m) { return sums[m].DL; });
  V dr = LanesOf<N>([&](int m) { return sums[m].DR; });
  V db = LanesOf<N>([&](int m) { return sums[m].DB; });
  const V t = LanesOf<N>([&](int m) { return T[m]; });
  V u{}, v{};
  for (int i = 0; i < block.count; ++i) {
    const SeriesTerm& term = block.terms[i];
    if (term.p == 0) {
      const V oc = LanesOf<N>([&](int m) { return own[m].C(term.j); });
      const V os = LanesOf<N>([&](int m) { return own[m].S(term.j); });
      const V pc = LanesOf<N>([&](int m) { return pert[m].C(term.k); });
      const V ps = LanesOf<N>([&](int m) { return pert[m].S(term.k); });
      u = oc * pc - os * ps;
      v = os * pc + oc * ps;
    } else {
      u *= t;
      v *= t;
    }
    dl += term.lc * u + term.ls * v;
    dr += term.rc * u + term.rs * v;
    db += term.bc * u + term.bs * v;
  }
  for (int m = 0; m < N; ++m) {
    sums[m].DL = LaneAt<N>(dl, m);
    sums[m].DR = LaneAt<N>(dr, m);
    sums[m].DB = LaneAt<N>(db, m);
  }
}

}  // namespace astro
