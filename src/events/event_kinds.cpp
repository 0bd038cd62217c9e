/*
 * Answers questions about an event record according to its kind: is it graded or continuous, which
 * objects and aspects does it need, can it be turned into a moment. The answers come from the
 * table kOps, one row of functions per kind; the public functions find the row from the record's
 * _T through OpsOf, forward the call, and give a fallback when there is no row. Object needs are
 * gathered by passing the caller's two sets to the row inside a Needs. Speed classes, picture
 * texts and the slots allowed per coordinate work from constant tables of their own.
 * MakeCulminationEvent is the one public function that changes the record.
 */
#include "events/event_kinds.h"

#include <cmath>
#include <optional>

#include "events/event_fields.h"
#include "events/orb_strength.h"
#include "events/planet_status_filter.h"
#include "events/price_change.h"
#include "events/user_wave.h"
#include "foundation/chart_record.h"
#include "foundation/missing_value.h"

namespace events {

namespace {

constexpr ObjectSet kCusps =
    ObjectSet::Range(foundation::SlotFirstCusp, foundation::SlotLastCusp);
constexpr ObjectSet kPlanets = ObjectSet::Range(foundation::SlotSun, foundation::SlotPluto);

// An empty set fails too, so a side without objects does not make a single pair.
bool HasOneMember(const ObjectSet& S) { return foundation::CountObjectSet(S) == 1; }

// The sets EventObjectSets fills, and the ways the kinds add to them.
struct Needs {
  // These refer to the caller's own sets, so a row's additions land there directly. A row can also
  // assign instead of adding: KindWave replaces the whole transit set.
  ObjectSet& Natal;
  ObjectSet& Transit;

