#include "astro/date_texts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"

namespace astro {

namespace {

using foundation::OneDay;

// Month texts of the date styles, index = month 1..12.
constexpr std::array<const char*, 13> MonthTexts = {
    "",      "Янв.", "Фев.", "Март.", "Апр.",  "Май", "Июнь",
    "Июль",  "Авг.", "Сент.", "Окт.", "Нояб.", "Дек."};

// The same scale as TToDate: days per T unit and the Julian day of T = 0.
constexpr long double DaysPerCentury = 36525;
constexpr long double JdOfT0 = 2415020;

// The field a style rounds to and shows last.
enum class Resolution { None, Minute, Second };

Resolution ResolutionOf(uint8_t Style) {
  switch (Style) {
    case 1: case 2: case 3: case 12: return Resolution::Minute;
    case 0: case 5: return Resolution::Second;
    default: return Resolution::None;
  }
}

bool KnownStyle(uint8_t Style) {
  switch (Style) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 10: case 11: case 12: case 101:
      return true;
    default:
      return false;
  }
}

// T rounded to the nearest whole minute or second, halves up. Rounded on the calendar's own day
// scale, so whole minutes fall on whole minutes of the clock (OneDay itself is not exactly
// 1/36525).
double RoundMoment(double T, Resolution res) {
  if (res == Resolution::None || !std::isfinite(T) || foundation::IsMissing(T)) return T;
  const long double perDay = res == Resolution::Minute ? 1440 : 86400;
  const long double days = static_cast<long double>(T) * DaysPerCentury + JdOfT0 + 0.5L;
  const long double rounded = std::floor(days * perDay + 0.5L) / perDay;
  return static_cast<double>((rounded - 0.5L - JdOfT0) / DaysPerCentury);
}

// A moment split into the fields of its texts, the time to the style's resolution.
struct Fields {
  int32_t Year = 0, Month = 1, Day = 1;
  int32_t Hour = 0, Minute = 0, Second = 0;  // 24-hour clock
};

Fields Split(double T, Resolution res) {
  Fields f;
  double hours = 0;
  double packed = 0;
  foundation::TToDate(RoundMoment(T, res), f.Year, f.Month, f.Day, hours, packed);
  // The moment is already on a whole minute or second; rounding the split hours removes the
  // last bits of Double noise (TToDate takes a moment this close to midnight as midnight).
  int64_t seconds = 0;
  if (res == Resolution::Minute)
    seconds = std::min<int64_t>(std::llround(hours * 60), 1439) * 60;
  else if (res == Resolution::Second)
    seconds = std::min<int64_t>(std::llround(hours * 3600), 86399);
  else
    seconds = static_cast<int64_t>(hours * 3600);
  f.Hour = static_cast<int32_t>(seconds / 3600);
  f.Minute = static_cast<int32_t>(seconds / 60 % 60);
  f.Second = static_cast<int32_t>(seconds % 60);
  return f;
}

std::string ClockText(const Fields& f, bool withSeconds, const foundation::DateOptions& dates) {
  double shown = 0;
  std::string suffix;
  ClockHours(f.Hour, shown, suffix, dates);
  std::string s = TwoDigits(static_cast<int32_t>(shown)) + ":" + TwoDigits(f.Minute);
  if (withSeconds) s += ":" + TwoDigits(f.Second);
  return s + suffix;
}

// DD.MM or MM.DD by DateOrder (0 or 1 only).
std::string DayMonth(const Fields& f, const foundation::DateOptions& dates) {
  return dates.DateOrder == 0 ? TwoDigits(f.Day) + "." + TwoDigits(f.Month)
                              : TwoDigits(f.Month) + "." + TwoDigits(f.Day);
}

std::string FullDate(const Fields& f, const foundation::DateOptions& dates) {
  return DayMonth(f, dates) + "." + std::to_string(f.Year);
}

}  // namespace

std::string TwoDigits(int32_t N) { return foundation::PadLeft(foundation::IntToShort(N), '0', 2); }

double RoundMomentForStyle(uint8_t Style, double T) { return RoundMoment(T, ResolutionOf(Style)); }

