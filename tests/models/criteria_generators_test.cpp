/*
 * Runs the criteria generators and compares the events they append with expected counts and texts.
 * A criteria struct and a CriteriaContext go into a generator, which appends EventRecords to a
 * caller's list and returns a GenerationResult; Brief then turns chosen fields of a record into
 * text for comparison. Further tests cover duplicates, orb widening, step and orb choice, the
 * event limit with its break, composite terms, saving to a file and the model profile. Several
 * tests keep one list through successive calls, so their expected numbers depend on the order of
 * those calls.
 */
#include "models/criteria_generators.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "events/event_fields.h"
#include "events/orb_strength.h"
#include "models/angle_grid_preview.h"
#include "models/composite_terms.h"
#include "models/criteria_list.h"
#include "models/model_profile.h"
#include "support/test_support.h"

namespace models {
namespace {

using events::EventRecord;
using foundation::ObjectSet;

// "KEY=value" of the named fields of an event, in the order named.
std::string Brief(const EventRecord& e, const std::vector<const char*>& keys) {
  // Keys are looked up in the field table of the event's own kind, _T, so the same key can exist
  // for one kind and not for another. A key that matches no field adds nothing to the text, and a
  // misspelt key therefore shows up as a missing piece in the comparison, not as an error of its
  // own.
  std::ostringstream out;
  for (const char* key : keys) {
    std::string_view k = key;
    // _CM is a member of the record itself and is not read through the field table and Params, so
    // it is handled before the lookup.
    if (k == "_CM") {
      out << "_CM=" << int{e._CM} << ' ';
      continue;
    }
    for (const events::fields::Field& f : events::fields::KindFields(e._T)) {
      if (k != f.Key) continue;
      // Offset counts bytes from the start of Params, so a field can be read here without knowing
      // which struct of the record it belongs to.
      const uint8_t* at = e.Params + f.Offset;
      out << k << '=';
      switch (f.Kind) {
        case events::fields::Type::Set: {
          auto s = events::fields::Load<ObjectSet>(at);
          out << '{';
          // n counts the members already printed, so a comma comes before the second and later
          // ones: {1, 5} gives "{1,5}" and an empty set gives "{}".
          for (int i = 0, n = 0; i <= ObjectSet::MaxMember; ++i)
            if (s.Contains(i)) out << (n++ ? "," : "") << i;
          out << '}';
          break;
        }
        // Default stream formatting keeps six significant digits and switches to exponents, which
        // is why the expected texts say 1e-08 and 1e+10.
        case events::fields::Type::Real: out << events::fields::Load<double>(at); break;
        case events::fields::Type::Filter:
          // Of a status filter just the motion is shown, with an m in front: "A11=m0" means Motion
          // is 0.
          out << 'm' << int{events::fields::Load<events::PlanetStatusFilter>(at).Motion};
          break;
        // The remaining types are printed as the single byte at their offset; a wider field would
        // show its first byte alone.
        default: out << int{*at}; break;
      }
      out << ' ';
    }
  }
  std::string s = out.str();
  // Each printed piece ends in a space, so the last one is dropped. The check is needed because
  // pop_back on an empty string is undefined, and the string is empty when no key matched.
  if (!s.empty()) s.pop_back();
  return s;
}

using Generator = std::function<GenerationResult(const CriteriaContext&, std::vector<EventRecord>&)>;

// One row of the table below: Run fills a list, Count is the expected size, and First and Last are
// the Brief texts of the list's first and last events for Keys. With a Count of 0 the texts are
// not looked at.
struct Case {
  const char* Name;
  Generator Run;
  size_t Count;
  std::vector<const char*> Keys;
  const char* First;
  const char* Last;
};

// Adapts a generator that takes a criteria struct to the common Generator signature. S has to be
// named by the caller, since it cannot be deduced from the lambda passed as set; F is deduced.
template <typename S, typename F>
Generator Page(F f, std::function<void(S&)> set) {
  // f and set are captured by value because the returned function is stored in a Case and runs
  // after Page has returned.
  return [f, set](const CriteriaContext& c, std::vector<EventRecord>& t) {
    // The criteria start from their defaults at every run, so a case lists just the settings that
    // differ from them.
    S s;
    set(s);
    return f(s, c, t);
  };
}

// Two objects given as both First and Second are enough to tell the pairing rules apart: one
// unordered pair, two ordered pairs of different objects, or four pairs when an object may also
// meet itself.
const ObjectSet SunMercury{0, 2};

// The expected counts follow from the pairing and the step. For the angle grid at 10 degrees there
// are 36 angles: two objects each with itself give 72, the added pair between them makes 108, and
// the four pairs of two charts make 144.
TEST(ModelsCriteriaGenerators, EachPageAppendsItsDocumentedEvents) {
  const std::vector<Case> cases = {
      {"aspects, one chart: the pair once",
       Page<AspectCriteria>(GenerateAspects, [](auto& s) { s.First = s.Second = SunMercury; s.Aspects = {1}; }),
       1, {"A1", "A4", "A2", "A6"}, "A1={0} A4={2} A2={1} A6=10", "A1={0} A4={2} A2={1} A6=10"},
      {"aspects, two charts: every ordered pair",
       Page<AspectCriteria>(GenerateAspects, [](auto& s) { s.First = s.Second = SunMercury; s.Aspects = {1}; s.FirstChart = 0; }),
       4, {"A0", "A1", "A4"}, "A0=0 A1={0} A4={0}", "A0=0 A1={2} A4={2}"},
      {"aspects {1, 5} as one set: no side",
       Page<AspectCriteria>(GenerateAspects, [](auto& s) { s.First = {0}; s.Second = {2}; s.Aspects = {1, 5}; s.PerAspect = false; s.FrontBackItem = 1; }),
       1, {"A2", "A8"}, "A2={1,5} A8=0", "A2={1,5} A8=0"},
      {"aspects with velocity: the Sun's motion cleared, equal ones dropped",
       Page<AspectCriteria>(GenerateAspects, [](auto& s) { s.First = {0}; s.Second = {2}; s.Aspects = {1}; s.WithVelocity = true; }),
       2, {"A11", "A44"}, "A11=m0 A44=m1", "A11=m0 A44=m2"},
      {"aspects with velocity off the geocentric longitude: one run",
       Page<AspectCriteria>(GenerateAspects, [](auto& s) { s.First = {0}; s.Second = {2}; s.Aspects = {1}; s.WithVelocity = true; s.CoordinateItem = 2; }),
       1, {"A44", "V7"}, "A44=m0 V7=2", "A44=m0 V7=2"},
      {"aspects in right ascension keep the Moon",
       Page<AspectCriteria>(GenerateAspects, [](auto& s) { s.First = {1}; s.Second = {2}; s.Aspects = {1}; s.CoordinateItem = 1; }),
       1, {"A1", "V7"}, "A1={1} V7=1", "A1={1} V7=1"},
      {"middle points: no pair of one object, the third outside the pair",
       Page<MiddlePointCriteria>(GenerateMiddlePoints, [](auto& s) { s.First = s.Second = s.Third = {0, 2, 3}; s.Aspects = {1}; }),
       3, {"M1", "M2", "M3", "M5"}, "M1={0} M2={2} M3={1} M5={3}", "M1={2} M2={3} M3={1} M5={0}"},
      {"patterns: grand trines of one first and two second planets",
       Page<PatternCriteria>(GeneratePatterns, [](auto& s) { s.First = s.Second = {0, 2, 3, 4}; }),
       12, {"F2", "F4", "F5", "F6"}, "F2={0} F4={2,3} F5={1} F6=2", "F2={4} F4={2,3} F5={1} F6=2"},
      {"patterns with one second planet",
       Page<PatternCriteria>(GeneratePatterns, [](auto& s) { s.Second = {2}; }), 0, {}, "", ""},
      {"pictures, one chart: the aspected planet below the picture's",
       Page<PictureAspectCriteria>(GeneratePictureAspects, [](auto& s) { s.Picture = {2, 3, 4}; s.Aspected = {0, 1, 2}; s.TwoTermPictures = false; }),
       16, {"PT1", "PT2", "PT3", "PT4", "PT5", "PT6", "PT8", "PT9"},
       "PT1=2 PT2=3 PT3=4 PT4=0 PT5=0 PT6=0 PT8={0} PT9=2", "PT1=2 PT2=3 PT3=4 PT4=1 PT5=1 PT6=1 PT8={1} PT9=2"},
      {"pictures of two planets",
       Page<PictureAspectCriteria>(GeneratePictureAspects, [](auto& s) { s.Picture = {2, 3}; }), 0, {}, "", ""},
      {"zodiacal aspects, one chart: never one object with itself",
       Page<ZodiacalAspectCriteria>(GenerateZodiacalAspects, [](auto& s) { s.First = s.Second = SunMercury; s.Distances = {0, 1}; }),
       4, {"ZA2", "ZA5", "ZA9"}, "ZA2={0} ZA5={2} ZA9={0}", "ZA2={2} ZA5={0} ZA9={1}"},
      {"angle grid, one chart, only Position: each object with itself",
       Page<AngleGridCriteria>(GenerateAngleGrid, [](auto& s) { s.First = s.Second = SunMercury; s.StepItem = 8; s.AspectsBetween = false; }),
       72, {"AN2", "AN4", "AN5", "AN6"}, "AN2={0} AN4={0} AN5=0 AN6=10", "AN2={2} AN4={2} AN5=350 AN6=10"},
      {"angle grid, one chart, both boxes: the pair once more",
       Page<AngleGridCriteria>(GenerateAngleGrid, [](auto& s) { s.First = s.Second = SunMercury; s.StepItem = 8; }),
       108, {"AN2", "AN4", "AN5"}, "AN2={0} AN4={0} AN5=0", "AN2={2} AN4={2} AN5=350"},
      {"angle grid, two charts: all four pairs",
       Page<AngleGridCriteria>(GenerateAngleGrid, [](auto& s) { s.First = s.Second = SunMercury; s.StepItem = 8; s.Position = s.AspectsBetween = false; s.SecondChart = 0; }),
       144, {"AN1", "AN3", "AN2", "AN4"}, "AN1=1 AN3=0 AN2={0} AN4={0}", "AN1=1 AN3=0 AN2={2} AN4={2}"},
      {"angle grid at 45 deg: eight angles",
       Page<AngleGridCriteria>(GenerateAngleGrid, [](auto& s) { s.First = s.Second = {0}; s.StepItem = 13; s.AspectsBetween = false; }),
       8, {"AN5", "AN6"}, "AN5=0 AN6=45", "AN5=315 AN6=45"},
      {"angle grid, applying and separating, two copies",
       Page<AngleGridCriteria>(GenerateAngleGrid, [](auto& s) { s.First = s.Second = {0}; s.StepItem = 13; s.AspectsBetween = false; s.ApplySeparate = true; s.Copies = 2; }),
       32, {"AN5", "AN8"}, "AN5=0 AN8=1", "AN5=315 AN8=2"},
      {"angle grid, midpoints of one object in one chart: none",
       Page<AngleGridCriteria>(GenerateAngleGrid, [](auto& s) { s.First = s.Second = {0}; s.AspectsBetween = false; s.Angle = false; s.MiddlePoints = true; }),
       0, {}, "", ""},
      {"angle functions with velocity: geo difference only, declination all boxes",
       Page<AngleFunctionCriteria>(GenerateAngleFunctions, [](auto& s) {
         // MaxHarmonic is 3 here, yet the first and last events are both expected with NUMANGL7=1.
         // In the position case that follows, a MaxHarmonic of 2 does reach NUMANGL7=2.
         s.First = {0}; s.Second = {0, 1}; s.Velocity = true; s.MaxHarmonic = 3;
         s.SinCos = s.Maximum = s.Minimum = s.Extremum = s.Zero = true; }),
       12, {"NUMANGL2", "NUMANGL3", "NUMANGL4", "NUMANGL5", "NUMANGL6", "NUMANGL7", "_CM"},
       "NUMANGL2=0 NUMANGL3=0 NUMANGL4=0 NUMANGL5=1 NUMANGL6=0 NUMANGL7=1 _CM=0",
       "NUMANGL2=0 NUMANGL3=1 NUMANGL4=5 NUMANGL5=1 NUMANGL6=6 NUMANGL7=1 _CM=1"},
      {"angle functions by position: harmonics, sine and cosine",
       Page<AngleFunctionCriteria>(GenerateAngleFunctions, [](auto& s) { s.First = {0}; s.Second = {0, 1}; s.Lines = {0}; s.MaxHarmonic = 2; s.SinCos = true; }),
       12, {"NUMANGL3", "NUMANGL6", "NUMANGL7"}, "NUMANGL3=0 NUMANGL6=0 NUMANGL7=1", "NUMANGL3=1 NUMANGL6=2 NUMANGL7=2"},
      {"angle functions, helio: the Moon's pairs skipped",
       Page<AngleFunctionCriteria>(GenerateAngleFunctions, [](auto& s) { s.First = {0}; s.Second = {0, 1}; s.Lines = {1}; }),
       1, {"NUMANGL3", "NUMANGL4"}, "NUMANGL3=0 NUMANGL4=2", "NUMANGL3=0 NUMANGL4=2"},
      {"coordinates at 10 deg: ranges inside the signs",
       [](const CriteriaContext& c, std::vector<EventRecord>& t) {
         // Written out instead of using Page because GenerateCoordinateRanges takes a crossing
         // model as an extra argument; null means that no model filters the ranges.
         CoordinateCriteria s;
         s.Objects = {0};
         // Step items are numbered per page: 7 means 10 degrees here, while in the angle grid 7 is
         // 8 degrees and 8 is 10. Ten degrees give three ranges in each of twelve signs, hence 36
         // events, the last from 20 to 30 in sign 12.
         s.StepItem = 7;
         return GenerateCoordinateRanges(s, c, nullptr, t);
       },
       36, {"C1", "C2", "C4", "C5"}, "C1={0} C2={1} C4=1e-08 C5=10", "C1={0} C2={12} C4=20 C5=30"},
      {"positions: one event per sign and per house",
       Page<PositionCriteria>(GeneratePositions, [](auto& s) { s.Objects = SunMercury; s.Signs = {1, 2}; }),
       6, {"P1", "P2", "P3"}, "P1={0} P2={} P3={1}", "P1={2} P2={1} P3={}"},
      {"positions, helio: no Moon, no houses",
       Page<PositionCriteria>(GeneratePositions, [](auto& s) { s.Objects = {0, 1}; s.Signs = {1, 2}; s.CoordinateItem = 1; }),
       2, {"P1", "P3", "P4"}, "P1={0} P3={1} P4=2", "P1={0} P3={2} P4=2"},
      {"motion: retrograde, then direct",
       Page<MotionCriteria>(GenerateMotion, [](auto& s) { s.Objects = {2, 3}; }),
       4, {"V1", "V4"}, "V1={2} V4=2", "V1={3} V4=1"},
      {"phases with subdivision",
       Page<PhaseCriteria>(GeneratePhases, [](auto& s) { s.Objects = {1, 2}; s.Subdivision = true; }),
       48, {"F0", "F2", "F3"}, "F0=1 F2={1} F3={1}", "F0=2 F2={8} F3={3}"},
      {"front/back, one chart: each pair once",
       Page<FrontBackCriteria>(GenerateFrontBack, [](auto& s) { s.First = s.Second = {0, 2, 3}; }),
       3, {"LR2", "LR4", "LR5", "LR6"}, "LR2={0} LR4=2 LR5=1 LR6=175", "LR2={2} LR4=3 LR5=1 LR6=175"},
      {"towards/from at 30 degrees, both directions",
       Page<TowardsFromCriteria>(GenerateTowardsFrom, [](auto& s) { s.First = {0}; s.Second = {2}; s.StepItem = 4; s.DirectionItem = 2; }),
       12, {"CT6", "CT5"}, "CT6=0 CT5=0", "CT6=150 CT5=1"},
      {"stellium around centres at 10 deg, geo and helio",
       Page<StelliumCriteria>(GenerateStellia, [](auto& s) { s.CentreStepItem = 5; s.Helio = true; s.Objects = {0, 1, 2}; }),
       720, {"IS3", "IS5", "IS6", "IS7"}, "IS3={0,1,2} IS5=12 IS6=0 IS7=0", "IS3={0,2} IS5=120 IS6=350 IS7=1"},
      {"stellium anywhere",
       Page<StelliumCriteria>(GenerateStellia, [](auto& s) { s.Anywhere = true; }),
       10, {"IS5", "IS6"}, "IS5=12 IS6=1e+10", "IS5=120 IS6=1e+10"},
      {"days of the month alone",
       Page<CalendarCriteria>(GenerateCalendar, [](auto& s) { s.DaysOfWeek = false; s.DaysOfMonth = true; }),
       31, {"DAY1", "DAY3"}, "DAY1=1 DAY3={1}", "DAY1=1 DAY3={31}"},
      {"days of the week and of the month",
       Page<CalendarCriteria>(GenerateCalendar, [](auto& s) { s.DaysOfMonth = true; }),
       38, {"DAY1", "DAY2"}, "DAY1=0 DAY2={1}", "DAY1=1 DAY2={7}"},
      {"planetary hours",
       [](const CriteriaContext& c, std::vector<EventRecord>& t) { return GeneratePlanetaryHours(1, c, t); },
       7, {"PL_HOURS1", "_CM"}, "PL_HOURS1={0} _CM=1", "PL_HOURS1={6} _CM=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<EventRecord> list;
    // Both the list and the context are new for each case, so no duplicate test or setting carries
    // over from the case before.
    const GenerationResult r = c.Run(CriteriaContext{}, list);
    // Has to be fatal: front and back below would otherwise describe a list of the wrong length. A
    // failure here also ends the loop, so the later cases do not run.
    ASSERT_EQ(list.size(), c.Count);
    EXPECT_EQ(r.Appended, static_cast<int64_t>(c.Count));
    EXPECT_FALSE(r.Stopped);
    // Calling front or back on an empty vector is undefined, so cases that expect no events end
    // here.
    if (list.empty()) continue;
    EXPECT_EQ(Brief(list.front(), c.Keys), c.First);
    EXPECT_EQ(Brief(list.back(), c.Keys), c.Last);
    for (const EventRecord& e : list) EXPECT_TRUE(e.UVL1);
  }
}

// Crossed for the ranges that start below 30 degrees.
class CrossingBelowThirty : public CoordinateCrossing {
 public:
  // From has to be a position on the whole circle for the expected counts to hold. At 10 degrees
  // three ranges of an object start below 30; if From were counted within a sign, all 36 of them
  // would pass.
  bool Crossed(int, int, double From, double) const override { return From < 30; }
};

// Without filtering, two objects with 36 ranges each give 72. The filter works only when Presence
// is set and a model is given; clearing either one brings the full 72 back.
TEST(ModelsCriteriaGenerators, PresenceKeepsTheRangesTheModelCrosses) {
  CoordinateCriteria s;
  s.Objects = {0, 1};
  s.StepItem = 7;  // 10 deg
  const CrossingBelowThirty model;
  struct Row {
    int CoordinateItem;
    bool Presence;
    const CoordinateCrossing* Model;
    size_t Count;
  } rows[] = {
      {0, true, &model, 6},     // three ranges of each object
      {0, false, &model, 72},
      {0, true, nullptr, 72},
      {2, true, &model, 36},    // phase: every range; the Sun has no phase
      {1, true, &model, 3},     // helio: no Moon
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.CoordinateItem);
    // The same criteria object serves all rows, so both settings that vary are assigned again each
    // time, while the objects and the step stay.
    s.CoordinateItem = r.CoordinateItem;
    s.Presence = r.Presence;
    std::vector<EventRecord> list;
    GenerateCoordinateRanges(s, CriteriaContext{}, r.Model, list);
    EXPECT_EQ(list.size(), r.Count);
  }
}

// The list is never cleared here, so each expected number counts what is new against everything
// appended before it.
TEST(ModelsCriteriaGenerators, DuplicateTestsLookAtTheWholeList) {
  CriteriaContext c;
  std::vector<EventRecord> list;
  MiddlePointCriteria middle;
  middle.First = middle.Second = middle.Third = {0, 2, 3};
  middle.Aspects = {1};
  EXPECT_EQ(GenerateMiddlePoints(middle, c, list).Appended, 3);
  // Three midpoint combinations times five aspects make 15 events; the 3 of aspect 1 are already
  // in the list, which leaves 12.
  middle.Aspects = ObjectSet::Range(1, 5);
  EXPECT_EQ(GenerateMiddlePoints(middle, c, list).Appended, 12) << "the new aspects only";
  const size_t before = list.size();
  // Appended is checked together with the list size, so a wrong count cannot hide an event that
  // was added after all.
  EXPECT_EQ(GenerateMiddlePoints(middle, c, list).Appended, 0);
  EXPECT_EQ(list.size(), before);

  // Without a duplicate test a second press adds everything again.
  ZodiacalAspectCriteria zodiacal;
  EXPECT_EQ(GenerateZodiacalAspects(zodiacal, c, list).Appended, 90);
  EXPECT_EQ(GenerateZodiacalAspects(zodiacal, c, list).Appended, 90);

  // Copies mode keeps equal aspects; the orb counts in the comparison.
  AspectCriteria aspects;
  aspects.First = {0};
  aspects.Second = {2};
  aspects.Aspects = {1};
  EXPECT_EQ(GenerateAspects(aspects, c, list).Appended, 1);
  EXPECT_EQ(GenerateAspects(aspects, c, list).Appended, 0);
  // The changed orb alone makes the event differ from the one in the list, so it is appended
  // although objects and aspect are the same.
  aspects.OrbDms = 8;
  EXPECT_EQ(GenerateAspects(aspects, c, list).Appended, 1);
  // With CopiesMode on, the equal event already in the list no longer blocks the run, and Copies =
  // 3 adds three equal events.
  c.CopiesMode = true;
  aspects.Copies = 3;
  EXPECT_EQ(GenerateAspects(aspects, c, list).Appended, 3);
}

// An extension of 50 percent is stored as _COF = 150 in both events. The aspect's usual orb of 10
// becomes 10 * 1.5 = 15, while the pattern keeps its F6 of 2.
TEST(ModelsCriteriaGenerators, ExtendedRegionWidensOrbsButNotThePatternOrb) {
  CriteriaContext c;
  c.ExtendedRegion = 50;
  std::vector<EventRecord> list;
  AspectCriteria aspects;
  aspects.First = {0};
  aspects.Second = {2};
  aspects.Aspects = {1};
  GenerateAspects(aspects, c, list);
  PatternCriteria patterns;
  patterns.First = {0};
  // Two second planets are the minimum: with one, the pattern generator appends nothing and
  // list[1] would not exist.
  patterns.Second = {2, 3};
  GeneratePatterns(patterns, c, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]._COF, 150);
  EXPECT_DOUBLE_EQ(list[0].Aspects.A6, 15);
  EXPECT_EQ(list[1]._COF, 150);
  EXPECT_DOUBLE_EQ(list[1].Patterns.F6, 2);
}

// OrbSteps is indexed by object number. With both objects in transit the Moon's 7 is used; once
// the Moon is natal, Mars's 2 is. Neither equals the orb of 10 that an aspect gets without
// ManualOrb, so the numbers show that the table was read.
TEST(ModelsCriteriaGenerators, ManualOrbTakesTheFastestTransitObject) {
  CriteriaContext c;
  c.OrbSteps[1] = 7;  // the Moon
  c.OrbSteps[4] = 2;
  std::vector<EventRecord> list;
  AspectCriteria aspects;
  aspects.First = {1};
  aspects.Second = {4};
  aspects.Aspects = {1};
  aspects.ManualOrb = true;
  GenerateAspects(aspects, c, list);
  aspects.FirstChart = 0;  // the Moon natal: Mars is the only transit object
  GenerateAspects(aspects, c, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_DOUBLE_EQ(list[0].Aspects.A6, 7);
  EXPECT_DOUBLE_EQ(list[1].Aspects.A6, 2);
}

// StepItem chooses the step and OrbItem a factor applied to it: item 0 halves the step (45 gives
// 22.5), item 8 keeps it, and item 17 multiplies it by 4 (60 gives 240). ManualStepItem takes the
// step from the table, at the entry of the faster of the two objects.
TEST(ModelsCriteriaGenerators, AngleStepAndOrbOfEachStepChoice) {
  IterOrbStepTable table = DefaultIterOrbStepTable();
  table[1] = 0;    // the Moon: not above 0
  table[0] = 2.5;  // the Sun
  struct Row {
    int StepItem, OrbItem, First, Second;
    double Step, Orb;
  } rows[] = {
      {0, 8, 0, 2, 1.0 / 6, 1.0 / 6},  // "10 min"
      {7, 8, 0, 2, 8, 8},              // "8 deg"
      {13, 0, 0, 2, 45, 22.5},         // "45 deg"
      {14, 17, 0, 2, 60, 240},         // "60 deg", factor 4
      {-1, -1, 0, 2, 1, 0.5},          // nothing chosen
      {ManualStepItem, 8, 5, 0, 2.5, 2.5},  // the Sun is faster than Jupiter
      {ManualStepItem, 8, 1, 0, 1, 1},      // the Moon's 0 gives 1
      {ManualStepItem, 8, 0, 0, 2.5, 2.5},  // equal periods: the second
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.StepItem);
    // Reset for each row, so that a value left by the row before cannot pass for a result.
    double step = 0, orb = 0;
    AngleStepAndOrb(r.StepItem, r.OrbItem, table, r.First, r.Second, true, step, orb);
    EXPECT_DOUBLE_EQ(step, r.Step);
    EXPECT_DOUBLE_EQ(orb, r.Orb);
  }
  double step = 0, orb = 0;
  // With the flag false the manual item falls back to a step of 1, although the table holds 2.5
  // for object 0.
  AngleStepAndOrb(ManualStepItem, 8, table, 0, 2, false, step, orb);
  EXPECT_DOUBLE_EQ(step, 1);
}

// Answers the gauge and the limit question as told, and counts the questions.
class ScriptedProgress : public CriteriaProgress {
 public:
  // Steps counts up from 1, so -1 is never reached and the run is not broken off.
  int64_t BreakAt = -1;
  bool Allow = true;
  int Steps = 0, Asked = 0;
  // The count is raised before the comparison: with BreakAt = 3 two calls return true and the
  // third returns false.
  bool Step(int64_t, int64_t) override { return ++Steps != BreakAt; }
  // The comma operator counts the question first and then returns Allow as the answer.
  bool AllowBeyond(size_t) override { return ++Asked, Allow; }
};

// The points run across nine intervals, with point 100 at the centre of the fifth, so points 0 and
// 200 lie half a step outside the outermost centres. With step 10 and orb 10 that distance of 5
// gives 1 - 5/10 = 0.5; with orb 5 it gives 0. At 60 degrees the nine intervals overrun the
// circle, and three centres 30 degrees away add 0.5 each, making 1.5.
TEST(ModelsCriteriaGenerators, ThePreviewShowsHowTheIntervalsCoverTheCircle) {
  // The triangle: each interval's strength falls from 1 at its centre to 0 at the orb.
  chartdata::OrbFigureRecord triangle;
  triangle.OrbFigureKind = events::OrbShapeTriangle;
  struct Row {
    double step, orb;
    double first, middle, last;  // the sums at the points 0, 100 and 200
  };
  const Row rows[] = {
      {10, 5, 0, 1, 0},        // "0.5 Step": intervals meet at their edges
      {10, 10, 0.5, 1, 0.5},   // "1.0 Step": neighbours overlap by half
      {60, 60, 1.5, 1, 1.5},   // nine 60° steps go round the circle: 0° is near three centres
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.step);
    const AngleGridPreview p = ComputeAngleGridPreview(r.step, r.orb, triangle);
    EXPECT_NEAR(p.Sum[0], r.first, 1e-12);
    EXPECT_NEAR(p.Sum[100], r.middle, 1e-12);
    EXPECT_NEAR(p.Sum[200], r.last, 1e-12);
    EXPECT_DOUBLE_EQ(p.Strength[4][100], 1.0) << "point 100 is the centre of the fifth interval";
  }
}

