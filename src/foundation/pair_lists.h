#pragma once
// Lists of small records: a value with a name, a value with an integer tag, and pairs of
// doubles. The pair list serves both as a set of (x, y) points (correlation, regression,
// interpolation, drawing) and as a set of [start, end] intervals (union, drawing, spreading of
// trial values). A pair is valid when neither X nor Y is missing (1e10).
//
// Items(Index) outside the list is a caller error: it gives a scratch record that belongs to
// no item. Drawing maps the low value to Rect.Left / Rect.Bottom and the high value to
// Rect.Right / Rect.Top with ValueToPixel, with the painter's current pen; colours are
// blue-green-red values (red in the low byte).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/object_set.h"
#include "foundation/screen_mapping.h"
#include "foundation/typed_lists.h"

class QPainter;

namespace foundation {

struct TDoubleAndString {
  std::string Name;
  double Value = 0;
  int32_t Tag = 0;
};

struct TDoubleAndInt {
  double Value = 0;
  int32_t Tag = 0;
};

struct TDoubleAndDouble {
  double X = 0;  // also the start of an interval
  double Y = 0;  // also the end
};

// The record lists share their storage and their access rules.
template <typename Record>
class TCorvaRecordList {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  Record& Items(int32_t Index) { return InList(Index) ? items_[Index] : (scratch_ = Record{}); }
  const Record& Items(int32_t Index) const {
    static const Record none{};
    return InList(Index) ? items_[Index] : none;
  }
  void Clear() { items_.clear(); }
  void Reserve(int32_t Capacity) { items_.reserve(Capacity > 0 ? Capacity : 0); }
  const std::vector<Record>& Records() const { return items_; }

 protected:
  bool InList(int32_t Index) const {
    return Index >= 0 && static_cast<size_t>(Index) < items_.size();
  }
  std::vector<Record> items_;

 private:
  Record scratch_{};
};

class TCorvaDoubleAndStringList : public TCorvaRecordList<TDoubleAndString> {
 public:
  void Add(const std::string& Name, int32_t Tag, double Value);
  // First index whose Name equals Name exactly (case-sensitive); -1 when none.
  int32_t IndexOfName(const std::string& Name) const;
  // By Value: -1 (also 255) ascending, 1 descending, anything else does nothing; stable,
  // records move whole. Progress, when given, is told 100 when the sort is done.
  void Sort(int8_t Direction, const std::function<void(int32_t)>& Progress = {});
};

class TCorvaDoubleAndIntList : public TCorvaRecordList<TDoubleAndInt> {
 public:
  void Add(int32_t Tag, double Value);
  // As TCorvaDoubleAndStringList::Sort.
  void Sort(int8_t Direction);
};

class TCorvaDoubleAndDoubleList : public TCorvaRecordList<TDoubleAndDouble> {
 public:
  TCorvaDoubleAndDoubleList() = default;
  static TCorvaDoubleAndDoubleList CreateCopy(const TCorvaDoubleAndDoubleList& Source);
  // Appends the pair; returns its index.
  int32_t Add(double X, double Y);

  // ---- Points ----
  int32_t ValidPairCount() const;
  // 100 x rising / (rising + falling) over the steps between consecutive valid pairs, a step
  // rising when X and Y move the same way and falling when they move apart (flat steps count
  // in neither); 1e10 when Count < 2 or no step counts.
  double SameDirectionPercent() const;
  // Over the valid pairs: Mode 0 the Pearson correlation (1e10 when either spread is 0),
  // Mode 1 the population covariance; 1e10 for other modes, no valid pair or a failure.
  double Correlation(uint8_t Mode) const;
  // Mode 0 Correlation(0); 1 sum (x - y)^2 / sum x^2 over the valid pairs (1e10 when the
  // divisor is 0); 2 the square of Correlation(0); other modes 1e10.
  double FitMeasure(uint8_t Mode) const;
  // Least squares of Y against X over the pairs whose Y is present; false when undetermined.
  bool LinearRegression(double& Slope, double& Intercept) const;
  // Linear interpolation of Y at X in the first consecutive pair whose X values enclose it;
  // 1e10 when Count < 2 or no pair encloses X. No validity test.
  double Interpolate(double X) const;
  // Extremes of X and Y over all pairs (no validity test), from +1e26 and -1e26.
  void Bounds(double& MinX, double& MaxX, double& MinY, double& MaxY) const;
  // min(MinX, MinY) and max(MaxX, MaxY).
  void ValueRange(double& Min, double& Max) const;
  // Moving-window correlation of First..Last: for the half widths Width and Width div j (j in
  // Sizes, 1..200), every window centred First, First + Step, ... with a correlation other
  // than 0 and 1e10 adds it to each pair it covers; Out gets, per pair, the mean of what it
  // got, or 1e10. Half widths up to 5 are skipped.
  void LocalCorrelation(int32_t First, int32_t Last, int32_t Width, const ObjectSet& Sizes,
                        int32_t Step, TCorvaDoubleList& Out) const;
  void LocalCorrelation(int32_t First, int32_t Last, int32_t Width, const ObjectSet& Sizes,
                        int32_t Step, TCorvaSingleList& Out) const;

  // ---- Intervals (X = start, Y = end) ----
  // Adds [min(A, B), max(A, B)]: the first stored interval holding the start (and extended
  // to the end) or holding the end (and extended to the start) takes it; otherwise appended.
  // Intervals are not merged with each other.
  void AddInterval(double A, double B);
  // First interval holding X (ends included); -1 when none.
  int32_t IndexOfInterval(double X) const;
  // About N trial values: each interval gets its share of N by the part of a log-uniform scan
  // of the whole range that falls in it first (its midpoint for one value, geometric steps from
  // start to end for more). Nothing unless 0 < Min < Max of ValueRange.
  void SpreadLogarithmic(int32_t N, TCorvaDoubleList& Out) const;
  // One full-height band per interval on the scale Min (Rect.Left) .. Max (Rect.Right), filled
  // with the painter's brush (a line in the brush colour when it is one pixel wide).
  void DrawIntervals(QPainter& Canvas, const ScreenRect& Rect, double Min, double Max) const;
  // The same on a logarithmic scale; needs positive values (other intervals are skipped).
  void DrawIntervalsLog(QPainter& Canvas, const ScreenRect& Rect, double Min, double Max) const;

  // ---- Drawing points ----
  // The pairs with X in XMin..XMax (either order), in list order, as one polyline; vertically
  // from their lowest Y (bottom) to their highest (top).
  void DrawXY(QPainter& Canvas, const ScreenRect& Rect, double XMin, double XMax) const;
  // As DrawXY, each segment in the colour of its later point, blended from FirstColor at the
  // first point to LastColor at the last.
  void DrawXYGradient(QPainter& Canvas, const ScreenRect& Rect, double XMin, double XMax,
                      int32_t FirstColor, int32_t LastColor) const;
  // The pairs with X in XMin..XMax and Y in YMin..YMax as one polyline on the given ranges.
  void DrawXYScaled(QPainter& Canvas, const ScreenRect& Rect, double XMin, double XMax,
                    double YMin, double YMax) const;

 private:
  std::vector<double> LocalCorrelationValues(int32_t First, int32_t Last, int32_t Width,
                                             const ObjectSet& Sizes, int32_t Step) const;
};

}  // namespace foundation
