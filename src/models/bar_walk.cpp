#include "models/bar_walk.h"

#include <algorithm>
#include <atomic>

#include "foundation/parallel_pieces.h"

namespace models {

bool WalkBars(int64_t Begin, int64_t End, bool Parallel, int64_t WorkPerBar,
              const std::function<void(int64_t, int64_t)>& Body,
              const std::function<bool(int64_t)>& Between) {
  const int64_t count = End - Begin;
  if (count <= 0) return true;
  const int64_t threads = Parallel ? std::max<int64_t>(foundation::ParallelPieces(), 1) : 1;
  // Rounds of about a hundredth of the walk, at least 64 bars; some sixteen runs a thread in
  // each, of at least 8 bars (a run reads the position records of its bars and of the three
  // around them).
  const int64_t round = std::max<int64_t>(count / 100, 64);
  const int64_t run = std::max<int64_t>(8, round / (16 * threads));
  for (int64_t first = Begin; first < End; first += round) {
    const int64_t last = std::min(End, first + round);
    std::atomic<int64_t> next{first};
    auto take = [&](int64_t, int64_t) {
      for (int64_t a; (a = next.fetch_add(run, std::memory_order_relaxed)) < last;)
        Body(a, std::min(a + run, last));
    };
    if (threads > 1) foundation::ForPieces(threads, (last - first) * WorkPerBar, take);
    else take(0, 1);
    if (!Between(last - Begin)) return false;
  }
  return true;
}

}  // namespace models
