#pragma once
// The values of a net's inputs at every index of its time axis ("Calculating Events"): each
// input's event is scanned at the moment of every index against the model's per-point positions,
// the continuous inputs are normalised, and with a minimum number of occurrences the inputs that
// occur too seldom before the learning-bound cursor are disabled.
//
// The indices are computed in rounds of consecutive indices: within a round every index is
// scanned on the worker threads, then every input stores its round in index order; so the
// stored values are those of one thread whatever the number of threads.

#include <cstdint>
#include <functional>
#include <vector>

#include "events/event_scan.h"
#include "foundation/double_list.h"
#include "foundation/object_set.h"
#include "foundation/outcome.h"
#include "neuralnet/net_inputs.h"

namespace models {
class TFindDynamic;
}
namespace prices {
class TPrice_Ev_Abstract;
}

namespace neuralnet {

enum InputCalculationFailure : int {
  InputsKindRefused = 1,  // an input of a kind that is not evaluated (the scan's message)
  InputsStopped = 2,      // the progress answered stop (no message)
};

struct NetInputsRun {
  const models::TFindDynamic& Model;     // the grid with its per-point positions
  const foundation::TCorvaDoubleList& Times;  // the moment of every time-axis index
  prices::TPrice_Ev_Abstract* PriceEvents = nullptr;
  int32_t LbcIndex = 0;        // the time-axis index of the learning-bound cursor
  int32_t MinOccurrences = 0;  // below 2: every input enabled
  bool UseWorkerThreads = true;
  // Called between rounds with the percent done (and once per stage with 0); false stops the
  // calculation. None: it runs to its end.
  std::function<bool(int Stage, int Percent)> Progress;
};

// The stages the progress is told about.
enum InputCalculationStage : int { StageCalculating = 0, StageNormalizing = 1, StageRanging = 2 };

// An input whose event needs, at the moments scanned, objects the model's grid holds no
// positions of (an object the grid does not compute: the extra bodies without them, the house
// cusps of a daily history ...), and those objects.
struct LeftOutInput {
  int32_t Index = 0;
  foundation::ObjectSet Missing;
};
// The object slots the grid has positions of: a longitude (geocentric or heliocentric) at its
// first and at its last bar.
foundation::ObjectSet GridObjects(const models::TFindDynamic& Model);
// The inputs, in order, whose transit objects are not all among the grid's.
std::vector<LeftOutInput> InputsNeedingUncomputedObjects(const TInputs& Inputs, const models::TFindDynamic& Model);

// Every input's store for Times.Count() indices, each index's value, then Normalize and the
// occurrence test. An input of InputsNeedingUncomputedObjects is left out: never scanned, its
// store empty and the input disabled. The moment of index q is Times[q]; its positions are those of grid points
// c - 1 .. c + 2, c the grid point of the moment (the last one for a moment outside the grid);
// its price bar q + 1; the natal side chart 1; the step the price series' bar step.
foundation::Outcome CalculateNetInputs(TInputs& Inputs, const NetInputsRun& Run,
                                       const events::ScanSettings& Settings);

}  // namespace neuralnet
