// A whole price text file loaded, appended to itself and saved: byte 0 the date layout, byte 1
// the time layout (bits 0..2), the leading fields (bits 3..4), the Y2000 option (bit 5) and
// reversed order (bit 6), hourly bars (bit 7); the rest is the file. Its lines read one by one
// and in blocks (as the loaders take them) must be the same. A history that loads is saved with
// dates and times and must load back to the same bars, when no two of its bars share the day
// (daily bars) or the minute (the saved file's precision).

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/time_scale.h"
#include "fuzz_support.h"
#include "prices/price_import.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"
#include "prices/price_text_file.h"
#include "prices/price_text_parser.h"

using namespace prices;
using fuzz_support::Check;

namespace {

constexpr ColumnMap kOhlcv = {1, 2, 3, 4, 5, 0, 0};

foundation::Outcome Load(TTime_Set& s, const std::string& file, int date, int time, int prefix,
                         bool y2000, bool reverse) {
  std::string bad;
  int32_t lines = 0;
  return s.LoadText(file, date, time, prefix, kOhlcv, bad, 150, lines, nullptr, nullptr, false,
                    reverse, 0, true, y2000, false);
}

// The lines of the file as Next gives them, then as NextRaw gives them in blocks of Max, each
// with the mark of the file's last line.
void CheckLineReaders(const std::string& file, bool reverse, size_t Max) {
  std::vector<std::pair<std::string, bool>> one, blocks;
  PriceTextLines lines;
  if (lines.Open(file, reverse) != LoadOk) return;
  std::string line;
  bool last = false;
  while (lines.Next(line, last)) one.emplace_back(line, last);
  Check(lines.Open(file, reverse) == LoadOk, "a file that opened does not open again");
  std::vector<std::string_view> raws;
  last = false;
  while (!last && lines.NextRaw(raws, Max, last))
    for (size_t k = 0; k < raws.size(); ++k) {
      PriceTextLines::CleanLine(raws[k], line);
      blocks.emplace_back(line, last && k + 1 == raws.size());
    }
  Check(one == blocks, "the lines read in blocks differ from the lines read one by one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size < 2 || size > 20000) return 0;
  PriceRecords records;
  const int dateLayout = data[0] % NumDateLayouts;
  const int timeLayout = (data[1] & 7) % NumTimeLayouts;
  const int prefix = (data[1] >> 3 & 3) % 3;
  const bool y2000 = data[1] >> 5 & 1;
  const bool reverse = data[1] >> 6 & 1;
  const bool intraday = data[1] >> 7 & 1;
  const std::string file =
      fuzz_support::WriteFile("prices.txt", fuzz_support::AsText(data + 2, size - 2));

  CheckLineReaders(file, reverse, 1 + data[0] % 5);

  TTime_Set s(intraday ? foundation::OneDay / 24 : foundation::OneDay, records.Environment());
  if (!Load(s, file, dateLayout, timeLayout, prefix, y2000, reverse)) return 0;
  Check(s.Count() > 0, "a load that keeps no bar succeeded");
  std::string bad;
  int32_t lines = 0;
  TTime_Set appended(s.Tick, records.Environment());
  // The series' own bar size and a history appended to itself: what counts is that memory stays
  // sound, whatever the outcomes.
  (void)Load(appended, file, dateLayout, timeLayout, prefix, y2000, reverse);
  (void)appended.AppendText(file, dateLayout, timeLayout, prefix, kOhlcv, bad, 150, lines,
                            nullptr, nullptr, true, reverse, 0, y2000, 1e11, false);

  // Saved with "DD.MM.YYYY HH:NN", in the series' zone, read back with that layout.
  const std::string saved = fuzz_support::Home() + "saved.txt";
  Check(s.SaveText(saved, " ").ok(), "a loaded history was not saved");
  TTime_Set back(s.Tick, records.Environment());
  records.settings.PriceTimeZone = s.SeriesZone;  // the zone the file was written in
  const bool dateOnly = s.Tick > 0.9 * foundation::OneDay;
  Check(Load(back, saved, 8, dateOnly ? 0 : 3, 0, false, false).ok(),
        "a saved history does not load");
  const double resolution = dateOnly ? foundation::OneDay : foundation::OneDay / 1440;
  for (int32_t i = 2; i <= s.Count(); ++i)
    if (!(s.Bar(i).Time - s.Bar(i - 1).Time >= resolution)) return 0;
  Check(back.Count() == s.Count(), "a saved history loads another number of bars");
  for (int32_t i = 1; i <= s.Count(); ++i) {
    for (int c = ColOpen; c <= ColVolume; ++c)
      Check(back.Bar(i).Values[c] == s.Bar(i).Values[c], "a saved value reads back differently");
    Check(std::fabs(back.Bar(i).Time - s.Bar(i).Time) <= foundation::OneDay,
          "a saved bar reads back at another date");
  }
  return 0;
}
