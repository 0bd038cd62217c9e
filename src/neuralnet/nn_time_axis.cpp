/*
 * Builds the list of moments a forecast runs over and answers index questions about it. Bars come
 * first and computed future moments follow, so the list ascends as long as the bars do, which the
 * binary search behind the index functions relies on. The view functions work on plain grid
 * numbers 1..N instead and touch no list.
 */
#include "neuralnet/nn_time_axis.h"

#include <algorithm>
#include <cmath>

#include "foundation/missing_value.h"
#include "prices/price_series.h"

namespace neuralnet {

void BuildForecastTimeAxis(const prices::TTime_Set& Prices, double Step, double GridEnd,
                           const std::function<bool(double T)>& NonTrading,
                           foundation::TCorvaDoubleList& Times) {
  Times.Clear();
  Times.Reserve(Prices.Count());
  // Bars count from 1 and the list from 0, so bar i lands at index i - 1.
  for (int32_t i = 1; i <= Prices.Count(); ++i) Times.Add(Prices.Bar(i).Time);
  if (Prices.Count() == 0 || !(Step > 0) || !std::isfinite(Step) || !std::isfinite(GridEnd)) return;
  const double last = Prices.Bar(Prices.Count()).Time;
  // Counted from the last bar rather than summed, so that a long run keeps its spacing.
  // A moment that misses the grid's end by rounding alone is the end's own bar.
  const double end = GridEnd + Step * 1e-6;
  double previous = last;
  for (int64_t k = 1; k <= MaxFutureBars; ++k) {
    const double t = last + static_cast<double>(k) * Step;
    // A step lost in the rounding of the moments gives no later moment at all.
    if (t > end || !(t > previous)) break;
    // Left-out moments still advance k: with the last bar at 100, Step 1 and 102 non-trading, the
    // list goes on 101, 103.
    previous = t;
    if (!NonTrading || !NonTrading(t)) Times.Add(t);
  }
}

int32_t LastIndexAtOrBefore(const foundation::TCorvaDoubleList& Times, double M) {
  const auto v = Times.Values();
  // With moments 10, 20, 30, M = 20 gives upper_bound index 2 and the result 1; M = 5 gives -1.
  return static_cast<int32_t>(std::upper_bound(v.begin(), v.end(), M) - v.begin()) - 1;
}

int32_t LbcIndexOf(const foundation::TCorvaDoubleList& Times, double Lbc) {
  return std::max(LastIndexAtOrBefore(Times, Lbc), 0);
}

int32_t LastIndexOrEnd(const foundation::TCorvaDoubleList& Times, double M) {
  const int32_t i = LastIndexAtOrBefore(Times, M);
  return i >= 0 ? i : Times.Count() - 1;
}

namespace {

// The last i of 0..Count - 2 with t(i) <= M <= t(i + 1), -1 when none.
int32_t Bracket(const foundation::TCorvaDoubleList& Times, double M) {
  const int32_t n = Times.Count();
  if (n < 2) return -1;
  // Held to n - 2 so that a moment equal to the last one still finds the final pair; a later one
  // fails the next test.
  const int32_t i = std::min(LastIndexAtOrBefore(Times, M), n - 2);
  if (i < 0 || !(Times.Get(i + 1) >= M)) return -1;
  return i;
}

}  // namespace

void CoveringIndices(const foundation::TCorvaDoubleList& Times, double From, double To,
                     int32_t& First, int32_t& Last) {
  const int32_t a = Bracket(Times, From), b = Bracket(Times, To);
  First = a >= 0 ? a : 0;
  Last = b >= 0 ? b + 1 : Times.Count() - 1;
}

GridRange InitialViewRange(int32_t L, int32_t N) {
  // With L = 100 and N = 120 half the distance is 10, raised to 20, and the view is 80..120.
  const int32_t h = std::clamp((N - L) / 2, 20, 365);
  return {std::clamp(L - h, 1, std::max(N, 1)), std::clamp(L + h, 1, std::max(N, 1))};
}

namespace {

int32_t RoundShare(double Share, int32_t W) { return static_cast<int32_t>(foundation::Round(Share * W)); }

}  // namespace

std::optional<GridRange> ExpandView(GridRange R, int32_t N) {
  const int32_t s = std::max(RoundShare(0.065, R.To - R.From), 1);
  GridRange r{std::max(R.From - s, 1), std::min(R.To + s, N)};
  if (r.To - r.From < 3) return std::nullopt;
  return r;
}

std::optional<GridRange> NarrowView(GridRange R, int32_t N) {
  // Unlike in the other moves the step may round to 0, so a narrow view can come back unchanged.
  const int32_t s = RoundShare(0.065, R.To - R.From);
  GridRange r{std::max(R.From + s, 1), std::min(R.To - s, N)};
  if (r.To - r.From < 5) return std::nullopt;
  return r;
}

std::optional<GridRange> ShiftViewRight(GridRange R, int32_t N) {
  const int32_t s = std::max(RoundShare(0.06, R.To - R.From), 1);
  GridRange r{R.From + s, R.To + s};
  // A shift past N is refused rather than cut short: 10..110 moves by 6 to 16..116, which needs N
  // of at least 116.
  if (r.To > N || r.To - r.From < 5) return std::nullopt;
  return r;
}

std::optional<GridRange> ShiftViewLeft(GridRange R, int32_t N) {
  const int32_t s = std::max(RoundShare(0.06, R.To - R.From), 1);
  GridRange r{R.From - s, std::min(R.To - s, N)};
  if (r.From < 1 || r.To - r.From < 5) return std::nullopt;
  return r;
}

GridRange AllTestPointsView(int32_t L, int32_t N) {
  if (N - L < 5) return {std::clamp(N - 10, 1, std::max(N, 1)), N};
  return {L, N};
}

GridRange DraggedView(int32_t E, int32_t D, int32_t N) {
  if (D < E) std::swap(D, E);
  return {std::max(E, 1), std::min(D, N)};
}

}  // namespace neuralnet
