/*
 * Holds the per-step decisions of a training run as free functions without state of their own;
 * what changes is the random generator and the mask passed in. PickTrainingBar draws a random
 * number, turns it into a bar either directly or by walking a running sum of weights, and clamps
 * the result. MultiframeMask and RefreshDue are plain tests on the bar and step numbers.
 */
#include "neuralnet/training_picks.h"

#include <algorithm>
#include <cmath>

#include "foundation/missing_value.h"
#include "neuralnet/net_inputs.h"

namespace neuralnet {

using foundation::Round;

namespace {

// The first bar from A whose running weight reaches D; -1 when the walk ends first.
template <class Weight>
int32_t Walk(int32_t A, int32_t L, int64_t D, Weight W) {
  // The sum is 64-bit because linear weights go up to 10,000,000 and a few hundred of them
  // overflow 32 bits. Weights 1, 1, 2 with D = 3 give the totals 1, 2, 4 and so the third bar; D =
  // 0 gives A at once.
  int64_t total = 0;
  for (int32_t d = A; d <= L; ++d) {
    total += W(d);
    if (total >= D) return d;
  }
  return -1;
}

// Bars A..L alike: e := Round(n U) of the n bars, the bar A + max(e - 1, 0).
int32_t UniformFrom(int32_t A, int32_t L, double U) {
  const int64_t n = int64_t{L} - A + 1;
  // With A = 10, L = 13 and U = 0.5, n is 4 and e is 2, so bar 11 is picked. Both e = 0 and e = 1
  // give A; without the max, e = 0 would land before the range.
  const int64_t e = Round(static_cast<double>(n) * U);
  return static_cast<int32_t>(A + std::max<int64_t>(e - 1, 0));
}

}  // namespace

int32_t PickTrainingBar(const TTrainingRegime& Regime, foundation::RandomGenerator& Random,
                        int32_t FirstBar, int32_t L) {
  // Drawn for every kind, even one that ignores it, so a step uses one number, or two when the
  // fallback runs.
  const double U = Random.Unit();
  int32_t bar = FirstBar;
  auto fallback = [&] {
    const double V = Random.Unit();
    return static_cast<int32_t>(Round(FirstBar + (L - FirstBar) * V));
  };
  switch (Regime.RegimeKind) {
    case RegimeAllBars:
    case RegimeMultiframe: bar = UniformFrom(FirstBar, L, U); break;
    // L = 500 and RegimeBars = 100 start the range at bar 400. A count larger than L starts it at
    // 0, and the max keeps the clamp's bounds in order when L is negative.
    case RegimeLastBars: bar = UniformFrom(std::clamp(L - Regime.RegimeBars, 0, std::max(L, 0)), L, U); break;
    case RegimeLinearBars: {
      const int32_t a = std::clamp(L - Regime.RegimeBars, 0, std::max(L, 0));
      if (L <= a) {
        bar = a;  // one bar: its weight is undefined, it is the pick
        break;
      }
      auto weight = [&](int32_t d) {
        // With L - a = 9 the weight grows by 1,111,111 per bar: 1, then 1,111,112, up to
        // 10,000,000 at L.
        return Round(1 + 9999999.0 * static_cast<double>(d - a) / static_cast<double>(L - a));
      };
      int64_t sum = 0;
      for (int32_t d = a; d <= L; ++d) sum += weight(d);
      const int64_t D = Round(static_cast<double>(sum) * U);
      bar = Walk(a, L, D, weight);
      if (bar < 0) bar = fallback();
      break;
    }
    case RegimeManual: {
      const foundation::TCorvaIntegerList& w = Regime.BarWeights;
      // Bars beyond the weight list count as 0. If all weights are 0, D is 0 too and the walk
      // stops at FirstBar; an empty range leads to the fallback.
      auto weight = [&](int32_t d) { return int64_t{d >= 0 && d < w.Count() ? w.Get(d) : 0}; };
      int64_t sum = 0;
      for (int32_t d = FirstBar; d <= L; ++d) sum += weight(d);
      const int64_t D = Round(static_cast<double>(sum) * U);
      bar = Walk(FirstBar, L, D, weight);
      if (bar < 0) bar = fallback();
      break;
    }
    default: bar = FirstBar; break;
  }
  // Raised to FirstBar, then lowered to L.
  return std::min(std::max(bar, FirstBar), L);
}

void MultiframeMask(foundation::TCorvaBits& Mask, const TTrainingRegime& Regime,
                    const TInputs& Inputs, const foundation::TCorvaDoubleList& Times, int32_t A,
                    int32_t B) {
  Mask.ClearAll();
  if (Regime.RegimeKind != RegimeMultiframe) return;
  const double S = Regime.Smoothing;
  const double span = std::fabs(Times.Get(A) - Times.Get(B));
  const double bars = std::fabs(static_cast<double>(A) - static_cast<double>(B));
  for (int32_t i = 0; i < Inputs.Count(); ++i) {
    const TSimpleInputSSearch& e = Inputs.At(i);
    bool out = e.CyclePeriod1 != foundation::MissingValue && span > e.CyclePeriod1 * S;
    // Both tests are strict: a cycle of 20 bars with smoothing 6 stays in at a distance of 120
    // bars and is masked at 121. A missing period skips its test, so an input with neither is
    // never masked.
    if (!out && e.CyclePeriod2 != foundation::MissingValue && bars > e.CyclePeriod2 * S) out = true;
    if (out) Mask.SetBit(i, true);
  }
}

bool RefreshDue(int64_t Step, int64_t Count, int32_t Every, TrainingRunKind Kind) {
  if (Kind.BackTesting) {
    if (Step == Count) return true;
    // Below 3, Count / 3 would be 0 and the remainder undefined. For Count = 10 the view is
    // refreshed at steps 3, 6, 9 and 10.
    if (Count < 3) return false;
    return Step % (Count / 3) == 0;
  }
  if (Kind.FromCode && Step == Count) return true;
  // Every = 50 refreshes at 300, 600 and so on, Every = 500 at 500, 1000; the lower bound also
  // keeps the divisor above zero.
  return Step % std::max<int64_t>(300, Every) == 0;
}

}  // namespace neuralnet
