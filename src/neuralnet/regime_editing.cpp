/*
 * Sets a regime's kind and its parameter, moves or resizes a range of visible bars, and assigns
 * weights to bars by time. The functions share no state and work only on the objects passed in.
 */
#include "neuralnet/regime_editing.h"

#include <algorithm>
#include <cmath>

#include "foundation/missing_value.h"

namespace neuralnet {

void SetAllBarsRegime(TTrainingRegime& Regime) { Regime.RegimeKind = RegimeAllBars; }

void SetLastBarsRegime(TTrainingRegime& Regime, int32_t N, int32_t Fallback, int32_t LbcIndex) {
  // With LbcIndex 300 and Fallback 100, N = 500 becomes 100; Fallback itself is not checked
  // against the cursor.
  if (Fallback != -1 && N >= LbcIndex) N = Fallback;
  Regime.RegimeKind = RegimeLastBars;
  Regime.RegimeBars = N;
}

void SetMultiframeRegime(TTrainingRegime& Regime, double Memory) {
  Regime.RegimeKind = RegimeMultiframe;
  if (Memory != foundation::MissingValue) Regime.Smoothing = Memory;
}

bool StepRegimeView(RegimeView& View, RegimeViewStep Step, int32_t N) {
  const int32_t d = View.Last - View.First;
  // This rounds to 0 for d up to 8, so Narrow changes nothing there and is refused, while Right
  // and Left still move one bar.
  const auto c = static_cast<int32_t>(std::lround(d * 0.06));
  RegimeView v = View;
  switch (Step) {
    case RegimeViewStep::Whole:
      v = {1, N};
      break;
    case RegimeViewStep::Widen: {
      const int32_t a = std::max<int32_t>(1, static_cast<int32_t>(std::lround(d * 0.065)));
      v = {View.First - a, View.Last + a};
      break;
    }
    case RegimeViewStep::Narrow:
      v = {View.First + c, View.Last - c};
      break;
    case RegimeViewStep::Right:
      // The span moves as a whole: it stops at the last bar rather than shrink.
      v.First += std::min(std::max(1, c), N - View.Last);
      v.Last = v.First + d;
      break;
    case RegimeViewStep::Left:
      v.First -= std::min(std::max(1, c), View.First - 1);
      v.Last = v.First + d;
      break;
  }
  // Widening at an edge grows only the other side: 1..50 of 100 becomes -2..53, then 1..53.
  v.First = std::max(1, v.First);
  v.Last = std::min(N, v.Last);
  if (v.Last - v.First + 1 < 5 || v == View) return false;
  View = v;
  return true;
}

void PaintBarWeights(foundation::TCorvaIntegerList& Weights, const foundation::TCorvaDoubleList& Times, double T1,
                     double T2, int32_t Weight) {
  if (T1 > T2) std::swap(T1, T2);
  // Entries beyond the shorter list keep their weights.
  const int32_t n = std::min(Weights.Count(), Times.Count());
  for (int32_t i = 0; i < n; ++i)
    if (Times.Get(i) >= T1 && Times.Get(i) <= T2) Weights.Put(i, Weight);
}

}  // namespace neuralnet
