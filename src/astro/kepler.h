#pragma once
// Kepler's equation and the geocentric longitude of Uranus and Neptune from mean orbital
// elements with their main perturbations (elements of the mean equinox of date, time from
// 1900.0). The position drivers use it for Uranus and Neptune before 1600. Pure functions.

namespace astro {

// Kepler's equation M = E − e·sin E by fixed-point iteration, angles in degrees. The iteration
// stops when two estimates agree within 1e-5° or after kKeplerMaxIterations steps, answering the
// last estimate either way.
inline constexpr int kKeplerMaxIterations = 100;
double KeplerSolve(double M, double e);

enum class OuterPlanet { Uranus, Neptune };

// Mean orbital elements; angles in degrees, not reduced into [0, 360).
struct OrbitalElements {
  double L = 0.0;      // mean longitude
  double a = 0.0;      // semi-major axis, AU
  double e = 0.0;      // eccentricity
  double i = 0.0;      // inclination
  double Omega = 0.0;  // longitude of the ascending node
  double M = 0.0;      // mean anomaly
};

struct OuterElementSets {
  OrbitalElements Uranus;
  OrbitalElements Neptune;
};

// The element polynomials at Te (Julian centuries from JD 2415020, dynamical time).
OuterElementSets OuterElements(double Te);

// Perturbations of the elements (ΔL, ΔM, Δe, Δa) and of the heliocentric longitude, latitude
// and radius vector (Δl, Δβ, Δr); angles in degrees, Δa and Δr in AU.
struct OuterPerturbationSet {
  double dL = 0.0;
  double dM = 0.0;
  double de = 0.0;
  double da = 0.0;
  double dl = 0.0;
  double dBeta = 0.0;
  double dr = 0.0;
};
OuterPerturbationSet OuterPerturbations(OuterPlanet planet, double Te);

// The Sun as the Sun driver left it for the same moment: its output (apparent) longitude in
// degrees and its series distance in AU.
struct SunApparentPosition {
  double Longitude = 0.0;
  double Distance = 0.0;
};

// Geocentric ecliptic longitude in [0, 360) of Uranus or Neptune at Te, seen from the Sun
// position of the same moment.
double OuterGeocentricLongitude(OuterPlanet planet, double Te, const SunApparentPosition& sun);

}  // namespace astro
