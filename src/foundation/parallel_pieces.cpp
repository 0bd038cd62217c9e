#include "foundation/parallel_pieces.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace foundation {
namespace {

constexpr int64_t ParallelWorkThreshold = 1 << 20;

// Pieces a thread's run is cut into: enough that the threads left free can share the run of a
// slow one, few enough that a piece stays long against the cost of handing it out.
constexpr int64_t PiecesPerThread = 64;

constexpr auto WatchInterval = std::chrono::milliseconds(30);

using Watch = std::function<bool(int64_t)>;

// The cores this process may run on (fewer than the machine's when it is pinned to some).
unsigned UsableCores() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

// The next piece of a thread's run; threads that take from another's run share its counter.
struct alignas(64) RunCursor {
  std::atomic<int64_t> Next{0};
  int64_t End = 0;
};

// Worker threads started on first use and kept until the program ends. Each call opens a round:
// the workers that come while it is open join it, every thread takes pieces until none is left,
// and the caller closes the round and waits only for the workers that joined. A worker that has
// left a round watches for the next one for a short while before it sleeps, so that the rounds
// of a computation that makes many of them find their workers awake; joining and leaving a
// round take no lock.
class WorkerPool {
 public:
  static WorkerPool& Instance() {
    static WorkerPool pool;
    return pool;
  }

  int64_t Threads() const { return static_cast<int64_t>(threads_.size()) + 1; }

