#pragma once
// The edits of a training regime that windows and scripts make: the regime setters of the
// neural-net window's operations, the view steps of the regime window's weight picture, and the
// painting of per-bar weights over a span of time.

#include <cstdint>

#include "foundation/double_list.h"
#include "foundation/typed_lists.h"
#include "neuralnet/training_regime.h"

namespace neuralnet {

// Kind "All Price Bars".
void SetAllBarsRegime(TTrainingRegime& Regime);
// Kind "Use Last %x Price Bars before LBC" with N bars; when Fallback is not -1 and N reaches
// the cursor's time-axis index LbcIndex (there are not that many bars before it), Fallback bars.
void SetLastBarsRegime(TTrainingRegime& Regime, int32_t N, int32_t Fallback, int32_t LbcIndex);
// Kind "Multiframe Training"; the memory becomes Memory unless that is missing (1e10).
void SetMultiframeRegime(TTrainingRegime& Regime, double Memory);

// The bars First..Last (of 1..N) the weight picture shows.
struct RegimeView {
  int32_t First = 1;
  int32_t Last = 1;
  friend bool operator==(const RegimeView&, const RegimeView&) = default;
};

// The view buttons over a grid of N bars. Each keeps First >= 1 and Last <= N and refuses (false,
// the view unchanged) a view of fewer than 5 bars or no change at all.
enum class RegimeViewStep { Whole, Widen, Narrow, Right, Left };
bool StepRegimeView(RegimeView& View, RegimeViewStep Step, int32_t N);

// Every bar whose moment lies within [T1, T2] (either order) gets Weight.
void PaintBarWeights(foundation::TCorvaIntegerList& Weights, const foundation::TCorvaDoubleList& Times, double T1,
                     double T2, int32_t Weight);

}  // namespace neuralnet
