#pragma once
// The walk of the long grid loops (positions, event series): the bars are walked in rounds of
// about a hundredth of the range each, and within a round the threads take short runs of
// consecutive bars as they come free, so a thread held up by other programs on the machine
// holds the round up by one short run at most. Between rounds the calling thread alone reports
// progress, lets messages run and looks at Break. Each bar is computed by the same code whichever
// thread takes it, so the result does not depend on the threads.

#include <cstdint>
#include <functional>

namespace models {

// Calls Body(First, Last) for runs [First, Last) that together cover [Begin, End) once, on the
// worker threads when Parallel (and the range is large enough), else on the calling thread.
// After every round Between(Done) is called on the calling thread with the number of bars done
// so far; when it answers false the walk stops there (and answers false). True when every bar
// was walked.
bool WalkBars(int64_t Begin, int64_t End, bool Parallel, int64_t WorkPerBar,
              const std::function<void(int64_t, int64_t)>& Body,
              const std::function<bool(int64_t)>& Between);

}  // namespace models
