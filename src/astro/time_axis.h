#pragma once
// The trading calendar and the time axis that every chart window draws under its chart.
//
// The trading calendar tells whether a moment lies outside trading: on a weekend, on a holiday,
// or outside the market hours of the day or of the week. The program's calendar and holiday
// table (TradingTimeSettings) are program state; their text forms are what the
// trader-coordinates file stores.
//
// The time axis walks its strip pixel by pixel, picks the unit of its ticks (centuries down to
// seconds) from the span per pixel, and puts a tick, a larger tick or a slanted label wherever
// that unit changes; it marks non-trading columns, draws optional grid lines into the chart
// above and writes as a caption the date or year that the labels leave out. The zone-aware form
// labels local time by a zone history and splits the strip where the zone changes.

#include <QPainter>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "astro/time_zones.h"
#include "foundation/date_options.h"
#include "foundation/object_set.h"
#include "foundation/screen_mapping.h"

namespace astro {

// ---------------------------------------------------------------------------------------------
// Trading calendar

struct TradingCalendar {
  // 0 "Daily Data": weekends and holidays only; 1 "Daily Intraday": also the daily market hours;
  // 2 "Weekly Intraday": one open window a week.
  uint8_t Mode = 0;
  bool ExcludeWeekends = true;  // "Exclude Saturday, Sunday" (modes 0 and 1)
  double DayStart = 9.5;        // decimal hours of the daily window (mode 1), both ends trading
  double DayEnd = 16.0;
  int32_t WeekStartDay = 2;     // weekday 1 Sunday .. 7 Saturday (mode 2)
  double WeekStartHour = 9.5;
  int32_t WeekEndDay = 6;
  double WeekEndHour = 16.0;

  friend bool operator==(const TradingCalendar&, const TradingCalendar&) = default;
};

// Holidays repeat every year: [month 1..12 - 1][day 1..31 - 1].
using HolidayTable = std::array<std::array<bool, 31>, 12>;

// The program's calendar and holidays: the initial values until the trader-coordinates file is
// read, edited by the "Trade Days (Hours)" dialog.
struct TradingTimeSettings {
  TradingCalendar ProgramTradingCalendar;
  HolidayTable Holidays{};

  friend bool operator==(const TradingTimeSettings&, const TradingTimeSettings&) = default;
};

// True when the moment (a calendar date the program can show, and its decimal hours) lies
// outside trading by the calendar. T is not used. Weekdays come from the Julian day.
// Mode 2 counts as closed the directed arc of the week from the week's end to its start (ends
// included); ByHours false takes whole days (start of the start day, end of the end day).
bool IsNonTradingTime(const TradingCalendar& Cal, const HolidayTable& Days, int32_t Year,
                      int32_t Month, int32_t Day, double Hours, bool ByHours);
// The same by the program's calendar and holidays.
bool IsNonTradingTime(const TradingTimeSettings& Trading, int32_t Year, int32_t Month,
                      int32_t Day, double Hours, bool ByHours);

// "Mode;ExcludeWeekends;DayStart;DayEnd;WeekStartDay;WeekStartHour;WeekEndDay;WeekEndHour",
// hours as RealToText: the initial calendar gives 0;1;9.50000;16.00000;2;9.50000;6;16.00000.
std::string TradeTimeToText(const TradingCalendar& Cal);
// Reads that text into Cal field by field; a missing or unreadable field keeps Cal's value (so
// does a weekend field other than 0 or 1, and a mode beyond 255).
void TradeTimeFromText(TradingCalendar& Cal, std::string_view S);

// Every holiday as month;day@ in month-major order ("1;1@12;25@"), however many there are.
std::string HolidaysToText(const HolidayTable& Days);
// Reads one holiday item "month;day" (or "month,day"): its first two words split on "," and
// ";". False unless the month is 1..12 and the day 1..31.
bool ParseHolidayItem(std::string_view Item, int32_t& Month, int32_t& Day);
// Clears the table, then marks each "@"-separated item month;day (or month,day) with month
// 1..12 and day 1..31; other items are skipped.
void HolidaysFromText(HolidayTable& Days, std::string_view S);

// ---------------------------------------------------------------------------------------------
// Time axis

// What the axis reads: the date order and clock of its labels, and the trading calendar that
// marks the non-trading columns.
struct TimeAxisSettings {
  const foundation::DateOptions& Dates;
  const TradingTimeSettings& Trading;
};

// The unit of the axis ticks for a span per three pixels (T units; three pixels at 96 dots per
// inch): 0 centuries, 1 decades, 2 years, 3/31/4 months, 5/51 days of the month, 6 days, 7/71/72
// hours, 93/92 10 and 5 minutes, 91/100 minutes, 110 minutes with 10-second ticks.
uint8_t AxisStepCode(double SpanPer3Px);

// Members of the axis marks (an ObjectSet) that decide the caption.
enum AxisMark : int { YearMark = 0, MonthMark = 1, DayMark = 2 };

// The label of the pixel at moment M (local time) whose left neighbour lies Step before it:
// "" nothing, "*" a short tick, "**" a medium tick, any other text a labelled long tick. Adds
// the marks the label stands for; NonTrading tells whether M lies outside trading.
void AxisTickLabel(uint8_t Code, foundation::ObjectSet& Marks, bool& NonTrading, double M,
                   double Step, std::string& Label, const TimeAxisSettings& Settings);

// The axis over Rect for the universal moments TLeft..TRight at its left and right edges,
// labelled in local time TLeft + Zone hours. GridRect: where grid lines go at labelled ticks
// (none when null). The caption (when shown) goes centred at the bottom of Rect. Leaves the
// painter's font as FontName at the caption height.
void DrawTimeAxis(QPainter& Canvas, const foundation::ScreenRect& Rect, const std::string& FontName,
                  double TLeft, double TRight, double Zone, const foundation::ScreenRect* GridRect,
                  bool ShowCaption, const TimeAxisSettings& Settings);
// The axis in the zone history's local time: split at a zone change inside a span shorter than
// 270 days, with the change marked by an arrow (and a clock on a tall strip).
void DrawTimeAxisWithZones(QPainter& Canvas, const foundation::ScreenRect& Rect,
                           const T_TZ& Zones, double TLeft, double TRight, double DefaultZone,
                           const std::string& FontName, const foundation::ScreenRect* GridRect,
                           const TimeAxisSettings& Settings);

// A horizontal scale with a label and a tick at every integer from VLeft to VRight.
void DrawIntegerScale(QPainter& Canvas, const foundation::ScreenRect& Rect, double VLeft,
                      double VRight);

}  // namespace astro
