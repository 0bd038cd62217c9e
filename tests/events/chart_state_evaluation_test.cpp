// The kinds that look at a whole side of the sky at the moment (first planet ahead,
// interceptions, receptions, house rulers, stelliums, dignities, sign and house distances, age),
// and the kinds accepted that never hold, at transit skies set by hand.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "event_test_builders.h"
#include "events/event_kinds.h"
#include "events/event_scan.h"
#include "foundation/dignities.h"
#include "scan_test_support.h"

namespace events {
namespace {

using foundation::MissingValue;
using foundation::ObjectSet;
using testing_builders::Event;
using testing_scan::Settings;
using testing_scan::Sky;

constexpr int kSun = 0, kMoon = 1, kMars = 4, kJupiter = 5, kSaturn = 6;

struct Case {
  const char* what;
  std::function<void(Sky&)> sky;
  EventRecord event;
  int hits;
};

void Check(const Case& c) {
  SCOPED_TRACE(c.what);
  Settings s;
  Sky sky;
  c.sky(sky);
  const ScanResult r = ScanEvent(c.event, sky.Moment(), s.View());
  ASSERT_FALSE(r.Refused);
  EXPECT_EQ(r.Hits, c.hits);
}

// Transit cusps of houses 1..12 at the given longitudes.
void Cusps(Sky& sky, std::initializer_list<double> cusps) {
  int h = 0;
  for (double c : cusps) sky.Transit(18 + h++, c);
}
void EqualCusps(Sky& sky) {
  Cusps(sky, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330});
}
// House 1 from 10 to 70 holds the whole of sign 2.
void InterceptingCusps(Sky& sky) {
  Cusps(sky, {10, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340, 355});
}

// Transit longitudes of slots 0, 1, ... in order.
std::function<void(Sky&)> Planets(std::initializer_list<double> list,
                                  void (*cusps)(Sky&) = nullptr) {
  return [lons = std::vector<double>(list), cusps](Sky& sky) {
    int s = 0;
    for (double v : lons) {
      if (v != MissingValue) sky.Transit(s, v);
      ++s;
    }
    if (cusps) cusps(sky);
  };
}

EventRecord FirstPlanetBefore(int a, int b) {
  EventRecord e = Event(KindFirstPlanetBefore);
  e.FirstPlanetBefore = {ChartTransit, static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
  return e;
}

EventRecord Interception(uint8_t mode, int planet, const ObjectSet& houses = {}) {
  EventRecord e = Event(KindInterception);
  auto& p = e.Interception;
  p.IPL4 = mode;
  p.IPL5 = houses;
  p.IPL1 = p.IPL3 = ChartTransit;
  p.IPL2 = static_cast<uint8_t>(planet);
  return e;
}

EventRecord ZodiacReception(int a, int b) {
  EventRecord e = Event(KindZodiacReception);
  e.ZodiacReception = {ChartTransit, static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
  return e;
}

EventRecord HouseReception(int h1, int h2) {
  EventRecord e = Event(KindHouseReception);
  e.HouseReception = {ChartTransit, static_cast<uint8_t>(h1), static_cast<uint8_t>(h2)};
  return e;
}

TEST(ChartStateKinds, PlanetsAheadInterceptionsAndReceptions) {
  // Mars at 10, Jupiter and Saturn together at 40, every other planet beyond.
  const auto ahead = Planets({100, 120, 200, 300, 10, 40, 40, 50, 60, 70});
  const Case cases[] = {
      {"the first planet ahead of Mars is Jupiter (the lower slot of a tie)", ahead,
       FirstPlanetBefore(kMars, kJupiter), 1},
      {"not Saturn", ahead, FirstPlanetBefore(kMars, kSaturn), 0},
      {"a planet in the intercepted sign of house 1",
       Planets({45, MissingValue, MissingValue, MissingValue, 20}, InterceptingCusps),
       Interception(0, kSun), 1},
      {"a planet in house 1 outside the intercepted sign",
       Planets({45, MissingValue, MissingValue, MissingValue, 20}, InterceptingCusps),
       Interception(0, kMars), 0},
      {"cusps in consecutive signs intercept nothing", Planets({45}, EqualCusps),
       Interception(0, kSun), 0},
      {"house 1 is intercepted", Planets({45}, InterceptingCusps), Interception(1, 0, {1}), 1},
      {"house 2 is not", Planets({45}, InterceptingCusps), Interception(1, 0, {2}), 0},
      {"the Sun in Aries and Mars in Leo receive each other",
       Planets({10, MissingValue, MissingValue, MissingValue, 130}), ZodiacReception(kSun, kMars),
       1},
      {"one side alone is no reception",
       Planets({10, MissingValue, MissingValue, MissingValue, 160}), ZodiacReception(kSun, kMars),
       0},
      {"the rulers of houses 1 and 5 stand in each other's house",
       Planets({10, MissingValue, MissingValue, MissingValue, 130}, EqualCusps),
       HouseReception(1, 5), 1},
      {"one ruler alone is no house reception",
       Planets({10, MissingValue, MissingValue, MissingValue, 200}, EqualCusps),
       HouseReception(1, 5), 0},
  };
  for (const Case& c : cases) Check(c);
}

EventRecord RuleStatus(uint8_t subKind, std::function<void(RuleStatusParams&)> set) {
  EventRecord e = Event(KindRuleStatus);
  auto& p = e.RuleStatus;
  p.RS1 = p.RS1A = ChartTransit;
  p.RS2 = 1;  // the first house, Aries with equal cusps: its ruler is Mars
  p.RS3 = subKind;
  set(p);
  return e;
}

TEST(ChartStateKinds, TheRulerOfAHouse) {
  // Mars at 45 moving on, the Sun at 135 (a square to Mars).
  const auto sky = [](Sky& s) {
    s.Transit(kMars, 44, 45, 46);
    s.Transit(kSun, 135);
    EqualCusps(s);
  };
  const auto inAries = [](Sky& s) {
    s.Transit(kMars, 10);
    EqualCusps(s);
  };
  const Case cases[] = {
      {"the ruler stands in Taurus", sky, RuleStatus(0, [](auto& p) { p.RS4 = {2}; }), 1},
      {"not in Gemini", sky, RuleStatus(0, [](auto& p) { p.RS4 = {3}; }), 0},
      {"the ruler stands in house 2", sky, RuleStatus(1, [](auto& p) { p.RS5 = {2, 3}; }), 1},
      {"not in house 3", sky, RuleStatus(1, [](auto& p) { p.RS5 = {3}; }), 0},
      {"the ruler moves direct", sky, RuleStatus(2, [](auto& p) { p.RS6 = 0; }), 1},
      {"not retrograde", sky, RuleStatus(2, [](auto& p) { p.RS6 = 1; }), 0},
      {"the ruler squares the ruler of house 5", sky, RuleStatus(3, [](auto& p) {
         p.RS7 = 5;
         p.RS8 = {3};
         p.RS9 = 2;
       }),
       1},
      {"it does not trine it", sky, RuleStatus(3, [](auto& p) {
         p.RS7 = 5;
         p.RS8 = {4};
         p.RS9 = 2;
       }),
       0},
      {"the ruler in its own sign", inAries, RuleStatus(4, [](auto& p) { p.RS10 = 0; }), 1},
      {"is not in its fall", inAries, RuleStatus(4, [](auto& p) { p.RS10 = 3; }), 0},
      {"equal houses intercept no ruler", sky, RuleStatus(6, [](auto&) {}), 0},
  };
  for (const Case& c : cases) Check(c);
}

EventRecord Stellium(int least, double arc, double centre = MissingValue) {
  EventRecord e = Event(KindStellium);
  auto& p = e.Stellium;
  p.IS1 = ChartTransit;
  p.IS2 = 1;
  p.IS3 = ObjectSet::Range(0, 9);
  p.IS4 = static_cast<uint8_t>(least);
  p.IS5 = arc;
  p.IS6 = centre;
  return e;
}

EventRecord Dignity(uint8_t dignity, uint8_t byHouse = 0) {
  EventRecord e = Event(KindDignity);
  e.Dignity.PD1 = ChartTransit;
  e.Dignity.PD2 = byHouse;
  e.Dignity.PD3 = dignity;
  e.Dignity.PD4 = {kSun};
  return e;
}

EventRecord Distance(int a, int b, uint8_t by, const ObjectSet& distances) {
  EventRecord e = Event(KindDistance);
  auto& p = e.Distance;
  p.ZA1 = p.ZA4 = ChartTransit;
  p.ZA2 = {a};
  p.ZA5 = {b};
  p.ZA7 = by;
  p.ZA8 = 1;
  p.ZA9 = distances;
  return e;
}

TEST(ChartStateKinds, StelliumsDignitiesAndDistances) {
  const Case cases[] = {
      {"three planets within 10 degrees of a whole degree", Planets({100, 104, 108}),
       Stellium(3, 10), 1},
      {"no whole degree lies within 5 degrees of both 100 and 110", Planets({100, 104, 110}),
       Stellium(3, 10), 0},
      {"across 0 degrees", Planets({355, 359, 3}), Stellium(3, 10), 1},
      {"not with one planet too far", Planets({355, 359, 5}), Stellium(3, 10), 0},
      {"an arc wider than the circle", Planets({0, 90, 180}), Stellium(3, 400), 1},
      {"around a given centre", Planets({100, 104, 108}), Stellium(3, 10, 104), 1},
      {"not around another", Planets({100, 104, 108}), Stellium(3, 10, 110), 0},
      {"the Sun rules Leo", Planets({130}), Dignity(foundation::DignityRuler), 1},
      {"the Sun is not exalted in Leo", Planets({130}), Dignity(foundation::DignityExaltation), 0},
      {"the Sun is exalted in Aries", Planets({10}), Dignity(foundation::DignityExaltation), 1},
      {"the Sun in the fifth house rules it", Planets({130}, EqualCusps),
       Dignity(foundation::DignityRuler, 1), 1},
      {"the fourth sign is three signs after the first",
       Planets({10, MissingValue, MissingValue, MissingValue, 100}),
       Distance(kMars, kSun, 0, {3}), 1},
      {"the first is nine signs after the fourth",
       Planets({10, MissingValue, MissingValue, MissingValue, 100}),
       Distance(kSun, kMars, 0, {9}), 1},
      {"every distance is tried",
       Planets({10, MissingValue, MissingValue, MissingValue, 100}),
       Distance(kSun, kMars, 0, ObjectSet::Range(0, 11)), 1},
      {"by houses", Planets({10, MissingValue, MissingValue, MissingValue, 100}, EqualCusps),
       Distance(kMars, kSun, 1, {3}), 1},
      {"by houses, without cusps", Planets({10, MissingValue, MissingValue, MissingValue, 100}),
       Distance(kMars, kSun, 1, {3}), 0},
  };
  for (const Case& c : cases) Check(c);
}

EventRecord MoonAspect(uint8_t mode, const ObjectSet& objects, const ObjectSet& aspects) {
  EventRecord e = Event(KindMoonAspect);
  auto& p = e.MoonAspect;
  p.MA1 = ChartTransit;
  p.MA2 = mode;
  p.MA3 = objects;
  p.MA3A = ObjectSet::Range(0, 9);
  p.MA5 = aspects;
  return e;
}

TEST(ChartStateKinds, TheMoonsFirstAndLastAspectInItsSign) {
  constexpr int kVenus = 3;
  // The Moon runs from 14 to 34 degrees, leaving its sign at 0.8 of the step; it squares Mars
  // (at 290) at 0.3 and trines Venus (at 266) at 0.6. Jupiter, just passed at 12, comes round
  // again only after the step.
  const auto sky = [](Sky& s) {
    s.Transit(kMoon, 0, 14, 34, 54);
    s.Transit(kMars, 290);
    s.Transit(kVenus, 266);
    s.Transit(kJupiter, 12);
  };
  const Case cases[] = {
      {"the first aspect is the square to Mars", sky, MoonAspect(0, {kMars}, {3}), 1},
      {"it is not the trine to Venus", sky, MoonAspect(0, {kVenus}, {4}), 0},
      {"the last aspect is the trine to Venus", sky, MoonAspect(1, {kVenus}, {4}), 1},
      {"it is not the square to Mars", sky, MoonAspect(1, {kMars}, {3}), 0},
      {"the trine comes before the Moon is void", sky, MoonAspect(2, {kVenus}, {4}), 1},
      {"a conjunction already past is none", sky, MoonAspect(2, {kJupiter}, {1}), 0},
      {"a Moon that does not move",
       [](Sky& s) {
         s.Transit(kMoon, 14);
         s.Transit(kMars, 290);
       },
       MoonAspect(0, {kMars}, {3}), 0},
  };
  for (const Case& c : cases) Check(c);
}

EventRecord Age(uint8_t mode, double y1, double y2 = 0) {
  EventRecord e = Event(KindAge);
  e.Age = {mode, y1, y2};
  return e;
}

TEST(ChartStateKinds, AgeAndTheKindsThatNeverHold) {
  // T - ChartT is 0.4 centuries: a little over 40 tropical years.
  const auto none = [](Sky&) {};
  const Case cases[] = {
      {"till 41", none, Age(0, 41), 1},
      {"not till 39", none, Age(0, 39), 0},
      {"after 39", none, Age(1, 39), 1},
      {"between 39 and 41", none, Age(2, 39, 41), 1},
      {"not between 41 and 50", none, Age(2, 41, 50), 0},
      {"an unknown mode", none, Age(3, 0, 100), 0},
      {"asteroid aspects", Planets({10}), Event(KindAsteroidAspect), 0},
      {"kind 22", Planets({10}), Event(KindTerm), 0},
      {"kind 28", Planets({10}), Event(KindReserved28), 0},
  };
  for (const Case& c : cases) Check(c);
  EXPECT_FALSE(KindStatusText(KindAsteroidAspect, false).empty());
  EXPECT_TRUE(KindStatusText(KindAsteroidAspect, true).empty());
  EXPECT_TRUE(KindStatusText(KindAspects, false).empty());
}

TEST(ChartStateKinds, AnAgeHitCountsOneWithStrengthAndDeviation) {
  Settings s;
  Sky sky;
  const ScanResult r = ScanEvent(Age(0, 41), sky.Moment(), s.View());
  EXPECT_EQ(r.Total, 1);
  EXPECT_EQ(r.StrengthSum, 1);
  EXPECT_EQ(r.DeviationSum, 1);
}

}  // namespace
}  // namespace events
