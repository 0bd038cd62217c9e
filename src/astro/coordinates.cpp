/*
 * Turns rectangular ecliptic vectors of date into apparent ecliptic directions: rotation to the
 * mean equator, nutation to the true equator, and rotation back with the true obliquity.
 * MomentFrameOf computes the sines, cosines and nutation of one moment once; the overloads that
 * take a time derive what they need at each call. Two time arguments run side by side, Te from
 * 1900 and TJ2000 one century less, and each formula holds for its own one only.
 */
#include "astro/coordinates.h"

#include <cmath>

#include "astro/series_terms.h"
#include "foundation/time_scale.h"

namespace astro {

namespace {

constexpr double kArcsecPerRadian = 206264.8062;
// Degree-radian conversion of the way back to the ecliptic.
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.295779513082320877;

// Plain fractional part: a negative argument keeps its sign (harmless inside sine and cosine).
double Frac(double x) { return x - std::trunc(x); }

}  // namespace

double Atan2Deg(double Y, double X) {
  const double ax = std::fabs(X);
  const double ay = std::fabs(Y);
  if (ax == 0.0 && ay == 0.0) return 0.0;
  // The smaller magnitude is divided by the larger, so the quotient stays within 1 and a zero X is
  // never the divisor. The signs then place the angle: (X, Y) = (-1, -1) gives 45, then 135, then
  // -135.
  double phi = ax > ay ? std::atan(ay / ax) / kSeriesRad : 90.0 - std::atan(ax / ay) / kSeriesRad;
  if (X < 0) phi = 180.0 - phi;
  if (Y < 0) phi = -phi;
  return phi;
}

RectVector PolarToRect(double R, double Theta, double Phi) {
  const double rcst = R * CosDeg(Theta);
  return {rcst * CosDeg(Phi), rcst * SinDeg(Phi), R * SinDeg(Theta)};
}

PolarVector RectToPolar(double X, double Y, double Z) {
  const double rhoSqr = X * X + Y * Y;
  PolarVector p;
  p.R = std::sqrt(rhoSqr + Z * Z);
  p.Phi = Atan2Deg(Y, X);
  if (p.Phi < 0) {
    p.Phi += 360.0;
    // A direction a hair below the x axis would round to 360: it is 0.
    if (p.Phi >= 360.0) p.Phi = 0.0;
  }
  // The second argument is a root and so not negative, which keeps Theta within [-90, 90].
  p.Theta = Atan2Deg(Z, std::sqrt(rhoSqr));
  return p;
}

double MeanObliquityJ2000(double T) {
  return 23.43929111 - T * (T * (0.00059 - 0.001813 * T) + 46.815) / 3600.0;
}

namespace {

void RotateAboutX(double c, double s, RectVector& v) {
  // Both results are formed before either is stored, since z still needs the old Y.
  const double y = c * v.Y - s * v.Z;
  const double z = s * v.Y + c * v.Z;
  v.Y = y;
  v.Z = z;
}

}  // namespace

void EclipticToEquatorRect(double T, RectVector& v) {
  const double eps = MeanObliquityJ2000(T);
  RotateAboutX(CosDeg(eps), SinDeg(eps), v);
}

void EclipticToEquatorRect(const MomentFrame& frame, RectVector& v) {
  RotateAboutX(frame.CosMeanObliquity, frame.SinMeanObliquity, v);
}

NutationAngles NutationAt(double T) {
  const double ls = kSeriesTwoPi * Frac(0.993133 + 99.997306 * T);   // mean anomaly of the Sun
  const double d = kSeriesTwoPi * Frac(0.827362 + 1236.853087 * T);  // mean elongation of the Moon
  const double f = kSeriesTwoPi * Frac(0.259089 + 1342.227826 * T);  // mean argument of latitude
  const double n = kSeriesTwoPi * Frac(0.347346 - 5.372447 * T);     // longitude of the node
  NutationAngles a;
  // Radians here, unlike MeanObliquityJ2000, which gives degrees; PsiCosEps and PsiSinEps below
  // read it, so it is set first.
  a.Eps = 0.4090928 - 2.2696e-4 * T;
  a.DeltaPsi = (-17.200 * FastSin(n) - 1.319 * FastSin(2 * (f - d + n)) -
                0.227 * FastSin(2 * (f + n)) + 0.206 * FastSin(2 * n) + 0.143 * FastSin(ls)) /
               kArcsecPerRadian;
  a.DeltaEps = (9.203 * FastCos(n) + 0.574 * FastCos(2 * (f - d + n)) +
                0.098 * FastCos(2 * (f + n)) - 0.090 * FastCos(2 * n)) /
               kArcsecPerRadian;
  a.PsiCosEps = a.DeltaPsi * FastCos(a.Eps);
  a.PsiSinEps = a.DeltaPsi * FastSin(a.Eps);
  return a;
}

void NutateEquatorRect(const NutationAngles& n, RectVector& v) {
  const double c = n.PsiCosEps;
  const double s = n.PsiSinEps;
  // First-order rotation for small angles: every component reads the vector as it was, so the copy
  // must stay.
  const RectVector old = v;
  v.X = old.X - (c * old.Y + s * old.Z);
  v.Y = old.Y + (c * old.X - n.DeltaEps * old.Z);
  v.Z = old.Z + (s * old.X + n.DeltaEps * old.Y);
}

void NutateEquatorRect(double T, RectVector& v) { NutateEquatorRect(NutationAt(T), v); }

double TrueObliquity(double Te) {
  // Only the node's term of the nutation is added, in arcseconds over 3600, so this differs
  // slightly from the mean obliquity plus DeltaEps.
  const double Te2 = Te * Te;
  return 23.452294 - 0.0130125 * Te - 0.00000164 * Te2 + 0.000000503 * Te2 * Te +
         (9.21 + 0.00091 * Te) * FastCos((259.1833 - 1934.142 * Te + 0.002078 * Te2) * kDegToRad) /
             3600.0;
}

// One Julian century of 36525 days separates 1900.0 (JD 2415020) from J2000 (JD 2451545).
MomentFrame MomentFrameAt(double Te) { return MomentFrameOf(Te, Te - 1.0); }

MomentFrame MomentFrameOf(double Te, double TJ2000) {
  MomentFrame f;
  f.Te = Te;
  f.TJ2000 = TJ2000;
  const double meanEps = MeanObliquityJ2000(f.TJ2000);
  f.CosMeanObliquity = CosDeg(meanEps);
  f.SinMeanObliquity = SinDeg(meanEps);
  f.Nutation = NutationAt(f.TJ2000);
  const double trueEps = TrueObliquity(Te) * kDegToRad;
  f.CosTrueObliquity = FastCos(trueEps);
  f.SinTrueObliquity = FastSin(trueEps);
  return f;
}

EclipticDirection EquatorialToEcliptic(double Declination, double RightAscension, double Te) {
  // Only the true obliquity pair is filled, because the vector overload reached below reads
  // nothing else of the frame.
  MomentFrame f;
  const double eps = TrueObliquity(Te) * kDegToRad;
  f.CosTrueObliquity = FastCos(eps);
  f.SinTrueObliquity = FastSin(eps);
  return EquatorialToEcliptic(Declination, RightAscension, f);
}

EclipticDirection EquatorialToEcliptic(double Declination, double RightAscension,
                                       const MomentFrame& frame) {
  const double d = Declination * kDegToRad;
  const double a = RightAscension * kDegToRad;
  const double cosD = FastCos(d);
  return EquatorialToEcliptic(RectVector{cosD * FastCos(a), cosD * FastSin(a), FastSin(d)},
                              frame);
}

EclipticDirection EquatorialToEcliptic(const RectVector& v, const MomentFrame& frame) {
  const double sinEps = frame.SinTrueObliquity, cosEps = frame.CosTrueObliquity;
  // RotateAboutX with the sine's sign reversed: (0, cos ε, sin ε) returns to (0, 1, 0), longitude
  // 90 and latitude 0.
  const double y = cosEps * v.Y + sinEps * v.Z;
  const double z = cosEps * v.Z - sinEps * v.Y;
  EclipticDirection out;
  // The latitude by its tangent: exactly ±90 at the ecliptic poles, never past them.
  out.Latitude = std::atan2(z, std::sqrt(v.X * v.X + y * y)) * kRadToDeg;
  out.Longitude = foundation::RealMod(360, foundation::ArcTan2Full(y, v.X) * kRadToDeg);
  return out;
}

}  // namespace astro
