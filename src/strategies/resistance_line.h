#pragma once
// TResistanceLineElement: one straight line on the price chart between two points, each a
// moment (Julian centuries) and a price, so that it stays on the prices when the chart is
// zoomed or scrolled. It belongs to the resistance lines window and is drawn only by DrawLine:
// it never enters the strategy table.

#include <cstdint>
#include <string_view>

#include "foundation/missing_value.h"
#include "foundation/screen_mapping.h"
#include "strategies/strategy_elements.h"

namespace strategies {

// A chart's mapping between pixels and moments / prices: Rect's left edge is TimeLeft, its right
// TimeRight, its bottom PriceBottom and its top PriceTop.
struct ChartMapping {
  foundation::ScreenRect Rect;
  double TimeLeft = 0, TimeRight = 0;
  double PriceBottom = 0, PriceTop = 0;

  // Unrounded; TimeLeft / PriceBottom when the rectangle is flat.
  double MomentAt(int32_t X) const;
  double PriceAt(int32_t Y) const;
};

class TResistanceLineElement : public TStrategyElement {
 public:
  // Scale column 5; no line yet (Time1 = 1e10); colour 0 and width 0 (a one-pixel black pen).
  TResistanceLineElement(models::TFindDynamic& Model, std::string_view Name);

  double Time1 = foundation::MissingValue;
  double Price1 = 0, Time2 = 0, Price2 = 0;

  void SetPoints(double T1, double P1, double T2, double P2);
  bool HasLine() const { return Time1 != foundation::MissingValue; }
  // The points from the pixels (X1, Y1) and (X2, Y2) of a chart.
  void SetFromPixels(const ChartMapping& Chart, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // The line in the element's pen through its moments and prices over Chart (not clipped);
  // nothing before the first points are set.
  void DrawLine(QPainter& Canvas, const ChartMapping& Chart) const;

  // Never in the table: neither draws anything.
  void Draw(QPainter&, const foundation::ScreenRect&) override {}
  void DrawRange(QPainter&, const foundation::ScreenRect&, int32_t, int32_t) override {}
};

}  // namespace strategies
