// Cost of the event scan as the model grid runs it: one event at one bar, with the positions of
// real daily charts (2000 onwards) and chart 1 as the natal side, with its houses. The first cases give the time
// per bar of each evaluated kind (nanoseconds per bar); the last scans a model of 51 events
// (aspects among ten planets, middle points, angle differences, kinds 9 to 16) over 500,000
// bars, serially and on 8 cores, its time the whole model's.

#include <benchmark/benchmark.h>

#include <atomic>
#include <utility>
#include <string>
#include <vector>

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/time_zones.h"
#include "chartdata/option_arrays.h"
#include "events/event_scan.h"
#include "events/position_record.h"
#include "foundation/chart_record.h"
#include "foundation/parallel_pieces.h"
#include "foundation/point_formula.h"
#include "foundation/rulerships.h"
#include "foundation/time_scale.h"

namespace {

using namespace events;
using foundation::ChartRecord;
using foundation::ObjectSet;

constexpr int kRecords = 2003;  // bars 0..2002 of a daily grid
// The time of bar 1, not of bar 0: the constructor places bar i at kStart + (i - 1) days, so bar 0
// falls on the day before.
const double kStart = foundation::DateToT(2000, 1, 1, 0);
const ObjectSet kPlanets = ObjectSet::Range(0, 9);

// Owns the records that Settings and Moment hand to a scan. The constructor fills the bars and the
// natal chart, and both methods are const, so one grid can serve several threads at once.
struct Grid {
  std::vector<PositionRecord> bars;
  ChartRecord natal;
  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;
  astro::CalcOptionsRecord calc;
  astro::T_TZ zones;
  EventOptions options;

  Grid() : bars(kRecords) {
    const foundation::PlanetaryPictureRecord picture;
    const astro::ChartSettings settings{calc, picture};
    ChartRecord c;
    for (int s : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 32, 33}) c.ObjectFlags[s] = 1;
    for (int i = 0; i < kRecords; ++i) {
      // Moment derives T from the same i - 1 offset. The two must change together, or a scan would
      // get a time that does not belong to its positions.
      c.T = kStart + (i - 1) * foundation::OneDay;
      astro::ComputeChart(c, 1, settings);
      ClearPositionRecord(bars[i]);
      FillPositionRecord(c, bars[i]);
    }
    // The copy brings over the object flags set above. The house flags and the new time must be in
    // place before ComputeChart runs, because it works from the record as it then stands.
    natal = c;
    for (int s = 18; s <= 29; ++s) natal.ObjectFlags[s] = 1;  // the houses
    natal.T = foundation::DateToT(1990, 6, 15, 12);
    astro::ComputeChart(natal, 1, settings);
  }
  ScanSettings Settings() const { return {aspects, orbFigure, rulerships, calc, zones, options}; }
  // Bar j of a grid of any length: the records repeat every kRecords - 3 bars.
  ScanMoment Moment(int64_t j) const {
    // j must not be negative. With 2003 records b runs from 1 to 2000: j = 0 gives 1, j = 1999
    // gives 2000 and j = 2000 starts again at 1. This leaves one record before b and two after it,
    // so b + 2 reaches 2002 at most, the last index.
    const int b = 1 + static_cast<int>(j % (kRecords - 3));
    // The four positions are bars b - 1 to b + 2, while T belongs to bar b. The natal chart does
    // not move, so the same record fills its four places.
    return {.Positions = {bars[b - 1], bars[b], bars[b + 1], bars[b + 2]},
            .Charts = {natal, natal, natal, natal},
            .StepDays = 1,
            .ChartStepDays = 1,
            .T = kStart + (b - 1) * foundation::OneDay,
            .ChartT = natal.T};
  }
};

const Grid& TheGrid() {
  // Built on the first call and shared afterwards. The benchmarks call TheGrid before their timed
  // loops, so computing the 2004 charts is not part of the times.
  static const Grid grid;
  return grid;
}

EventRecord Blank(uint8_t kind, uint8_t cm = 0) {
  EventRecord e;
  e._T = kind;
  e._CM = cm;
  return e;
}