  // S to the set of chart selector Chart: 0 natal, 1 transit, any other nothing.
  void By(uint8_t Chart, const ObjectSet& S) {
    if (Chart == ChartNatal)
      Natal |= S;
    else if (Chart == ChartTransit)
      Transit |= S;
  }
  // The cusps to the natal chart for Chart 0, to the transit moment for any other value.
  void CuspsOf(uint8_t Chart) { (Chart == ChartNatal ? Natal : Transit) |= kCusps; }
  // The cusps a status filter needs: those of the chart of its house set and of its ruled-house
  // set, each when the set is in use.
  void FilterCusps(const PlanetStatusFilter& F) {
    // The house set and the ruled-house set may belong to different charts, so both flags can be
    // set for one filter and are tested independently.
    const CuspNeeds needs = PlanetStatusCuspNeeds(F);
    if (needs.Natal) Natal |= kCusps;
    if (needs.Transit) Transit |= kCusps;
  }
};

// A property of the record alone, and one that may depend on the engine's options.
using Property = bool (*)(const EventRecord&);
using Test = bool (*)(const EventRecord&, const EventOptions&);

// Never and Always each come in two overloads; the type of the member a row assigns, Property or
// Test, selects which one is taken.
bool Never(const EventRecord&) { return false; }
bool Always(const EventRecord&) { return true; }
bool Never(const EventRecord&, const EventOptions&) { return false; }
bool Always(const EventRecord&, const EventOptions&) { return true; }
// Graded while it holds; its culmination is a moment.
bool WhileHolding(const EventRecord& e, const EventOptions&) { return e._CM == 0; }
bool ByWaveletOption(const EventRecord&, const EventOptions& o) { return o.WaveletSubOptimization; }
// No value means the kind has no shape of its own, and EventOrbShape then falls back to the orb
// figure it was given.
std::optional<uint8_t> ProgramShape(const EventRecord&) { return std::nullopt; }
ObjectSet NoAspects(const EventRecord&) { return {}; }
std::optional<EventSides> NoSides(const EventRecord&) { return std::nullopt; }
void NoObjects(const EventRecord&, Needs&) {}

// The culmination forms: the kind has none; the event is a moment already; the flag is set
// (after the kind's own change).
bool NoCulmination(EventRecord&) { return false; }
bool AlreadyMoment(EventRecord&) { return true; }
bool SetCulmination(EventRecord& e) {
  e._CM = 1;
  return true;
}

// An operation every row must give: it has no default, so a row (or a whole kind) without it
// does not compile.
template <typename Fn>
struct Given {
  // Must stay implicit and a template. Rows write a lambda straight after the equals sign; going
  // from lambda to function pointer and then to Given would take two user-defined conversions, and
  // C++ allows only one implicitly. Taking the lambda's own type leaves the pointer conversion to
  // the initializer of Call.
  template <typename F>
  constexpr Given(F f) : Call(f) {}
  Fn Call;
};

// The per-kind operations. A row leaves out what the kind answers with the common "no"
// (not graded, not continuous, not a single pair, the orb figure's shape, no aspects); the
// culmination form and the objects are given by every row.
struct KindOps {
  // The default matches no index, so a row that leaves out its kind fails the check in
  // RowsInKindOrder.
  int Kind = -1;
  Test Graded = Never;      // the strength lies between 0 and 1
  Property Continuous = Never;  // the value is a continuous function of time
  Test SinglePair = Never;  // asked only while the event holds (_CM 0)
  std::optional<uint8_t> (*OrbShape)(const EventRecord&) = ProgramShape;
  // Returns whether the event can stand as a moment, and may change the record on the way.
  Given<bool (*)(EventRecord&)> Culminate;
  Given<void (*)(const EventRecord&, Needs&)> AddObjects;
  ObjectSet (*Aspects)(const EventRecord&) = NoAspects;
  std::optional<EventSides> (*Sides)(const EventRecord&) = NoSides;
};

// The position in the table is the kind's number. Designated initializers must follow the order in
// which KindOps declares its members, and a table that is too short does not compile, because
// Given has no default constructor.
constexpr std::array<KindOps, NumEventKinds> kOps = {{
    {.Kind = KindZodiac,
     .Culminate = [](EventRecord& e) { e.Zodiac.P6 = 0; return SetCulmination(e); },
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.Zodiac;
           n.By(p.P0, p.P1);
           // P2 counts here only as empty or not: one member is enough to require all the cusps of
           // the chart P5 selects.
           if (!p.P2.IsEmpty()) n.CuspsOf(p.P5);
         }},
    {.Kind = KindDirectRetro,
     .Culminate = SetCulmination,
     .AddObjects = [](const EventRecord& e, Needs& n) {
       n.By(e.DirectRetro.V0, e.DirectRetro.V1);
     }},
    {.Kind = KindAspects,
     .Graded = WhileHolding,
     .SinglePair =
         [](const EventRecord& e, const EventOptions&) {
           // Both sides must hold exactly one object; two objects on one side already mean two
           // possible pairs.
           return HasOneMember(e.Aspects.A1) && HasOneMember(e.Aspects.A4);
         },
     .Culminate = SetCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.Aspects;
           n.By(p.A0, p.A1);
           n.By(p.A3, p.A4);
           // The status filters can require cusps even when neither side names one, and in a chart
           // other than that of the side they filter.
           n.FilterCusps(p.A11);
           n.FilterCusps(p.A44);
         },
     .Aspects = [](const EventRecord& e) { return e.Aspects.A2; },
     .Sides = [](const EventRecord& e) -> std::optional<EventSides> {
       const auto& p = e.Aspects;
       // This is the one row that gives a sixth value; the other rows with sides leave it at its
       // default.
       return EventSides{p.A0, p.A1, p.A3, p.A4, p.V7, p.A9};
     }},
    {.Kind = KindMiddlePoints,
     .Graded = WhileHolding,
     .SinglePair =
         [](const EventRecord& e, const EventOptions&) {
           const auto& p = e.MiddlePoints;
           // M1 and M2 share the chart selector M0, while M5 has its own in M4. All three sets
           // need exactly one member, since a second one in either half would give a second middle
           // point.
           return HasOneMember(p.M1) && HasOneMember(p.M2) && HasOneMember(p.M5);
         },
     .Culminate = SetCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.MiddlePoints;
           n.By(p.M0, p.M1 | p.M2);
           n.By(p.M4, p.M5);
         },
     .Aspects = [](const EventRecord& e) { return e.MiddlePoints.M3; }},
    {.Kind = KindPosition,
     .Culminate = [](EventRecord& e) { e.Position.C5 = e.Position.C4; return SetCulmination(e); },
     .AddObjects = [](const EventRecord& e, Needs& n) { n.By(e.Position.C0, e.Position.C1); },
     .Sides = [](const EventRecord& e) -> std::optional<EventSides> {
       const auto& p = e.Position;
       // The kind has one chart and one set, so the same pair stands for both sides. KindSpeed
       // does likewise.
       return EventSides{p.C0, p.C1, p.C0, p.C1, p.C3};
     }},
    {.Kind = KindSpeed,
     .Culminate = [](EventRecord& e) { e.Speed.V5 = e.Speed.V4; return SetCulmination(e); },
     .AddObjects = [](const EventRecord& e, Needs& n) { n.By(e.Speed.V1, e.Speed.V2); },
     .Sides = [](const EventRecord& e) -> std::optional<EventSides> {
       const auto& p = e.Speed;
       return EventSides{p.V1, p.V2, p.V1, p.V2, p.V3};
     }},
    {.Kind = KindSpeedDifference,
     .Culminate =
         [](EventRecord& e) {
           // The second value is made equal to the first before the flag is set, and its old
           // content is lost. KindPosition and KindSpeed do the same with C4 to C5 and V4 to V5.
           e.SpeedDifference.D6 = e.SpeedDifference.D5;
           return SetCulmination(e);
         },
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.SpeedDifference;
           // D2 is a single slot and D3 a set; wrapping the slot in a set lets both go to the
           // chart D1 in one call.
           n.By(p.D1, p.D3 | ObjectSet{p.D2});
         }},
    {.Kind = KindPlanetaryPhase,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {  // the Sun and the Moon always
           const auto& p = e.PlanetaryPhase;
           n.By(p.F1, ObjectSet{foundation::SlotSun, foundation::SlotMoon, p.F0});
         }},
    {.Kind = KindAngleDifference,
     .Graded = WhileHolding,
     .SinglePair =
         [](const EventRecord& e, const EventOptions&) {
           return HasOneMember(e.AngleDifference.AN2) && HasOneMember(e.AngleDifference.AN4);
         },
     .Culminate = [](EventRecord& e) { e.AngleDifference.AN6 = 0; return SetCulmination(e); },
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.AngleDifference;
           n.By(p.AN1, p.AN2);
           n.By(p.AN3, p.AN4);
         },
     .Sides = [](const EventRecord& e) -> std::optional<EventSides> {
       const auto& p = e.AngleDifference;
       return EventSides{p.AN1, p.AN2, p.AN3, p.AN4, p.AN7};
     }},
    {.Kind = KindOrbit,
     .Culminate = [](EventRecord& e) { e.Orbit.O4 = 0; return SetCulmination(e); },
     .AddObjects = [](const EventRecord& e, Needs& n) { n.By(e.Orbit.O1, e.Orbit.O2); }},
    {.Kind = KindPatterns,
     .Graded = WhileHolding,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.Patterns;
           n.By(p.F1, p.F2);
           n.By(p.F3, p.F4);
           n.FilterCusps(p.F2A);
         }},
    {.Kind = KindBackFront,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.BackFront;
           n.By(p.LR1, p.LR2);
           n.By(p.LR3, ObjectSet{p.LR4});
         },
     .Sides = [](const EventRecord& e) -> std::optional<EventSides> {
       const auto& p = e.BackFront;
       // The coordinate is fixed here, not read from the record.
       return EventSides{p.LR1, p.LR2, p.LR3, ObjectSet{p.LR4}, CoordGeoLongitude};
     }},
    {.Kind = KindBetween,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.Between;
           n.By(p.BT1, p.BT2);
           n.By(p.BT3, ObjectSet{p.BT4, p.BT5});
         }},
    {.Kind = KindTowardsFrom,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.TowardsFrom;
           n.By(p.CT1, p.CT2);
           n.By(p.CT3, ObjectSet{p.CT4});
         },
     .Sides = [](const EventRecord& e) -> std::optional<EventSides> {
       // Geocentric, heliocentric or phase; in mundo names no coordinate of the two.
       const auto& p = e.TowardsFrom;
       constexpr int kCoordinates[] = {CoordGeoLongitude, CoordHelioLongitude, CoordPhaseAngle};
       // CT0 values 0, 1 and 2 index the table; above that the answer is -1, which also keeps the
       // lookup inside the array.
       return EventSides{p.CT1, p.CT2, p.CT3, ObjectSet{p.CT4}, p.CT0 <= 2 ? kCoordinates[p.CT0] : -1};
     }},
    {.Kind = KindCalendar, .Culminate = SetCulmination, .AddObjects = NoObjects},
    {.Kind = KindVoidOfCourse,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {  // the Moon always
           n.By(e.VoidOfCourse.VC0, e.VoidOfCourse.VC1 | ObjectSet{foundation::SlotMoon});
         }},
    {.Kind = KindPictureAspect,
     .Graded = WhileHolding,
     .SinglePair = Always,
     .Culminate = [](EventRecord& e) { e.PictureAspect.PT10 = 0; return SetCulmination(e); },
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.PictureAspect;
           const ObjectSet formula{p.PT1, p.PT2, p.PT3, p.PT35};
           // PT9 is not a selector that By could take, since it places both groups at once: 0 and
           // 1 split them between the charts, 2 puts both in transit, 3 both in natal. Another
           // value adds nothing.
           switch (p.PT9) {  // which of the formula and the aspected objects is natal
             case 0:
               n.Natal |= p.PT8;
               n.Transit |= formula;
               break;
             case 1:
               n.Natal |= formula;
               n.Transit |= p.PT8;
               break;
             case 2: n.Transit |= formula | p.PT8; break;
             case 3: n.Natal |= formula | p.PT8; break;
             default: break;
           }
         },
     .Aspects = [](const EventRecord& e) { return e.PictureAspect.PT7; }},
    {.Kind = KindFirstPlanetBefore,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.FirstPlanetBefore;
           // The whole block of planets is needed whichever slots FPB2 and FPB3 name; a named
           // planet already in it changes nothing.
           n.By(p.FPB1, kPlanets | ObjectSet{p.FPB2, p.FPB3});
         }},
    {.Kind = KindInterception,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.Interception;
           n.By(p.IPL1, ObjectSet{p.IPL2});
           // The two selectors are read differently: an IPL1 other than 0 or 1 adds no object, but
           // any IPL3 other than 0 asks for the transit cusps.
           n.CuspsOf(p.IPL3);
         }},
    {.Kind = KindZodiacReception,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.ZodiacReception;
           n.By(p.ZR1, ObjectSet{p.ZR2, p.ZR3});
         }},
    {.Kind = KindHouseReception,
     .Culminate = NoCulmination,
     .AddObjects = [](const EventRecord& e, Needs& n) {
       n.By(e.HouseReception.HR1, kPlanets | kCusps);
     }},
    {.Kind = KindRuleStatus,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           // Planets and cusps have separate selectors, so RS1 = 1 with RS1A = 0 asks for
           // transiting planets and natal cusps.
           n.By(e.RuleStatus.RS1, kPlanets);
           n.By(e.RuleStatus.RS1A, kCusps);
         },
     .Aspects =
         [](const EventRecord& e) {  // only the sub-kind "aspect to another rule"
           return e.RuleStatus.RS3 == 3 ? e.RuleStatus.RS8 : ObjectSet{};
         }},
    {.Kind = KindTerm,
     .Graded = WhileHolding,
     .Culminate = [](EventRecord& e) { e.Term.MM4 = 0; return SetCulmination(e); },
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           ObjectSet named;
           // Fills the set from the letters in the term's text, so the objects needed follow from
           // the text itself and not from a stored set.
           GlyphTextToObjects(e.Term.MM3.Bytes(), named);
           n.By(e.Term.MM1, named);
         }},
    {.Kind = KindStellium,
     .Culminate = NoCulmination,
     .AddObjects = [](const EventRecord& e, Needs& n) { n.By(e.Stellium.IS1, e.Stellium.IS3); }},
    {.Kind = KindDignity,
     .Culminate = NoCulmination,
     .AddObjects = [](const EventRecord& e, Needs& n) { n.By(e.Dignity.PD1, e.Dignity.PD4); }},
    {.Kind = KindMoonAspect,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.MoonAspect;
           n.By(p.MA1, p.MA3 | p.MA3A | kPlanets);
           n.FilterCusps(p.MA4);
         },
     .Aspects = [](const EventRecord& e) { return e.MoonAspect.MA5; }},
    {.Kind = KindAsteroidAspect,
     .Graded = WhileHolding,
     .SinglePair =
         [](const EventRecord& e, const EventOptions&) {
           // A number of 0 marks an unused place. The places are counted rather than only the
           // first one tested, because the single number may stand in any of them.
           int numbers = 0;
           for (int i = 0; i < AsteroidSlots; ++i)
             if (AsteroidNumber(e.AsteroidAspect, i) != 0) ++numbers;
           return numbers == 1;
         },
     .Culminate = [](EventRecord& e) { e.AsteroidAspect.ATA6 = 0; return SetCulmination(e); },
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           n.By(e.AsteroidAspect.ATA4, e.AsteroidAspect.ATA5);
         },
     .Aspects = [](const EventRecord& e) { return e.AsteroidAspect.ATA3; }},
    {.Kind = KindDistance,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.Distance;
           n.By(p.ZA1, p.ZA2);
           n.FilterCusps(p.ZA3);
           n.By(p.ZA4, p.ZA5);
           n.FilterCusps(p.ZA6);
           // These cusps come on top of any the two filters asked for, and from the chart ZA8
           // selects.
           if (p.ZA7 == 1) n.By(p.ZA8, kCusps);  // distance in houses
         }},
    {.Kind = KindReserved28, .Culminate = AlreadyMoment, .AddObjects = NoObjects},
    {.Kind = KindAge, .Culminate = NoCulmination, .AddObjects = NoObjects},
    {.Kind = KindStaticCycle,
     .Graded = WhileHolding,
     .Continuous = Always,
     .Culminate = NoCulmination,
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.StaticCycle;
           // Sub-kinds 1 to 3 need slot 0 and slots 2 to 9, leaving out slot 1. Sub-kind 5 needs
           // all the planets, and the remaining ones, 0 among them, add nothing.
           if (p.NEV1 >= 1 && p.NEV1 <= 3)  // the barycentre sub-kinds
             n.By(p.NEV2, ObjectSet{0} | ObjectSet::Range(2, 9));
           else if (p.NEV1 == 5)
             n.By(p.NEV2, kPlanets);
         }},
    {.Kind = KindAngleFunction,
     .Graded =  // max, min, extremum
     [](const EventRecord& e, const EventOptions&) {
       // NUMANGL6 splits the kind in three: 0 to 2 are continuous, 3 to 5 are graded and already
       // moments, and 6 is a moment without a grade. The ranges here, in Continuous and in
       // Culminate must be changed together.
       return e.AngleFunction.NUMANGL6 >= 3 && e.AngleFunction.NUMANGL6 <= 5;
     },
     .Continuous = [](const EventRecord& e) { return e.AngleFunction.NUMANGL6 <= 2; },
     .Culminate =  // max, min, extremum and zero are moments already
     [](EventRecord& e) { return e.AngleFunction.NUMANGL6 >= 3 && e.AngleFunction.NUMANGL6 <= 6; },
     .AddObjects =
         [](const EventRecord& e, Needs& n) {
           const auto& p = e.AngleFunction;
           n.By(p.NUMANGL1, ObjectSet{p.NUMANGL2, p.NUMANGL3});
         }},
    {.Kind = KindPlanetaryHours, .Culminate = SetCulmination, .AddObjects = NoObjects},
    {.Kind = KindExperimental,
     .Graded = WhileHolding,
     .Continuous = Always,
     .Culminate = NoCulmination,
     .AddObjects = NoObjects},
    {.Kind = KindPriceRegression,
     .Graded = Always,
     .Culminate = NoCulmination,
     .AddObjects = NoObjects},
    {.Kind = KindBarProportions, .Culminate = NoCulmination, .AddObjects = NoObjects},
    {.Kind = KindPricePatterns, .Culminate = AlreadyMoment, .AddObjects = NoObjects},
    {.Kind = KindPriceItself, .Culminate = AlreadyMoment, .AddObjects = NoObjects},
    {.Kind = KindReservedPrice, .Culminate = AlreadyMoment, .AddObjects = NoObjects},
    {.Kind = KindBeforeAfter, .Culminate = AlreadyMoment, .AddObjects = NoObjects},
    {.Kind = KindWavelet,
     .Graded = ByWaveletOption,
     .SinglePair = ByWaveletOption,
     .OrbShape =
         [](const EventRecord& e) -> std::optional<uint8_t> {
           // Two values of INTERACT_4 bring their own shape and override the orb figure; any other
           // leaves the choice to the figure.
           if (e.Wavelet.INTERACT_4 == 0) return OrbShapeSynodic;
           if (e.Wavelet.INTERACT_4 == 1) return OrbShapeMexicanHat;
           return std::nullopt;
         },
     .Culminate = AlreadyMoment,
     .AddObjects = NoObjects},
    {.Kind = KindWave,
     .Graded = Always,
     .Continuous = Always,
     .Culminate = NoCulmination,
     .AddObjects = [](const EventRecord& e, Needs& n) { n.Transit = WaveObjects(e.Wave.UWAVE); }},
}};

