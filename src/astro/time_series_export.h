#pragma once
// The tab-separated text export of a curve: one line per pair, either two numbers or a date-time
// text of the moment and the value, in one of seven date layouts, optionally leaving out or
// marking the moments the trading calendar closes. Numbers are written with "." whatever the
// locale.

#include <cstdint>
#include <string>
#include <vector>

#include "astro/time_axis.h"
#include "foundation/date_options.h"
#include "foundation/pair_lists.h"

namespace astro {

// The separator between the two columns: three blanks and a tab.
inline constexpr const char* TimeSeriesSeparator = "   \t";

// The date layouts of the export, as their combo items show them, and the date-time style each
// writes.
inline constexpr int TimeSeriesLayoutCount = 7;
extern const char* const TimeSeriesLayoutTexts[TimeSeriesLayoutCount];
extern const uint8_t TimeSeriesLayoutStyles[TimeSeriesLayoutCount];

enum class WeekendHandling : int { UseAll = 0, Exclude = 1, Mark = 2 };

struct TimeSeriesExport {
  // 0: each pair is two numbers; 1: X is a moment (Julian centuries), written as date-time text.
  uint8_t Mode = 0;
  foundation::TCorvaDoubleAndDoubleList Pairs;
  // Hours added to each moment before it is written (the callers pass the price history's zone).
  double Zone = 0;
};

struct TimeSeriesFormat {
  int Layout = 0;  // 0..6, the layouts above
  WeekendHandling Weekends = WeekendHandling::UseAll;
  foundation::DateOptions Dates;  // its clock is the one the lines use
};

// The lines of the export: "%12.7f" of X (mode 0) or the local date-time text (mode 1), the
// separator and "%12.7f" of Y. In mode 1 a moment the calendar closes (by the hour) is dropped
// (Exclude) or its line starts with "* " (Mark).
std::vector<std::string> TimeSeriesLines(const TimeSeriesExport& Series,
                                         const TimeSeriesFormat& Format,
                                         const TradingTimeSettings& Trading);

}  // namespace astro