// The first side is fixed at A0 = 1, and sideB selects the second: 1 in the cases labelled as
// planets against planets, 0 in the one labelled natal. The aspects k go to A2, between the two
// object sets, so the parameter order differs from the field order.
EventRecord Aspects(const ObjectSet& a, uint8_t sideB, const ObjectSet& b, const ObjectSet& k,
                    double orb, uint8_t cm = 0) {
  EventRecord e = Blank(KindAspects, cm);
  e.Aspects.A0 = 1;
  e.Aspects.A1 = a;
  e.Aspects.A2 = k;
  e.Aspects.A3 = sideB;
  e.Aspects.A4 = b;
  e.Aspects.A6 = orb;
  e.Aspects.A9 = 1;
  return e;
}

// Pairs are drawn from the ten planets on both sides and set against the points in c. M3 is a set,
// here holding the single aspect.
EventRecord MiddlePoints(const ObjectSet& c, int aspect, double orb) {
  EventRecord e = Blank(KindMiddlePoints);
  auto& p = e.MiddlePoints;
  p.M0 = p.M4 = 1;
  p.M1 = p.M2 = kPlanets;
  p.M3 = {aspect};
  p.M5 = c;
  p.M6 = orb;
  p.M8 = 1;
  return e;
}

EventRecord AngleDifference(double angle, double orb, uint8_t cm = 0) {
  EventRecord e = Blank(KindAngleDifference, cm);
  auto& p = e.AngleDifference;
  p.AN1 = p.AN3 = 1;
  p.AN2 = p.AN4 = kPlanets;
  p.AN5 = angle;
  p.AN6 = orb;
  return e;
}

// One or two events of each of kinds 9 to 16.
std::vector<EventRecord> KindsNineToSixteen() {
  // KindCases pairs these events with its names by position, and Model counts on there being eight
  // of them. Adding, removing or moving one means changing both places.
  std::vector<EventRecord> v;
  EventRecord e = Blank(KindOrbit);
  e.Orbit.O1 = 1;
  e.Orbit.O2 = ObjectSet::Range(1, 9);
  e.Orbit.O3 = ObjectSet::Range(0, 5);
  e.Orbit.O4 = 2;
  v.push_back(e);
  // A fresh blank record replaces the whole event, so no field set for one kind is carried into
  // the next.
  e = Blank(KindPatterns);
  e.Patterns.F1 = e.Patterns.F3 = 1;
  e.Patterns.F2 = e.Patterns.F4 = kPlanets;
  e.Patterns.F5 = ObjectSet::Range(1, 10);
  e.Patterns.F6 = 3;
  v.push_back(e);
  e = Blank(KindBackFront);
  e.BackFront.LR1 = e.BackFront.LR3 = 1;
  e.BackFront.LR2 = kPlanets;
  e.BackFront.LR6 = 30;
  v.push_back(e);
  e = Blank(KindBetween);
  e.Between.BT1 = e.Between.BT3 = 1;
  e.Between.BT2 = kPlanets;
  e.Between.BT4 = 0;
  e.Between.BT5 = 1;
  e.Between.BT6 = 90;
  v.push_back(e);
  e = Blank(KindTowardsFrom);
  e.TowardsFrom.CT1 = e.TowardsFrom.CT3 = 1;
  e.TowardsFrom.CT2 = kPlanets;
  e.TowardsFrom.CT6 = 90;
  v.push_back(e);
  e = Blank(KindCalendar, 1);
  e.Calendar.DAY1 = 1;
  e.Calendar.DAY3 = ObjectSet::Range(1, 31);
  v.push_back(e);
  e = Blank(KindVoidOfCourse);
  e.VoidOfCourse.VC0 = 1;
  e.VoidOfCourse.VC1 = kPlanets;
  e.VoidOfCourse.VC2 = ObjectSet::Range(1, 5);
  v.push_back(e);
  e = Blank(KindPictureAspect);
  auto& p = e.PictureAspect;
  p.PT1 = 0, p.PT2 = 1, p.PT3 = 2, p.PT35 = 3;
  p.PT4 = 0, p.PT5 = 0, p.PT6 = 1, p.PT65 = 2;
  p.PT7 = ObjectSet::Range(1, 5);
  p.PT8 = kPlanets;
  p.PT9 = 2;
  p.PT10 = 2;
  p.PT11 = 1;
  v.push_back(e);
  return v;
}

