/*
 * Evaluates one state over the model's grid as a byte per bar, then folds those bytes into runs in
 * a single pass from left to right.
 */
#include "eventtests/hypothesis_runs.h"

#include "models/find_dynamic.h"

namespace eventtests {

std::vector<uint8_t> StateHoldingBars(models::TFindDynamic& Model, const events::EventRecord& Event,
                                      const events::ScanSettings& Scan) {
  std::vector<uint8_t> holds(static_cast<size_t>(std::max(0, Model.DynBarCount())), 0);
  for (int32_t bar = 1; bar <= Model.DynBarCount(); ++bar)
    holds[static_cast<size_t>(bar - 1)] = Model.EventHappensAt(bar, Event, nullptr, Scan) ? 1 : 0;
  return holds;
}

std::vector<HoldingRun> HoldingRuns(const std::vector<uint8_t>& Holds) {
  std::vector<HoldingRun> runs;
  const auto n = static_cast<int32_t>(Holds.size());
  for (int32_t bar = 1; bar <= n;) {
    if (!Holds[static_cast<size_t>(bar - 1)]) {
      ++bar;
      continue;
    }
    HoldingRun run{.First = bar};
    while (bar <= n && Holds[static_cast<size_t>(bar - 1)]) ++bar;
    run.Open = bar > n;
    // Holds 0,1,1,0 gives First 2 and End 4; with 0,1,1 the scan stops at 4, past n = 3, so End is
    // pulled back to 3.
    run.End = run.Open ? n : bar;
    runs.push_back(run);
  }
  return runs;
}

}  // namespace eventtests
