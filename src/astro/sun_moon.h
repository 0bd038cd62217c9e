#pragma once
// The abbreviated analytic theories of the Sun and the Moon. All take TJ2000: Julian centuries
// of 36525 days from J2000.0 in dynamical time. Pure functions.

#include "astro/coordinates.h"
#include "astro/series_terms.h"

namespace astro {

// Geometric geocentric ecliptic coordinates of the Sun, mean equinox of date: L in [0, 360),
// B in degrees, R in AU.
EclipticPosition SunSeries(double TJ2000);

// Geocentric ecliptic coordinates of the Moon, mean equinox of date.
struct MoonEclipticPosition {
  double Lambda = 0.0;  // [0, 360), degrees
  double Beta = 0.0;    // degrees
  double R = 0.0;       // Earth radii
};
MoonEclipticPosition MoonSeries(double TJ2000);

// The same at two moments a few seconds apart, in one pass: the second moment's sines and
// cosines are turned from the first's.
void SunSeriesAtTwoMoments(double TJ2000First, double TJ2000Second, EclipticPosition& AtFirst,
                           EclipticPosition& AtSecond);
void MoonSeriesAtTwoMoments(double TJ2000First, double TJ2000Second,
                            MoonEclipticPosition& AtFirst, MoonEclipticPosition& AtSecond);

// The Moon referred to the true equator and equinox of date (no light time, no aberration).
struct MoonEquatorialPosition {
  double RA = 0.0;   // [0, 360), degrees
  double Dec = 0.0;  // degrees
  double R = 0.0;    // Earth radii
};
MoonEquatorialPosition MoonEquatorial(double TJ2000);
// The same with the transforms of a moment computed once (MomentFrameAt).
MoonEquatorialPosition MoonEquatorial(const MomentFrame& frame);
// The same as a vector of the true equator of date, in Earth radii.
RectVector MoonEquatorialRect(const MomentFrame& frame);
// The same from the series at the frame's moment.
RectVector MoonEquatorialRect(const MomentFrame& frame, const MoonEclipticPosition& series);

}  // namespace astro