// Nine objects against nine in two charts give 81 pairs, and steps of 10 minutes give 360 * 6 =
// 2160 angles, together 174960 events. That is above CriteriaEventLimit, so the question must come
// up.
TEST(ModelsCriteriaGenerators, LargeRunsAskBeforeTheLimitAndStopOnBreak) {
  AngleGridCriteria grid;
  grid.First = grid.Second = PlanetsAndSun();
  grid.SecondChart = 0;
  grid.StepItem = 0;  // 10': 81 pairs x 2160 angles
  ScriptedProgress progress;
  CriteriaContext c;
  c.Progress = &progress;

  progress.Allow = false;
  std::vector<EventRecord> list;
  GenerationResult r = GenerateAngleGrid(grid, c, list);
  EXPECT_TRUE(r.Stopped);
  // A refusal leaves exactly the limit in the list: the question comes before the first event
  // beyond it, and the events already appended stay.
  EXPECT_EQ(list.size(), CriteriaEventLimit);
  EXPECT_EQ(progress.Asked, 1);

  // Assigning a fresh value resets the counters and answers in place, so the pointer held in
  // c.Progress stays valid.
  progress = {};
  list.clear();
  r = GenerateAngleGrid(grid, c, list);
  EXPECT_FALSE(r.Stopped);
  EXPECT_EQ(list.size(), 81u * 2160u);
  // One consent covers the rest of the run; the question is not repeated for later events.
  EXPECT_EQ(progress.Asked, 1);

  progress = {};
  progress.BreakAt = 3;
  list.clear();
  r = GenerateAngleGrid(grid, c, list);
  EXPECT_TRUE(r.Stopped);
  // The third Step call answers false and two events are in the list, so progress is asked before
  // an event is appended.
  EXPECT_EQ(list.size(), 2u);
}

