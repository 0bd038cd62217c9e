#pragma once
// The strategy sum: the weighted sum of the strategy's curves, bar by bar over the model grid.
// A bar is missing in the sum as soon as any listed curve is missing there, checked or not.

#include <cstdint>
#include <span>

#include "astro/value_array.h"
#include "strategies/strategy_elements.h"

namespace models {
class TFindDynamic;
}

namespace strategies {

// The value of a curve element at grid bar Bar: a per-bar curve's value there; a time-scale
// curve's interpolation at the bar's moment. Missing for any other element.
double StrategyElementValueAt(const TStrategyElement& Element, int32_t Bar);

// One row of the sum: the element (a per-bar or time-scale curve), its weight and whether its
// check box is on (off: weight 0, but its missing bars still blank the sum).
struct StrategySumRow {
  const TStrategyElement* Element = nullptr;
  double Weight = 0;
  bool Use = true;
};

// Sum (bars 1..N of Model) := for every bar, the sum over the rows of weight x value; missing
// where any row's element has no value.
void ComputeStrategySum(std::span<const StrategySumRow> Rows, const models::TFindDynamic& Model,
                        astro::TDArray& Sum);

}  // namespace strategies
