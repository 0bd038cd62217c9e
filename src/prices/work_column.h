#pragma once
// TTempArray: a work column, one double per bar of the price series (value i belongs to bar i,
// i = 1..Count; value 0 exists and is not used). Every index is computed in work columns: a
// column is loaded from the bars, transformed (smoothed, differenced, combined, zigzag-filtered)
// and handed to the caller or stored back into a value column of the series.
//
// The missing value 1e10 marks a value that cannot be computed; every operation tests for it and
// skips it or passes it on. The loaders size the column to the series (its storage grows when
// the series has more bars than the column was created for).
//
// Smoothing kinds, by number and by the name every parameter dialog shows:
//   0 "Simple"         trailing mean over the window (missing until the window is full or when
//                      it holds a missing value)
//   1 "Exponent"       exponential average, alpha = 2 / (window + 1), restarted after a gap
//   2 "Symmetric"      centred mean over i - n .. i + n weighted 1 / (|i - j| + 1)
//   3 "New Symmetric"  n passes of a three-point mean, the end values kept
// The symmetric kinds look ahead: a smoothed value depends on later bars.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/missing_value.h"
#include "prices/price_settings.h"

namespace foundation {
class TCorvaDoubleList;
}

namespace prices {

class TTime_Set;

enum SmoothKind : int32_t {
  SmoothSimple = 0,
  SmoothExponent = 1,
  SmoothSymmetric = 2,
  SmoothNewSymmetric = 3,
};
inline constexpr std::array<std::string_view, 4> SmoothKindNames = {"Simple", "Exponent",
                                                                    "Symmetric", "New Symmetric"};

// Codes of TTempArray::LoadColumn beyond the plain value columns 0..12.
inline constexpr uint8_t LoadColumnOffset = 100;  // 100..105: value column code - 100
inline constexpr uint8_t LoadTypicalPrice = 106;  // (High + Low + Close) / 3

class TTempArray {
 public:
  // N values, all 0.0, and Count N (value 0 is kept besides).
  explicit TTempArray(int32_t N = 0);
  TTempArray(const TTempArray&) = delete;
  TTempArray& operator=(const TTempArray&) = delete;
  TTempArray(TTempArray&&) = default;
  TTempArray& operator=(TTempArray&&) = default;

  int32_t Count() const { return count_; }
  // Count := N; the storage grows (new values 0.0) when it is too small.
  void SetCount(int32_t N);

  // Value I, 0..Count (no range test).
  double& operator[](int32_t I) { return values_[static_cast<size_t>(I)]; }
  double operator[](int32_t I) const { return values_[static_cast<size_t>(I)]; }
  // Value I, or the missing value outside 1..Count.
  double Get(int32_t I) const {
    return I >= 1 && I <= count_ ? (*this)[I] : foundation::MissingValue;
  }
  // Values 1..Count.
  std::span<double> Items() { return {values_.data() + 1, static_cast<size_t>(count_)}; }
  std::span<const double> Items() const {
    return {values_.data() + 1, static_cast<size_t>(count_)};
  }

  // Values 1..Count := X.
  void Fill(double X);

  // ---- Loading from the series (Count := the number of bars) ----
  // Code 0..12: value column Code; 13..99: missing (there is no such column); 100..105: value
  // column Code - 100; 106: (High + Low + Close) / 3 where all three are present. Any other code
  // leaves the values as they were.
  void LoadColumn(const TTime_Set& Series, uint8_t Code);
  // The moments of the bars.
  void LoadTimes(const TTime_Set& Series);
  // Mode 0 points, 1 percent of Close: Close - Open of each bar, or, when the Open is missing or
  // equals the Close (close-only data), the change to the next bar's Close. The last bar, any
  // other mode and a Close of 0 in percent give missing.
  void LoadIntradayChange(const TTime_Set& Series, uint8_t Mode);
  // The signed true range of bars 1..Count-1 (mode 1 in percent of Close); the last is missing.
  void LoadTrueRange(const TTime_Set& Series, uint8_t Mode);
  // Column Column of every bar := value i (missing for bars beyond Count), with what depends on
  // it recomputed (TTime_Set::StoreColumn); a column above 12 is ignored.
  void StoreToColumn(TTime_Set& Series, uint8_t Column) const;