// Runs at compile time. Swapped rows or a repeated kind stop the build, which is what allows OpsOf
// to use the kind as an index without searching.
consteval bool RowsInKindOrder() {
  for (int k = 0; k < NumEventKinds; ++k)
    if (kOps[k].Kind != k) return false;
  return true;
}
static_assert(RowsInKindOrder(), "every kind has its row, in kind order");

// The operations of a kind; nullptr above 41.
const KindOps* OpsOf(uint8_t Kind) { return Kind < NumEventKinds ? &kOps[Kind] : nullptr; }

// Speed thresholds (slowest and fastest normal motion, degrees a day) of slots 0..14 for the
// longitude and right-ascension coordinates.
struct SpeedRange {
  double Low;
  double High;
};
// Indexed by slot, so the order matters. The fractions are arc minutes over 60: 59.0 / 60 is 59
// minutes a day and 7.0 / 60 is 7. One operand has to be a double, as 1 / 12 in integers would be
// 0.
constexpr std::array<SpeedRange, 15> kSpeedThresholds = {{
    {59.0 / 60, 1},
    {12, 27.0 / 2},
    {1.0 / 12, 3.0 / 2},
    {1.0 / 12, 2.0 / 3},
    {1.0 / 15, 1.0 / 2},
    {1.0 / 30, 7.0 / 60},
    {1.0 / 40, 1.0 / 20},
    {1.0 / 180, 1.0 / 30},
    {1.0 / 180, 1.0 / 40},
    {1.0 / 180, 1.0 / 60},
    {1.0 / 60, 1.0 / 20},
    {1.0 / 15, 1.0 / 5},
    {1.0 / 15, 1.0 / 5},
    {1.0 / 15, 1.0 / 5},
    {1.0 / 15, 1.0 / 5},
}};

