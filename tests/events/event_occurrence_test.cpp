/*
 * Checks when two events count as the same, when two occurrences do, and how an occurrence is
 * written into an event record. An occurrence names single members where an event has sets, and
 * CompactToEvent makes each such member a set of one. The tests start from equal records and
 * change one field, so the answer shows whether that field counts for the kind. The last test
 * joins the parts: occurrences that SameOccurrence tells apart must still differ under SameEvent
 * once they are expanded.
 */
#include "events/event_occurrence.h"

#include <gtest/gtest.h>

#include <functional>

#include "event_test_builders.h"

namespace events {
namespace {

using testing_builders::Event;
using testing_builders::Val;
using testing_builders::Occurrence;

// One row for SameEvent. The function assigns both records, mostly as equal copies, and then sets
// the fields under test, so the expected answer rests on those alone.
struct PairCase {
  const char* name;
  std::function<void(EventRecord&, EventRecord&)> make;  // the two events
  bool same;
};

TEST(SameEvent, FieldsOfTheKindDecide) {
  const PairCase cases[] = {
      {"positions differing in the upper bound",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindPosition);
         a.Position.C5 = 20;
         b.Position.C5 = 21;
       },
       false},
      {"aspects differing only in the orb",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindAspects);
         a.Aspects.A1 = b.Aspects.A1 = {0};
         // The orbs 4 and 6 differ, but an aspect's orb is no part of what the event is.
         a.Aspects.A6 = 4;
         b.Aspects.A6 = 6;
       },
       true},
      {"aspects differing in the status filter",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindAspects);
         // The status filter does count: one sign added to it makes another event.
         b.Aspects.A44.Signs.Include(3);
       },
       false},
      {"wavelets differing only in the half-width",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindWavelet);
         // Unlike the aspect's orb, the wavelet's half-width is compared.
         b.Wavelet.INTERACT_3 = 3;
       },
       false},
      {"back/front differing only in the largest angle",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindBackFront);
         b.BackFront.LR6 = 30;
       },
       true},
      {"kind 28 records with different headers",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindReserved28, 1);
         // For this kind neither the header value nor a parameter byte counts; the records agree
         // in kind and culmination flag, and that is enough.
         a._C = 255;
         b._C = 7;
         b.Params[3] = 9;
       },
       true},
      {"different culmination flags",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindReservedPrice);
         b._CM = 1;
       },
       false},
      {"different kinds",
       [](EventRecord& a, EventRecord& b) {
         a = Event(KindAge);
         b = Event(KindStellium);
       },
       false},
      {"rule status in zodiac ignores the house set",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindRuleStatus);
         // RS3 is left as built, and for that sub-kind RS5 is not looked at. The next row changes
         // RS4 instead, which is.
         b.RuleStatus.RS5 = {3};
       },
       true},
      {"rule status in zodiac compares the sign set",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindRuleStatus);
         b.RuleStatus.RS4 = {3};
       },
       false},
      {"rule status of an unknown sub-kind compares every field",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindRuleStatus);
         // A sub-kind without its own rule falls back to comparing everything, so RS5, ignored two
         // rows above, now separates the events.
         a.RuleStatus.RS3 = b.RuleStatus.RS3 = 9;
         b.RuleStatus.RS5 = {3};
       },
       false},
      {"static cycle sub-kind 4 ignores the chart",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindStaticCycle);
         a.StaticCycle.NEV1 = b.StaticCycle.NEV1 = 4;
         // Sub-kind 4 passes over NEV2, but the next row shows that it still compares NEV3.
         b.StaticCycle.NEV2 = 1;
       },
       true},
      {"static cycle sub-kind 4 compares the period",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindStaticCycle);
         a.StaticCycle.NEV1 = b.StaticCycle.NEV1 = 4;
         b.StaticCycle.NEV3 = 2;
       },
       false},
      {"price regressions with equal grades but other values",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindPriceRegression);
         a.PriceRegression.PRICE3.Type = b.PriceRegression.PRICE3.Type = 2;
         // With Type 2 on both sides the Value is left out of the comparison, so 5 against the
         // initial value changes nothing.
         b.PriceRegression.PRICE3.Value = 5;
       },
       true},
      {"price patterns differing in one signed byte",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindPricePatterns, 1);
         // A negative number in a signed byte must be seen as different from the initial value.
         b.PricePatterns.PRICE_1_7 = -1;
       },
       false},
      {"terms differing in the text",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindTerm);
         a.Term.MM3.SetBytes("xxA");
         b.Term.MM3.SetBytes("xxB");
       },
       false},
      {"asteroid aspects differing in an asteroid number",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(KindAsteroidAspect);
         // An entry far into the list: a comparison that looked only at the first number would
         // miss it.
         b.AsteroidAspect.ATA2[69] = 5;
       },
       false},
      {"unknown kinds differing in a parameter byte",
       [](EventRecord& a, EventRecord& b) {
         a = b = Event(50);
         // For a kind without a rule the raw parameter bytes are compared, and a difference as far
         // in as byte 300 has to be found.
         b.Params[300] = 1;
       },
       false},
  };
  for (const PairCase& c : cases) {
    EventRecord a, b;
    c.make(a, b);
    EXPECT_EQ(SameEvent(a, b), c.same) << c.name;
    // The answer must not depend on which event comes first.
    EXPECT_EQ(SameEvent(b, a), c.same) << c.name;
  }
}

