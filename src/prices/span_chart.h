#pragma once
// The price chart of a span of time as the small chart windows draw it (the information
// window, the transit information): with the volume among the shown columns, the price over the
// top half of the box and the volume below it to three quarters, else the price over three
// quarters; the lowest quarter is left for the date axis, which the caller draws.

#include "foundation/screen_mapping.h"

class QPainter;

namespace prices {

class TTime_Set;

struct SpanChartLayout {
  foundation::ScreenRect Price;  // the price area, underlined in black
  foundation::ScreenRect Axis;   // the lowest quarter
};

struct SpanChartStyle {
  bool PriceShown = true;       // the price drawn in the close column's colour
  int ColumnDrawType = 1;       // how the other shown columns are drawn (ColumnDrawType)
  bool BarColumnsToo = true;    // the shown open, high and low columns drawn besides the price
};

// Draws From..To of Series into Box; the series' value ranges are computed over the span and put
// back afterwards.
SpanChartLayout DrawSpanChart(QPainter& Canvas, TTime_Set& Series,
                              const foundation::ScreenRect& Box, double From, double To,
                              const SpanChartStyle& Style);

}  // namespace prices
