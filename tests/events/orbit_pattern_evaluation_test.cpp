// The orbit kind (an object near a point of its orbit, or at its perigee or apogee) and the
// planetary patterns, at skies set by hand: the worked values of both kinds, their edges, the
// moments found, and the Moon's perigee refined on its own distance.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "event_test_builders.h"
#include "events/evaluation_helpers.h"
#include "events/event_scan.h"
#include "events/occurrence_list.h"
#include "events/orb_strength.h"
#include "foundation/time_scale.h"
#include "scan_test_support.h"

namespace events {
namespace {

using foundation::MissingValue;
using foundation::ObjectSet;
using foundation::OneDay;
using testing_builders::Event;
using testing_scan::Settings;
using testing_scan::Sky;

constexpr int kSun = 0, kMoon = 1, kMercury = 2, kVenus = 3, kMars = 4, kJupiter = 5;

// The scan of Event at Sky: its result and the moment of its first occurrence.
struct Scanned {
  ScanResult result;
  double moment = MissingValue;
};
Scanned ScanAt(const EventRecord& Event, const Sky& S, const Settings& Options = Settings()) {
  TSingleEventsList list;
  Scanned s;
  s.result = ScanEvent(Event, S.Moment(), Options.View(), &list);
  EXPECT_FALSE(s.result.Refused);
  if (list.Count() > 0) {
    EventOccurrence o;
    list.GetItem(0, o);
    s.moment = o.Moment;
  }
  return s;
}

EventRecord Orbit(uint8_t chart, int object, int point, double orb) {
  EventRecord e = Event(KindOrbit);
  e.Orbit.O1 = chart;
  e.Orbit.O2 = ObjectSet{object};
  e.Orbit.O3 = ObjectSet{point};
  e.Orbit.O4 = orb;
  return e;
}

// Mars's heliocentric longitude on the transit side (its geocentric one beside it).
void TransitHelio(Sky& sky, int slot, double lon) {
  sky.Transit(slot, 100);
  sky.TransitArray(&PositionRecord::HelioLon, slot, {lon});
}

TEST(OrbitKind, PointsOfTheOrbitWithinTheOrb) {
  Sky probe;
  // At the sky's moments (transit 1.2, natal 0.8 centuries): Mars's perihelion and node.
  OrbitElement transit{}, natal{};
  ASSERT_TRUE(OrbitElementsAt(kMars, probe.T, transit));
  ASSERT_TRUE(OrbitElementsAt(kMars, probe.ChartT, natal));
  EXPECT_NEAR(transit.Perihelion, 335.13 + 0.44298611111 * 0.7, 1e-9);

  struct Case {
    const char* what;
    uint8_t chart;
    int point;
    double offset;  // from the orbit point: perihelion, +180, node, +180
    bool holds;
  } cases[] = {
      {"3.9 degrees past the perihelion with orb 4", ChartTransit, 0, 3.9, true},
      {"3.9 degrees before it", ChartTransit, 0, -3.9, true},
      {"just beyond the orb (the test is strict)", ChartTransit, 0, 4.001, false},
      {"the aphelion", ChartTransit, 1, -2, true},
      {"the perihelion is not the aphelion", ChartTransit, 1, 180 + 1, false},
      {"the ascending node", ChartTransit, 2, 1, true},
      {"the descending node", ChartTransit, 3, -1, true},
      {"the natal side at the chart's moment", ChartNatal, 0, 3.9, true},
      {"the natal side beyond the orb", ChartNatal, 0, -4.001, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sky sky;
    const OrbitElement& el = c.chart == ChartTransit ? transit : natal;
    const double base = (c.point <= 1 ? el.Perihelion : el.Node) + (c.point % 2 ? 180 : 0);
    const double lon = foundation::RealMod(360, base + c.offset);
    if (c.chart == ChartTransit) {
      TransitHelio(sky, kMars, lon);
    } else {
      sky.Natal(kMars, 100);
      for (auto& chart : sky.charts) chart.HelioLon[kMars] = lon;
    }
    EXPECT_EQ(ScanAt(Orbit(c.chart, kMars, c.point, 4), sky).result.Hits, c.holds);
  }
  // The Sun and the Moon have no orbit elements.
  Sky sky;
  TransitHelio(sky, kMoon, transit.Perihelion);
  EXPECT_EQ(ScanAt(Orbit(ChartTransit, kMoon, 0, 4), sky).result.Hits, 0);
}

TEST(OrbitKind, PerigeeAndApogeeAtTheirSamples) {
  struct Case {
    const char* what;
    int point;  // 4 perigee, 5 apogee
    double d0, d1, d2;
    bool holds;
    double momentDays;  // after T
  } cases[] = {
      {"a perigee", 4, 0.0026, 0.0025, 0.0026, true, 0},
      {"no perigee when the product is 0", 4, 0.0025, 0.0025, 0.0026, false, 0},
      {"a perigee is no apogee", 5, 0.0026, 0.0025, 0.0026, false, 0},
      // 1.52, 1.50, 1.51: the vertex of the parabola lies a sixth of a step after T.
      {"a perigee between samples", 4, 1.52, 1.50, 1.51, true, 1.0 / 6},
      {"an apogee", 5, 1.50, 1.52, 1.51, true, 1.0 / 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sky sky;
    sky.Transit(kMars, 100);
    sky.TransitArray(&PositionRecord::GeoDist, kMars, {c.d0, c.d1, c.d2});
    const Scanned s = ScanAt(Orbit(ChartTransit, kMars, c.point, 0), sky);
    EXPECT_EQ(s.result.Hits, c.holds);
    if (c.holds) {
      EXPECT_NEAR(s.moment, sky.T + c.momentDays * OneDay, 1e-12);
    }
  }
}

// The Moon's perigee of 2020-04-07 at 18:08 UT (published tables): from samples that put the
// first estimate at noon, the refinement on the Moon's own distance finds it.
TEST(OrbitKind, TheMoonsPerigeeIsRefinedOnItsDistance) {
  Sky sky;
  sky.T = foundation::DateToT(2020, 4, 7, 12);
  sky.Transit(kMoon, 200);
  sky.TransitArray(&PositionRecord::GeoDist, kMoon, {0.00240, 0.00239, 0.00240});
  const Scanned s = ScanAt(Orbit(ChartTransit, kMoon, 4, 0), sky);
  ASSERT_EQ(s.result.Hits, 1);
  EXPECT_NEAR((s.moment - foundation::DateToT(2020, 4, 7, 18 + 8 / 60.0)) / OneDay * 24 * 60, 0,
              5);  // minutes (it lands within one)
  // On a step beyond two days the parabola's vertex stands.
  sky.StepDays = 3;
  EXPECT_NEAR(ScanAt(Orbit(ChartTransit, kMoon, 4, 0), sky).moment, sky.T, 1e-12);
}

EventRecord Pattern(int apex, const ObjectSet& others, int pattern, double orb,
                    uint8_t coordinate = 0) {
  EventRecord e = Event(KindPatterns);
  e.Patterns.F1 = ChartTransit;
  e.Patterns.F2 = ObjectSet{apex};
  e.Patterns.F3 = ChartTransit;
  e.Patterns.F4 = others;
  e.Patterns.F5 = ObjectSet{pattern};
  e.Patterns.F6 = orb;
  e.Patterns.F7 = coordinate;
  return e;
}

TEST(PatternKind, PatternsAtTheirPoints) {
  constexpr int kGrandTrine = 1, kMysticRectangle = 3, kKite = 4, kTSquare = 5;
  struct Case {
    const char* what;
    int pattern;
    double orb;
    std::vector<std::pair<int, double>> objects;  // slot, longitude; the apex is the Sun at 10
    double strength;  // 0: no hit
  } cases[] = {
      // The printed value: an arc of 119 degrees against the step 120, 1 degree off within 2,
      // has the strength 0.5 under the synodic shape; 2 degrees off, on the orb's edge, 0.
      {"a grand trine 1 degree off", kGrandTrine, 2, {{kMercury, 131}, {kVenus, 250}}, 0.5},
      {"a grand trine on the orb's edge", kGrandTrine, 2, {{kMercury, 131}, {kVenus, 249}}, 0},
      {"a grand trine exact", kGrandTrine, 2, {{kMercury, 130}, {kVenus, 250}}, 1},
      {"a grand trine with the points the other way round", kGrandTrine, 2,
       {{kMercury, 250}, {kVenus, 130}}, 1},
      {"a grand trine missing a corner", kGrandTrine, 2, {{kMercury, 130}, {kVenus, 200}}, 0},
      {"a T square", kTSquare, 3, {{kMercury, 100}, {kVenus, 280}}, 1},
      // Three points: the first pair must hold, the strength is the last pair's.
      {"a kite", kKite, 3, {{kMercury, 130}, {kVenus, 190}, {kJupiter, 250}}, 1},
      {"a kite without its middle point", kKite, 3, {{kMercury, 130}, {kJupiter, 250}}, 0},
      // Either side of the apex: the points at 10 - 60, 10 - 180 and 10 - 240.
      {"a mystic rectangle behind the apex", kMysticRectangle, 3,
       {{kMercury, 310}, {kVenus, 190}, {kJupiter, 130}}, 1},
      {"a mystic rectangle ahead of it", kMysticRectangle, 3,
       {{kMercury, 70}, {kVenus, 190}, {kJupiter, 250}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sky sky;
    sky.Transit(kSun, 10);
    ObjectSet others;
    for (const auto& [slot, lon] : c.objects) {
      sky.Transit(slot, lon);
      others.Include(slot);
    }
    const ScanResult r = ScanAt(Pattern(kSun, others, c.pattern, c.orb), sky).result;
    EXPECT_EQ(r.Hits, c.strength != 0);
    EXPECT_NEAR(r.Total, c.strength, 1e-9);
  }
  // The same sky on the heliocentric longitudes holds nothing.
  Sky sky;
  sky.Transit(kSun, 10);
  sky.Transit(kMercury, 130);
  sky.Transit(kVenus, 250);
  sky.TransitArray(&PositionRecord::HelioLon, kSun, {0});
  sky.TransitArray(&PositionRecord::HelioLon, kMercury, {50});
  sky.TransitArray(&PositionRecord::HelioLon, kVenus, {60});
  EXPECT_EQ(ScanAt(Pattern(kSun, {kMercury, kVenus}, kGrandTrine, 2, 1), sky).result.Hits, 0);
  EXPECT_EQ(ScanAt(Pattern(kSun, {kMercury, kVenus}, kGrandTrine, 2, 0), sky).result.Hits, 1);
}

}  // namespace
}  // namespace events
