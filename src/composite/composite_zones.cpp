// The predictable and active zones of the composite window (CompositeAnalysis) and the tests
// they are made of.

#include "composite/composite_zones.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "composite/composite_analysis.h"
#include "foundation/chi_square.h"
#include "foundation/pair_lists.h"
#include "foundation/parallel_pieces.h"
#include "foundation/predictor_profile.h"
#include "foundation/screen_mapping.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "prices/work_column.h"

namespace composite {

using foundation::IsMissing;
using foundation::MissingValue;

namespace {

// The correlation of two split composites over cells From..To present in both.
double PairCorrelation(const foundation::TDistribution& A, const foundation::TDistribution& B,
                       int32_t From, int32_t To) {
  // Cells outside the distribution are cut off at both ends, so callers may pass a window that
  // overhangs. The result can be missing, which both callers test for.
  foundation::TCorvaDoubleAndDoubleList pairs;
  for (int32_t k = std::max(0, From); k <= To && k < foundation::DistributionCells; ++k) {
    const double a = A.GroupValues()[static_cast<size_t>(k)];
    const double b = B.GroupValues()[static_cast<size_t>(k)];
    if (!IsMissing(a) && !IsMissing(b)) pairs.Add(a, b);
  }
  return pairs.Correlation(0);
}

// Text beyond 511 characters is cut. The arguments go to snprintf unchecked, so they must match
// the pattern and strings must be passed as C strings.
std::string Format(const char* Pattern, auto... Args) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, Pattern, Args...);
  return buffer;
}

}  // namespace

// Returns the number of the interval, 1..K, that holds Bar, or 0 when the bar belongs to none.
int32_t SplitIntervalOf(int32_t Bar, int32_t Mode, int32_t L, int32_t K, int32_t SplitFirst,
                        int32_t SplitEnd) {
  if (K < 1) return 0;
  if (Mode == UseAllPoints) {
    const int32_t run = L / K;
    if (run <= 0) return 0;
    // The bars left over by the division join the last interval. With L = 100 and K = 3 a run is
    // 33 bars: bar 34 gives 2, and bar 100 would give 4 and is held at 3.
    return std::min(K, static_cast<int32_t>(std::trunc(static_cast<double>(Bar - 1) / run)) + 1);
  }
  if (Bar < SplitFirst) return 0;
  const int32_t run = (SplitEnd - SplitFirst) / K;
  if (run <= 0) return 0;
  const int32_t k = static_cast<int32_t>(std::trunc(static_cast<double>(Bar - SplitFirst) / run));
  // Here the leftover bars are dropped instead. From 10 to 110 in three runs of 33, bar 43 gives
  // 2, while bar 109 would give 4 and so gives 0.
  return k + 1 > K ? 0 : k + 1;
}

// True when no pair of splits correlates negatively and at least one pair has a correlation at
// all. A correlation of exactly 0 passes.
bool SplitPairsCorrelate(std::span<const foundation::TDistribution> Splits, int32_t First,
                         int32_t Last) {
  bool defined = false;
  for (size_t j = 0; j < Splits.size(); ++j)
    for (size_t k = j + 1; k < Splits.size(); ++k) {
      const double r = PairCorrelation(Splits[j], Splits[k], First, Last);
      if (IsMissing(r)) continue;
      defined = true;
      if (r < 0) return false;
    }
  return defined;
}