// One event of each of kinds 0, 1 and 4 to 7 over the ten planets.
std::vector<std::pair<const char*, EventRecord>> MotionKinds() {
  std::vector<std::pair<const char*, EventRecord>> v;
  EventRecord e = Blank(KindZodiac);
  e.Zodiac.P0 = 1;
  e.Zodiac.P1 = kPlanets;
  e.Zodiac.P3 = ObjectSet::Range(1, 12);
  v.push_back({"zodiac, 10 planets in 12 signs", e});
  // The record is deliberately not blanked here: this case is the previous one plus P2, and the
  // next is this one with _CM = 1. The order of these lines therefore matters.
  e.Zodiac.P2 = ObjectSet::Range(1, 12);
  v.push_back({"zodiac, 10 planets in 12 signs or natal houses", e});
  e._CM = 1;
  v.push_back({"zodiac ingress, 10 planets, signs and houses", e});
  e = Blank(KindDirectRetro);
  e.DirectRetro.V0 = 1;
  e.DirectRetro.V1 = kPlanets;
  e.DirectRetro.V4 = MotionRetrograde;
  v.push_back({"direct/retro, 10 planets", e});
  // V0, V1 and V4 stay as set for the case before, and only _CM and V3 are new.
  e._CM = 1;
  e.DirectRetro.V3 = Accelerate | SlowDown;
  v.push_back({"stations and accelerations, 10 planets", e});
  e = Blank(KindPosition);
  e.Position.C0 = 1;
  e.Position.C1 = kPlanets;
  e.Position.C2 = ObjectSet::Range(1, 12);
  e.Position.C4 = 10;
  e.Position.C5 = 12;
  v.push_back({"position, 10 planets x 12 sectors", e});
  e = Blank(KindSpeed);
  e.Speed.V1 = 1;
  e.Speed.V2 = kPlanets;
  e.Speed.V4 = 0.5;
  e.Speed.V5 = 1.5;
  e.Speed.V6 = 2;
  v.push_back({"speed, 10 planets", e});
  e = Blank(KindSpeedDifference);
  e.SpeedDifference.D1 = 1;
  e.SpeedDifference.D3 = kPlanets;
  e.SpeedDifference.D5 = 0.5;
  e.SpeedDifference.D6 = 1.5;
  e.SpeedDifference.D7 = 2;
  v.push_back({"speed difference, Sun x 10 planets", e});
  e = Blank(KindPlanetaryPhase);
  e.PlanetaryPhase.F0 = 1;
  e.PlanetaryPhase.F1 = 1;
  e.PlanetaryPhase.F2 = ObjectSet::Range(1, 8);
  e.PlanetaryPhase.F3 = ObjectSet::Range(1, 3);
  v.push_back({"Moon phase, 8 phases", e});
  return v;
}

