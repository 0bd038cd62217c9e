#include "foundation/typed_lists.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "foundation/polyline_runs.h"

namespace foundation {

// ---------------------------------------------------------------------------------------------
// TCorvaIntegerList

TCorvaIntegerList TCorvaIntegerList::CreateCopy(const TCorvaIntegerList& Source) {
  TCorvaIntegerList copy;
  copy.Reserve(Source.Count());
  for (int32_t v : Source.items_) copy.Add(v);
  return copy;
}

void TCorvaIntegerList::Fill(int32_t Value) { std::fill(items_.begin(), items_.end(), Value); }

int64_t TCorvaIntegerList::Sum() const {
  int64_t sum = 0;
  for (int32_t v : items_) sum += v;
  return sum;
}

int32_t TCorvaIntegerList::IndexOf(int32_t Value) const {
  const auto it = std::find(items_.begin(), items_.end(), Value);
  return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
}

bool TCorvaIntegerList::HasNear(int32_t Value, int32_t Tolerance) const {
  return std::any_of(items_.begin(), items_.end(), [&](int32_t v) {
    return std::llabs(static_cast<int64_t>(Value) - v) <= Tolerance;
  });
}

int32_t TCorvaIntegerList::CountOf(int32_t Value) const {
  return static_cast<int32_t>(std::count(items_.begin(), items_.end(), Value));
}

// ---------------------------------------------------------------------------------------------
// TCorvaSingleList

std::vector<double> TCorvaSingleList::ToDoubles() const {
  std::vector<double> v;
  v.reserve(items_.size());
  for (const Real48& r : items_) v.push_back(Real48ToDouble(r));
  return v;
}

void TCorvaSingleList::MinMaxTrimmed(uint8_t KeepPercent, int32_t MaxRemoved, double& Min,
                                     double& Max) const {
  const int64_t product = (100 - static_cast<int64_t>(KeepPercent)) * Count();
  TrimmedExtremes(ToDoubles(), false, Round(static_cast<double>(product) / 100), MaxRemoved,
                  std::numeric_limits<int64_t>::max(), Min, Max);
}

void TCorvaSingleList::DrawHistogram(QPainter& Canvas, const ScreenRect& Rect, int32_t Bins,
                                     double Min, double Max, TCorvaDoubleList* Counts) const {
  if (Bins < 1) return;
  const std::vector<int32_t> counts = HistogramCounts(ToDoubles(), Bins, Min, Max);
  DrawHistogramCounts(Canvas, Rect, counts, Bins);
  if (Counts) RefillList(*Counts, counts);
}

// ---------------------------------------------------------------------------------------------
// TCorvaDoubleDistributedListCentral

double TCorvaDoubleDistributedListCentral::Bound(int Level, int K) const {
  if (Level < MinLevel || Level > MaxLevel || K < -MaxLevel || K > MaxLevel) return 0;
  return bounds_[Level][K + MaxLevel];
}

void TCorvaDoubleDistributedListCentral::BuildQuantiles(const ObjectSet& Levels) {
  const int32_t count = Count();
  // The thinned samples are the same for every level: take and sort them once.
  auto sample = [&](bool positive, int32_t all_up_to, int32_t thinning) {
    std::vector<double> s;
    const int32_t every = count <= all_up_to ? 1 : std::max(1, count / thinning);
    for (int32_t i = 0; i < count; i += every) {
      const double v = Get(i);
      if (IsMissing(v)) continue;
      if (positive ? v > 0 : v < 0) s.push_back(v);
    }
    // Positive values ascending, negative ones descending: nearest to zero first.
    if (positive)
      std::sort(s.begin(), s.end());
    else
      std::sort(s.begin(), s.end(), std::greater<double>());
    return s;
  };
  const std::vector<double> pos = sample(true, 2500, 1500);
  const std::vector<double> neg = sample(false, 5000, 1000);

  for (int level = MinLevel; level <= MaxLevel; ++level) {
    if (!Levels.Contains(level)) continue;
    const int32_t n = std::max(1, std::min(count / 5, level));
    ClassCount[level] = n;
    auto& b = bounds_[level];
    b[MaxLevel] = 0;
    auto fill = [&](const std::vector<double>& s, int sign) {
      if (s.empty()) return;
      const int64_t m = static_cast<int64_t>(s.size());
      b[MaxLevel + sign * n] = s[m - 1];
      for (int32_t k = 1; k < n; ++k)
        b[MaxLevel + sign * k] = s[Round(static_cast<double>(k) * (m - 1) / n)];
    };
    fill(pos, 1);
    fill(neg, -1);
  }
}

void TCorvaDoubleDistributedListCentral::Classify(int32_t Level, int32_t& Class, double X,
                                                  double& Value, const QuantileInterp& Interp,
                                                  double P1, double P2) const {
  Class = 0;
  Value = 0;
  if (X == 0 || Level < MinLevel || Level > MaxLevel) return;
  const int32_t n = ClassCount[Level];
  if (n < 1) return;  // never built
  const int sign = X > 0 ? 1 : -1;
  auto bound = [&](int32_t k) { return bounds_[Level][MaxLevel + sign * k]; };
  if (sign * X > sign * bound(n)) {
    Class = sign * n;
    Value = 1;
    return;
  }
  for (int32_t k = 0; k < n; ++k) {
    if ((X - bound(k)) * (X - bound(k + 1)) <= 0) {
      Class = sign * (k + 1);
      Value = Interp ? Interp(bound(k), bound(k + 1), X, P1, P2) : 0;
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// TCorvaStack

void* TCorvaStack::Push(void* Item) {
  void* evicted = nullptr;
  if (Count() >= Capacity && !items_.empty()) {
    evicted = items_.front();
    items_.erase(items_.begin());
  }
  items_.push_back(Item);
  return evicted;
}

void TCorvaStack::DropLast() {
  if (!items_.empty()) items_.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Helpers

void MinMaxOfLists(double& Min, double& Max, int32_t First, int32_t Last,
                   std::span<const TCorvaDoubleList* const> Lists) {
  Min = 1e23;
  Max = -1e23;
  for (const TCorvaDoubleList* list : Lists) {
    if (!list) continue;
    double lo, hi;
    if (First == -1)
      list->MinMax(lo, hi);
    else
      list->MinMaxInRange(lo, hi, MissingValue, First, Last);
    if (hi < lo) continue;  // nothing present in the range
    Min = std::min(Min, lo);
    Max = std::max(Max, hi);
  }
}

Outcome NotEnoughMemory() {
  return Outcome::Fail(NotEnoughMemoryCode,
                       "Not enough memory!\r\nWe recomend you to close another applications.");
}

}  // namespace foundation
