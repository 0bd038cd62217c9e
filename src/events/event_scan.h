#pragma once
// The event scan: does an event hold at a moment, for which combinations of its objects, and how
// strongly?
//
// An event names sets (objects, aspects, signs, phases, days); one combination takes one member
// of each. The scan runs through the combinations in a fixed order, skips those whose objects
// have no position, asks the evaluation of the event's kind whether each holds, counts the hits,
// gives each hit to an occurrence list when one is given, and sums the event's value at the
// moment (Total): 1 per hit for the yes/no kinds, the hit's strength for the graded kinds.
//
// How a caller uses it (the model grid, per event and bar):
//
//   Result<EventScan> scan = PrepareEventScan(event);       // once per event
//   if (!scan) show scan.outcome();                         // a kind not evaluated: refused
//   ScanMoment m{.Positions = {bar[j - 1], bar[j], bar[j + 1], bar[j + 2]},
//                .Charts = {chart1, chart1, chart1, chart1},
//                .StepDays = step, .ChartStepDays = 1, .T = BarTime(j), .ChartT = chart1.T,
//                .ExactMoment = true, .MovingNatal = false,
//                .Latitude = workLat, .Longitude = workLon};
//   double value = scan->Scan(m, settings).Total;           // per bar
//
// The natal side is chart 1 of the program's charts, given four times; the place is the model's
// work place (that of the event chart "Event-1"). Everything is passed in: a scan reads no global,
// allocates nothing and changes none of its arguments (the occurrence list excepted), so bars may
// be scanned on several threads at once, each with its own list or none, and give the same
// values as one thread.
//
// The positions around the moment t are always four: t - step, t, t + step and t + 2 x step;
// the natal charts likewise (chart 2 of the four is the natal chart at its own moment).

#include <array>
#include <cstdint>

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "astro/swiss_ephemeris.h"
#include "astro/time_zones.h"
#include "chartdata/option_arrays.h"
#include "events/event_kinds.h"
#include "events/event_occurrence.h"
#include "events/event_record.h"
#include "events/position_record.h"
#include "foundation/chart_record.h"
#include "foundation/missing_value.h"
#include "foundation/outcome.h"
#include "foundation/planetary_time_source.h"
#include "foundation/rulerships.h"

namespace prices {
class TPrice_Ev_Abstract;
}

namespace events {

class TSingleEventsList;

// What the evaluation reads besides the event and the positions: the aspect definitions (angles
// and how many are in use), the orb shape, the rulerships (planet-status filters), the
// calculation options (the Moon's distance when a perigee is refined), the program's zone-change
// table (calendar events) and the event engine's options (the culmination search orb); and the
// program's planetary-time tables, where there are any (time waves, kind 33: no hit without),
// loaded before scans run on several threads; and the outside ephemeris library, where it is
// bound (asteroid aspects, kind 26: no hit without; with its data folders of Calc). The records
// belong to the caller and outlive the scan.
struct ScanSettings {
  const astro::AspectDefinitionsRecord& Aspects;
  const chartdata::OrbFigureRecord& OrbFigure;
  const foundation::RulershipTablesRecord& Rulerships;
  const astro::CalcOptionsRecord& Calc;
  const astro::T_TZ& Zones;
  const EventOptions& Options;
  foundation::PlanetaryTimeSource* PlanetaryTimes = nullptr;
  const astro::SwissFunctionTableRecord* Library = nullptr;
};

// The transit positions around the moment.
struct ScanPositions {
  const PositionRecord& Prev;   // t - step
  const PositionRecord& Cur;    // t
  const PositionRecord& Next;   // t + step
  const PositionRecord& Next2;  // t + 2 x step
};

// The natal side: the natal chart at its moment (Chart2), one chart step before it (Chart1),
// one and two after (Chart3, Chart4). The model grid passes chart 1 four times.
struct ScanCharts {
  const foundation::ChartRecord& Chart1;
  const foundation::ChartRecord& Chart2;
  const foundation::ChartRecord& Chart3;
  const foundation::ChartRecord& Chart4;
};

namespace evaluation {
class Frame;
}

// The transit values of one moment as decoded from its position records, shared by the events
// scanned at that moment on one thread (each event would decode the same objects again).
// Filled as the scans read them; Clear() it whenever the moment's position records change.
class MomentValues {
 public:
  MomentValues() { Clear(); }
  void Clear() {
    have_ = {};
    sideCount_ = 0;
    presentHave_ = 0;
  }

