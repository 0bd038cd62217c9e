#pragma once
// Several cores for one long computation. A loop whose indices are independent of each other
// hands its index range to ForPieces, which cuts it into consecutive pieces and runs them at
// once on the program's worker threads and the calling thread. Every index is computed by the
// same code in the same order whichever thread runs it, so the result never depends on the
// number of cores nor on which thread took which piece.
//
// Each thread owns a run of consecutive pieces and walks it from its start; a thread that has
// finished its own run takes pieces not yet started from the others' runs. So a thread slowed
// down by other programs on the machine leaves the rest of its run to the threads that are free,
// and the call ends when the work ends, not when the slowest thread ends.

#include <cstdint>
#include <functional>

namespace foundation {

using PieceBody = std::function<void(int64_t, int64_t)>;

// Calls Body(First, Last) for consecutive pieces [First, Last) covering [0, Count) and returns
// when all are done. Work is the number of inner steps in all: below about a million the calling
// thread does the whole range itself, as it does when the workers are busy with another call
// (or Body itself calls ForPieces). Body must not throw.
void ForPieces(int64_t Count, int64_t Work, const PieceBody& Body);

// The same with a watch on the calling thread: after each piece the calling thread finishes, and
// about every 30 ms while it waits for the other threads, it calls Between(Done) with the number
// of indices done so far by all threads (whole pieces, so it grows in steps up to Count). The
// calling thread does the first piece alone and asks Between before the others start, so the
// watch is always asked at least once. When Between answers false no further piece starts and
// the call answers false once the pieces already started are done; else it answers true, every
// index done. The other threads go on inside Body while Between runs, so Between (and whatever
// messages it lets run) must not change what Body reads or writes.
bool ForPieces(int64_t Count, int64_t Work, const PieceBody& Body,
               const std::function<bool(int64_t)>& Between);

// The number of threads that share a large call when the workers are free: the worker threads
// (one fewer than the cores this process may run on) and the calling thread. A call with Count
// equal to it starts each thread on a piece of its own, the same piece at every call; a thread
// that is done takes a piece another thread has not started yet.
int64_t ParallelPieces();

}  // namespace foundation
