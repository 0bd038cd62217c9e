#pragma once
// Position drivers: from a program time T (Julian centuries from JD 2415020, universal time) to
// the apparent geocentric ecliptic position (true equinox of date), distance, right ascension and
// declination of the Sun, the Moon and the planets, and the heliocentric position of a planet.
//
// Every driver is a pure function: the Sun a planet needs travels explicitly from SunPosition to
// PlanetPosition in the SunPositionResult, so charts may be computed on several threads. The
// reduction mode is the calculation option Use_V_Light (ReductionModeOf), passed by the caller
// on each call. The ...AtTe forms take the dynamical time Te = UtToEt(T) directly.

#include <array>

#include "astro/kepler.h"
#include "astro/planet_series.h"

namespace astro {

struct SunPositionResult {
  double HelioLatitude = 0.0;   // the Earth's heliocentric latitude, degrees
  double Longitude = 0.0;       // [0, 360)
  double Latitude = 0.0;
  double Distance = 0.0;        // AU (the series distance)
  double RightAscension = 0.0;  // [0, 360)
  double Declination = 0.0;

  // What the planet (and Moon) drivers take from this Sun.
  double T = 0.0;                       // the moment as given to SunPosition (NaN from ...AtTe)
  double Te = 0.0;                      // the moment, dynamical time
  ReductionMode Mode = ReductionMode::Apparent;
  EclipticPosition LastSunSeries;       // SunSeries: geometric, mean equinox of date
  SunApparentPosition LastSunApparent;  // Longitude above and the series distance
  MomentFrame Frame;                    // obliquities and nutation of the moment
  PositionVelocity Motion;              // the Sun's part of the geocentric reduction
};

struct MoonPositionResult {
  double Longitude = 0.0;       // [0, 360)
  double Latitude = 0.0;
  double Distance = 0.0;        // AU
  double Declination = 0.0;
  double RightAscension = 0.0;  // [0, 360)
  double Apogee = 0.0;          // mean lunar apogee (mean perigee + 180°), [0, 360)
};

struct PlanetPositionResult {
  double HelioLongitude = 0.0;  // [0, 360)
  double HelioLatitude = 0.0;
  double HelioDistance = 0.0;   // AU
  double Longitude = 0.0;       // [0, 360)
  double Latitude = 0.0;
  double Distance = 0.0;        // AU, light-time corrected in the apparent mode
  double RightAscension = 0.0;  // [0, 360)
  double Declination = 0.0;
};

// How much of a position a driver works out: all of it, or only the ecliptic Longitude,
// Latitude and Distance, what a speed is read from (the other outputs are then MissingValue;
// a Sun so computed still serves the planets of its moment).
enum class PositionDetail { Full, Ecliptic };

// Body types of PlanetPosition: the chart's object slots 2 (Mercury) .. 9 (Pluto).
inline constexpr int kFirstPlanetType = 2;
inline constexpr int kLastPlanetType = 9;

SunPositionResult SunPosition(double T, ReductionMode mode,
                              PositionDetail detail = PositionDetail::Full);
SunPositionResult SunPositionAtTe(double Te, ReductionMode mode,
                                  PositionDetail detail = PositionDetail::Full);

MoonPositionResult MoonPosition(double T);
MoonPositionResult MoonPositionAtTe(double Te);
// The same, sharing the moment's transforms with the Sun of the same moment (a Sun of another
// moment is ignored).
MoonPositionResult MoonPosition(double T, const SunPositionResult& sun,
                                PositionDetail detail = PositionDetail::Full);
MoonPositionResult MoonPositionAtTe(double Te, const SunPositionResult& sun,
                                    PositionDetail detail = PositionDetail::Full);

// A planet at T, with the Sun of the same moment and mode (a Sun of another moment or mode is
// recomputed here, so the result never mixes two moments). A type outside 2..9 gives every
// output MissingValue.
PlanetPositionResult PlanetPosition(int Type, double T, const SunPositionResult& sun,
                                    ReductionMode mode,
                                    PositionDetail detail = PositionDetail::Full);
PlanetPositionResult PlanetPositionAtTe(int Type, double Te, const SunPositionResult& sun,
                                        ReductionMode mode,
                                        PositionDetail detail = PositionDetail::Full);

// The Sun, the Moon and the planets of one moment.
struct BodyPositions {
  SunPositionResult Sun;
  MoonPositionResult Moon;
  std::array<PlanetPositionResult, kLastPlanetType + 1> Planets;  // by type, those asked for
};
using PlanetTypeSet = std::array<bool, kLastPlanetType + 1>;

// The Sun, the Moon and the planets of the types in Planets at T0 and at T1 a few seconds
// later, each moment with its own detail: what SunPosition, MoonPosition and PlanetPosition
// give there, with the series of both moments evaluated in one pass.
void PositionsAtTwoMoments(double T0, double T1, ReductionMode mode, PositionDetail detail0,
                           PositionDetail detail1, const PlanetTypeSet& Planets,
                           BodyPositions& At0, BodyPositions& At1);

}  // namespace astro