 private:
  friend class evaluation::Frame;
  // Bit Slot of have_[Q][Sample] says value_[Q][Sample][Slot] holds.
  std::array<std::array<uint64_t, 4>, NumReal48Arrays> have_;
  double value_[NumReal48Arrays][4][foundation::NumObjectSlots];
  // The values the pair kinds compare, by the side, coordinate and harmonic they are read for.
  struct SideValues {
    uint32_t Key;
    uint64_t Have;
    double Value[foundation::NumObjectSlots];
  };
  static constexpr int MaxSides = 32;
  SideValues sides_[MaxSides];
  int sideCount_;
  // The slots with a position on the natal (0) and the transit (1) side, where bit 0 or 1 of
  // presentHave_ is set.
  uint64_t present_[2];
  unsigned presentHave_;
};

// One moment to scan at.
struct ScanMoment {
  ScanPositions Positions;
  ScanCharts Charts;
  double StepDays = 1;       // the step of the position records, days
  double ChartStepDays = 1;  // the step of the chart records, days
  double T = 0;              // the moment t (Julian centuries)
  double ChartT = 0;         // the moment of Chart2
  // Culmination hits get their moment of exactness interpolated.
  bool ExactMoment = true;
  // The natal object of a natal-transit aspect or middle point moves with its charts (otherwise
  // it keeps Chart2's value at all three moments).
  bool MovingNatal = false;
  double Latitude = 0;   // the observer's place, decimal degrees, north and east positive
  double Longitude = 0;
  // The price events and the price bar of the moment (-1 none), for the price and wave kinds.
  const prices::TPrice_Ev_Abstract* PriceEvents = nullptr;
  int32_t PriceBar = -1;
  // The values decoded at this moment, shared by its scans (horary aspects keep their own);
  // none: each scan decodes its own.
  MomentValues* Values = nullptr;
};

// What a scan found.
struct ScanResult {
  int32_t Hits = 0;        // combinations that hold
  double Total = 0;        // the event's value at the moment
  double StrengthSum = 0;  // the hits' strengths and deviations (non-culmination events only)
  double DeviationSum = 0;
  bool Refused = false;    // ScanEvent only: the event's kind is not evaluated (Hits 0, Total 0)
};

// An event made ready for scanning: its kind checked once, its occurrence prepared once.
class EventScan {
 public:
  const EventRecord& Event() const { return event_; }
  // The event at one moment; each hit also goes to List when one is given (a culmination
  // event's every hit, a non-culmination event's each distinct occurrence once; a full list
  // drops it and the scan goes on).
  ScanResult Scan(const ScanMoment& Moment, const ScanSettings& Settings,
                  TSingleEventsList* List = nullptr) const;

 private:
  friend foundation::Result<EventScan> PrepareEventScan(const EventRecord& Event);
  EventScan() = default;
  EventRecord event_;
  EventOccurrence base_;  // the occurrence of the event before any member is chosen
};

// The failure code of an event whose kind is not evaluated (yet), and of a kind above 41.
inline constexpr int ScanKindRefused = 1;

// The event ready for scanning, or the refusal of its kind: "The event kind "<name>" (<kind>)
// cannot be evaluated yet."
foundation::Result<EventScan> PrepareEventScan(const EventRecord& Event);

// PrepareEventScan and one scan; a refused kind gives a result with Refused set.
ScanResult ScanEvent(const EventRecord& Event, const ScanMoment& Moment,
                     const ScanSettings& Settings, TSingleEventsList* List = nullptr);

// Whether the event's kind is evaluated.
bool KindIsEvaluated(int Kind);

// ---------------------------------------------------------------------------------------------
// One combination

// The values of one hit: the strength (the orb strength of a graded kind, or the kind's own
// value) and the deviation (as a rule the signed distance from exactness).
struct KindValues {
  double Strength = 0;
  double Deviation = 0;
};

// Whether every object the combination needs has a position and its coordinate allows them:
// a natal object is present when its object flag in Chart2 is set, a transit object when its
// longitude in PosCur is not missing. False for a kind that is not evaluated.
bool OccurrenceValid(const EventOccurrence& Occ, const PositionRecord& PosCur,
                     const foundation::ChartRecord& Chart2);

// Whether one combination holds at the moment. Out := Occ with what the evaluation found (the
// aspect, the motion, the moment of exactness; MissingValue when none was computed). The caller
// has checked OccurrenceValid. A kind that is not evaluated never holds.
bool EvaluateEventKind(const EventOccurrence& Occ, const ScanMoment& Moment,
                       const ScanSettings& Settings, KindValues& Values, EventOccurrence& Out);

// Degrees a day by object slot that horary aspects move their objects at: the Sun to Pluto,
// every other slot 0.
extern const std::array<double, foundation::NumObjectSlots> HoraryDailyMotion;

}  // namespace events
