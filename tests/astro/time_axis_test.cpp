/*
 * Checks the trading calendar, the choice of axis step and tick labels, the drawn axes and the
 * settings files behind them. The tests built on the fixture change its calendar, holidays or date
 * options, and most then pass them on through one settings object, so a change made just before a
 * call shows in its result. Step codes link the parts: a span per pixel picks a code, the code
 * decides which moments get a label or a tick, and the axis draws them. The picture tests paint
 * inside a block of their own and read single pixels only after the painter is gone.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <set>
#include <vector>

#include "astro/time_axis.h"
#include "astro/trader_time_settings.h"
#include "foundation/spec_ini_file.h"
#include "foundation/date_options.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "support/test_support.h"

using namespace astro;
using foundation::DateToT;
using foundation::OneDay;
using foundation::ScreenRect;

namespace {

// The calendar, holidays and date options of one test, the defaults until it sets them.
class CalendarTest : public ::testing::Test {
 protected:
  // Trading comes first because the two references below bind to its members; setting either of
  // them changes what every call given Trading or S sees.
  TradingTimeSettings Trading;
  TradingCalendar& ProgramTradingCalendar = Trading.ProgramTradingCalendar;
  HolidayTable& Holidays = Trading.Holidays;
  foundation::DateOptions Dates;
  // Built once per test from the members above and declared after them. It has to see later
  // changes to Dates: the label tests set the date order long after S was made and expect other
  // labels.
  const TimeAxisSettings S{Dates, Trading};
};

using TradingCalendarTest = CalendarTest;
using AxisLabelTest = CalendarTest;
using TimeAxisPicture = CalendarTest;

// A white picture of 96 dots per inch.
QImage Canvas(int w, int h) {
  // A new QImage holds undefined pixels, hence the fill. The format has no alpha channel, so
  // pixel() returns opaque colours that can be compared with qRgb values directly.
  QImage img(w, h, QImage::Format_RGB32);
  // 3780 dots per metre times 0.0254 is 96.01 dots per inch. Tick lengths and text sizes expected
  // below hold for this resolution, whatever screen the test runs on.
  img.setDotsPerMeterX(3780);
  img.setDotsPerMeterY(3780);
  img.fill(Qt::white);
  return img;
}

// These three compare exact colours: a pixel blended by smoothing is neither white, red nor black.
bool IsWhite(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 255); }
bool IsRed(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(255, 0, 0); }
bool IsBlack(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(0, 0, 0); }

// The columns of row y that are not white.
std::set<int> MarkedColumns(const QImage& img, int y) {
  // A set lets a test compare a whole row at once, so a tick too many fails as surely as one left
  // out.
  std::set<int> columns;
  for (int x = 0; x < img.width(); ++x)
    if (!IsWhite(img, x, y)) columns.insert(x);
  return columns;
}

// The first pixel column of an axis over [t0, t1] in [0, width] whose moment is at or after t.
int ColumnOf(double t, double t0, double t1, int width) {
  // With one day over 500 pixels, 3 h falls at 62.5 and gives column 63. 6 h falls at exactly 125;
  // the small subtraction keeps a rounding error such as 125.0000001 from pushing it to 126.
  return static_cast<int>(std::ceil((t - t0) / (t1 - t0) * width - 1e-6));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Trading calendar

TEST_F(TradingCalendarTest, InitialCalendarInEachMode) {
  // 1 June 2024 was a Saturday.
  struct Case {
    const char* what;
    uint8_t mode;
    int day;  // of June 2024
    double hours;
    // With false only the weekday and the holidays decide, and the hours above have no effect.
    bool byHours;
    bool closed;
  };
  // The hours come from the initial calendar: 9.5 to 16 each day in mode 1, both ends still open,
  // and Monday 9.5 to Friday 16 without a break in mode 2. That is why 3 h on Wednesday is closed
  // to a daily window but open in the weekly one. A mode outside 0 to 2 closes nothing, not even a
  // Saturday.
  const Case cases[] = {
      {"mode 0 Saturday", 0, 1, 12, true, true},
      {"mode 0 Sunday", 0, 2, 12, true, true},
      {"mode 0 Monday", 0, 3, 12, true, false},
      {"mode 0 ignores hours", 0, 3, 3, true, false},
      {"mode 1 opening hour", 1, 3, 9.5, true, false},
      {"mode 1 closing hour", 1, 3, 16.0, true, false},
      {"mode 1 after the close", 1, 3, 16.01, true, true},
      {"mode 1 before the open", 1, 3, 9.49, true, true},
      {"mode 1 by days only", 1, 3, 20, false, false},
      {"mode 1 Saturday", 1, 1, 12, true, true},
      {"mode 2 Friday 15 h", 2, 7, 15, true, false},
      {"mode 2 Friday 17 h", 2, 7, 17, true, true},
      {"mode 2 Monday 9 h", 2, 3, 9, true, true},
      {"mode 2 Monday 10 h", 2, 3, 10, true, false},
      {"mode 2 Wednesday 3 h", 2, 5, 3, true, false},
      {"mode 2 Sunday", 2, 2, 12, true, true},
      {"mode 2 whole days, Friday late", 2, 7, 23, false, false},
      {"mode 2 whole days, Saturday", 2, 1, 12, false, true},
      {"mode 2 whole days, Monday early", 2, 3, 1, false, false},
      {"other mode", 7, 1, 12, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramTradingCalendar.Mode = c.mode;
    EXPECT_EQ(IsNonTradingTime(Trading, 2024, 6, c.day, c.hours, c.byHours), c.closed);
  }
}

// In mode 0 the switch alone closes the Saturday, so turning it off opens the day. In mode 2
// Saturday lies outside the window from Monday to Friday and stays closed whatever the switch
// says.
TEST_F(TradingCalendarTest, WeekendSwitchOnlyInDailyModes) {
  ProgramTradingCalendar.ExcludeWeekends = false;
  ProgramTradingCalendar.Mode = 0;
  EXPECT_FALSE(IsNonTradingTime(Trading, 2024, 6, 1, 12, true));
  ProgramTradingCalendar.Mode = 2;
  EXPECT_TRUE(IsNonTradingTime(Trading, 2024, 6, 1, 12, true));
}

TEST_F(TradingCalendarTest, HolidayClosesEveryYearInEveryMode) {
  // Each entry is month;day@ with no year, so this one text closes 1 January of both 2025 and
  // 2026. Both are weekdays at noon, which no mode would close by itself.
  HolidaysFromText(Holidays, "1;1@");
  for (uint8_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    ProgramTradingCalendar.Mode = mode;
    EXPECT_TRUE(IsNonTradingTime(Trading, 2025, 1, 1, 12, true));   // a Wednesday
    EXPECT_TRUE(IsNonTradingTime(Trading, 2026, 1, 1, 12, false));  // a Thursday
    EXPECT_FALSE(IsNonTradingTime(Trading, 2025, 1, 2, 12, true));
  }
}

// The week's trading window is the directed arc from its start to its end, even when it is the
// shorter part of the week or wraps over the weekend.
TEST_F(TradingCalendarTest, WeeklyWindowIsDirected) {
  // A calendar of its own goes in through the overload that takes calendar and holidays apart; the
  // fixture's settings play no part here. Weekdays count from 1 for Sunday to 7 for Saturday.
  TradingCalendar cal;
  cal.Mode = 2;
  cal.WeekStartDay = 2;  // Monday 9:30 ..
  cal.WeekStartHour = 9.5;
  cal.WeekEndDay = 4;  // .. Wednesday 16:00
  cal.WeekEndHour = 16;
  // The braces clear every day of the table, so only the weekly window can close anything.
  const HolidayTable none{};
  EXPECT_FALSE(IsNonTradingTime(cal, none, 2024, 6, 4, 12, true));  // Tuesday
  EXPECT_TRUE(IsNonTradingTime(cal, none, 2024, 6, 6, 12, true));   // Thursday
  // By whole days the window runs from Monday to Wednesday: Tuesday is inside, Friday is not.
  // Taking the longer way round, from Wednesday to Monday, would turn both answers about.
  EXPECT_FALSE(IsNonTradingTime(cal, none, 2024, 6, 4, 12, false));
  EXPECT_TRUE(IsNonTradingTime(cal, none, 2024, 6, 7, 12, false));  // Friday

  // Counted in hours from Sunday midnight the window is 18 to 5 * 24 + 17 = 137. Sunday 20 h is
  // inside, Sunday noon at 12 is before it, Saturday noon at 156 is after it, and Wednesday 3 h at
  // 75 is inside.
  cal.WeekStartDay = 1;  // Sunday 18:00 .. Friday 17:00, as futures trade
  cal.WeekStartHour = 18;
  cal.WeekEndDay = 6;
  cal.WeekEndHour = 17;
  EXPECT_FALSE(IsNonTradingTime(cal, none, 2024, 6, 2, 20, true));  // Sunday evening
  EXPECT_TRUE(IsNonTradingTime(cal, none, 2024, 6, 2, 12, true));   // Sunday noon
  EXPECT_TRUE(IsNonTradingTime(cal, none, 2024, 6, 1, 12, true));   // Saturday
  EXPECT_FALSE(IsNonTradingTime(cal, none, 2024, 6, 5, 3, true));   // Wednesday night
}

TEST_F(TradingCalendarTest, WeekdaysBeforeTheGregorianCalendar) {
  // 12 October 1492 (Julian) was a Friday, 13 October a Saturday.
  EXPECT_FALSE(IsNonTradingTime(Trading, 1492, 10, 12, 12, true));
  // The Gregorian rule carried back would make this day a Thursday and leave it open, so this line
  // shows that the Julian weekday is used.
  EXPECT_TRUE(IsNonTradingTime(Trading, 1492, 10, 13, 12, true));
}

TEST_F(TradingCalendarTest, TradeTimeText) {
  const TradingCalendar initial;
  // The order is mode, weekend switch, start and end of the day, then weekday and hour of the
  // week's start and of its end. Hours carry five decimals.
  EXPECT_EQ(TradeTimeToText(initial), "0;1;9.50000;16.00000;2;9.50000;6;16.00000");
  TradingCalendar back;
  // Two fields are moved off their defaults first, so that equality below proves they were read
  // from the text and not merely left alone.
  back.Mode = 2;
  back.DayStart = 1;
  TradeTimeFromText(back, TradeTimeToText(initial));
  EXPECT_EQ(back, initial);

  // Differs from the initial calendar in every field but WeekEndDay, so a field skipped or swapped
  // on the way through the text shows up.
  TradingCalendar cal;
  cal.Mode = 1;
  cal.ExcludeWeekends = false;
  cal.DayStart = 8.25;
  cal.DayEnd = 17.75;
  cal.WeekStartDay = 1;
  cal.WeekStartHour = 18;
  cal.WeekEndDay = 6;
  cal.WeekEndHour = 17;
  TradingCalendar read;
  TradeTimeFromText(read, TradeTimeToText(cal));
  EXPECT_EQ(read, cal);
}

TEST_F(TradingCalendarTest, TradeTimeTextKeepsWhatItCannotRead) {
  struct Case {
    const char* text;
    TradingCalendar expected;
  };
  // The base has a mode and a start hour that are not the defaults. A reader that reset the
  // calendar before parsing would therefore fail these cases.
  TradingCalendar base;
  base.Mode = 1;
  base.DayStart = 10;
  TradingCalendar twoFields = base;
  twoFields.Mode = 2;
  twoFields.ExcludeWeekends = false;
  TradingCalendar comma = base;
  comma.DayStart = 8.5;
  // Each field stands alone: one that is absent or unreadable keeps its old value while the others
  // are still taken. Mode 300 has to be refused as a number, since cut to eight bits it would
  // become 44.
  const Case cases[] = {
      {"", base},
      {"2;0", twoFields},
      {"x;5;abc", base},            // unreadable mode and start; weekend field neither 0 nor 1
      {"1;1;8,5", comma},           // a decimal comma
      {"300;1", base},              // no such mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh copy for each case, because the reader changes the calendar in place.
    TradingCalendar cal = base;
    TradeTimeFromText(cal, c.text);
    EXPECT_EQ(cal, c.expected);
  }
}

TEST_F(TradingCalendarTest, HolidaysText) {
  HolidaysFromText(Holidays, "1;1@12;25@");
  // Month and day are stored from zero: 1 January is [0][0] and 25 December is [11][24].
  EXPECT_TRUE(Holidays[0][0]);
  EXPECT_TRUE(Holidays[11][24]);
  EXPECT_EQ(HolidaysToText(Holidays), "1;1@12;25@");

  // Month 13, day 0 and the x are dropped without stopping the rest. A comma serves as separator,
  // blanks around numbers are ignored, and the third number of 7;31;2 has no effect. The two
  // holidays read before are gone as well: reading replaces the table and does not add to it.
  HolidaysFromText(Holidays, "13;5@2;0@3,8@ 4 ; 9 @x@7;31;2");
  EXPECT_EQ(HolidaysToText(Holidays), "3;8@4;9@7;31@");
  HolidaysFromText(Holidays, "");
  EXPECT_EQ(HolidaysToText(Holidays), "");
}

TEST_F(TradingCalendarTest, HolidaysTextIsNotCut) {
  HolidayTable all;
  // Every cell is set, even for days such as 31 February, and each must come back from the text.
  for (auto& month : all) month.fill(true);
  const std::string text = HolidaysToText(all);
  EXPECT_GT(text.size(), 255u);
  EXPECT_EQ(text.substr(text.size() - 7), "@12;31@");
  HolidayTable back{};
  HolidaysFromText(back, text);
  EXPECT_EQ(back, all);
}

// ---------------------------------------------------------------------------------------------
// Axis step and labels

TEST(AxisStep, CodeBySpanPerThreePixels) {
  struct Case {
    double days;
    uint8_t code;
  };
  // Codes are names, not ranks. From fine to coarse they run 110, 100, 91, 92, 93, 7, 71, 72, 6,
  // 51, 5, 4, 31, 3, 2, 1, 0. One day over 500 pixels has 3 / 500 = 0.006 days per three pixels,
  // hence code 72, which the label and picture tests below rely on.
  const Case cases[] = {
      {0.5e-6, 110}, {1e-6, 100},  {5e-6, 91},   {1e-5, 92},   {2e-4, 93},  {5e-4, 93},
      {6e-4, 7},     {0.002, 71},  {0.0032, 72}, {0.006, 72},  {0.012, 6},  {0.05, 51},
      {0.12, 5},     {0.3, 4},     {0.8, 31},    {1.4, 3},     {2.6, 2},    {19, 1},
      {300, 0},      {1e9, 0},     {-1, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(AxisStepCode(c.days * OneDay), c.code);
  }
  // NaN compares false with every limit; it has to end at the coarsest code, whereas a negative
  // span gives the finest.
  EXPECT_EQ(AxisStepCode(std::nan("")), 0);
}

TEST_F(AxisLabelTest, LabelsOfTheUnitThatChanges) {
  // A pixel is 172.8 s here. A label is due when a boundary lies within the step that ends at m,
  // so 1 s past the hour gets one and the next pixel does not.
  const double pixel = OneDay / 500;  // one day over 500 pixels
  const double second = OneDay / 86400;
  // Moments a second past a boundary, so that no case rests on the last bit of a Double.
  auto at = [&](int y, int mo, int d, double h, double seconds = 1) {
    return DateToT(y, mo, d, h) + seconds * second;
  };
  struct Case {
    const char* what;
    uint8_t code;
    double m;
    double step;
    const char* label;
    std::vector<int> marks;
  };
  // The steps shrink with the finer codes, and the seconds with them. For code 110 the step is
  // 0.1728 s, so only a moment like 10.1 s still has the boundary at 10 s within its step; a full
  // second past it would be too late. A label of one star is a tick without text, two stars one of
  // a higher unit: under code 1 the year 2023 gives one, 2025 two.
  const Case cases[] = {
      {"72: 6 h labelled", 72, at(2024, 6, 5, 6), pixel, "06:00", {}},
      {"72: 6 h, the pixel after", 72, at(2024, 6, 5, 6) + pixel, pixel, "", {}},
      {"72: other hours ticked", 72, at(2024, 6, 5, 7), pixel, "*", {}},
      {"72: day change", 72, at(2024, 6, 5, 0), pixel, "05.06", {1, 2}},
      {"72: year change", 72, at(2024, 1, 1, 0), pixel, "2024", {0}},
      {"71: odd hours ticked", 71, at(2024, 6, 5, 3), pixel, "*", {}},
      {"71: even hours labelled", 71, at(2024, 6, 5, 4), pixel, "04:00", {}},
      {"7: ten minutes", 7, at(2024, 6, 5, 4, 600), pixel, "**", {}},
      {"93: ten minutes labelled", 93, at(2024, 6, 5, 4, 601), pixel / 10, "04:10", {}},
      {"93: minutes ticked", 93, at(2024, 6, 5, 4, 61), pixel / 10, "*", {}},
      {"92: five minutes labelled", 92, at(2024, 6, 5, 4, 301), pixel / 10, "04:05", {}},
      {"100: minutes labelled", 100, at(2024, 6, 5, 4, 421), pixel / 100, "04:07", {}},
      {"110: ten seconds ticked", 110, at(2024, 6, 5, 4, 10.1), pixel / 1000, "*", {}},
      {"6: days", 6, at(2024, 6, 5, 0), 30 * pixel, "05.06", {1, 2}},
      {"5: tenth of the month", 5, at(2024, 6, 10, 0), 100 * pixel, "10.06", {1, 2}},
      {"5: other days ticked", 5, at(2024, 6, 11, 0), 100 * pixel, "*", {}},
      {"51: odd days labelled", 51, at(2024, 6, 5, 0), 50 * pixel, "05.06", {1, 2}},
      {"51: even days ticked", 51, at(2024, 6, 6, 0), 50 * pixel, "*", {1, 2}},
      {"4: months", 4, at(2024, 6, 1, 0), 200 * pixel, "Jun", {1, 2}},
      {"4: tenth", 4, at(2024, 6, 20, 0), 200 * pixel, "**", {1, 2}},
      {"31: months", 31, at(2024, 7, 1, 0), 300 * pixel, "Jul", {1, 2}},
      {"3: months", 3, at(2024, 7, 1, 0), 600 * pixel, "Jul", {1}},
      {"3: no change still marks the month", 3, at(2024, 7, 15, 0), 600 * pixel, "", {1}},
      {"2: years", 2, at(2024, 1, 1, 0), 3000 * pixel, "2024", {0}},
      {"2: months ticked", 2, at(2024, 5, 1, 0), 3000 * pixel, "*", {0}},
      {"1: decade", 1, at(2020, 1, 1, 0), 30000 * pixel, "2020", {0}},
      {"1: half decade", 1, at(2025, 1, 1, 0), 30000 * pixel, "**", {0}},
      {"1: year", 1, at(2023, 1, 1, 0), 30000 * pixel, "*", {0}},
      {"0: century", 0, at(2000, 1, 1, 0), 500000 * pixel, "2000", {0}},
      {"0: half century", 0, at(1950, 1, 1, 0), 500000 * pixel, "**", {0}},
      {"0: century before the era", 0, at(-200, 6, 1, 0), 500000 * pixel, "200 BC", {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    foundation::ObjectSet marks;
    bool nonTrading = true;
    // Starts with leftover text because a moment without a label must empty the string, not leave
    // it as it was.
    std::string label = "old";
    AxisTickLabel(c.code, marks, nonTrading, c.m, c.step, label, S);
    EXPECT_EQ(label, c.label);
    foundation::ObjectSet expected;
    for (int m : c.marks) expected.Include(m);
    EXPECT_EQ(marks, expected);
  }
}

TEST_F(AxisLabelTest, DateOrderAndClockShapeTheLabels) {
  const double pixel = OneDay / 500;
  std::string label;
  foundation::ObjectSet marks;
  bool nonTrading = false;
  Dates.DateOrder = 1;
  // Exactly midnight: a boundary that falls on the moment itself belongs to this step, not to the
  // next one.
  AxisTickLabel(72, marks, nonTrading, DateToT(2024, 6, 5, 0), pixel, label, S);
  EXPECT_EQ(label, "06.05");
  Dates.AmPmClock = 1;
  const double second = OneDay / 86400;
  AxisTickLabel(72, marks, nonTrading, DateToT(2024, 6, 5, 18) + second, pixel, label, S);
  EXPECT_EQ(label, "06:00 PM");
  AxisTickLabel(72, marks, nonTrading, DateToT(2024, 6, 5, 12) + second, pixel, label, S);
  EXPECT_EQ(label, "12:00 PM");
  // Another date order: no labels from code 3 up, but the marks are still kept.
  Dates.DateOrder = 2;
  // The midnight call above has already put marks into this set, and they stay there between
  // calls. Without the clearing, the check for DayMark would pass on the old ones.
  marks.Clear();
  AxisTickLabel(6, marks, nonTrading, DateToT(2024, 6, 5, 0), 30 * pixel, label, S);
  EXPECT_EQ(label, "");
  EXPECT_TRUE(marks.Contains(DayMark));
  AxisTickLabel(2, marks, nonTrading, DateToT(2024, 1, 1, 0), 3000 * pixel, label, S);
  EXPECT_EQ(label, "2024");
}

TEST_F(AxisLabelTest, NonTradingFollowsTheCalendar) {
  std::string label;
  foundation::ObjectSet marks;
  bool nonTrading = false;
  // The step is 28.8 minutes and noon is no day boundary, so the calendar is asked even where
  // nothing is labelled. The flag is written both ways, as the Monday below sets it back to false.
  AxisTickLabel(6, marks, nonTrading, DateToT(2024, 6, 1, 12), OneDay / 50, label, S);  // Saturday
  EXPECT_TRUE(nonTrading);
  AxisTickLabel(6, marks, nonTrading, DateToT(2024, 6, 3, 12), OneDay / 50, label, S);  // Monday
  EXPECT_FALSE(nonTrading);
  AxisTickLabel(6, marks, nonTrading, DateToT(-100, 6, 3, 12), OneDay / 50, label, S);
  EXPECT_FALSE(nonTrading);  // not asked before the era
}

// ---------------------------------------------------------------------------------------------
// Pictures

// One day over 500 pixels at 96 dots per inch: code 72, a long red tick with a label at the day
// boundary and at 6, 12 and 18 h, a short black tick at every other hour.
TEST_F(TimeAxisPicture, OneDayAxisTicksEveryHour) {
  // Twenty columns wider than the axis, so that a tick drawn past its right end would appear in
  // the row compared below.
  QImage img = Canvas(520, 60);
  // The hours fall between pixel columns (a tenth of a pixel after the left edge for midnight).
  const double day = DateToT(2024, 6, 5, 0);
  // 17.28 s before midnight, or 0.1 pixel: midnight then belongs to column 1 and no hour rests on
  // the rounding of an exact column.
  const double t0 = day - OneDay / 5000;
  const double t1 = t0 + OneDay;
  {
    QPainter p(&img);
    DrawTimeAxis(p, ScreenRect{0, 0, 500, 60}, "Arial", t0, t1, 0, nullptr, true, S);
  }
  // r = 5: short ticks reach row 3, long ticks row 8, the labels start below row 10.
  std::set<int> hours;
  for (int h = 0; h < 24; ++h) hours.insert(ColumnOf(day + h * OneDay / 24, t0, t1, 500));
  EXPECT_EQ(MarkedColumns(img, 2), hours);
  for (int h = 0; h < 24; ++h) {
    SCOPED_TRACE(h);
    const int x = ColumnOf(day + h * OneDay / 24, t0, t1, 500);
    if (h % 6 == 0) {
      EXPECT_TRUE(IsRed(img, x, 2));
      EXPECT_TRUE(IsRed(img, x, 7));
    } else {
      EXPECT_TRUE(IsBlack(img, x, 2));
      EXPECT_TRUE(IsWhite(img, x, 7));
    }
  }
  // A slanted label ends just left of its tick, below the ticks.
  const int x12 = ColumnOf(day + OneDay / 2, t0, t1, 500);
  // Any fairly dark pixel counts as ink, since smoothed letters may hold no pure black at all.
  bool labelInk = false;
  for (int x = x12 - 40; x < x12; ++x)
    for (int y = 10; y < 40; ++y) labelInk = labelInk || qGray(img.pixel(x, y)) < 160;
  EXPECT_TRUE(labelInk);
}

// The caption is the year when a day boundary lies inside the axis, else the whole date.
TEST_F(TimeAxisPicture, CaptionNamesWhatTheLabelsLeaveOut) {
  // Measures how wide the blue text is in the lowest 20 rows. The axis covers 21.6 h: from noon it
  // runs past midnight, from 1 h it ends at 22:36 on the same day.
  auto captionWidth = [this](double t0) {
    QImage img = Canvas(500, 60);
    {
      QPainter p(&img);
      DrawTimeAxis(p, ScreenRect{0, 0, 500, 60}, "Arial", t0, t0 + OneDay * 0.9, 0, nullptr, true,
                   S);
    }
    // Without any blue pixel the result is -1 - 500 = -501, which fails the check for more than 5
    // instead of passing as a narrow caption.
    int left = 500, right = -1;
    for (int y = 40; y < 60; ++y)
      for (int x = 0; x < 500; ++x)
        if (qBlue(img.pixel(x, y)) > 200 && qRed(img.pixel(x, y)) < 100) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    return right - left;
  };
  const int withBoundary = captionWidth(DateToT(2024, 6, 5, 12));   // "2024"
  const int withinDay = captionWidth(DateToT(2024, 6, 5, 1));       // "5 Jun. 2024"
  EXPECT_GT(withBoundary, 5);
  EXPECT_GT(withinDay, 2 * withBoundary);
}

TEST_F(TimeAxisPicture, ZoneShiftsTheLabels) {
  QImage img = Canvas(501, 60);
  const double t0 = DateToT(2024, 6, 5, 0);
  const double t1 = t0 + OneDay;
  {
    QPainter p(&img);
    DrawTimeAxis(p, ScreenRect{0, 0, 500, 60}, "Arial", t0, t1, 3, nullptr, false, S);
  }
  // Local 6 h is 3 h universal time; local midnight is 21 h.
  EXPECT_TRUE(IsRed(img, ColumnOf(t0 + 3 * OneDay / 24, t0, t1, 500), 7));
  EXPECT_TRUE(IsRed(img, ColumnOf(t0 + 21 * OneDay / 24, t0, t1, 500), 7));
  // 6 h universal time is 9 h local, which gets only a short tick, so this row stays white. An
  // axis that ignored the zone would have a long one here.
  EXPECT_TRUE(IsWhite(img, ColumnOf(t0 + 6 * OneDay / 24, t0, t1, 500), 7));
}

TEST_F(TimeAxisPicture, NonTradingDaysAndGridLines) {
  // Two weeks from Monday 3 June 2024: code 51, Saturdays and Sundays marked.
  QImage img = Canvas(500, 200);
  const double t0 = DateToT(2024, 6, 3, 0);
  const double t1 = t0 + 14 * OneDay;
  const ScreenRect grid{0, 0, 500, 100};
  {
    QPainter p(&img);
    DrawTimeAxis(p, ScreenRect{0, 100, 500, 160}, "Arial", t0, t1, 0, &grid, false, S);
  }
  // Day 5.5 is noon on Saturday 8 June, day 7.5 noon on Monday 10 June. Noon keeps both columns,
  // 197 and 268, clear of the ticks at midnight.
  const int saturdayNoon = ColumnOf(t0 + 5.5 * OneDay, t0, t1, 500);
  const int mondayNoon = ColumnOf(t0 + 7.5 * OneDay, t0, t1, 500);
  EXPECT_EQ(img.pixel(saturdayNoon, 106), qRgb(255, 172, 173));
  EXPECT_TRUE(IsWhite(img, mondayNoon, 106));
  // Labelled days (odd ones) draw a dash-dot grid line into the chart above.
  const int fifth = ColumnOf(t0 + 2 * OneDay, t0, t1, 500);
  int grey = 0;
  // Counts the grey rows of the column: the gaps of a dash-dot line leave fewer than 100, while a
  // solid line would fill them all.
  for (int y = 0; y < 100; ++y) grey += img.pixel(fifth, y) == qRgb(128, 128, 128);
  EXPECT_GT(grey, 30);
  EXPECT_LT(grey, 100);
  for (int y = 0; y < 100; ++y) ASSERT_TRUE(IsWhite(img, mondayNoon, y));
}

TEST_F(TimeAxisPicture, ZoneChangeSplitsTheAxis) {
  T_TZ zones;
  // Must succeed before going on, because the second change is taken by index from the loaded
  // list.
  ASSERT_TRUE(zones.LoadFromFile(testing_support::WriteHomeFile("dst.TZ", "5,10,27,2001,2\n4,4,7,2002,2\n")));
  const double change = zones.Changes()[1].UtT;
  // Two days before and three after put the change at two fifths of the width, about column 200,
  // with room for an axis on each side. The five days are well under the span that is drawn whole.
  const double t0 = change - 2 * OneDay;
  const double t1 = change + 3 * OneDay;
  const int xc = foundation::ValueToPixel(0, 500, t0, t1, change);
  QImage img = Canvas(500, 80);
  {
    QPainter p(&img);
    DrawTimeAxisWithZones(p, ScreenRect{0, 0, 500, 80}, zones, t0, t1, -5, "Arial", nullptr, S);
  }
  EXPECT_EQ(img.pixel(xc + 1, 8), qRgb(255, 255, 0));  // the arrow
  EXPECT_TRUE(IsBlack(img, xc, 30));                  // the line across the strip
  EXPECT_EQ(img.pixel(xc - 5, 60), qRgb(0, 0xC7, 0xD9));  // the clock of a tall strip

  // A span of 270 days or more is drawn whole.
  QImage whole = Canvas(500, 80);
  {
    // 136 days each way make 272, just over the limit. The yellow of the arrow stands for the
    // split, so none of it may appear anywhere.
    QPainter p(&whole);
    DrawTimeAxisWithZones(p, ScreenRect{0, 0, 500, 80}, zones, change - 136 * OneDay,
                          change + 136 * OneDay, -5, "Arial", nullptr, S);
  }
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 500; ++x) ASSERT_NE(whole.pixel(x, y), qRgb(255, 255, 0));
}

TEST_F(TimeAxisPicture, EmptyWidthDrawsNothing) {
  QImage img = Canvas(50, 50);
  {
    QPainter p(&img);
    // Left and right are both 10. Time per pixel would be a division by zero, so the drawing has
    // to stop before it.
    DrawTimeAxis(p, ScreenRect{10, 0, 10, 50}, "Arial", 1, 2, 0, nullptr, true, S);
  }
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_TRUE(IsWhite(img, x, y));
}

TEST(IntegerScale, TickAtEveryInteger) {
  // Ten units over 500 pixels are 50 pixels each, which puts the tick of 10 in column 500; the
  // picture needs 501 columns to hold it.
  QImage img = Canvas(501, 50);
  {
    QPainter p(&img);
    DrawIntegerScale(p, ScreenRect{0, 0, 500, 50}, 0, 10);
  }
  // h = 2: ticks reach row 6, the numbers start at row 2.
  for (int n = 0; n <= 10; ++n) EXPECT_TRUE(IsBlack(img, 50 * n, 1)) << n;
  for (int n = 0; n < 10; ++n) EXPECT_TRUE(IsWhite(img, 50 * n + 25, 1)) << n;
}

// ---------------------------------------------------------------------------------------------
// The settings files

TEST_F(TradingCalendarTest, TimeSettingsThroughTheSettingsFiles) {
  const std::string home = testing_support::TestHome();
  testing_support::WriteHomeFile(
      TraderCoordFileName,
      "[OPTIONS]\r\nTrade_Time=1;0;10.00000;15.50000;2;9.50000;6;16.00000\r\n"
      "Gap_Holidays=1;1@12;25@\r\n");
  testing_support::WriteHomeFile("main.ini", "[OPTIONS]\r\nTIME_STYLE=1\r\nMILITARY_TIME=1\r\n");
  // 4 July is set beforehand and is not in the file, so its absence after loading shows that the
  // table is replaced.
  Holidays[6][3] = true;
  {
    foundation::IniFile trader(home + TraderCoordFileName);
    foundation::IniFile main(home + "main.ini");
    LoadTraderCoordTimeSettings(trader, main, Trading, Dates);
  }
  EXPECT_EQ(ProgramTradingCalendar.Mode, 1);
  EXPECT_FALSE(ProgramTradingCalendar.ExcludeWeekends);
  EXPECT_DOUBLE_EQ(ProgramTradingCalendar.DayEnd, 15.5);
  // The calendar and the holidays come from the trader file, the date order from the main one;
  // this pairing must hold for saving too.
  EXPECT_EQ(HolidaysToText(Holidays), "1;1@12;25@");
  EXPECT_EQ(Dates.DateOrder, 1);
  EXPECT_EQ(Dates.AmPmClock, 1);

  ProgramTradingCalendar.DayStart = 9;
  HolidaysFromText(Holidays, "3;8@");
  {
    foundation::IniFile trader(home + TraderCoordFileName);
    foundation::IniFile main(home + "main.ini");
    SaveTraderCoordTimeSettings(trader, main, Trading, Dates);
    ASSERT_TRUE(main.UpdateFile());
    ASSERT_TRUE(trader.UpdateFile());
  }
  // New objects read the files again, so the checks see what reached the disk. Only the start of
  // the day was changed to 9; the other fields come back as they were loaded.
  foundation::IniFile trader(home + TraderCoordFileName);
  foundation::IniFile main(home + "main.ini");
  EXPECT_EQ(trader.ReadString("OPTIONS", "Trade_Time", ""),
            "1;0;9.00000;15.50000;2;9.50000;6;16.00000");
  EXPECT_EQ(trader.ReadString("OPTIONS", "Gap_Holidays", ""), "3;8@");
  EXPECT_EQ(main.ReadInteger("OPTIONS", "TIME_STYLE", -1), 1);
  EXPECT_EQ(main.ReadInteger("OPTIONS", "MILITARY_TIME", -1), 0);
}

TEST_F(TradingCalendarTest, MissingTimeSettingsKeepTheCalendarAndClearHolidays) {
  const std::string home = testing_support::TestHome();
  ProgramTradingCalendar.Mode = 2;
  Holidays[0][0] = true;
  Dates.DateOrder = 1;
  // Neither file exists. The calendar keeps its mode, but the holidays are emptied and the date
  // order falls back to 0, so loading is not neutral for everything already set.
  foundation::IniFile trader(home + "none1.ini");
  foundation::IniFile main(home + "none2.ini");
  LoadTraderCoordTimeSettings(trader, main, Trading, Dates);
  EXPECT_EQ(ProgramTradingCalendar.Mode, 2);
  EXPECT_EQ(HolidaysToText(Holidays), "");
  EXPECT_EQ(Dates.DateOrder, 0);
}

// Inside the hour only the minute codes label anything.
TEST_F(AxisLabelTest, HourCodesLeaveTheMinutesAlone) {
  const double second = OneDay / 86400;
  const double m = DateToT(2024, 6, 5, 4) + 601 * second;  // 04:10:01
  for (uint8_t code : {6, 71, 72}) {
    SCOPED_TRACE(code);
    foundation::ObjectSet marks;
    bool nonTrading = false;
    std::string label = "old";
    // The 30 s step holds the boundary at 04:10:00, which code 93 would label, but no hour
    // boundary. Codes 6, 71 and 72 therefore have to empty the old text.
    AxisTickLabel(code, marks, nonTrading, m, 30 * second, label, S);
    EXPECT_EQ(label, "");
  }
}
