#pragma once
// TDArray: doubles over a fixed index range [Lo, Hi] with their range, smoothing, the unwrapping
// of angle series, a trimmed range and line drawing. The model object keeps formula results and
// trading signals in it; the projection windows keep their curves in it. MissingValue (1e10)
// marks an absent element throughout.
//
// Drawing maps index i to x := ValueToPixel(Rect.Left, Rect.Right, first, last, i) and a value to
// y := ValueToPixel(Rect.Bottom, Rect.Top, YMin, YMax, value), and draws straight segments
// between neighbouring present elements with the painter's current pen.

#include <cstdint>

#include "foundation/double_list.h"
#include "foundation/missing_value.h"
#include "foundation/screen_mapping.h"

class QPainter;

namespace astro {

class TDArray {
 public:
  // Every element 0, Min 0 and Max 1. Hi < Lo gives an empty array.
  TDArray(int32_t Lo, int32_t Hi);

  // The range of the last UpdateMinMax / UpdateMinMaxInRange (0 and 1 after creation).
  double Min = 0;
  double Max = 1;

  int32_t Lo() const { return lo_; }
  int32_t Hi() const { return hi_; }

  // Element I. An index outside [Lo, Hi] reads MissingValue and is not written.
  double GetValue(int32_t I) const { return values_.Get(I - lo_); }
  void SetValue(int32_t I, double X) { values_.Put(I - lo_, X); }
  void Fill(double X) { values_.Fill(X); }

  // Start and End clipped to [Lo, Hi]; false for an empty range. A missing element is non-zero.
  bool HasNonZero(int32_t Start, int32_t End) const;
  bool ContainsValue(int32_t Start, int32_t End, double X) const;

  // Min and Max of the present elements; 1e38 and -1e38 when there is none.
  void UpdateMinMax();
  // The same over [Start, End] (clipped to [Lo, Hi]).
  void UpdateMinMaxInRange(int32_t Start, int32_t End);

  // In place; nothing for N <= 0 or another Kind. Kind 0: trailing mean over i-N+1..i (missing
  // when the window starts before Lo or holds a missing element); 1: exponential with 2/(N+1),
  // element Lo kept; 2: centred mean over i-N..i+N weighted 1/(|i-j|+1); 3: N passes of a
  // three-point mean, the end elements kept.
  void Smooth(int32_t N, int32_t Kind);

  // Degrees to a continuous series: element i := element(i-1) + AngleDiff(element(i-1),
  // element i), from Lo + 1 on. Missing elements are not skipped.
  void UnwrapAngles();

  // The range after setting extremes aside in passes (the smallest and then the largest present
  // element each pass) while fewer than Round((100 - Percent)(Hi - Lo)/100) and fewer than
  // MaxCount are set aside, at most 2(Hi - Lo) passes and at least one. 1e300 and -1e300 when
  // nothing is left.
  void TrimmedMinMax(uint8_t Percent, int32_t MaxCount, double& MinOut, double& MaxOut) const;

  // Lo..Hi on the array's own range after UpdateMinMax, YShift added to every value; nothing
  // when Max <= Min.
  void DrawAutoScaled(QPainter& Canvas, const foundation::ScreenRect& Rect, double YShift);
  // Lo..Hi on YMin..YMax, YShift added; nothing when YMax <= YMin.
  void DrawShiftedScaled(QPainter& Canvas, const foundation::ScreenRect& Rect, double YMin,
                         double YMax, double YShift) const;
  // First..Last with x mapped over First..Last; nothing when YMax <= YMin or Last <= First.
  // Indices outside [Lo, Hi] draw nothing.
  void DrawRange(QPainter& Canvas, const foundation::ScreenRect& Rect, double YMin, double YMax,
                 int32_t First, int32_t Last) const;
  // As DrawRange, as one polyline through the present elements, so gaps are bridged.
  void DrawRangePolyline(QPainter& Canvas, const foundation::ScreenRect& Rect, double YMin,
                         double YMax, int32_t First, int32_t Last) const;

 private:
  int32_t lo_;
  int32_t hi_;
  foundation::TCorvaDoubleList values_;  // element i at position i - Lo
};

// Lo..Hi of Array on YMin..YMax; nothing when YMax <= YMin.
void DrawArrayScaled(const TDArray& Array, QPainter& Canvas, const foundation::ScreenRect& Rect,
                     double YMin, double YMax);

}  // namespace astro
