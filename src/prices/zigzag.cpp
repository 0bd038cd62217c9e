// The turning-point filters of the work column.
//
// Each candidate bar is tested by a forward scan that stops at the first of three events: the
// series passes beyond the candidate (fail), a bar without a next neighbour (fail), or a local
// extreme whose swing beats the threshold (success). Scanning bar by bar costs up to the rest of
// the series per candidate; instead each event is found with a tree of range extremes ("the
// first bar after b whose value lies beyond x"), so a whole filter costs O(n log n) and gives
// the same turning points as the scan.

#include "prices/zigzag.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/time_scale.h"
#include "prices/work_column.h"

namespace prices {
namespace {

using foundation::IsMissing;
using foundation::MissingValue;

bool Present(double x) { return !IsMissing(x); }

constexpr int32_t kNone = std::numeric_limits<int32_t>::max();

// The first position after a given one whose value lies above (or below) a threshold, over
// positions 0..n; positions never set take no part.
class FirstBeyond {
 public:
  FirstBeyond(int32_t N, bool Above) : above_(Above) {
    size_ = 1;
    while (size_ < N + 1) size_ *= 2;
    tree_.assign(2 * static_cast<size_t>(size_), Neutral());
  }
  void Set(int32_t I, double V) { tree_[static_cast<size_t>(size_ + I)] = V; }
  void Build() {
    for (int32_t k = size_ - 1; k >= 1; --k) {
      const double a = tree_[2 * static_cast<size_t>(k)], b = tree_[2 * static_cast<size_t>(k) + 1];
      tree_[static_cast<size_t>(k)] = above_ ? std::max(a, b) : std::min(a, b);
    }
  }
  // The first position > From whose value is beyond Threshold (strictly); kNone when none.
  int32_t After(int32_t From, double Threshold) const {
    return Find(1, 0, size_ - 1, From + 1, Threshold);
  }

 private:
  double Neutral() const {
    return above_ ? -std::numeric_limits<double>::infinity()
                  : std::numeric_limits<double>::infinity();
  }
  bool Beyond(double V, double Threshold) const { return above_ ? V > Threshold : V < Threshold; }
  int32_t Find(int32_t Node, int32_t Lo, int32_t Hi, int32_t From, double Threshold) const {
    if (Hi < From || !Beyond(tree_[static_cast<size_t>(Node)], Threshold)) return kNone;
    if (Lo == Hi) return Lo;
    const int32_t mid = Lo + (Hi - Lo) / 2;
    const int32_t left = Find(2 * Node, Lo, mid, From, Threshold);
    return left != kNone ? left : Find(2 * Node + 1, mid + 1, Hi, From, Threshold);
  }

