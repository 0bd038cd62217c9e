#pragma once
// Sine and cosine of one angle at once, for the chart computation's many angles: a polynomial on
// the eighth of a turn either side of the nearest quarter turn, after a two-part reduction by
// π/2, within about an ulp of the library's (1.2e-16 absolute) and some times cheaper. Angles
// beyond 1e5 radians, which no chart computes, take the library's.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace astro {

struct SineCosine {
  double S;
  double C;
};

inline SineCosine SinCos(double x) {
  if (!(std::fabs(x) < 1e5)) return {std::sin(x), std::cos(x)};
  constexpr double kTwoOverPi = 0.63661977236758134308;
  // π/2 in two parts: the first of 33 bits, so that n times it is exact for |n| < 2^20.
  constexpr double kHalfPi1 = 1.57079632673412561417e+00;
  constexpr double kHalfPi1Tail = 6.07710050650619224932e-11;
  constexpr double kShift = 6755399441055744.0;  // 1.5·2^52: adding it rounds to an integer
  const double shifted = x * kTwoOverPi + kShift;
  const double n = shifted - kShift;
  uint64_t bits;
  std::memcpy(&bits, &shifted, sizeof bits);
  const unsigned quadrant = static_cast<unsigned>(bits) & 3;
  const double r = (x - n * kHalfPi1) - n * kHalfPi1Tail;
  const double z = r * r;
  const double s =
      r + r * z *
              (-1.66666666666666324348e-01 +
               z * (8.33333333332248946124e-03 +
                    z * (-1.98412698298579493134e-04 +
                         z * (2.75573137070700676789e-06 +
                              z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
  const double tail =
      z * z *
      (4.16666666666666019037e-02 +
       z * (-1.38888888888741095749e-03 +
            z * (2.48015872894767294178e-05 +
                 z * (-2.75573143513906633035e-07 +
                      z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
  const double half = 0.5 * z;
  const double w = 1.0 - half;
  const double c = w + (((1.0 - w) - half) + tail);
  const double sine = quadrant & 1 ? c : s;
  const double cosine = quadrant & 1 ? -s : c;
  return quadrant & 2 ? SineCosine{-sine, -cosine} : SineCosine{sine, cosine};
}

// The sine and cosine of an angle turned by a small d (|d| < 0.01 rad) from one whose sine and
// cosine are known: by the Taylor series of sin d and cos d, good to 1e-17.
inline SineCosine TurnedBy(const SineCosine& sc, double d) {
  const double d2 = d * d;
  const double sd = d * (1 - d2 * (1.0 / 6) * (1 - d2 * (1.0 / 20)));
  const double cd = 1 - d2 * 0.5 * (1 - d2 * (1.0 / 12) * (1 - d2 * (1.0 / 30)));
  return {sc.S * cd + sc.C * sd, sc.C * cd - sc.S * sd};
}

inline double FastSin(double x) { return SinCos(x).S; }
inline double FastCos(double x) { return SinCos(x).C; }

}  // namespace astro