TEST(ModelsCriteriaGenerators, OrbStepFileRoundTripsAndDefaultsToThree) {
  const std::string path = testing_support::TestHome() + "IterOrbStep0.ini";
  // Loaded before anything is saved at this path, which checks that a missing file gives the
  // default table.
  EXPECT_EQ(LoadIterOrbStepTable(path), DefaultIterOrbStepTable());
  IterOrbStepTable t = DefaultIterOrbStepTable();
  // 0.25 and 12.5 are exact in binary, so the equality after the round trip does not hinge on
  // decimal rounding. Entry 39 is stored under the key D39.
  t[0] = 0.25;
  t[39] = 12.5;
  ASSERT_TRUE(SaveIterOrbStepTable(path, t));
  EXPECT_EQ(LoadIterOrbStepTable(path), t);
  EXPECT_NE(testing_support::ReadFileBytes(path).find("D39=12.5"), std::string::npos);
}

TEST(ModelsCompositeTerms, HarmonicOneTermsBecomeAngleGrids) {
  CompositeTermGrid grid;
  grid.StepItem = 8;  // "10 deg"
  std::vector<EventRecord> list;
  const CompositeTermsResult r = GenerateFromCompositeTerms(
      testing_support::TestDataPath("models/terms.cmss"), grid, CriteriaContext{}, list);
  // Term1 is of harmonic 2; Term2 puts the Moon in heliocentric longitude, so its steps count
  // without events.
  EXPECT_EQ(r.Count, 3);
  // Two terms of harmonic 1 with 36 angles each make 72 steps, but the heliocentric Moon yields no
  // events, so the list holds 36. The message reports the steps, not the list size.
  EXPECT_EQ(r.Steps, 72);
  ASSERT_EQ(list.size(), 36u);
  EXPECT_EQ(CompositeTermsMessage(r), "3 composite terms have been added in 72 events");
  EXPECT_EQ(Brief(list.front(), {"AN1", "AN2", "AN3", "AN4", "AN5", "AN6", "AN7"}),
            "AN1=1 AN2={0} AN3=1 AN4={5} AN5=0 AN6=10 AN7=0");
  EXPECT_EQ(list.back().AngleDifference.AN5, 350);

  list.clear();
  // A file that does not exist counts as one without terms and leaves the list as it was.
  const CompositeTermsResult none = GenerateFromCompositeTerms(
      testing_support::TestHome() + "missing.cmss", grid, CriteriaContext{}, list);
  EXPECT_EQ(CompositeTermsMessage(none), "0 composite terms have been added in 0 events");
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(CompositeTermsFileFor("/lib/Sum.cms"), "/lib/Sum.cmss");

  // A count beyond the terms the file holds takes the terms there are, whatever the case of
  // their section names; a missing term is no Sun-Sun term.
  const std::string sparse = testing_support::WriteHomeFile(
      "sparse.cmss", "[Options]\r\nCount=1000000000\r\n[term2]\r\nObj1=2\r\nObj2=3\r\n"
                     "[Term07]\r\nObj1=4\r\n");
  // Of the two sections just [term2] is taken: index 7 would be spelled Term7, so [Term07] names
  // no term. One term at 10 degrees gives 36 steps, and the first event's AN2 confirms which term
  // it came from.
  const CompositeTermsResult few = GenerateFromCompositeTerms(sparse, grid, CriteriaContext{}, list);
  EXPECT_EQ(few.Steps, 36);
  ASSERT_EQ(list.size(), 36u);
  EXPECT_EQ(list.front().AngleDifference.AN2, (ObjectSet{2}));
}