  bool above_;
  int32_t size_;
  std::vector<double> tree_;
};

// The values one filter compares, each indexed 1..n.
struct SwingValues {
  const double* BottomValue;  // a bottom is a local low of these (Smoothed or Low)
  const double* TopValue;     // a top is a local high of these (Smoothed or High)
  const double* BottomSwing;  // compared at the top that confirms a bottom (Smoothed or High)
  const double* TopSwing;     // compared at the bottom that confirms a top (Smoothed or Low)
  const double* BottomBase;   // the threshold of a bottom is a factor of this (Smoothed or Low)
  const double* TopBase;      // the threshold of a top is this over a factor (Smoothed or High)
};

// The confirmation tests of bottoms and tops.
class SwingSearch {
 public:
  // Source decides the neighbours (present source values), Smoothed which bars a scan visits.
  SwingSearch(const std::vector<double>& Source, const std::vector<double>& Smoothed,
              const SwingValues& Values)
      : n_(static_cast<int32_t>(Source.size()) - 1),
        v_(Values),
        prev_(static_cast<size_t>(n_) + 1, 0),
        next_(static_cast<size_t>(n_) + 1, 0),
        nextVisited_(static_cast<size_t>(n_) + 2, kNone),
        fallBelow_(n_, false),
        riseAbove_(n_, true),
        topConfirms_(n_, true),
        bottomConfirms_(n_, false) {
    for (int32_t i = 1, last = 0; i <= n_; ++i) {
      prev_[static_cast<size_t>(i)] = last;
      if (Present(Source[static_cast<size_t>(i)])) last = i;
    }
    for (int32_t i = n_, first = 0; i >= 1; --i) {
      next_[static_cast<size_t>(i)] = first;
      if (Present(Source[static_cast<size_t>(i)])) {
        if (lastSource_ == 0) lastSource_ = i;
        first = i;
      }
    }
    for (int32_t i = n_; i >= 1; --i)
      nextVisited_[static_cast<size_t>(i)] =
          Present(Smoothed[static_cast<size_t>(i)]) ? i : nextVisited_[static_cast<size_t>(i) + 1];
    for (int32_t i = 1; i <= n_; ++i) {
      if (!Present(Smoothed[static_cast<size_t>(i)])) continue;
      fallBelow_.Set(i, v_.BottomValue[i]);
      riseAbove_.Set(i, v_.TopValue[i]);
      if (IsLocalLow(v_.TopValue, i)) bottomConfirms_.Set(i, v_.TopSwing[i]);
      if (IsLocalHigh(v_.BottomValue, i)) topConfirms_.Set(i, v_.BottomSwing[i]);
    }
    fallBelow_.Build();
    riseAbove_.Build();
    topConfirms_.Build();
    bottomConfirms_.Build();
  }

  int32_t Count() const { return n_; }

  // The bar that confirms a bottom at B (the swing must beat Factor x base), or 0.
  int32_t Bottom(int32_t B, double Factor) const {
    if (!IsBottomCandidate(B)) return 0;
    const int32_t fails = std::min(fallBelow_.After(B, v_.BottomValue[B]), EndOfScan(B));
    const int32_t at = topConfirms_.After(B, Factor * v_.BottomBase[B]);
    return at < fails ? at : 0;
  }
  // The bar that confirms a top at T (the swing must fall below base / Factor), or 0.
  int32_t Top(int32_t T, double Factor) const {
    if (!IsTopCandidate(T)) return 0;
    const int32_t fails = std::min(riseAbove_.After(T, v_.TopValue[T]), EndOfScan(T));
    const int32_t at = bottomConfirms_.After(T, v_.TopBase[T] / Factor);
    return at < fails ? at : 0;
  }

 private:
  bool HasNeighbours(int32_t I) const {
    return prev_[static_cast<size_t>(I)] != 0 && next_[static_cast<size_t>(I)] != 0;
  }
  double Prev(const double* V, int32_t I) const { return V[prev_[static_cast<size_t>(I)]]; }
  double Next(const double* V, int32_t I) const { return V[next_[static_cast<size_t>(I)]]; }
  bool IsLocalLow(const double* V, int32_t I) const {
    return HasNeighbours(I) && V[I] < Prev(V, I) && V[I] <= Next(V, I);
  }
  bool IsLocalHigh(const double* V, int32_t I) const {
    return HasNeighbours(I) && V[I] > Prev(V, I) && V[I] >= Next(V, I);
  }
  bool IsBottomCandidate(int32_t B) const {
    return Present(v_.BottomValue[B]) && IsLocalLow(v_.BottomValue, B);
  }
  bool IsTopCandidate(int32_t T) const {
    return Present(v_.TopValue[T]) && IsLocalHigh(v_.TopValue, T);
  }
  // The first visited bar after B that has no next neighbour: the scan fails there.
  int32_t EndOfScan(int32_t B) const {
    const int32_t from = std::max(B + 1, lastSource_);
    return from <= n_ ? nextVisited_[static_cast<size_t>(from)] : kNone;
  }

