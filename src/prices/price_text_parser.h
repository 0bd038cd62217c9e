#pragma once
// Cutting one line of a price text file into its local date, its time of day and the rest of
// the line that holds the numbers, for 17 date layouts and 7 time layouts, with up to two
// leading fields to skip.
//
// Date layouts (the date is the first word after the leading fields):
//   0 YYMMDD   1 MM/DD/YY   2 DD/MM/YY   3 MM.DD.YY   4 DD.MM.YY   5 MM/DD/YYYY   6 DD/MM/YYYY
//   7 MM.DD.YYYY   8 DD.MM.YYYY   9 DD Month, YYYY   10 Month DD, YYYY   11 DD Month, YY
//   12 YYYY-MM-DD (also "." or "/")   13 YYYY.DD.MM (also "/")   14 YYYYMMDD
//   15 MM/DD/YYYY with blanks after the "/"   16 DD/MM/YYYY likewise
// Two-digit years: 0..10 are 2000..2010 and the others 19xx; with Y2000 ("0,1..y means
// 2000,2001..y") 00..60 are 2000..2060 and 61..99 are 1961..1999, and a four-digit layout that
// reads a year of 0..200 takes it the same way.
//
// Time layouts: 0 none; 1 "DATE;21:45:15" (date and time may be joined by ";"); 2 the same with
// am/pm; 3 "DATE  21:45:15"; 4 the same with am/pm; 5 "DATE  2145" (or "DATE  214515"); 6 as 1.
// Am/pm follows the standard 12-hour clock: 12 am is hour 0, 12 pm hour 12, 1..11 pm add 12.
//
// Month names are the English ones, long ("JANUARY") before short ("JAN"), found anywhere in the
// line without regard to case.

#include <cstdint>
#include <string>
#include <string_view>

#include "astro/time_zones.h"
#include "prices/price_settings.h"

namespace prices {

inline constexpr int NumDateLayouts = 17;
inline constexpr int NumTimeLayouts = 7;
// The rest of a line the bar builds take.
inline constexpr int DefaultMaxRest = 200;

// A number in double quotes with thousands separators ("1,101.25") loses the separators in
// place, so that its commas do not split it into fields; other quoted texts stay as they are.
void JoinQuotedNumbers(std::string& Line);

// Leading fields: 0 none; 1 everything up to the first comma (the first tab when there is no
// comma); 2 up to the first comma, then up to the next one.
std::string SkipPrefixFields(std::string_view Line, int PrefixType);
// In place: upper case; a blank run before an am/pm marker becomes underscores ("9:45 PM" gives
// "9:45_PM"); with a month name in the line, the blanks, quotes, commas and minus signs up to the
// end of the third word become underscores ("25 January, 1999" gives "25_JANUARY__1999"),
// otherwise every double quote becomes a blank.
void NormalizeLineText(std::string& Line);
// 1..12 for the first month name found in Text (upper case expected), else 0.
int MonthFromName(std::string_view Text);
// Position (from 1) of the first am/pm marker that stands after position 1, follows a blank or a
// digit and ends the text or is followed by a character below "!" or a comma; 0 when none.
int FindAmPmMarker(std::string_view Text);
// The half of the day a time word names: 0 am, 1 pm, -1 none (the marker must follow a digit or
// an underscore, after position 1).
int TimeAmPm(std::string_view TimeWord);
// "Can't extract " + What + " string: " + Word + " substring: " + Part.
std::string CantExtractText(std::string_view What, std::string_view Word, std::string_view Part);

// Parses Line. On success the date (Year with century), the local time of day and Rest (the
// text after the date and the time word, at most MaxRest characters) are set and the result is
// true. ErrorText (when given) receives a message for a date that does not read; it is emptied
// first.
bool ExtractLineFields(std::string_view Line, int DateLayout, int TimeLayout,
                       std::string* ErrorText, int MaxRest, std::string& Rest, int32_t& Second,
                       int32_t& Minute, int32_t& Hour, int32_t& Day, int32_t& Month,
                       int32_t& Year, bool Y2000, int PrefixType);

// ExtractLineFields on a work buffer holding the line: the buffer is normalised in place and
// Rest views into it (no copies; the bar builds call it once per line of a file).
bool ParseLineFields(std::string& Work, int DateLayout, int TimeLayout, std::string* ErrorText,
                     int MaxRest, std::string_view& Rest, int32_t& Second, int32_t& Minute,
                     int32_t& Hour, int32_t& Day, int32_t& Month, int32_t& Year, bool Y2000,
                     int PrefixType);

// The line's moment in universal time: the local date and time (Settings.TradingStart when the
// layout has no time) minus the zone in force at that date (the zone history Zones, else
// Settings.PriceTimeZone). Moment is 1e10 when the line does not parse.
bool ParsePriceLine(std::string_view Line, int DateLayout, int TimeLayout, std::string* ErrorText,
                    double& Moment, bool Y2000, int PrefixType, const PriceSettings& Settings,
                    const astro::T_TZ& Zones);

// The years a price line may carry; a date outside them is refused (the program's time scale
// and date texts cover no more).
inline constexpr int32_t FirstPriceYear = -1000;
inline constexpr int32_t LastPriceYear = 3000;

// How a date word of a two-digit layout gets its century.
enum class ShortYearRule {
  Standard,  // 0..10 are 2000..2010, the others 19xx
  Y2000,     // 00..60 are 2000..2060, the others 19xx
};
// Reads the date word of DateLayout (no leading fields, no time). ErrorText as for
// ExtractLineFields.
bool ReadDateWord(std::string_view DateWord, int DateLayout, ShortYearRule Rule,
                  std::string* ErrorText, int32_t& Day, int32_t& Month, int32_t& Year);
// The date word of a file line or a typed line with the years of both: the century of a
// two-digit year by the Y2000 option, with Y2000 a four-digit layout's year 0..200 read as a
// short year too, and a year outside FirstPriceYear..LastPriceYear refused.
bool ReadPriceDate(std::string_view DateWord, int DateLayout, bool Y2000, std::string* ErrorText,
                   int32_t& Day, int32_t& Month, int32_t& Year);

// The N-th field (from 1) of the value part of a line; empty when there are fewer. Blanks and
// control characters separate fields, a run of them counting once; but each tab ends one field,
// and unless DecimalComma so does each comma: "\t\t" and ",," hold an empty field between them
// (blanks around a tab or a comma belong to it, and one that opens the text only separates it
// from what stood before).
std::string_view ValueField(std::string_view Text, int N, bool DecimalComma);
// The first fields of Text (as ValueField splits them) into Fields; returns how many.
int SplitValueFields(std::string_view Text, bool DecimalComma, std::string_view* Fields,
                     int MaxFields);
// The field as a number (the first "," is the decimal point). Empty: true with the missing
// value; not a number: false.
bool ReadValueField(std::string_view Field, double& Value);

// The universal moment of a local date and time of a price file: the zone is the zone history's
// at that date and hour, DefaultZone (the price time zone) when the history has none.
double LocalPriceMoment(int32_t Year, int32_t Month, int32_t Day, double Hours, double DefaultZone,
                        const astro::T_TZ& Zones);

}  // namespace prices