std::string DateTimeText(uint8_t Style, double T, const foundation::DateOptions& Dates) {
  if (Dates.DateOrder > 1 || !KnownStyle(Style)) return {};
  const Fields f = Split(T, ResolutionOf(Style));
  const bool dayFirst = Dates.DateOrder == 0;
  const std::string year = std::to_string(f.Year);
  const std::string month(foundation::TextAt(MonthTexts, f.Month));
  switch (Style) {
    case 0: return FullDate(f, Dates) + "  " + ClockText(f, true, Dates);
    case 1: return FullDate(f, Dates) + "  " + ClockText(f, false, Dates);
    case 2: return ClockText(f, false, Dates);
    case 3: return DayMonth(f, Dates) + "  " + ClockText(f, false, Dates);
    case 4: return FullDate(f, Dates);
    case 5: return ClockText(f, true, Dates);
    case 10:
      return dayFirst ? std::to_string(f.Day) + " " + month + " " + year
                      : month + "  " + std::to_string(f.Day) + " " + year;
    case 11: return month + " " + year;
    case 12:
      return dayFirst
                 ? TwoDigits(f.Day) + " " + month + " " + year + " " + ClockText(f, false, Dates)
                 : month + " " + TwoDigits(f.Day) + ", " + year + " " + ClockText(f, false, Dates);
    case 101: return TwoDigits(f.Month) + "/" + TwoDigits(f.Day) + "/" + year;
    default: return {};
  }
}

std::string DateTimeTextAt(uint8_t Style, double Hours, double T,
                           const foundation::DateOptions& Dates) {
  return DateTimeText(Style, T + Hours * OneDay / 24, Dates);
}

std::string DateTimeTextWithWeekday(uint8_t Style, bool WithWeekday, double Hours, double T,
                                    const foundation::DateOptions& Dates) {
  const double m = T + Hours * OneDay / 24;
  std::string s = DateTimeText(Style, m, Dates);
  if (s.empty()) return s;  // no text for this style or date order: nothing to append to
  if (WithWeekday) {
    std::string day = WeekdayText(0, RoundMomentForStyle(Style, m));
    for (char& c : day)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    s += " " + day;
  }
  return s;
}

std::string DateTimeTextUserStyle(double T, const foundation::DateOptions& Dates) {
  if (Dates.DateOrder > 1) return {};
  const Fields f = Split(T, Resolution::Minute);
  return FullDate(f, Dates) + " " + ClockText(f, false, Dates);
}

uint8_t WeekdayOfDate(int32_t Year, int32_t Month, int32_t Day) {
  // Julian day number by the usual integer formulas (astronomical year numbering).
  const int64_t year = Year < 0 ? Year + 1 : Year;
  const int64_t a = (14 - Month) / 12;
  const int64_t y = year + 4800 - a;
  const int64_t m = Month + 12 * a - 3;
  const bool gregorian =
      Year > 1582 || (Year == 1582 && (Month > 10 || (Month == 10 && Day >= 15)));
  int64_t jdn = Day + (153 * m + 2) / 5 + 365 * y + y / 4;
  jdn += gregorian ? -y / 100 + y / 400 - 32045 : -32083;
  int64_t w = (jdn + 1) % 7;
  if (w < 0) w += 7;
  return static_cast<uint8_t>(w + 1);
}

uint8_t WeekdayAt(double Hours, double T) {
  int32_t y = 0, mo = 0, d = 0;
  double h = 0, packed = 0;
  foundation::TToDate(T + Hours * OneDay / 24, y, mo, d, h, packed);
  if (y < 1 || y > 9999) return 0;
  return WeekdayOfDate(y, mo, d);
}

std::string WeekdayText(double Hours, double T) {
  if (foundation::IsMissing(T) || !(std::fabs(T) <= 10000)) return {};
  const uint8_t w = WeekdayAt(Hours, T);
  if (w == 0) return {};
  return std::string(foundation::TextAt(foundation::ShortDayNames, w));
}

void ClockHours(double H24, double& Shown, std::string& Suffix,
                const foundation::DateOptions& Dates) {
  if (Dates.AmPmClock == 1) {
    bool pm = false;
    foundation::HourTo12(H24, pm, Shown);
    Suffix = pm ? " PM" : " AM";
  } else {
    Shown = H24;
    Suffix.clear();
  }
}

}  // namespace astro
