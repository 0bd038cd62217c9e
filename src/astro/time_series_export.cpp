#include "astro/time_series_export.h"

#include "astro/date_texts.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"

namespace astro {

const char* const TimeSeriesLayoutTexts[TimeSeriesLayoutCount] = {
    "04.05.1912 16:26;24", "04.05.1912 16:26", "16:26",      "04.05 16:26",
    "04.05.1912",          "16:26;24",         "12 jan 1912",
};
const uint8_t TimeSeriesLayoutStyles[TimeSeriesLayoutCount] = {0, 1, 2, 3, 4, 5, 10};

std::vector<std::string> TimeSeriesLines(const TimeSeriesExport& Series,
                                         const TimeSeriesFormat& Format,
                                         const TradingTimeSettings& Trading) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(Series.Pairs.Count()));
  auto number = [](double X) { return foundation::FormatFixed(X, 12, 7); };
  const int layout = Format.Layout >= 0 && Format.Layout < TimeSeriesLayoutCount ? Format.Layout : 0;
  for (const foundation::TDoubleAndDouble& pair : Series.Pairs.Records()) {
    if (Series.Mode != 1) {
      lines.push_back(number(pair.X) + TimeSeriesSeparator + number(pair.Y));
      continue;
    }
    // The zone is hours; the moment is in Julian centuries.
    int32_t year = 0, month = 0, day = 0;
    double hours = 0, packed = 0;
    foundation::TToDate(pair.X + Series.Zone / 24.0 / 36525.0, year, month, day, hours, packed);
    const std::string date = DateTimeTextWithWeekday(TimeSeriesLayoutStyles[layout], false,
                                                     Series.Zone, pair.X, Format.Dates);
    std::string line = date + TimeSeriesSeparator + number(pair.Y);
    if (Format.Weekends != WeekendHandling::UseAll) {
      const bool closed = IsNonTradingTime(Trading, year, month, day, hours, true);
      if (closed && Format.Weekends == WeekendHandling::Exclude) continue;
      if (closed) line = "* " + line;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace astro