TEST(SameOccurrence, MembersAndHitFlags) {
  EventOccurrence a = Occurrence(KindAspects);
  a.Aspects.A1 = 0;
  a.Aspects.A2 = 1;
  a.Aspects.A4 = 4;
  a.Aspects.A6 = 3;
  a.Moment = 1.5;

  EventOccurrence b = a;
  b.Aspects.A6 = 8;  // orbs are never compared
  b.Moment = 2.5;    // nor the moment
  EXPECT_TRUE(SameOccurrence(a, b));
  // Occurrences that count as the same must have equal hashes, or a lookup by hash would miss the
  // match. So the orb and the moment must stay out of the hash too.
  EXPECT_EQ(OccurrenceHash(a), OccurrenceHash(b));

  b.Aspects.A4 = 5;  // another combination
  EXPECT_FALSE(SameOccurrence(a, b));
  // Back to an equal copy before each change, so that only one field differs at a time.
  b = a;
  b.Hit = 0;
  EXPECT_FALSE(SameOccurrence(a, b));
  b = a;
  b.Aspects.A5 = 2;  // found motion
  EXPECT_FALSE(SameOccurrence(a, b));

  EventOccurrence p = Occurrence(KindPosition);
  EventOccurrence q = p;
  p.Position.C4 = 0.0;
  // The two zeros compare equal but differ in their sign bit, so a hash taken over the raw bytes
  // of the field would separate them.
  q.Position.C4 = -0.0;  // equal values, so equal hashes
  EXPECT_TRUE(SameOccurrence(p, q));
  EXPECT_EQ(OccurrenceHash(p), OccurrenceHash(q));
  q.Position.C5 = 1;
  // Only the comparison is checked, not the hashes: different occurrences are allowed to share
  // one.
  EXPECT_FALSE(SameOccurrence(p, q));
}

TEST(CompactToEvent, MembersBecomeOneMemberSets) {
  EventOccurrence o = Occurrence(KindAspects, 0);
  o.Aspects.A0 = 1;
  o.Aspects.A1 = 3;
  o.Aspects.A2 = 5;
  o.Aspects.A3 = 0;
  o.Aspects.A4 = 9;
  o.Aspects.A5 = 2;
  o.Aspects.A6 = 4.5;
  o.Aspects.A9 = 1;
  o.Aspects.A44.Signs.Include(7);

  // Starts as another kind in the other form, so that the checks on _T and _CM prove both are
  // overwritten.
  EventRecord e = Event(KindZodiac, 1);
  e._C = 12345;
  e.GrInd = 17;
  CompactToEvent(o, e);
  EXPECT_EQ(e._T, KindAspects);
  EXPECT_EQ(e._CM, 0);
  EXPECT_EQ(Val(e._C), 12345);  // the header beyond _CM and _T is the event's own
  EXPECT_EQ(Val(e.GrInd), 17);
  EXPECT_EQ(e.Aspects.A0, 1);
  EXPECT_EQ(e.Aspects.A1, ObjectSet{3});
  EXPECT_EQ(e.Aspects.A2, ObjectSet{5});
  EXPECT_EQ(e.Aspects.A4, ObjectSet{9});
  EXPECT_EQ(e.Aspects.A5, 2);
  EXPECT_EQ(Val(e.Aspects.A6), 4.5);
  // The status filter goes over as it is, with its own sets, and is not reduced to a member.
  EXPECT_TRUE(e.Aspects.A44.Signs.Contains(7));
}