// One event of each of the kinds 17 to 41 that the sky or the calendar decides.
std::vector<std::pair<const char*, EventRecord>> WholeSkyKinds() {
  std::vector<std::pair<const char*, EventRecord>> v;
  EventRecord e = Blank(KindFirstPlanetBefore);
  // The braced lists here and below fill the fields by position, so they depend on the order in
  // which each record declares its members.
  e.FirstPlanetBefore = {1, 4, 5};
  v.push_back({"first planet before", e});
  e = Blank(KindInterception);
  e.Interception.IPL1 = 1;
  e.Interception.IPL2 = 4;
  v.push_back({"interception (natal houses)", e});
  e = Blank(KindZodiacReception);
  e.ZodiacReception = {1, 0, 4};
  v.push_back({"zodiac reception", e});
  e = Blank(KindHouseReception);
  e.HouseReception = {0, 1, 7};
  v.push_back({"house reception (natal)", e});
  e = Blank(KindRuleStatus);
  e.RuleStatus.RS1 = 1;
  e.RuleStatus.RS2 = 1;
  e.RuleStatus.RS3 = 3;
  e.RuleStatus.RS7 = 7;
  e.RuleStatus.RS8 = ObjectSet::Range(1, 5);
  e.RuleStatus.RS9 = 5;
  v.push_back({"rule status, aspect to another rule", e});
  e = Blank(KindStellium);
  // The 4 and the 10 are the label's four planets within ten degrees, and MissingValue in the
  // sixth place is how the event says that it has no centre.
  e.Stellium = {1, 1, kPlanets, 4, 10, foundation::MissingValue, 0};
  v.push_back({"stellium of 4 in 10 degrees, no centre", e});
  e = Blank(KindDignity);
  e.Dignity.PD1 = 1;
  e.Dignity.PD4 = kPlanets;
  v.push_back({"dignity, 10 planets", e});
  e = Blank(KindMoonAspect);
  e.MoonAspect.MA1 = 1;
  e.MoonAspect.MA3 = e.MoonAspect.MA3A = kPlanets;
  e.MoonAspect.MA5 = ObjectSet::Range(1, 5);
  v.push_back({"Moon's first aspect", e});
  e = Blank(KindDistance);
  e.Distance.ZA1 = e.Distance.ZA4 = 1;
  // The same ten planets on both sides give 10 x 9 / 2 = 45 different pairs, and the twelve
  // distances 0 to 11 make up the rest of the label.
  e.Distance.ZA2 = e.Distance.ZA5 = kPlanets;
  e.Distance.ZA9 = ObjectSet::Range(0, 11);
  v.push_back({"sign distance, 45 pairs x 12", e});
  e = Blank(KindAge);
  e.Age = {0, 100, 0};
  v.push_back({"age", e});
  e = Blank(KindStaticCycle);
  e.StaticCycle.NEV1 = 1;
  e.StaticCycle.NEV2 = 1;
  v.push_back({"barycentre", e});
  e = Blank(KindAngleFunction);
  e.AngleFunction = {1, 4, 5, 0, 0, 3, 1};
  v.push_back({"angle function, maximum", e});
  e = Blank(KindBeforeAfter);
  v.push_back({"before/after", e});
  e = Blank(KindWavelet);
  e.Wavelet = {30, 0, 20, 0};
  v.push_back({"wavelet", e});
  return v;
}

struct Case {
  // Points to a string literal, so it stays valid after the vector that the case was copied from
  // is gone.
  const char* name;
  EventRecord event;
};

// The position in this list is the benchmark's argument: 7 cases here, then 8, 9 and 14 from the
// three helpers, which makes 38 cases with arguments 0 to 37. Inserting a case shifts the
// arguments of those behind it.
std::vector<Case> KindCases() {
  std::vector<Case> cases = {
      {"aspect, one pair", Aspects({0}, 1, {1}, {1}, 6)},
      {"aspects, 10 x 10 planets, 5 aspects", Aspects(kPlanets, 1, kPlanets, ObjectSet::Range(1, 5), 6)},
      {"aspects, 10 transit x 10 natal, 5 aspects",
       Aspects(kPlanets, 0, kPlanets, ObjectSet::Range(1, 5), 6)},
      {"aspects culmination, 10 x 10, 5 aspects",
       Aspects(kPlanets, 1, kPlanets, ObjectSet::Range(1, 5), 0, 1)},
      {"middle points, 10 x 10 pairs x 3, conjunction", MiddlePoints({0, 1, 4}, 1, 1.5)},
      {"angle difference, 10 x 10", AngleDifference(90, 1)},
      {"angle difference culmination, 10 x 10", AngleDifference(90, 0, 1)},
  };
  // Needs a name for each event of KindsNineToSixteen, in the same order, since the loop below
  // indexes it without a bounds check.
  const char* names[] = {"orbit, 9 planets x 6 points", "patterns, 10 kinds x 10 planets",
                         "back/front, 10 planets",      "between, 10 planets",
                         "towards/from, 10 planets",    "calendar ingress, 31 days",
                         "void of course",              "picture, 10 planets x 5 aspects"};
  int i = 0;
  for (const EventRecord& e : KindsNineToSixteen()) cases.push_back({names[i++], e});
  for (const auto& [name, e] : MotionKinds()) cases.push_back({name, e});
  for (const auto& [name, e] : WholeSkyKinds()) cases.push_back({name, e});
  return cases;
}

