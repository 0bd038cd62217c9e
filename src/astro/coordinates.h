#pragma once
// Coordinate transforms every body of a chart passes through on its way from a theory to an
// apparent position: polar and rectangular coordinates, ecliptic to equator, nutation, and the
// way back from the true equator to the ecliptic with the true obliquity. Pure functions.

namespace astro {

// A rectangular vector (AU or Earth radii).
struct RectVector {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
};

// Polar form: distance, latitude-like angle Theta in [-90, 90], longitude-like angle Phi in
// [0, 360), both in degrees.
struct PolarVector {
  double R = 0.0;
  double Theta = 0.0;
  double Phi = 0.0;
};

// The angle of the point (X, Y) in degrees, in (-180, 180]; 0 for (0, 0).
double Atan2Deg(double Y, double X);

RectVector PolarToRect(double R, double Theta, double Phi);
PolarVector RectToPolar(double X, double Y, double Z);
inline PolarVector RectToPolar(const RectVector& v) { return RectToPolar(v.X, v.Y, v.Z); }

// Mean obliquity of the ecliptic at TJ2000 (IAU 1976), degrees.
double MeanObliquityJ2000(double TJ2000);

// Rotates an ecliptic vector of date into the mean equator of date, in place.
void EclipticToEquatorRect(double TJ2000, RectVector& v);

// Nutation in longitude and obliquity (radians) and the mean obliquity it goes with.
struct NutationAngles {
  double DeltaPsi = 0.0;
  double DeltaEps = 0.0;
  double Eps = 0.0;
  double PsiCosEps = 0.0;  // Δψ·cos ε
  double PsiSinEps = 0.0;  // Δψ·sin ε
};
NutationAngles NutationAt(double TJ2000);

// Turns a vector of the mean equator and equinox of date into the true equator and equinox.
void NutateEquatorRect(double TJ2000, RectVector& v);
void NutateEquatorRect(const NutationAngles& n, RectVector& v);

// True obliquity of date at Te (centuries from 1900.0, dynamical time), degrees.
double TrueObliquity(double Te);

// Ecliptic longitude in [0, 360) and latitude of an equatorial direction, with the true
// obliquity at Te.
struct EclipticDirection {
  double Longitude = 0.0;
  double Latitude = 0.0;
};
EclipticDirection EquatorialToEcliptic(double Declination, double RightAscension, double Te);

// What the transforms above need of one moment, computed once and shared by every body of a
// chart: the same results as the forms that take the time, without repeating the trigonometry.
struct MomentFrame {
  double Te = 0.0;      // centuries from 1900.0, dynamical time
  double TJ2000 = 0.0;  // Te − 1
  double CosMeanObliquity = 1.0;
  double SinMeanObliquity = 0.0;
  NutationAngles Nutation;
  double CosTrueObliquity = 1.0;
  double SinTrueObliquity = 0.0;
};
MomentFrame MomentFrameAt(double Te);
// The same for given Te and TJ2000 (the forms that take TJ2000 alone use it as given).
MomentFrame MomentFrameOf(double Te, double TJ2000);

void EclipticToEquatorRect(const MomentFrame& frame, RectVector& v);
EclipticDirection EquatorialToEcliptic(double Declination, double RightAscension,
                                       const MomentFrame& frame);
// The same for the direction of a vector of the true equator of date (any length): rotated
// back to the ecliptic with the true obliquity, so the direction needs no angles first.
EclipticDirection EquatorialToEcliptic(const RectVector& v, const MomentFrame& frame);

}  // namespace astro
