#pragma once
// The tests behind the predictable and active zones of a composite, as free functions over the
// distributions they read (CompositeAnalysis runs them; composite_zones.cpp holds its part).
//
// Predictable zones: the learning interval is split into K intervals, each with its own
// composite; a stretch of the axis is predictable where every pair of them correlates (r of at
// least 0.1 over the stretch's grouped cells). Active zones: the bars of marked turning points or
// strong moves fall into a stretch of the axis more often than random control bars do, by a
// signed chi-square.

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/distribution.h"

namespace composite {

// The least correlation of every pair of split composites in a predictable stretch.
inline constexpr double AgreeingCorrelation = 0.1;
// Markings of more marked bars than this show the zones alone, not the points.
inline constexpr int32_t MaxShownPoints = 360;

// The split interval 1..K of Bar, or 0 when the bar takes no part: with all points the training
// bars 1..L cut into K runs of L div K bars (the last run takes the rest); depending on the period
// the bars from SplitFirst on in K runs of (SplitEnd - SplitFirst) div K bars, none beyond the
// K-th.
int32_t SplitIntervalOf(int32_t Bar, int32_t Mode, int32_t L, int32_t K, int32_t SplitFirst,
                        int32_t SplitEnd);

// The split composites' Pearson correlation over the grouped cells First..Last present in both,
// for every pair: true when none is negative and at least one is defined.
bool SplitPairsCorrelate(std::span<const foundation::TDistribution> Splits, int32_t First,
                         int32_t Last);

// Whether the split composites agree over cells From..To: no pair's correlation below
// AgreeingCorrelation (a pair too short for a correlation agrees); Sum receives the sum of the
// defined correlations.
bool SplitIntervalsAgree(std::span<const foundation::TDistribution> Splits, int32_t From,
                         int32_t To, double& Sum);

// The number of term positions inside the windows of the active zones: from Lower up to (not
// including) Upper along the range, or, on a cyclic term of period Period, on the shorter arc
// between the window's ends taken onto the circle (ends included). The positions are kept
// sorted, so a window costs two binary searches; the counts are those of testing every position.
class WindowCounter {
 public:
  void Assign(std::span<const double> Positions, bool Cyclic, double Period);
  double Count(double Lower, double Upper) const;
  // The membership that Count counts.
  static bool Inside(bool Cyclic, double Period, double Lower, double Upper, double Position);

 private:
  static void SortKeys(std::vector<double>& Keys);
  bool cyclic_ = false;
  double period_ = 360;
  std::vector<double> keys_;  // positions, or their angles on the circle, sorted
  std::vector<double> odd_;   // angles outside [0, 360), tested one by one
};

}  // namespace composite