TEST(CompactToEvent, KindsWithTheirOwnRules) {
  EventOccurrence asteroid = Occurrence(KindAsteroidAspect);
  asteroid.AsteroidAspect.ATA2 = 433;
  asteroid.AsteroidAspect.ATA5 = 2;
  EventRecord e = Event(KindAsteroidAspect);
  // Fills the whole list with an old number. The occurrence has a single asteroid, which goes to
  // entry 0, and the rest must be cleared, or the event would still name the old ones.
  for (int i = 0; i < AsteroidSlots; ++i) e.AsteroidAspect.ATA2[i] = 99;
  CompactToEvent(asteroid, e);
  EXPECT_EQ(Val(e.AsteroidAspect.ATA2[0]), 433);
  for (int i = 1; i < AsteroidSlots; ++i) EXPECT_EQ(Val(e.AsteroidAspect.ATA2[i]), 0) << i;
  EXPECT_EQ(e.AsteroidAspect.ATA5, ObjectSet{2});

  EventOccurrence pattern = Occurrence(KindPatterns);
  pattern.Patterns.F5 = 4;
  // Different from the 2 in the event below, so the check can tell which of the two orbs was kept.
  pattern.Patterns.F6 = 9;
  EventRecord p = Event(KindPatterns);
  p.Patterns.F6 = 2;
  CompactToEvent(pattern, p);
  EXPECT_EQ(Val(p.Patterns.F6), 2);  // the pattern orb is not the occurrence's
  EXPECT_EQ(p.Patterns.F5, ObjectSet{4});

  EventOccurrence term = Occurrence(KindTerm);
  // The term keeps its objects as text, and the text is copied whole: four groups of three
  // characters, not one member.
  term.Term.MM3.SetBytes("xxAyyBzzCwwD");
  EventRecord t;
  CompactToEvent(term, t);
  EXPECT_EQ(t.Term.MM3.Bytes(), "xxAyyBzzCwwD");

  EventOccurrence calendar = Occurrence(KindCalendar, 1);
  calendar.Calendar.DAY1 = 2;
  calendar.Calendar.DAY4 = 11;
  // Nothing is set in this record beforehand, so the kind, the form and the parameters it ends
  // with come from the occurrence.
  EventRecord c;
  CompactToEvent(calendar, c);
  EXPECT_EQ(c.Calendar.DAY4, ObjectSet{11});
  EXPECT_EQ(c._CM, 1);

  // No parameters: only the form and the kind change.
  EventOccurrence reserved = Occurrence(KindReservedPrice, 1);
  // Differs from the 8 in the event: a copy would show as 5, and clearing as 0.
  reserved.Params[0] = 5;
  EventRecord r = Event(KindAspects);
  r.Params[0] = 8;
  CompactToEvent(reserved, r);
  EXPECT_EQ(r._T, KindReservedPrice);
  EXPECT_EQ(r._CM, 1);
  EXPECT_EQ(r.Params[0], 8);
}

