#include "mainwin/day_events.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "app/program_state.h"
#include "astro/astro_context.h"
#include "events/events_context.h"
#include "foundation/time_scale.h"

namespace {

using foundation::ObjectSet;
using mainwin::CalendarDate;

TEST(DayEvents, StepsADayFollowTheFastObjectsAndTheDays) {
  ObjectSet planets = ObjectSet::Range(0, 9);
  ObjectSet with_asc = planets;
  with_asc.Include(18);
  ObjectSet with_point = planets;
  with_point.Include(39);
  struct Case {
    ObjectSet trans;
    int days, per_day;
  };
  for (const Case& c : {Case{planets, 1, 60}, Case{planets, 30, 60}, Case{with_asc, 1, 600},
                        Case{with_asc, 4, 600}, Case{with_asc, 5, 300},
                        Case{with_point, 30, 300}}) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(mainwin::DayStepsPerDay(c.trans, c.days), c.per_day);
  }
}

TEST(DayEvents, TheMonthChangeStaysInTheCalendarsYears) {
  struct Case {
    CalendarDate from;
    int month;
    CalendarDate to;
  };
  for (const Case& c : {
           Case{{2024, 1, 31}, 2, {2023, 2, 1}},  // no February 31: the first, a year lower
           Case{{2024, 1, 15}, 2, {2024, 2, 15}},
           Case{{2024, 1, 29}, 2, {2024, 2, 29}},   // a leap year
           Case{{1, 3, 31}, 4, {1, 4, 1}},          // never below year 1 (nor looping)
           Case{{0, 5, 10}, 6, {1, 6, 10}},         // a year below the calendar's is held at 1
           Case{{-500, 1, 31}, 2, {1, 2, 1}},
           Case{{3000, 12, 31}, 11, {2999, 11, 1}},
           Case{{3500, 12, 10}, 12, {3000, 12, 10}},
       }) {
    SCOPED_TRACE(testing::Message() << c.from.Year << "-" << c.from.Month << "-" << c.from.Day);
    EXPECT_EQ(mainwin::ChangeMonth(c.from, c.month), c.to);
  }
  EXPECT_EQ(mainwin::CalendarYear(-1000), 1);
  EXPECT_EQ(mainwin::CalendarYear(5000), 3000);
}

TEST(DayEvents, TheSettingsFileReadsBackWhatWasWritten) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("DayAspects.ini").toStdString();
  mainwin::DayEventsSettings s;
  s.RadixSet = {0, 1, 18};
  s.UseTrans = {0, 1, 2, 27};
  s.UseAspects = {};  // the empty set is stored as one
  s.Kinds = {false, true, false, true, false};
  s.Days = 17;
  ASSERT_TRUE(mainwin::WriteDayAspects(file, s).ok());
  mainwin::DayEventsSettings back;
  back.UseAspects = {1};
  mainwin::ReadDayAspects(file, back);
  EXPECT_EQ(back, s);

  // A missing file keeps every default; a days value out of range is held.
  mainwin::DayEventsSettings defaults;
  mainwin::ReadDayAspects(dir.filePath("none.ini").toStdString(), defaults);
  EXPECT_EQ(defaults, mainwin::DayEventsSettings{});
}

TEST(DayEvents, AnAlarmFiresOnlyForAMarkedEventWithinItsMinutes) {
  const double now = 1.25, minute = foundation::OneDay / 1440;
  const std::vector<double> moments = {now - minute, now + 10 * minute, now + 40 * minute};
  struct Case {
    std::vector<uint8_t> marks;
    int minutes;
    int due;
  };
  for (const Case& c : {Case{{0, 1, 1}, 15, 1},   // 10 minutes ahead, warned 15 before
                        Case{{0, 1, 1}, 0, -1},   // 0 minutes: only once it has passed
                        Case{{1, 0, 0}, 0, 0},    // a passed marked event fires
                        Case{{0, 0, 1}, 15, -1},  // 40 minutes ahead
                        Case{{0, 0, 1}, 45, 2},
                        Case{{0, 0, 0}, 300, -1}}) {
    SCOPED_TRACE(c.minutes);
    EXPECT_EQ(mainwin::DueAlarm(moments, c.marks, now, c.minutes), c.due);
  }
  EXPECT_EQ(mainwin::MinutesUntil(now + 10 * minute, now), 10);
  EXPECT_EQ(mainwin::AlarmText(10), "Через 10 минут кульминирует событие !");
}