  // False (nothing done, Finished untouched) when there are no workers or another call is using
  // them. Finished := the watch never answered false.
  bool TryRun(int64_t Count, const PieceBody& body, const Watch* between, bool& Finished) {
    bool idle = false;
    if (threads_.empty() || !busy_.compare_exchange_strong(idle, true)) return false;
    const int64_t threads = Threads();
    const int64_t pieces = std::min(Count, threads * PiecesPerThread);
    // The round, written before it opens (a worker reads it only after seeing it open).
    body_ = &body;
    count_ = Count;
    pieces_ = pieces;
    for (int64_t t = 0; t < threads; ++t) {
      cursors_[t].Next.store(pieces * t / threads, std::memory_order_relaxed);
      cursors_[t].End = pieces * (t + 1) / threads;
    }
    done_.store(0, std::memory_order_relaxed);
    stop_.store(false, std::memory_order_relaxed);
    auto watch = [&] {
      if (between && !(*between)(done_.load(std::memory_order_acquire)))
        stop_.store(true, std::memory_order_relaxed);
    };
    // A watched walk starts with the calling thread's first piece alone, so that a Break
    // pressed at once costs that piece only.
    if (between) {
      RunPiece(Claim(0));
      watch();
    }
    if (!stop_.load(std::memory_order_relaxed)) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        open_.store(true);
        generation_.fetch_add(1);
      }
      wake_.notify_all();
      for (int64_t p; (p = Claim(0)) >= 0;) {
        RunPiece(p);
        watch();
      }
    }
    open_.store(false);
    // The workers still inside the round: a moment's watch, then a wait.
    for (int k = 0; k < kCallerSpins && joined_.load() > 0; ++k) Relax(k);
    std::unique_lock<std::mutex> lock(mutex_);
    while (joined_.load() > 0) {
      if (!between) {
        left_.wait(lock);
        continue;
      }
      if (left_.wait_for(lock, WatchInterval) == std::cv_status::timeout &&
          !stop_.load(std::memory_order_relaxed)) {
        lock.unlock();
        watch();
        lock.lock();
      }
    }
    Finished = !stop_.load(std::memory_order_relaxed);
    lock.unlock();
    busy_.store(false);
    return true;
  }

 private:
  // How long a worker watches for the next round before it sleeps, and how many steps the
  // caller watches its workers leave before it waits.
  static constexpr auto kWorkerWatch = std::chrono::microseconds(200);
  static constexpr int kCallerSpins = 4096;

  WorkerPool() {
    const unsigned cores = UsableCores();
    cursors_ = std::make_unique<RunCursor[]>(cores);
    for (unsigned i = 1; i < cores; ++i) {
      try {
        threads_.emplace_back([this, i] { Serve(i); });
      } catch (const std::system_error&) {
        break;  // fewer workers, then
      }
    }
  }

  ~WorkerPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_workers_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // A step of a busy watch: the processor is let go now and then, so that a watch never holds
  // up a thread the machine has no core for.
  static void Relax(int Step) {
    if (Step % 64 == 63) std::this_thread::yield();
  }

  // A piece not yet started: first from the thread's own run, then from the runs after it;
  // -1 when none is left or the round stops.
  int64_t Claim(int64_t thread) {
    const int64_t threads = Threads();
    for (int64_t k = 0; k < threads; ++k) {
      if (stop_.load(std::memory_order_relaxed)) return -1;
      RunCursor& run = cursors_[(thread + k) % threads];
      if (run.Next.load(std::memory_order_relaxed) >= run.End) continue;
      const int64_t p = run.Next.fetch_add(1, std::memory_order_relaxed);
      if (p < run.End) return p;
    }
    return -1;
  }

  void RunPiece(int64_t p) {
    const int64_t first = count_ * p / pieces_, last = count_ * (p + 1) / pieces_;
    (*body_)(first, last);
    done_.fetch_add(last - first, std::memory_order_release);
  }

  // Waits for a round after generation Seen: watching for a while, then asleep. False when the
  // program ends.
  bool AwaitRound(uint64_t Seen) {
    const auto until = std::chrono::steady_clock::now() + kWorkerWatch;
    for (int k = 0;; ++k) {
      if (stop_workers_.load()) return false;
      if (generation_.load() != Seen) return true;
      if (k % 64 == 63 && std::chrono::steady_clock::now() >= until) break;
      Relax(k);
    }
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [&] { return stop_workers_.load() || generation_.load() != Seen; });
    return !stop_workers_.load();
  }

  void Serve(int64_t thread) {
    uint64_t seen = 0;
    while (AwaitRound(seen)) {
      seen = generation_.load();
      // Counted in before the round is looked at, so that the caller that closes it waits for
      // this thread if it takes part; a round found closed is left at once.
      joined_.fetch_add(1);
      if (open_.load())
        for (int64_t p; (p = Claim(thread)) >= 0;) RunPiece(p);
      if (joined_.fetch_sub(1) == 1) {
        std::lock_guard<std::mutex> lock(mutex_);
        left_.notify_one();
      }
    }
  }

  std::vector<std::thread> threads_;
  std::unique_ptr<RunCursor[]> cursors_;
  std::atomic<bool> busy_{false};  // one call at a time
  std::mutex mutex_;
  std::condition_variable wake_, left_;
  // The open round; written by the caller before it opens.
  const PieceBody* body_ = nullptr;
  int64_t count_ = 0, pieces_ = 0;
  std::atomic<int64_t> done_{0};
  std::atomic<bool> stop_{false};
  // Opened and counted on (sequentially consistent): a worker counts itself in, then looks at
  // open_; the caller closes open_, then waits for joined_ to come back to 0.
  std::atomic<bool> open_{false};
  std::atomic<int> joined_{0};
  std::atomic<uint64_t> generation_{0};  // one more with each round opened
  std::atomic<bool> stop_workers_{false};
};

bool Parallel(int64_t Count, int64_t Work) {
  return Count > 1 && Work >= ParallelWorkThreshold;
}

}  // namespace

int64_t ParallelPieces() { return WorkerPool::Instance().Threads(); }

void ForPieces(int64_t Count, int64_t Work, const PieceBody& body) {
  if (Count <= 0) return;
  bool finished = true;
  if (Parallel(Count, Work) && WorkerPool::Instance().TryRun(Count, body, nullptr, finished))
    return;
  body(0, Count);
}

bool ForPieces(int64_t Count, int64_t Work, const PieceBody& body, const Watch& Between) {
  if (Count <= 0) return true;
  bool finished = true;
  if (Parallel(Count, Work) && WorkerPool::Instance().TryRun(Count, body, &Between, finished))
    return finished;
  // On one thread, pieces of about a hundredth and at least 64 indices, with the watch between
  // them (a small walk does not redraw its progress at every index).
  const int64_t step = std::max<int64_t>(64, Count / 100);
  for (int64_t first = 0; first < Count; first += step) {
    const int64_t last = std::min(Count, first + step);
    body(first, last);
    if (!Between(last)) return false;
  }
  return true;
}

}  // namespace foundation
