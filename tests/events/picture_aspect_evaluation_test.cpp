// Aspects to a planetary picture point (Mars + Sun - Moon), in orb and as culminations, at
// skies set by hand: the printed value of a pass through the exact aspect, the orb strengths
// either side of the search orb, the harmonic, the sides and the moment of exactness.

#include <gtest/gtest.h>

#include "event_test_builders.h"
#include "events/event_scan.h"
#include "events/occurrence_list.h"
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

constexpr int kSun = 0, kMoon = 1, kMars = 4, kJupiter = 5;

// The picture Mars + Sun - Moon (the Sun at 30, the Moon at 20: Mars + 10) in conjunction
// with Jupiter.
EventRecord Picture(double orb, uint8_t cm = 0, uint8_t sides = 2, uint8_t harmonic = 1) {
  EventRecord e = Event(KindPictureAspect, cm);
  auto& p = e.PictureAspect;
  p.PT1 = kMars, p.PT2 = kSun, p.PT3 = kMoon, p.PT35 = kJupiter;
  p.PT4 = 0, p.PT5 = 0, p.PT6 = 1, p.PT65 = 2;  // "+", "+", "-", "0"
  p.PT100 = 0;
  p.PT7 = ObjectSet{1};
  p.PT8 = ObjectSet{kJupiter};
  p.PT9 = sides;
  p.PT10 = orb;
  p.PT11 = harmonic;
  p.PT12 = 0;
  return e;
}

struct Case {
  const char* what;
  EventRecord event;
  double marsBefore, marsNow, marsAfter, jupiter;
  double strength;            // 0: no hit
  double momentDays = MissingValue;  // after T
};

TEST(PictureAspectKind, AspectsToThePicturePoint) {
  const Case cases[] = {
      // The printed value: the exact aspect passed between the moment before and the moment
      // holds with strength 1 though neither lies within the orb of 3 (both within 5).
      {"passed through within the step", Picture(3), 90, 98, 99, 104, 1},
      {"within the orb of 3 at both moments, 1 off", Picture(3), 94, 95, 96, 104, 0.75},
      {"found within 5 but not within 3", Picture(3), 89.5, 90, 91, 104, 0},
      {"not found at the moment before", Picture(3), 87, 98, 99, 104, 0},
      {"an orb of 6: 3 off, half the strength", Picture(6), 89, 91, 92, 104, 0.5},
      {"the culmination between the moment and the next", Picture(0, 1), 92, 93, 95, 104, 1, 0.5},
      {"no culmination once it is past", Picture(0, 1), 94, 95, 96, 104, 0},
      // Harmonic 2: a point opposite Jupiter stands in the second harmonic's conjunction.
      {"the second harmonic", Picture(3, 0, 2, 2), 273.5, 274, 274.5, 104, 1},
      {"the second harmonic, 1 off", Picture(3, 0, 2, 2), 274, 274.5, 275, 104, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sky sky;
    sky.Transit(kSun, 30);
    sky.Transit(kMoon, 20);
    sky.Transit(kMars, c.marsBefore, c.marsNow, c.marsAfter);
    sky.Transit(kJupiter, c.jupiter);
    Settings options;
    TSingleEventsList list;
    const ScanResult r = ScanEvent(c.event, sky.Moment(), options.View(), &list);
    EXPECT_EQ(r.Hits, c.strength != 0);
    EXPECT_NEAR(r.Total, c.strength, 1e-9);
    if (c.momentDays != MissingValue && list.Count() > 0) {
      EventOccurrence o;
      list.GetItem(0, o);
      EXPECT_NEAR(o.Moment, sky.T + c.momentDays * OneDay, 1e-12);
    }
  }
}

// The sides: the picture on the transit side and the object natal (0), the reverse (1), and
// both natal (3), whose culmination takes the chart's moment and step.
TEST(PictureAspectKind, ThePointAndTheObjectOnTheirSides) {
  struct SideCase {
    const char* what;
    uint8_t sides;
    bool pictureNatal, objectNatal;
  } cases[] = {
      {"picture transit, object natal", 0, false, true},
      {"picture natal, object transit", 1, true, false},
      {"both natal", 3, true, true},
  };
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.what);
    Sky sky;
    // The true configuration on the sides asked for, a far one on the others.
    auto place = [&](int slot, bool natal, double before, double now, double after) {
      if (natal) {
        sky.Natal(slot, before, now, after);
        sky.Transit(slot, 300);
      } else {
        sky.Transit(slot, before, now, after);
        sky.Natal(slot, 300);
      }
    };
    place(kSun, c.pictureNatal, 30, 30, 30);
    place(kMoon, c.pictureNatal, 20, 20, 20);
    place(kMars, c.pictureNatal, 92, 93, 95);
    place(kJupiter, c.objectNatal, 104, 104, 104);
    sky.ChartStepDays = 2;
    Settings options;
    TSingleEventsList list;
    const ScanResult r = ScanEvent(Picture(0, 1, c.sides), sky.Moment(), options.View(), &list);
    ASSERT_EQ(r.Hits, 1);
    EventOccurrence o;
    list.GetItem(0, o);
    const double expected =
        c.sides == 3 ? sky.ChartT + 0.5 * 2 * OneDay : sky.T + 0.5 * OneDay;
    EXPECT_NEAR(o.Moment, expected, 1e-12);
  }
}

}  // namespace
}  // namespace events
