/*
 * Adds up the weighted curves of the selected terms over the model's bars, compares the sum with
 * an index, trades its turns, and searches for better weights or selections. Recompute ties this
 * together: it fits the index and ranges to the bar count, then sums, trades and correlates, in
 * that order because the last two read the new curve. The searches change the terms, call
 * Recompute and read its result from the members, so the object itself is their working state. The
 * functions at the end turn terms into event records.
 */
#include "composite/sum_of_composite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "astro/time_zones.h"
#include "events/event_kinds.h"
#include "foundation/axes.h"
#include "foundation/date_options.h"
#include "foundation/pair_lists.h"
#include "foundation/predictor_profile.h"
#include "foundation/random_generator.h"
#include "foundation/text_toolbox.h"
#include "models/criteria_generation.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"

namespace composite {

using foundation::IsMissing;
using foundation::MissingValue;

namespace {

// The price column of the weights: the open.
constexpr int PriceColumn = 0;

// Steps is the number of equal parts of the circle, so 360 / Steps is the width named in Text:
// 2160 steps give a sixth of a degree, 10 minutes.
struct OrbItem {
  const char* Text;
  int32_t Steps;
};
constexpr std::array<OrbItem, SumOrbItemCount> OrbItems = {{{"10 min", 2160},
                                                            {"15 min", 1440},
                                                            {"30 min", 720},
                                                            {"1 deg", 360},
                                                            {"2 deg", 180},
                                                            {"3 deg", 120},
                                                            {"5 deg", 72},
                                                            {"8 deg", 45},
                                                            {"10 deg", 36},
                                                            {"12 deg", 30},
                                                            {"15 deg", 24},
                                                            {"20 deg", 18},
                                                            {"30 deg", 12},
                                                            {"45 deg", 8},
                                                            {"60 deg", 6}}};

}  // namespace

SumOfComposite::SumOfComposite(models::TFindDynamic& Model, const foundation::TPredictorProfile& Profile)
    : model_(Model), profile_(Profile) {
  // Bars is at least 1, so even a model without bars gets arrays with one element.
  const int32_t n = Bars();
  SumCurve = std::make_unique<astro::TDArray>(1, n);
  IndexSeries = std::make_unique<astro::TDArray>(1, n);
  for (int32_t i = 1; i <= n; ++i) {
    SumCurve->SetValue(i, MissingValue);
    IndexSeries->SetValue(i, MissingValue);
  }
  ViewLastBar = n;
  // The trading test starts out on the bars from the end of training onwards.
  TestFirstBar = std::clamp(TrainingEndBar(), 1, n);
  TestLastBar = n;
}

int32_t SumOfComposite::Bars() const { return std::max(1, model_.DynBarCount()); }
int32_t SumOfComposite::TrainingEndBar() const { return std::clamp(profile_.TrainingEndBar(), 1, Bars()); }
int32_t SumOfComposite::VerifyingEndBar() const { return std::clamp(profile_.VerifyingEndBar(), 1, Bars()); }

// Takes ownership of the term; a null is ignored. The sum does not contain the term until the next
// Recompute.
void SumOfComposite::AddTerm(std::unique_ptr<TCompTerm> Term) {
  if (!Term) return;
  Terms.push_back(std::move(Term));
  SumOffset = 0;
}

void SumOfComposite::LoadIndex() {
  // Recompute compares the array's upper bound with Bars to notice a changed grid, so the array
  // must have exactly the current bar count.
  const int32_t n = Bars();
  IndexSeries = std::make_unique<astro::TDArray>(1, n);
  if (model_.PositionsValid || model_.DynBarCount() > 0) SampleIndexOnGrid(model_, AnalysedIndex, *IndexSeries);
  IndexSeries->UpdateMinMax();
}

void SumOfComposite::ComputeSum(int32_t SmoothPasses) {
  const int32_t n = Bars();
  if (SumCurve->Hi() != n) SumCurve = std::make_unique<astro::TDArray>(1, n);
  astro::TDArray& s = *SumCurve;
  for (int32_t i = 1; i <= n; ++i) s.SetValue(i, MissingValue);
  std::vector<double> sum(static_cast<size_t>(n) + 1, 0.0);
  // The flags keep a bar whose sum is really 0 apart from one where no term has a value; only the
  // latter stays missing.
  std::vector<char> present(static_cast<size_t>(n) + 1, 0);
  for (const std::unique_ptr<TCompTerm>& t : Terms) {
    if (!t->Selected || !t->Curve) continue;
    const astro::TDArray& c = *t->Curve;
    // A term's curve may cover another range than the grid, so only the overlap is added.
    const int32_t hi = std::min(n, c.Hi());
    for (int32_t i = std::max(1, c.Lo()); i <= hi; ++i) {
      const double v = c.GetValue(i);
      if (IsMissing(v)) continue;
      sum[static_cast<size_t>(i)] += v * t->W;
      present[static_cast<size_t>(i)] = 1;
    }
  }
  for (int32_t i = 1; i <= n; ++i)
    if (present[static_cast<size_t>(i)]) s.SetValue(i, sum[static_cast<size_t>(i)] + SumOffset);
  // Smoothing comes last, so both the trading test and the correlation see the smoothed curve.
  s.Smooth(SmoothPasses, 3);
}

void SumOfComposite::Recompute(const SumSettings& Settings) {
  // A grid calculated anew since: the index and the ranges follow it.
  if (IndexSeries->Hi() != Bars()) LoadIndex();
  SetView(ViewFirstBar, ViewLastBar);
  TestFirstBar = std::clamp(TestFirstBar, 1, Bars());
  // TestFirstBar must be clamped before this line, as it is the lower bound here and may not
  // exceed Bars.
  TestLastBar = std::clamp(TestLastBar, TestFirstBar, Bars());
  ComputeSum(Settings.SmoothPasses);
  BuySellTest(Settings);
  IntervalCorrelation(Settings.Interval);
}

void SumOfComposite::BuySellTest(const SumSettings& Settings) {
  TestText.clear();
  // With trading off only the text is cleared; the profit figures of the last test stay as they
  // were.
  if (!Settings.BuySell) return;
  const int32_t n = Bars();
  const int32_t f = std::clamp(TestFirstBar, 1, n), l = std::clamp(TestLastBar, 1, n);
  Signals = TurnSignals(*SumCurve, f, l, Settings.MinSpread, model_);
  // The fallback text settings are built once, since a search runs this method again for every
  // flip.
  static const astro::T_TZ no_zones;
  static const foundation::DateOptions no_dates;
  static const models::ModelTextSettings plain{no_zones, no_dates};
  const models::TradeResult r = model_.TradeBySignals(*Signals, &TradeList, Texts ? *Texts : plain);
  TakeTrades(r);
  // A profit of 0 counts as no result and leaves the text empty. OptimiseProfit uses the same
  // test.
  if (TestProfit == 0) return;
  // The results are percentages of the starting value, so a TestProfit of 112 is shown as a gain
  // of 12.
  TestText = "Profit=" + SignedPercentText(TestProfit - 100) + "% (B/H=" + SignedPercentText(TestBuyHold - 100) +
             "%) Annual=" + SignedPercentText(TestAnnual - 100) + "% " + std::to_string(TestActions) + "act";
  // The share of gains needs at least one counted trade to divide by: 3 gains and 1 loss give 75%.
  if (TestGains + TestLosses > 0)
    TestText += std::string(" ") + foundation::CodeRed + std::to_string(TestGains) + "(" +
                foundation::RealToStrFixed(3, 1, 100.0 * TestGains / (TestGains + TestLosses)) + "%) gains" +
                " " + foundation::CodeBlue + std::to_string(TestLosses) + " losses";
  TestText = foundation::CutToChars(TestText, 255);
}

void SumOfComposite::IntervalBars(int32_t Code, int32_t& First, int32_t& Last) const {
  // Neighbouring intervals share their border bar: t belongs to both A and B, v to both B and C.
  // An unknown code leaves the whole range.
  const int32_t n = Bars(), t = TrainingEndBar(), v = VerifyingEndBar();
  First = 1;
  Last = n;
  switch (Code) {
    case IntervalA: First = 1, Last = t; break;
    case IntervalB: First = t, Last = v; break;
    case IntervalAB: First = 1, Last = v; break;
    case IntervalC: First = v, Last = n; break;
    case IntervalBC: First = t, Last = n; break;
    case IntervalS: First = ViewFirstBar, Last = ViewLastBar; break;
    case IntervalDollar: First = TestFirstBar, Last = TestLastBar; break;
    default: break;
  }
  First = std::clamp(First, 1, n);
  Last = std::clamp(Last, 1, n);
}

void SumOfComposite::IntervalCorrelation(int32_t Code) {
  int32_t first = 1, last = 1;
  IntervalBars(Code, first, last);
  foundation::TCorvaDoubleAndDoubleList pairs;
  // A bar counts only when index and sum both have a value. Without such a bar the correlation is
  // set to missing, which OptimiseSubset takes as nothing to search.
  for (int32_t i = first; i <= last; ++i) {
    const double x = IndexSeries->GetValue(i), y = SumCurve->GetValue(i);
    if (!IsMissing(x) && !IsMissing(y)) pairs.Add(x, y);
  }
  IntervalPairs = pairs.Count();
  IntervalCorr = IntervalPairs > 0 ? pairs.Correlation(0) : MissingValue;
}

std::string SumOfComposite::CorrelationText(const SumSettings& Settings, bool& Red) const {
  Red = false;
  // The number of pairs must exceed the minimum: with a minimum of 20, exactly 20 pairs are not
  // enough.
  if (IsMissing(IntervalCorr) || IntervalPairs <= Settings.MinCorrelationPoints) return "not enough information";
  char text[48];
  std::snprintf(text, sizeof text, "Correlation=%7.4f", IntervalCorr);
  Red = IntervalCorr > 0;
  return text;
}

SumOptimisations SumOfComposite::Optimisations(int32_t MinPoints) const {
  SumOptimisations o;
  const int32_t l = TrainingEndBar(), v = VerifyingEndBar(), n = Bars();
  // The limits are strict: with l 100 and v 150, 48 points pass for B because 48 < 49, and 49 do
  // not.
  o.CorrelationB = MinPoints < v - l - 1;
  o.CorrelationAB = MinPoints < v - 1;
  o.CorrelationA = o.Weights = MinPoints < l - 1;
  int32_t priced = 0;
  const prices::TTime_Set& p = model_.Prices();
  for (int32_t i = std::max(1, TestFirstBar); i <= std::min(n, TestLastBar); ++i)
    if (!IsMissing(p.ValueAt(3, model_.BarTime(i)))) ++priced;
  o.CorrelationS = o.Profit = priced > MinPoints;
  return o;
}

// Each weight is the correlation of the term's own curve with the prices of the training interval,
// found without regard to the other terms. When Progress stops the loop, the terms not yet reached
// keep their old weights.
void SumOfComposite::OptimiseWeights(const SumSettings& Settings, const SumProgress& Progress) {
  SumOffset = 0;
  const int32_t l = TrainingEndBar();
  const prices::TTime_Set& p = model_.Prices();
  // The prices at the bars of the training interval, taken once for every term.
  std::vector<double> x(static_cast<size_t>(l) + 1, MissingValue);
  for (int32_t i = 1; i <= l; ++i) x[static_cast<size_t>(i)] = p.ValueAt(PriceColumn, model_.BarTime(i));
  const int32_t count = static_cast<int32_t>(Terms.size());
  for (int32_t k = 0; k < count; ++k) {
    TCompTerm& t = *Terms[static_cast<size_t>(k)];
    foundation::TCorvaDoubleAndDoubleList pairs;
    if (t.Curve)
      for (int32_t i = std::max(1, t.Curve->Lo()); i <= std::min(l, t.Curve->Hi()); ++i) {
        const double y = t.Curve->GetValue(i), xi = x[static_cast<size_t>(i)];
        if (!IsMissing(xi) && !IsMissing(y)) pairs.Add(xi, y);
      }
    const double w = pairs.Count() > 0 ? pairs.Correlation(1) : MissingValue;
    // A term without a defined correlation gets weight 0 and so adds nothing to the sum.
    t.W = IsMissing(w) ? 0 : w;
    // Recomputing at every tenth term limits the cost, so the sum seen during Progress can lag up
    // to nine weights behind; the call after the loop brings it up to date.
    if (k % 10 == 0) Recompute(Settings);
    // A single term reports 100 directly, as count - 1 would be a zero divisor.
    if (Progress && !Progress(count > 1 ? k * 100 / (count - 1) : 100)) break;
  }
  Recompute(Settings);
}

// A random climb of three flips per term on average. Terms are drawn with repetition, so one may
// be flipped several times and another not at all. Measure must recompute the sum as well as
// return its value.
void SumOfComposite::FlipSearch(foundation::RandomGenerator& Random, const SumProgress& Progress,
                                const std::function<double()>& Measure) {
  const int32_t count = static_cast<int32_t>(Terms.size());
  double best = Measure();
  int32_t steps = 0;
  for (int pass = 0; pass < 3; ++pass)
    for (int32_t s = 0; s < count; ++s) {
      ++steps;
      TCompTerm& t = *Terms[static_cast<size_t>(Random.Below(count))];
      t.Selected = !t.Selected;
      const double now = Measure();
      if (IsMissing(now)) {
        // An undefined measure keeps the flip.
      } else if (now < best) {
        t.Selected = !t.Selected;
        // Undoing the flip is not enough: measuring again brings the curve and results back in
        // line with the restored selection. An equal value is not undone, so the search can move
        // across ties.
        best = Measure();
      } else {
        best = now;
      }
      // Stopping here keeps the selection reached so far. With 10 terms there are 30 steps, and
      // step 15 reports 50.
      if (Progress && !Progress(steps * 100 / (3 * count))) return;
    }
}

bool SumOfComposite::OptimiseSubset(int32_t Code, SumSettings& Settings, foundation::RandomGenerator& Random,
                                    const SumProgress& Progress) {
  // The code is written to the caller's settings and stays there after the search.
  Settings.Interval = Code;
  Recompute(Settings);
  if (IsMissing(IntervalCorr) || Terms.empty()) return false;
  FlipSearch(Random, Progress, [&] {
    Recompute(Settings);
    return IntervalCorr;
  });
  Recompute(Settings);
  return true;
}

bool SumOfComposite::OptimiseProfit(SumSettings& Settings, foundation::RandomGenerator& Random,
                                    const SumProgress& Progress) {
  const bool was = Settings.BuySell;
  // Trading is forced on because BuySellTest would otherwise leave TestProfit unchanged and every
  // flip would measure the same.
  Settings.BuySell = true;
  Recompute(Settings);
  const bool searched = TestProfit != 0 && !Terms.empty();
  if (searched)
    FlipSearch(Random, Progress, [&] {
      Recompute(Settings);
      return TestProfit;
    });
  // The caller's choice is restored before the last Recompute, which clears the trade text if
  // trading was off.
  Settings.BuySell = was;
  Recompute(Settings);
  return searched;
}

void SumOfComposite::Randomize(const SumSettings& Settings, foundation::RandomGenerator& Random) {
  double lo = 1e300, hi = -1e300;
  for (int32_t i = IndexSeries->Lo(); i <= IndexSeries->Hi(); ++i) {
    const double v = IndexSeries->GetValue(i);
    if (IsMissing(v)) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // An index without values leaves lo above hi; both become 0, and so do all weights.
  if (lo > hi) lo = hi = 0;
  const double count = static_cast<double>(std::max<size_t>(1, Terms.size()));
  // A random level within the index's range, scaled down by the number of terms: for 100..200, 10
  // terms and a draw of 0.5 the weight is 150 * 0.01 / 10 = 0.15.
  for (std::unique_ptr<TCompTerm>& t : Terms) t->W = (hi - (hi - lo) * Random.Unit()) * 0.01 / count;
  SumOffset = 0;
  Recompute(Settings);
}

void SumOfComposite::SortByWeight() {
  std::stable_sort(Terms.begin(), Terms.end(), [](const std::unique_ptr<TCompTerm>& a, const std::unique_ptr<TCompTerm>& b) {
    // Compared by size without sign, so strongly negative weights also come first and a following
    // KeepFirst retains them.
    return std::fabs(a->W) > std::fabs(b->W);
  });
}

void SumOfComposite::KeepFirst(int32_t Count) {
  if (Count < 0) Count = 0;
  // Only shrinks the list: a larger count would append null terms, which the other methods
  // dereference. Dropped terms are destroyed but remain in SumCurve until the next Recompute.
  if (static_cast<size_t>(Count) < Terms.size()) Terms.resize(static_cast<size_t>(Count));
}

void SumOfComposite::DeleteUnselected() {
  std::erase_if(Terms, [](const std::unique_ptr<TCompTerm>& t) { return !t->Selected; });
}

std::string SumOfComposite::TermLine(const TCompTerm& Term) {
  char w[40];
  std::snprintf(w, sizeof w, "%10.5f", Term.W);
  return Term.Header + "  W " + w;
}

void SumOfComposite::SetView(int32_t First, int32_t Last) {
  const int32_t n = Bars();
  // The ends may come in either order.
  ViewFirstBar = std::clamp(std::min(First, Last), 1, n);
  ViewLastBar = std::clamp(std::max(First, Last), 1, n);
}

bool SumOfComposite::Navigate(int Button) {
  const int32_t n = Bars();
  const int32_t s = ViewLastBar - ViewFirstBar;
  const auto round = [](double x) { return static_cast<int32_t>(std::nearbyint(x)); };
  int32_t a = ViewFirstBar, b = ViewLastBar;
  switch (Button) {
    case 8: a = 1, b = n; break;
    case 7: {
      const int32_t d = std::max(1, round(0.065 * s));
      a -= d, b += d;
      break;
    }
    case 9: {
      const int32_t d = round(0.06 * s);
      a += d, b -= d;
      break;
    }
    case 10:
    case 11: {
      const int32_t d = std::max(1, round(0.06 * s)) * (Button == 10 ? 1 : -1);
      a += d, b += d;
      // The overshoot is passed to the other end so that the view keeps its length: 3..52 moved
      // back by 3 gives 0..49 and then 1..50.
      if (a < 1) b += 1 - a, a = 1;
      if (b > n) a -= b - n, b = n;
      break;
    }
    default: return false;
  }
  a = std::max(a, 1);
  b = std::min(b, n);
  // Fewer than five bars are refused for every button, the whole range included. An unchanged view
  // still returns true.
  if (b - a + 1 < 5) return false;
  ViewFirstBar = a;
  ViewLastBar = b;
  return true;
}

std::vector<float> SumOfComposite::StrategyValues() const {
  const int32_t n = Bars();
  double lo = 1e19, hi = -1e19;
  for (int32_t i = 1; i <= n; ++i) {
    const double v = SumCurve->GetValue(i);
    if (IsMissing(v)) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  std::vector<float> out(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) {
    const double v = SumCurve->GetValue(i);
    // Scaled to 0..1 over the whole curve: with values from -2 to 6, 0 becomes 0.25. A flat curve
    // gives 0, and missing bars stay missing.
    out[static_cast<size_t>(i - 1)] =
        IsMissing(v) ? static_cast<float>(MissingValue) : static_cast<float>(hi > lo ? (v - lo) / (hi - lo) : 0.0);
  }
  return out;
}

const char* SumOrbItemText(int Item) {
  return Item >= 0 && Item < SumOrbItemCount ? OrbItems[static_cast<size_t>(Item)].Text : "";
}

int32_t SumOrbSteps(int Item) {
  return Item >= 0 && Item < SumOrbItemCount ? OrbItems[static_cast<size_t>(Item)].Steps
                                             : OrbItems[SumOrbDefaultItem].Steps;
}

// Each suitable term yields one record per step around the circle, so "10 deg" gives 36 records
// with AN5 at 0, 10, up to 350.
std::vector<events::EventRecord> SumTermEvents(const std::vector<std::unique_ptr<TCompTerm>>& Terms, int OrbItem) {
  const int32_t steps = SumOrbSteps(OrbItem);
  const double step = 360.0 / steps;
  std::vector<events::EventRecord> out;
  for (const std::unique_ptr<TCompTerm>& t : Terms) {
    // Terms with another VHarmonic produce no events.
    if (t->VHarmonic != 1) continue;
    // Objects outside the slots never fit a coordinate.
    if (t->Obj1 < 0 || t->Obj1 >= foundation::NumObjectSlots || t->Obj2 < 0 || t->Obj2 >= foundation::NumObjectSlots)
      continue;
    const foundation::ObjectSet pair{t->Obj1, t->Obj2};
    if (!events::ObjectsValidForCoordinate(t->Zod, pair)) continue;
    events::EventRecord e = models::ZeroRecord(events::KindAngleDifference);
    e._CM = 0;
    e._COF = 100;
    auto& a = e.AngleDifference;
    a.AN1 = 1;
    a.AN2 = foundation::ObjectSet{t->Obj1};
    a.AN3 = 1;
    a.AN4 = foundation::ObjectSet{t->Obj2};
    a.AN6 = step;
    a.AN61 = 0;
    a.AN7 = t->Zod;
    a.AN8 = 0;
    for (int32_t k = 0; k < steps; ++k) {
      // Multiplying instead of adding the step repeatedly keeps rounding errors from building up.
      // The other fields stay the same for all records of the term.
      a.AN5 = k * step;
      out.push_back(e);
    }
  }
  return out;
}

}  // namespace composite