  // ---- Transforms ----
  // Value I - Lag; missing outside 1..Count.
  double Lagged(int32_t I, int32_t Lag) const;
  // Values 1..Count := missing, Count := Source.Count, then value i := Source i - Source (i -
  // Lag) where both exist and are present.
  void Difference(const TTempArray& Source, int32_t Lag);
  // Value i := A x value i + B x Other i, missing where either is missing.
  void Combine(const TTempArray& Other, double A, double B);
  // A copy of Source's Count and values; returns this column.
  TTempArray& Assign(const TTempArray& Source);
  // The first present value after I that differs from value I; missing when I >= Count, when
  // value I is missing or when there is none.
  double NextDifferentValue(int32_t I) const;
  // Marks[i] (i = 0..Count): +1 at a top, -1 at a bottom, 0 elsewhere. A turn is an i in
  // 2..Count-1 whose value, the value before it and NextDifferentValue(i) are present and
  // (value i - next different) x (value i - value i-1) > 0; a plateau counts once, at its
  // first value. One pass over the values.
  void MarkTurns(std::vector<int8_t>& Marks) const;
  // The number of tops and bottoms (MarkTurns).
  int32_t CountTurns() const;
  // Smooths the values in place by Window and Kind (SmoothKind); Scratch receives the input
  // and may be overwritten. The simple kind with a window below 1 gives missing values; the
  // other kinds leave the values unchanged for a window below 1, and every kind outside 0..3
  // does.
  void Smooth(int32_t Window, int32_t Kind, TTempArray& Scratch);

  // ---- Turning-point filters (prices/zigzag.h) ----
  // Turning points of this column (the source) smoothed by Passes new-symmetric passes: bottoms
  // and tops between which it moved by more than CriticalChange percent, alternating. Line
  // runs through the source values at the turning bars, straight in time (Times) between them,
  // and is missing before the first and after the last point. SwingList (when given) is emptied
  // and its two accumulators set to 0.
  void Zigzag(TTempArray& Line, foundation::TCorvaDoubleList* SwingList, TTempArray& Scratch,
              TTempArray& Smoothed, const TTempArray& Times, int32_t Passes,
              double CriticalChange) const;
  // The high/low scheme: turning points on the Low and High columns, the swing measured by
  // Settings.Zigzag_Algorithm, the last unconfirmed swing accepted at Settings.LastSwingPercent
  // of the critical change. Line runs from the High at a top to the Low at a bottom. Each swing
  // adds its ratio of end values to SwingList and its duration and 1 to the accumulators. Mode
  // false leaves the line missing.
  void ZigzagSmoothed(TTempArray& Line, foundation::TCorvaDoubleList* SwingList,
                      const TTempArray& Low, const TTempArray& High, TTempArray& Scratch,
                      TTempArray& Smoothed, const TTempArray& Times, bool Mode, int32_t Passes,
                      double CriticalChange, const PriceSettings& Settings) const;

 private:
  std::vector<double> values_;
  int32_t count_ = 0;
};

// Column := quantity Q (bar_quantities.h) of every bar; Count := the number of bars.
void LoadBarQuantity(TTempArray& Column, const TTime_Set& Series, int Q);
// Column := a value column or a code of LoadColumn; missing values for a code that names none.
void LoadField(TTempArray& Column, const TTime_Set& Series, int32_t Code);
// Destination's Count := Source's Count; values 1..Count copied.
void CopyTempArray(TTempArray& Destination, const TTempArray& Source);

}  // namespace prices
