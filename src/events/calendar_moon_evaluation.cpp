// The calendar kind (a day of the week, a day of the month or a month, or the first moment of
// one, 14) and the void-of-course Moon (15).

#include "astro/search.h"
#include "events/evaluation_frame.h"
#include "events/evaluation_helpers.h"

namespace events::evaluation {

using foundation::OneDay;

bool EvaluateCalendar(const Frame& F, const EventOccurrence& Occ, Findings& Found,
                      EventOccurrence*) {
  const CalendarOcc& p = Occ.Calendar;
  // The local date by the zone in force at the moment (0 without a zone table).
  const double zone = F.S.Zones.ZoneAt(F.M.T, 0) * OneDay / 24;
  struct Date {
    int32_t Year, Month, Day;
  };
  auto dateOf = [&](double t) {
    Date d;
    double hours, packed;
    foundation::TToDate(t + zone, d.Year, d.Month, d.Day, hours, packed);
    return d;
  };
  auto matches = [&](const Date& d) {
    switch (p.DAY1) {
      case 0: return astro::WeekdayMondayFirst(d.Year, d.Month, d.Day) == p.DAY2;
      case 1: return d.Day == p.DAY3;
      case 2: return d.Month == p.DAY4;
      default: return false;
    }
  };
  const Date now = dateOf(F.M.T);
  if (!matches(now)) return false;
  if (Occ.Culmination == 0) return true;
  if (matches(dateOf(F.M.T - F.M.StepDays * OneDay))) return false;
  Found.Moment = foundation::DateToT(now.Year, now.Month, now.Day, 0) - zone;  // local midnight
  return true;
}

bool EvaluateVoidOfCourse(const Frame& F, const EventOccurrence& Occ, Findings&,
                          EventOccurrence*) {
  const VoidOfCourseParams& p = Occ.VoidOfCourse;
  if (p.VC0 > ChartTransit) return true;  // no side: nothing meets
  const foundation::ObjectSet objects = p.VC1, aspects = p.VC2;
  const double moon1 = F.Value(p.VC0, false, ArrayGeoLon, foundation::SlotMoon, Now);
  const double moon2 = F.Value(p.VC0, false, ArrayGeoLon, foundation::SlotMoon, After);
  for (int s = 0; s < foundation::NumObjectSlots; ++s) {
    if (s == foundation::SlotMoon || !objects.Contains(s)) continue;
    if (MoonMeetsAspect(aspects, moon1, moon2, F.Value(p.VC0, false, ArrayGeoLon, s, Now),
                        F.Value(p.VC0, false, ArrayGeoLon, s, After), F.S.Aspects))
      return false;
  }
  return true;
}

}  // namespace events::evaluation
