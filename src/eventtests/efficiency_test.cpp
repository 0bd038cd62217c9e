/*
 * Measures how the closing price moves around a list of occurrences, compared with random control
 * moments. The testing interval and the occurrences are set first, then the control times are
 * drawn, and Calculate averages the price change at each offset from -N to N into two curves. It
 * also stores its settings in series_, from which SeriesValue recomputes the change of a single
 * occurrence on demand. Press and Release then select one or two offsets on the curves; Release
 * lists the price moves there and, for a pair, has them judged against the odds of random bar
 * pairs.
 */
#include "eventtests/efficiency_test.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QPainter>

#include "foundation/axes.h"
#include "foundation/colour_bars.h"
#include "foundation/missing_value.h"
#include "foundation/parallel_pieces.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/progress.h"
#include "foundation/spec_ini_file.h"
#include "foundation/text_toolbox.h"
#include "models/find_dynamic.h"
#include "models/trader_settings.h"

namespace eventtests {

using foundation::MissingValue;

namespace {

constexpr int kClose = prices::ColClose;
constexpr const char* kOptions = "OPTIONS";
constexpr const char* kEffTestKey = "EffTest";

// A value in a label format of the price history ("%7.4f", "%9.2f" or "%f"): its width and
// decimals, "%f" meaning two decimals.
std::string FormatLabelValue(const std::string& Format, double X) {
  int width = 0, decimals = 2;
  // Both numbers must be read for the result to count: "%7.4f" gives 7 and 4, while "%f" gives
  // none. A format with only a width would leave width changed, so both are set back.
  if (std::sscanf(Format.c_str(), "%%%d.%df", &width, &decimals) != 2) {
    width = 0;
    decimals = 2;
  }
  return foundation::FormatFixed(X, width, decimals);
}

bool Inside(double X, double Lo, double Hi) { return Lo <= X && X <= Hi; }

}  // namespace

int32_t ReadEffTestHalfWidth(int32_t Default) {
  const std::string name = foundation::ProgramFolder() + EffTestFileName;
  foundation::TSpecIniFile ini(name);
  // A file that cannot be read gives the same answer as a file without the key.
  if (ini.ReadFailed()) return Default;
  return ini.ReadInteger(kOptions, kEffTestKey, Default);
}

void WriteEffTestHalfWidth(int32_t N) {
  foundation::TSpecIniFile ini(foundation::ProgramFolder() + EffTestFileName);
  // Only the width the window opens with next time: a failed write keeps the old one.
  if (ini.WriteInteger(kOptions, kEffTestKey, N)) (void)ini.UpdateFile();
}

EfficiencyTest::EfficiencyTest(const models::TFindDynamic& Model,
                               const foundation::TPredictorProfile* Profile)
    : model_(Model), profile_(Profile), tick_(Model.Prices().Tick) {
  const std::string f = Model.Prices().ColumnLabelFormat(kClose);
  price_format_ = f + "$->" + f + "$=" + f + "$";
  // Comes last because it reads the model and the profile through the members set above.
  ResetTestingInterval();
}

// ---- The testing interval ------------------------------------------------------------------

void EfficiencyTest::ResetTestingInterval() {
  const prices::TTime_Set& p = model_.Prices();
  test_first_bar_ = 1;
  // The floor of 1 keeps the last bar from falling below the first when there are no prices.
  test_last_bar_ = std::max(1, p.Count());
  if (profile_ && p.Count() > 0)
    test_last_bar_ = p.IndexAtOrBefore(0, model_.BarTime(profile_->TrainingEndBar()));
  test_start_ = model_.StartTime;
  // The end moment is taken from the price bar just chosen; without such a bar the model's own end
  // stands in.
  test_end_ = p.HasBar(test_last_bar_) ? p.Bar(test_last_bar_).Time : model_.EndTime;
}

void EfficiencyTest::SetWholeRange() {
  test_first_bar_ = 1;
  test_last_bar_ = std::max(1, model_.Prices().Count());
  test_start_ = model_.StartTime;
  test_end_ = model_.EndTime;
}

void EfficiencyTest::SetTestingInterval(double T1, double T2) {
  if (T2 < T1) std::swap(T1, T2);
  // The moments are cut to the model's span before the bars are looked up, so that both
  // descriptions of the interval, by moment and by bar, come from the same limits.
  test_start_ = std::max(T1, model_.StartTime);
  test_end_ = std::min(T2, model_.EndTime);
  const prices::TTime_Set& p = model_.Prices();
  int32_t a = p.IndexAtOrBefore(0, test_start_), b = p.IndexAtOrBefore(0, test_end_);
  if (b < a) std::swap(a, b);
  test_first_bar_ = std::max(1, a);
  test_last_bar_ = std::min(std::max(1, p.Count()), b);
}

// ---- Occurrences ---------------------------------------------------------------------------

void EfficiencyTest::SetOccurrences(std::vector<double> Moments) {
  occurrences_ = std::move(Moments);
  // SeriesValue reads occurrences_ directly, so the curves' settings no longer fit the new list.
  // Until Calculate runs again it answers MissingValue.
  series_.Built = false;
}

void EfficiencyTest::MakeControlTimes(foundation::RandomGenerator& Random) {
  control_times_.clear();
  control_times_.reserve(occurrences_.size());
  // A control moment is drawn for a missing occurrence too. Index i therefore means the same pair
  // in both lists, which Calculate relies on.
  for (size_t i = 0; i < occurrences_.size(); ++i) {
    const double t = model_.StartTime + Random.Unit() * (model_.EndTime - model_.StartTime);
    // Kept as their text holds them: 10 decimals.
    control_times_.push_back(foundation::StrToRealDef(foundation::RealToStrFixed(15, 10, t), t));
  }
}

// ---- The curves ----------------------------------------------------------------------------

EfficiencyTest::Anchor EfficiencyTest::AnchorOf(double T, TimeMode Mode) const {
  const prices::TTime_Set& p = model_.Prices();
  Anchor a;
  a.T = T;
  if (p.Count() == 0) {
    a.P0 = a.T0 = MissingValue;
    return a;
  }
  // The two modes anchor differently. By trade days the start is a price bar, with that bar's
  // close and moment; by absolute time the start is T itself, with the close the history gives for
  // that moment.
  if (Mode == TimeMode::TradeDays) {
    a.NearestBar = p.IndexAtOrBefore(0, T);
    a.P0 = p.Bar(a.NearestBar).Values[kClose];
    a.T0 = p.Bar(a.NearestBar).Time;
  } else {
    a.P0 = p.ValueAtTime(kClose, 1, T);
    a.T0 = T;
  }
  return a;
}

bool EfficiencyTest::CloseAtOffset(const Anchor& A, int32_t K, TimeMode Mode, double Lo,
                                   double Hi, double& P, int32_t* Walk) const {
  const prices::TTime_Set& p = model_.Prices();
  const int32_t n = p.Count();
  if (n == 0) return false;
  if (Mode == TimeMode::TradeDays) {
    // Here K counts bars, so weekends and holidays take up no offsets: from bar 100 an offset of
    // -3 leads to bar 97. The sum is formed in 64 bits so that it cannot overflow.
    const int64_t b = static_cast<int64_t>(A.NearestBar) + K;
    const double tk = p.HasBar(static_cast<int32_t>(b)) ? p.Bar(static_cast<int32_t>(b)).Time
                                                        : MissingValue;
    if (!(tk <= Hi && A.T0 >= Lo)) return false;
    P = p.Bar(static_cast<int32_t>(b)).Values[kClose];
    return true;
  }
  // Here K counts ticks of time, whether or not a price bar lies at that moment. The moment and
  // its anchor must both lie within the limits.
  const double t = A.T + K * tick_;
  if (!Inside(t, Lo, Hi) || !Inside(A.T, Lo, Hi)) return false;
  if (!Walk) {
    P = p.ValueAtTime(kClose, 1, t);
    return true;
  }
  int32_t& b = *Walk;
  // The walk remembers the bar of the previous call and moves only forward, so its calls must keep
  // one anchor and let K rise. The first call and moments at or beyond the ends of the history use
  // the search instead. From bar 40, a moment that has passed the times of bars 41 and 42 but not
  // 43 ends at 42; a moment still before bar 41 stays at 40.
  if (b < 1 || t <= p.TimeMin || t >= p.TimeMax) {
    b = p.IndexAtOrBefore(1, t);
  } else {
    while (b < n && p.Bar(b + 1).Time <= t) ++b;
  }
  P = p.Bar(b).Values[kClose];
  return true;
}

bool EfficiencyTest::ChangeAt(const Anchor& A, int32_t K, TimeMode Mode, int32_t ChangeMode,
                              double Lo, double Hi, double& Change, bool& Counted,
                              int32_t* Walk) const {
  double p = MissingValue;
  if (!CloseAtOffset(A, K, Mode, Lo, Hi, p, Walk)) return false;
  if (p == MissingValue || A.P0 == MissingValue) return false;
  Change = models::PriceChange(A.P0, p, ChangeMode);
  // A start price of zero gives no usable ratio. The call still succeeds, but the moment is not
  // counted in the divisor of the mean, and SeriesValue reports it as missing.
  Counted = A.P0 != 0;
  return true;
}

// Tells whether the walk in CloseAtOffset may be used. It steps while the next bar is not later,
// which finds the right bar only if the times rise strictly and the first and last bars are the
// limits of the history.
bool EfficiencyTest::BarMomentsRise() const {
  const prices::TTime_Set& p = model_.Prices();
  if (p.Count() == 0 || p.Bar(1).Time != p.TimeMin || p.Bar(p.Count()).Time != p.TimeMax) return false;
  for (int32_t i = 1; i < p.Count(); ++i)
    if (!(p.Bar(i).Time < p.Bar(i + 1).Time)) return false;
  return true;
}

bool EfficiencyTest::OccurrenceCounts(double T, const SeriesState& S) const {
  // The first range leaves room for N ticks on both sides of the occurrence, the second is the
  // testing interval. Both come from S and not from the current members, so a change of the
  // interval after Calculate does not alter which occurrences SeriesValue accepts.
  return T != MissingValue && Inside(T, S.LowT, S.HighT) && Inside(T, S.TestStart, S.TestEnd);
}

void EfficiencyTest::Calculate(const CurveOptions& Options) {
  n_ = std::clamp(Options.N, 1, MaxHalfWidth);
  mean_change_.fill(0);
  mean_count_.fill(0);
  control_change_.fill(0);
  control_count_.fill(0);
  // Cleared before the early return below, so that a grid too short for the curve leaves zero
  // curves and no readable series. A half width of 30 needs at least 60 grid bars.
  series_.Built = false;
  if (2 * n_ > model_.DynBarCount()) return;

  SeriesState s;
  s.Built = true;
  s.N = n_;
  s.Mode = Options.Mode;
  s.ChangeMode = Options.ChangeMode;
  // With N = 30 and a tick of 1, occurrences in the first and last 30 time units of the model are
  // left out.
  s.LowT = model_.StartTime + n_ * tick_;
  s.HighT = model_.EndTime - n_ * tick_;
  s.TestStart = test_start_;
  s.TestEnd = test_end_;
  series_ = s;

  const prices::TTime_Set& p = model_.Prices();
  const size_t m = occurrences_.size();
  // The anchors of the counted occurrences and of their control moments, in list order.
  std::vector<Anchor> occ, ctl;
  occ.reserve(m);
  ctl.reserve(m);
  for (size_t i = 0; i < m; ++i) {
    if (!OccurrenceCounts(occurrences_[i], s)) continue;
    occ.push_back(AnchorOf(occurrences_[i], s.Mode));
    // An anchor is added even when no control time exists, since the loops below use one index for
    // occ and ctl and need them equally long.
    ctl.push_back(AnchorOf(i < control_times_.size() ? control_times_[i] : MissingValue, s.Mode));
  }

  const int32_t offsets = 2 * n_ + 1;
  const double lo = p.TimeMin, hi = p.TimeMax;
  // The offsets are shared among the cores in runs; each run goes through the occurrences in
  // list order, each along its run of offsets (neighbouring bars), so that every sum is that of
  // one loop over the occurrences.
  const bool walk = s.Mode == TimeMode::AbsoluteTime && BarMomentsRise();
  // Runs of neighbouring offsets, a few per thread: long enough that a walk pays, enough that
  // a free thread can take over the runs of a slow one.
  const int64_t runs = std::min<int64_t>(offsets, 2 * foundation::ParallelPieces());
  // Run r starts where run r - 1 ends, so no offset is lost or done twice. For 61 offsets in 8
  // runs the starts are 0, 7, 15, 22, 30, 38, 45 and 53, and the last run ends at 61. As there are
  // no more runs than offsets, none is empty.
  auto run = [&](int64_t r) { return static_cast<int32_t>(offsets * r / runs); };
  auto body = [&](int64_t firstRun, int64_t lastRun) {
    const int32_t j0 = run(firstRun);
    const auto n = static_cast<size_t>(run(lastRun) - j0);
    // Sums are gathered in local vectors and copied out once at the end, so threads do not write
    // to shared arrays inside the inner loops.
    std::vector<double> mean(n), control(n);
    std::vector<int32_t> meanCount(n), controlCount(n);
    for (size_t i = 0; i < occ.size(); ++i) {
      // The walks start afresh for each occurrence, because the next one may lie earlier and a
      // walk cannot go back.
      int32_t occBar = 0, ctlBar = 0;  // the walks along the offsets (0: not started)
      for (size_t j = 0; j < n; ++j) {
        const int32_t k = j0 + static_cast<int32_t>(j) - n_;
        double change = 0;
        bool counted = false;
        // The occurrence's change may use prices from the whole history, while the control's
        // change below must stay within the testing interval.
        if (ChangeAt(occ[i], k, s.Mode, s.ChangeMode, lo, hi, change, counted,
                     walk ? &occBar : nullptr)) {
          mean[j] += change;
          meanCount[j] += counted;
        }
        if (ChangeAt(ctl[i], k, s.Mode, s.ChangeMode, s.TestStart, s.TestEnd, change, counted,
                     walk ? &ctlBar : nullptr)) {
          control[j] += change;
          controlCount[j] += counted;
        }
      }
    }
    // No lock is needed here: the pieces cover different offsets, so they write to different
    // slots.
    for (size_t j = 0; j < n; ++j) {
      const size_t slot = Slot(j0 + static_cast<int32_t>(j) - n_);
      mean_change_[slot] = mean[j];
      control_change_[slot] = control[j];
      mean_count_[slot] = meanCount[j];
      control_count_[slot] = controlCount[j];
    }
  };
  foundation::ShowProgress("Efficiency Test", "", false);
  foundation::ForPieces(runs, static_cast<int64_t>(offsets) * static_cast<int64_t>(occ.size()),
                        body, [&](int64_t done) {
                          foundation::SetPercent(static_cast<uint8_t>(100 * done / runs));
                          foundation::LetBreakThrough();
                          return true;
                        });
  for (int32_t k = -n_; k <= n_; ++k) {
    const size_t slot = Slot(k);
    // Sums become means only after all pieces are done. A slot without counted moments is skipped,
    // which avoids a division by zero.
    if (mean_change_[slot] != 0 && mean_count_[slot] != 0) mean_change_[slot] /= mean_count_[slot];
    if (control_change_[slot] != 0 && control_count_[slot] != 0)
      control_change_[slot] /= control_count_[slot];
  }
  foundation::HideProgress();
}

void EfficiencyTest::RemoveTrend() {
  // The total rise is read before the loop, since the loop changes both end values. With N = 2 and
  // a rise of 5 the amounts taken off from left to right are 0, 1, 2, 3 and 4, so the ends still
  // differ by 1. The control curve is left as it is.
  const double d = MeanChange(n_) - MeanChange(-n_);
  for (int32_t k = -n_; k <= n_; ++k) mean_change_[Slot(k)] -= (n_ + k) * d / (2 * n_ + 1);
}

std::vector<double> HoldingGridMoments(const models::TFindDynamic& Model, const events::EventRecord& Event,
                                       const prices::TPrice_Ev_Abstract* PriceEvents,
                                       const events::ScanSettings& Scan, double Start, double End) {
  std::vector<double> moments;
  const int32_t n = Model.DynBarCount();
  foundation::ShowProgress("Efficiency Test", "", false);
  for (int32_t i = 1; i <= n; ++i) {
    const double t = Model.BarTime(i);
    // The interval is tested first, so the event is evaluated only at bars inside it.
    if (Inside(t, Start, End) && Model.EventHappensAt(i, Event, PriceEvents, Scan)) moments.push_back(t);
    if (i % 1024 == 0) {
      // The product is formed in 64 bits, because 100 * i would overflow 32 bits from about 21
      // million bars on.
      foundation::SetPercent(static_cast<uint8_t>(100LL * i / n));
      foundation::LetBreakThrough();
    }
  }
  foundation::HideProgress();
  return moments;
}

std::vector<double> RandomMoments(const std::vector<double>& Moments, double Start, double End,
                                  foundation::RandomGenerator& Random) {
  std::vector<double> out = Moments;
  for (double& t : out)
    if (t != MissingValue) t = Start + Random.Unit() * (End - Start);
  return out;
}

double EfficiencyTest::SeriesValue(int32_t M, int32_t K) const {
  const SeriesState& s = series_;
  // K is checked against the half width stored by Calculate, so offsets outside the drawn curve
  // are missing even when prices exist there.
  if (!s.Built || M < 0 || M >= static_cast<int32_t>(occurrences_.size()) || K < -s.N || K > s.N)
    return MissingValue;
  const double t = occurrences_[static_cast<size_t>(M)];
  if (!OccurrenceCounts(t, s)) return MissingValue;
  const prices::TTime_Set& p = model_.Prices();
  double c = 0;
  bool counted = false;
  if (!ChangeAt(AnchorOf(t, s.Mode), K, s.Mode, s.ChangeMode, p.TimeMin, p.TimeMax, c, counted) ||
      !counted)
    return MissingValue;
  return c;
}

// ---- Selection -----------------------------------------------------------------------------

std::string PriceMoveLine(const prices::TTime_Set& Prices, double Start, double End) {
  const std::string f = Prices.ColumnLabelFormat(kClose);
  // With the format "%7.4f", 1.25 and 1.3 give " 1.2500$-> 1.3000$= 0.0500$".
  return FormatLabelValue(f, Start) + "$->" + FormatLabelValue(f, End) + "$=" +
         FormatLabelValue(f, End - Start) + "$";
}

std::string TradeSummaryText(double R, int32_t Count) {
  if (Count <= 0) return {};
  using foundation::FormatFixed;
  // R is the factor by which the money has grown over all the trades, and the last figure is the
  // plain share of each, not a compound rate. For R = 1.25 and 5 trades the text shows 250.00,
  // 25.00% and 5.00%/action.
  return "If you invest $1000 , your profit will be $" + FormatFixed((R - 1) * 1000, 8, 2) +
         " or " + FormatFixed((R - 1) * 100, 5, 2) + "% for " + std::to_string(Count) +
         " action  " + FormatFixed((R - 1) * 100 / Count, 5, 2) + "%/action";
}

void FillChangeDistribution(foundation::TSpecDistribution& D, const std::vector<float>& Changes,
                            double Width) {
  // The list holds the missing mark rounded to float, so it is compared in float too; the
  // unrounded double might not be equal to it.
  const auto missing = static_cast<float>(MissingValue);
  float lo = 1e9f, hi = -1e9f;
  for (const float v : Changes) {
    if (v == missing) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (hi < lo) lo = hi = 0;  // no change at all: an empty distribution about 0
  // A tenth of the spread is added on both sides: changes from -20 to 80 give the range -30 to 90.
  // If all changes are equal the margin becomes 1, so that the range never has zero width.
  double margin = (static_cast<double>(hi) - lo) / 10;
  if (margin == 0) margin = 1.0;
  D.SetRange(lo - margin, hi + margin);
  for (const float v : Changes)
    if (v != missing) D.AddValue(v, 1);
  D.Regroup({.Width = Width, .Average = false});
}

std::string EfficiencyTest::DetailsLine(double Start, double End) const {
  return PriceMoveLine(model_.Prices(), Start, End);
}

void EfficiencyTest::AddRecord(const TInfo& Info, std::string Line) {
  // The two lists grow together, so a line of details_ and its record share one index.
  pair_list_.push_back(Info);
  details_.push_back(std::move(Line));
}

void EfficiencyTest::Press(int32_t K) {
  offset1_ = K;
  offset2_ = NoOffset;
}

void EfficiencyTest::Release(int32_t K, const SelectionOptions& Options) {
  details_.clear();
  pair_list_.clear();
  trade_summary_.clear();
  if (K != NoOffset && offset1_ != NoOffset) {
    offset2_ = K;
    // Dragging to the left is allowed: pressing at 3 and releasing at -5 selects -5 to 3. The
    // steps that follow rely on the first offset being the smaller.
    if (K < offset1_) std::swap(offset1_, offset2_);
  }
  // Releasing on the pressed offset is no pair. Clearing both offsets sends it to SinglePointStep
  // below, while a release outside the curve runs neither step and leaves the lists empty.
  if (K == NoOffset || offset1_ == offset2_) offset1_ = offset2_ = NoOffset;
  if (K != NoOffset) {
    if (offset1_ != NoOffset)
      PairStep(Options);
    else
      SinglePointStep(K, Options);
  }
  ComputeStatistics(Options);
}

void EfficiencyTest::PairStep(const SelectionOptions& Options) {
  const prices::TTime_Set& p = model_.Prices();
  double r = 1;
  for (const double t : occurrences_) {
    if (t == MissingValue) continue;
    double ps = MissingValue, pe = MissingValue, start = 0;
    if (Options.Mode == TimeMode::AbsoluteTime) {
      const double t1 = t + offset1_ * tick_, t2 = t + offset2_ * tick_;
      // As offset1_ is below offset2_, t1 is the earlier moment, and testing it against the starts
      // and t2 against the ends covers both.
      if (t1 < model_.StartTime || t2 > model_.EndTime || t1 < test_start_ || t2 > test_end_)
        continue;
      int32_t b1 = 0, b2 = 0;
      if (!model_.GetInvolvedPrices(t1, t2, kClose, Options.Trader, b1, b2, ps, pe)) continue;
      start = t1;
    } else {
      ps = p.ValueAtOffset(kClose, 0, t, offset1_);
      pe = p.ValueAtOffset(kClose, 0, t, offset2_);
      // Column -1 yields the moment of the bar instead of a price, which is needed to test the
      // pair against the testing interval.
      const double t1 = p.ValueAtOffset(-1, 0, t, offset1_);
      const double t2 = p.ValueAtOffset(-1, 0, t, offset2_);
      if (ps == MissingValue || pe == MissingValue || !Inside(t1, test_start_, test_end_) ||
          !Inside(t2, test_start_, test_end_))
        continue;
      start = t1;
    }
    AddRecord({start, ps, pe, t}, DetailsLine(ps, pe));
    // The trades are chained as if the whole sum were reinvested: 100 to 110 and then 50 to 45
    // give 1.1 * 0.9 = 0.99, a loss of 1%. A start price of zero is left out of the product but
    // stays in the list and in its count.
    if (ps != 0) r *= pe / ps;
  }
  trade_summary_ = TradeSummaryText(r, static_cast<int32_t>(pair_list_.size()));
}

void EfficiencyTest::SinglePointStep(int32_t P, const SelectionOptions& Options) {
  const prices::TTime_Set& p = model_.Prices();
  for (const double t : occurrences_) {
    if (t == MissingValue) continue;
    double moment = 0;
    int32_t b = 0;
    if (Options.Mode == TimeMode::AbsoluteTime) {
      moment = t + P * tick_;
      if (!Inside(moment, model_.StartTime, model_.EndTime) || !Inside(moment, test_start_, test_end_))
        continue;
      b = p.IndexAtOrBefore(1, moment);
    } else {
      if (p.ValueAtOffset(kClose, 0, t, P) == MissingValue) continue;
      moment = p.ValueAtOffset(-1, 0, t, P);
      b = static_cast<int32_t>(p.ValueAtOffset(-2, 0, t, P));
    }
    // The move is measured from bar b to the next one, so b + 1 must exist. Of 100 bars, b may be
    // 2 to 98.
    if (!(1 < b && b < p.Count() - 1)) continue;
    const double pa = p.Bar(b).Values[kClose], pb = p.Bar(b + 1).Values[kClose];
    AddRecord({moment, pa, pb, t}, pa != pb ? DetailsLine(pa, pb) : std::string("*****"));
  }
  // Without a first offset ComputeStatistics returns at once, so a single point gets no verdict.
  offset1_ = NoOffset;
  chi_.Ups = chi_.Downs = chi_.ExpectedUps = chi_.ExpectedDowns = 0;
}

// ---- Statistics ----------------------------------------------------------------------------

void EfficiencyTest::ComputeStatistics(const SelectionOptions& Options) {
  if (offset1_ == NoOffset) return;
  if (offset2_ < offset1_) std::swap(offset1_, offset2_);
  int32_t ups = 0, downs = 0, j = 0;
  for (const TInfo& r : pair_list_) {
    if (r.StartPrice == MissingValue || r.EndPrice == MissingValue) continue;
    if (r.EndPrice > r.StartPrice) ++ups;
    // Equal prices count as neither a rise nor a fall, though they still count in j.
    if (r.EndPrice < r.StartPrice) ++downs;
    ++j;
  }

  if (j > 0) {
    const int32_t count = OccurrenceCount();
    pair_change_.assign(static_cast<size_t>(count), static_cast<float>(MissingValue));
    for (int32_t m = 0; m < count; ++m) {
      const double s2 = SeriesValue(m, offset2_);
      if (s2 == MissingValue || SeriesValue(m, offset1_) == MissingValue) continue;
      double d = 0, sa = MissingValue;
      // When the price has not changed since the first offset, or is missing there, the start
      // moves back one offset at a time until a change appears or the curve's left end is reached.
      // For the pair 2 and 5 with equal values at 5, 2 and 1, the change is taken from offset 0.
      for (int32_t a = offset1_;; --a) {
        sa = SeriesValue(m, a);
        d = s2 - sa;
        if ((d != 0 && sa != MissingValue) || a <= -series_.N) break;
      }
      // An occurrence without any change keeps the missing mark and stays out of the distribution.
      if (d != 0 && sa != MissingValue) pair_change_[static_cast<size_t>(m)] = static_cast<float>(d);
    }
    pair_change_min_ = 1e9f;
    pair_change_max_ = -1e9f;
    for (const float v : pair_change_) {
      if (v == static_cast<float>(MissingValue)) continue;
      pair_change_min_ = std::min(pair_change_min_, v);
      pair_change_max_ = std::max(pair_change_max_, v);
    }
    FillChangeDistribution(distribution_, pair_change_, count > 9 ? 10.0 : 36.0);
  }

  chi_ = JudgePair(model_.Prices(), test_start_, test_end_, offset1_, offset2_, ups, downs,
                   Options.Random, rise_percent_, fall_percent_);
  verdict_ = ChiSquareResultText(chi_);
}

ChiSquareResult JudgePair(const prices::TTime_Set& P, double Start, double End, int32_t Offset1,
                          int32_t Offset2, int32_t Ups, int32_t Downs,
                          foundation::RandomGenerator& Random, double& RisePercent,
                          double& FallPercent) {
  // The odds come from pairs of bars in the testing interval that lie as far apart as the two
  // offsets. They must be known before the expected counts are formed, and they are also handed
  // back to the caller.
  P.RandomChangeOdds(P.IndexAtOrBefore(0, Start), P.IndexAtOrBefore(0, End), kClose,
                     std::abs(Offset2 - Offset1), RisePercent, FallPercent, Random.Engine());
  const int32_t n = Ups + Downs;
  ChiSquareResult chi;
  chi.Offset1 = Offset1;
  chi.Offset2 = Offset2;
  chi.Ups = Ups;
  chi.Downs = Downs;
  // The odds are applied to the moves that did rise or fall: with 40 of them, 55% and 45% give 22
  // expected rises and 18 expected falls.
  chi.ExpectedUps = static_cast<int32_t>(foundation::Round(n * RisePercent / 100));
  chi.ExpectedDowns = static_cast<int32_t>(foundation::Round(n * FallPercent / 100));
  EvaluateChiSquareResult(chi);
  return chi;
}

void DrawSpecDistribution(foundation::TSpecDistribution& D, QPainter& Canvas,
                          const foundation::ScreenRect& Rect) {
  Canvas.fillRect(QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top),
                  Qt::white);
  Canvas.setPen(QPen(Qt::black, 1));
  const foundation::ScreenRect frame = foundation::PercentRect0(Rect, 5, 5, 95, 90);
  D.SetDrawnRect(frame);
  // The frame is split by height: the columns take the upper 65% and the axis strip the rest, so a
  // frame 200 pixels high gives 130 and 70.
  const foundation::ScreenRect columns{frame.Left, frame.Top, frame.Right,
                                       frame.Top + (frame.Bottom - frame.Top) * 65 / 100};
  const foundation::ScreenRect strip{frame.Left, columns.Bottom, frame.Right, frame.Bottom};
  // Equal scale limits leave nothing to scale the columns by, so only the white background is
  // drawn.
  if (D.ScaleMax() == D.ScaleMin()) return;
  foundation::ColorBarsPainter painter;
  foundation::ColorBarsInit(painter, 0, D.LastCell(), D.ScaleMin(), D.ScaleMax(), D.Base(), columns,
                            0xFF0000, 0x930000, 255, 150, 6);
  for (int32_t i = 0; i <= D.LastCell(); ++i) {
    const double v = D.GroupValues()[static_cast<size_t>(i)];
    if (v != MissingValue) foundation::ColorBarsDrawColumn(painter, Canvas, i, 0, v, 100);
  }
  Canvas.setBackgroundMode(Qt::TransparentMode);
  Canvas.setPen(Qt::black);
  foundation::DrawScaleAxis(Canvas, strip, "%", D.GetRangeMin(), D.GetRangeMax());
  Canvas.setPen(QPen(Qt::blue, 1));
  // Marks where a change of zero falls within the range, so that falls lie to the left of the blue
  // line and rises to the right.
  const int x = foundation::ValueToPixel(columns.Left, columns.Right, D.GetRangeMin(),
                                         D.GetRangeMax(), 0);
  Canvas.drawLine(x, columns.Bottom, x, frame.Top);
}

}  // namespace eventtests
