#pragma once
// The day events: the astrological events of one to thirty days at one place, each at its moment
// of exactness — aspects among the transiting bodies and to the natal chart, sign and house
// ingresses, changes of direction and planetary hours — with the alarm clock that warns before a
// marked event culminates, the interpretation texts of "Daytr.lst" and the window's settings
// file "DayAspects.ini".
//
// The sky is computed once per step into position records; every event definition is then
// scanned over the stored steps (both on worker threads, with the same result as on one).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "astro/chart_computation.h"
#include "events/event_record.h"
#include "events/event_scan.h"
#include "events/occurrence_list.h"
#include "events/position_record.h"
#include "foundation/chart_record.h"
#include "foundation/object_set.h"

namespace mainwin {

// The five event kinds of the window's boxes, in their order.
enum DayEventKind : int {
  DayNatalTransit = 0,
  DayTransitTransit = 1,
  DaySignIngress = 2,
  DayHouseIngress = 3,
  DayDirection = 4,
};
inline constexpr int NumDayEventKinds = 5;

// What is searched; the defaults are those of a first showing.
struct DayEventsSettings {
  foundation::ObjectSet RadixSet;                                  // natal objects
  foundation::ObjectSet UseTrans = foundation::ObjectSet::Range(0, 9);  // transiting objects
  foundation::ObjectSet UseAspects = foundation::ObjectSet::Range(1, 5);
  std::array<bool, NumDayEventKinds> Kinds{true, true, true, true, true};
  bool PlanetaryHours = false;
  int32_t Days = 1;  // 1..30

  friend bool operator==(const DayEventsSettings&, const DayEventsSettings&) = default;
};

inline constexpr int32_t MaxDays = 30;
inline constexpr int32_t FirstCalendarYear = 1, LastCalendarYear = 3000;

// "DayAspects.ini", section "OPTIONS": the stored values replace those of S (a missing or empty
// key keeps its value; the days are held within 1..30). A missing file changes nothing.
void ReadDayAspects(const std::string& FileName, DayEventsSettings& S);
// Writes the three sets, the five boxes and the days; the failure to show when it cannot.
foundation::Outcome WriteDayAspects(const std::string& FileName, const DayEventsSettings& S);

// Steps a day: 60 when the transiting objects hold no house cusp (18..29) and none of the points
// 35, 36, 38 and 39; otherwise 600 for at most four days, else 300.
int32_t DayStepsPerDay(const foundation::ObjectSet& UseTrans, int32_t Days);

// A calendar date of the window.
struct CalendarDate {
  int32_t Year = 2000, Month = 1, Day = 1;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};
// The year held within 1..3000.
int32_t CalendarYear(int32_t Year);
// The date after the month list chose Month: the same day in that month and the year of the year
// edit (held within 1..3000); when that day does not exist in the month, the first of the month
// one year lower (never below year 1).
CalendarDate ChangeMonth(const CalendarDate& Date, int32_t Month);
// Days in the month of the program's calendar (Julian before October 1582).
int32_t DaysInMonth(int32_t Year, int32_t Month);

// The event definitions of the checked kinds, each marking its moments of exactness.
std::vector<events::EventRecord> DayEventDefinitions(const DayEventsSettings& S);

// The place and start of a search: the first day at 0:00 local time.
struct DayEventsPlace {
  CalendarDate Date;
  double ZoneHours = 0;  // east positive
  double Latitude = 0;   // decimal degrees, north and east positive
  double Longitude = 0;
};

// What the search reads besides the settings.
struct DayEventsInput {
  const foundation::ChartRecord& Natal;  // chart 1
  const foundation::ChartRecord& Place;  // chart 3, the template of the work chart
  const astro::ChartSettings& Charts;
  const events::ScanSettings& Scan;
};

// The work chart of the search: a copy of the place chart at the date's noon, at the place and
// zone, with the transiting objects flagged.
foundation::ChartRecord DayWorkChart(const DayEventsPlace& Place, const DayEventsSettings& S,
                                     const foundation::ChartRecord& Template);

// A search over Days days from T0 in Steps steps: the moment of step k (0 .. Steps + 2) is
// T0 + (k - 1) days / Steps, so step 1 is T0 and step Steps the period's end.
double DayStepMoment(double T0, int32_t Days, int32_t Steps, int32_t K);

// Progress in percent (0..100) and the stop request, both asked on the calling thread.
struct DayEventsProgress {
  std::function<void(int)> Percent;
  std::function<bool()> Stopped;
};

// Searches the events of the checked kinds over the period into List, sorted by moment (the
// list is cleared first; a full list keeps the first occurrences). False when stopped (the list
// then stays empty). Threads 0 takes the machine's cores.
bool SearchDayEvents(const DayEventsSettings& S, const DayEventsPlace& Place,
                     const DayEventsInput& In, int32_t StepsPerDay, events::TSingleEventsList& List,
                     const DayEventsProgress& Progress = {}, int Threads = 0);

// ---------------------------------------------------------------------------------------------
// The alarm clock

// The line whose alarm fires now: the first marked one whose moment lies less than Minutes
// ahead of Now (or has passed); -1 when none.
int32_t DueAlarm(const std::vector<double>& Moments, const std::vector<uint8_t>& Marks,
                 double Now, int32_t Minutes);
// Whole minutes from Now to Moment, rounded.
int32_t MinutesUntil(double Moment, double Now);
// The alarm's message.
std::string AlarmText(int32_t Minutes);

// ---------------------------------------------------------------------------------------------
// The interpretation texts of "Daytr.lst"

class TMemoInfo {
 public:
  // The file's lines; none when it is missing.
  explicit TMemoInfo(const std::string& FileName);
  TMemoInfo(std::vector<std::string> Lines) : lines_(std::move(Lines)) {}
  // The text of a natal-transit aspect: the first line that begins with the codes of the natal
  // object, the transit object and the aspect (each followed by a blank), between its single
  // quotes. False when an object or the aspect has no code or no line fits.
  bool Lookup(uint8_t NatalObject, uint8_t AspectNumber, uint8_t TransitObject,
              std::string& Text) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace mainwin
