#pragma once
// Astronomical searches and small tools for the chart computation, the event engine, the model
// grid and the analysis windows: the moment a moving angle reaches a target, midpoints, one
// body's position at a moment, rising and setting of the Sun and the Moon, the planetary hours
// of a day, the weekday numbering of events, conjunctions with fixed stars, and the sampled
// close-approach and opposition tests.
//
// Moments are program time T (Julian centuries from JD 2415020, universal time); places are
// decimal degrees, north and east positive.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace astro {

struct ChartSettings;

// ---------------------------------------------------------------------------------------------
// Solving for a moment

// An angle in degrees as a function of the moment.
using AngleOfTime = std::function<double(double T)>;

// The moment near T0 at which Fn reaches Target: a first estimate from the rate over
// [T0, T0 + Step] (assuming forward motion), then secant corrections until the error is below
// 0.00025°. At most SolveTimeMaxRounds corrections: then the last estimate. MissingValue when
// Fn answers MissingValue or does not move (no rate to follow).
inline constexpr int SolveTimeMaxRounds = 100;
double SolveTimeForLongitude(const AngleOfTime& Fn, double Target, double T0, double Step);

// ---------------------------------------------------------------------------------------------
// Fixed stars and midpoints

struct FixedStar {
  const char* Name;       // at most 10 characters
  const char* ShortName;  // at most 7 characters
  double Longitude;       // ecliptic longitude for 1974.0 (T = 0.74), degrees
  uint8_t Orb;            // hundredths of a degree
  uint8_t Nature;         // 255 or 1
};
inline constexpr int NumFixedStars = 30;
extern const std::array<FixedStar, NumFixedStars> FixedStarTable;

// The precession since 1974.0, degrees.
double Precession1974(double T);
// The number 1..30 of the first star in conjunction with Lon at T within its orb, with Offset
// := the signed distance of the star from Lon; 0 (Offset unchanged) when none is.
int FixedStarConjunction(double& Offset, double Lon, double T);

// The midpoint of two longitudes on the shorter arc.
double ShortArcMidpoint(double A, double B);
// The shorter-arc midpoint, multiplied by H and reduced into [0, 360) when H is not 1.
double HarmonicMidpoint(int H, double A, double B);

// ---------------------------------------------------------------------------------------------
// One body at a moment (through a scratch chart computed with Settings)

// The geocentric longitude and latitude of object slot Body at T for the place. MissingValue
// for a slot outside 0..39, and for the latitude of slots without one (15 and up).
void BodyPositionAt(int Body, double& Lon, double& Lat, double T, double PlaceLon,
                    double PlaceLat, const ChartSettings& Settings);
double BodyLongitudeAt(int Body, double T, double PlaceLon, double PlaceLat,
                       const ChartSettings& Settings);

// ---------------------------------------------------------------------------------------------
// Rising, setting and planetary hours

// The arcsine of X in radians as the direction of (√(1 - X²), X), in [0, 2π).
double ArcSinRad(double X);

// The last rising of the Sun (slot 0) or the Moon (slot 1) at or before T and the setting after
// it, at the place (Lat, Lon in degrees, east positive). Rise and Set are MissingValue where the
// body does not rise or set that day (polar day or night) and for a place at a pole. The
// options Rising_Algorithm_Kind, Rising_Algorithm_Use_Refraction and Paralaks_Detect of
// Settings.Calc choose the horizon.
void RiseSet(int Body, double& Rise, double& Set, double T, double Lat, double Lon,
             const ChartSettings& Settings);

struct PlanetaryHour {
  uint8_t Ruler = 0;  // object slot 0..6
  double Start = 0;   // T
};
inline constexpr uint8_t NoPlanetaryHourRuler = 255;
using PlanetaryHourTable = std::array<PlanetaryHour, 25>;  // hours 1..24; entry 0 unused

// The day ruler of each weekday, Sunday first, and the order in which the hours follow.
extern const std::array<uint8_t, 7> WeekdayRulers;
extern const std::array<uint8_t, 7> ChaldeanOrder;

// The 24 planetary hours of the day of T at the place: 12 from sunrise to sunset, 12 from sunset
// to the next sunrise, with their rulers; Index := the hour that contains T (unchanged when none
// does). False, with every hour cleared (ruler NoPlanetaryHourRuler, start MissingValue) and
// Index unchanged, where the Sun does not rise or set (polar day or night).
bool PlanetaryHours(PlanetaryHourTable& Hours, uint8_t& Index, double T, double Lat, double Lon,
                    const ChartSettings& Settings);

// The weekday of a calendar date (the program's calendar), 1 Monday .. 7 Sunday.
int WeekdayMondayFirst(int Year, int Month, int Day);

// ---------------------------------------------------------------------------------------------
// Close approaches

// The angle s with cos s = cos DLon × cos DLat, degrees in [0, 360).
double AngularSeparation(double DLon, double DLat);

// Two bodies whose differences in longitude and latitude change linearly from (D1Start,
// D2Start) at TStart to (D1End, D2End) at TEnd: false when they are farther apart than Window at
// either end; otherwise MinSep := the least separation of 50 samples from TStart to TEnd (Window
// when none is less) and the answer is MinSep < Orb.
bool CloseApproachSampled(double& MinSep, double D1Start, double D2Start, double TStart,
                          double D1End, double D2End, double TEnd, double Orb, double Window);
// The same for the distance from exact opposition, from the longitudes A1, A2 and latitudes B1,
// B2 of the two bodies at the start and the end: false when either end lies farther than Window
// from opposition; MinDist := the least distance of 50 samples (Window when none is less).
bool CloseOppositionSampled(double& MinDist, double A1Start, double A2Start, double B1Start,
                            double B2Start, double TStart, double A1End, double A2End,
                            double B1End, double B2End, double TEnd, double Orb, double Window);

}  // namespace astro