// The index is the coefficient code. Code 2, the zero, has a text here, but PictureTermText drops
// its term.
constexpr std::array<std::string_view, 7> kPictureCoefficients = {"+",    "-",    "0",   "+1/2",
                                                                  "-1/2", "+1/3", "-1/3"};

// The slots each coordinate allows.
constexpr ObjectSet AllowedObjects(int Coordinate) {
  switch (Coordinate) {
    case CoordGeoLongitude:
    case CoordSidereal: return ObjectSet::Range(0, foundation::NumObjectSlots - 1);
    case CoordRightAscension:
    case CoordGeoSpheric:
    case CoordGeoLatitude:
    case CoordDeclination:
    case CoordHelioLatitude:
    case CoordMundane: return ObjectSet::Range(0, 14);
    case CoordHelioLongitude:
      return ObjectSet{0, foundation::SlotNorthNode, foundation::SlotPlanetaryPicture} |
             ObjectSet::Range(2, 14);
    // The phase angle leaves out slot 0, and the pair phase below leaves out slots 0 and 1.
    case CoordPhaseAngle: return ObjectSet::Range(1, 9);
    case CoordPairPhase3D: return ObjectSet::Range(2, 9);
    default: return {};
  }
}

// The same as bits of slots 0..39, for the scans' many questions.
constexpr std::array<uint64_t, NumCoordinateCodes> kAllowedMasks = [] {
  // Bit s stands for slot s: slots 1 to 9 of CoordPhaseAngle give 0x3FE. The shifted 1 must be 64
  // bits wide, because slots reach 39 and an int has no such bit.
  std::array<uint64_t, NumCoordinateCodes> masks{};
  for (int c = 0; c < NumCoordinateCodes; ++c)
    for (int s = 0; s < foundation::NumObjectSlots; ++s)
      if (AllowedObjects(c).Contains(s)) masks[c] |= uint64_t{1} << s;
  return masks;
}();

}  // namespace