// Every kind whose sets are enumerated: each member byte, named as the evaluation names it,
// comes back as the one-member set of its field, and the field that ends the compact form comes
// back in its place.
TEST(CompactToEvent, EveryMemberByteLandsInItsSet) {
  // One row per kind: fill sets fields of the occurrence and check reads them back from the
  // expanded event. Where a kind has several members they get different numbers, so two fields
  // exchanged on the way would show.
  struct Case {
    uint8_t kind;
    std::function<void(EventOccurrence&)> fill;
    std::function<void(const EventRecord&)> check;
  };
  const Case cases[] = {
      {KindZodiac,
       [](EventOccurrence& o) {
         o.Zodiac.P1 = 7;
         // A plain value, not a member: it must come back as 2 and not as a set holding 2. The
         // closing fields of most rows below are of this sort.
         o.Zodiac.P6 = 2;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.Zodiac.P1, ObjectSet{7});
         EXPECT_EQ(e.Zodiac.P6, 2);
       }},
      {KindDirectRetro,
       [](EventOccurrence& o) {
         o.DirectRetro.V1 = 7;
         o.DirectRetro.V5 = 1;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.DirectRetro.V1, ObjectSet{7});
         EXPECT_EQ(e.DirectRetro.V5, 1);
       }},
      {KindAspects,
       [](EventOccurrence& o) {
         o.Aspects.A1 = 7;
         o.Aspects.A2 = 8;
         o.Aspects.A4 = 9;
         // The last field of the aspect, behind the status filter; it comes back right only if
         // what lies before it was given its proper size.
         o.Aspects.A55 = true;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.Aspects.A1, ObjectSet{7});
         EXPECT_EQ(e.Aspects.A2, ObjectSet{8});
         EXPECT_EQ(e.Aspects.A4, ObjectSet{9});
         EXPECT_TRUE(e.Aspects.A55);
       }},
      {KindMiddlePoints,
       [](EventOccurrence& o) {
         auto& p = o.MiddlePoints;
         p.M1 = 6;
         p.M2 = 7;
         p.M3 = 8;
         p.M5 = 9;
         p.M8 = 3;
       },
       [](const EventRecord& e) {
         const auto& p = e.MiddlePoints;
         EXPECT_EQ(p.M1, ObjectSet{6});
         EXPECT_EQ(p.M2, ObjectSet{7});
         EXPECT_EQ(p.M3, ObjectSet{8});
         EXPECT_EQ(p.M5, ObjectSet{9});
         EXPECT_EQ(p.M8, 3);
       }},
      {KindPosition,
       [](EventOccurrence& o) {
         o.Position.C1 = 7;
         o.Position.C2 = 8;
         o.Position.C5 = 2.5;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.Position.C1, ObjectSet{7});
         EXPECT_EQ(e.Position.C2, ObjectSet{8});
         // The braces make a temporary double, so EXPECT_EQ, which takes its arguments by
         // reference, refers to the copy and not to the field in the record.
         EXPECT_EQ(double{e.Position.C5}, 2.5);
       }},
      {KindSpeed,
       [](EventOccurrence& o) {
         o.Speed.V2 = 7;
         o.Speed.V6 = 1;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.Speed.V2, ObjectSet{7});
         EXPECT_EQ(e.Speed.V6, 1);
       }},
      {KindSpeedDifference,
       [](EventOccurrence& o) {
         o.SpeedDifference.D3 = 7;
         o.SpeedDifference.D7 = 1;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.SpeedDifference.D3, ObjectSet{7});
         EXPECT_EQ(e.SpeedDifference.D7, 1);
       }},
      {KindPlanetaryPhase,
       [](EventOccurrence& o) {
         o.PlanetaryPhase.F2 = 5;
         o.PlanetaryPhase.F3 = {2};
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.PlanetaryPhase.F2, ObjectSet{5});
         EXPECT_EQ(e.PlanetaryPhase.F3, ObjectSet{2});
       }},
      {KindAngleDifference,
       [](EventOccurrence& o) {
         o.AngleDifference.AN2 = 7;
         o.AngleDifference.AN4 = 8;
         o.AngleDifference.AN8 = 2;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.AngleDifference.AN2, ObjectSet{7});
         EXPECT_EQ(e.AngleDifference.AN4, ObjectSet{8});
         EXPECT_EQ(e.AngleDifference.AN8, 2);
       }},
      {KindOrbit,
       [](EventOccurrence& o) {
         o.Orbit.O2 = 7;
         o.Orbit.O3 = 4;
         // The orb is carried into the event here, although SameEvent takes no notice of it, as
         // the orbit orb row of the next test shows.
         o.Orbit.O4 = 1.5;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.Orbit.O2, ObjectSet{7});
         EXPECT_EQ(e.Orbit.O3, ObjectSet{4});
         EXPECT_EQ(double{e.Orbit.O4}, 1.5);
       }},
      {KindPatterns,
       [](EventOccurrence& o) {
         o.Patterns.F2 = 7;
         o.Patterns.F5 = 3;
         // F6, the pattern orb, is not set in this row: the conversion leaves the event's own, as
         // checked in the test above.
         o.Patterns.F7 = 1;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.Patterns.F2, ObjectSet{7});
         EXPECT_EQ(e.Patterns.F5, ObjectSet{3});
         EXPECT_EQ(e.Patterns.F7, 1);
       }},
      {KindBackFront,
       [](EventOccurrence& o) {
         o.BackFront.LR2 = 7;
         o.BackFront.LR6 = 30;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.BackFront.LR2, ObjectSet{7});
         EXPECT_EQ(double{e.BackFront.LR6}, 30);
       }},
      {KindBetween,
       [](EventOccurrence& o) {
         o.Between.BT2 = 7;
         o.Between.BT6 = 30;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.Between.BT2, ObjectSet{7});
         EXPECT_EQ(double{e.Between.BT6}, 30);
       }},
      {KindTowardsFrom,
       [](EventOccurrence& o) {
         o.TowardsFrom.CT2 = 7;
         o.TowardsFrom.CT6 = 30;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.TowardsFrom.CT2, ObjectSet{7});
         EXPECT_EQ(double{e.TowardsFrom.CT6}, 30);
       }},
      {KindCalendar,
       [](EventOccurrence& o) {
         o.Calendar.DAY2 = 3;
         o.Calendar.DAY3 = 30;
         // The calendar's closing field is itself a member, so it comes back as a set, here {12}.
         o.Calendar.DAY4 = 12;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.Calendar.DAY2, ObjectSet{3});
         EXPECT_EQ(e.Calendar.DAY3, ObjectSet{30});
         EXPECT_EQ(e.Calendar.DAY4, ObjectSet{12});
       }},
      {KindPictureAspect,
       [](EventOccurrence& o) {
         o.PictureAspect.PT7 = 4;
         o.PictureAspect.PT8 = 7;
         o.PictureAspect.PT12 = 5;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.PictureAspect.PT7, ObjectSet{4});
         EXPECT_EQ(e.PictureAspect.PT8, ObjectSet{7});
         EXPECT_EQ(e.PictureAspect.PT12, 5);
       }},
      {KindTerm,
       [](EventOccurrence& o) {
         // No sets in this row: both fields are plain values and pass unchanged.
         o.Term.MM4 = 2;
         o.Term.MM5 = 3;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(double{e.Term.MM4}, 2);
         EXPECT_EQ(e.Term.MM5, 3);
       }},
      {KindDignity,
       [](EventOccurrence& o) {
         o.Dignity.PD3 = 2;
         // Here the plain value stands before the member: PD3 returns as 2 and PD4 as the set {7}.
         o.Dignity.PD4 = 7;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.Dignity.PD3, 2);
         EXPECT_EQ(e.Dignity.PD4, ObjectSet{7});
       }},
      {KindAsteroidAspect,
       [](EventOccurrence& o) {
         o.AsteroidAspect.ATA3 = 4;
         o.AsteroidAspect.ATA5 = 7;
         o.AsteroidAspect.ATA6 = 1.5;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.AsteroidAspect.ATA3, ObjectSet{4});
         EXPECT_EQ(e.AsteroidAspect.ATA5, ObjectSet{7});
         EXPECT_EQ(double{e.AsteroidAspect.ATA6}, 1.5);
       }},
      {KindDistance,
       [](EventOccurrence& o) {
         o.Distance.ZA2 = 7;
         o.Distance.ZA5 = 8;
         // As with the calendar, the closing field becomes a set: 11 returns as {11}.
         o.Distance.ZA9 = 11;
       },
       [](const EventRecord& e) {
         EXPECT_EQ(e.Distance.ZA2, ObjectSet{7});
         EXPECT_EQ(e.Distance.ZA5, ObjectSet{8});
         EXPECT_EQ(e.Distance.ZA9, ObjectSet{11});
       }},
  };
  for (const Case& c : cases) {
    // Names the kind in a failure message; otherwise a failed check inside the table's functions
    // would give only its own place. The cast prints the number instead of a character.
    SCOPED_TRACE(static_cast<int>(c.kind));
    EventOccurrence o = Occurrence(c.kind);
    c.fill(o);
    EventRecord e;
    CompactToEvent(o, e);
    c.check(e);
  }
}