void BM_ScanOneBar(benchmark::State& state) {
  const Grid& grid = TheGrid();
  // Copied by value, because the vector is a temporary that ends with this statement and a
  // reference into it would dangle.
  const Case c = KindCases()[state.range(0)];
  const auto scan = PrepareEventScan(c.event);
  const ScanSettings settings = grid.Settings();
  int64_t j = 0;
  double total = 0;
  // Each iteration moves on one bar, so the result averages over changing skies. Building the
  // moment is inside the measured time, preparing the scan is not.
  for (auto _ : state) total += scan->Scan(grid.Moment(j++), settings).Total;
  benchmark::DoNotOptimize(total);
  state.SetLabel(c.name);
}
// DenseRange includes its upper end, hence the minus one. KindCases already runs here during
// static initialisation, so kPlanets must stay defined above this line.
BENCHMARK(BM_ScanOneBar)
    ->DenseRange(0, static_cast<int>(KindCases().size()) - 1)
    ->Unit(benchmark::kNanosecond);

// The model of 51 events.
std::vector<EventRecord> Model() {
  std::vector<EventRecord> m;
  // Aspects 1 to 5 come up three times each. The second side is 0 for i = 0, 3, 6, 9 and 12, and
  // _CM is 1 for i = 3, 7 and 11.
  for (int i = 0; i < 15; ++i)
    m.push_back(Aspects(kPlanets, i % 3 == 0 ? 0 : 1, kPlanets, {1 + i % 5}, 6, i % 4 == 3));
  // The point pairs wrap round within the ten planets: i = 8 gives objects 8 and 1.
  for (int i = 0; i < 10; ++i) m.push_back(MiddlePoints({i % 10, (i + 3) % 10}, 1 + i % 5, 1.5));
  // Angles run from 0 to 270 in steps of 30, with _CM = 1 for the odd i.
  for (int i = 0; i < 10; ++i) m.push_back(AngleDifference(30.0 * i, 1, i % 2));
  // Two rounds of eight bring the total to 15 + 10 + 10 + 16 = 51, the number in the benchmark's
  // name.
  for (int r = 0; r < 2; ++r)
    for (const EventRecord& e : KindsNineToSixteen()) m.push_back(e);
  return m;
}

// Argument: the number of threads (1 serially).
void BM_ModelOf51EventsOver500000Bars(benchmark::State& state) {
  const Grid& grid = TheGrid();
  const ScanSettings settings = grid.Settings();
  std::vector<EventScan> scans;
  for (const EventRecord& e : Model()) scans.push_back(*PrepareEventScan(e));
  constexpr int64_t kBars = 500000;
  // One float per event and bar: 51 x 500,000 is 25.5 million values, about 102 MB, allocated
  // before timing starts.
  std::vector<float> series(kBars * scans.size());
  // The argument only chooses between the two paths. Its value is not passed to ForPieces, so 8
  // does not itself set the number of threads.
  const bool parallel = state.range(0) > 1;
  for (auto _ : state) {
    // Takes the half-open range from first to last. The scans, settings and grid are shared
    // between the pieces.
    auto body = [&](int64_t first, int64_t last) {
      for (int64_t j = first; j < last; ++j) {
        // Made once per bar and used for all the events, unlike the single-kind benchmark, which
        // builds a moment for each scan.
        const ScanMoment m = grid.Moment(j);
        // Each event has its own run of kBars values: event 2 at bar 10 lands at 1,000,010. Pieces
        // with separate bar ranges therefore never write the same element.
        for (size_t i = 0; i < scans.size(); ++i)
          series[i * kBars + j] = static_cast<float>(scans[i].Scan(m, settings).Total);
      }
    };
    // The second argument comes to 500,000 x 51 x 100 = 2.55 thousand million, too large for a
    // 32-bit int, so the product must stay in int64_t.
    if (parallel)
      foundation::ForPieces(kBars, kBars * static_cast<int64_t>(scans.size()) * 100, body);
    else
      body(0, kBars);
    benchmark::DoNotOptimize(series.data());
  }
  state.SetLabel(std::to_string(scans.size()) + " events, " +
                 (parallel ? "on the worker threads" : "serially"));
}
// Wall-clock time is needed because the main thread's CPU time would leave out the work done on
// other threads.
BENCHMARK(BM_ModelOf51EventsOver500000Bars)
    ->Arg(1)
    ->Arg(8)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
