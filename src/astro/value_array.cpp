#include "astro/value_array.h"

#include <QPainter>
#include <algorithm>

#include "foundation/polyline_runs.h"
#include "foundation/time_scale.h"

namespace astro {

using foundation::IsMissing;
using foundation::MissingValue;
using foundation::ScreenRect;
using foundation::ValueToPixel;

namespace {

constexpr double kRangeSentinel = 1e38;

// The elements First..Last (array indices) as segments between present neighbours; x runs over
// XFirst..XLast. With Bridge the present points form one polyline across the gaps.
void DrawSegments(QPainter& canvas, const ScreenRect& rect, std::span<const double> values,
                  int32_t lo, int32_t first, int32_t last, int32_t xFirst, int32_t xLast,
                  double yMin, double yMax, double yShift, bool bridge) {
  foundation::PolylineRuns runs(canvas);
  for (int32_t i = first; i <= last; ++i) {
    const double v = values[i - lo];
    if (IsMissing(v)) {
      if (!bridge) runs.Break();
      continue;
    }
    runs.Point(ValueToPixel(rect.Left, rect.Right, xFirst, xLast, i),
               ValueToPixel(rect.Bottom, rect.Top, yMin, yMax, v + yShift));
  }
}

}  // namespace

TDArray::TDArray(int32_t Lo, int32_t Hi) : lo_(Lo), hi_(std::max(Hi, Lo - 1)) {
  const int64_t n = static_cast<int64_t>(hi_) - lo_ + 1;
  values_.Reserve(static_cast<int32_t>(n));
  for (int64_t i = 0; i < n; ++i) values_.Add(0);
}

bool TDArray::HasNonZero(int32_t Start, int32_t End) const {
  const int32_t a = std::max(Start, lo_), b = std::min(End, hi_);
  const auto v = values_.Values();
  for (int32_t i = a; i <= b; ++i)
    if (v[i - lo_] != 0) return true;
  return false;
}

bool TDArray::ContainsValue(int32_t Start, int32_t End, double X) const {
  const int32_t a = std::max(Start, lo_), b = std::min(End, hi_);
  const auto v = values_.Values();
  for (int32_t i = a; i <= b; ++i)
    if (v[i - lo_] == X) return true;
  return false;
}

void TDArray::UpdateMinMax() { UpdateMinMaxInRange(lo_, hi_); }

void TDArray::UpdateMinMaxInRange(int32_t Start, int32_t End) {
  Min = kRangeSentinel;
  Max = -kRangeSentinel;
  const int32_t a = std::max(Start, lo_), b = std::min(End, hi_);
  const auto v = values_.Values();
  for (int32_t i = a; i <= b; ++i) {
    const double x = v[i - lo_];
    if (IsMissing(x)) continue;
    if (x > Max) Max = x;
    if (x < Min) Min = x;
  }
}

void TDArray::Smooth(int32_t N, int32_t Kind) { values_.Smooth(N, Kind); }

void TDArray::UnwrapAngles() {
  auto v = values_.Values();
  for (size_t k = 1; k < v.size(); ++k) v[k] = v[k - 1] + foundation::AngleDiff(v[k - 1], v[k]);
}

void TDArray::TrimmedMinMax(uint8_t Percent, int32_t MaxCount, double& MinOut,
                            double& MaxOut) const {
  const int64_t span = static_cast<int64_t>(hi_) - lo_;
  const int64_t limit = foundation::Round((100.0 - Percent) * static_cast<double>(span) / 100.0);
  foundation::TrimmedExtremes(values_.Values(), true, limit, MaxCount,
                              std::max<int64_t>(1, 2 * span), MinOut, MaxOut);
}

void TDArray::DrawAutoScaled(QPainter& Canvas, const ScreenRect& Rect, double YShift) {
  UpdateMinMax();
  if (Max <= Min) return;
  DrawSegments(Canvas, Rect, values_.Values(), lo_, lo_, hi_, lo_, hi_, Min, Max, YShift, false);
}

void TDArray::DrawShiftedScaled(QPainter& Canvas, const ScreenRect& Rect, double YMin,
                                double YMax, double YShift) const {
  if (YMax <= YMin) return;
  DrawSegments(Canvas, Rect, values_.Values(), lo_, lo_, hi_, lo_, hi_, YMin, YMax, YShift,
               false);
}

void TDArray::DrawRange(QPainter& Canvas, const ScreenRect& Rect, double YMin, double YMax,
                        int32_t First, int32_t Last) const {
  if (YMax <= YMin || Last <= First) return;
  DrawSegments(Canvas, Rect, values_.Values(), lo_, std::max(First, lo_), std::min(Last, hi_),
               First, Last, YMin, YMax, 0, false);
}

void TDArray::DrawRangePolyline(QPainter& Canvas, const ScreenRect& Rect, double YMin,
                                double YMax, int32_t First, int32_t Last) const {
  if (YMax <= YMin || Last <= First) return;
  DrawSegments(Canvas, Rect, values_.Values(), lo_, std::max(First, lo_), std::min(Last, hi_),
               First, Last, YMin, YMax, 0, true);
}

void DrawArrayScaled(const TDArray& Array, QPainter& Canvas, const ScreenRect& Rect, double YMin,
                     double YMax) {
  Array.DrawShiftedScaled(Canvas, Rect, YMin, YMax, 0);
}

}  // namespace astro
