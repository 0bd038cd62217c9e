// The buy/sell test on the composite's projection and the projection's correlation with the
// target over the chosen interval (CompositeAnalysis).

#include <algorithm>
#include <cstdio>

#include "composite/composite_analysis.h"
#include "astro/time_zones.h"
#include "foundation/axes.h"
#include "foundation/date_options.h"
#include "foundation/pair_lists.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "models/find_dynamic.h"

namespace composite {

using foundation::IsMissing;
using foundation::MissingValue;

// Red marks a value above zero, blue zero and below. The closing code restores the colour, so that
// the text after it is not tinted.
std::string SignedPercentText(double X) {
  std::string s(1, X > 0 ? foundation::CodeRed : foundation::CodeBlue);
  s += foundation::FormatFixed(X);
  s += foundation::CodeRestore;
  return s;
}

// The gain figures are on a base of 100, so 112 means 12 percent up; BuySellTest subtracts the 100
// when it writes them.
void TradeFigures::TakeTrades(const models::TradeResult& R) {
  TestProfit = R.TotalGain;
  TestBuyHold = R.BuyAndHold;
  TestAnnual = R.AnnualGain;
  TestSecondValue = R.ShareGain;
  TestActions = R.TradeCount;
  TestMeanLength = R.MeanTradeDays;
  TestGains = R.WinCount;
  TestLosses = R.LossCount;
}

// Returns an array over bars f..l with 1 at a sell (a high), -1 at a buy (a low) and 0 elsewhere.
// The steps run in order on that one array, and the caller owns it.
std::unique_ptr<astro::TDArray> TurnSignals(const astro::TDArray& Curve, int32_t First, int32_t Last,
                                            double MinSpread, const models::TFindDynamic& Model) {
  const int32_t n = Curve.Hi();
  const int32_t f = std::clamp(First, 1, n), l = std::clamp(Last, 1, n);
  const astro::TDArray& c = Curve;
  const auto present = [&](int32_t i) { return !IsMissing(c.GetValue(i)); };
  // Returns Bar itself when there is no earlier present value, which the caller reads as "no
  // neighbour". The search may go below f, down to bar 1.
  const auto prev_bar = [&](int32_t Bar) {
    for (int32_t i = Bar - 1; i >= 1; --i)
      if (present(i)) return i;
    return Bar;
  };
  const auto next_bar = [&](int32_t Bar) {
    for (int32_t i = Bar + 1; i <= n; ++i)
      if (present(i)) return i;
    return Bar;
  };
  // 1.-2. The strict turns of the curve.
  auto out = std::make_unique<astro::TDArray>(f, l);
  astro::TDArray& s = *out;
  // The end bars of the interval are left out, so they get no turn here, though their values still
  // serve as neighbours.
  for (int32_t p = f + 1; p <= l - 1; ++p) {
    if (!present(p)) continue;
    const int32_t q = prev_bar(p), r = next_bar(p);
    if (q == p || r == p) continue;
    const double cp = c.GetValue(p), cq = c.GetValue(q), cr = c.GetValue(r);
    // The product is positive only when both neighbours lie on the same side: 5 between 3 and 4
    // gives 1 * 2, a high. An equal neighbour gives 0, so a plateau carries no signal.
    if ((cp - cr) * (cp - cq) > 0) s.SetValue(p, cp > cq ? 1 : -1);
  }
  // 3. Trading starts with a buy and ends with a sell.
  for (int32_t p = f + 1; p <= l - 1; ++p)
    if (s.GetValue(p) != 0) {
      // Only the first signal is looked at; a sell there has no buy before it to close.
      if (s.GetValue(p) > 0) s.SetValue(p, 0);
      break;
    }
  for (int32_t p = l - 1; p >= f + 1; --p)
    if (s.GetValue(p) != 0) {
      if (s.GetValue(p) < 0) s.SetValue(p, 0);
      break;
    }
  // 4. The spread filter.
  if (MinSpread != 0) Model.FilterSignals(s, MinSpread);
  // 5.-6. Each sell moves to the highest point between its two buys, each buy to the lowest
  // between its two sells.
  const auto next_signal = [&](int32_t Bar, double Signal) {
    // Like next_bar, this returns Bar when nothing is found; the loop below relies on that to end.
    for (int32_t i = Bar + 1; i <= l; ++i)
      if (present(i) && s.GetValue(i) == Signal) return i;
    return Bar;
  };
  const auto move_to_extreme = [&](double Pivot, double Moved) {
    // Starts one before the interval so that bar f itself is searched.
    int32_t p = f - 1;
    for (;;) {
      const int32_t from = p;
      p = next_signal(p, Pivot);
      const int32_t w = next_signal(p, Pivot);
      if (p < 1 || p > n || w < 1 || w > n) break;
      if (p != w) {
        const int32_t m = next_signal(p, Moved);
        if (m != p) {
          // The search starts from the present signal and compares strictly, so a point merely
          // equal to it does not displace it.
          int32_t best = m;
          double value = c.GetValue(m);
          for (int32_t i = p + 1; i <= w - 1; ++i) {
            if (!present(i)) continue;
            const double v = c.GetValue(i);
            if (Moved > 0 ? v > value : v < value) {
              best = i;
              value = v;
            }
          }
          // Clear first, then set: when best is m itself, the reverse order would erase the
          // signal.
          s.SetValue(m, 0);
          s.SetValue(best, Moved);
        }
      }
      if (p == w || p == from) break;
    }
  };
  // Sells move first, between the buys as they stand; the buys then move between the new sells.
  // Swapping the calls can give other trades.
  move_to_extreme(-1, 1);
  move_to_extreme(1, -1);
  return out;
}

void CompositeAnalysis::BuySellTest(const CompositeOptions& Options) {
  models::TFindDynamic* model = world_.Model;
  if (!model || !model->PositionsValid) return;
  // Switching the test off clears the text and the profit, while the other figures, the signals
  // and the interval correlation keep their last values.
  if (!Options.ShowBuySell) {
    TestText.clear();
    TestProfit = 0;
    return;
  }
  Signals = TurnSignals(*CompositeCurve, TestFirstBar, TestLastBar, Options.MinSpread, *model);
  astro::TDArray& s = *Signals;
  // 7. The trades.
  static const astro::T_TZ no_zones;
  // Static, so that the plain settings and what they are built from last for later calls when the
  // window supplies no texts.
  static const foundation::DateOptions no_dates;
  static const models::ModelTextSettings plain{no_zones, no_dates};
  const models::TradeResult r = model->TradeBySignals(s, &TradeList, world_.Texts ? *world_.Texts : plain);
  TakeTrades(r);
  // 8. The text.
  TestText.clear();
  // A profit of exactly 0 counts as no result and leaves the text empty, since an unchanged
  // account is 100.
  if (TestProfit != 0) {
    TestText = "Profit=" + SignedPercentText(TestProfit - 100) + "%  (B/H=" +
               SignedPercentText(TestBuyHold - 100) + "%)  Annual=" +
               SignedPercentText(TestAnnual - 100) + "%   " + std::to_string(TestActions) + " act";
    if (TestMeanLength != 0) TestText += " , av.l=" + foundation::PeriodToText(0, TestMeanLength);
    // The guard avoids dividing by zero when there are no wins or losses; three gains and one loss
    // print as 75.0%.
    if (TestGains + TestLosses > 0)
      TestText += std::string(" ") + foundation::CodeRed + std::to_string(TestGains) + "(" +
                  foundation::RealToStrFixed(3, 1, 100.0 * TestGains / (TestGains + TestLosses)) +
                  "%) gains " + foundation::CodeBlue + std::to_string(TestLosses) + " losses";
    TestText = foundation::CutToChars(TestText, 255);
  }
  IntervalCorrelation(Options);
}

void CompositeAnalysis::IntervalCorrelation(const CompositeOptions& Options) {
  const int32_t n = CompositeCurve->Hi();
  // Without a profile both ends are bar 1, so interval A shrinks to a single bar.
  const int32_t t = world_.Profile ? world_.Profile->TrainingEndBar() : 1;
  const int32_t v = world_.Profile ? world_.Profile->VerifyingEndBar() : 1;
  int32_t first = 1, last = n;
  switch (Options.Interval) {
    case IntervalA: first = 1, last = t; break;
    case IntervalB: first = t, last = v; break;
    case IntervalAB: first = 1, last = v; break;
    case IntervalC: first = v, last = n; break;
    case IntervalBC: first = t, last = n; break;
    case IntervalS: first = ViewFirstBar, last = ViewLastBar; break;
    case IntervalDollar: first = TestFirstBar, last = TestLastBar; break;
    default: break;
  }
  // Clamping keeps the reads on the grid. If first still exceeds last, the loop is empty and the
  // correlation is missing.
  first = std::clamp(first, 1, n);
  last = std::clamp(last, 1, n);
  foundation::TCorvaDoubleAndDoubleList pairs;
  int32_t targets = 0;
  for (int32_t i = first; i <= last; ++i) {
    const double y = Target->GetValue(i);
    if (IsMissing(y)) continue;
    // Targets are counted even where the curve is missing, pairs only where both exist. With 40
    // targets, 25 pairs and a minimum of 30, IntervalEnough is true while CorrelationText still
    // reports too little information.
    ++targets;
    const double x = CompositeCurve->GetValue(i);
    if (!IsMissing(x)) pairs.Add(x, y);
  }
  IntervalPairs = pairs.Count();
  IntervalCorr = IntervalPairs > 0 ? pairs.Correlation(0) : MissingValue;
  IntervalEnough = targets > Options.MinCorrelationPoints;
}

// Red is reset at the start, so the fallback text leaves it false; it becomes true for a positive
// correlation alone.
std::string CompositeAnalysis::CorrelationText(const CompositeOptions& Options, bool& Red) const {
  Red = false;
  // A pair without a period has no known cycles, which counts as too few.
  if (!IsMissing(IntervalCorr) && IntervalPairs > Options.MinCorrelationPoints &&
      EnoughCycles(cycles_in_learning_, 2)) {
    char text[64];
    std::snprintf(text, sizeof text, "Correlation=%7.4f", IntervalCorr);
    Red = IntervalCorr > 0;
    return text;
  }
  return std::string("not enough information on ") + CurveIntervalText(Options.Interval) + " interval";
}

}  // namespace composite
