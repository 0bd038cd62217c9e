// The scan frame: which kinds are evaluated and which are refused, the combinations an event's
// sets give, what a hit adds to the event's value and to the occurrence list, and the horary
// copies of an aspect scan.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "event_test_builders.h"
#include "events/event_scan.h"
#include "events/occurrence_list.h"
#include "foundation/time_scale.h"
#include "scan_test_support.h"

namespace {

using namespace events;
using events::testing_builders::Event;
using events::testing_builders::Val;
using events::testing_scan::Settings;
using events::testing_scan::Sky;
using foundation::ObjectSet;

EventRecord AspectEvent(const ObjectSet& a, uint8_t sideA, const ObjectSet& b, uint8_t sideB,
                        const ObjectSet& aspects, double orb, uint8_t cm = 0) {
  EventRecord e = Event(KindAspects, cm);
  e.Aspects.A0 = sideA;
  e.Aspects.A1 = a;
  e.Aspects.A2 = aspects;
  e.Aspects.A3 = sideB;
  e.Aspects.A4 = b;
  e.Aspects.A6 = orb;
  e.Aspects.A9 = 1;
  return e;
}

EventRecord AngleEvent(const ObjectSet& a, uint8_t sideA, const ObjectSet& b, uint8_t sideB,
                       double angle, double orb, uint8_t cm = 0) {
  EventRecord e = Event(KindAngleDifference, cm);
  e.AngleDifference.AN1 = sideA;
  e.AngleDifference.AN2 = a;
  e.AngleDifference.AN3 = sideB;
  e.AngleDifference.AN4 = b;
  e.AngleDifference.AN5 = angle;
  e.AngleDifference.AN6 = orb;
  return e;
}

// Every kind is evaluated; a kind above 41 is refused.
const std::set<int> kEvaluated = [] {
  std::set<int> kinds;
  for (int k = 0; k < NumEventKinds; ++k) kinds.insert(k);
  return kinds;
}();

TEST(EventsScan, KindsNotEvaluatedAreRefusedWithTheirName) {
  Settings s;
  Sky sky;
  for (int k = 0; k <= NumEventKinds; ++k) {
    SCOPED_TRACE(k);
    const EventRecord e = Event(static_cast<uint8_t>(k));
    const auto scan = PrepareEventScan(e);
    EXPECT_EQ(KindIsEvaluated(k), kEvaluated.count(k) == 1);
    EXPECT_EQ(scan.ok(), kEvaluated.count(k) == 1);
    if (scan.ok()) continue;
    EXPECT_EQ(scan.outcome().code(), ScanKindRefused);
    const std::string name = k < NumEventKinds ? std::string(EventKindName(k)) : "unknown";
    EXPECT_NE(scan.outcome().message().find("\"" + name + "\""), std::string::npos)
        << scan.outcome().message();
    const ScanResult r = ScanEvent(e, sky.Moment(), s.View());
    EXPECT_TRUE(r.Refused);
    EXPECT_EQ(r.Hits, 0);
    EXPECT_EQ(r.Total, 0);
    EventOccurrence occ, out;
    occ.Kind = static_cast<uint8_t>(k);
    KindValues values;
    EXPECT_FALSE(OccurrenceValid(occ, sky.pos[1], sky.charts[1]));
    EXPECT_FALSE(EvaluateEventKind(occ, sky.Moment(), s.View(), values, out));
  }
}

TEST(EventsScan, AnEmptyObjectSetGivesNoHit) {
  Settings s;
  Sky sky;
  sky.Transit(0, 10);
  const ScanResult r = ScanEvent(AspectEvent({}, 1, {0}, 1, {1}, 6), sky.Moment(), s.View());
  EXPECT_FALSE(r.Refused);
  EXPECT_EQ(r.Hits, 0);
  EXPECT_EQ(r.Total, 0);
}

// Every combination holds (all objects together, a wide orb), so the hits count the
// combinations the sets give.
TEST(EventsScan, CombinationsOfPairs) {
  Settings s;
  Sky sky;
  for (int slot : {0, 1, 4}) {
    sky.Transit(slot, 10);
    sky.Natal(slot, 10);
  }
  struct Case {
    const char* what;
    EventRecord event;
    int hits;
  } cases[] = {
      {"aspects, one set on one side: each unordered pair once, never an object with itself",
       AspectEvent({0, 1, 4}, 1, {0, 1, 4}, 1, {1}, 6), 3},
      {"aspects, one set on both sides: every ordered pair and each object with itself",
       AspectEvent({0, 1, 4}, 1, {0, 1, 4}, 0, {1}, 6), 9},
      {"aspects, overlapping sets on one side", AspectEvent({0, 1}, 1, {1, 4}, 1, {1}, 6), 3},
      {"aspects: every aspect of the set is tried", AspectEvent({0}, 1, {1}, 1, {1, 2, 3}, 6), 1},
      {"angle difference, one set on one side: each unordered pair once and each object with "
       "itself",
       AngleEvent({0, 1, 4}, 1, {0, 1, 4}, 1, 0, 180), 6},
      {"angle difference, one set on both sides", AngleEvent({0, 1, 4}, 1, {0, 1, 4}, 0, 0, 180),
       9},
  };
  for (const Case& c : cases) {
    TSingleEventsList list;
    const ScanResult r = ScanEvent(c.event, sky.Moment(), s.View(), &list);
    EXPECT_EQ(r.Hits, c.hits) << c.what;
    EXPECT_EQ(list.Count(), c.hits) << c.what;
  }
}

// An aspect holds strictly within its orb, a hair inside and not a hair outside, on either side
// of its angle, across 0 and with the objects on either side of a ten-degree boundary; the
// same for an object against the midpoint of a pair. Natal values, which are kept exactly.
TEST(EventsScan, AspectsAtTheEdgesOfTheirOrbs) {
  Settings s;
  constexpr double in = 6 - 1e-7, out = 6 + 1e-7, mid = 1.5 - 1e-7, beyond = 1.5 + 1e-7;
  struct Case {
    int aspect;
    double a, b;
    bool holds;
  } cases[] = {
      {1, 355, 355 + in - 360, true},  {1, 355, 355 + out - 360, false},
      {1, 4, 4 - in + 360, true},      {1, 4, 4 - out + 360, false},
      {1, 10, 10 + in, true},          {1, 10, 10 - out, false},
      {5, 10, 190 + in, true},         {5, 10, 190 + out, false},
      {5, 175, 355 + in - 360, true},  {5, 175, 355 + out - 360, false},
      {5, 185, 5 - in, true},          {5, 185, 5 - out + 360, false},
      {3, 30, 120 - in, true},         {3, 30, 120 - out, false},
      {3, 30, 300 + in, true},         {3, 30, 300 + out, false},
      {3, 300, 30 + in, true},         {3, 300, 30 + out, false},
      {10, 350, 62 - in, true},        {10, 350, 62 - out, false},
      {4, 0, 240 + in, true},          {4, 0, 240 - out, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "aspect " << c.aspect << " of " << c.a << " to " << c.b);
    Sky sky;
    sky.Natal(0, c.a);
    sky.Natal(1, c.b);
    EXPECT_EQ(ScanEvent(AspectEvent({0}, 0, {1}, 0, {c.aspect}, 6), sky.Moment(), s.View()).Hits,
              c.holds);
    EXPECT_EQ(ScanEvent(AspectEvent({1}, 0, {0}, 0, {c.aspect}, 6), sky.Moment(), s.View()).Hits,
              c.holds);
  }
  // The pair 10 degrees either side of its midpoint.
  struct MidCase {
    int aspect;
    double midpoint, third;
    bool holds;
  } mids[] = {
      {1, 0, mid, true},           {1, 0, beyond, false},         {1, 0, 360 - mid, true},
      {1, 0, 360 - beyond, false}, {1, 10, 10 + mid, true},       {1, 10, 10 - beyond, false},
      {5, 185, 5 - mid, true},     {5, 185, 5 - beyond, false},   {5, 175, mid - 5 + 360, true},
      {3, 40, 130 - mid, true},    {3, 40, 310 + beyond, false},  {4, 359, 119 + mid, true},
  };
  for (const MidCase& c : mids) {
    SCOPED_TRACE(testing::Message() << "aspect " << c.aspect << " of midpoint " << c.midpoint
                                    << " to " << c.third);
    Sky sky;
    sky.Natal(0, foundation::RealMod(360, c.midpoint - 10));
    sky.Natal(1, foundation::RealMod(360, c.midpoint + 10));
    sky.Natal(2, foundation::RealMod(360, c.third));
    EventRecord e = Event(KindMiddlePoints);
    auto& p = e.MiddlePoints;
    p.M0 = p.M4 = ChartNatal;
    p.M1 = {0};
    p.M2 = {1};
    p.M3 = {c.aspect};
    p.M5 = {2};
    p.M6 = 1.5;
    p.M8 = 1;
    EXPECT_EQ(ScanEvent(e, sky.Moment(), s.View()).Hits, c.holds);
  }
}

// An angle difference holds within its orb of the angle (a hair inside, not a hair outside), or
// when the difference passed the angle during the step, however far the objects moved (forward
// or back, across 0); a culmination when it passes the angle in the step after the moment.
TEST(EventsScan, AngleDifferencesAtTheEdgesAndOverWideSteps) {
  Settings s;
  struct Case {
    const char* what;
    uint8_t cm;
    double a[3], b[3];  // before, now, after
    bool holds;
  } cases[] = {
      {"a hair inside the orb", 0, {10, 10, 10}, {103 - 1e-7, 103 - 1e-7, 103 - 1e-7}, true},
      {"a hair outside", 0, {10, 10, 10}, {103 + 1e-7, 103 + 1e-7, 103 + 1e-7}, false},
      {"below the angle, across 0", 0, {355, 355, 355}, {82 + 1e-7, 82 + 1e-7, 82 + 1e-7}, true},
      {"passed during a wide step", 0, {10, 10, 10}, {95, 120, 130}, true},
      {"passed back across 0", 0, {20, 355, 340}, {100, 100, 100}, true},
      {"moved far without passing", 0, {10, 10, 10}, {140, 120, 100}, false},
      {"a culmination in the next step", 1, {10, 10, 10}, {97, 99, 101}, true},
      {"a culmination over a wide step", 1, {10, 10, 10}, {70, 75, 120}, true},
      {"no culmination short of the angle", 1, {10, 10, 10}, {101, 101.5, 103}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sky sky;
    sky.Natal(0, c.a[0], c.a[1], c.a[2]);
    sky.Natal(1, c.b[0], c.b[1], c.b[2]);
    sky.Natal(2, 250);  // a third object, far from every angle
    const ScanResult r = ScanEvent(AngleEvent({0, 2}, 0, {1}, 0, 90, 3, c.cm), sky.Moment(), s.View());
    EXPECT_EQ(r.Hits, c.holds);
  }
}

// A culmination of an aspect holds when the aspect becomes exact in the step after the moment,
// however far the objects move in it (either side moving, forward or back, across 0), and not
// when it stops short.
TEST(EventsScan, AspectCulminationsOverWideSteps) {
  Settings s;
  struct Case {
    const char* what;
    int aspect;
    double a[2], b[2];  // now, after
    bool holds;
  } cases[] = {
      {"a conjunction reached", 1, {10, 10}, {4, 17}, true},
      {"a conjunction short of it", 1, {10, 10}, {4, 8}, false},
      {"a trine reached backwards", 4, {10, 10}, {135, 127}, true},
      {"a trine reached by the first object", 4, {10, 25}, {133, 133}, true},
      {"a trine passed before the moment", 4, {10, 10}, {127, 120.5}, false},
      {"an opposition reached across 0", 5, {350, 10}, {175, 175}, true},
      {"a square reached over sixteen degrees", 3, {100, 100}, {182, 198}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sky sky;
    sky.Natal(0, c.a[0], c.a[0], c.a[1]);
    sky.Natal(1, c.b[0], c.b[0], c.b[1]);
    sky.Natal(2, 300, 300, 300.5);  // an object in no aspect
    const EventRecord e = AspectEvent({0, 2}, 0, {1}, 0, {c.aspect}, 3, 1);
    EXPECT_EQ(ScanEvent(e, sky.Moment(), s.View()).Hits, c.holds);
  }
}

TEST(EventsScan, AnObjectWithoutPositionIsSkipped) {
  Settings s;
  Sky sky;
  sky.Transit(0, 10);
  sky.Transit(1, 10);
  sky.Transit(30, 10);
  sky.charts[1].GeoLon[2] = 10;  // a natal longitude without its object flag
  struct Case {
    const char* what;
    EventRecord event;
    int hits;
  } cases[] = {
      {"transit Venus has no longitude", AspectEvent({0, 1, 3}, 1, {0, 1, 3}, 1, {1}, 6), 1},
      {"natal Mercury is not flagged", AspectEvent({0}, 1, {2}, 0, {1}, 6), 0},
      {"declinations exist for slots 0..14 only: the node is not allowed",
       [] {
         EventRecord e = AspectEvent({0}, 1, {30}, 1, {1}, 6);
         e.Aspects.V7 = CoordDeclination;
         return e;
       }(),
       0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScanEvent(c.event, sky.Moment(), s.View()).Hits, c.hits) << c.what;
}

TEST(EventsScan, WhatAHitAddsToTheValue) {
  Settings s;
  Sky sky;
  sky.Transit(0, 10);
  sky.Transit(1, 13);  // 3 degrees from the conjunction
  sky.Transit(4, 0);
  // A graded kind adds the strength: 3 degrees in an orb of 6 on the synodic curve is 0.5.
  ScanResult r = ScanEvent(AspectEvent({0}, 1, {1}, 1, {1}, 6), sky.Moment(), s.View());
  EXPECT_EQ(r.Hits, 1);
  EXPECT_NEAR(r.Total, 0.5, 1e-12);
  EXPECT_NEAR(r.StrengthSum, 0.5, 1e-12);
  EXPECT_NEAR(r.DeviationSum, 3, 1e-9);

  // A yes/no kind adds 1 whatever its strength: Mars between the Sun and the Moon off centre.
  sky.Transit(4, 11);
  EventRecord between = Event(KindBetween);
  between.Between.BT1 = 1;
  between.Between.BT2 = {4};
  between.Between.BT3 = 1;
  between.Between.BT4 = 0;
  between.Between.BT5 = 1;
  between.Between.BT6 = 10;
  r = ScanEvent(between, sky.Moment(), s.View());
  EXPECT_EQ(r.Hits, 1);
  EXPECT_EQ(r.Total, 1);
  EXPECT_NEAR(r.StrengthSum, (3 - 0.5) / 3, 1e-9);

  // A culmination event sums no strengths.
  EventRecord exact = AngleEvent({0}, 1, {0}, 1, 10.5, 0, 1);
  sky.Transit(0, 9.5, 10, 11);
  r = ScanEvent(exact, sky.Moment(), s.View());
  EXPECT_EQ(r.Hits, 1);
  EXPECT_EQ(r.Total, 1);
  EXPECT_EQ(r.StrengthSum, 0);
}

TEST(EventsScan, CulminationHitsAreAllKeptOtherHitsOnce) {
  Settings s;
  Sky sky;
  sky.Transit(0, 9.5, 10, 11);
  for (uint8_t cm : {0, 1}) {
    TSingleEventsList list;
    const auto scan = PrepareEventScan(AngleEvent({0}, 1, {0}, 1, 10.5, cm ? 0 : 1, cm));
    ASSERT_TRUE(scan.ok());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(scan->Scan(sky.Moment(), s.View(), &list).Hits, 1);
    EXPECT_EQ(list.Count(), cm ? 2 : 1) << "culmination " << int(cm);
    EventOccurrence o;
    list.GetItem(0, o);
    EXPECT_EQ(o.Hit, 1);
    EXPECT_EQ(o.Kind, KindAngleDifference);
    EXPECT_EQ(o.AngleDifference.AN2, 0);
    if (cm)  // half way through the step
      EXPECT_NEAR(Val(o.Moment), sky.T + 0.5 * foundation::OneDay, 1e-12);
    else
      EXPECT_EQ(Val(o.Moment), foundation::MissingValue);
  }
}

TEST(EventsScan, NoAspectIsTriedWhenNoneIsInUse) {
  Settings s;
  s.aspects.MaxNumAspects = 0;
  Sky sky;
  for (int slot : {0, 1, 4}) sky.Transit(slot, 10);
  EXPECT_EQ(ScanEvent(AspectEvent({0, 1}, 1, {4}, 1, {1}, 6), sky.Moment(), s.View()).Hits, 0);
  EventRecord mid = Event(KindMiddlePoints);
  mid.MiddlePoints.M0 = mid.MiddlePoints.M4 = 1;
  mid.MiddlePoints.M1 = {0};
  mid.MiddlePoints.M2 = {1};
  mid.MiddlePoints.M5 = {4};
  mid.MiddlePoints.M3 = {1};
  mid.MiddlePoints.M6 = 6;
  mid.MiddlePoints.M8 = 1;
  EXPECT_EQ(ScanEvent(mid, sky.Moment(), s.View()).Hits, 0);
  s.aspects.MaxNumAspects = 24;
  EXPECT_EQ(ScanEvent(mid, sky.Moment(), s.View()).Hits, 1);
}

// A horary aspect moves the objects at their horary daily motion around the moment, whatever
// the records hold; the records themselves stay.
TEST(EventsScan, HoraryAspectsMoveAtTheirDailyMotion) {
  Settings s;
  Sky sky;
  sky.Natal(0, 10);
  sky.Transit(1, 7, 8, 9);  // the Moon 2 degrees from the natal Sun, applying slowly
  EventRecord e = AspectEvent({1}, 1, {0}, 0, {1}, 5);
  EXPECT_EQ(ScanEvent(e, sky.Moment(), s.View()).Hits, 1);
  const Sky before = sky;
  e.Aspects.A55 = true;  // the Moon moves 12 degrees a day: 16 degrees away the day before
  EXPECT_EQ(ScanEvent(e, sky.Moment(), s.View()).Hits, 0);
  for (int m = 0; m < 4; ++m) EXPECT_EQ(sky.pos[m].GeoLon, before.pos[m].GeoLon);
  sky.StepDays = 0.1;  // 1.2 degrees in a tenth of a day, still within the orb
  EXPECT_EQ(ScanEvent(e, sky.Moment(), s.View()).Hits, 1);
}

TEST(EventsScan, EvaluatingOneCombinationGivesWhatItFound) {
  Settings s;
  Sky sky;
  sky.Transit(0, 10);
  sky.Transit(1, 17, 16, 15);  // a conjunction 6 degrees off, applying
  EventOccurrence occ;
  occ.Kind = KindAspects;
  occ.Aspects.A0 = occ.Aspects.A3 = 1;
  occ.Aspects.A1 = 0;
  occ.Aspects.A4 = 1;
  occ.Aspects.A2 = 1;
  occ.Aspects.A5 = Applying | Separating;
  occ.Aspects.A6 = 8;
  occ.Aspects.A9 = 1;
  ASSERT_TRUE(OccurrenceValid(occ, sky.pos[1], sky.charts[1]));
  KindValues values;
  EventOccurrence out;
  ASSERT_TRUE(EvaluateEventKind(occ, sky.Moment(), s.View(), values, out));
  EXPECT_EQ(out.Aspects.A2, 1);
  EXPECT_EQ(out.Aspects.A5, Applying);
  EXPECT_NEAR(values.Deviation, 6, 1e-9);
  EXPECT_GT(values.Strength, 0);
  EXPECT_EQ(Val(out.Moment), foundation::MissingValue);
}

}  // namespace