// A kind without a row counts as not graded; the two-step test also protects the call through the
// pointer.
bool IsGradedEvent(const EventRecord& Event, const EventOptions& Options) {
  const KindOps* ops = OpsOf(Event._T);
  return ops && ops->Graded(Event, Options);
}

bool IsContinuousEvent(const EventRecord& Event) {
  const KindOps* ops = OpsOf(Event._T);
  return ops && ops->Continuous(Event);
}

bool IsConstantEvent(const EventRecord& Event) {
  // Sub-kind 0 also passes IsContinuousEvent, so being constant has to be asked for separately.
  return Event._T == KindStaticCycle && Event.StaticCycle.NEV1 == 0;
}

std::optional<EventSides> EventSidesOf(const EventRecord& Event) {
  const KindOps* ops = OpsOf(Event._T);
  // An empty result can mean an unknown kind or a known one without two sides; the caller cannot
  // tell them apart.
  return ops ? ops->Sides(Event) : std::nullopt;
}

bool IsSinglePairEvent(const EventRecord& Event, const EventOptions& Options) {
  const KindOps* ops = OpsOf(Event._T);
  // _CM is tested before the row is asked, so rows need no such test. That is why
  // KindPictureAspect can answer Always and still give false once its culmination flag is set.
  return Event._CM == 0 && ops && ops->SinglePair(Event, Options);
}

