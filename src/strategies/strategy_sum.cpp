#include "strategies/strategy_sum.h"

#include <vector>

#include "models/find_dynamic.h"

namespace strategies {

using foundation::MissingValue;

double StrategyElementValueAt(const TStrategyElement& Element, int32_t Bar) {
  if (const auto* c = dynamic_cast<const TCurveElement*>(&Element)) return c->Values.GetValue(Bar);
  if (const auto* t = dynamic_cast<const TCurveTScaleElement*>(&Element))
    return t->ValueAtTime(Element.Model->BarTime(Bar));
  return MissingValue;
}

void ComputeStrategySum(std::span<const StrategySumRow> Rows, const models::TFindDynamic& Model,
                        astro::TDArray& Sum) {
  const int32_t n = Model.DynBarCount();
  std::vector<double> sum(static_cast<size_t>(n) + 1, MissingValue);
  std::vector<uint8_t> blank(static_cast<size_t>(n) + 1, 0);
  std::vector<double> values(static_cast<size_t>(n) + 1);
  for (const StrategySumRow& row : Rows) {
    if (!row.Element) continue;
    // The values of the row at every bar, in one pass over the element.
    if (const auto* c = dynamic_cast<const TCurveElement*>(row.Element)) {
      for (int32_t b = 1; b <= n; ++b) values[static_cast<size_t>(b)] = c->Values.GetValue(b);
    } else if (const auto* t = dynamic_cast<const TCurveTScaleElement*>(row.Element)) {
      for (int32_t b = 1; b <= n; ++b)
        values[static_cast<size_t>(b)] = t->ValueAtTime(Model.BarTime(b));
    } else {
      continue;
    }
    const double w = row.Use ? row.Weight : 0.0;
    for (int32_t b = 1; b <= n; ++b) {
      const double v = values[static_cast<size_t>(b)];
      double& s = sum[static_cast<size_t>(b)];
      if (v == MissingValue) {
        blank[static_cast<size_t>(b)] = 1;
        continue;
      }
      s = s == MissingValue ? v * w : s + v * w;
    }
  }
  for (int32_t b = 1; b <= n; ++b)
    Sum.SetValue(b, blank[static_cast<size_t>(b)] ? MissingValue : sum[static_cast<size_t>(b)]);
}

}  // namespace strategies