TEST(ModelsCriteriaList, GeneratedEventsSaveAsAnEventsFileAndReadBack) {
  std::vector<EventRecord> generated;
  AspectCriteria aspects;
  aspects.First = aspects.Second = SunMercury;
  aspects.FirstChart = 0;
  GenerateAspects(aspects, CriteriaContext{}, generated);
  GenerateCalendar({}, CriteriaContext{}, generated);
  // Set to nonzero values so that the zeros expected after saving show that these two fields were
  // cleared.
  generated.front().Probab = 0.7;
  generated.front().GrInd = 12;

  TEvList list;
  // The wrapped items start with weight 1, no comment and no orb of their own.
  AppendGeneratedEvents(list, generated);
  ASSERT_EQ(list.Count(), static_cast<int32_t>(generated.size()));
  EXPECT_EQ(list.ItemRef(0).Weight, 1.0);
  EXPECT_FALSE(list.ItemRef(0).Comment.has_value());
  EXPECT_FALSE(list.ItemRef(0).HasOwnOrb());

  const std::string chosen = testing_support::TestHome() + "criteria.txt";
  // The chosen name ends in .txt, but the list is read back from criteria.hyp: the extension is
  // replaced on saving.
  ASSERT_TRUE(SaveCriteriaList(list, chosen));
  EXPECT_EQ(list.ItemRef(0).Event.Probab, 0);
  EXPECT_EQ(list.ItemRef(0).Event.GrInd, 0);
  TEvList back;
  ASSERT_TRUE(back.LoadFromFile(testing_support::TestHome() + "criteria.hyp", "").ok());
  ASSERT_EQ(back.Count(), list.Count());
  back.Header = list.Header;  // an empty header reads back as the file's name
  // Comparing the saved text of both lists covers everything that the format stores, without
  // naming the fields one by one.
  EXPECT_EQ(back.SaveToStrings("").value(), list.SaveToStrings("").value());
  EXPECT_EQ(Brief(back.ItemRef(0).Event, {"A0", "A1", "A3", "A4", "A2"}), "A0=0 A1={0} A3=1 A4={0} A2={1}");
}