TEST(DayEvents, InterpretationsAreFoundByTheCodesOfTheObjectsAndTheAspect) {
  mainwin::TMemoInfo memo({"1 1 1 'Sun on Sun'", "2 7 3 'Moon square Saturn'",
                           "2 7 3 'a second line of the key'", "12 13 2 'Asc sextile MC'",
                           "11 1 5 no quotes"});
  struct Case {
    uint8_t natal, aspect, transit;
    bool found;
    const char* text;
  };
  for (const Case& c : {Case{1, 4, 6, true, "Moon square Saturn"},  // aspect 4 has code 3
                        Case{0, 1, 0, true, "Sun on Sun"},
                        Case{18, 5, 27, true, "Asc sextile MC"},     // aspect 5 has code 2
                        Case{30, 2, 0, true, ""},                    // node, code 5: no quote
                        Case{1, 6, 6, false, ""},                    // aspect 6 has no code
                        Case{12, 1, 0, false, ""},                   // slot 12 has no code
                        Case{2, 1, 2, false, ""}}) {                 // no line
    SCOPED_TRACE(testing::Message() << int(c.natal) << " " << int(c.aspect) << " "
                                    << int(c.transit));
    std::string text = "unchanged";
    EXPECT_EQ(memo.Lookup(c.natal, c.aspect, c.transit, text), c.found);
    if (c.found) EXPECT_EQ(text, c.text);
  }
}

// The new moon of 2024 April 8 (the total solar eclipse) culminated at 18:21 universal time.
TEST(DayEvents, TheSearchFindsTheNewMoonAtItsMoment) {
  app::ProgramState state;
  mainwin::DayEventsSettings s;
  s.UseTrans = {0, 1};
  s.UseAspects = {1};
  s.Kinds = {false, true, false, false, false};
  const mainwin::DayEventsPlace place{{2024, 4, 8}, 0, 50, 10};
  const astro::ChartSettings charts = astro::QuietChartSettingsOf(state.astro);
  const events::ScanSettings scan = events::ScanSettingsOf(state.events);
  const foundation::ChartRecord& natal = state.astro.charts[foundation::ChartNatal];
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    events::TSingleEventsList list;
    ASSERT_TRUE(mainwin::SearchDayEvents(s, place, {natal, state.astro.charts[foundation::ChartEvent],
                                                    charts, scan},
                                         60, list, {}, threads));
    ASSERT_EQ(list.Count(), 1);
    events::EventOccurrence occ;
    list.GetItem(0, occ);
    const double expected = foundation::DateToT(2024, 4, 8, 18 + 21.0 / 60);
    EXPECT_NEAR(occ.Moment, expected, 3 * foundation::OneDay / 1440);
  }
}

TEST(DayEvents, AStoppedSearchLeavesTheListEmpty) {
  app::ProgramState state;
  mainwin::DayEventsSettings s;
  s.Days = 3;
  const astro::ChartSettings charts = astro::QuietChartSettingsOf(state.astro);
  const events::ScanSettings scan = events::ScanSettingsOf(state.events);
  events::TSingleEventsList list;
  int asked = 0;
  EXPECT_FALSE(mainwin::SearchDayEvents(
      s, {{2024, 4, 8}, 0, 50, 10},
      {state.astro.charts[foundation::ChartNatal], state.astro.charts[foundation::ChartEvent],
       charts, scan},
      60, list, {{}, [&asked] { return ++asked > 0; }}, 1));
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