double EventOrb(const EventRecord& Event) {
  // The field table says where the kind keeps its orb, and the value is loaded from the raw
  // parameter bytes at that offset. A kind without an orb gives 0, so in ExceedsEventOrb any
  // positive sum exceeds it.
  const fields::Field* orb = fields::OrbField(Event._T);
  if (!orb) return 0;
  return fields::Load<double>(Event.Params + orb->Offset);
}

bool ExceedsEventOrb(const EventRecord& Event, double X, double Y) {
  // With a missing value nothing can be said to exceed the orb, so the answer is false and must
  // not be read as "within orb".
  if (foundation::IsMissing(X) || foundation::IsMissing(Y)) return false;
  // Only Y loses its sign; X counts as it is. With an orb of 2, X = 1.5 and Y = -0.5 sum to
  // exactly 2 and do not exceed it, while Y = -0.75 gives 2.25 and does.
  return X + std::fabs(Y) > EventOrb(Event);
}

uint8_t EventOrbShape(const EventRecord& Event, const chartdata::OrbFigureRecord& OrbFigure) {
  const KindOps* ops = OpsOf(Event._T);
  if (ops)
    if (const std::optional<uint8_t> own = ops->OrbShape(Event)) return *own;
  return OrbFigure.OrbFigureKind;
}

