// Kind 26, aspects of numbered asteroids to the chart objects, with the outside ephemeris
// library stood in by asteroids that move uniformly.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "astro/swiss_ephemeris.h"
#include "event_test_builders.h"
#include "events/event_kinds.h"
#include "events/event_scan.h"
#include "events/occurrence_list.h"
#include "foundation/time_scale.h"
#include "scan_test_support.h"

namespace events {
namespace {

using testing_builders::Event;
using testing_scan::Settings;
using testing_scan::Sky;

constexpr int kMars = 4;
constexpr double kSkyT = 1.2;  // the moment of the test sky (Sky::T)
constexpr double kNatalT = 0.8;

// Asteroids 1 and 2 stand at 100° and 220° at the sky's moment and move a degree a day; the
// library knows no other asteroids, and puts every body below them at 1°.
double AsteroidAt(int number, double T) {
  const double days = (T - kSkyT) * 36525;
  return foundation::RealMod(360, (number == 1 ? 100.0 : 220.0) + days);
}
namespace fake {
double JulianDay(int32_t y, int32_t m, int32_t d, double h, int32_t) {
  return foundation::DateToT(y, m, d, h) * 36525 + 2415020;
}
double NoDeltaT(double) { return 0; }
void SetPath(const char*) {}
int32_t Body(double jd, int32_t body, int32_t, astro::SwissValues& xx, char*) {
  if (body < 10000) {
    xx[0] = 1;
  } else if (body == 10001 || body == 10002) {
    xx[0] = AsteroidAt(body - 10000, (jd - 2415020) / 36525);
  } else {
    return -1;
  }
  xx[1] = 0;
  xx[2] = 2;
  return 0;
}
}  // namespace fake

astro::SwissFunctionTableRecord Library() {
  astro::SwissFunctionTableRecord t;
  t.Available = true;
  t.JulianDay = &fake::JulianDay;
  t.DeltaT = &fake::NoDeltaT;
  t.SetEphemerisPath = &fake::SetPath;
  t.BodyPosition = &fake::Body;
  return t;
}

EventRecord AsteroidAspect(std::initializer_list<int32_t> numbers, foundation::ObjectSet aspects,
                           uint8_t asteroidSide = ChartTransit, uint8_t cm = 0) {
  EventRecord e = Event(KindAsteroidAspect, cm);
  auto& p = e.AsteroidAspect;
  p.ATA1 = asteroidSide;
  int i = 0;
  for (int32_t n : numbers) std::memcpy(reinterpret_cast<uint8_t*>(&p.ATA2) + 4 * i++, &n, 4);
  p.ATA3 = aspects;
  p.ATA4 = ChartTransit;
  p.ATA5 = {kMars};
  p.ATA6 = cm ? 0 : 5;
  return e;
}

struct Case {
  const char* what;
  EventRecord event;
  double mars;  // transit longitude at every sample
  int hits;
  double deviation;  // the hit's deviation from exactness (one hit)
};

TEST(AsteroidAspects, HoldWithinTheOrbOfTheAsteroidsAtTheMomentsOfTheirSide) {
  const double natalAsteroid = AsteroidAt(1, kNatalT);
  const Case cases[] = {
      {"a sextile 2° from exact", AsteroidAspect({1}, {2}), 162, 1, -2},
      {"out of orb", AsteroidAspect({1}, {2}), 170, 0, 0},
      {"an asteroid the library does not know", AsteroidAspect({5}, {1}), 100, 0, 0},
      {"no asteroid: numbers of 0 and below (-9999 would be body 1)",
       AsteroidAspect({-9999, 0}, {1}), 1, 0, 0},
      {"each number once, each aspect of the set", AsteroidAspect({1, 2, 1}, {1, 4}), 101, 2, 0},
      {"a natal asteroid at the natal moment", AsteroidAspect({1}, {1}, ChartNatal),
       natalAsteroid + 1, 1, 1},
      {"the same planet and a transit asteroid", AsteroidAspect({1}, {1}), natalAsteroid + 1, 0,
       0},
  };
  const astro::SwissFunctionTableRecord library = Library();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings s;
    ScanSettings settings = s.View();
    settings.Library = &library;
    Sky sky;
    sky.T = kSkyT;
    sky.ChartT = kNatalT;
    for (auto& chart : sky.charts) chart.T = kNatalT;
    sky.Transit(kMars, c.mars);
    const ScanResult r = ScanEvent(c.event, sky.Moment(), settings);
    ASSERT_FALSE(r.Refused);
    EXPECT_EQ(r.Hits, c.hits);
    if (c.hits == 0) continue;
    if (c.hits == 1) {
      EXPECT_NEAR(std::fabs(r.DeviationSum), std::fabs(c.deviation), 1e-6);
    }
    EXPECT_GT(r.Total, 0);
    EXPECT_LE(r.Total, c.hits);
    // Without the library nothing holds.
    settings.Library = nullptr;
    EXPECT_EQ(ScanEvent(c.event, sky.Moment(), settings).Hits, 0);
    const astro::SwissFunctionTableRecord unbound;
    settings.Library = &unbound;
    EXPECT_EQ(ScanEvent(c.event, sky.Moment(), settings).Hits, 0);
  }
}

TEST(AsteroidAspects, ACulminationHoldsInTheStepItBecomesExact) {
  // Asteroid 1 goes from 100° to 101° in the step after the moment: a conjunction with Mars at
  // 100.25° is exact a quarter of a day on, one with Mars at 101.5° not in this step.
  const astro::SwissFunctionTableRecord library = Library();
  for (const double mars : {100.25, 101.5, 99.5}) {
    SCOPED_TRACE(mars);
    Settings s;
    ScanSettings settings = s.View();
    settings.Library = &library;
    Sky sky;
    sky.T = kSkyT;
    sky.Transit(kMars, mars);
    TSingleEventsList list;
    const ScanResult r =
        ScanEvent(AsteroidAspect({1}, {1}, ChartTransit, 1), sky.Moment(), settings, &list);
    ASSERT_EQ(r.Hits, mars == 100.25 ? 1 : 0);
    if (r.Hits == 0) continue;
    ASSERT_EQ(list.Count(), 1);
    EventOccurrence found;
    list.GetItem(0, found);
    EXPECT_NEAR((found.Moment - kSkyT) / foundation::OneDay, 0.25, 1e-6);
    EXPECT_EQ(found.AsteroidAspect.ATA2, 1);
    EXPECT_EQ(found.AsteroidAspect.ATA3, 1);
    EXPECT_EQ(r.Total, 1);
  }
}

}  // namespace
}  // namespace events
