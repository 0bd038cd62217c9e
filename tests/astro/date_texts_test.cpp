#include <gtest/gtest.h>

#include <cstdio>

#include "astro/date_texts.h"
#include "foundation/date_options.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

using namespace astro;
using foundation::DateToT;
using foundation::OneDay;

namespace {

double Hms(int h, int m, double s) { return h + m / 60.0 + s / 3600; }

// The two date options of one test; the defaults until a test sets them.
class DateTexts : public ::testing::Test {
 protected:
  void Options(uint8_t order, uint8_t clock) {
    Dates.DateOrder = order;
    Dates.AmPmClock = clock;
  }
  foundation::DateOptions Dates;
};

}  // namespace

TEST_F(DateTexts, EveryStyleInBothDateOrders) {
  const double t = DateToT(2004, 3, 5, Hms(14, 7, 9));
  struct Case {
    uint8_t style;
    const char* dayFirst;
    const char* monthFirst;
  };
  const Case cases[] = {
      {0, "05.03.2004  14:07:09", "03.05.2004  14:07:09"},
      {1, "05.03.2004  14:07", "03.05.2004  14:07"},
      {2, "14:07", "14:07"},
      {3, "05.03  14:07", "03.05  14:07"},
      {4, "05.03.2004", "03.05.2004"},
      {5, "14:07:09", "14:07:09"},
      {10, "5 Март. 2004", "Март.  5 2004"},
      {11, "Март. 2004", "Март. 2004"},
      {12, "05 Март. 2004 14:07", "Март. 05, 2004 14:07"},
      {101, "03/05/2004", "03/05/2004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Options(0, 0);
    EXPECT_EQ(DateTimeText(c.style, t, Dates), c.dayFirst);
    Options(1, 0);
    EXPECT_EQ(DateTimeText(c.style, t, Dates), c.monthFirst);
  }
}

TEST_F(DateTexts, TwelveHourClock) {
  Options(0, 1);
  const double day = DateToT(2004, 3, 5, 0);
  struct Case {
    double hours;
    uint8_t style;
    const char* text;
  };
  const Case cases[] = {
      {Hms(0, 15, 0), 2, "12:15 AM"},
      {Hms(12, 30, 0), 2, "12:30 PM"},
      {Hms(13, 5, 0), 2, "01:05 PM"},
      {Hms(11, 59, 0), 2, "11:59 AM"},
      {Hms(23, 59, 59), 0, "05.03.2004  11:59:59 PM"},
      {Hms(9, 0, 0), 12, "05 Март. 2004 09:00 AM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DateTimeText(c.style, day + c.hours * OneDay / 24, Dates), c.text);
  }
  EXPECT_EQ(DateTimeTextUserStyle(day + Hms(14, 7, 0) * OneDay / 24, Dates), "05.03.2004 02:07 PM");
}

TEST_F(DateTexts, RoundingCarriesIntoTheHourAndTheDate) {
  EXPECT_EQ(DateTimeText(1, DateToT(2004, 12, 31, Hms(23, 59, 40)), Dates), "01.01.2005  00:00");
  EXPECT_EQ(DateTimeText(0, DateToT(2004, 3, 5, Hms(10, 59, 59.6)), Dates), "05.03.2004  11:00:00");
  EXPECT_EQ(DateTimeText(3, DateToT(2004, 2, 29, Hms(23, 59, 31)), Dates), "01.03  00:00");
  // Date-only styles do not round: the last moment of a day stays on it.
  EXPECT_EQ(DateTimeText(4, DateToT(2004, 12, 31, Hms(23, 59, 59.9)), Dates), "31.12.2004");
  EXPECT_EQ(DateTimeText(1, DateToT(2004, 3, 5, Hms(10, 0, 29.9)), Dates), "05.03.2004  10:00");
}

// Every whole minute of a day, built from a date and an hour, must show that very minute:
// the moment carries Double noise on both sides of the minute.
TEST_F(DateTexts, WholeMinutesShowThemselves) {
  for (int m = 0; m < 24 * 60; ++m) {
    const double t = DateToT(2010, 6, 15, m / 60.0);
    char minute[8];
    std::snprintf(minute, sizeof minute, "%02d:%02d", m / 60, m % 60);
    ASSERT_EQ(DateTimeText(1, t, Dates), std::string("15.06.2010  ") + minute) << m;
    ASSERT_EQ(DateTimeText(5, t, Dates), std::string(minute) + ":00") << m;
  }
}

TEST_F(DateTexts, OtherDateOrderOrStyleGivesNoText) {
  const double t = DateToT(2004, 3, 5, 12);
  Options(2, 0);
  for (uint8_t style : {0, 1, 2, 4, 5, 10, 11, 12, 101})
    EXPECT_EQ(DateTimeText(style, t, Dates), "");
  EXPECT_EQ(DateTimeTextUserStyle(t, Dates), "");
  EXPECT_EQ(DateTimeTextWithWeekday(4, true, 0, t, Dates), "");
  Options(0, 0);
  EXPECT_EQ(DateTimeText(7, t, Dates), "");
  EXPECT_EQ(DateTimeTextWithWeekday(7, true, 0, t, Dates), "");
}

TEST_F(DateTexts, ZoneOffsetAndWeekday) {
  const double t = DateToT(2004, 3, 5, 22);  // a Friday
  EXPECT_EQ(DateTimeTextAt(1, 3, t, Dates), "06.03.2004  01:00");
  EXPECT_EQ(DateTimeTextWithWeekday(4, true, 0, t, Dates), "05.03.2004 Пт");
  EXPECT_EQ(DateTimeTextWithWeekday(4, true, 3, t, Dates), "06.03.2004 Сб");
  EXPECT_EQ(DateTimeTextWithWeekday(4, false, 3, t, Dates), "06.03.2004");
  // The weekday follows the rounded moment.
  EXPECT_EQ(DateTimeTextWithWeekday(1, true, 0, DateToT(2004, 3, 5, Hms(23, 59, 45)), Dates),
            "06.03.2004  00:00 Сб");
  EXPECT_EQ(DateTimeTextUserStyle(t, Dates), "05.03.2004 22:00");
}

TEST_F(DateTexts, YearsBeforeOneKeepTheirSignAndHaveNoWeekday) {
  const double t = DateToT(-44, 3, 15, 12);
  EXPECT_EQ(DateTimeText(4, t, Dates), "15.03.-44");
  EXPECT_EQ(WeekdayAt(0, t), 0);
  EXPECT_EQ(WeekdayText(0, t), "");
  EXPECT_EQ(DateTimeTextWithWeekday(4, true, 0, t, Dates), "15.03.-44 ");
}

TEST_F(DateTexts, MomentsBefore4713BCAreTheirOwnDates) {
  // Before Julian day 0 the date once came out as month -8 and the month text was read from
  // outside its table.
  const double t = DateToT(-4718, 3, 10, 0);
  EXPECT_EQ(DateTimeText(4, t, Dates), "10.03.-4718");
  EXPECT_EQ(DateTimeText(10, t, Dates), "10 Март. -4718");
  EXPECT_EQ(DateTimeText(12, DateToT(-4718, 10, 3, 13.5), Dates), "03 Окт. -4718 13:30");
  // Far moments: a year of ten digits still has its date; beyond the 32-bit years a moment
  // reads as the missing one.
  EXPECT_EQ(DateTimeText(11, 1e7, Dates), "Апр. 1000022434");
  for (double far : {1e15, -1e300, foundation::MissingValue}) {
    EXPECT_EQ(DateTimeText(10, far, Dates), "1 Янв. 1") << far;
    EXPECT_EQ(WeekdayText(0, far), "") << far;
  }
}

TEST_F(DateTexts, WeekdaysFromTheJulianDay) {
  struct Case {
    int year, month, day;
    uint8_t weekday;  // 1 Sunday .. 7 Saturday
  };
  const Case cases[] = {
      {2000, 1, 1, 7},    {2004, 3, 5, 6},    {2024, 6, 3, 2},
      {1582, 10, 15, 6},  // the first Gregorian day, a Friday
      {1582, 10, 4, 5},   // the last Julian day before it, a Thursday
      {1492, 10, 12, 6},  // a Julian date: a Friday, not the Wednesday of a Gregorian reading
      {1066, 10, 14, 7},  {1, 1, 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_EQ(WeekdayOfDate(c.year, c.month, c.day), c.weekday);
    EXPECT_EQ(WeekdayAt(0, DateToT(c.year, c.month, c.day, 12)), c.weekday);
  }
  EXPECT_EQ(WeekdayAt(-13, DateToT(2004, 3, 5, 12)), 5);
  EXPECT_EQ(WeekdayText(0, DateToT(1492, 10, 12, 12)), "Пт");
}

TEST_F(DateTexts, WeekdayTextOfImpossibleMoments) {
  EXPECT_EQ(WeekdayText(0, foundation::MissingValue), "");
  EXPECT_EQ(WeekdayText(0, 10001), "");
  EXPECT_EQ(WeekdayText(0, -10001), "");
}

TEST(TwoDigits, PadsToTwoCharacters) {
  EXPECT_EQ(TwoDigits(0), "00");
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(42), "42");
  EXPECT_EQ(TwoDigits(123), "123");
}