// Cells are addressed with the lower object number first, so Moon-Sun lands in 01, and both 2-3
// and 3-2 land in 23, where the later event wins. Orbs are rounded to whole numbers.
TEST(ModelsModelProfile, TransitPairsOfSunToPlutoFillTheirTables) {
  auto aspect = [](int chart, int a, int b, double orb) {
    EventRecord e = ZeroRecord(events::KindAspects);
    e.Aspects.A0 = e.Aspects.A3 = static_cast<uint8_t>(chart);
    e.Aspects.A1 = {a};
    e.Aspects.A4 = {b};
    e.Aspects.A6 = orb;
    return e;
  };
  // The coordinate picks the table: 0 fills the geocentric one, 2 the heliocentric and 7 the phase
  // table. The event with coordinate 4 appears in none of the tables compared below.
  auto angle = [](int coordinate, int a, int b, double orb) {
    EventRecord e = ZeroRecord(events::KindAngleDifference);
    e.AngleDifference.AN1 = e.AngleDifference.AN3 = 1;
    e.AngleDifference.AN7 = static_cast<uint8_t>(coordinate);
    e.AngleDifference.AN2 = {a};
    e.AngleDifference.AN4 = {b};
    e.AngleDifference.AN6 = orb;
    return e;
  };
  EventRecord towards = ZeroRecord(events::KindTowardsFrom);
  towards.TowardsFrom.CT1 = towards.TowardsFrom.CT3 = 1;
  towards.TowardsFrom.CT2 = {9};
  towards.TowardsFrom.CT4 = 3;
  const std::vector<EventRecord> events = {
      aspect(0, 4, 5, 3),     // natal: nothing
      aspect(1, 1, 0, 2.6),   // Moon-Sun: 3
      aspect(1, 2, 3, 7),     // overwritten below
      aspect(1, 3, 2, 2.5),   // halves to even: 2
      aspect(1, 18, 0, 1),    // the Ascendant: nothing
      angle(0, 0, 5, 10.4), angle(2, 5, 6, 1), angle(7, 1, 2, 4), angle(4, 0, 1, 9),
      towards,
  };
  const ModelProfile p = BuildModelProfile(events);
  // Lists the filled cells as row, column and text. Since the whole string is compared, a cell
  // filled by mistake fails the test just as a missing one does.
  auto filled = [](const ModelProfileCells& t) {
    std::string cells;
    for (int r = 0; r < ModelProfileObjects; ++r)
      for (int c = 0; c < ModelProfileObjects; ++c)
        if (!t[r][c].empty()) cells += std::to_string(r) + std::to_string(c) + "=" + t[r][c] + ";";
    return cells;
  };
  EXPECT_EQ(filled(p.Tables[ProfileAspects]), "01=3;23=2;");
  EXPECT_EQ(filled(p.Tables[ProfileFamGeo]), "05=10;");
  EXPECT_EQ(filled(p.Tables[ProfileFamHelio]), "56=1;");
  EXPECT_EQ(filled(p.Tables[ProfileFamPhase]), "12=4;");
  // The cell holds a single space: it marks the pair 3-9 as present without giving an orb.
  EXPECT_EQ(filled(p.Tables[ProfileTowardsFrom]), "39= ;");
}

}  // namespace
}  // namespace models
