#pragma once
// IndexDefinition: the record that names an analysed price index, a kind and that kind's
// parameters. Only the kind's own group of fields means anything; the other groups keep
// whatever they held, since definitions are copied whole from a template and then changed.
//
// Kinds: -1 free (no index), 0 bar quantity, 1 moving average, 2 oscillator, 3 relative price
// oscillator, 4 MACD, 5 turning points, 6 intraday change, 7 volatility, 8 RSI, 9 big changes,
// 10 ADX, 11 Hurst exponent.
//
// Beside the record: its ini section (IIINNDEX_Kind, IIINNDEX_K1..K7, Kind_11_Hurst_Kind), the
// display names, the group-wise comparison and the tests that decide where an index is drawn
// (price pane or lower pane) and what the analysis windows may do with it. What differs by kind
// is one row of the table in index_kinds.cpp (index_kinds.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/object_set.h"

namespace foundation {
class TSpecIniFile;
}

namespace prices {

class TTime_Set;

inline constexpr int32_t IndexKindFree = -1;
inline constexpr int32_t IndexKindQuantity = 0;
inline constexpr int32_t IndexKindMovingAverage = 1;
inline constexpr int32_t IndexKindOscillator = 2;
inline constexpr int32_t IndexKindRelativeOscillator = 3;
inline constexpr int32_t IndexKindMacd = 4;
inline constexpr int32_t IndexKindTurningPoints = 5;
inline constexpr int32_t IndexKindIntradayChange = 6;
inline constexpr int32_t IndexKindVolatility = 7;
inline constexpr int32_t IndexKindRsi = 8;
inline constexpr int32_t IndexKindBigChanges = 9;
inline constexpr int32_t IndexKindAdx = 10;
inline constexpr int32_t IndexKindHurst = 11;
inline constexpr int NumIndexKinds = 12;

// The record is packed as it is stored: the fields follow each other without gaps. Bind no
// non-const reference to a field (copy it into a local first).
#pragma pack(push, 1)
struct IndexDefinition {
  int32_t Kind = IndexKindFree;
  // Kind 0.
  int32_t Quantity = 0;  // bar quantity 0..87
  // Kind 1.
  int32_t MaWindow = 0;  // 0: no smoothing
  int32_t MaMethod = 0;  // smoothing kind 0..3
  int32_t MaField = 0;   // value column 0..6
  // Kind 2.
  int32_t OscWindow = 0;
  int32_t OscMethod = 0;
  int32_t OscField = 0;
  // Kind 3.
  int32_t RpoWindow1 = 0;
  int32_t RpoWindow2 = 0;
  int32_t RpoWindow3 = 0;  // 0: no normalisation
  int32_t RpoMethod = 0;
  int32_t RpoField = 0;  // 0..5, or 6 for (High+Low+Close)/3
  // Kind 5.
  bool ZzHighLow = false;  // turning points from the High and Low columns
  int32_t ZzField = 0;
  int32_t ZzSmoothPasses = 0;
  double ZzCriticalChange = 0;  // minimum swing in percent
  int32_t ZzSubKind = 0;        // 0 line, 1 detrended, 2 up/down zones, 3 half-wave zones, 4 phase
  double ZzCurvature = 0;
  bool ZzSkipGaps = false;  // kept for the filtered wave window; not read by the computation
  // Kind 7.
  int32_t VolSource = 0;  // 0 true range, 1 close changes
  int32_t VolMethod = 0;
  double VolAlpha = 0;  // window = Round(2 / alpha - 1)
  double VolZeroBelow = 0;
  // Kind 9.
  uint8_t BigMode = 0;  // 0 points, 1 percent
  double BigMinChange = 0;
  // Kind 10.
  int32_t AdxWindow = 0;
  // Kind 11.
  int32_t HurstWindow = 0;
  int32_t HurstKind = 0;  // 0 "Hurst Exponent", the only variant

