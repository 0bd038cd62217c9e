#pragma once
// TDataSeries: (x, y) points of doubles in insertion order with their bounding box and a
// polyline drawer; the curves of the program's own line charts. A coordinate equal to 1e10 is
// missing. An index outside 0..Count-1 is a caller error: GetPoint leaves the point as it was,
// Delete and Insert do nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/screen_mapping.h"

class QPainter;

namespace foundation {

struct TDataPoint {
  double X = 0;
  double Y = 0;
};

class TDataSeries {
 public:
  TDataSeries() = default;
  virtual ~TDataSeries() = default;
  TDataSeries(const TDataSeries&) = delete;
  TDataSeries& operator=(const TDataSeries&) = delete;
  TDataSeries(TDataSeries&&) = default;
  TDataSeries& operator=(TDataSeries&&) = default;

  int32_t ElementSize = 16;

  int32_t Count() const { return static_cast<int32_t>(points_.size()); }
  // Point := point Index.
  void GetPoint(int32_t Index, TDataPoint& Point) const;
  virtual void Add(const TDataPoint& Point);
  virtual void AddXY(double X, double Y);
  // Inserts before Index; Index = Count appends.
  void Insert(int32_t Index, const TDataPoint& Point);
  virtual void Delete(int32_t Index);
  virtual void Clear();
  std::span<const TDataPoint> Points() const { return points_; }

  // Bounding box of the points whose X and Y are both present; the minima start at 1e200 and
  // the maxima at -1e200 and keep them when no point qualifies.
  void MinMax(double& MinX, double& MinY, double& MaxX, double& MaxY) const;
  // A polyline through all points in order with the current pen, XMin..XMax from Rect.Left to
  // Rect.Right and YMin..YMax from Rect.Bottom to Rect.Top; nothing with fewer than two
  // points. An empty range puts the points on its first edge (Left or Bottom).
  void Draw(QPainter& Canvas, const ScreenRect& Rect, double XMin, double YMin, double XMax,
            double YMax) const;

 private:
  bool InList(int32_t Index) const {
    return Index >= 0 && static_cast<size_t>(Index) < points_.size();
  }
  std::vector<TDataPoint> points_;
};

}  // namespace foundation
