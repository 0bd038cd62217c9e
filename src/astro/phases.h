#pragma once
// Phases, lunations and solar eclipses: the phase angle of a body in its cycle with the Sun and
// its eight-sector index, the Sun-body-body angle from heliocentric positions, the moments of
// new moons, the Moon at the last new moon (chart slot 17), and the last and next solar eclipse
// around a moment (chart slots 15 and 16), seen from a place or from anywhere on the Earth.
//
// Moments are program time T (Julian centuries from JD 2415020, universal time). Places are
// decimal degrees, north and east positive. Positions come from the position drivers with the
// calculation option Use_V_Light; the eclipse searches follow the option EclipseMode.

#include <array>
#include <cstdint>
#include <unordered_map>

#include "astro/calc_options.h"
#include "foundation/chart_record.h"

namespace astro {

// ---------------------------------------------------------------------------------------------
// Phase angles

// The phase angle of body 1 (Moon) .. 9 (Pluto) into Phase, degrees in [0, 360), and its sector
// 1..8 (45° each) as the result. The Moon needs BodyGeoLon and SunGeoLon (its phase is the
// elongation); a planet needs its heliocentric longitude, latitude and distance and the Earth's
// heliocentric longitude and distance. Another body number or a missing input needed gives -1
// with Phase = MissingValue.
int PhaseAngleOf(int Body, double& Phase, double BodyGeoLon, double BodyHelioLon,
                 double BodyHelioLat, double BodyHelioDist, double SunGeoLon,
                 double EarthHelioLon, double EarthDist);

// Fills PhaseAngle[0..9] of a computed chart: entry 0 is 0; a body without a phase (missing
// heliocentric longitude, the Moon excepted) keeps MissingValue.
void ComputePhaseAngles(foundation::ChartRecord& Chart);

// The heliocentric positions of one moment that PhaseAngle3D reads: the longitude of object slots
// 0..39 and the latitude and distance of slots 0..14; slot 0 holds the Earth (longitude Sun +
// 180°, latitude the negated solar latitude, distance Sun-Earth), as a computed chart keeps them.
// MissingValue where a slot has no value. The event engine fills it from its per-bar records.
struct HeliocentricPositions {
  std::array<double, foundation::NumObjectSlots> HelioLon;
  std::array<double, foundation::NumBodySlots> HelioLat;
  std::array<double, foundation::NumBodySlots> HelioDistance;
};
// The heliocentric positions of a computed chart.
HeliocentricPositions HeliocentricPositionsOf(const foundation::ChartRecord& Chart);

// The angle between bodies A and B (slots 0..14, either order) seen in space: with L the larger
// and S the smaller slot, 180° minus the angle at S of the triangle Sun-S-L, or 360° minus that
// when S lies more than half a circle ahead of L in heliocentric longitude. MissingValue for a
// slot outside 0..14 or a missing position.
double PhaseAngle3D(int A, int B, const HeliocentricPositions& Positions);

// ---------------------------------------------------------------------------------------------
// New moons

// The moment of a new moon of the mean lunation series: Offset 0 is the first mean new moon
// after the lunation that contains T (roughly the next one), -1 the one before it, and so on.
double MeanNewMoon(int Offset, double T);
// The exact Sun-Moon conjunction near T, for a T already within about an hour of it (two secant
// steps on the elongation, over ±1 hour and then ±12 minutes).
double NewMoonMoment(double T, const CalcOptionsRecord& Calc);
// The Moon's geocentric longitude at the last new moon at or before T (a new moon up to two
// hours after T counts as this one); Moment receives that new moon's T. Chart slot 17.
double LunationLongitude(double& Moment, double T, const CalcOptionsRecord& Calc);

// ---------------------------------------------------------------------------------------------
// Solar eclipses

// How eclipses are sought (CalcOptionsRecord::EclipseMode, the options dialog's "Calculate
// Eclipse"): 0 "for particular place", 1 "anywhere on the Earth". Any other value finds no
// eclipse.
inline constexpr uint8_t EclipseForPlace = 0;
inline constexpr uint8_t EclipseAnywhere = 1;

// Whether the new moon at T is a solar eclipse by the eclipse mode: seen from the place (mode 0,
// samples over ±1.45 hours around T) or from some point of a 5° grid over the whole Earth
// (mode 1, at T).
bool IsSolarEclipse(double T, double Latitude, double Longitude, const CalcOptionsRecord& Calc);

// The Moon's longitude and the moment of the last solar eclipse at or before T and of the next
// at or after T, by the eclipse mode (a search over 1790 lunations each way seen from the place,
// 35 anywhere on the Earth). What a search does not find stays MissingValue. Chart slots 15 and
// 16 with LastEclipseT and NextEclipseT.
void SolarEclipseAround(double& LastLon, double& NextLon, double& LastT, double& NextT, double T,
                        double Latitude, double Longitude, const CalcOptionsRecord& Calc);

// Makes SolarEclipseAround cheap for consecutive moments (one chart per bar of a long grid): it
// remembers, per lunation, whether that new moon is an eclipse and its exact moment, for one
// place, eclipse mode and reduction mode (a change of any of them empties it), and the last
// answer, which serves every moment strictly between its two eclipses without a search. Answers
// equal those of a fresh search except that the slowly drifting terms of the mean lunation are
// taken at the moment that first asked for a lunation: moments agree within a few seconds, and
// only an eclipse grazing the limit by arcseconds could be judged differently. One cache per
// thread; it holds no positions of its own beyond the lunations asked for.
class SolarEclipseCache {
 public:
  void Clear();
  // The number of lunations remembered (for tests and diagnostics).
  size_t LunationCount() const { return lunations_.size(); }

 private:
  friend void SolarEclipseAround(SolarEclipseCache& Cache, double& LastLon, double& NextLon,
                                 double& LastT, double& NextT, double T, double Latitude,
                                 double Longitude, const CalcOptionsRecord& Calc);
  struct Lunation {
    bool Eclipse = false;
    double Moment = 0;  // the exact new moon, only when Eclipse
    double MoonLon = 0;
  };
  struct Answer {
    bool Valid = false;
    int32_t LastK = 0, NextK = 0;  // lunation numbers of the two eclipses
    double LastT = 0, NextT = 0, LastLon = 0, NextLon = 0;
  };

  bool keyed_ = false;
  uint8_t mode_ = 0;
  bool useVLight_ = true;
  double latitude_ = 0, longitude_ = 0;
  std::unordered_map<int32_t, Lunation> lunations_;
  Answer answer_;
};

// SolarEclipseAround through a cache (see SolarEclipseCache).
void SolarEclipseAround(SolarEclipseCache& Cache, double& LastLon, double& NextLon, double& LastT,
                        double& NextT, double T, double Latitude, double Longitude,
                        const CalcOptionsRecord& Calc);

}  // namespace astro
