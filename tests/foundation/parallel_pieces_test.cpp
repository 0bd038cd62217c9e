#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/parallel_pieces.h"

using foundation::ForPieces;

namespace {

constexpr int64_t kLarge = int64_t{1} << 24;  // work enough for the worker threads

// How often each index was walked, and whether every piece was a proper consecutive range.
struct Coverage {
  explicit Coverage(int64_t Count) : visits(static_cast<size_t>(Count)) {}
  std::vector<std::atomic<int>> visits;
  std::atomic<bool> badPiece{false};
  std::atomic<int64_t> done{0};

  void Walk(int64_t first, int64_t last) {
    if (!(0 <= first && first < last && last <= static_cast<int64_t>(visits.size())))
      badPiece = true;
    for (int64_t i = first; i < last; ++i) visits[static_cast<size_t>(i)]++;
    done += last - first;
  }
  int64_t Walked(int times) const {
    int64_t n = 0;
    for (const auto& v : visits) n += v.load() == times;
    return n;
  }
};

TEST(ForPieces, EveryIndexOnceInConsecutivePieces) {
  const int64_t threads = foundation::ParallelPieces();
  ASSERT_GE(threads, 1);
  struct Case {
    int64_t count, work;
  };
  const Case cases[] = {{1, kLarge},           {2, kLarge},      {threads, kLarge},
                        {threads + 1, kLarge}, {1000, kLarge},   {100003, kLarge},
                        {threads * 40 + 7, kLarge}, {100003, 10}, {0, kLarge}};
  for (const Case& c : cases) {
    for (const bool watched : {false, true}) {
      Coverage cover(c.count);
      const auto caller = std::this_thread::get_id();
      int64_t lastSeen = 0;
      bool backwards = false, offThread = false;
      auto body = [&](int64_t a, int64_t b) { cover.Walk(a, b); };
      bool finished = true;
      if (watched) {
        finished = ForPieces(c.count, c.work, body, [&](int64_t done) {
          backwards |= done < lastSeen || done > c.count;
          offThread |= std::this_thread::get_id() != caller;
          lastSeen = done;
          return true;
        });
      } else {
        ForPieces(c.count, c.work, body);
      }
      SCOPED_TRACE(testing::Message() << "count " << c.count << " work " << c.work
                                      << (watched ? " watched" : ""));
      EXPECT_TRUE(finished);
      EXPECT_FALSE(cover.badPiece);
      EXPECT_EQ(cover.Walked(1), c.count);
      EXPECT_FALSE(backwards);
      EXPECT_FALSE(offThread);
    }
  }
}

// A thread stalled in its first piece does not hold up the rest: the other threads take the
// pieces of its run it has not started, so every other index is done while it waits.
// Many short rounds in a row, watched and not, as a computation of many steps makes them: every
// index of every round once, and no round ends before its pieces do.
TEST(ForPieces, RoundsInQuickSuccessionEachWalkEveryIndexOnce) {
  const int64_t count = 997;
  for (int round = 0; round < 3000; ++round) {
    Coverage cover(count);
    const auto walk = [&](int64_t a, int64_t b) { cover.Walk(a, b); };
    if (round % 3 == 2)
      EXPECT_TRUE(ForPieces(count, kLarge, walk, [](int64_t) { return true; }));
    else
      ForPieces(count, kLarge, walk);
    ASSERT_EQ(cover.done.load(), count) << round;
    ASSERT_EQ(cover.Walked(1), count) << round;
    ASSERT_FALSE(cover.badPiece) << round;
  }
}

TEST(ForPieces, AStalledThreadLeavesItsPiecesToTheOthers) {
  if (foundation::ParallelPieces() < 2) GTEST_SKIP() << "one core";
  const int64_t count = 64000;
  Coverage cover(count);
  std::atomic<bool> othersDone{false};
  ForPieces(count, kLarge, [&](int64_t a, int64_t b) {
    if (a == 0) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (cover.done.load() < count - b && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      othersDone = cover.done.load() == count - b;
    }
    cover.Walk(a, b);
  });
  EXPECT_TRUE(othersDone);
  EXPECT_EQ(cover.Walked(1), count);
}

// The watch answering false: no piece starts after it, the call answers false, the watch is not
// asked again, and no index was walked twice. A body that calls ForPieces itself gets its range
// done on its own thread.
TEST(ForPieces, AWatchStopsTheWalkAndCallsNestOnOneThread) {
  const int64_t count = 200000;
  Coverage cover(count);
  std::atomic<int> asked{0};
  std::atomic<bool> nestedWrong{false};
  const auto caller = std::this_thread::get_id();
  const bool finished = ForPieces(
      count, kLarge,
      [&](int64_t a, int64_t b) {
        const auto outer = std::this_thread::get_id();
        ForPieces(b - a, kLarge, [&](int64_t x, int64_t y) {
          if (std::this_thread::get_id() != outer) nestedWrong = true;
          cover.Walk(a + x, a + y);
        });
        // The other threads slowly, so that the calling thread's first piece ends long before
        // the walk could.
        if (outer != caller) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      },
      [&](int64_t) {
        ++asked;
        return false;
      });
  EXPECT_FALSE(finished);
  EXPECT_EQ(asked.load(), 1);
  EXPECT_FALSE(nestedWrong);
  EXPECT_FALSE(cover.badPiece);
  EXPECT_EQ(cover.Walked(2), 0);
  EXPECT_LT(cover.Walked(1), count);
  EXPECT_GT(cover.Walked(1), 0);
}

}  // namespace
