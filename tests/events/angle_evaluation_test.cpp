// The kinds that place one object against others on the circle: front of and back to,
// between two others, moving towards or from an angle, at skies set by hand.

#include <gtest/gtest.h>

#include "event_test_builders.h"
#include "events/event_scan.h"
#include "scan_test_support.h"

namespace events {
namespace {

using foundation::ObjectSet;
using testing_builders::Event;
using testing_scan::Settings;
using testing_scan::Sky;

// Each test runs a table of rows: a builder fills an event record of one kind, a fresh sky
// receives the longitudes in degrees, and ScanAt evaluates that single moment. The outcome is read
// from the hit count and, for the between kind, from the summed strength. The same object indices
// go into the record and the sky, so the two must agree within a row.
constexpr int kSun = 0, kMoon = 1, kMars = 4, kJupiter = 5, kSaturn = 6;

// One moment is scanned, so Hits is 0 or 1 in these tables. The check on Refused keeps a rejected
// record from passing as a row that expects no hit.
ScanResult ScanAt(const EventRecord& Event, const Sky& S) {
  const Settings options;
  const ScanResult r = ScanEvent(Event, S.Moment(), options.View());
  EXPECT_FALSE(r.Refused);
  return r;
}

// Mars goes in as a set and Jupiter as a single index; the row's a and b follow that order.
EventRecord BackFront(uint8_t choice, double largest) {
  EventRecord e = Event(KindBackFront);
  e.BackFront.LR1 = ChartTransit;
  e.BackFront.LR2 = ObjectSet{kMars};
  e.BackFront.LR3 = ChartTransit;
  e.BackFront.LR4 = kJupiter;
  e.BackFront.LR5 = choice;
  e.BackFront.LR6 = largest;
  return e;
}

// The sign of d picks the side. Mars 10 and Jupiter 5 give d = -5, in front; 2 and 355 give 353,
// which wraps to -7 and still counts as in front. Zero belongs to the front, and the size of d
// must stay below the largest angle.
TEST(AngleKinds, FrontOfAndBackTo) {
  constexpr uint8_t kFront = 0, kBack = 1;
  struct Case {
    const char* what;
    double a, b;  // Mars, Jupiter
    uint8_t choice;
    double largest;
    bool holds;
  } cases[] = {
      // d = B - A on the shorter arc.
      {"at one longitude: in front", 10, 10, kFront, 5, true},
      {"at one longitude: not behind", 10, 10, kBack, 5, false},
      {"ahead of the other by 5", 10, 5, kFront, 6, true},
      {"behind the other by 5", 5, 10, kBack, 6, true},
      {"behind is not in front", 5, 10, kFront, 6, false},
      {"across 0", 2, 355, kFront, 10, true},
      {"as far as the largest angle (the test is strict)", 10, 5, kFront, 5, false},
      {"no third choice", 10, 5, 2, 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sky sky;
    sky.Transit(kMars, c.a);
    sky.Transit(kJupiter, c.b);
    EXPECT_EQ(ScanAt(BackFront(c.choice, c.largest), sky).Hits, c.holds);
  }
}

// The limit applies to the arc between the two bounds, not to the Sun's distance from them.
EventRecord Between(double largest) {
  EventRecord e = Event(KindBetween);
  e.Between.BT1 = ChartTransit;
  e.Between.BT2 = ObjectSet{kSun};
  e.Between.BT3 = ChartTransit;
  e.Between.BT4 = kJupiter;
  e.Between.BT5 = kSaturn;
  e.Between.BT6 = largest;
  return e;
}

// Strength is 1 at the midpoint and falls evenly to 0.5 at the ends. For bounds 350 and 20 the arc
// is 30 and the midpoint 5, so 357.5 lies 7.5 away and gives 1 - 7.5/30 = 0.75. Bounds at one
// point have no arc to divide by, and full strength is expected.
TEST(AngleKinds, BetweenTwoOthers) {
  struct Case {
    const char* what;
    double a, b1, b2, largest;
    double strength;  // -1: no hit
  } cases[] = {
      {"at the midpoint of 350 and 20", 5, 350, 20, 40, 1},
      {"on the far side of the circle", 185, 350, 20, 40, -1},
      {"at either end", 350, 350, 20, 40, 0.5},
      {"at the other end, the bounds given the other way round", 350, 20, 350, 40, 0.5},
      {"a quarter of the way", 357.5, 350, 20, 40, 0.75},
      {"bounds as far apart as the largest angle (strict)", 5, 350, 20, 30, -1},
      {"bounds at one point", 10, 10, 10, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sky sky;
    sky.Transit(kSun, c.a);
    sky.Transit(kJupiter, c.b1);
    sky.Transit(kSaturn, c.b2);
    const ScanResult r = ScanAt(Between(c.largest), sky);
    EXPECT_EQ(r.Hits, c.strength >= 0);
    if (c.strength >= 0) {
      // With one hit the sum is that hit's own strength.
      EXPECT_NEAR(r.StrengthSum, c.strength, 1e-12);
    }
  }
}

EventRecord TowardsFrom(uint8_t coordinate, uint8_t choice, double angle, int a = kMoon,
                        int b = kMars) {
  EventRecord e = Event(KindTowardsFrom);
  e.TowardsFrom.CT0 = coordinate;
  e.TowardsFrom.CT1 = ChartTransit;
  e.TowardsFrom.CT2 = ObjectSet{a};
  e.TowardsFrom.CT3 = ChartTransit;
  e.TowardsFrom.CT4 = b;
  e.TowardsFrom.CT5 = choice;
  e.TowardsFrom.CT6 = angle;
  return e;
}

// What counts is whether the distance to the angle shrinks or grows. From 260 to 265 the
// separation on the shorter arc goes from 100 to 95, so the gap to 90 drops from 10 to 5: towards.
TEST(AngleKinds, MovingTowardsOrFromAnAngle) {
  constexpr uint8_t kTowards = 0, kFrom = 1;
  struct Case {
    const char* what;
    double now, after;  // the Moon; Mars stays at 0
    uint8_t choice;
    double angle;
    bool holds;
  } cases[] = {
      {"towards the square ahead", 80, 85, kTowards, 90, true},
      {"away from the square ahead", 95, 100, kTowards, 90, false},
      {"away from it, asked so", 95, 100, kFrom, 90, true},
      {"towards the square behind (the nearer point)", 260, 265, kTowards, 90, true},
      {"towards the conjunction across 0", 350, 355, kTowards, 0, true},
      {"standing still is neither", 80, 80, kTowards, 90, false},
      {"standing still is neither, from", 80, 80, kFrom, 90, false},
      {"no third choice", 80, 85, 2, 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sky sky;
    // The earlier position differs from the present one even in the standing-still rows, so those
    // rows also show that only the step from now to after decides.
    sky.Transit(kMoon, c.now - 5, c.now, c.after);
    sky.Transit(kMars, 0);
    EXPECT_EQ(ScanAt(TowardsFrom(0, c.choice, c.angle), sky).Hits, c.holds);
  }
  // The heliocentric longitudes (of Mars and Jupiter), not the geocentric ones, when asked for.
  Sky sky;
  // The geocentric Mars stands still while the heliocentric one moves from 80 to 85, so reading
  // the wrong longitudes would flip both expectations below.
  sky.Transit(kMars, 80, 80, 80);
  sky.Transit(kJupiter, 0);
  sky.TransitArray(&PositionRecord::HelioLon, kMars, {80, 80, 85});
  sky.TransitArray(&PositionRecord::HelioLon, kJupiter, {0});
  EXPECT_EQ(ScanAt(TowardsFrom(1, kTowards, 90, kMars, kJupiter), sky).Hits, 1);
  EXPECT_EQ(ScanAt(TowardsFrom(0, kTowards, 90, kMars, kJupiter), sky).Hits, 0);
}

}  // namespace
}  // namespace events
