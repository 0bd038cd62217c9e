#pragma once
// The texts of moments shown to the user: dates and times in a fixed set of styles, weekdays,
// and the clock hours that the time axis shares. Two options shape them all, given as a
// foundation::DateOptions: DateOrder (0 day first, 1 month first; any other value gives no text
// at all) and AmPmClock (1: the 12-hour clock with " AM" / " PM").
//
// Styles ("␣" one blank; the order of day and month follows DateOrder):
//   0   DD.MM.YYYY␣␣HH:NN:SS      1   DD.MM.YYYY␣␣HH:NN      2   HH:NN
//   3   DD.MM␣␣HH:NN              4   DD.MM.YYYY             5   HH:NN:SS
//   10  D␣Mon␣YYYY  (Mon␣␣D␣YYYY)  11  Mon␣YYYY
//   12  DD␣Mon␣YYYY␣HH:NN  (Mon␣DD,␣YYYY␣HH:NN)               101 MM/DD/YYYY
// Styles with a time get the clock suffix. Moments are rounded to the last field shown before
// they are split, so a text never shows 60 seconds or minutes. Any other style gives "".

#include <cstdint>
#include <string>

#include "foundation/date_options.h"

namespace astro {

// N with a leading zero when it has a single character.
std::string TwoDigits(int32_t N);

// T rounded to the nearest whole minute (styles 1, 2, 3, 12) or second (0, 5); other styles give
// T unchanged. Halves round up.
double RoundMomentForStyle(uint8_t Style, double T);

std::string DateTimeText(uint8_t Style, double T, const foundation::DateOptions& Dates);
// DateTimeText of T + Hours * OneDay / 24 (Hours: a zone, to show local time).
std::string DateTimeTextAt(uint8_t Style, double Hours, double T,
                           const foundation::DateOptions& Dates);
// DateTimeTextAt, and with WithWeekday a blank and the weekday of the rounded moment (latin
// letters in upper case; the blank comes even when the weekday has no text).
std::string DateTimeTextWithWeekday(uint8_t Style, bool WithWeekday, double Hours, double T,
                                    const foundation::DateOptions& Dates);
// DD.MM.YYYY␣HH:NN + suffix (month first with DateOrder 1), to the nearest minute.
std::string DateTimeTextUserStyle(double T, const foundation::DateOptions& Dates);

// The weekday (1 Sunday .. 7 Saturday) of a calendar date, from its Julian day: dates before
// 1582 October 15 are Julian-calendar dates, later ones Gregorian (as TToDate gives them).
uint8_t WeekdayOfDate(int32_t Year, int32_t Month, int32_t Day);
// The weekday of the date of T + Hours * OneDay / 24; 0 for years below 1 or above 9999.
uint8_t WeekdayAt(double Hours, double T);
// "Вс" .. "Сб"; empty for a missing T, |T| > 10000 or WeekdayAt 0.
std::string WeekdayText(double Hours, double T);

// The hours a clock shows for 24-hour decimal hours H24, and the suffix: with AmPmClock 1 the
// 12-hour value (below 1 shown as 12) and " AM" / " PM", otherwise H24 and "".
void ClockHours(double H24, double& Shown, std::string& Suffix,
                const foundation::DateOptions& Dates);

}  // namespace astro
