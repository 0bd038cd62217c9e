#pragma once
// TCorvaDoubleList: the numeric series of the whole program (one double per bar, lag, trial
// period or bin) with its statistics, smoothing, turning points, histograms and small drawers.
//
// An item equal to MissingValue (1e10) is missing, every other item present; every statistic
// skips missing items unless it says otherwise. Items are kept contiguously. An index outside
// 0..Count-1 is a caller error: reads give MissingValue and writes, inserts and deletes do
// nothing. Range arguments (First..Last) may reach past the list; indices outside it count as
// missing items.
//
// Drawing takes a QPainter and a rectangle (QtGui only). Colours are blue-green-red values (red
// in the low byte) as everywhere in the program; values map to pixels with ValueToPixel, the low
// value at Rect.Bottom and the high value at Rect.Top, item indices from Rect.Left to Rect.Right.

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/missing_value.h"
#include "foundation/screen_mapping.h"

class QPainter;

namespace foundation {

class TCorvaIntegerList;

class TCorvaDoubleList {
 public:
  // Create: an empty list.
  TCorvaDoubleList() = default;
  // A new list holding Source's values in order; extra values and Tag 0.
  static TCorvaDoubleList CreateCopy(const TCorvaDoubleList& Source);
  virtual ~TCorvaDoubleList() = default;

  // Copies are made on purpose only (CreateCopy, Assign); lists move freely.
  TCorvaDoubleList(const TCorvaDoubleList&) = delete;
  TCorvaDoubleList& operator=(const TCorvaDoubleList&) = delete;
  TCorvaDoubleList(TCorvaDoubleList&&) = default;
  TCorvaDoubleList& operator=(TCorvaDoubleList&&) = default;

  // Owner fields, never read by the list itself. Owners keep a running sum and a count in the
  // two extra values; Tag often holds the series' drawing colour.
  int32_t ElementSize = 8;
  double ExtraValue1 = MissingValue;
  double ExtraValue2 = 0;
  int32_t Tag = 0;

  // ---- Storage ----
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  double Get(int32_t Index) const { return InList(Index) ? items_[Index] : MissingValue; }
  void Put(int32_t Index, double Value) {
    if (InList(Index)) items_[Index] = Value;
  }
  // Appends.
  virtual void Add(double Value);
  // Inserts before Index; Index = Count appends.
  void Insert(int32_t Index, double Value);
  virtual void Delete(int32_t Index);
  virtual void Clear();
  // Every item := Value.
  void Fill(double Value);
  // Clear, then every item of Source through Add.
  void Assign(const TCorvaDoubleList& Source);
  // -1 (also stored as 255) ascending, 1 descending, anything else leaves the list as it is.
  // Stable: equal values keep their order. Missing items sort as 1e10.
  void Sort(int8_t Direction);
  // Room for Capacity items without reallocation.
  void Reserve(int32_t Capacity) { items_.reserve(Capacity > 0 ? Capacity : 0); }
  // The items in order, for fast reading (and writing in place).
  std::span<const double> Values() const { return items_; }
  std::span<double> Values() { return items_; }

  // ---- Ranges and means ----
  // Min starts at 1e300, Max at -1e300; each present item lowers Min or raises Max. With no
  // present item both keep their start values: callers test Max > Min.
  void MinMax(double& Min, double& Max) const;
  // As MinMax, skipping the items equal to Excluded (1e10 is a value unless Excluded is 1e10).
  void MinMaxExcluding(double& Min, double& Max, double Excluded) const;
  // The same over First..Last; nothing is scanned when Last < First.
  void MinMaxInRange(double& Min, double& Max, double Excluded, int32_t First, int32_t Last) const;
  // The range left after discarding the smallest and the largest remaining item in rounds (at
  // least one round) until Round((100 - KeepPercent) Count / 100) or MaxRemoved discard entries
  // are reached. Missing items take part as 1e10. ±1e300 when nothing is left.
  void MinMaxTrimmed(uint8_t KeepPercent, int32_t MaxRemoved, double& Min, double& Max) const;
  // Mean of the present items; 1e10 when none.
  double Mean() const;
  // The same over First..Last; 1e10 when Last < First or the range holds no present item.
  double MeanInRange(int32_t First, int32_t Last) const;
  // Mean of the K + 1 smallest absolute present values, K = Trunc((100 - Percent)(n - 1)/100)
  // kept within 0..n - 1; 1e10 when nothing is present.
  double TrimmedAbsMean(uint8_t Percent) const;
  // Population standard deviation of the present items; 0 when none.
  double StdDev() const;
  // Present items between A and B inclusive, in either order.
  int32_t CountInRange(double A, double B) const;
  // The same items weighted 1 at the centre of A..B and 0.5 at either end (0.5 each when A = B).
  double KernelCountInRange(double A, double B) const;

