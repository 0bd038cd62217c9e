/*
 * Checks how long a cycle lasts, first for a pair of objects in a coordinate and then for an event
 * record, whose kind decides which fields hold its sides. Expected lengths come from the object
 * period table, from literal day counts or from SynodicPeriod itself, so the event tests build on
 * the pair test. MissingValue stands for a period or bar count that does not exist. One test
 * replaces a shared routine and has to put the old one back.
 */
#include "events/event_periods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "event_test_builders.h"
#include "events/event_kinds.h"
#include "foundation/event_services.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace events {
namespace {

using foundation::MissingValue;
using foundation::ObjectSet;
using foundation::OneDay;
using testing_builders::Event;

constexpr int kSun = 0, kMoon = 1, kMercury = 2, kVenus = 3, kMars = 4, kJupiter = 5,
              kSaturn = 6;

double TableDays(int slot) { return foundation::ObjectPeriodTable[slot].Period / OneDay; }

TEST(EventPeriods, SynodicPeriods) {
  struct Case {
    const char* what;
    int a, b, coordinate;
    double days;  // MissingValue: none
  };
  // Two periods P and Q give P * Q / |P - Q|. The absolute value is needed because the difference
  // is negative when the first period is the shorter; heliocentric Mercury and Venus below give
  // 19766.7 / 136.7, about 144.6 days.
  const double js = std::fabs(TableDays(kJupiter) * TableDays(kSaturn) /
                              (TableDays(kJupiter) - TableDays(kSaturn)));
  const Case cases[] = {
      {"the Sun and Mercury: Mercury's phase period", kSun, kMercury, CoordGeoLongitude, 115.87},
      {"either order", kMercury, kSun, CoordGeoLongitude, 115.87},
      {"Mercury and Venus: a year", kMercury, kVenus, CoordGeoLongitude, 365},
      {"Jupiter and Saturn", kJupiter, kSaturn, CoordGeoLongitude, js},
      {"an object with itself: its own period", kMars, kMars, CoordGeoLongitude,
       TableDays(kMars)},
      {"heliocentric Mercury and Venus",
       kMercury, kVenus, CoordHelioLongitude, std::fabs(87.969 * 224.701 / (87.969 - 224.701))},
      {"the Moon's phase against Mars's", kMoon, kMars, CoordPhaseAngle,
       std::fabs(29.5 * 779.934 / (29.5 - 779.934))},
      {"mundane positions: a day", kSun, kMars, CoordMundane, 1},
      {"the Moon has no heliocentric longitude", kMoon, kMars, CoordHelioLongitude, MissingValue},
      {"the spheric coordinate has none", kSun, kMars, CoordGeoSpheric, MissingValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double p = SynodicPeriod(c.a, c.b, c.coordinate);
    // The sentinel is compared exactly, before any division by OneDay. Real periods are compared
    // in days with a relative tolerance, so 365 days may be off by 0.000365.
    if (c.days == MissingValue)
      EXPECT_EQ(p, MissingValue);
    else
      EXPECT_NEAR(p / OneDay, c.days, 1e-6 * c.days);
  }
  // Having a period does not mean going round a full circle: seen from the Earth, Venus stays near
  // the Sun. Declination swings within a band, so Jupiter and Saturn complete the cycle in
  // longitude but not there.
  EXPECT_TRUE(IsNonCyclingPair(kVenus, kSun, CoordGeoLongitude));
  EXPECT_FALSE(PairHasFullCycle(kVenus, kSun, CoordGeoLongitude));
  EXPECT_FALSE(PairHasFullCycle(kJupiter, kSaturn, CoordDeclination));
  EXPECT_TRUE(PairHasFullCycle(kJupiter, kSaturn, CoordGeoLongitude));
}

TEST(EventPeriods, TheBarMetricAndPlanetaryTimesGetRealPeriodsOnceInstalled) {
  // Setting a routine returns the one it replaces, which is kept for the last line. With null
  // installed, foundation's SynodicPeriod answers MissingValue.
  const foundation::SynodicPeriodRoutine before = foundation::SetSynodicPeriodRoutine(nullptr);
  EXPECT_EQ(foundation::SynodicPeriod(kJupiter, kSaturn, 0), MissingValue);
  InstallSynodicPeriod();
  EXPECT_EQ(foundation::SynodicPeriod(kJupiter, kSaturn, 0),
            SynodicPeriod(kJupiter, kSaturn, CoordGeoLongitude));
  // Later tests in the same process must find the earlier routine. The checks above are EXPECTs,
  // which go on after a failure, so this line is still reached.
  foundation::SetSynodicPeriodRoutine(before);
}

// Builds an aspect event from its two sides. The aspect set is passed after both sides but stored
// in A2, between them, so the arguments do not follow the order of the fields.
EventRecord AspectEvent(uint8_t sideA, const ObjectSet& a, uint8_t sideB, const ObjectSet& b,
                        const ObjectSet& aspects, uint8_t harmonic = 1) {
  EventRecord e = Event(KindAspects);
  e.Aspects.A0 = sideA;
  e.Aspects.A1 = a;
  e.Aspects.A2 = aspects;
  e.Aspects.A3 = sideB;
  e.Aspects.A4 = b;
  e.Aspects.A9 = harmonic;
  return e;
}

TEST(EventPeriods, TheCycleOfAnEvent) {
  double period, bars;
  // The natal Sun stands still, so Mars's own period is the cycle, and harmonic 2 halves it. The
  // result is a time, which leaves bars missing.
  EventCyclePeriod(AspectEvent(ChartNatal, {kSun}, ChartTransit, {kMars}, {1}, 2), period, bars);
  EXPECT_NEAR(period, foundation::ObjectPeriodTable[kMars].Period / 2, 1e-12);
  EXPECT_EQ(bars, MissingValue);

  EventCyclePeriod(AspectEvent(ChartTransit, {kSun, kMars}, ChartTransit, {kMars}, {1}), period,
                   bars);
  EXPECT_EQ(period, MissingValue);  // several transit objects: no one pair

  // Mars on both sides is a single pair, unlike the case before, so here it is the harmonic that
  // rules out a period: a cycle cannot be divided by 0.
  EventCyclePeriod(AspectEvent(ChartTransit, {kMars}, ChartTransit, {kMars}, {1}, 0), period,
                   bars);
  EXPECT_EQ(period, MissingValue);  // harmonic 0

  EventRecord sine = Event(KindAspects);
  // The sign of the length picks the unit: -20 means 20 bars and leaves the period missing, while
  // 30 below means 30 days. The builder also turns the aspect record into a static cycle.
  MakeTimeSineEvent(1, sine, -20);
  EXPECT_EQ(sine._T, KindStaticCycle);
  EXPECT_EQ(sine.StaticCycle.NEV4, 90);
  EventCyclePeriod(sine, period, bars);
  EXPECT_EQ(period, MissingValue);
  EXPECT_EQ(bars, 20);
  MakeTimeSineEvent(0, sine, 30);
  EventCyclePeriod(sine, period, bars);
  EXPECT_NEAR(period, 30 * OneDay, 1e-15);
}

TEST(EventPeriods, TheCycleOfEachKindWithTwoSidesReadsItsOwnFields) {
  struct Case {
    const char* what;
    EventRecord event;
    double period;
  };
  auto make = [](uint8_t kind, auto fill) {
    EventRecord e = Event(kind);
    fill(e);
    return e;
  };
  const std::vector<Case> cases = {
      {"position: the object's own period in its coordinate",
       make(KindPosition, [](EventRecord& e) {
         // A position has one moving object, so the expected period pairs that object with itself
         // in the coordinate from C3.
         e.Position.C0 = ChartTransit;
         e.Position.C1 = {kMars};
         e.Position.C3 = CoordHelioLongitude;
       }),
       SynodicPeriod(kMars, kMars, CoordHelioLongitude)},
      {"speed", make(KindSpeed, [](EventRecord& e) {
         e.Speed.V1 = ChartTransit;
         e.Speed.V2 = {kJupiter};
         e.Speed.V3 = CoordGeoLongitude;
       }),
       SynodicPeriod(kJupiter, kJupiter, CoordGeoLongitude)},
      {"angle difference: the pair's synodic period", make(KindAngleDifference, [](EventRecord& e) {
         e.AngleDifference.AN1 = e.AngleDifference.AN3 = ChartTransit;
         e.AngleDifference.AN2 = {kJupiter};
         e.AngleDifference.AN4 = {kSaturn};
         e.AngleDifference.AN7 = CoordGeoLongitude;
       }),
       SynodicPeriod(kJupiter, kSaturn, CoordGeoLongitude)},
      {"back/front: geocentric", make(KindBackFront, [](EventRecord& e) {
         e.BackFront.LR1 = e.BackFront.LR3 = ChartTransit;
         e.BackFront.LR2 = {kSun};
         // LR4 takes a single slot where LR2 takes a set. No coordinate is set, since this kind is
         // measured in geocentric longitude.
         e.BackFront.LR4 = kMars;
       }),
       SynodicPeriod(kSun, kMars, CoordGeoLongitude)},
      {"towards/from heliocentric", make(KindTowardsFrom, [](EventRecord& e) {
         e.TowardsFrom.CT0 = 1;
         e.TowardsFrom.CT1 = e.TowardsFrom.CT3 = ChartTransit;
         e.TowardsFrom.CT2 = {kMars};
         e.TowardsFrom.CT4 = kJupiter;
       }),
       SynodicPeriod(kMars, kJupiter, CoordHelioLongitude)},
      {"towards/from in mundo: no coordinate, no cycle", make(KindTowardsFrom, [](EventRecord& e) {
         // CT0 chooses the coordinate: 1 above gives heliocentric longitude, while 3 gives no
         // cycle, although SynodicPeriod alone answers one day for CoordMundane.
         e.TowardsFrom.CT0 = 3;
         e.TowardsFrom.CT1 = e.TowardsFrom.CT3 = ChartTransit;
         e.TowardsFrom.CT2 = {kMars};
         e.TowardsFrom.CT4 = kJupiter;
       }),
       MissingValue},
      {"a kind without sides", Event(KindCalendar), MissingValue},
  };
  for (const Case& c : cases) {
    double period, bars;
    EventCyclePeriod(c.event, period, bars);
    EXPECT_EQ(period, c.period) << c.what;
    if (c.period != MissingValue) {
      // The expected value comes from SynodicPeriod as well, so equality alone would also hold if
      // both were 0.
      EXPECT_GT(c.period, 0) << c.what;  // a real cycle, not an empty one
    }
    EXPECT_EQ(bars, MissingValue) << c.what;
  }
}

// In these cases the sign is -1 when Saturn stands alone on one side of a conjunction, or when
// aspect 3 or 5 is the only aspect. Adding Jupiter to Saturn's side, or listing 3 and 5 together,
// brings it back to 1.
TEST(EventPeriods, BradleySigns) {
  struct Case {
    const char* what;
    EventRecord event;
    double sign;
  };
  const Case cases[] = {
      {"a conjunction with Saturn alone first",
       AspectEvent(ChartTransit, {kSaturn}, ChartTransit, ObjectSet::Range(0, 9), {1}), -1},
      {"the Sun and the Moon with Saturn alone second",
       AspectEvent(ChartTransit, {kSun, kMoon}, ChartTransit, {kSaturn}, {1}), -1},
      {"Mars alone first and Saturn alone second",
       AspectEvent(ChartTransit, {kMars}, ChartTransit, {kSaturn}, {1}), -1},
      {"Saturn and Jupiter with Mars alone",
       AspectEvent(ChartTransit, {kSaturn, kJupiter}, ChartTransit, {kMars}, {1}), 1},
      {"aspect 3 alone", AspectEvent(ChartTransit, {kSun}, ChartTransit, {kMars}, {3}), -1},
      {"the opposition alone", AspectEvent(ChartTransit, {kSun}, ChartTransit, {kMars}, {5}), -1},
      {"two aspects", AspectEvent(ChartTransit, {kSun}, ChartTransit, {kMars}, {3, 5}), 1},
      {"another kind", Event(KindZodiac), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(BradleyAspectSign(c.event), c.sign) << c.what;
}

TEST(EventPeriods, HarmonicPhasesBuildersAndTests) {
  // Both outputs start at 9, so the zeros below prove that they were written.
  double s = 9, c = 9;
  CyclePhaseSinCos({0, 0, 2}, 0.1, 10, 5, s, c);
  EXPECT_EQ(s, 0);  // a harmonic of 5 days is not above the limit of 5
  EXPECT_EQ(c, 0);
  // The period is 10 / 1 = 10 days, above the limit of 5, and 2.5 days into it the angle is 90
  // degrees: sine 1, cosine 0.
  CyclePhaseSinCos({0, 0, 1}, 2.5 * OneDay, 10, 5, s, c);  // a quarter of the base period
  EXPECT_NEAR(s, 1, 1e-9);
  EXPECT_NEAR(c, 0, 1e-9);

  EventRecord start = Event(KindExperimental);
  start.Experimental.METR5 = 3;
  const EventRecord wave = MakeMetricWaveEvent(start, kSun, kSaturn, true, 90, 1, 2);
  EXPECT_EQ(wave._T, KindExperimental);
  EXPECT_EQ(wave.Experimental.METR1, 1);
  EXPECT_EQ(wave.Experimental.METR4, 4);  // 360 / 90 days
  EXPECT_EQ(wave.Experimental.METR5, 2);
  const EventRecord hours = MakePlanetaryHourEvent(Event(KindPlanetaryHours), {kMars}, 1);
  EXPECT_EQ(hours._CM, 1);
  EXPECT_EQ(ObjectSet(hours.PlanetaryHours.PL_HOURS1), ObjectSet({kMars}));

  EXPECT_TRUE(ObjectSetValidForCoordinate(CoordHelioLongitude, {0, 2, 14}));
  EXPECT_FALSE(ObjectSetValidForCoordinate(CoordHelioLongitude, {1}));
  EXPECT_FALSE(ObjectSetValidForCoordinate(CoordPhaseAngle, {10}));
  EXPECT_TRUE(ObjectSetValidForCoordinate(CoordGeoLongitude, {39}));

  const EventRecord moon = AspectEvent(ChartTransit, {kMoon}, ChartNatal, {kSun}, {1});
  // Six hours are enough and four are not, so the limit lies between them. The Moon has to be the
  // transiting object: on the natal side even a full day does not count.
  EXPECT_TRUE(MoonAspectCountsAsInstant(moon, OneDay / 4));
  EXPECT_FALSE(MoonAspectCountsAsInstant(moon, OneDay / 6));
  EXPECT_FALSE(
      MoonAspectCountsAsInstant(AspectEvent(ChartTransit, {kMars}, ChartNatal, {kMoon}, {1}),
                                OneDay));
  EXPECT_EQ(FirstMember({}), -1);
  EXPECT_EQ(FirstMember({7, 200}), 7);
}

}  // namespace
}  // namespace events
