/*
 * Samples a price column at the model's grid bars, marks in a byte mask the bars a rule finds, and
 * hands the mask to the model as intervals. The steps run in that order: ColumnAtGridBars,
 * MarkByRule, ApplyMarks. The mask belongs to the caller and nothing is kept here between calls,
 * so several rules can add to one mask before it is applied. The rules mark through MarkBars,
 * which clips to the grid, so they may ask for ranges that overrun either end.
 */
#include "strategies/interval_selection.h"

#include <algorithm>
#include <cmath>

#include "astro/value_array.h"
#include "foundation/missing_value.h"
#include "prices/price_series.h"

namespace strategies {

namespace {

// The sentinel is matched exactly, so arithmetic on a missing value could give a number that
// passes as present. Test before computing.
bool Present(double V) { return V != foundation::MissingValue; }

void Report(const std::function<void(int)>& Progress, int32_t B, int32_t N) {
  if (Progress && B % 5 == 0 && N > 0)
    Progress(static_cast<int>(std::lround(100.0 * B / N)));
}

// The turns of V (a change from falling to rising or back; a flat step is none), each marking
// the bars k - W + 1 .. k + W - 1.
void MarkTurns(const std::vector<double>& V, int Kind, int32_t W, std::vector<uint8_t>& Mask,
               const std::function<void(int)>& Progress) {
  // Bar k is the middle of three, so the first and last bars cannot be turns. Kind 0 takes upward
  // turns, 1 downward, 2 both.
  const int32_t n = static_cast<int32_t>(V.size());
  for (int32_t k = 2; k <= n - 1; ++k) {
    Report(Progress, k, n);
    const double a = V[static_cast<size_t>(k - 2)], b = V[static_cast<size_t>(k - 1)],
                 c = V[static_cast<size_t>(k)];
    if (!Present(a) || !Present(b) || !Present(c)) continue;
    // Opposite steps give a negative product: 5, 3, 4 gives -2 x 1 = -2, an upward turn. In 5, 3,
    // 3, 4 both products are 0, so a flat bottom marks nothing. With W = 3 a turn at bar 10 marks
    // bars 8..12.
    if ((b - a) * (c - b) >= 0) continue;
    const bool up = c > b;
    if ((Kind == 0 && up) || (Kind == 1 && !up) || Kind == 2)
      MarkBars(Mask, k - W + 1, k + W - 1, n, 1);
  }
}

}  // namespace

std::vector<double> ColumnAtGridBars(const models::TFindDynamic& Model, int Col) {
  const int32_t n = Model.DynBarCount();
  // Filled with MissingValue beforehand; the max keeps a negative bar count from becoming a huge
  // size.
  std::vector<double> v(static_cast<size_t>(std::max(n, 0)), foundation::MissingValue);
  for (int32_t b = 1; b <= n; ++b)
    v[static_cast<size_t>(b - 1)] = Model.Prices().ValueAt(Col, Model.BarTime(b));
  return v;
}

void MarkBars(std::vector<uint8_t>& Mask, int32_t First, int32_t Last, int32_t N, uint8_t Value) {
  if (First > Last) std::swap(First, Last);
  First = std::max(First, 1);
  // The mask's own size is a bound too, so a mask shorter than N is not overrun. A range wholly
  // outside leaves First above Last and the loop does nothing.
  Last = std::min({Last, N, static_cast<int32_t>(Mask.size())});
  for (int32_t b = First; b <= Last; ++b) Mask[static_cast<size_t>(b - 1)] = Value;
}

void MarkByRule(const std::vector<double>& V, const SelectionParameters& P,
                std::vector<uint8_t>& Mask, const std::function<void(int)>& Progress) {
  const int32_t n = static_cast<int32_t>(V.size());
  const auto at = [&V](int32_t b) { return V[static_cast<size_t>(b - 1)]; };
  switch (P.Rule) {
    case RuleIncreases:
    case RuleDecreases:
    case RuleChanges:
      for (int32_t b = 1; b <= n - 1; ++b) {
        Report(Progress, b, n);
        const double v1 = at(b), v2 = at(b + 1);
        if (!Present(v1) || !Present(v2)) continue;
        // The threshold is a percentage of the mean of the two bars: for 100 and 102 at 1% it is
        // 1.01, so the step of 2 counts as an increase and both bars are marked. At 0% a flat step
        // satisfies all three rules.
        const double h = std::abs(v1 + v2) * 0.5 * P.Percent / 100;
        const bool hit = P.Rule == RuleIncreases   ? v2 - v1 >= h
                         : P.Rule == RuleDecreases ? v1 - v2 >= h
                                                   : std::abs(v2 - v1) >= h;
        if (hit) MarkBars(Mask, b, b + 1, n, 1);
      }
      break;
    case RuleTurnsUp:
    case RuleTurnsDown:
    case RuleTurns:
      // The subtraction yields Kind 0..2 and relies on the three turn rules being consecutive in
      // the enum; the trend rules do the same.
      MarkTurns(V, P.Rule - RuleTurnsUp, P.HalfWidth, Mask, Progress);
      break;
    case RuleZero:
      for (int32_t k = 1; k <= n - 1; ++k) {
        Report(Progress, k, n);
        const double v1 = at(k), v2 = at(k + 1);
        // A touch counts as well as a crossing: 2, 0, 3 fires for the pair 2, 0 and again for 0,
        // 3. The marks centre on the earlier bar of the pair.
        if (Present(v1) && Present(v2) && v1 * v2 <= 0)
          MarkBars(Mask, k - P.HalfWidth + 1, k + P.HalfWidth - 1, n, 1);
      }
      break;
    case RuleTrendTurnsUp:
    case RuleTrendTurnsDown:
    case RuleTrendTurns: {
      astro::TDArray s(1, n);
      for (int32_t i = 1; i <= n; ++i) s.SetValue(i, at(i));
      s.Smooth(P.Smoothing, 2);
      std::vector<double> smoothed(static_cast<size_t>(n));
      for (int32_t i = 1; i <= n; ++i) smoothed[static_cast<size_t>(i - 1)] = s.GetValue(i);
      // Progress covers only this scan, not the smoothing before it.
      MarkTurns(smoothed, P.Rule - RuleTrendTurnsUp, P.HalfWidth, Mask, Progress);
      break;
    }
    default: break;
  }
}

int32_t MarkedRuns(const std::vector<uint8_t>& Mask, int32_t N) {
  int32_t runs = 0;
  bool open = false;
  const int32_t last = std::min(N, static_cast<int32_t>(Mask.size()));
  for (int32_t b = 1; b <= last; ++b) {
    const bool marked = Mask[static_cast<size_t>(b - 1)] != 0;
    // A run is counted where it opens, so 0, 1, 1, 0, 1 gives 2.
    if (marked && !open) ++runs;
    open = marked;
  }
  return runs;
}

foundation::Outcome ApplyMarks(models::TFindDynamic& Model, const std::vector<uint8_t>& Mask) {
  const int32_t runs = MarkedRuns(Mask, Model.DynBarCount());
  // Checked before the model is touched, which is what keeps the old marks on refusal.
  if (runs > models::MaxMarkedIntervals)
    return foundation::Outcome::Fail(
        TooManyIntervalsCode, "The selection makes " + std::to_string(runs) +
                                  " intervals; at most " +
                                  std::to_string(models::MaxMarkedIntervals) +
                                  " can be marked. The marks stay as they were.");
  return Model.SetMarkedFromMask(Mask);
}

std::string MarkedIntervalsText(const models::TFindDynamic& Model) {
  const int32_t count = Model.MarkedCount();
  const int32_t n = Model.DynBarCount();
  if (count == 0 || n <= 0) return {};
  int64_t bars = 0;
  // Both ends belong to an interval, hence the + 1: 3..5 and 10..11 over 20 bars make 5 bars,
  // shown as 25%.
  for (int32_t k = 1; k <= count; ++k) bars += Model.Marked(k).Last - Model.Marked(k).First + 1;
  return std::to_string(count) + " интервалов " +
         std::to_string(std::lround(100.0 * static_cast<double>(bars) / n)) + "%";
}

}  // namespace strategies
