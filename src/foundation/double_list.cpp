/*
 * Stores a series of doubles and computes its statistics and in-place smoothing, with missing
 * items marked inside the data itself. Nearly every statistic filters with Present and scans
 * items_ directly, so a gap shortens the sample instead of entering as 1e10; the trimmed range is
 * the exception and takes such items as values. Several methods build on others: StdDev calls
 * Mean, RescaledRange calls both, and the MinMax family ends in MinMaxInRange. The regressions
 * share RegressionSums and the entropies share EntropyOfValues. Smooth picks one of four helpers
 * that rewrite the vector directly, without passing through the virtual Add, Delete or Clear.
 */
#include "foundation/double_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/time_scale.h"

namespace foundation {
namespace {

constexpr double kHuge = 1e300;

inline bool Present(double v) { return !IsMissing(v); }

// The scanned index range First..Last cut to the list (empty when Last < First).
struct IndexRange {
  int32_t first;
  int32_t last;
};
// Indices -3..12 on ten items become 0..9. An empty list gives last = -1, so loops over the result
// do not run and callers need no separate test.
IndexRange CutRange(int32_t first, int32_t last, int32_t count) {
  return {std::max(first, 0), std::min(last, count - 1)};
}

// Least squares of y against x through accumulated sums; false when the denominator is 0.
struct RegressionSums {
  long double n = 0, sx = 0, sxx = 0, sy = 0, sxy = 0;
  void Add(long double x, long double y) {
    n += 1;
    sx += x;
    sxx += x * x;
    sy += y;
    sxy += x * y;
  }
  // The points (0,1), (1,3), (2,5) give n = 3, sx = 3, sxx = 5, sy = 9, sxy = 13, hence d = 6,
  // slope 2 and intercept 1. d is 0 with no point or a single one; the outputs are written only
  // after that test, so a failed fit leaves the caller's variables alone.
  bool Solve(double& slope, double& intercept) const {
    const long double d = n * sxx - sx * sx;
    if (d == 0 || !std::isfinite(d)) return false;
    slope = static_cast<double>((n * sxy - sx * sy) / d);
    intercept = static_cast<double>((sy * sxx - sxy * sx) / d);
    return true;
  }
};

// Entropy of the given values (all present).
double EntropyOfValues(const std::vector<double>& values) {
  // Values are shifted so the smallest becomes 0, then scaled to sum 1: 1, 2, 4 turn into p = 0,
  // 0.25, 0.75 and the result is about -0.562. The sign of p ln p is kept, so the result is not
  // the usual positive entropy. An empty vector leaves hi below lo and ends at the next test.
  double lo = 1e26, hi = -1e26;
  for (double v : values) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (!(hi > lo)) return MissingValue;
  const double span = hi - lo;
  long double total = 0;
  for (double v : values) total += (v - lo) / span;
  if (total == 0) return MissingValue;
  const double scale = 1 / (span * static_cast<double>(total));
  long double sum = 0;
  for (double v : values) {
    const double p = (v - lo) * scale;
    // The smallest value has p = 0; its term counts as 0 and must be skipped, since 0 times log(0)
    // would turn the sum into NaN.
    if (p > 0) sum += p * std::log(p);
  }
  return static_cast<double>(sum);
}

// Trailing mean over period items: each window is summed from two partial sums that never
// subtract (the suffix of the previous block of period items and the prefix of the current one),
// so a spike leaving the window cannot spoil the sums that follow.
void TrailingMean(std::vector<double>& items, int32_t period) {
  // The untouched copy is needed because the suffix sums of a block are built after its items have
  // been overwritten with means.
  const std::vector<double> copy = items;
  const int64_t n = static_cast<int64_t>(copy.size());
  const int64_t p = period;
  // A suffix is read only from the second block on, which exists only when p < n, so the size can
  // be capped at n and a huge period costs no extra memory.
  std::vector<long double> suffix(static_cast<size_t>(std::min<int64_t>(p, n)) + 1, 0);
  int64_t last_missing = -1;
  long double prefix = 0;
  for (int64_t block = 0; block * p < n; ++block) {
    const int64_t start = block * p;
    const int64_t end = std::min(n, start + p);
    if (block > 0) {
      // Suffix sums of the previous block, which is always full.
      long double s = 0;
      for (int64_t k = p - 1; k >= 0; --k) {
        const double v = copy[start - p + k];
        if (Present(v)) s += v;
        suffix[k] = s;
      }
    }
    prefix = 0;
    for (int64_t i = start; i < end; ++i) {
      const double v = copy[i];
      if (Present(v))
        prefix += v;
      else
        last_missing = i;
      // The window is first..i. One missing item anywhere in it makes the mean missing, so the
      // items left out of the partial sums never reach a result and dividing by the full p stays
      // correct.
      const int64_t first = i - p + 1;
      if (first < 0 || last_missing >= first) {
        items[i] = MissingValue;
        continue;
      }
      // With period 3 and i = 4 the block starts at 3 and first is 2: suffix[2] holds item 2 and
      // prefix holds items 3 and 4. When first equals start the window is exactly the current
      // block, and prefix alone is the sum.
      const long double sum = first == start ? prefix : suffix[first - (start - p)] + prefix;
      items[i] = static_cast<double>(sum / p);
    }
  }
}

void ExponentialMean(std::vector<double>& items, int32_t period) {
  const std::vector<double> copy = items;
  // Period 3 gives a = 0.5, so 2, 4, 8 become 2, 3, 5.5. The recursion uses the already smoothed
  // items[i - 1], while the copy tells whether the original neighbour was present; after a gap the
  // mean restarts from the raw value.
  const double a = 2.0 / (period + 1.0);
  for (size_t i = 1; i < copy.size(); ++i) {
    if (!Present(copy[i])) continue;  // stays missing
    if (Present(copy[i - 1]))
      items[i] = (copy[i] - items[i - 1]) * a + items[i - 1];
    else
      items[i] = copy[i];
  }
}

void CentredWeightedMean(std::vector<double>& items, int32_t period) {
  const int64_t n = static_cast<int64_t>(items.size());
  // Missing items weigh nothing: values and weights as plain arrays, 0 where missing, so the
  // inner loops run without branches.
  std::vector<double> value(items.size()), present(items.size());
  for (int64_t k = 0; k < n; ++k) {
    const bool p = Present(items[k]);
    value[k] = p ? items[k] : 0;
    present[k] = p ? 1 : 0;
  }
  std::vector<double> weight(static_cast<size_t>(period) + 1);
  for (int32_t d = 0; d <= period; ++d) weight[d] = 1.0 / (d + 1.0);
  for (int64_t i = 0; i < n; ++i) {
    const int64_t lo = std::max<int64_t>(0, i - period);
    const int64_t hi = std::min<int64_t>(n - 1, i + period);
    double num_left = 0, den_left = 0, num_right = 0, den_right = 0;
    for (int64_t k = lo; k < i; ++k) {
      const double w = weight[i - k];
      num_left += w * value[k];
      den_left += w * present[k];
    }
    for (int64_t k = i; k <= hi; ++k) {
      const double w = weight[k - i];
      num_right += w * value[k];
      den_right += w * present[k];
    }
    const double den = den_left + den_right;
    // Dividing by the weights actually met handles both the list ends and the gaps. A missing item
    // is therefore filled from its neighbours: with period 1, the middle of 2, missing, 6 becomes
    // (0.5 x 2 + 0.5 x 6) / 1 = 4. It stays missing only when the whole window is.
    items[i] = den != 0 ? (num_left + num_right) / den : MissingValue;
  }
}

void RepeatedThreePointMean(std::vector<double>& items, int32_t passes) {
  const size_t n = items.size();
  if (n < 3) return;
  // Each pass reads the previous one: two buffers take turns (the end items never change).
  std::vector<double> other = items;
  for (int32_t pass = 0; pass < passes; ++pass) {
    const std::vector<double>& in = items;
    for (size_t i = 1; i + 1 < n; ++i) {
      double sum = 0;
      int k = 0;
      for (size_t j = i - 1; j <= i + 1; ++j)
        if (Present(in[j])) {
          sum += in[j];
          ++k;
        }
      // One pass turns 0, 6, 0, 0 into 0, 2, 2, 0. A missing inner item with a present neighbour
      // is filled, so gaps shrink by one item from each side per pass.
      other[i] = k ? sum / k : MissingValue;
    }
    items.swap(other);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Storage

TCorvaDoubleList TCorvaDoubleList::CreateCopy(const TCorvaDoubleList& Source) {
  TCorvaDoubleList copy;
  // The member default is MissingValue, so the zero has to be set here; ExtraValue2 and Tag
  // already start at 0.
  copy.ExtraValue1 = 0;
  copy.Reserve(Source.Count());
  for (double v : Source.items_) copy.Add(v);
  return copy;
}

void TCorvaDoubleList::Add(double Value) { items_.push_back(Value); }

void TCorvaDoubleList::Insert(int32_t Index, double Value) {
  if (Index < 0 || Index > Count()) return;
  items_.insert(items_.begin() + Index, Value);
}

void TCorvaDoubleList::Delete(int32_t Index) {
  if (InList(Index)) items_.erase(items_.begin() + Index);
}

void TCorvaDoubleList::Clear() { items_.clear(); }

void TCorvaDoubleList::Fill(double Value) { std::fill(items_.begin(), items_.end(), Value); }

void TCorvaDoubleList::Assign(const TCorvaDoubleList& Source) {
  // Without this test, assigning a list to itself would clear the source before it is read. Clear
  // and Add are virtual, so overrides in a derived list see every item.
  if (&Source == this) return;
  Clear();
  for (double v : Source.items_) Add(v);
}

void TCorvaDoubleList::Sort(int8_t Direction) {
  // The order of an exchange sort that never swaps equal values: a stable sort.
  if (Direction == -1)
    std::stable_sort(items_.begin(), items_.end(), [](double a, double b) { return a < b; });
  else if (Direction == 1)
    std::stable_sort(items_.begin(), items_.end(), [](double a, double b) { return a > b; });
}

// ---------------------------------------------------------------------------------------------
// Ranges and means

void TCorvaDoubleList::MinMax(double& Min, double& Max) const {
  MinMaxExcluding(Min, Max, MissingValue);
}

void TCorvaDoubleList::MinMaxExcluding(double& Min, double& Max, double Excluded) const {
  MinMaxInRange(Min, Max, Excluded, 0, Count() - 1);
}

void TCorvaDoubleList::MinMaxInRange(double& Min, double& Max, double Excluded, int32_t First,
                                     int32_t Last) const {
  Min = kHuge;
  Max = -kHuge;
  const IndexRange r = CutRange(First, Last, Count());
  for (int32_t i = r.first; i <= r.last; ++i) {
    const double v = items_[i];
    if (v == Excluded) continue;
    // Two independent tests, because the first accepted value has to set both ends. NaN fails both
    // comparisons and is ignored.
    if (v < Min) Min = v;
    if (v > Max) Max = v;
  }
}

void TCorvaDoubleList::MinMaxTrimmed(uint8_t KeepPercent, int32_t MaxRemoved, double& Min,
                                     double& Max) const {
  // With 50 items and KeepPercent 90 the limit is 5 entries. Each round adds two, so three rounds
  // run and up to six items go. A percentage above 100 makes the limit negative, which still means
  // one round.
  const int64_t product = (100 - static_cast<int64_t>(KeepPercent)) * Count();
  const int64_t limit = Round(static_cast<double>(product) / 100);
  TrimmedExtremes(items_, false, limit, MaxRemoved, std::numeric_limits<int64_t>::max(), Min,
                  Max);
}

void TrimmedExtremes(std::span<const double> Values, bool SkipMissing, int64_t EntryLimit,
                     int64_t MaxRemoved, int64_t MaxRounds, double& Min, double& Max) {
  std::vector<double> v;
  v.reserve(Values.size());
  // NaN is dropped in either mode, since it has no place in a sort order and would break the
  // sorting below.
  for (double x : Values)
    if (!std::isnan(x) && !(SkipMissing && IsMissing(x))) v.push_back(x);
  const int64_t m = static_cast<int64_t>(v.size());

  // Each round sets aside the smallest and the largest remaining value, or one value when all
  // that remain are equal; only the values matter for the result, not which index went. The
  // rounds that can run: the first whose entries reach a limit, at least one.
  auto rounds_for = [](int64_t limit) { return limit <= 0 ? int64_t{1} : (limit + 1) / 2; };
  int64_t rounds = std::min({rounds_for(EntryLimit), rounds_for(MaxRemoved),
                             std::max<int64_t>(MaxRounds, 1)});
  rounds = std::max<int64_t>(rounds, 1);

  // Only both ends of the sorted order are visited: sort just those.
  if (2 * (rounds + 1) >= m) {
    std::sort(v.begin(), v.end());
  } else {
    // After the given number of rounds, a is at most rounds and b at least m - 1 - rounds, so
    // rounds + 1 sorted values at each end suffice. With 100 values and 3 rounds, four are sorted
    // at each end and the result is v[3] and v[96]. The second partition starts at low_end so that
    // it leaves the sorted low end in place.
    const auto low_end = v.begin() + rounds + 1;
    const auto high_begin = v.end() - (rounds + 1);
    std::nth_element(v.begin(), low_end - 1, v.end());
    std::sort(v.begin(), low_end);
    std::nth_element(low_end, high_begin, v.end());
    std::sort(high_begin, v.end());
  }

  int64_t a = 0, b = m - 1, entries = 0, done = 0;
  while (a <= b) {
    // In sorted order equal ends mean that all remaining values are equal, so only one is removed,
    // yet the round still counts as two entries. For 5, 5, 5 and a limit of 4, two rounds leave
    // one 5 as both Min and Max.
    if (v[a] == v[b])
      ++a;
    else {
      ++a;
      --b;
    }
    entries += 2;
    ++done;
    if (!(entries < EntryLimit && entries < MaxRemoved && done < MaxRounds)) break;
  }
  Min = kHuge;
  Max = -kHuge;
  if (a <= b) {
    Min = v[a];
    Max = v[b];
  }
}

double TCorvaDoubleList::Mean() const { return MeanInRange(0, Count() - 1); }

double TCorvaDoubleList::MeanInRange(int32_t First, int32_t Last) const {
  const IndexRange r = CutRange(First, Last, Count());
  long double sum = 0;
  int64_t n = 0;
  for (int32_t i = r.first; i <= r.last; ++i) {
    const double v = items_[i];
    if (!Present(v)) continue;
    sum += v;
    ++n;
  }
  return n ? static_cast<double>(sum / n) : MissingValue;
}

double TCorvaDoubleList::TrimmedAbsMean(uint8_t Percent) const {
  std::vector<double> a;
  a.reserve(items_.size());
  for (double v : items_)
    if (Present(v)) a.push_back(std::fabs(v));
  const int64_t n = static_cast<int64_t>(a.size());
  if (n == 0) return MissingValue;
  // A larger Percent keeps fewer values: with n = 11, Percent 80 gives k = 2 and averages the
  // three smallest magnitudes, 0 averages all and 100 keeps only the smallest. The clamp catches a
  // Percent above 100, where k could turn negative.
  int64_t k = Trunc((100.0 - Percent) * static_cast<double>(n - 1) / 100.0);
  k = std::clamp<int64_t>(k, 0, n - 1);
  // The k + 1 smallest values lie before position k + 1 after the partition.
  std::nth_element(a.begin(), a.begin() + k, a.end());
  long double sum = 0;
  for (int64_t i = 0; i <= k; ++i) sum += a[i];
  return static_cast<double>(sum / (k + 1));
}

double TCorvaDoubleList::StdDev() const {
  const double m = Mean();
  if (IsMissing(m)) return 0;
  long double sum = 0;
  int64_t n = 0;
  for (double v : items_) {
    if (!Present(v)) continue;
    const long double d = v - m;
    sum += d * d;
    ++n;
  }
  return static_cast<double>(std::sqrt(sum / n));
}

int32_t TCorvaDoubleList::CountInRange(double A, double B) const {
  int32_t n = 0;
  for (double v : items_)
    if (Present(v) && (v - A) * (v - B) <= 0) ++n;
  return n;
}

double TCorvaDoubleList::KernelCountInRange(double A, double B) const {
  const double c = (A + B) / 2;
  const double h = std::fabs(A - B) / 2;
  double sum = 0;
  for (double v : items_) {
    if (!Present(v) || !((v - A) * (v - B) <= 0)) continue;
    // For the range 0..10, a value of 5 counts 1, 2.5 counts 0.75 and 0 counts 0.5. A zero-width
    // range is handled apart to avoid dividing by h.
    sum += h == 0 ? 0.5 : 0.5 + 0.5 * (h - std::fabs(v - c)) / h;
  }
  return sum;
}

// ---------------------------------------------------------------------------------------------
// Shape statistics

double TCorvaDoubleList::Entropy() const {
  std::vector<double> present;
  present.reserve(items_.size());
  for (double v : items_)
    if (Present(v)) present.push_back(v);
  return EntropyOfValues(present);
}

double TCorvaDoubleList::EntropyOf(uint8_t Mode) const {
  if (Mode == 0) return Entropy();
  if (Mode != 1) return 0;
  std::vector<double> present;
  present.reserve(items_.size());
  for (double v : items_)
    if (Present(v)) present.push_back(std::fabs(v));
  return EntropyOfValues(present);
}

namespace {

template <class Member>
int32_t RunCount(std::span<const double> Items, Member IsMember) {
  int32_t runs = 0;
  bool in_run = false;
  for (double v : Items) {
    const bool member = IsMember(v);
    // A run is counted at its first member: 3, -1, 4 is one non-zero run but two positive runs.
    if (member && !in_run) ++runs;
    in_run = member;
  }
  return runs;
}

}  // namespace

int32_t TCorvaDoubleList::NonZeroRunCount() const {
  return RunCount(items_, [](double v) { return Present(v) && v != 0; });
}

int32_t TCorvaDoubleList::PositiveRunCount() const {
  return RunCount(items_, [](double v) { return Present(v) && v > 0; });
}

double TCorvaDoubleList::SumAngleSteps() const {
  double sum = 0;
  bool started = false;
  double previous = 0;
  for (double v : items_) {
    if (!Present(v)) continue;
    // previous moves only on present items, so a gap is bridged by one step between the items on
    // either side of it.
    if (started) sum += AngleDiff(previous, v);
    previous = v;
    started = true;
  }
  return sum;
}

bool TCorvaDoubleList::LinearRegression(double& Slope, double& Intercept) const {
  RegressionSums sums;
  // The list index is x, so gaps keep their width: 1, missing, 5 is fitted through x = 0 and 2,
  // giving slope 2 and intercept 1.
  for (int32_t i = 0; i < Count(); ++i)
    if (Present(items_[i])) sums.Add(i, items_[i]);
  return sums.Solve(Slope, Intercept);
}

double TCorvaDoubleList::RescaledRange() const {
  const double m = Mean();
  const double s = StdDev();
  double lo = kHuge, hi = -kHuge;
  double cum = 0;
  for (double v : items_) {
    if (!Present(v)) continue;
    cum += IsMissing(m) ? v : v - m;
    if (!Present(cum)) continue;
    lo = std::min(lo, cum);
    hi = std::max(hi, cum);
  }
  // The items 1 and 3 have mean 2 and deviation 1; the running sums are -1 and 0, so the result is
  // 1. The range covers the running sums only, without a starting 0. Equal items give s = 0 and
  // end as missing.
  if (hi > lo && s != 0 && !IsMissing(s)) return std::fabs(hi - lo) / s;
  return MissingValue;
}

double TCorvaDoubleList::CumulativeTrendRms() const {
  // The running sums are walked twice (fit, then residuals) instead of being stored.
  RegressionSums sums;
  double cum = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    if (!Present(items_[i])) continue;
    cum += items_[i];
    if (Present(cum)) sums.Add(i, cum);
  }
  double slope, intercept;
  if (!sums.Solve(slope, intercept)) return MissingValue;
  long double sq = 0;
  int64_t k = 0;
  cum = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    if (!Present(items_[i])) continue;
    cum += items_[i];
    // Both walks must skip the same sums, or the residuals would cover points the line was not
    // fitted to. Restarting cum at 0 and repeating the same additions ensures this.
    if (!Present(cum)) continue;
    const long double r = cum - slope * i - intercept;
    sq += r * r;
    ++k;
  }
  return k ? static_cast<double>(std::sqrt(sq / k)) : MissingValue;
}

double TCorvaDoubleList::TotalVariation() const {
  // This one test covers an empty list, a single present item and equal items, as StdDev is 0 for
  // each.
  if (StdDev() == 0) return MissingValue;
  long double sum = 0;
  bool started = false;
  double previous = 0;
  for (double v : items_) {
    if (!Present(v)) continue;
    if (started) sum += std::fabs(v - previous);
    previous = v;
    started = true;
  }
  return static_cast<double>(sum);
}

void TCorvaDoubleList::SkewnessKurtosis(long double& Skewness, long double& Kurtosis) const {
  Skewness = 0;
  Kurtosis = 0;
  long double sum = 0;
  int64_t n = 0;
  double lo = kHuge, hi = -kHuge;
  for (double v : items_) {
    if (!Present(v)) continue;
    sum += v;
    ++n;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (n <= 2 || !(hi > lo)) return;
  const long double m = sum / n;
  long double s2 = 0, s3 = 0, s4 = 0;
  for (double v : items_) {
    if (!Present(v)) continue;
    const long double d = v - m;
    const long double d2 = d * d;
    s2 += d2;
    s3 += d2 * d;
    s4 += d2 * d2;
  }
  const long double s = std::sqrt(s2 / n);
  if (s == 0) return;
  // The deviation s divides by n, but the outer mean by n - 1. For 0, 0, 3 the deviations are -1,
  // -1, 2, so s is the root of 2, the skewness is 6 / (2.828 x 2), about 1.06, and the kurtosis 18
  // / (4 x 2) = 2.25.
  Skewness = s3 / (s * s * s * (n - 1));
  Kurtosis = s4 / (s * s * s * s * (n - 1));
}

double TCorvaDoubleList::AutoCovariance(int32_t Lag, uint8_t Mode) const {
  if (Lag < 0 || Lag >= Count()) return 0;
  double m = 0;
  if (Mode == 1) m = Mean();
  long double sum = 0;
  int64_t n = 0;
  for (int32_t i = 0; i + Lag < Count(); ++i) {
    const double a = items_[i];
    const double b = items_[i + Lag];
    if (!Present(a) || !Present(b)) continue;
    sum += (static_cast<long double>(a) - m) * (static_cast<long double>(b) - m);
    ++n;
  }
  // The divisor is the number of present pairs, not Count: 1, 2, 3 with Lag 1 and Mode 0 gives (2
  // + 6) / 2 = 4. In Mode 1 the mean comes from the whole list, not just from the paired items.
  return n ? static_cast<double>(sum / n) : 0;
}

// ---------------------------------------------------------------------------------------------
// Smoothing

void TCorvaDoubleList::Smooth(int32_t Period, int32_t Kind) {
  // The helpers rely on a positive period: with 0 the block loop of TrailingMean would never
  // advance, and a negative one would give CentredWeightedMean an invalid weight table size.
  if (Period <= 0) return;
  switch (Kind) {
    case 0:
      TrailingMean(items_, Period);
      break;
    case 1:
      ExponentialMean(items_, Period);
      break;
    case 2:
      CentredWeightedMean(items_, Period);
      break;
    case 3:
      RepeatedThreePointMean(items_, Period);
      break;
    default:
      break;
  }
}

}  // namespace foundation
