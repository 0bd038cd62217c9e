#pragma once
// The sort of a tested hypothesis list: the levels a record's ratio must pass (at or above the
// up level, or at or below the down level, with at least the least number of occurrences) to
// enter the prediction, the distribution of the ratios in tenths, and the inversion of the
// ratios.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eventtests {

class THypothesisList;
struct HypothesisRecord;

// The levels of the sort window; they keep their values while the program runs.
struct SortLevels {
  double Up = 1.3;
  double Down = 0.76923076923;
  int32_t MinOccurrence = 1;
};

bool PassesLevels(const HypothesisRecord& Rec, const SortLevels& Levels);

// Every record's UseInPrediction set to whether it passes; the indices of those that do, in
// list order.
std::vector<int32_t> SelectForPrediction(THypothesisList& List, const SortLevels& Levels);

// "use  xx.xx% hypothesis (used from total)".
std::string UseLabelText(int32_t Used, int32_t Total);

// The least occurrence a freshly tested list starts from: the largest count (1 when it is 0)
// bounds the choice; a quarter of the mean count (integer divisions) is proposed. An empty
// list proposes 1.
struct OccurrenceChoice {
  int32_t Maximum = 1;
  int32_t Proposed = 1;
};
OccurrenceChoice ProposedMinOccurrence(const THypothesisList& List);

// Records per tenth of ratio: bin trunc(Ratio x 10), bins 0..20 (ratios from 2.1 up are left
// out), with the largest bin.
inline constexpr int RatioHistogramBins = 21;
struct RatioHistogram {
  std::array<int32_t, RatioHistogramBins> Bins{};
  int32_t Maximum = 0;
};
RatioHistogram RatioHistogramOf(const THypothesisList& List);

// Every ratio replaced by its inverse (a ratio of 0 stays 0).
void InverseRatios(THypothesisList& List);

}  // namespace eventtests