  int32_t n_;
  SwingValues v_;
  std::vector<int32_t> prev_, next_;  // nearest bars with a present source value, 0 none
  std::vector<int32_t> nextVisited_;  // first bar >= i with a present smoothed value
  int32_t lastSource_ = 0;
  FirstBeyond fallBelow_, riseAbove_, topConfirms_, bottomConfirms_;
};

enum class Turn { None, AfterBottom, AfterTop };

// The line through the turning points and the walk over the bars that finds them.
class ZigzagWalk {
 public:
  ZigzagWalk(const SwingSearch& Search, TTempArray& Line, const TTempArray& Times)
      : search_(Search), line_(Line), times_(Times) {}

  // Line value at a bottom and at a top.
  const double* BottomEnd = nullptr;
  const double* TopEnd = nullptr;
  // Receives the ratio and duration of every swing drawn by Pass (not by the tail).
  foundation::TCorvaDoubleList* SwingList = nullptr;

  Turn State = Turn::None;
  int32_t Last = 0;  // the last turning bar, 0 none
  int32_t Segments = 0;

  // Tests bars From..n; with Jump the walk goes on just before each confirming bar.
  void Pass(int32_t From, double Factor, bool Jump) {
    for (int32_t b = std::max(From, 1); b <= search_.Count(); ++b) {
      if (State != Turn::AfterBottom) {
        if (const int32_t at = search_.Bottom(b, Factor)) {
          TurnAt(b, Turn::AfterBottom);
          if (Jump) b = at - 1;
        }
      }
      if (State != Turn::AfterTop) {
        if (const int32_t at = search_.Top(b, Factor)) {
          TurnAt(b, Turn::AfterTop);
          if (Jump) b = at - 1;
        }
      }
    }
  }

  // After the last turning bar the line runs to the highest (after a bottom) or lowest (after
  // a top) value of Smoothed that follows, the first of equal ones; its line value is End.
  void Tail(const std::vector<double>& Smoothed, const double* End) {
    if (State == Turn::None) return;
    int32_t best = 0;
    for (int32_t i = Last + 1; i <= search_.Count(); ++i) {
      const double v = Smoothed[static_cast<size_t>(i)];
      if (!Present(v)) continue;
      const double b = best ? Smoothed[static_cast<size_t>(best)] : 0;
      if (!best || (State == Turn::AfterBottom ? v > b : v < b)) best = i;
    }
    if (best) Draw(Last, LastEnd(), best, End[best]);
  }

 private:
  double LastEnd() const { return State == Turn::AfterBottom ? BottomEnd[Last] : TopEnd[Last]; }

  void TurnAt(int32_t B, Turn NewState) {
    const double end = NewState == Turn::AfterBottom ? BottomEnd[B] : TopEnd[B];
    if (Last) {
      const double start = LastEnd();
      Draw(Last, start, B, end);
      ++Segments;
      AddSwing(Last, start, B, end);
    }
    Last = B;
    State = NewState;
  }

  // Line i, A <= i <= B := the straight line in time through (A, VA) and (B, VB).
  void Draw(int32_t A, double VA, int32_t B, double VB) {
    const double ta = times_.Get(A), tb = times_.Get(B);
    for (int32_t i = A; i <= B; ++i)
      line_[i] = static_cast<double>(foundation::LinearInterp(VA, VB, ta, tb, times_.Get(i)));
  }

  void AddSwing(int32_t A, double VA, int32_t B, double VB) {
    if (!SwingList || VA == 0 || VB == 0) return;
    SwingList->Add(std::max(VA, VB) / std::min(VA, VB));
    const double span = times_.Get(B) - times_.Get(A);
    if (span != 0) {
      SwingList->ExtraValue1 += span;
      SwingList->ExtraValue2 += 1;
    }
  }

