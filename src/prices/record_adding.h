#pragma once
// What the add-records dialog computes apart from its controls: the line built from a typed
// record, the layout recognition of a file to append (the 14 date layouts 0..13 and time layouts
// 0..5 of the line parser, with the line number of a doubtful line), and the refresh every
// change of the bars ends in.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "astro/time_zones.h"
#include "foundation/date_options.h"
#include "foundation/outcome.h"
#include "prices/format_recognition.h"
#include "prices/price_series.h"

namespace prices {

inline constexpr int AppendDateLayouts = 14;  // date layouts 0..13
inline constexpr int AppendSampleLines = 1250;
inline constexpr int AppendLineChars = 200;
// The time layout of a typed record: hh:mm after the date, with am/pm when the date cell names
// one.
inline constexpr int TypedTimeLayout = 3;
inline constexpr int TypedAmPmTimeLayout = 4;

// The date layout a typed record is read with: 7 (MM.DD.YYYY) when the month comes first, else
// 8 (DD.MM.YYYY).
int TypedDateLayout(const foundation::DateOptions& Dates);

// The cells of the one-row editor: the date and time, Open, High, Low, Close, Volume, Open Int.
using TypedCells = std::array<std::string, 7>;

struct TypedRecord {
  std::string Line;
  int TimeLayout = TypedTimeLayout;
};
// The line of a typed record: the blank before an "am"/"pm" of the date cell dropped, the first
// "," of each price a ".", the prices after the date; Volume only when its cell holds no "**",
// and Open Int only after a Volume and when its own cell holds no "**". A date cell with am/pm
// is read with the am/pm time layout.
TypedRecord TypedRecordLine(const TypedCells& Cells);

// The lines a recognition reads: of the file's first 1250 lines (each cut to 200 characters),
// the first is put aside and every later one that is neither empty nor a single blank is listed.
struct AppendSample {
  std::string FirstLine;
  std::vector<std::string> Lines;
};
foundation::Result<AppendSample> ReadAppendSample(const std::string& FileName);
AppendSample AppendSampleOf(std::span<const std::string> FileLines);

// The recognition of a file to append. Table rows 0..13 are the date layouts (LayoutEntry's
// bar-size row unused).
struct AppendRecognition {
  LayoutTable Table{};
  bool Found = false;      // some pair reads every listed line
  int DateLayout = 0;      // the chosen pair (when Found)
  int TimeLayout = 0;
  // The last doubtful line: "That is possible there is an error in the line number N !" and
  // the pair that met it; empty and -1 when none.
  std::string Message;
  int ErrorDateLayout = -1;
  int ErrorTimeLayout = -1;
  // The put-aside first line does not read with the chosen pair (a heading).
  bool FirstLineIsHeading = false;
};
AppendRecognition RecognizeAppendLayouts(const AppendSample& Sample, const LineReading& Reading);

// The moment the editor proposes for the next bar: one bar step after the last bar (the model's
// start without bars), moved on by bar steps while the trading calendar marks it non-trading
// (a weekend when weekends are excluded, a holiday; by the hour for intraday bars), for at most
// a year.
double NextBarMoment(const TTime_Set& Series, double ModelStart);

// After bars were typed, appended or deleted: the index columns 7..12 no longer fit the bars
// and are cleared; ranges and statistics were recomputed by the change itself.
void AfterBarsChanged(TTime_Set& Series);

}  // namespace prices