  // ---- Shape statistics ----
  // Sum of p ln p over the present items scaled into 0..1 and normalised to sum 1 (a value
  // <= 0); 1e10 when all present items are equal or none is present.
  double Entropy() const;
  // Mode 0: Entropy; 1: Entropy of the absolute present values; otherwise 0.
  double EntropyOf(uint8_t Mode) const;
  // Runs of consecutive present non-zero items (a 0 or a missing item ends a run).
  int32_t NonZeroRunCount() const;
  // Runs of consecutive positive items (a value <= 0 or a missing item ends a run).
  int32_t PositiveRunCount() const;
  // Signed angular travel in degrees: the sum of AngleDiff between successive present items.
  double SumAngleSteps() const;
  // Least squares of value against index over the present items. False (outputs untouched)
  // with fewer than two present items.
  bool LinearRegression(double& Slope, double& Intercept) const;
  // The R/S statistic: range of the cumulated deviations from the mean over the standard
  // deviation; 1e10 when undefined.
  double RescaledRange() const;
  // Root mean square of the residuals of the least-squares line through the running sums of
  // the present items; 1e10 when the fit fails.
  double CumulativeTrendRms() const;
  // Sum of the absolute steps between successive present items; 1e10 when they do not vary.
  double TotalVariation() const;
  // Sum d^3 / (s^3 (n - 1)) and sum d^4 / (s^4 (n - 1)) over the present items (d the
  // deviation from the mean, s the population standard deviation; kurtosis not reduced by 3).
  // Both 0 with fewer than three present items or no spread.
  void SkewnessKurtosis(long double& Skewness, long double& Kurtosis) const;
  // Mean of (v(i) - m)(v(i + Lag) - m) over the present pairs, m = 0 (Mode 0), the mean
  // (Mode 1) or 0 (other modes); 0 when Lag >= Count, Lag < 0 or no pair is present.
  double AutoCovariance(int32_t Lag, uint8_t Mode) const;

  // ---- Smoothing and turning points ----
  // In place. Kind 0: trailing simple mean over Period items (missing when the window starts
  // before item 0 or holds a missing item); 1: exponential, a = 2/(Period + 1), item 0 kept;
  // 2: centred mean over i-Period..i+Period weighted 1/(|i - j| + 1); 3: Period passes of a
  // three-point mean, end items kept. Period <= 0 or another Kind leaves the list unchanged.
  void Smooth(int32_t Period, int32_t Kind);
  // The item at Index is present, no present item in From..Index-1 lies below it, and going
  // forward a present item at or above value + Swing comes before any present item below the
  // value (a lower item is tested first). False when the series ends first.
  bool IsBottom(int32_t From, int32_t Index, double Swing) const;
  // Mirror of IsBottom.
  bool IsTop(int32_t From, int32_t Index, double Swing) const;
  // The first Index >= From with IsBottom(From, Index, Swing); -1 when none.
  int32_t FirstBottom(int32_t From, double Swing) const;
  // Marks := Count zeros, then -1 at the first bottom at or after From and alternately +1 at
  // tops and -1 at bottoms up to To, each anchored at the previous mark.
  void MarkTurningPoints(int32_t From, int32_t To, double Swing, TCorvaIntegerList& Marks) const;

  // ---- Histograms ----
  // Out := Bins counts of the present items in Min..Max; item v goes to bin
  // Round((v - Min)(Bins - 1)/(Max - Min)) (bin 0 when Max = Min). Out may be this list.
  void HistogramToList(int32_t Bins, TCorvaDoubleList& Out, double Min, double Max) const;
  // Nothing unless Min < Max. Draws the counts as a polyline with the current pen, bins across
  // Rect, 0..largest count from bottom to top; Counts (when given) := Bins + 1 counts, the last 0.
  void DrawHistogram(QPainter& Canvas, const ScreenRect& Rect, int32_t Bins, double Min,
                     double Max, TCorvaDoubleList* Counts) const;
  // Sliding-window histogram of the present items in Min..Max: N = Bins x Overlap windows of
  // width (Max - Min)/Overlap, their values CountInRange (Mode 0), KernelCountInRange (Mode 1)
  // or 0. Drawn as a polyline when Canvas is given; Out := the N values when given. Nothing
  // unless Min < Max, Overlap >= 1 and Bins >= 1.
  void DrawDensity(QPainter* Canvas, const ScreenRect& Rect, int32_t Overlap, int32_t Bins,
                   double Min, double Max, uint8_t Mode, TCorvaDoubleList* Out) const;

