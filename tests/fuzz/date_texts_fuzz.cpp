// Date texts of stored moments: 8 bytes of a moment (a double as stored), then a byte of options
// (date order, 12-hour clock) and a zone byte. Every style's text, the weekdays and the calendar
// split, which must give back the moment.

#include <cmath>
#include <cstring>

#include "astro/date_texts.h"
#include "foundation/date_options.h"
#include "foundation/time_scale.h"
#include "fuzz_support.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  double t;
  std::memcpy(&t, data, sizeof t);
  foundation::DateOptions dates;
  dates.DateOrder = data[8] & 1;
  dates.AmPmClock = data[8] >> 1 & 1;
  const double zone = static_cast<int8_t>(data[9]) / 8.0;

  for (uint8_t style : {0, 1, 2, 3, 4, 5, 10, 11, 12, 101}) {
    astro::DateTimeText(style, t, dates);
    astro::DateTimeTextAt(style, zone, t, dates);
    astro::DateTimeTextWithWeekday(style, true, zone, t, dates);
    astro::RoundMomentForStyle(style, t);
  }
  astro::DateTimeTextUserStyle(t, dates);
  astro::WeekdayText(zone, t);
  double shown;
  std::string suffix;
  astro::ClockHours(std::fmod(std::fabs(t), 24.0), shown, suffix, dates);

  int32_t year, month, day;
  double hours, packed;
  foundation::TToDate(t, year, month, day, hours, packed);
  if (std::isfinite(t) && std::fabs(t) <= 100) {  // about 8100 BC to AD 11900
    Check(month >= 1 && month <= 12 && day >= 1 && day <= 31, "a moment splits into no date");
    Check(hours >= 0 && hours < 24, "a moment splits into no hour");
    Check(std::fabs(foundation::DateToT(year, month, day, hours) - t) < 1e-9,
          "the date of a moment gives another moment");
  }
  return 0;
}
