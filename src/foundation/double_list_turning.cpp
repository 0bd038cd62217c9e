// Turning points of a numeric series: bottoms, tops and the zigzag marking.
//
// IsBottom and IsTop scan the series directly. FirstBottom and MarkTurningPoints test many
// candidates against the same series, so they answer each test in logarithmic time from
// precomputed neighbours and range extremes, giving the same answers as the direct scans.

#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/typed_lists.h"

namespace foundation {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

inline bool Present(double v) { return !IsMissing(v); }

// Range extremes over the present items (missing items are neutral), bottom-up segment tree.
class RangeExtremes {
 public:
  RangeExtremes(std::span<const double> v, bool maximum)
      : n_(v.size()), max_(maximum), tree_(2 * v.size()) {
    const double neutral = max_ ? -kInf : kInf;
    for (size_t i = 0; i < n_; ++i) tree_[n_ + i] = Present(v[i]) ? v[i] : neutral;
    for (size_t i = n_ - 1; i >= 1 && i < n_; --i) tree_[i] = Pick(tree_[2 * i], tree_[2 * i + 1]);
  }
  // Extreme over lo..hi inclusive; the neutral value for an empty range.
  double Query(int64_t lo, int64_t hi) const {
    double r = max_ ? -kInf : kInf;
    if (lo > hi) return r;
    for (size_t l = lo + n_, h = hi + n_ + 1; l < h; l >>= 1, h >>= 1) {
      if (l & 1) r = Pick(r, tree_[l++]);
      if (h & 1) r = Pick(r, tree_[--h]);
    }
    return r;
  }

 private:
  double Pick(double a, double b) const { return max_ ? std::max(a, b) : std::min(a, b); }
  size_t n_;
  bool max_;
  std::vector<double> tree_;
};

// For every present item, the index of the next present item strictly below (lower = true) or
// strictly above it; the item count when there is none.
std::vector<int32_t> NextBeyond(std::span<const double> v, bool lower) {
  const int32_t n = static_cast<int32_t>(v.size());
  std::vector<int32_t> next(v.size(), n);
  std::vector<int32_t> stack;
  for (int32_t i = n - 1; i >= 0; --i) {
    if (!Present(v[i])) continue;
    while (!stack.empty() && (lower ? v[stack.back()] >= v[i] : v[stack.back()] <= v[i]))
      stack.pop_back();
    if (!stack.empty()) next[i] = stack.back();
    stack.push_back(i);
  }
  return next;
}

// Answers the forward half of IsBottom / IsTop for any index.
class TurningScanner {
 public:
  explicit TurningScanner(std::span<const double> v)
      : v_(v),
        next_lower_(NextBeyond(v, true)),
        next_higher_(NextBeyond(v, false)),
        mins_(v, false),
        maxs_(v, true) {}

  // Going forward from present item i, an item at or above v + swing comes before one below v:
  // every present item before the next lower one is at least v, so the highest of them decides.
  bool BottomConfirmed(int32_t i, double swing) const {
    return maxs_.Query(i + 1, next_lower_[i] - 1) >= v_[i] + swing;
  }
  bool TopConfirmed(int32_t i, double swing) const {
    return mins_.Query(i + 1, next_higher_[i] - 1) <= v_[i] - swing;
  }

  int32_t FirstBottom(int32_t from, double swing) const {
    double lowest = kInf;  // of the present items in from..index-1
    for (int32_t i = std::max(from, 0); i < static_cast<int32_t>(v_.size()); ++i) {
      const double v = v_[i];
      if (!Present(v)) continue;
      if (v <= lowest && BottomConfirmed(i, swing)) return i;
      lowest = std::min(lowest, v);
    }
    return -1;
  }

 private:
  std::span<const double> v_;
  std::vector<int32_t> next_lower_, next_higher_;
  RangeExtremes mins_, maxs_;
};

}  // namespace

bool TCorvaDoubleList::IsBottom(int32_t From, int32_t Index, double Swing) const {
  if (!InList(Index) || !Present(items_[Index])) return false;
  const double v = items_[Index];
  for (int32_t j = std::max(From, 0); j < Index; ++j)
    if (Present(items_[j]) && items_[j] < v) return false;
  for (int32_t j = Index + 1; j < Count(); ++j) {
    const double w = items_[j];
    if (!Present(w)) continue;
    if (w < v) return false;
    if (w >= v + Swing) return true;
  }
  return false;
}

bool TCorvaDoubleList::IsTop(int32_t From, int32_t Index, double Swing) const {
  if (!InList(Index) || !Present(items_[Index])) return false;
  const double v = items_[Index];
  for (int32_t j = std::max(From, 0); j < Index; ++j)
    if (Present(items_[j]) && items_[j] > v) return false;
  for (int32_t j = Index + 1; j < Count(); ++j) {
    const double w = items_[j];
    if (!Present(w)) continue;
    if (w > v) return false;
    if (w <= v - Swing) return true;
  }
  return false;
}

int32_t TCorvaDoubleList::FirstBottom(int32_t From, double Swing) const {
  if (items_.empty()) return -1;
  return TurningScanner(items_).FirstBottom(From, Swing);
}

void TCorvaDoubleList::MarkTurningPoints(int32_t From, int32_t To, double Swing,
                                         TCorvaIntegerList& Marks) const {
  Marks.Clear();
  Marks.Reserve(Count());
  for (int32_t i = 0; i < Count(); ++i) Marks.Add(0);
  if (items_.empty()) return;

  const TurningScanner scanner(items_);
  int32_t anchor = scanner.FirstBottom(From, Swing);
  if (anchor == -1 || anchor > To) return;
  Marks.Put(anchor, -1);
  bool looking_for_top = true;
  // The extreme of the present items from the anchor up to the item before the candidate: a
  // top may have nothing above it since the anchor, a bottom nothing below it.
  double extreme = items_[anchor];
  const int32_t last = std::min(To, Count() - 1);
  for (int32_t c = anchor + 1; c <= last; ++c) {
    const double v = items_[c];
    if (!Present(v)) continue;
    if (looking_for_top ? (v >= extreme && scanner.TopConfirmed(c, Swing))
                        : (v <= extreme && scanner.BottomConfirmed(c, Swing))) {
      Marks.Put(c, looking_for_top ? 1 : -1);
      looking_for_top = !looking_for_top;
      extreme = v;
      continue;
    }
    extreme = looking_for_top ? std::max(extreme, v) : std::min(extreme, v);
  }
}

}  // namespace foundation
