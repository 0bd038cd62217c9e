#pragma once
// The chart computation: turns a chart record with a moment and a place into a computed chart —
// the Sun, the Moon and the planets, the extra bodies, the lunar nodes, the White and Black
// Moon, the house cusps and mundane positions, the eclipse and lunation points, the sensitive
// points and parts, the sidereal, draconic and declination forms of every longitude, altitudes
// and phase angles — and, on request, the speeds and the positions 40 seconds later.
//
// Only the flagged slots are computed (plus those they need and the few always computed); every
// present geocentric longitude ends in [0, 360) (SiderealLon alone is not reduced). Nothing here
// allocates or touches a file (the eclipse points excepted, whose per-thread cache remembers
// each new lunation once), so the computation is a function of the chart's header and flags and
// of the settings it is given (ChartSettings), and charts may be computed on several threads at
// once, each on its own records.

#include <cstdint>

#include "astro/calc_options.h"
#include "astro/extra_bodies.h"
#include "astro/houses.h"
#include "astro/swiss_ephemeris.h"
#include "foundation/chart_record.h"
#include "foundation/point_formula.h"

namespace astro {

// What a chart computation reads besides the chart: the calculation options (with the sidereal
// and the eclipse mode), the planetary picture of slot 34, the rule for high latitudes (none: a
// polar chart with a quadrant system takes PolarProposedHouseSystem), the outside ephemeris
// library and the extra bodies' routine (none: unavailable). The records belong to the caller
// and must outlive the call; the computation only reads them, except that the rule remembers
// the user's answer.
struct ChartSettings {
  const CalcOptionsRecord& Calc;
  const foundation::PlanetaryPictureRecord& Picture;
  PolarHouseRule* Polar = nullptr;
  const SwissFunctionTableRecord* Library = nullptr;
  ExtraBodyProvider* ExtraBodies = nullptr;
  // A grid's nodes of the extra bodies, built with this Calc and Library (none: the library at
  // every chart).
  const ExtraBodyTable* ExtraBodyNodes = nullptr;
};

// The step of the speeds and the Next arrays: 40 seconds, in Julian centuries.
inline constexpr double SpeedStep = 1.2675235125e-08;

// True on a thread while it computes a chart. A computation asked for while it is true (a
// re-entry through a callback or message processing inside a computation) is refused: the
// routines below then return false and leave the chart untouched. The flag is per thread, so
// computations on other threads neither see nor block one another.
extern thread_local bool ChartBusy;

// Holds ChartBusy for its lifetime when it was free (Acquired), and always clears what it set,
// whichever way the scope is left.
class ChartBusyGuard {
 public:
  ChartBusyGuard();
  ~ChartBusyGuard();
  ChartBusyGuard(const ChartBusyGuard&) = delete;
  ChartBusyGuard& operator=(const ChartBusyGuard&) = delete;
  bool Acquired() const { return acquired_; }

 private:
  bool acquired_;
};

// Direction 0 derives T from the calendar fields and the zone, 1 the calendar fields from T (in
// the chart's zone), any other value leaves both. Then every position array is computed for T;
// GeoLonNext, SiderealLonNext, DraconicLonNext and DeclinationNext become MissingValue
// (DeclinationPointNext and PhaseAngleNext stay as they were). False, with the chart unchanged,
// when refused (ChartBusy).
bool ComputeChart(foundation::ChartRecord& Chart, uint8_t Direction, const ChartSettings& Settings);

// WithSpeeds 0: ComputeChart, and all six Next arrays become MissingValue. WithSpeeds 1: the
// same positions, plus Speed of the flagged slots 0..14 (degrees per day, negative when
// retrograde) and the Next arrays at T + SpeedStep; T and the calendar fields end as
// ComputeChart leaves them. Only what a speed is read from is computed at T + SpeedStep:
// GeoLonNext, SiderealLonNext and DraconicLonNext hold the Sun, the Moon, the flagged planets
// and extra bodies, the nodes and the White and Black Moon there; their other slots (cusps,
// points, parts, eclipse points) and DeclinationNext, DeclinationPointNext and PhaseAngleNext
// are MissingValue. Other values of WithSpeeds do nothing and answer false; so does a refusal.
bool ComputeChartWithSpeeds(foundation::ChartRecord& Chart, uint8_t Direction,
                            uint8_t WithSpeeds, const ChartSettings& Settings);

// Fills every position array for the chart's T and place (the Next arrays excepted), and
// PlutoApproximate, which a caller collects to tell the user. False, with the chart unchanged,
// when refused.
bool ComputeChartPositions(foundation::ChartRecord& Chart, const ChartSettings& Settings);

// The geocentric longitude, [0, 360), and distance in AU of the Moon (true) or the Sun (false);
// the Sun apparent or geometric by Calc.Use_V_Light.
double SunMoonLongitude(bool Moon, double T, const CalcOptionsRecord& Calc);
double SunMoonDistance(bool Moon, double T, const CalcOptionsRecord& Calc);

// The calendar point of slot 37, [0, 360).
double CalendarPoint(double T);

// The ecliptic longitude with declination Decl, on the side of the solstice axis where Lon lies,
// [0, 360); Lon itself when Decl is missing.
double DeclinationPointOf(double T, double Lon, double Decl);

// A day chart: the Sun stands in houses 7..12 (ChartHouseOf).
bool IsDayChart(const foundation::ChartRecord& Chart);

}  // namespace astro
