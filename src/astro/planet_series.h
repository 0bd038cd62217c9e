#pragma once
// Heliocentric analytic series of Mercury to Pluto and the reduction of a heliocentric position
// to a geocentric one, with light time and aberration. All take TJ2000 (Julian centuries from
// J2000.0, dynamical time). Pure functions.

#include "astro/coordinates.h"
#include "astro/series_terms.h"

namespace astro {

// Heliocentric ecliptic coordinates, mean equinox of date (Pluto carried there from 1950.0).
EclipticPosition MercurySeries(double TJ2000);
EclipticPosition VenusSeries(double TJ2000);
EclipticPosition MarsSeries(double TJ2000);
EclipticPosition JupiterSeries(double TJ2000);
EclipticPosition SaturnSeries(double TJ2000);
EclipticPosition UranusSeries(double TJ2000);
EclipticPosition NeptuneSeries(double TJ2000);
EclipticPosition PlutoSeries(double TJ2000);

// The series of body type 2 (Mercury) .. 9 (Pluto) at two moments a few seconds apart, in one
// pass: the second moment's sines and cosines are turned from the first's.
void PlanetSeriesAtTwoMoments(int Type, double TJ2000First, double TJ2000Second,
                              EclipticPosition& AtFirst, EclipticPosition& AtSecond);

// Body codes of the reduction (3, the Earth, is never passed).
enum class ReductionBody : int {
  Sun = 0,
  Mercury = 1,
  Venus = 2,
  Mars = 4,
  Jupiter = 5,
  Saturn = 6,
  Uranus = 7,
  Neptune = 8,
  Pluto = 9,
};

// Geometric positions, or apparent ones (light time and aberration).
enum class ReductionMode : int {
  Geometric = 0,
  Apparent = 2,
};

// The reduction mode of the calculation option Use_V_Light.
constexpr ReductionMode ReductionModeOf(bool useVLight) {
  return useVLight ? ReductionMode::Apparent : ReductionMode::Geometric;
}

struct PositionVelocity {
  RectVector Position;
  RectVector Velocity;
};

// Rectangular position and velocity from a polar position (degrees, AU) and its rates
// (radians and AU per unit of time).
PositionVelocity PositionAndVelocity(double L, double B, double R, double dL, double dB,
                                     double dR);

struct GeocentricVectors {
  RectVector Helio;  // XP, YP, ZP: the body from the Sun, ecliptic of date, AU
  RectVector Geo;    // X, Y, Z: the body from the Earth for the mode, ecliptic of date, AU
};

// Reduces a heliocentric position (planet; all zeros for the Sun) with the geocentric Sun of
// SunSeries at the same moment.
GeocentricVectors GeocentricReduction(double TJ2000, ReductionBody body, ReductionMode mode,
                                      const EclipticPosition& planet, const EclipticPosition& sun);

// The same with the Sun's part computed once per moment (SunReductionMotion of the SunSeries
// position at TJ2000) and shared by every planet.
PositionVelocity SunReductionMotion(double TJ2000, const EclipticPosition& sun);
GeocentricVectors GeocentricReduction(double TJ2000, ReductionBody body, ReductionMode mode,
                                      const EclipticPosition& planet,
                                      const PositionVelocity& sunMotion);

}  // namespace astro
