#pragma once
// Recognising the line layout of a price text file, as the open dialog does when a file is
// picked: which of the 17 date layouts and the time layouts 0..5 of the line parser
// (price_text_parser.h) read every sample line, which pair to propose, the bar size each pair
// suggests, and the marks of doubtful (ambiguous) and backward-running (reversed) pairs. Only a
// pair marked usable can be loaded.
//
// A pair is usable when it reads the date and time of every sample line and the values that
// the column map names as numbers, with the decimal point or with the decimal comma: a file
// whose values hold commas that read as decimal commas proposes the decimal comma.
//
// The sample: of the file's first 1250 lines, every line but the first (a heading, often) and
// the last of the file, except lines that are empty or carry at most one word (split at tabs,
// blanks, "," and "."), comments (beginning with "//" or "/*") and the lines the loaders pass
// over ("{$", "//" or "<!" anywhere in them). No more of the file is read.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "astro/time_zones.h"
#include "foundation/missing_value.h"
#include "foundation/outcome.h"
#include "prices/bar_sizes.h"
#include "prices/price_bar.h"
#include "prices/price_settings.h"
#include "prices/price_text_parser.h"

namespace prices {

inline constexpr int NumRecognisedTimeLayouts = 6;  // time layouts 0..5
inline constexpr int NumPrefixKinds = 3;            // 0 "####", 1 "smth,###", 2 "smth,smth,###"
inline constexpr int RecognitionLineLimit = 1250;
inline constexpr int PreviewLineCount = 7;
inline constexpr int LayoutMessageMax = 50;
// Two usable date layouts with first moments after this (the year 1400) make a time layout
// ambiguous.
inline constexpr double AmbiguousAfter = -5.0;

// What the recognition found for one pair of date and time layout.
struct LayoutEntry {
  uint8_t Usable = 0;      // the pair reads every sample line
  uint8_t Ambiguous = 0;   // another date layout reads the file too with this time layout
  uint8_t BarSizeRow = 0;  // the bar-size row proposed for the pair
  double FirstMoment = 0;  // the moment of the second sample line (the first when only one)
  uint8_t Reversed = 0;    // the sample runs backwards in time
};

// Per date layout and time layout.
using LayoutTable = std::array<std::array<LayoutEntry, NumRecognisedTimeLayouts>, NumDateLayouts>;
// The parser's complaint about the first sample line a pair cannot read (at most 50
// characters); empty for a usable pair.
using LayoutMessages =
    std::array<std::array<std::string, NumRecognisedTimeLayouts>, NumDateLayouts>;

// The lines of a file the recognition looks at.
struct TextSample {
  std::vector<std::string> Preview;  // the file's first 7 lines, as read
  std::vector<std::string> Lines;    // the sample lines
};

// The sample of a file. Fails (a loader's code and message) when the file is missing or cannot
// be read.
foundation::Result<TextSample> ReadTextSample(const std::string& FileName);
// The sample of lines held in memory: the file's first lines; ReachedEnd when the last of them
// ends the file.
TextSample SampleOfLines(std::span<const std::string> Lines, bool ReachedEnd);

// What reading a file's lines needs besides the layouts: the prefix kind, the two-digit-year
// switch, the records that turn a local date and time into a moment, and the fields of the
// values.
struct LineReading {
  int PrefixType = 0;
  bool Y2000 = true;
  const PriceSettings& Settings;
  const astro::T_TZ& Zones;
  ColumnMap Map = DefaultColumnMap;
};

// One pair tried over the sample.
struct LayoutTrial {
  bool Ok = false;        // the sample has lines and the pair reads every one
  std::string Message;    // why the first line that does not read was refused
  bool DecimalComma = false;  // the values read with the decimal comma, and some hold one
  // The moment of the second sample line (of the first when it is the only one).
  double FirstMoment = foundation::MissingValue;
  bool Reversed = false;  // some moment is earlier than the one before
  // The mean difference between consecutive moments after those of 7 mean differences or more
  // are left out; 0 when there is none (fewer than two lines, or every moment equal).
  double Step = 0;
  // A digest of the sample's moments: pairs that read the sample alike have equal ones.
  uint64_t Reading = 0;
};
LayoutTrial TryLayout(std::span<const std::string> Sample, int DateLayout, int TimeLayout,
                      const LineReading& Reading);

// The result of a recognition.
struct FormatRecognition {
  LayoutTable Table{};
  LayoutMessages Messages;
  int PrefixType = 0;  // the prefix kind that found a usable pair, else the one first given
  bool Found = false;  // some pair is usable
  int UsablePairs = 0;
  // The proposed pair and bar-size row (when Found): the highest time layout that reads the
  // file, and with it the best of its date layouts: first one whose year is written as the
  // layout writes it (a four-digit layout that reads a year of two digits comes after), then
  // one whose steps are those of trading days (none above a week) over one whose steps are
  // months (a day-first reading of the first days of a month written month first), then the
  // one whose first steps are whole multiples of the bar size it proposes the more often, then
  // the one whose first moment lies nearest to the moment 0 (1900; the higher-numbered on
  // equal moments). Date layouts that remain equal after the rules before the moment but read
  // the sample differently are marked ambiguous.
  int DateLayout = 0;
  int TimeLayout = 0;
  int BarSizeRow = 0;
  bool DecimalComma = false;  // the proposed pair reads the values with the decimal comma
  // The readings of the sample that remain with the proposed time layout: 1 when the rules
  // leave one (pairs that read every line alike are one reading), more when the proposal is
  // ambiguous; 0 when nothing reads the file. The open dialog warns ("Multiple Formats
  // Choices") unless it is 1.
  int Readings = 0;
  // Why nothing reads the file (when not Found).
  std::string Message;
};

// Recognises the sample: every pair with Reading's prefix kind, then, while no pair is usable,
// with the kinds not yet tried in the order 0, 1, 2. BarSizes gives the proposed bar sizes
// (Nearest_DT of a pair's step); a pair without a step proposes NoStepBarSize.
FormatRecognition RecognizeTextFormat(const TextSample& Sample, const LineReading& Reading,
                                      BarSizeTable BarSizes, int NoStepBarSize);

}  // namespace prices