bool UsesGradedPriceChange(const EventRecord& Event) {
  // A kind may have several price fields, or none; one graded field is enough. Fields of other
  // types are skipped before loading, since their bytes are not a PriceChangeSpec.
  for (const fields::Field& f : fields::KindFields(Event._T)) {
    if (f.Kind != fields::Type::Price) continue;
    if (fields::Load<PriceChangeSpec>(Event.Params + f.Offset).Type == PriceChangeGrade)
      return true;
  }
  return false;
}

bool MakeCulminationEvent(EventRecord& Event) {
  const KindOps* ops = OpsOf(Event._T);
  // Works on the caller's record in place, so copy the event first if its earlier form is still
  // needed. On false the record is unchanged. True does not imply that _CM is 1: kinds that are
  // moments already return true without touching it.
  return ops ? ops->Culminate.Call(Event) : true;  // a kind unknown here is taken as a moment
}

uint8_t SpeedClass(uint8_t Coordinate, uint8_t Slot, double Speed) {
  // Class 2 is also the answer where no thresholds apply, for a slot of 15 or more or another
  // coordinate. This test must come before the table is indexed.
  if (Slot >= kSpeedThresholds.size()) return 2;
  if (Coordinate != CoordGeoLongitude && Coordinate != CoordRightAscension) return 2;
  const SpeedRange& r = kSpeedThresholds[Slot];
  // The lower bound belongs to class 1 and the upper one to class 2. For slot 0, with bounds
  // 0.9833 and 1, a speed of 0.99 gives 1, exactly 1 gives 2, and 0.98 gives 0. Negative speeds,
  // being below every lower bound, give 0.
  if (Speed >= r.High) return 2;
  if (Speed < r.Low) return 0;
  return 1;
}

std::string BarsBeforeText(int64_t N) {
  if (N == 0) return "NOW";
  return std::to_string(N) + " PRICE BARS BEFORE";
}

