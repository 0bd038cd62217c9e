/*
 * Measures how prices move around the grid points at which a formula holds. TakeFormula collects
 * those points, Calculate averages the closes or ratios at each offset from them, and Press and
 * Release pick one or two offsets and run the statistics. The flagged points, the offsets and the
 * testing interval are shared by these steps. SeriesValue recomputes single values from the
 * settings of the last Calculate, so that must run after TakeFormula before per-point changes can
 * be had.
 */
#include "eventtests/formula_efficiency_test.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/missing_value.h"
#include "foundation/parallel_pieces.h"
#include "foundation/predictor_profile.h"
#include "foundation/progress.h"
#include "foundation/text_toolbox.h"
#include "models/event_series.h"
#include "models/find_dynamic.h"
#include "models/trader_settings.h"

namespace eventtests {

using foundation::MissingValue;

namespace {

constexpr int kClose = prices::ColClose;
// IndexAtOrBefore's mode of the nearer bar of the pair around a moment.
constexpr int kNearest = 0;

bool StrictlyInside(double X, double Lo, double Hi) { return Lo < X && X < Hi; }
// Closed bounds serve the grid and the first time test; StrictlyInside leaves out moments that
// fall exactly on an end of the testing interval.
bool Inside(double X, double Lo, double Hi) { return Lo <= X && X <= Hi; }

}  // namespace

FormulaEfficiencyTest::FormulaEfficiencyTest(const models::TFindDynamic& Model,
                                             const foundation::TPredictorProfile& Profile)
    : model_(Model), profile_(Profile), tick_(Model.Prices().Tick) {
  // Must stay in the body: it reads model_ and profile_, which the initialiser list has set by
  // then.
  ResetTestingInterval();
}

void FormulaEfficiencyTest::ResetTestingInterval() {
  const prices::TTime_Set& p = model_.Prices();
  // With an empty price history the bar number falls back to 1. Whenever the history lacks the
  // chosen bar, the interval ends at the model's EndTime.
  test_last_bar_ = p.Count() > 0 ? p.IndexAtOrBefore(kNearest, model_.BarTime(profile_.TrainingEndBar())) : 1;
  test_start_ = model_.StartTime;
  test_end_ = p.HasBar(test_last_bar_) ? p.Bar(test_last_bar_).Time : model_.EndTime;
}

void FormulaEfficiencyTest::TakeFormula(const models::EventSeries& Formula) {
  points_.clear();
  // The curve on hand belongs to the old points, so SeriesValue gives MissingValue until the next
  // Calculate.
  built_ = false;
  const int32_t n = model_.DynBarCount();
  const auto missing = static_cast<float>(MissingValue);
  foundation::ShowProgress("Efficiency Test", "", false);
  for (int32_t i = 1; i <= n; ++i) {
    // A missing element is no evidence that the formula holds.
    const float v = Formula.Value(i);
    // The elements are floats, so they are compared with the missing value rounded to float; the
    // double constant might not compare equal.
    if (v != 0 && v != missing) points_.push_back(i);
    if (i % 4096 == 0) foundation::SetPercent(static_cast<uint8_t>(100LL * i / n));
  }
  foundation::HideProgress();
}

double FormulaEfficiencyTest::AnchorClose(double T, TimeMode Mode) const {
  const prices::TTime_Set& p = model_.Prices();
  return Mode == TimeMode::AbsoluteTime ? p.ValueAtTime(kClose, kNearest, T)
                                        : p.ValueAtOffset(kClose, kNearest, T, 0);
}

// Gives the raw close, or its ratio to P0 when Proportional: a close of 110 over an anchor of 100
// gives 1.1. In absolute time K is a shift of K ticks on the clock; otherwise the price history
// applies the offset itself.
double FormulaEfficiencyTest::ValueAt(double T, double P0, int32_t K, TimeMode Mode,
                                      bool Proportional) const {
  const prices::TTime_Set& p = model_.Prices();
  const double pk = Mode == TimeMode::AbsoluteTime ? p.ValueAtTime(kClose, kNearest, T + K * tick_)
                                                   : p.ValueAtOffset(kClose, kNearest, T, K);
  if (pk == MissingValue) return MissingValue;
  if (!Proportional) return pk;
  // A close of 0 at the point gives no ratio.
  if (P0 == MissingValue || P0 == 0) return MissingValue;
  return pk / P0;
}

void FormulaEfficiencyTest::Calculate(const FormulaCurveOptions& Options) {
  // Clamping keeps each Slot index inside the fixed arrays, whatever N the caller asks for.
  n_ = std::clamp(Options.N, 1, MaxHalfWidth);
  mean_change_.fill(0);
  mean_count_.fill(0);
  built_ = false;
  // Leaves the curve zeroed and built_ false, so SeriesValue reports nothing for a window wider
  // than the grid.
  if (2 * n_ > model_.DynBarCount()) return;
  built_ = true;
  mode_ = Options.Mode;
  proportional_ = Options.Proportional;

  // The points whose window lies inside the grid, with their moments and closes at offset 0.
  const int32_t last = model_.DynBarCount() - n_;
  std::vector<double> moments, anchors;
  for (const int32_t i : points_) {
    // With n_ = 3 and 10 grid points, points 4 to 7 pass: their windows reach from grid point 1 to
    // 10 at the most.
    if (i < n_ + 1 || i > last) continue;
    const double t = model_.BarTime(i);
    moments.push_back(t);
    anchors.push_back(AnchorClose(t, mode_));
  }
  const int32_t offsets = 2 * n_ + 1;
  // Each offset's sum is one loop over the points in grid order, whichever core runs it.
  const int64_t runs = std::min<int64_t>(offsets, 2 * foundation::ParallelPieces());
  // Cuts the offsets into runs without gap or overlap: 7 offsets in 4 runs start at 0, 1, 3 and 5
  // and end at 7.
  auto run = [&](int64_t r) { return static_cast<int32_t>(offsets * r / runs); };
  auto body = [&](int64_t firstRun, int64_t lastRun) {
    for (int32_t j = run(firstRun); j < run(lastRun); ++j) {
      const int32_t k = j - n_;
      double sum = 0;
      int32_t count = 0;
      for (size_t m = 0; m < moments.size(); ++m) {
        const double v = ValueAt(moments[m], anchors[m], k, mode_, proportional_);
        if (v == MissingValue) continue;
        sum += v;
        ++count;
      }
      // Each offset belongs to one run, so no two threads write the same slot and no lock is
      // needed. The slot holds a sum until the division after the loop.
      mean_change_[Slot(k)] = sum;
      mean_count_[Slot(k)] = count;
    }
  };
  foundation::ShowProgress("Efficiency Test", "", false);
  foundation::ForPieces(runs, static_cast<int64_t>(offsets) * static_cast<int64_t>(moments.size()),
                        body, [&](int64_t done) {
                          foundation::SetPercent(static_cast<uint8_t>(100 * done / runs));
                          foundation::LetBreakThrough();
                          return true;
                        });
  // The count test prevents a division by zero; an offset without values keeps a mean of 0 and a
  // count of 0, so MeanCount tells it from a real mean.
  for (int32_t k = -n_; k <= n_; ++k)
    if (mean_change_[Slot(k)] != 0 && mean_count_[Slot(k)] != 0) mean_change_[Slot(k)] /= mean_count_[Slot(k)];
  foundation::HideProgress();
}

double FormulaEfficiencyTest::SeriesValue(size_t M, int32_t K) const {
  // The checks repeat the window rule of Calculate, so a flagged point too near the grid's edge
  // gives MissingValue here as it was left out there.
  if (!built_ || M >= points_.size() || K < -n_ || K > n_) return MissingValue;
  const int32_t i = points_[M];
  if (i < n_ + 1 || i > model_.DynBarCount() - n_) return MissingValue;
  const double t = model_.BarTime(i);
  return ValueAt(t, AnchorClose(t, mode_), K, mode_, proportional_);
}

// ---- Selection -----------------------------------------------------------------------------

std::string FormulaEfficiencyTest::DetailsLine(double Start, double End) const {
  return PriceMoveLine(model_.Prices(), Start, End);
}

std::string FormulaEfficiencyTest::AccuracyText() const {
  return "Accuracy of calculation Buy/Sell points for EVENTS FORMULA= \u00b1" +
         foundation::PeriodToText(0, static_cast<long double>(tick_) * 0.5L * 36525.0L);
}

void FormulaEfficiencyTest::Press(int32_t K) {
  offset1_ = K;
  offset2_ = NoOffset;
}

// Press(5) then Release(-3) gives the pair -3 and 5. Press(4) then Release(4) gives equal offsets,
// which are reset and treated as a single point.
void FormulaEfficiencyTest::Release(int32_t K, const SelectionOptions& Options) {
  details_.clear();
  pair_list_.clear();
  // The trade summary is cleared only after this test, so a release off the curve keeps it and the
  // last statistics.
  if (K == NoOffset) return;
  trade_summary_.clear();
  if (offset1_ != NoOffset) {
    offset2_ = K;
    if (K < offset1_) std::swap(offset1_, offset2_);
  }
  if (offset1_ == offset2_) offset1_ = offset2_ = NoOffset;
  if (offset1_ != NoOffset)
    PairStep(Options);
  else
    SinglePointStep(K);
  ComputeStatistics(Options);
}

void FormulaEfficiencyTest::SinglePointStep(int32_t P) {
  const prices::TTime_Set& p = model_.Prices();
  const int32_t grid = model_.DynBarCount();
  for (const int32_t s : points_) {
    if (!(1 < s + P && s + P < grid) || p.Count() == 0) continue;
    // The move shown runs from the bar nearest the shifted grid point to the bar after it.
    const int32_t b = p.IndexAtOrBefore(kNearest, model_.BarTime(s + P));
    if (!p.HasBar(b + 1)) continue;  // the last bar has no move to show
    const double pa = p.Bar(b).Values[kClose], pb = p.Bar(b + 1).Values[kClose];
    pair_list_.push_back({model_.BarTime(s), pa, pb});
    details_.push_back(pa != pb ? DetailsLine(pa, pb) : std::string("*****"));
  }
  // ComputeStatistics, which Release calls next, returns at once without a first offset, so the
  // counts are zeroed here.
  offset1_ = NoOffset;
  chi_.Ups = chi_.Downs = chi_.ExpectedUps = chi_.ExpectedDowns = 0;
}

// Callers must first make sure that S plus either offset lies on the grid, since the bar times are
// read before any test. The bar numbers found are not passed on.
bool FormulaEfficiencyTest::AbsoluteTimePair(int32_t S, const models::TraderSettings& Trader,
                                             double& Ps, double& Pe) const {
  const double tl = model_.BarTime(S + offset1_), th = model_.BarTime(S + offset2_);
  if (!StrictlyInside(tl, test_start_, test_end_) || !StrictlyInside(th, test_start_, test_end_))
    return false;
  int32_t b1 = 0, b2 = 0;
  return model_.GetInvolvedPrices(tl, th, kClose, Trader, b1, b2, Ps, Pe);
}

void FormulaEfficiencyTest::PairStep(const SelectionOptions& Options) {
  const prices::TTime_Set& p = model_.Prices();
  const int32_t grid = model_.DynBarCount();
  double r = 1;
  for (const int32_t s : points_) {
    // Outside absolute time this grid test is the only limit on position, so the list can hold
    // points that ComputeStatistics leaves out for lying beyond the testing interval.
    if (!Inside(s + offset1_, 1, grid) || !Inside(s + offset2_, 1, grid)) continue;
    const double ts = model_.BarTime(s);
    double ps = MissingValue, pe = MissingValue;
    if (Options.Mode == TimeMode::AbsoluteTime) {
      if (!AbsoluteTimePair(s, Options.Trader, ps, pe)) continue;
    } else {
      ps = p.ValueAtOffset(kClose, kNearest, ts, offset1_);
      pe = p.ValueAtOffset(kClose, kNearest, ts, offset2_);
    }
    if (ps == MissingValue || pe == MissingValue) continue;
    pair_list_.push_back({ts, ps, pe});
    details_.push_back(DetailsLine(ps, pe));
    // The ratios are multiplied as if each trade reinvested the last: 100 to 110 and 50 to 45 give
    // 1.1 x 0.9 = 0.99. A start price of 0 adds no factor but still counts as a pair.
    if (ps != 0) r *= pe / ps;
  }
  trade_summary_ = TradeSummaryText(r, static_cast<int32_t>(pair_list_.size()));
}

// ---- Statistics ----------------------------------------------------------------------------

void FormulaEfficiencyTest::ComputeStatistics(const SelectionOptions& Options) {
  if (offset1_ == NoOffset) return;
  // The method is public and may be called without Release, so the order is made sure of again;
  // the backward search below starts from the lower offset.
  if (offset2_ < offset1_) std::swap(offset1_, offset2_);
  const prices::TTime_Set& p = model_.Prices();
  int32_t ups = 0, downs = 0;
  for (const int32_t s : points_) {
    const double t = model_.BarTime(s);
    const double t1 = t + offset1_ * tick_, t2 = t + offset2_ * tick_;
    if (!Inside(t1, model_.StartTime, model_.EndTime) || !Inside(t2, model_.StartTime, model_.EndTime) ||
        !Inside(t1, test_start_, test_end_) || !Inside(t2, test_start_, test_end_))
      continue;
    double ps = MissingValue, pe = MissingValue;
    if (Options.Mode == TimeMode::AbsoluteTime) {
      if (!AbsoluteTimePair(s, Options.Trader, ps, pe)) continue;
    } else {
      // Column -1 is read for the bars' moments, which are then held against the testing interval.
      const double m1 = p.ValueAtOffset(-1, kNearest, t, offset1_);
      const double m2 = p.ValueAtOffset(-1, kNearest, t, offset2_);
      if (!StrictlyInside(m1, test_start_, test_end_) || !StrictlyInside(m2, test_start_, test_end_))
        continue;
      ps = p.ValueAtOffset(kClose, kNearest, t, offset1_);
      pe = p.ValueAtOffset(kClose, kNearest, t, offset2_);
    }
    if (ps == MissingValue || pe == MissingValue) continue;
    // Equal prices count as neither a rise nor a fall, so the two counts can add up to less than
    // the pairs read.
    if (pe > ps) ++ups;
    if (pe < ps) ++downs;
  }

  // One element is kept for each flagged point, in the order of points_, so an index means the
  // same point in both.
  pair_change_.assign(points_.size(), static_cast<float>(MissingValue));
  for (size_t m = 0; m < points_.size(); ++m) {
    const double s2 = SeriesValue(m, offset2_);
    if (s2 == MissingValue || SeriesValue(m, offset1_) == MissingValue) continue;
    double d = 0, sa = MissingValue;
    // When the value at the lower offset equals s2 or is missing, the search steps back to the
    // nearest earlier one that differs. With s2 = 1.03, 1.03 at offset 2 and 1.01 at offset 1, the
    // change is 2. It stops at -n_, and a point with no differing value stays missing.
    for (int32_t a = offset1_;; --a) {
      sa = SeriesValue(m, a);
      d = (s2 - sa) * 100;
      if ((d != 0 && sa != MissingValue) || a <= -n_) break;
    }
    if (d != 0 && sa != MissingValue) pair_change_[m] = static_cast<float>(d);
  }
  FillChangeDistribution(distribution_, pair_change_, 10.0);

  // Re-reading comes after the counting, so a moved training end affects the baseline now but the
  // rises and falls only at the next pass.
  ResetTestingInterval();
  double rise = 0, fall = 0;
  chi_ = JudgePair(p, test_start_, test_end_, offset1_, offset2_, ups, downs, Options.Random, rise, fall);
  verdict_ = ChiSquareResultText(chi_);
}

}  // namespace eventtests