  // Every field equal (IndexDefinitionsEqual compares the kind's own group only).
  friend bool operator==(const IndexDefinition&, const IndexDefinition&) = default;
};
#pragma pack(pop)

// The bytes of the packed record.
inline constexpr int IndexDefinitionBytes = 127;
static_assert(sizeof(IndexDefinition) == IndexDefinitionBytes);

// The definition of a price column: kind 0 with the column's own quantity.
inline IndexDefinition QuantityDefinition(int32_t Quantity) {
  IndexDefinition d;
  d.Kind = IndexKindQuantity;
  d.Quantity = Quantity;
  return d;
}

// ---------------------------------------------------------------------------------------------
// Names

// The kinds in lists: "Standard", "Moving Average", ... "Hurst Exponent".
extern const std::array<std::string_view, NumIndexKinds> IndexKindNames;
// The beginning of the name of a column computed from a definition; empty for kind 0 (the
// quantity's own name serves).
extern const std::array<std::string_view, NumIndexKinds> ColumnKindNames;
// The price fields 0..6 of kinds 1 to 3: "Open" .. "Open Int", "RSI".
extern const std::array<std::string_view, 7> PriceFieldNames;

// Long display name. A kind-5 definition of another sub-kind and a free definition leave Text
// as it was.
void IndexDefinitionName(const IndexDefinition& Definition, std::string& Text);
// Short display name (legends, file headers); the same rule for texts it does not name.
void IndexDefinitionShortName(const IndexDefinition& Definition, std::string& Text);

// ---------------------------------------------------------------------------------------------
// Ini section

// IIINNDEX_Kind, then the keys of the kind's own group (kinds 4, 6, 8 and -1: the kind alone).
void WriteIndexDefinition(foundation::TSpecIniFile& Ini, const std::string& Section,
                          const IndexDefinition& Definition);
// IIINNDEX_Kind (the current kind as default), then the keys of the kind read, each with the
// field's current value as default, except IIINNDEX_K7 of kind 5 (1.0), IIINNDEX_K1 of kinds
// 10 and 11 (14) and Kind_11_Hurst_Kind (0). A window or pass count beyond its limits (below)
// is taken as unreadable: the default stays. Fields of other groups keep their values.
void ReadIndexDefinition(const foundation::TSpecIniFile& Ini, const std::string& Section,
                         IndexDefinition& Definition);

// ---------------------------------------------------------------------------------------------
// Limits

// The windows a definition may carry: the largest the parameter dialogs offer (a moving
// average, oscillator, relative oscillator, volatility, ADX or Hurst window of 1..25000; 0 where
// a kind takes it as no smoothing). The new-symmetric smoothing passes of the turning points:
// 0..1000, as the dialogs offer.
inline constexpr int32_t MaxIndexWindow = 25000;
inline constexpr int32_t MaxSmoothPasses = 1000;
// Every window and pass count of the kind's own group within its limits (the volatility factor
// alpha giving a window of at most MaxIndexWindow): a definition read from a file keeps its
// previous value for any that is not, and the computation refuses a definition that is not.
bool IndexDefinitionInRange(const IndexDefinition& Definition);

// ---------------------------------------------------------------------------------------------
// Comparison and classification

// False when the kinds differ; otherwise every field of the kind's own group is equal.
bool IndexDefinitionsEqual(const IndexDefinition& A, const IndexDefinition& B);

// Quantities that behave as oscillators (no price scale): 6..9 and 14..82. Their changes are
// taken as plain differences; the event engine knows the set as IndicatorBarQuantities.
inline const foundation::ObjectSet OscillatorQuantitySet =
    foundation::ObjectSet::Range(6, 9) | foundation::ObjectSet::Range(14, 82);
inline const foundation::ObjectSet& IndicatorBarQuantities = OscillatorQuantitySet;
// Quantities drawn in the lower pane of the main chart: 4..9 and 14..82.
inline const foundation::ObjectSet PaneQuantitySet =
    foundation::ObjectSet::Range(4, 9) | foundation::ObjectSet::Range(14, 82);

// Oscillator-like values: kinds 2, 3, 4, 7..11; kind 0 of an oscillator quantity; kind 5 with
// sub-kind 1..10.
bool IndexIsOscillatorKind(const IndexDefinition& Definition);
// Outputs from which buy and sell signals can be built.
bool IndexSupportsSignals(const IndexDefinition& Definition);
// Drawn apart from the prices: kinds 2..4 and 6..11; kind 0 of a pane quantity; kind 5 with
// sub-kind 1..10.
bool IndexIsOscillator(const IndexDefinition& Definition);
// IndexIsOscillator while the main chart has a lower pane (Volume_Rect_Part, the trader option,
// not 0).
bool IndexInOscillatorPane(const IndexDefinition& Definition, int32_t Volume_Rect_Part);
// Kind 0 with quantity 4 (Volume).
bool IsVolumeIndex(const IndexDefinition& Definition);
// The visible, non-free columns 0..12 of the series whose IndexInOscillatorPane (with the
// series' Volume_Rect_Part) equals Flag.
void OscillatorPaneColumns(const TTime_Set& Series, bool Flag, foundation::ObjectSet& Columns);
// The same with IndexIsOscillator.
void OscillatorColumns(const TTime_Set& Series, bool Flag, foundation::ObjectSet& Columns);
// The cell holds 100, the code one spectrum window stores for "Auto Ajust Oscillator".
inline bool IsAutoIndexCode(int32_t Cell) { return Cell == 100; }

}  // namespace prices
