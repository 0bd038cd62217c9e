// One line of a price text file, and a typed line, in the date and time layouts the first two
// bytes choose: byte 0 the date layout, byte 1 the time layout (bits 0..2), the leading fields
// (bits 3..4), the Y2000 option (bit 5) and decimal commas (bit 6). A line that reads gives a
// bar whose moment and values the series can store, save and draw texts from.

#include <cmath>

#include "astro/date_texts.h"
#include "foundation/time_scale.h"
#include "fuzz_support.h"
#include "prices/price_bar.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"
#include "prices/price_text_parser.h"

using namespace prices;
using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size < 2 || size > 1000) return 0;
  const int dateLayout = data[0] % NumDateLayouts;
  const int timeLayout = (data[1] & 7) % NumTimeLayouts;
  const int prefix = (data[1] >> 3 & 3) % 3;
  const bool y2000 = data[1] >> 5 & 1;
  const bool decimalComma = data[1] >> 6 & 1;
  const std::string_view line = fuzz_support::AsText(data + 2, size - 2);
  PriceRecords records;
  foundation::ObjectSet visible;
  const BarSource source{records.settings, records.zones, visible};

  std::string error, rest;
  int32_t second, minute, hour, day, month, year;
  if (ExtractLineFields(line, dateLayout, timeLayout, &error, DefaultMaxRest, rest, second, minute,
                        hour, day, month, year, y2000, prefix)) {
    std::string_view fields[16];
    const int n = SplitValueFields(rest, decimalComma, fields, 16);
    for (int i = 0; i < n; ++i) {
      double v;
      ReadValueField(fields[i], v);
      Check(ValueField(rest, i + 1, decimalComma) == fields[i], "the fields split two ways differ");
    }
  }
  double moment;
  if (ParsePriceLine(line, dateLayout, timeLayout, &error, moment, y2000, prefix, records.settings, records.zones)) {
    Check(std::isfinite(moment), "a line that reads gives no moment");
    for (uint8_t style : {0, 4, 10, 12, 101}) astro::DateTimeText(style, moment, records.dates);
    astro::WeekdayText(0, moment);
  }

  TSingle_Time_Set bar;
  if (bar.FromTextLine(line, dateLayout, timeLayout, prefix, DefaultColumnMap, data[0] >> 5, y2000, source))
    astro::DateTimeText(0, bar.Time, records.dates);
  TSingle_Time_Set typed;
  if (typed.FromTypedLine(line, dateLayout % 9, timeLayout % 5, y2000, source))
    astro::DateTimeText(1, typed.Time, records.dates);

  TTime_Set series(foundation::OneDay, records.Environment());
  int added;
  {
    TTime_Set::Editor edit(series);
    added = edit.AddTextLine(line, dateLayout, false, y2000, 0, false, DefaultColumnMap, prefix,
                             timeLayout);
  }
  if (added == AddOk && series.Count() == 1) {
    series.SeriesZone = -5;
    Check(series.SaveText(fuzz_support::Home() + "line.txt", " ").ok(),
          "a one-bar history was not saved");
  }
  // Any line: a bar that does not read is refused, which is all there is to see.
  (void)series.AddTextBar(line, dateLayout % 9, timeLayout % 5, y2000);
  return 0;
}
