#pragma once
// What a training run of a neural-net window decides at each step besides the net's own
// arithmetic: the bar it trains on (by the training regime), the inputs multiframe training
// keeps out of the step, and whether the step refreshes the view.

#include <cstdint>

#include "foundation/bit_array.h"
#include "foundation/double_list.h"
#include "foundation/random_generator.h"
#include "neuralnet/training_regime.h"

namespace neuralnet {

class TInputs;

// The bar of one step, within FirstBar..L (time-axis indices, L the learning-bound cursor's):
// kind 0 and 3 uniform over FirstBar..L, kind 1 uniform over the last RegimeBars bars, kind 2
// over the same bars with weights rising linearly from 1 to 10,000,000, kind 4 by the regime's
// per-bar weights; another kind gives FirstBar.
int32_t PickTrainingBar(const TTrainingRegime& Regime, foundation::RandomGenerator& Random,
                        int32_t FirstBar, int32_t L);

// Mask := the inputs kept out of a multiframe step on bar A with the cursor at B: an input whose
// cycle (in centuries) times the regime's smoothing is shorter than the time from A to B, or
// whose cycle in bars times the smoothing is shorter than the bars from A to B. Empty for the
// other kinds.
void MultiframeMask(foundation::TCorvaBits& Mask, const TTrainingRegime& Regime,
                    const TInputs& Inputs, const foundation::TCorvaDoubleList& Times, int32_t A,
                    int32_t B);

// How a training run was started.
struct TrainingRunKind {
  bool FromCode = false;     // by code (opening a net, a script), not by the button
  bool BackTesting = false;  // a pass of a back-testing run
};
// Step Step of a run of Count steps refreshes the view: every max(300, Every) steps when not
// back testing; the last step of a run from code; when back testing every Count div 3 steps and
// the last (only the last when Count is below 3).
bool RefreshDue(int64_t Step, int64_t Count, int32_t Every, TrainingRunKind Kind);

}  // namespace neuralnet
