/*
 * Keeps points in one vector and answers every query by walking it from front to back. AddXY goes
 * through the virtual Add, so an override of Add also sees the points given as two numbers. MinMax
 * and Draw only read the vector and can be called at any time.
 */
#include "foundation/data_series.h"

#include <QPainter>
#include <algorithm>

#include "foundation/missing_value.h"
#include "foundation/polyline_runs.h"

namespace foundation {

void TDataSeries::GetPoint(int32_t Index, TDataPoint& Point) const {
  if (InList(Index)) Point = points_[Index];
}

void TDataSeries::Add(const TDataPoint& Point) { points_.push_back(Point); }

void TDataSeries::AddXY(double X, double Y) { Add(TDataPoint{X, Y}); }

void TDataSeries::Insert(int32_t Index, const TDataPoint& Point) {
  if (Index >= 0 && Index <= Count()) points_.insert(points_.begin() + Index, Point);
}

void TDataSeries::Delete(int32_t Index) {
  if (InList(Index)) points_.erase(points_.begin() + Index);
}

void TDataSeries::Clear() { points_.clear(); }

void TDataSeries::MinMax(double& MinX, double& MinY, double& MaxX, double& MaxY) const {
  MinX = MinY = 1e200;
  MaxX = MaxY = -1e200;
  for (const TDataPoint& p : points_) {
    // One missing coordinate drops the whole point, so a point with X = 5 and no Y does not widen
    // the X range either.
    if (IsMissing(p.X) || IsMissing(p.Y)) continue;
    MinX = std::min(MinX, p.X);
    MaxX = std::max(MaxX, p.X);
    MinY = std::min(MinY, p.Y);
    MaxY = std::max(MaxY, p.Y);
  }
}

void TDataSeries::Draw(QPainter& Canvas, const ScreenRect& Rect, double XMin, double YMin,
                       double XMax, double YMax) const {
  if (points_.size() < 2) return;
  PolylineRuns line(Canvas);
  for (const TDataPoint& p : points_)
    line.Point(ValueToPixel(Rect.Left, Rect.Right, XMin, XMax, p.X),
               ValueToPixel(Rect.Bottom, Rect.Top, YMin, YMax, p.Y));
}

}  // namespace foundation
