/*
 * Checks how an event record is classified, measured against its orb, turned into its culmination
 * form, and asked which objects and aspects it needs. Most tests are tables: a row assigns a fresh
 * record of one kind, sets a few fields of that kind, and a loop compares the answers with the
 * row's expected values. The kind decides which fields are read, so a row must assign the record
 * before it sets fields. Sets passed in by reference start with a stray member, which shows
 * whether a call replaces them or leaves them alone.
 */
#include "events/event_kinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "chartdata/option_arrays.h"
#include "event_test_builders.h"
#include "foundation/missing_value.h"

namespace events {
namespace {

using testing_builders::Event;
using testing_builders::Val;

using foundation::MissingValue;

// Twelve slots, 18 to 29. The tables below expect them as a whole: a filter on house 2 alone still
// asks for all twelve.
const ObjectSet kCusps = ObjectSet::Range(18, 29);

// The engine's options and the orb figure the classification reads, at their defaults.
class EventKindsTest : public ::testing::Test {
 protected:
  EventOptions options;
  // OrbsAndOrbShape changes this record. gtest builds a new fixture for each test, so the change
  // does not reach the others.
  chartdata::OrbFigureRecord figure;
};

// One row of the classification table. The three flags are the expected answers of IsGradedEvent,
// IsContinuousEvent and IsSinglePairEvent, in that order; being plain bools, two of them swapped
// would still compile.
struct ClassCase {
  const char* name;
  std::function<void(EventRecord&)> make;
  bool graded, continuous, singlePair;
};

TEST_F(EventKindsTest, ClassificationByKind) {
  // Graded and continuous are independent: the wave is both, the cosine only continuous, the
  // one-pair aspect only graded, the zodiac neither. In these rows a single pair is also graded.
  const ClassCase cases[] = {
      {"one-pair aspect",
       [](EventRecord& e) {
         e = Event(KindAspects);
         e.Aspects.A1 = {0};
         e.Aspects.A4 = {4};
       },
       true, false, true},
      {"aspect culmination",
       [](EventRecord& e) {
         // Same objects as the row above; the culmination form alone takes away both the grade and
         // the single pair.
         e = Event(KindAspects, 1);
         e.Aspects.A1 = {0};
         e.Aspects.A4 = {4};
       },
       false, false, false},
      {"aspect of two first objects",
       [](EventRecord& e) {
         e = Event(KindAspects);
         e.Aspects.A1 = {0, 1};
         e.Aspects.A4 = {4};
       },
       true, false, false},
      {"middle point",
       [](EventRecord& e) {
         e = Event(KindMiddlePoints);
         e.MiddlePoints.M1 = {2};
         e.MiddlePoints.M2 = {3};
         e.MiddlePoints.M5 = {0};
       },
       true, false, true},
      {"angle difference",
       [](EventRecord& e) {
         // AN4 stays empty here: the event is graded all the same, but it is no single pair.
         e = Event(KindAngleDifference);
         e.AngleDifference.AN2 = {2};
         e.AngleDifference.AN4 = {};
       },
       true, false, false},
      {"picture", [](EventRecord& e) { e = Event(KindPictureAspect); }, true, false, true},
      {"asteroid, two numbers",
       [](EventRecord& e) {
         // Numbers are counted wherever they stand in the list: entries 0 and 5 make two, so this
         // is no single pair, while the next row has one number, at entry 3, and is.
         e = Event(KindAsteroidAspect);
         e.AsteroidAspect.ATA5 = {0};
         e.AsteroidAspect.ATA2[0] = 433;
         e.AsteroidAspect.ATA2[5] = 1;
       },
       true, false, false},
      {"asteroid, one number",
       [](EventRecord& e) {
         e = Event(KindAsteroidAspect);
         e.AsteroidAspect.ATA2[3] = 433;
       },
       true, false, true},
      {"angle function max, culmination",
       [](EventRecord& e) {
         // Unlike an aspect, this event keeps its grade in the culmination form. The next row
         // shows that NUMANGL6 decides: 2 makes the event continuous and ungraded.
         e = Event(KindAngleFunction, 1);
         e.AngleFunction.NUMANGL6 = 3;
       },
       true, false, false},
      {"angle function cos",
       [](EventRecord& e) {
         e = Event(KindAngleFunction);
         e.AngleFunction.NUMANGL6 = 2;
       },
       false, true, false},
      {"static cycle",
       [](EventRecord& e) {
         e = Event(KindStaticCycle);
         e.StaticCycle.NEV1 = 4;
       },
       true, true, false},
      {"time wave", [](EventRecord& e) { e = Event(KindExperimental, 1); }, false, true, false},
      {"price regression", [](EventRecord& e) { e = Event(KindPriceRegression, 1); }, true, false,
       false},
      {"wave", [](EventRecord& e) { e = Event(KindWave, 1); }, true, true, false},
      {"wavelet", [](EventRecord& e) { e = Event(KindWavelet); }, true, false, true},
      {"zodiac", [](EventRecord& e) { e = Event(KindZodiac); }, false, false, false},
  };
  for (const ClassCase& c : cases) {
    EventRecord e;
    // Replaces the whole record first, so nothing has to be prepared in it.
    c.make(e);
    EXPECT_EQ(IsGradedEvent(e, options), c.graded) << c.name;
    EXPECT_EQ(IsContinuousEvent(e), c.continuous) << c.name;
    EXPECT_EQ(IsSinglePairEvent(e, options), c.singlePair) << c.name;
  }

  // The wavelet's grade and single pair hang on this option, which is why those two functions take
  // the options and IsContinuousEvent does not.
  EventOptions noSubOptimization;
  noSubOptimization.WaveletSubOptimization = false;
  EXPECT_FALSE(IsGradedEvent(Event(KindWavelet), noSubOptimization));
  EXPECT_FALSE(IsSinglePairEvent(Event(KindWavelet), noSubOptimization));
  EXPECT_TRUE(IsGradedEvent(Event(KindWavelet), options));  // side by side: no hidden setting

  // Being constant depends on the sub-kind as well as the kind: the record as built is constant,
  // and NEV1 = 1 alone ends that.
  EventRecord constant = Event(KindStaticCycle);
  EXPECT_TRUE(IsConstantEvent(constant));
  constant.StaticCycle.NEV1 = 1;
  EXPECT_FALSE(IsConstantEvent(constant));
}

TEST_F(EventKindsTest, OrbsAndOrbShape) {
  EventRecord aspect = Event(KindAspects);
  aspect.Aspects.A6 = 4;
  EXPECT_EQ(EventOrb(aspect), 4);
  // Taken without sign and added, 3 and -1.5 come to 4.5, beyond the orb of 4. The next pair comes
  // to 4, and the limit itself still counts as within the orb.
  EXPECT_TRUE(ExceedsEventOrb(aspect, 3, -1.5));
  EXPECT_FALSE(ExceedsEventOrb(aspect, 3, 1));  // exactly at the orb
  // A missing value on either side never exceeds the orb, although the 9 beside it would do so
  // alone.
  EXPECT_FALSE(ExceedsEventOrb(aspect, MissingValue, 9));
  EXPECT_FALSE(ExceedsEventOrb(aspect, 9, MissingValue));
  EXPECT_EQ(EventOrb(Event(KindZodiac)), 0);

  // The wavelet's shapes 1 and 4 below differ from this 3, so they are seen to come from
  // INTERACT_4 and not from the figure. The aspect has no shape of its own and takes the figure's.
  figure.OrbFigureKind = 3;
  EventRecord wavelet = Event(KindWavelet);
  wavelet.Wavelet.INTERACT_3 = 12;
  EXPECT_EQ(EventOrb(wavelet), 12);
  EXPECT_EQ(EventOrbShape(wavelet, figure), 1);
  wavelet.Wavelet.INTERACT_4 = 1;
  EXPECT_EQ(EventOrbShape(wavelet, figure), 4);
  wavelet.Wavelet.INTERACT_4 = 2;
  EXPECT_EQ(EventOrbShape(wavelet, figure), 3);
  EXPECT_EQ(EventOrbShape(aspect, figure), 3);
}

TEST_F(EventKindsTest, GradedPriceChanges) {
  EventRecord regression = Event(KindPriceRegression);
  // Type 2 is the graded one. The kind decides where the type is read: PRICE3 here, PRICE7 for the
  // bar proportions below.
  regression.PriceRegression.PRICE3.Type = 2;
  EXPECT_TRUE(UsesGradedPriceChange(regression));
  regression.PriceRegression.PRICE3.Type = 1;
  EXPECT_FALSE(UsesGradedPriceChange(regression));
  EventRecord bar = Event(KindBarProportions);
  EXPECT_FALSE(UsesGradedPriceChange(bar));
  bar.BarProportions.PRICE7.Type = 2;
  EXPECT_TRUE(UsesGradedPriceChange(bar));
  EventRecord other = Event(KindAspects);
  // A 2 in the first parameter byte of another kind must not be taken for a price type, so the
  // kind has to be tested first.
  other.Params[0] = 2;
  EXPECT_FALSE(UsesGradedPriceChange(other));
}

TEST_F(EventKindsTest, CulminationForms) {
  EventRecord position = Event(KindPosition);
  // The range 10 to 20 shrinks to its lower bound: C5 takes the value of C4, which leaves the
  // single degree 10, and the record is marked as a culmination.
  position.Position.C4 = 10;
  position.Position.C5 = 20;
  EXPECT_TRUE(MakeCulminationEvent(position));
  EXPECT_EQ(position._CM, 1);
  EXPECT_EQ(Val(position.Position.C5), 10);

  EventRecord zodiac = Event(KindZodiac);
  zodiac.Zodiac.P6 = 2;
  EXPECT_TRUE(MakeCulminationEvent(zodiac));
  EXPECT_EQ(zodiac.Zodiac.P6, 0);

  EventRecord angle = Event(KindAngleDifference);
  angle.AngleDifference.AN6 = 3;
  EXPECT_TRUE(MakeCulminationEvent(angle));
  EXPECT_EQ(Val(angle.AngleDifference.AN6), 0);
  EXPECT_EQ(angle._CM, 1);

  // Kinds without a culmination form, and forms that are moments already, stay unchanged.
  struct Unchanged {
    // The result tells two reasons for an unchanged record apart: false for a kind without a
    // culmination form, true for one that is a moment already. The angle function stands on both
    // sides, with NUMANGL6 at 0 and at 6.
    uint8_t kind;
    uint8_t numangl6;
    bool result;
  } cases[] = {{KindPlanetaryPhase, 0, false}, {KindStellium, 0, false},
               {KindWave, 0, false},           {KindAngleFunction, 0, false},
               {KindAngleFunction, 6, true},   {KindReservedPrice, 0, true},
               {KindWavelet, 0, true},         {45, 0, true}};
  for (const Unchanged& c : cases) {
    EventRecord e = Event(c.kind);
    if (c.kind == KindAngleFunction) e.AngleFunction.NUMANGL6 = c.numangl6;
    // A marked parameter byte, set before the copy is taken, so that a call which cleared the
    // parameters would fail the comparison.
    e.Params[20] = 7;
    const EventRecord before = e;
    // As int, because a uint8_t would be printed as a character.
    EXPECT_EQ(MakeCulminationEvent(e), c.result) << int(c.kind);
    EXPECT_TRUE(e == before) << int(c.kind);
  }
}

TEST_F(EventKindsTest, SpeedClasses) {
  // For slot 1 in coordinate 0 the lower limit belongs to the middle class: 12 gives 1 and 11.99
  // gives 0. Slots 15 and 200, and coordinate 2, give class 2 even at speed 0.
  struct Case {
    uint8_t coordinate, slot;
    double speed;
    uint8_t cls;
  } cases[] = {{0, 1, 13.5, 2}, {0, 1, 12, 1},   {0, 1, 11.99, 0}, {1, 1, 12.5, 1}, {0, 0, 1, 2},
               {0, 0, 0.98, 0}, {0, 9, 0.01, 1}, {0, 15, 0, 2},    {0, 200, 0, 2},  {2, 1, 0.0, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(SpeedClass(c.coordinate, c.slot, c.speed), c.cls)
        << int(c.coordinate) << " " << int(c.slot) << " " << c.speed;
}

TEST_F(EventKindsTest, TextPieces) {
  EXPECT_EQ(BarsBeforeText(0), "NOW");
  EXPECT_EQ(BarsBeforeText(3), "3 PRICE BARS BEFORE");
  // Terms 2 and 7 give no text at all, not even the name passed in, whereas 0 and 6 put their sign
  // and factor before it.
  EXPECT_EQ(PictureTermText(2, "x"), "");
  EXPECT_EQ(PictureTermText(0, "x"), "+x");
  EXPECT_EQ(PictureTermText(6, "x"), "-1/3x");
  EXPECT_EQ(PictureTermText(7, "x"), "");
}

TEST_F(EventKindsTest, GlyphTextObjects) {
  ObjectSet s{5};
  // Every third character names an object, counted from "A" as 0: the third is "A" and the sixth
  // "B", so the result is 0 and 1, and the 5 that was in the set is gone.
  GlyphTextToObjects("xxAyyB", s);
  EXPECT_EQ(s, (ObjectSet{0, 1}));
  GlyphTextToObjects("AB@xyZ\xF0", s);  // "@" is below "A"; the 7th character is not a third one
  EXPECT_EQ(s, (ObjectSet{25}));
  GlyphTextToObjects("", s);
  EXPECT_TRUE(s.IsEmpty());
}

TEST_F(EventKindsTest, CoordinatesAndTheirObjects) {
  EXPECT_FALSE(ObjectsValidForCoordinate(CoordPhaseAngle, {0}));
  EXPECT_TRUE(ObjectsValidForCoordinate(CoordPhaseAngle, ObjectSet::Range(1, 9)));
  // The heliocentric set has 0, 30 and 34 but not 1; the defaults checked below leave out 1 as
  // well.
  EXPECT_TRUE(ObjectsValidForCoordinate(CoordHelioLongitude, {0, 30, 34}));
  EXPECT_FALSE(ObjectsValidForCoordinate(CoordHelioLongitude, {1}));
  EXPECT_TRUE(ObjectsValidForCoordinate(CoordRightAscension, {0, 14, 45}));  // 45 not looked at
  EXPECT_FALSE(ObjectsValidForCoordinate(CoordRightAscension, {15}));
  // An empty set is valid for this coordinate, yet slot 1 is refused for it below: the two
  // functions answer different questions.
  EXPECT_TRUE(ObjectsValidForCoordinate(CoordPairPhase3D, {}));
  EXPECT_FALSE(ObjectsValidForCoordinate(11, {0}));
  EXPECT_TRUE(ObjectSlotForCoordinate(CoordSidereal, 39));
  EXPECT_FALSE(ObjectSlotForCoordinate(CoordPairPhase3D, 1));
  EXPECT_FALSE(ObjectSlotForCoordinate(12, 0));

  ObjectSet s{100};
  // An unknown coordinate leaves the set as it was, so 100 survives; a known one replaces it.
  DefaultObjectsForCoordinate(11, s);
  EXPECT_EQ(s, (ObjectSet{100}));
  DefaultObjectsForCoordinate(CoordHelioLongitude, s);
  EXPECT_EQ(s, (ObjectSet{0, 30, 34} | ObjectSet::Range(2, 14)));
  DefaultObjectsForCoordinate(CoordGeoLongitude, s);
  EXPECT_EQ(s, ObjectSet::Range(0, 39));
}

// One row for EventObjectSets: the expected natal and transit sets. With withoutCusps false the
// natal set gets all the cusps whatever the kind, even for the calendar; with true, only cusps the
// event itself needs appear, as in the rule status row.
struct SetsCase {
  const char* name;
  std::function<void(EventRecord&)> make;
  bool withoutCusps;
  ObjectSet natal, transit;
};

TEST_F(EventKindsTest, ObjectsAnEventNeeds) {
  const ObjectSet planets = ObjectSet::Range(0, 9);
  const SetsCase cases[] = {
      {"zodiac, houses of the transit moment",
       [](EventRecord& e) {
         e = Event(KindZodiac);
         // P0 decides which set receives object 4: natal at 0, transit at 1 in the next row. The
         // transit cusps come from the houses in P2 with P5 at 1, in both rows.
         e.Zodiac.P0 = 0;
         e.Zodiac.P1 = {4};
         e.Zodiac.P2 = {1};
         e.Zodiac.P5 = 1;
       },
       false, kCusps | ObjectSet{4}, kCusps},
      {"zodiac, transit objects",
       [](EventRecord& e) {
         e = Event(KindZodiac);
         e.Zodiac.P0 = 1;
         e.Zodiac.P1 = {4};
         e.Zodiac.P2 = {1};
         e.Zodiac.P5 = 1;
       },
       false, kCusps, kCusps | ObjectSet{4}},
      {"zodiac without cusps",
       [](EventRecord& e) {
         e = Event(KindZodiac);
         e.Zodiac.P0 = 1;
         e.Zodiac.P1 = {4};
       },
       true,
       {},
       {4}},
      {"chart selector 2 adds nothing",
       [](EventRecord& e) {
         e = Event(KindAspects);
         e.Aspects.A0 = 2;
         e.Aspects.A1 = {3};
         e.Aspects.A3 = 1;
         e.Aspects.A4 = {5};
       },
       true,
       {},
       {5}},
      {"aspect with a filter on transit houses",
       [](EventRecord& e) {
         e = Event(KindAspects);
         e.Aspects.A1 = {3};
         e.Aspects.A3 = 1;
         e.Aspects.A4 = {5};
         e.Aspects.A44.Houses.Include(2);
         // The filter alone brings in the transit cusps; withoutCusps is true here and does not
         // hold them back.
         e.Aspects.A44.HouseChart = 1;
       },
       true,
       {3},
       kCusps | ObjectSet{5}},
      {"phase needs Sun and Moon",
       [](EventRecord& e) {
         e = Event(KindPlanetaryPhase);
         // The record names only object 4; slots 0 and 1 are added to it, in the same chart.
         e.PlanetaryPhase.F0 = 4;
         e.PlanetaryPhase.F1 = 1;
       },
       true,
       {},
       {0, 1, 4}},
      {"picture, formula natal",
       [](EventRecord& e) {
         e = Event(KindPictureAspect);
         e.PictureAspect.PT1 = 2;
         e.PictureAspect.PT2 = 3;
         e.PictureAspect.PT3 = 4;
         e.PictureAspect.PT35 = 5;
         e.PictureAspect.PT8 = {9};
         e.PictureAspect.PT9 = 1;
       },
       true,
       {2, 3, 4, 5},
       {9}},
      {"picture, unknown pairing",
       [](EventRecord& e) {
         e = Event(KindPictureAspect);
         e.PictureAspect.PT8 = {9};
         // With this pairing neither chart is chosen, so even the object in PT8 is dropped.
         e.PictureAspect.PT9 = 4;
       },
       true,
       {},
       {}},
      {"void of course",
       [](EventRecord& e) {
         e = Event(KindVoidOfCourse);
         e.VoidOfCourse.VC0 = 1;
         e.VoidOfCourse.VC1 = {0, 2};
       },
       true,
       {},
       {0, 1, 2}},
      {"rule status",
       [](EventRecord& e) {
         e = Event(KindRuleStatus);
         e.RuleStatus.RS1 = 1;
         e.RuleStatus.RS1A = 0;
       },
       true, kCusps, planets},
      {"term objects from glyph text",
       [](EventRecord& e) {
         e = Event(KindTerm);
         e.Term.MM1 = 1;
         // Read as in GlyphTextObjects: the third character "C" gives 2 and the sixth "E" gives 4.
         e.Term.MM3.SetBytes("xxCyyE");
       },
       true,
       {},
       {2, 4}},
      {"distance in houses",
       [](EventRecord& e) {
         e = Event(KindDistance);
         e.Distance.ZA1 = 1;
         e.Distance.ZA2 = {0};
         e.Distance.ZA4 = 0;
         e.Distance.ZA5 = {1};
         // ZA1 and ZA4 place the two object sets in different charts, and these two fields ask for
         // the transit cusps on top.
         e.Distance.ZA7 = 1;
         e.Distance.ZA8 = 1;
       },
       true,
       {1},
       kCusps | ObjectSet{0}},
      {"barycentre",
       [](EventRecord& e) {
         e = Event(KindStaticCycle);
         e.StaticCycle.NEV1 = 2;
         e.StaticCycle.NEV2 = 1;
       },
       true,
       {},
       ObjectSet{0} | ObjectSet::Range(2, 9)},
      {"wave",
       [](EventRecord& e) {
         e = Event(KindWave);
         e.Wave.UWAVE.Coef1 = 1;
         e.Wave.UWAVE.Obj1 = 3;
         // A term with factor 0 needs no object, so 6 is missing from the expected set; the factor
         // -1 counts like any other, so 7 is there.
         e.Wave.UWAVE.Coef2 = 0;
         e.Wave.UWAVE.Obj2 = 6;
         e.Wave.UWAVE.Coef3 = -1;
         e.Wave.UWAVE.Obj3 = 7;
       },
       false,
       kCusps,
       {3, 7}},
      {"calendar needs nothing",
       [](EventRecord& e) { e = Event(KindCalendar); },
       false,
       kCusps,
       {}},
  };
  for (const SetsCase& c : cases) {
    EventRecord e;
    c.make(e);
    // Stray members in both sets; they must be gone afterwards, since the call is to fill the sets
    // anew and not add to them.
    ObjectSet natal{77}, transit{78};
    EventObjectSets(e, natal, transit, c.withoutCusps);
    EXPECT_EQ(natal, c.natal) << c.name;
    EXPECT_EQ(transit, c.transit) << c.name;
  }
}

TEST_F(EventKindsTest, AspectsAnEventRefersTo) {
  ObjectSet aspects{9};
  EventRecord rule = Event(KindRuleStatus);
  // These aspects count only once RS3 is 3; before that the call empties the set, which also
  // removes the 9.
  rule.RuleStatus.RS8 = {1, 5};
  EventAspectSet(rule, aspects);
  EXPECT_TRUE(aspects.IsEmpty());
  rule.RuleStatus.RS3 = 3;
  EventAspectSet(rule, aspects);
  EXPECT_EQ(aspects, (ObjectSet{1, 5}));

  EventRecord moon = Event(KindMoonAspect);
  moon.MoonAspect.MA5 = {2, 3};
  EventAspectSet(moon, aspects);
  EXPECT_EQ(aspects, (ObjectSet{2, 3}));

  EventRecord zodiac = Event(KindZodiac);
  // P1 holds objects, not aspects, so the set left from the Moon aspect is emptied.
  zodiac.Zodiac.P1 = {1};
  EventAspectSet(zodiac, aspects);
  EXPECT_TRUE(aspects.IsEmpty());
}

}  // namespace
}  // namespace events
