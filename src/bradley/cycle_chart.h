#pragma once
// The cycle charts: a cycle model (weighted events, a models::TEvList whose CycType is the chart
// kind) tested in charts cast at recurring moments — every sunrise, new moon, solar return and
// so on from before the first to after the last point of the model grid. Each chart scores the
// model events that hold at its moment (hits x weight); every grid point takes the score of the
// chart in force there (the latest chart at or before it), a step curve drawn against the price.
//
// The kinds, per-kind rows of one table (CycleKindSpec): the quantity whose zero crossings are
// the chart moments (one pass per offset), its period, where the search starts, the solver's
// step and how far the next search starts after a moment.
//
// Cycle models are stored as *.CYC files: an ini file with "OPTIONS" ("COUNT", "CycType",
// "NObjMod") and one section "Event<index>" per event in the event-section layout, its weight as
// "WEIGHT".

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "astro/chart_computation.h"
#include "events/event_scan.h"
#include "events/position_record.h"
#include "foundation/chart_record.h"
#include "foundation/outcome.h"
#include "models/cycle_kinds.h"
#include "models/events_model_list.h"

namespace bradley {

// The chart kinds, in the order of the analyzer's list (the CycType of a model).
enum CycleKind : int32_t {
  CycleSunRise = 0,
  CycleNewMoon = 1,
  CycleNewOrFullMoon = 2,
  CycleMoonPhases = 3,
  CyclePhaseLunar = 4,
  CycleSolarReturn = 5,
  CycleCardinalIngress = 6,
  CycleAnyIngress = 7,
  CycleMoonRise = 8,
};

// The first house cusp: the ascendant.
inline constexpr int AscendantSlot = 18;

// One kind: the quantity is Longitude(First) - Longitude(Second) (- the reference difference for
// the phase lunar) + Offset, reduced into 0..360; its moments are where it reaches 0, one pass per
// offset.
struct CycleKindSpec {
  int First = 0;             // object slot
  int Second = 0;            // object slot
  int Reference = 0;         // 0 none, 1 minus RefSun (returns), 2 minus (RefMoon - RefSun)
  std::vector<double> Offsets;  // degrees added to the quantity, one pass each
  double PeriodDays = 0;
  double FirstStartPeriods = 0;  // the first search starts this many periods before the grid
  double StepDays = 0;           // the solver's step
  double NextStartPeriods = 0;   // the next search starts this many periods after a moment
};
// The row of Kind 0..8 (kind 1 for any other value).
const CycleKindSpec& CycleKindOf(int32_t Kind);

// What the charts are built over: the grid (N points from Begin to End), the place (degrees),
// the chart's objects, the reference chart (chart 1) and the chart computation.
struct CycleChartInputs {
  double GridBegin = 0;
  double GridEnd = 0;
  int32_t Points = 0;
  double Latitude = 0;
  double Longitude = 0;
  std::array<int16_t, foundation::NumObjectSlots> ObjectFlags{};
  const foundation::ChartRecord* RefChart = nullptr;
  astro::ChartSettings Chart;
  // Tests and benchmarks set this to false to compare with the serial computation.
  bool UseWorkerThreads = true;
};

// One event of a chart: the model event and hits x its weight.
struct CycleChartEvent {
  events::EventRecord Event;
  double Weight = 0;
};

struct CycleChart {
  double Moment = 0;  // T
  events::PositionRecord Positions;
  std::vector<CycleChartEvent> Events;  // filled by the scoring
  double Score = 0;
};

// What a build found amiss: moments the solver did not reach (those charts are left out).
struct CycleBuildNotes {
  int32_t MissedMoments = 0;
  double FirstMissedStart = 0;  // where the search of the first of them started (T)
  std::string Message() const;  // "" when nothing was missed
};

// Failure codes.
enum CycleChartFailure : int {
  CycleBuildStopped = 1,  // Break during the build or the scoring (no message)
  CycleNoGrid = 2,        // the grid has no points
  CycleImportFailed = 3,  // a hypothesis file could not be read
};

// The moment after T0 at which the quantity of Kind (pass Pass) reaches 0; MissingValue when
// the solver does not reach it.
double CycleMomentAfter(int32_t Kind, int Pass, double T0, const CycleChartInputs& In);

// The model's charts and the score of every grid point.
class CycleChartHistory {
 public:
  models::TEvList Events;  // the cycle model; Events.CycType is the kind
  std::vector<CycleChart> Charts;   // in order of their moments
  std::vector<int32_t> ChartOfPoint;  // points 1..N at index 0..N-1; -1 before the first chart
  std::vector<float> Score;           // the same points
  double MinScore = 0;
  double MaxScore = 0;
  bool Calculated = false;
  int32_t CycType = CycleNewMoon;  // the kind of the charts built

  // The charts of Kind over the grid, with the progress window and its Break; the grid points
  // assigned in one pass over the merged charts. Notes, when given, receives what was missed.
  foundation::Outcome BuildCharts(int32_t Kind, const CycleChartInputs& In,
                                  CycleBuildNotes* Notes = nullptr);
  void ClearCharts();
  // Scores every chart in force at a grid point and fills Score, MinScore, MaxScore; the range
  // always holds 0 (all scores positive: MinScore = -0.2 x MaxScore, all negative: MaxScore =
  // 0.2 x |MinScore|).
  foundation::Outcome ScoreAll(const CycleChartInputs& In, const events::ScanSettings& Scan);
  // The chart in force at grid point Point (1..N); -1 outside.
  int32_t ChartAtPoint(int32_t Point) const;
  // The moment of grid point Point (1..N).
  static double PointMoment(const CycleChartInputs& In, int32_t Point);

  // *.CYC files. Loading replaces the events and takes the file's CycType into Events.CycType.
  foundation::Outcome LoadModel(const std::string& FileName);
  foundation::Outcome SaveModel(const std::string& FileName) const;
};

// Appends the events of a hypothesis (events) file to Events with weight 1.0; the number read.
foundation::Result<int32_t> ImportHypothesisFile(models::TEvList& Events,
                                                 const std::string& FileName);

// The score range rule alone: the range widened so that it holds 0.
void HoldZeroInRange(double& MinScore, double& MaxScore);

}  // namespace bradley
