// The calendar kind (a weekday, a day of the month or a month, and the first moment of one) and
// the void-of-course Moon, at moments and skies set by hand.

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

constexpr int kSun = 0, kMoon = 1, kMars = 4;

EventRecord Calendar(uint8_t part, int value, uint8_t cm) {
  EventRecord e = Event(KindCalendar, cm);
  e.Calendar.DAY1 = part;
  (part == 0 ? e.Calendar.DAY2 : part == 1 ? e.Calendar.DAY3 : e.Calendar.DAY4) = ObjectSet{value};
  return e;
}

TEST(CalendarKind, DaysMonthsAndTheirFirstMoments) {
  constexpr uint8_t kWeekday = 0, kDay = 1, kMonth = 2;
  struct Case {
    const char* what;
    int year, month, day;
    double hours, stepDays;
    EventRecord event;
    bool holds;
  } cases[] = {
      // 2021-03-01 was a Monday.
      {"a Monday", 2021, 3, 1, 12, 1, Calendar(kWeekday, 1, 0), true},
      {"not a Sunday", 2021, 3, 1, 12, 1, Calendar(kWeekday, 7, 0), false},
      {"the first of the month", 2021, 3, 1, 12, 1, Calendar(kDay, 1, 0), true},
      {"in March", 2021, 3, 20, 12, 1, Calendar(kMonth, 3, 0), true},
      {"the first grid point of March begins it", 2021, 3, 1, 12, 1, Calendar(kMonth, 3, 1), true},
      {"the next one does not", 2021, 3, 2, 12, 1, Calendar(kMonth, 3, 1), false},
      {"a Monday begun within the last hour", 2021, 3, 1, 0.5, 1.0 / 24, Calendar(kWeekday, 1, 1),
       true},
      {"nor does a later hour of the Monday", 2021, 3, 1, 5, 1.0 / 24, Calendar(kWeekday, 1, 1),
       false},
      {"the 29th of February of a leap year", 2024, 2, 29, 6, 1, Calendar(kDay, 29, 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sky sky;
    sky.T = foundation::DateToT(c.year, c.month, c.day, c.hours);
    sky.StepDays = c.stepDays;
    Settings options;
    TSingleEventsList list;
    const ScanResult r = ScanEvent(c.event, sky.Moment(), options.View(), &list);
    EXPECT_EQ(r.Hits, c.holds);
    // A first moment is the start of the local day.
    if (c.holds && c.event._CM == 1) {
      ASSERT_EQ(list.Count(), 1);
      EventOccurrence o;
      list.GetItem(0, o);
      EXPECT_NEAR(o.Moment, foundation::DateToT(c.year, c.month, c.day, 0), 1e-12);
    }
  }
}

EventRecord VoidOfCourse(const ObjectSet& objects, const ObjectSet& aspects) {
  EventRecord e = Event(KindVoidOfCourse);
  e.VoidOfCourse.VC0 = ChartTransit;
  e.VoidOfCourse.VC1 = objects;
  e.VoidOfCourse.VC2 = aspects;
  return e;
}

TEST(VoidOfCourseKind, TheMoonIsVoidWhenItMeetsNoAspectInItsSign) {
  struct Case {
    const char* what;
    double moonNow, moonAfter, sun, mars;
    ObjectSet aspects;
    bool isVoid;
  } cases[] = {
      {"a conjunction with the Sun ahead in the sign", 10, 13, 15, 200, {1}, false},
      {"the Sun ahead in the next sign", 25, 28, 35, 200, {1}, true},
      {"the Sun behind", 10, 13, 5, 200, {1}, true},
      {"a sextile of Mars ahead (Mars at 80, its point at 20)", 10, 13, 200, 80, {1, 2}, false},
      {"the sextile not asked for", 10, 13, 200, 80, {1}, true},
      {"an opposition of Mars ahead", 10, 13, 200, 199, {5}, false},
      {"a step of more than 30 degrees is never void", 10, 45, 200, 300, {1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sky sky;
    sky.Transit(kMoon, c.moonNow - 3, c.moonNow, c.moonAfter);
    sky.Transit(kSun, c.sun);
    sky.Transit(kMars, c.mars);
    const Settings options;
    const ScanResult r =
        ScanEvent(VoidOfCourse({kSun, kMars}, c.aspects), sky.Moment(), options.View());
    EXPECT_EQ(r.Hits, c.isVoid);
  }
}

}  // namespace
}  // namespace events
