#pragma once
// A projection window that also contributes to the main chart's price scale and draws a strip
// of its own at the chart's right edge (the turning-points analyzer). The main chart finds such
// windows among the projection windows and asks them while it paints.

#include <QPainter>
#include <cstdint>

#include "foundation/screen_mapping.h"

namespace prices {

class ProfileStripProjection {
 public:
  virtual ~ProfileStripProjection() = default;
  // Before the chart is scaled: the whole-series and window ranges of the price-scale columns
  // widened to what the window draws.
  virtual void WidenPriceRanges() = 0;
  // The width the strip needs beside ChartRect; 0 for none.
  virtual int32_t ProfileWidth(const foundation::ScreenRect& ChartRect) = 0;
  // After the chart is drawn: the strip StripRect (StripIndex 0 for the first strip) and what
  // goes over the price area ChartRect.
  virtual void DrawProfile(QPainter& Canvas, const foundation::ScreenRect& StripRect,
                           int32_t StripIndex, const foundation::ScreenRect& ChartRect) = 0;
};

}  // namespace prices