  // ---- Drawing ----
  // Segment i joins items i and i + 1 and is drawn when both are present; nothing is drawn when
  // the vertical range is empty (high <= low). The current pen unless said otherwise.
  // Items 0..Count-1 over MinMax of the list.
  void DrawLine(QPainter& Canvas, const ScreenRect& Rect) const;
  void DrawLineScaled(QPainter& Canvas, const ScreenRect& Rect, double Min, double Max) const;
  // Items First..Last over MinMaxInRange(First..Last); the line ends at item Last.
  void DrawLineRange(QPainter& Canvas, const ScreenRect& Rect, int32_t First, int32_t Last) const;
  void DrawLineRangeScaled(QPainter& Canvas, const ScreenRect& Rect, int32_t First, int32_t Last,
                           double Min, double Max) const;
  // One connected polyline through the present items of First..Last that differ from Excluded
  // (gaps bridged), over MinMaxInRange(First..Last).
  void DrawLineSkipping(QPainter& Canvas, const ScreenRect& Rect, double Excluded, int32_t First,
                        int32_t Last) const;
  // First..Last on Min..Max; each segment in PosColor when both ends are > 0, NegColor when both
  // are < 0, else the colour of the end with the larger absolute value (the later on a tie).
  void DrawSignedLine(QPainter& Canvas, const ScreenRect& Rect, int32_t NegColor,
                      int32_t PosColor, double Min, double Max, int32_t First,
                      int32_t Last) const;
  // A full-height band per segment of First..Last coloured by the pair mean r: BaseColor at 0
  // towards PosColor at the list's Max (r > 0) or NegColor at |Min| (r <= 0).
  void DrawColorBand(QPainter& Canvas, const ScreenRect& Rect, int32_t NegColor, int32_t PosColor,
                     int32_t First, int32_t Last, int32_t BaseColor) const;
  void DrawColorBandAll(QPainter& Canvas, const ScreenRect& Rect, int32_t NegColor,
                        int32_t PosColor, int32_t BaseColor) const;
  // As DrawColorBand with the pixel column of item i taken from XList item i on XMin..XMax.
  void DrawColorBandAt(QPainter& Canvas, const ScreenRect& Rect, int32_t NegColor,
                       int32_t PosColor, int32_t First, int32_t Last, double XMin, double XMax,
                       const TCorvaDoubleList& XList, int32_t BaseColor) const;
  // Each present item of First..Last as a stacked colour column from the base value (Min when
  // Min and Max have the same sign, else 0), 27 steps from BaseColor to UpColor / DownColor.
  void DrawColorBars(QPainter& Canvas, const ScreenRect& Rect, int32_t First, int32_t Last,
                     int32_t UpColor, int32_t DownColor, int32_t BaseColor) const;

 protected:
  bool InList(int32_t Index) const {
    return Index >= 0 && static_cast<size_t>(Index) < items_.size();
  }

  std::vector<double> items_;
};

// ---- Shared routines of the numeric lists (also used by the 6-byte list) ----

// Discards, in rounds, the index of the first smallest and of the first largest value among the
// items not yet discarded (both entries even when they are the same index) and returns the
// extremes of the rest (±1e300 when nothing is left). Rounds stop when the discard entries
// reach EntryLimit or MaxRemoved, or after MaxRounds; at least one round runs. With
// SkipMissing, missing items never take part. O(n log n).
void TrimmedExtremes(std::span<const double> Values, bool SkipMissing, int64_t EntryLimit,
                     int64_t MaxRemoved, int64_t MaxRounds, double& Min, double& Max);

// Bins + 1 counts of the present values in Min..Max (the binning of HistogramToList); empty when
// Bins < 1.
std::vector<int32_t> HistogramCounts(std::span<const double> Values, int32_t Bins, double Min,
                                     double Max);
// Draws counts 0..Bins-1 as the histogram polyline; nothing when the largest count is 0.
void DrawHistogramCounts(QPainter& Canvas, const ScreenRect& Rect,
                         const std::vector<int32_t>& Counts, int32_t Bins);

}  // namespace foundation
