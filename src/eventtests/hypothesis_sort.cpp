/*
 * Marks the records of a tested list that pass the ratio and count levels, and derives from the
 * same list a starting minimum count, a histogram and a label. The marks are stored in the
 * records, so after InverseRatios they still reflect the old ratios until SelectForPrediction runs
 * again.
 */
#include "eventtests/hypothesis_sort.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "eventtests/hypothesis_list.h"

namespace eventtests {

bool PassesLevels(const HypothesisRecord& Rec, const SortLevels& Levels) {
  return (Rec.Ratio <= Levels.Down || Rec.Ratio >= Levels.Up) && Rec.Count >= Levels.MinOccurrence;
}

std::vector<int32_t> SelectForPrediction(THypothesisList& List, const SortLevels& Levels) {
  std::vector<int32_t> used;
  for (int32_t i = 0; i < List.Count(); ++i) {
    HypothesisRecord& rec = List.Item(i);
    rec.UseInPrediction = PassesLevels(rec, Levels);
    if (rec.UseInPrediction) used.push_back(i);
  }
  return used;
}

std::string UseLabelText(int32_t Used, int32_t Total) {
  char share[32];
  std::snprintf(share, sizeof share, "use %5.2f", Total > 0 ? Used * 100.0 / Total : 0.0);
  return std::string(share) + "% hypothesis (" + std::to_string(Used) + " from " +
         std::to_string(Total) + ")";
}

OccurrenceChoice ProposedMinOccurrence(const THypothesisList& List) {
  OccurrenceChoice c;
  if (List.Count() == 0) return c;
  int64_t sum = 0;
  int32_t largest = 0;
  for (int32_t i = 0; i < List.Count(); ++i) {
    sum += List.Item(i).Count;
    largest = std::max(largest, List.Item(i).Count);
  }
  c.Maximum = largest == 0 ? 1 : largest;
  // Both divisions drop the fraction: counts 5, 6 and 8 sum to 19, mean 6, proposal 1. A mean
  // below 4 proposes 0.
  c.Proposed = static_cast<int32_t>(sum / List.Count()) / 4;
  return c;
}

RatioHistogram RatioHistogramOf(const THypothesisList& List) {
  RatioHistogram h;
  for (int32_t i = 0; i < List.Count(); ++i) {
    const double bin = std::trunc(List.Item(i).Ratio * 10);
    // Compared as a double before the cast, so a huge or infinite ratio is skipped instead of
    // overflowing the index.
    if (bin < 0 || bin >= RatioHistogramBins) continue;
    ++h.Bins[static_cast<size_t>(bin)];
  }
  h.Maximum = *std::max_element(h.Bins.begin(), h.Bins.end());
  return h;
}

void InverseRatios(THypothesisList& List) {
  for (int32_t i = 0; i < List.Count(); ++i)
    if (double& r = List.Item(i).Ratio; r != 0) r = 1 / r;
}

}  // namespace eventtests
