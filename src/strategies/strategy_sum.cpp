/*
 * Adds up weighted curves bar by bar, spreading blocks of bars over several cores. The rows are
 * first resolved to their curve types, so the casts are done once and not per bar. Each block then
 * gathers one curve's values at a time, adds them to a running sum and marks bars where a value is
 * absent. Those marks override the sum when the block is written out.
 */
#include "strategies/strategy_sum.h"

#include <algorithm>
#include <span>
#include <vector>

#include "foundation/parallel_pieces.h"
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
  // With no bars, Sum is left as it was.
  if (n < 1) return;
  // The curves of the rows, once.
  struct Curve {
    const TCurveElement* PerBar = nullptr;
    const TCurveTScaleElement* Timed = nullptr;
    double Weight = 0;
  };
  std::vector<Curve> curves;
  bool timed = false;
  for (const StrategySumRow& row : Rows) {
    if (!row.Element) continue;
    // An unchecked row stays in the list with weight 0, because its gaps must still blank the sum.
    Curve c{dynamic_cast<const TCurveElement*>(row.Element),
            dynamic_cast<const TCurveTScaleElement*>(row.Element), row.Use ? row.Weight : 0.0};
    if (!c.PerBar && !c.Timed) continue;
    timed = timed || (!c.PerBar && c.Timed);
    curves.push_back(c);
  }
  // Blocks of bars on several cores, each row over the block in turn (in row order at every
  // bar), so that a block's values stay in the cache.
  constexpr int64_t Block = 2048;
  // Rounded up: 5000 bars make 3 blocks, the last holding 904.
  const int64_t blocks = (int64_t{n} + Block - 1) / Block;
  foundation::ForPieces(
      blocks, int64_t{n} * static_cast<int64_t>(curves.size() + 1) * 4,
      [&](int64_t FirstBlock, int64_t EndBlock) {
        // The buffers belong to one piece of work, and blocks cover separate bars, so pieces never
        // write to the same bar of Sum.
        std::vector<double> sum(Block), values(Block), times(timed ? Block : 0);
        std::vector<uint8_t> blank(Block);
        for (int64_t block = FirstBlock; block < EndBlock; ++block) {
          const int32_t first = static_cast<int32_t>(block * Block) + 1;
          const int32_t count = static_cast<int32_t>(std::min<int64_t>(Block, int64_t{n} - first + 1));
          const size_t m = static_cast<size_t>(count);
          std::fill_n(sum.begin(), m, MissingValue);
          std::fill_n(blank.begin(), m, uint8_t{0});
          if (timed)
            for (size_t k = 0; k < m; ++k) times[k] = Model.BarTime(first + static_cast<int32_t>(k));
          for (const Curve& c : curves) {
            if (c.PerBar) {
              for (size_t k = 0; k < m; ++k)
                values[k] = c.PerBar->Values.GetValue(first + static_cast<int32_t>(k));
            } else {
              c.Timed->ValuesAtTimes(std::span<const double>(times).first(m),
                                     std::span<double>(values).first(m));
            }
            const double w = c.Weight;
            for (size_t k = 0; k < m; ++k) {
              const double v = values[k];
              if (v == MissingValue) {
                blank[k] = 1;
                continue;
              }
              // The missing marker stands for no term yet, so the first term replaces it; without
              // any curves the bar stays missing.
              sum[k] = sum[k] == MissingValue ? v * w : sum[k] + v * w;
            }
          }
          for (size_t k = 0; k < m; ++k)
            Sum.SetValue(first + static_cast<int32_t>(k), blank[k] ? MissingValue : sum[k]);
        }
      });
}

}  // namespace strategies
