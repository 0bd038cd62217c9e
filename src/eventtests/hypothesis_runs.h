#pragma once
// Where one hypothesis holds over the model's grid, for its info chart: the bars where a state
// holds and their runs.

#include <cstdint>
#include <vector>

#include "events/event_record.h"

namespace events {
struct ScanSettings;
}
namespace models {
class TFindDynamic;
}

namespace eventtests {

// One run of holding bars: it opens at First and closes at End, the first bar where the state
// no longer holds; a run still holding at the last grid bar ends there and is Open (the grid
// reaches into the future, so this is the run that looks furthest ahead).
struct HoldingRun {
  int32_t First = 0;
  int32_t End = 0;
  bool Open = false;
};

// Holds[b - 1] is 1 where the state Event holds at grid bar b (bars 1..DynBarCount).
std::vector<uint8_t> StateHoldingBars(models::TFindDynamic& Model, const events::EventRecord& Event,
                                      const events::ScanSettings& Scan);
// The runs of Holds (bar b at Holds[b - 1]) in bar order.
std::vector<HoldingRun> HoldingRuns(const std::vector<uint8_t>& Holds);

}  // namespace eventtests