// Every defined pair must reach AgreeingCorrelation. When no pair is defined the answer is still
// true with Sum 0, which FindPredictableZones sorts out by ignoring zero values. After false, Sum
// is only a partial total.
bool SplitIntervalsAgree(std::span<const foundation::TDistribution> Splits, int32_t From,
                         int32_t To, double& Sum) {
  Sum = 0;
  for (size_t j = 0; j < Splits.size(); ++j)
    for (size_t k = j + 1; k < Splits.size(); ++k) {
      const double r = PairCorrelation(Splits[j], Splits[k], From, To);
      if (IsMissing(r)) continue;
      Sum += r;
      if (r < AgreeingCorrelation) return false;
    }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Counting positions in windows

bool WindowCounter::Inside(bool Cyclic, double Period, double Lower, double Upper, double Position) {
  // The lower edge belongs to the window and the upper does not, so adjoining windows do not count
  // a position twice.
  if (!Cyclic) return Lower <= Position && Position < Upper;
  // Positions and edges are stretched to a 360 degree circle. With a period of 30, a window from
  // -2.5 to 2.5 becomes the arc from 330 through 0 to 30.
  const double lo = foundation::RealMod(360, Lower * 360 / Period);
  const double hi = foundation::RealMod(360, Upper * 360 / Period);
  return foundation::AngleInArc(lo, Position * 360 / Period, hi);
}

// Prepares the positions once so that Count can use binary search for many windows. Cyclic and
// Period must describe the same axis as the limits given to Count later.
void WindowCounter::Assign(std::span<const double> Positions, bool Cyclic, double Period) {
  cyclic_ = Cyclic;
  period_ = Period;
  keys_.clear();
  odd_.clear();
  for (const double p : Positions) {
    if (IsMissing(p)) continue;
    if (!Cyclic) {
      keys_.push_back(p);
      continue;
    }
    // With a period of 90, position 45 becomes 180 and goes into the sorted keys. Position 90
    // becomes 360, outside the half-open circle the sorted search relies on, so it is kept in odd_
    // and tested by itself.
    const double x = p * 360 / Period;
    (x >= 0 && x < 360 ? keys_ : odd_).push_back(x);
  }
  SortKeys(keys_);
}

void WindowCounter::SortKeys(std::vector<double>& Keys) {
  // Into buckets of the span, then each bucket sorted: the order of one sort, in linear time
  // for the spread-out positions of a composite.
  const size_t n = Keys.size();
  if (n < 64) {
    std::sort(Keys.begin(), Keys.end());
    return;
  }
  const auto [lo_it, hi_it] = std::minmax_element(Keys.begin(), Keys.end());
  const double lo = *lo_it, hi = *hi_it;
  // Equal keys would make the scale divide by zero. Written as a negation, the test also catches a
  // NaN range.
  if (!(hi > lo) || !std::isfinite(hi - lo)) {
    std::sort(Keys.begin(), Keys.end());
    return;
  }
  const size_t buckets = n;
  // Maps the smallest key to bucket 0 and the largest to the last bucket; the min in bucket guards
  // against rounding past it.
  const double scale = static_cast<double>(buckets - 1) / (hi - lo);
  std::vector<uint32_t> start(buckets + 1, 0);
  const auto bucket = [&](double X) {
    return std::min(buckets - 1, static_cast<size_t>((X - lo) * scale));
  };
  // Counts are stored one slot up so that the running sum below turns them into start offsets:
  // bucket sizes 2, 0, 3 become 0, 2, 2, 5.
  for (const double x : Keys) ++start[bucket(x) + 1];
  for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  std::vector<double> sorted(n);
  // A second copy of the offsets moves forward as keys are placed, while start keeps the bucket
  // limits for the final sorts.
  std::vector<uint32_t> next(start.begin(), start.end() - 1);
  for (const double x : Keys) sorted[next[bucket(x)]++] = x;
  // A larger key cannot fall into a lower bucket, so sorting inside the buckets is enough to order
  // the whole.
  for (size_t b = 0; b < buckets; ++b)
    if (start[b + 1] - start[b] > 1) std::sort(sorted.begin() + start[b], sorted.begin() + start[b + 1]);
  Keys.swap(sorted);
}

// Needs the keys sorted by Assign. On a straight axis the count is a difference of two positions:
// in 1, 2, 2, 5 the window from 2 to 5 gives 3 - 1 = 2, leaving out the 5.
double WindowCounter::Count(double Lower, double Upper) const {
  if (!cyclic_)
    return static_cast<double>(std::lower_bound(keys_.begin(), keys_.end(), Upper) -
                               std::lower_bound(keys_.begin(), keys_.end(), Lower));
  // AngleInArc(A, X, B): the arc from A forward by d = RealMod(360, B - A) after A and B are
  // put in order; for X in [0, 360) that is X - A <= d for X >= A, X - A + 360 <= d below A,
  // each true on a run of the sorted angles from its start.
  double a = foundation::RealMod(360, Lower * 360 / period_);
  double b = foundation::RealMod(360, Upper * 360 / period_);
  if (!foundation::AngleAhead(b, a)) std::swap(a, b);
  const double d = foundation::RealMod(360, b - a);
  const auto split = std::lower_bound(keys_.begin(), keys_.end(), a);
  // For an arc from 330 to 30, d is 60. This part takes the keys from 330 up to 360, the next one
  // those from 0 to 30. Unlike the straight case, both ends of the arc are included.
  const auto above = std::partition_point(split, keys_.end(), [&](double X) { return X - a <= d; });
  const auto below = std::partition_point(keys_.begin(), split, [&](double X) { return X - a + 360 <= d; });
  double n = static_cast<double>((above - split) + (below - keys_.begin()));
  // The positions outside [0, 360) have no place in the sorted runs and go through the general arc
  // test one by one.
  for (const double x : odd_) n += foundation::AngleInArc(a, x, b) ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Predictable zones

void CompositeAnalysis::FindPredictableZones(const CompositeOptions& Options) {
  // Slides a window over the composite's cells and adds up, per cell, the correlations of the
  // windows in which all splits agree. The stretches that end up non-zero are written out as the
  // predictable zones.
  const int32_t c = CompositeDistribution.LastCell();
  const int32_t K = std::clamp(Options.SplitCount, 2, MaxSplitIntervals);
  const auto splits = std::span<const foundation::TDistribution>(SplitDistributions).first(static_cast<size_t>(K));
  PredictableProfile.Clear();
  // One cell more than the last, all missing, so that the scan below meets an empty cell after any
  // stretch and closes it.
  for (int32_t k = 0; k <= c + 1; ++k) PredictableProfile.Add(MissingValue);
  // The window covers about an eighth of the axis: with c = 800 it reaches 50 cells to each side
  // of its centre, and at s = 0 it is cut to cells 0..50.
  const int32_t w = c / 8;
  for (int32_t s = 0; s <= 100; ++s) {
    const int32_t centre = foundation::ValueToPixel(0, c - 1, 0, 100, s);
    // The inner max keeps the upper bound of clamp from going negative when the distribution has
    // no cells beyond the first.
    const int32_t from = std::clamp(centre - w / 2, 0, std::max(0, c - 1));
    const int32_t to = std::clamp(centre + w / 2, 0, std::max(0, c - 1));
    double sum = 0;
    if (!SplitIntervalsAgree(splits, from, to, sum)) continue;
    for (int32_t k = from; k <= to; ++k) {
      const double v = PredictableProfile.Get(k);
      // Windows overlap, so a cell gathers the sums of each agreeing window that covers it. The
      // first sum replaces the missing value, since that cannot be added to.
      PredictableProfile.Put(k, IsMissing(v) ? sum : v + sum);
    }
  }
  PredictableProfile.Put(c, MissingValue);
  // The stretches of present, non-zero values.
  PredictableZoneText.clear();
  std::string text;
  int32_t start = -1;
  for (int32_t k = 0; k <= c + 1; ++k) {
    const double v = PredictableProfile.Get(k);
    // A zero comes from windows in which no pair of splits had a correlation; it says nothing
    // about agreement and is left out.
    const bool in = !IsMissing(v) && v != 0 && k <= c;
    if (in && start < 0) start = k;
    if (!in && start >= 0) {
      const auto at = [&](int32_t Cell) {
        return static_cast<double>(foundation::LinearInterp(RangeMin, RangeMax, 0, c, Cell));
      };
      if (!text.empty()) text += "<br>";
      // k is the first cell after the stretch, so cells 10..19 are written as the axis values of
      // 10 and 20.
      text += AxisValueText(at(start), Options) + " - " + AxisValueText(at(k), Options);
      start = -1;
    }
  }
  PredictableZoneText = foundation::CutToChars(text, 255);
}

// ---------------------------------------------------------------------------------------------
// Marking

void CompositeAnalysis::MarkActiveZonePoints(const CompositeOptions& Options) {
  // Marks the bars of the chosen events in the learning interval and gives each control group
  // random bars to compare with. FillPositionLists must run afterwards to carry the new marks into
  // the position counters.
  models::TFindDynamic* model = world_.Model;
  if (!model || !world_.Profile) return;
  // The mark lists are indexed by bar number, with slot 0 spare, hence one entry more than the
  // model has bars.
  if (ZoneMarks.Count() != model->DynBarCount() + 1) Resize();
  foundation::RandomGenerator& random = world_.Random ? *world_.Random : own_random_;
  ControlGroupCount = std::clamp(Options.ControlGroups, 1, MaxControlGroups);
  ZoneMarks.Fill(0);
  for (int32_t g = 0; g < ControlGroupCount; ++g) ControlMarks[static_cast<size_t>(g)].Fill(0);
  MarkedCount = 0;
  MarkedKind = Options.ZoneKind;
  const int32_t L = TrainingEndBar();
  // Without a context event every bar qualifies.
  const auto holds = [&](int32_t Bar) { return !world_.ContextHolds || world_.ContextHolds(Bar); };
  if (Options.ZoneKind == ZoneTurningPoints || Options.ZoneKind == ZoneStrongMoves) {
    prices::IndexDefinition d;
    if (Options.ZoneKind == ZoneTurningPoints) {
      d.Kind = prices::IndexKindTurningPoints;
      d.ZzField = Options.ZigzagField;
      d.ZzCriticalChange = Options.ZigzagMinChange;
      d.ZzSubKind = 0;
    } else {
      d.Kind = prices::IndexKindBigChanges;
      d.BigMode = 1;
      d.BigMinChange = Options.MinChanges;
    }
    prices::TTime_Set& prices = model->Prices();
    const int32_t m = prices.Count();
    prices::TTempArray v(m + 1);
    v.Fill(MissingValue);
    if (m > 0) prices.CalcIndex(d, &v);
    std::vector<int8_t> turns;
    if (Options.ZoneKind == ZoneTurningPoints) v.MarkTurns(turns);
    // The first and last price bars are not considered. For strong moves only an index value of
    // exactly 1 or -1 makes a mark.
    for (int32_t j = 2; j <= m - 1; ++j) {
      int sign = 0;
      if (Options.ZoneKind == ZoneTurningPoints)
        sign = static_cast<size_t>(j) < turns.size() ? turns[static_cast<size_t>(j)] : 0;
      else if (std::fabs(v[j]) == 1)
        sign = v[j] > 0 ? 1 : -1;
      if (sign == 0) continue;
      // The price bars and the model's grid may differ, so the mark goes to the nearest model bar.
      // Two events on the same bar both raise MarkedCount, but the list keeps only the sign of the
      // later one.
      const int32_t g = model->TimeToNearestBar(prices.Bar(j).Time);
      if (g < 1 || g > L || !holds(g)) continue;
      ZoneMarks.Put(g, sign);
      ++MarkedCount;
    }
  }
  // The control groups: for each mark one random bar of the learning interval per group, where
  // the context event holds; five more draws while the bar is taken.
  for (int32_t g = 0; g <= ZoneMarks.Count() - 1; ++g) {
    const int32_t mark = ZoneMarks.Get(g);
    if (mark != 1 && mark != -1) continue;
    for (int32_t k = 0; k < ControlGroupCount; ++k) {
      foundation::TCorvaIntegerList& marks = ControlMarks[static_cast<size_t>(k)];
      // A draw between 0 and 1 is mapped onto bars 1..L. If the context does not hold there, this
      // group gets no bar for this mark, so control groups can be smaller than the marked set.
      int32_t b = foundation::ValueToPixel(1, L, 0, 1, random.Unit());
      if (!holds(b)) continue;
      for (int t = 0; t < 5 && marks.Get(b) != 0; ++t) b = foundation::ValueToPixel(1, L, 0, 1, random.Unit());
      // The control bar carries the sign of its mark, so highs are later compared with the control
      // bars of highs and lows with those of lows.
      marks.Put(b, mark);
    }
  }
  // Collects the marked bar numbers so that FillPositionLists need not walk the whole grid.
  const auto marked = [](const foundation::TCorvaIntegerList& Marks, std::vector<int32_t>& Bars) {
    Bars.clear();
    for (int32_t i = 0; i < Marks.Count(); ++i)
      if (Marks.Get(i) == 1 || Marks.Get(i) == -1) Bars.push_back(i);
  };
  marked(ZoneMarks, marked_bars_);
  for (int32_t k = 0; k < ControlGroupCount; ++k)
    marked(ControlMarks[static_cast<size_t>(k)], control_bars_[static_cast<size_t>(k)]);
  ++MarkingRuns;
  // Only the first marking chooses what is shown, depending on the number of marks; later ones
  // leave both switches as they are.
  if (MarkingRuns == 1) {
    ShowPoints = MarkedCount <= MaxShownPoints;
    ShowZones = true;
  }
}

// Takes over the marks together with the bar lists derived from them, which must stay in step. The
// run count comes along too, so a later marking here does not reset the display switches once
// Other has marked.
void CompositeAnalysis::TakeMarking(const CompositeAnalysis& Other) {
  ZoneMarks = foundation::TCorvaIntegerList::CreateCopy(Other.ZoneMarks);
  for (size_t g = 0; g < ControlMarks.size(); ++g)
    ControlMarks[g] = foundation::TCorvaIntegerList::CreateCopy(Other.ControlMarks[g]);
  marked_bars_ = Other.marked_bars_;
  control_bars_ = Other.control_bars_;
  ControlGroupCount = Other.ControlGroupCount;
  MarkedCount = Other.MarkedCount;
  MarkingRuns = Other.MarkingRuns;
  MarkedKind = Other.MarkedKind;
  ShowPoints = Other.ShowPoints;
  ShowZones = Other.ShowZones;
}

void CompositeAnalysis::FillPositionLists(const CompositeOptions& Options) {
  ControlGroupCount = std::clamp(Options.ControlGroups, 1, MaxControlGroups);
  const auto fill = [&](const std::vector<int32_t>& Bars, const foundation::TCorvaIntegerList& Marks,
                        foundation::TCorvaDoubleList& Plus, foundation::TCorvaDoubleList& Minus,
                        WindowCounter& PlusCounter, WindowCounter& MinusCounter) {
    Plus.Clear();
    Minus.Clear();
    // Without coordinates the lists stay empty, but the counters are still assigned, so positions
    // from an earlier call do not linger.
    if (CoordinatesAvailable)
      for (const int32_t i : Bars) {
        if (i < 1 || i > CoordinateSeries->Hi()) continue;
        (Marks.Get(i) == 1 ? Plus : Minus).Add(CoordinateSeries->GetValue(i));
      }
    PlusCounter.Assign(Plus.Values(), Wrap, Period);
    MinusCounter.Assign(Minus.Values(), Wrap, Period);
  };
  // The marked bars' lists, then each control group's, on several cores.
  int64_t work = 0;
  for (int32_t g = 0; g < ControlGroupCount; ++g) work += static_cast<int64_t>(control_bars_[static_cast<size_t>(g)].size()) * 20;
  // Index 0 is the marked set and g the control group g - 1. Each index writes to its own lists
  // and counters and shares only data that is read, which lets the pieces run at the same time.
  foundation::ForPieces(ControlGroupCount + 1, work, [&](int64_t First, int64_t Last) {
    for (int64_t g = First; g < Last; ++g) {
      if (g == 0) {
        fill(marked_bars_, ZoneMarks, PlusPositions, MinusPositions, plus_counter_, minus_counter_);
        continue;
      }
      const auto k = static_cast<size_t>(g - 1);
      fill(control_bars_[k], ControlMarks[k], ControlPlusPositions[k], ControlMinusPositions[k],
           control_plus_counters_[k], control_minus_counters_[k]);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Active zones

void CompositeAnalysis::CountInWindow(int Sign, double Lower, double Upper, double& Observed,
                                      double& Expected) const {
  Observed = (Sign > 0 ? plus_counter_ : minus_counter_).Count(Lower, Upper);
  double control = 0;
  for (int32_t g = 0; g < ControlGroupCount; ++g)
    control += (Sign > 0 ? control_plus_counters_ : control_minus_counters_)[static_cast<size_t>(g)].Count(Lower, Upper);
  // The expected count is the mean over the control groups: 12, 15 and 9 give 12. It relies on
  // ControlGroupCount being at least 1, which the clamps in the marking and filling methods
  // ensure.
  Expected = control / ControlGroupCount;
}

void CompositeAnalysis::ZoneIntervalStats(int Sign, double Start, double End, int32_t& Inside,
                                          int32_t& Control, double& Chi,
                                          double& Probability) const {
  double observed = 0, expected = 0;
  CountInWindow(Sign, Start, End, observed, expected);
  // The statistic uses the unrounded counts and carries no direction; callers compare Inside with
  // Control to tell an excess from a deficit.
  Chi = foundation::ChiSquareTerm(observed, expected);
  Probability = (1 - foundation::ChiSquareProbability(Chi)) * 100;
  Inside = static_cast<int32_t>(std::nearbyint(observed));
  Control = static_cast<int32_t>(std::nearbyint(expected));
}

void CompositeAnalysis::FindActiveZones(const CompositeOptions& Options) {
  const double a = RangeMin, b = RangeMax;
  // On an axis of 0..360 the windows are 60 wide, their 61 centres lie 6 apart, and h is 9, one
  // and a half steps.
  const double w = (b - a) / 6, h = (b - a) * 1.5 / 60;
  for (int32_t s = 0; s <= 60; ++s) {
    const double x = static_cast<double>(foundation::LinearInterp(a, b, 0, 60, s));
    for (const int sign : {1, -1}) {
      double observed = 0, expected = 0;
      CountInWindow(sign, x - w / 2, x + w / 2, observed, expected);
      double chi = foundation::ChiSquareTerm(observed, expected);
      // Fewer events than expected count as negative, so that they pull the averaged columns down
      // instead of looking like an active zone.
      if (observed < expected) chi = -chi;
      // Windows with too few events still add a spread, with value 0, so a large ratio from a
      // handful of points does not count.
      if (observed < Options.MinSampleSize) chi = 0;
      (sign > 0 ? PlusZoneDistribution : MinusZoneDistribution).AddSpread(Wrap, x, h, chi);
    }
  }
  const foundation::RegroupOptions regroup{.Width = BinWidth(Options.AccuracyItem), .Average = true};
  for (auto* d : {&PlusZoneDistribution, &MinusZoneDistribution}) {
    d->Regroup(regroup);
    d->SetFillBackground(false);
  }
  ActiveZonePresent = PlusZoneDistribution.HasLevel(Options.CriticalChi) ||
                      MinusZoneDistribution.HasLevel(Options.CriticalChi);
  const int32_t c = CompositeDistribution.LastCell();
  const auto block = [&](int Sign) {
    const foundation::TDistribution& d = Sign > 0 ? PlusZoneDistribution : MinusZoneDistribution;
    // The entries past the last cell stay missing, which closes a zone that runs up to the end of
    // the axis.
    std::vector<double> values(static_cast<size_t>(d.LastCell()) + 2, MissingValue);
    for (int32_t k = 0; k <= d.LastCell(); ++k) {
      const double v = d.GroupValues()[static_cast<size_t>(k)];
      values[static_cast<size_t>(k)] = !IsMissing(v) && v < Options.CriticalChi ? MissingValue : v;
    }
    std::string items;
    int32_t start = -1;
    for (size_t k = 0; k < values.size(); ++k) {
      const bool in = !IsMissing(values[k]);
      if (in && start < 0) start = static_cast<int32_t>(k);
      if (in || start < 0) continue;
      const double from = static_cast<double>(foundation::LinearInterp(a, b, 0, c, start));
      const double to = static_cast<double>(foundation::LinearInterp(a, b, 0, c, static_cast<double>(k)));
      std::string item = AxisValueText(from, Options) + " - " + AxisValueText(to, Options);
      if (StatisticsLevel > 0) {
        int32_t inside = 0, control = 0;
        double chi = 0, probability = 0;
        ZoneIntervalStats(Sign, from, to, inside, control, chi, probability);
        // The columns are averages over neighbouring windows, so the zone found is counted again
        // over its exact limits. Without an excess, with five points or fewer, or below the
        // critical value, it is reported as uncertain and without figures.
        if (inside <= control || inside <= 5 || chi < Options.CriticalChi)
          item += "(supposedly)";
        else if (StatisticsLevel == 1)
          item += "(" + Format("%d, %d contol,chi sq.=%4.1f, p=%4.1f", inside, control, chi, probability) + ")";
        else
          item += "(" + Format("%d points inside, %d contol group, chi sq.=%4.1f, probab=%4.1f", inside,
                               control, chi, probability) + ")";
      }
      if (!items.empty()) items += "<br>";
      items += item;
      start = -1;
    }
    if (items.empty()) return std::string();
    // Only the heading goes through Format; the items are appended outside it, so its buffer
    // length does not cut a long list.
    return Format("The <b>%s</b> happen more often in these intervals:<br>",
                  ZonePointKindName(Options.ZoneKind, Sign).c_str()) + items;
  };
  ActiveZoneText = block(1);
  const std::string minus = block(-1);
  // The line break between the two blocks is written only when both exist.
  if (!minus.empty()) ActiveZoneText = ActiveZoneText.empty() ? minus : ActiveZoneText + "<br>" + minus;
  if (!ActiveZoneText.empty()) ActiveZoneText += "<br>";
}

}  // namespace composite
