#pragma once
// The local astronomy of a chart: sidereal time, the obliquity of the ecliptic, ecliptic to
// equatorial coordinates, the topocentric correction, the twelve house cusps in twelve house
// systems with the rule for high latitudes, and the mundane (house-circle) position of a body.
//
// Angles are degrees, moments program time T (universal time), places decimal degrees (north
// and east positive). Everything here is a pure function of its arguments, so charts may be
// computed on several threads; the one exception is the high-latitude question, which a
// PolarHouseRule asks only on the thread of an AttendedChartScope.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "foundation/chart_record.h"

namespace astro {

// ---------------------------------------------------------------------------------------------
// Sidereal time and coordinates

// Local mean sidereal time in hours, [0, 24).
double SiderealTime(double T, double Longitude);
// The equation of the equinoxes at T, Δψ·cos ε in degrees (the nutation the planets' true
// equinox uses): apparent minus mean sidereal time, times 15.
double EquationOfEquinoxes(double T);
// Local apparent sidereal time in hours, [0, 24): measured from the true equinox, as the right
// ascensions of the bodies are. The RAMC of houses, angles and mundane positions is 15 × this.
double ApparentSiderealTime(double T, double Longitude);
// Sidereal time at 0h in fractions of a revolution (not reduced).
double SiderealTurns(double T);
// Obliquity of the ecliptic with the nutation term, degrees.
double Obliquity(double T);
// Right ascension in [0, 360) and declination of an ecliptic position.
void EclipticToEquatorial(double T, double Lon, double Lat, double& RightAscension,
                          double& Declination);
// The same for a point of the ecliptic (latitude 0).
void EclipticPointToEquatorial(double T, double Lon, double& RightAscension, double& Declination);
// ArcTan2Full in degrees, [0, 360).
double ArcTan2Deg(double Y, double X);
// X reduced into [0, 360) (RealMod, except that an exact negative multiple of 360 gives 0).
double ReduceLongitude(double X);
// The position seen from the place (Latitude, Longitude) instead of the Earth's centre, for a
// body at Distance AU. A distance that is not positive leaves the geocentric position.
void Topocentric(double& Lon, double& Lat, double GeoLon, double GeoLat, double Latitude,
                 double Longitude, double T, double Distance);

// ---------------------------------------------------------------------------------------------
// House systems

inline constexpr int NumHouseSystems = 12;
enum HouseSystem : int {
  HouseTopocentric = 0,
  HousePlacidus = 1,
  HouseRegiomontanus = 2,
  HouseCampanus = 3,
  HouseKoch = 4,
  HouseEqualAscendant = 5,
  HouseEqualMidheaven = 6,
  HouseSolar = 7,
  HouseEqualEastPoint = 8,
  HouseTwelveEastPoints = 9,
  HouseMorinus = 10,
  HouseWholeSign = 11,
};
// The names of systems 0..11 as stored and listed ("ТОПОЦЕНТРИЧЕСКАЯ" ...).
extern const std::array<const char*, NumHouseSystems> HouseSystemNames;

// Cusps of houses 1..12 (entry 0 unused).
using HouseCuspArray = std::array<double, 13>;

class PolarHouseRule;

// The twelve cusps by the house system in force (HouseSystem, the calculation option
// House_System), after the rule for high latitudes (PolarHouseRule::SystemFor; without a rule
// a polar chart takes PolarProposedHouseSystem). Cusps are degrees, not yet reduced into
// [0, 360); a cusp that a semi-arc search cannot find (Placidus beyond the polar circle) is
// MissingValue. The solar system takes the Sun from the chart's GeoLon[0]. An unknown system
// leaves the cusps as they were.
void HouseCusps(const foundation::ChartRecord& Chart, HouseCuspArray& Cusps, double T,
                double Longitude, double Latitude, int HouseSystem, PolarHouseRule* Rule);
// The same for a given system, without the rule for high latitudes.
void HouseCuspsOfSystem(int System, const foundation::ChartRecord& Chart, HouseCuspArray& Cusps,
                        double T, double Longitude, double Latitude);

// ---------------------------------------------------------------------------------------------
// High latitudes

// A chart whose stored (packed) latitude exceeds this in absolute value is polar.
inline constexpr double PolarLatitudeLimit = 66.0;
// The system the high-latitude question proposes (one day, twelve East Points).
inline constexpr int PolarProposedHouseSystem = HouseTwelveEastPoints;

bool IsPolarChart(const foundation::ChartRecord& Chart);

// The question: answers the system chosen (5..10) or nothing when the user declined. Whoever
// asks also stores the choice in the settings and tells the windows.
using PolarHouseQuestion = std::function<std::optional<int>()>;

// The rule for high latitudes of one session: the question to put and the answer remembered.
// The program block owns one and hands it to the chart computations; computations may run on
// several threads at once.
class PolarHouseRule {
 public:
  // The question; none: the question is never put. Set it before computations start.
  void SetQuestion(PolarHouseQuestion Question) { question_ = std::move(Question); }
  // Forgets the remembered answer (a new session).
  void Reset() { answer_.store(kUnanswered); }
  // The remembered answer: the system chosen, HouseSystem (the system in force) when the user
  // declined, or nothing while the question is unanswered.
  std::optional<int> Answer(int HouseSystem) const;
  // The house system a computation of Chart uses with HouseSystem in force. Systems 5..11 and
  // charts that are not polar keep the system in force. For a polar chart with systems 0..4 the
  // question is put to the user once per session (only inside an AttendedChartScope, on its
  // thread, when a question is set) and the answer remembered: a system chosen there, or the
  // system in force when the user declined. Until it is answered every computation uses
  // PolarProposedHouseSystem, without changing the setting.
  int SystemFor(const foundation::ChartRecord& Chart, int HouseSystem);

 private:
  static constexpr int kUnanswered = -1;
  static constexpr int kKeepSystem = -2;
  std::atomic<int> answer_{kUnanswered};
  PolarHouseQuestion question_;
};

// PolarHouseRule::SystemFor through Rule; without a rule the question is never put and a polar
// chart with systems 0..4 takes PolarProposedHouseSystem.
int HouseSystemFor(const foundation::ChartRecord& Chart, int HouseSystem, PolarHouseRule* Rule);

// Computations started on this thread while a scope is alive run for a user looking at the
// chart and may ask the high-latitude question; all others (scans, grids, worker threads) never
// ask. Scopes nest.
class AttendedChartScope {
 public:
  AttendedChartScope();
  ~AttendedChartScope();
  AttendedChartScope(const AttendedChartScope&) = delete;
  AttendedChartScope& operator=(const AttendedChartScope&) = delete;
};

// ---------------------------------------------------------------------------------------------
// Mundane positions

// The house-circle position of a body with declination Declination and right ascension
// RightAscension at geographic Latitude and RAMC, degrees; MissingValue when none is found.
double MundanePositionOf(double Latitude, double Declination, double RightAscension, double RAMC);
// Mundane[i] for the bodies 0..14 with right ascension and declination present, reduced into
// [0, 360), at the chart's moment T and place; MissingValue for the others.
void MundanePositions(const foundation::ChartRecord& Chart, const foundation::BodyArray& RightAscension,
                      const foundation::BodyArray& Declination, foundation::BodyArray& Mundane);
// The same for a latitude and RAMC already known.
void MundanePositionsAt(double Latitude, double RAMC, const foundation::BodyArray& RightAscension,
                        const foundation::BodyArray& Declination, foundation::BodyArray& Mundane);

}  // namespace astro