// Expanding occurrences keeps them apart exactly as SameOccurrence does: a changed member gives a
// different event, a changed orb the same event.
TEST(CompactToEvent, ExpansionKeepsOccurrencesApart) {
  // One row: a change to one field and the answer expected from both comparisons. Rows that change
  // an orb expect the same event, the others a different one.
  struct Case {
    const char* name;
    std::function<void(EventOccurrence&)> change;
    bool same;
  } cases[] = {
      {"zodiac object",
       [](EventOccurrence& o) {
         o.Kind = KindZodiac;
         o.Zodiac.P1 = 4;
       },
       false},
      {"middle point aspect",
       [](EventOccurrence& o) {
         o.Kind = KindMiddlePoints;
         // The aspect of a middle point separates the events; the next row changes its orb, M6,
         // which does not.
         o.MiddlePoints.M3 = 2;
       },
       false},
      {"middle point orb",
       [](EventOccurrence& o) {
         o.Kind = KindMiddlePoints;
         o.MiddlePoints.M6 = 2;
       },
       true},
      {"position sign",
       [](EventOccurrence& o) {
         o.Kind = KindPosition;
         o.Position.C2 = 3;
       },
       false},
      {"phase",
       [](EventOccurrence& o) {
         o.Kind = KindPlanetaryPhase;
         o.PlanetaryPhase.F2 = 5;
       },
       false},
      {"orbit point",
       [](EventOccurrence& o) {
         o.Kind = KindOrbit;
         o.Orbit.O3 = 2;
       },
       false},
      {"orbit orb",
       [](EventOccurrence& o) {
         o.Kind = KindOrbit;
         o.Orbit.O4 = 2;
       },
       true},
      {"picture object",
       [](EventOccurrence& o) {
         o.Kind = KindPictureAspect;
         o.PictureAspect.PT8 = 6;
       },
       false},
      {"picture orb",
       [](EventOccurrence& o) {
         o.Kind = KindPictureAspect;
         o.PictureAspect.PT10 = 6;
       },
       true},
      {"calendar day",
       [](EventOccurrence& o) {
         o.Kind = KindCalendar;
         o.Calendar.DAY3 = 30;
       },
       false},
      {"dignity object",
       [](EventOccurrence& o) {
         o.Kind = KindDignity;
         o.Dignity.PD4 = 5;
       },
       false},
      {"distance",
       [](EventOccurrence& o) {
         o.Kind = KindDistance;
         o.Distance.ZA9 = 11;
       },
       false},
      {"asteroid number",
       [](EventOccurrence& o) {
         o.Kind = KindAsteroidAspect;
         // Becomes entry 0 of the event's list of numbers, so the expanded events differ there.
         o.AsteroidAspect.ATA2 = 7;
       },
       false},
      {"asteroid orb",
       [](EventOccurrence& o) {
         o.Kind = KindAsteroidAspect;
         o.AsteroidAspect.ATA6 = 7;
       },
       true},
      {"between object",
       [](EventOccurrence& o) {
         o.Kind = KindBetween;
         o.Between.BT2 = 7;
       },
       false},
      {"angle difference object",
       [](EventOccurrence& o) {
         o.Kind = KindAngleDifference;
         o.AngleDifference.AN4 = 7;
       },
       false},
      {"stellium objects",
       [](EventOccurrence& o) {
         o.Kind = KindStellium;
         // Two members at once: this field is a set in the occurrence as well, so it is carried
         // over whole and not built from one member.
         o.Stellium.IS3 = {1, 2};
       },
       false},
  };
  for (const auto& c : cases) {
    // The row sets the kind directly, so the builder must give the same other fields for every
    // kind; a difference there would be taken for an effect of the row's change.
    EventOccurrence b = Occurrence(0);
    c.change(b);  // sets the kind and one field
    // Built only now, because the kind is known only after the change; this is the same occurrence
    // without the changed field.
    const EventOccurrence a = Occurrence(b.Kind);
    EventRecord ea, eb;
    CompactToEvent(a, ea);
    CompactToEvent(b, eb);
    EXPECT_EQ(SameOccurrence(a, b), c.same) << c.name;
    // If the conversion lost a member, the occurrences would still differ above while the events
    // would be equal here, and separate finds would merge into one event.
    EXPECT_EQ(SameEvent(ea, eb), c.same) << c.name;
  }
}

}  // namespace
}  // namespace events