  const SwingSearch& search_;
  TTempArray& line_;
  const TTempArray& times_;
};

// The steps both filters begin with: the source copied out (the line or the smoothed column
// may be the source itself), the swing list emptied, the line missing, the smoothed column.
std::vector<double> Prepare(const TTempArray& Source, TTempArray& Line,
                            foundation::TCorvaDoubleList* SwingList, TTempArray& Scratch,
                            TTempArray& Smoothed, int32_t Passes) {
  std::vector<double> source(static_cast<size_t>(Source.Count()) + 1, MissingValue);
  std::copy(Source.Items().begin(), Source.Items().end(), source.begin() + 1);
  if (SwingList) {
    SwingList->Clear();
    SwingList->ExtraValue1 = 0;
    SwingList->ExtraValue2 = 0;
  }
  const int32_t n = static_cast<int32_t>(source.size()) - 1;
  Line.SetCount(n);
  Line.Fill(MissingValue);
  Smoothed.SetCount(n);
  std::copy(source.begin() + 1, source.end(), Smoothed.Items().begin());
  Smoothed.Smooth(Passes, SmoothNewSymmetric, Scratch);
  return source;
}

// Values 1..n of a column (missing beyond its Count), index 0 unused.
std::vector<double> Values(const TTempArray& Column, int32_t N) {
  std::vector<double> v(static_cast<size_t>(N) + 1, MissingValue);
  for (int32_t i = 1; i <= N; ++i) v[static_cast<size_t>(i)] = Column.Get(i);
  return v;
}

}  // namespace

void TTempArray::Zigzag(TTempArray& Line, foundation::TCorvaDoubleList* SwingList,
                        TTempArray& Scratch, TTempArray& Smoothed, const TTempArray& Times,
                        int32_t Passes, double CriticalChange) const {
  const std::vector<double> source = Prepare(*this, Line, SwingList, Scratch, Smoothed, Passes);
  const int32_t n = static_cast<int32_t>(source.size()) - 1;
  const std::vector<double> s = Values(Smoothed, n);
  // The line runs through the source values; a turning bar whose source value is missing (one
  // filled by the smoothing) takes its smoothed value.
  std::vector<double> ends(source);
  for (int32_t i = 1; i <= n; ++i)
    if (IsMissing(ends[static_cast<size_t>(i)]))
      ends[static_cast<size_t>(i)] = s[static_cast<size_t>(i)];
  const SwingSearch search(source, s, {s.data(), s.data(), s.data(), s.data(), s.data(), s.data()});
  ZigzagWalk walk(search, Line, Times);
  walk.BottomEnd = walk.TopEnd = ends.data();
  walk.Pass(1, 1 + CriticalChange / 100, false);
  walk.Tail(s, ends.data());
}

void TTempArray::ZigzagSmoothed(TTempArray& Line, foundation::TCorvaDoubleList* SwingList,
                                const TTempArray& Low, const TTempArray& High, TTempArray& Scratch,
                                TTempArray& Smoothed, const TTempArray& Times, bool Mode,
                                int32_t Passes, double CriticalChange,
                                const PriceSettings& Settings) const {
  const std::vector<double> source = Prepare(*this, Line, SwingList, Scratch, Smoothed, Passes);
  if (!Mode) return;
  const int32_t n = static_cast<int32_t>(source.size()) - 1;
  const std::vector<double> s = Values(Smoothed, n);
  const std::vector<double> h = Values(High, n);
  const std::vector<double> l = Values(Low, n);
  const bool onHighLow = Settings.Zigzag_Algorithm == 1;
  const SwingValues values{l.data(),
                           h.data(),
                           onHighLow ? h.data() : s.data(),
                           onHighLow ? l.data() : s.data(),
                           onHighLow ? l.data() : s.data(),
                           onHighLow ? h.data() : s.data()};
  const SwingSearch search(source, s, values);
  ZigzagWalk walk(search, Line, Times);
  walk.BottomEnd = l.data();
  walk.TopEnd = h.data();
  walk.SwingList = SwingList;
  const auto factor = [&](double Share) { return Share * CriticalChange / 100 + 1; };
  walk.Pass(1, factor(1), onHighLow);
  // The last swing, not yet confirmed, needs only a share of the critical change.
  if (walk.Segments > 0) walk.Pass(walk.Last, factor(Settings.LastSwingPercent / 100.0), onHighLow);
  walk.Tail(s, s.data());
}

}  // namespace prices