std::string_view PictureCoefficientText(int Coefficient) {
  // The range is tested on the signed value, so negative codes are caught as well. The returned
  // view points to a string literal and stays valid.
  if (Coefficient < 0 || Coefficient >= static_cast<int>(kPictureCoefficients.size())) return "";
  return kPictureCoefficients[Coefficient];
}

std::string PictureTermText(int Coefficient, std::string_view ObjectText) {
  // A zero coefficient removes the term altogether, and so does an unknown code. Otherwise the two
  // texts are joined without a space: code 3 with "X" gives "+1/2X".
  if (Coefficient == 2 || PictureCoefficientText(Coefficient).empty()) return "";
  return std::string(PictureCoefficientText(Coefficient)) + std::string(ObjectText);
}

void GlyphTextToObjects(std::string_view Text, ObjectSet& S) {
  S.Clear();
  // Each group of three characters carries its object in the third one, 'A' being member 0.
  // "..A..C" gives members 0 and 2; an incomplete group at the end is ignored.
  for (size_t i = 3; i <= Text.size(); i += 3) {
    const int c = static_cast<unsigned char>(Text[i - 1]);
    // Characters outside the range of members are skipped without ending the scan.
    if (c >= 'A' && c - 'A' <= ObjectSet::MaxMember) S.Include(c - 'A');
  }
}

uint64_t SlotsForCoordinate(int Coordinate) {
  // The cast turns a negative coordinate into a very large number, so one comparison covers both
  // ends. The result 0 means that no slot is allowed.
  return static_cast<unsigned>(Coordinate) < kAllowedMasks.size() ? kAllowedMasks[Coordinate] : 0;
}

bool ObjectSlotForCoordinate(int Coordinate, int Slot) {
  // The slot is checked first because shifting by a negative count, or by 64 or more, is
  // undefined.
  return static_cast<unsigned>(Slot) < foundation::NumObjectSlots &&
         ((SlotsForCoordinate(Coordinate) >> Slot) & 1);
}

void DefaultObjectsForCoordinate(int Coordinate, ObjectSet& S) {
  // An unknown coordinate leaves S as it was; it is not cleared.
  if (Coordinate < 0 || Coordinate >= NumCoordinateCodes) return;
  S = AllowedObjects(Coordinate);
}

bool ObjectsValidForCoordinate(int Coordinate, const ObjectSet& S) {
  // For an unknown coordinate the allowed set is empty, so only a set without slots passes. An
  // empty S passes for every coordinate.
  const ObjectSet allowed = AllowedObjects(Coordinate);
  for (int slot = 0; slot < foundation::NumObjectSlots; ++slot)
    if (S.Contains(slot) && !allowed.Contains(slot)) return false;
  return true;
}

void EventObjectSets(const EventRecord& Event, ObjectSet& Natal, ObjectSet& Transit,
                     bool WithoutCusps) {
  Natal.Clear();
  Transit.Clear();
  // WithoutCusps drops only this default block. Cusps that the event itself needs are still added
  // by its row, to either set.
  if (!WithoutCusps) Natal = kCusps;
  // Both sets must be ready before the row runs, since rows mostly add to what they find. Natal
  // and Transit must be two different objects, or the charts would mix.
  Needs needs{Natal, Transit};
  if (const KindOps* ops = OpsOf(Event._T)) ops->AddObjects.Call(Event, needs);
}

void EventAspectSet(const EventRecord& Event, ObjectSet& Aspects) {
  const KindOps* ops = OpsOf(Event._T);
  // Always overwrites the caller's set; a kind without aspects, or without a row, leaves it empty.
  Aspects = ops ? ops->Aspects(Event) : ObjectSet{};
}

int32_t PriceRegressionParam(const EventRecord& Event) {
  // Tests the kind before reading the parameter; -1 is the answer for every other kind.
  return Event._T == KindPriceRegression ? Event.PriceRegression.PRICE5 : -1;
}

std::string_view KindStatusText(int Kind, bool AsteroidEphemeris) {
  // An empty result means there is nothing to report. Only the asteroid kind depends on the flag,
  // and the text is a literal, so the view stays valid.
  if (Kind == KindAsteroidAspect && !AsteroidEphemeris)
    return "Asteroid aspects need the Swiss Ephemeris library (Debian packages libswe2.0 and "
           "swe-basic-data), which is not installed: such events never hold.";
  return {};
}

}  // namespace events
