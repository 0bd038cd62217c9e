#pragma once
// Small helpers the list and series drawers share: lines that break into pieces drawn as
// polylines (PolylineRuns), the colour conversion, and refilling an output list.

#include "foundation/colour.h"
#include <QColor>
#include <QPainter>
#include <QPoint>
#include <cstdint>
#include <vector>

namespace foundation {

// Out := values, through Out's own Clear and Add.
template <typename List, typename Values>
void RefillList(List& out, const Values& values) {
  out.Clear();
  for (const auto v : values) out.Add(v);
}

// Collects the points of a line that may break into pieces and draws each piece as one
// polyline with the painter's current pen.
class PolylineRuns {
 public:
  explicit PolylineRuns(QPainter& painter) : painter_(painter) {}
  ~PolylineRuns() { Break(); }
  PolylineRuns(const PolylineRuns&) = delete;
  PolylineRuns& operator=(const PolylineRuns&) = delete;

  void Point(int32_t x, int32_t y) { points_.emplace_back(x, y); }
  // Ends the current piece (a piece of one point draws nothing).
  void Break() {
    if (points_.size() >= 2) painter_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
    points_.clear();
  }

 private:
  QPainter& painter_;
  std::vector<QPoint> points_;
};

}  // namespace foundation
