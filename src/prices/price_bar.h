#pragma once
// TSingle_Time_Set: one bar of the price history, with its moment, its 13 value columns, the 32
// derived values the bar statistics fill, and its neighbours as slot numbers in the series.
// Bars live by value inside TTime_Set; slot numbers count from 1 and 0 means "none".
//
// A bar is built from an imported record, from a line of a price text file or from a line typed
// into the add-records dialog. The small per-bar measures from which the bar quantities are
// assembled stand here too; those that look at neighbours take the series and a slot number.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "astro/time_zones.h"
#include "foundation/missing_value.h"
#include "foundation/object_set.h"
#include "foundation/program_files.h"
#include "prices/price_settings.h"

namespace prices {

class TTime_Set;

inline constexpr int NumValueColumns = 13;
inline constexpr int NumDerivedValues = 32;
// Value columns of a bar.
enum PriceColumnIndex : int {
  ColOpen = 0,
  ColHigh = 1,
  ColLow = 2,
  ColClose = 3,
  ColVolume = 4,
  ColOpenInt = 5,
  ColRsi = 6,  // the first index column; 7..12 follow
};

// The field number (from 1) inside the value part of a file line of Open, High, Low, Close,
// Volume, Open Int and column 6; 0 when the file does not carry that value.
using ColumnMap = std::array<uint8_t, 7>;
inline constexpr ColumnMap DefaultColumnMap = {1, 2, 3, 4, 5, 6, 7};

// What building a bar reads besides its record or line: the load settings (the trading start,
// the price zone, the decimal comma) and the zone history; and the visible columns of the series,
// which a bar without a Close reduces to the Close column.
struct BarSource {
  const PriceSettings& Settings;
  const astro::T_TZ& Zones;
  foundation::ObjectSet& VisibleColumns;
};

// The work space of building bars from lines: the line's copy that the parse normalises in place
// and the views of its value fields. A load keeps one for all the lines of its file, so that no
// line allocates; two loads never share one.
struct PriceLineBuffers {
  std::string Work;
  std::array<std::string_view, 256> Fields;  // a column map names fields 1..255
};

class TSingle_Time_Set {
 public:
  TSingle_Time_Set();

  // Time, the derived values, the Prev link and the values; Next stays.
  void CopyFrom(const TSingle_Time_Set& Other);

  // From an imported record; the trading start when the record has no time of day. False for a
  // date outside the years of price lines or with no such month or day.
  bool FromRecord(const foundation::TSData& Record, const BarSource& Source);
  // From a line of a price file (the layouts of price_text_parser.h). DayChangeHour (0 none): a
  // bar stamped before that hour belongs to the next day. False when the line does not parse or
  // a mapped field is not a number.
  bool FromTextLine(std::string_view Line, int DateLayout, int TimeLayout, int PrefixType,
                    const ColumnMap& Map, int DayChangeHour, bool Y2000,
                    const BarSource& Source);
  // The same in the caller's work space (the lines of one file).
  bool FromTextLine(std::string_view Line, int DateLayout, int TimeLayout, int PrefixType,
                    const ColumnMap& Map, int DayChangeHour, bool Y2000, const BarSource& Source,
                    PriceLineBuffers& Buffers);
  // From a typed line: the date (DateLayout 0..8, its year read as a file line's with the
  // Y2000 option), the time (TimeLayout 0..4) and up to 13 values. False when it does not read.
  bool FromTypedLine(std::string_view Line, int DateLayout, int TimeLayout, bool Y2000,
                     const BarSource& Source);

  double Time = foundation::MissingValue;  // universal T
  std::array<float, NumDerivedValues> Derived;
  int32_t Prev = 0;  // slot number of the bar before, 0 none
  int32_t Next = 0;  // slot number of the bar after, 0 none
  std::array<double, NumValueColumns> Values;

  double Open() const { return Values[ColOpen]; }
  double High() const { return Values[ColHigh]; }
  double Low() const { return Values[ColLow]; }
  double Close() const { return Values[ColClose]; }
  double Volume() const { return Values[ColVolume]; }
  double OpenInt() const { return Values[ColOpenInt]; }
  double Slot(int k) const { return Derived[k]; }

  // The derived values as a new bar has them: all missing except 1, 2 and 3, which are 0.
  void ResetDerived();

 private:
  // Open stands in for a missing High, Low and Close; a missing Close leaves only the Close
  // column visible.
  void FillFromOpen(foundation::ObjectSet& VisibleColumns);
};

// Bars sit by value in the series' one array.
static_assert(sizeof(TSingle_Time_Set) <= 248);

// ---------------------------------------------------------------------------------------------
// Per-bar measures; each answers the missing value when its conditions fail ("present" means
// not missing, "nonzero" present and not 0).

// Highest High and lowest Low over bar I and up to N - 1 bars before it (along Prev). Both
// missing when the chain ends before N bars and fewer than MinBars were seen. A missing High
// among them makes the high missing; missing Lows are passed over.
void HighLowOver(const TTime_Set& Series, int32_t I, int32_t N, int32_t MinBars, double& Lowest,
                 double& Highest);
// (Close - Lowest) x 100 / (Highest - Lowest) over N bars (at least N div 2 seen).
double StochasticK(const TTime_Set& Series, int32_t I, int32_t N);
// The slot K steps after bar I (K > 0, along Next), before it (K < 0, along Prev) or I itself;
// 0 when the chain ends first.
int32_t BarAtOffset(const TTime_Set& Series, int32_t I, int32_t K);
// (Close - Close N bars back) x 100 / that Close; both closes nonzero.
double CloseChangePercent(const TTime_Set& Series, int32_t I, int32_t N);
// (High - Low) / Close.
double RangeToClose(const TSingle_Time_Set& Bar);
// The body against the range (BodyRatioMode 0, the price option) or against the Close (1).
double BodyRatio(const TSingle_Time_Set& Bar, int32_t BodyRatioMode);
// (Open - Low) / (High - Low).
double OpenPosition(const TSingle_Time_Set& Bar);
// The directional move from the bar before: High - previous High when it beats previous Low -
// Low, else Low - previous Low; Close - previous Close when a High or Low is missing.
double SignedMove(const TTime_Set& Series, int32_t I);
// The same of a bar's prices (Open, High, Low, Close) and, when Prev is given, those of the bar
// before it.
using BarPrices = std::array<double, 4>;
double SignedMoveOf(const BarPrices& Bar, const BarPrices* Prev);
// B - A.
double ValueDiff(double A, double B);
// (C - B) x 100 / |A|.
double PercentDiff(double A, double B, double C);

}  // namespace prices
