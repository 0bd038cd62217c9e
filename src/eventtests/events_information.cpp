/*
 * Turns the moments of one event into trades at chosen bar offsets and measures how those trades
 * did. Recalculate places the price bars of each point, reads the two closes and feeds them to
 * AddTrade; it leaves status and prices in the shared point list. FillTradeLists and
 * MakeEventsInformationTexts read that list, so Recalculate has to run before them, and the lists
 * must be filled before the texts are made. Optimise goes through the same placing, pricing and
 * adding for many offset pairs, but gathers into its own statistics and leaves the points
 * unchanged.
 */
#include "eventtests/events_information.h"

#include <algorithm>
#include <cmath>

#include "foundation/parallel_pieces.h"
#include "foundation/screen_mapping.h"
#include "foundation/text_toolbox.h"
#include "models/find_dynamic.h"
#include "models/trader_settings.h"

namespace eventtests {

using foundation::FormatFixed;
using foundation::MissingValue;

namespace {

constexpr int kClose = prices::ColClose;

// Placed bars of every point at every offset Min..Max are kept while they take at most this
// many entries; beyond, each pair places its bars itself.
constexpr int64_t kMaxPlacedEntries = 8'000'000;

}  // namespace

// Model and Trader are kept as references, so both must outlive this object. The tick is copied
// once and serves as the length of one bar step in every offset calculation.
EventsInformation::EventsInformation(const models::TFindDynamic& Model,
                                     const std::vector<double>& Moments, double IntervalStart,
                                     double IntervalEnd, const models::TraderSettings& Trader)
    : model_(Model),
      trader_(Trader),
      interval_start_(IntervalStart),
      interval_end_(IntervalEnd),
      tick_(Model.Prices().Tick) {
  // Missing moments are dropped here, so an index into points_ need not match the index in
  // Moments.
  for (const double t : Moments)
    if (t != MissingValue) points_.push_back({t});
}

double EventsInformation::BuyMoment(const TPointInfo& P, const TradeOffsets& Offsets) const {
  return P.Moment + Offsets.Buy * tick_;
}

double EventsInformation::SellMoment(const TPointInfo& P, const TradeOffsets& Offsets) const {
  return P.Moment + Offsets.Sell * tick_;
}

// Begin depends only on the buy offset and End only on the sell offset, each with its own
// alignment setting. Optimise relies on this independence when it combines the Begin of one stored
// entry with the End of another.
EventsInformation::PlacedBars EventsInformation::PlaceBars(double Moment, int32_t Buy,
                                                           int32_t Sell) const {
  const prices::TTime_Set& p = model_.Prices();
  return {models::InvolvedPriceBar(p, Moment + Buy * tick_, trader_.GetInvolvedPrices_TBeg),
          models::InvolvedPriceBar(p, Moment + Sell * tick_, trader_.GetInvolvedPrices_TEnd)};
}

uint8_t EventsInformation::PricesAt(PlacedBars Bars, double& Buy, double& Sell) const {
  Buy = Sell = MissingValue;
  // The empty price history is tested first, so no bar is looked up in it. Both outputs were set
  // to missing beforehand.
  if (model_.Prices().Count() == 0 ||
      !models::InvolvedPricesAtBars(model_.Prices(), Bars.Begin, Bars.End, kClose, kClose, Buy,
                                    Sell) ||
      Buy == MissingValue || Sell == MissingValue)
    return PointNoPrice;
  return PointEvaluated;
}

// Bullish, b = 100 and s = 110 multiply Capital by 1.1 and count a win of 10. Bearish, the same
// prices multiply it by 100/110, about 0.909, and count a loss of -10. Equal prices count as
// neither, so they do not enter Trades(). A zero divisor leaves Capital and the ratios alone,
// though the win or loss is still counted.
void AddTrade(TradeStatistics& S, double b, double s, TradeStrategy Strategy) {
  const double d = s - b;
  if (Strategy == TradeStrategy::Bullish) {
    if (b != 0) S.Capital *= s / b;
    if (d > 0) {
      S.LargestWin = std::max(S.LargestWin, d);
      ++S.WinCount;
      if (b != 0) S.BestRatio = std::max(S.BestRatio, s / b);
    } else if (d < 0) {
      S.LargestLoss = std::min(S.LargestLoss, d);
      ++S.LossCount;
      if (b != 0) S.WorstRatio = std::min(S.WorstRatio, s / b);
    }
  } else {
    if (s != 0) S.Capital *= b / s;
    if (d < 0) {
      S.LargestWin = std::max(S.LargestWin, -d);
      ++S.WinCount;
      if (s != 0) S.BestRatio = std::max(S.BestRatio, b / s);
    } else if (d > 0) {
      S.LargestLoss = std::min(S.LargestLoss, -d);
      ++S.LossCount;
      if (s != 0) S.WorstRatio = std::min(S.WorstRatio, b / s);
    }
  }
}

TradeStatistics EventsInformation::Recalculate(const TradeOffsets& Offsets) {
  TradeOffsets o = Offsets;
  // Puts the earlier moment first: offsets 5 and -2 become -2 and 5. MakeEventsInformationTexts
  // repeats this swap so that its moments agree with the statuses set here.
  if (o.Sell < o.Buy) std::swap(o.Buy, o.Sell);
  TradeStatistics stats;
  for (TPointInfo& p : points_) {
    // The occurrence itself must lie in the interval as well as both trade moments; with offsets 2
    // and 5, an occurrence just before the start is outside even if its trade falls inside.
    if (!InInterval(p.Moment) || !InInterval(BuyMoment(p, o)) || !InInterval(SellMoment(p, o))) {
      p.Status = PointOutside;
      continue;
    }
    p.Status = PricesAt(PlaceBars(p.Moment, o.Buy, o.Sell), p.BuyPrice, p.SellPrice);
    if (p.Status == PointEvaluated) AddTrade(stats, p.BuyPrice, p.SellPrice, o.Strategy);
  }
  return stats;
}

double EventsInformation::BuyAndHold(TradeStrategy Strategy) const {
  const prices::TTime_Set& p = model_.Prices();
  const double c1 = p.ValueAtTime(kClose, 0, interval_start_);
  const double c2 = p.ValueAtTime(kClose, 0, interval_end_);
  if (c1 == MissingValue || c2 == MissingValue || c1 == 0) return MissingValue;
  // Both strategies divide by the starting close: 100 rising to 120 gives 20 for bullish and -20
  // for bearish.
  return Strategy == TradeStrategy::Bullish ? (c2 - c1) / c1 * 100 : (c1 - c2) / c1 * 100;
}

void EventsInformation::FillTradeLists(bool SortByChange) {
  winning_.clear();
  losing_.clear();
  for (const TPointInfo& p : points_) {
    if (p.Status != PointEvaluated || p.BuyPrice == MissingValue || p.SellPrice == MissingValue ||
        p.BuyPrice == 0)
      continue;
    const double change = (p.SellPrice - p.BuyPrice) / p.BuyPrice;
    if (change == 0) continue;
    std::vector<TInfoBreak>& list = change < 0 ? losing_ : winning_;
    const TInfoBreak entry{p.Moment, std::abs(change)};
    if (SortByChange) {
      // Inserting before the first strictly smaller change keeps equal changes in point order.
      const auto at = std::find_if(list.begin(), list.end(),
                                   [&](const TInfoBreak& e) { return e.Change < entry.Change; });
      list.insert(at, entry);
    } else {
      list.push_back(entry);
    }
  }
}

OptimiseResult EventsInformation::Optimise(OptimiseGoal Goal, TradeStrategy Strategy, int32_t Min,
                                           int32_t Max, const std::function<bool(int)>& Between) {
  OptimiseResult result;
  // Without two different offsets there is no pair, so the result stays not found but complete.
  if (Max <= Min) return result;
  const int32_t offsets = Max - Min + 1;
  // The 64-bit count keeps the products with offsets below from being computed in 32 bits.
  const auto count = static_cast<int64_t>(points_.size());
  // The bars of every point at every offset, placed once: Begin by the buy alignment, End by the
  // sell alignment.
  std::vector<PlacedBars> placed;
  const bool keep = count * offsets <= kMaxPlacedEntries;
  if (keep) {
    placed.resize(static_cast<size_t>(count * offsets));
    // Row i holds one point and column j the offset Min + j. With Min = -10, the pair -2 and 3
    // takes Begin from column 8 and End from column 13.
    for (int64_t i = 0; i < count; ++i)
      for (int32_t j = 0; j < offsets; ++j)
        placed[static_cast<size_t>(i * offsets + j)] =
            PlaceBars(points_[static_cast<size_t>(i)].Moment, Min + j, Min + j);
  }
  // The best pair with each buy offset, in the order of its sell offsets. For one buy offset
  // the points are taken in order and each along its sell offsets (neighbouring bars), so that
  // the statistics of every pair gather its trades in point order.
  std::vector<OptimiseResult> best(static_cast<size_t>(offsets));
  // Pieces may run at the same time: each has its own stats, only reads placed and points_, and
  // writes only the best entries of its own buy offsets, so no lock is needed.
  auto body = [&](int64_t first, int64_t last) {
    std::vector<TradeStatistics> stats(static_cast<size_t>(offsets));
    for (int64_t ai = first; ai < last; ++ai) {
      const auto a = static_cast<int32_t>(Min + ai);
      // The statistics belong to one buy offset and must start afresh for the next, or its trades
      // would mix with the earlier ones.
      std::fill(stats.begin(), stats.end(), TradeStatistics{});
      for (int64_t i = 0; i < count; ++i) {
        const TPointInfo& p = points_[static_cast<size_t>(i)];
        if (!InInterval(p.Moment) || !InInterval(p.Moment + a * tick_)) continue;
        for (int32_t d = a + 1; d <= Max; ++d) {
          // The sale moves on with the offset: once beyond the interval it stays beyond.
          if (!InInterval(p.Moment + d * tick_)) {
            if (p.Moment + d * tick_ > interval_end_) break;
            continue;
          }
          PlacedBars bars;
          if (keep) {
            bars.Begin = placed[static_cast<size_t>(i * offsets + (a - Min))].Begin;
            bars.End = placed[static_cast<size_t>(i * offsets + (d - Min))].End;
          } else {
            bars = PlaceBars(p.Moment, a, d);
          }
          double b = 0, s = 0;
          if (PricesAt(bars, b, s) == PointEvaluated)
            AddTrade(stats[static_cast<size_t>(d - Min)], b, s, Strategy);
        }
      }
      OptimiseResult& r = best[static_cast<size_t>(ai)];
      for (int32_t d = a + 1; d <= Max; ++d) {
        const TradeStatistics& st = stats[static_cast<size_t>(d - Min)];
        if (st.Trades() == 0) continue;  // nothing to judge the pair by
        const double value = Goal == OptimiseGoal::Profit ? st.Capital : st.WinCount;
        // The strict comparison keeps the smallest sell offset among equal values.
        if (value > r.Value) r = {true, true, a, d, value};
      }
    }
  };
  const int64_t work = count * offsets * offsets / 2;
  // The range is offsets - 1 because a buy at Max has no later sell offset; its entry in best
  // stays not found.
  const bool complete = foundation::ForPieces(offsets - 1, work, body, [&](int64_t done) {
    return Between(foundation::ValueToPixel(1, 100, 0, offsets - 1, done));
  });
  // Merging in buy order, again with a strict comparison, makes the winner of a tie independent of
  // which piece finished first.
  for (const OptimiseResult& r : best)
    if (r.Found && r.Value > result.Value) result = r;
  // Set after the merge, because copying a best entry into result also copies its Complete, which
  // is true.
  result.Complete = complete;
  if (!result.Found) result.Buy = result.Sell = 0;
  return result;
}

// Stats and Offsets must come from the last Recalculate on Info, since the recommended lines
// depend on the statuses that call left behind.
EventsInformationTexts MakeEventsInformationTexts(const EventsInformation& Info,
                                                  const TradeStatistics& Stats,
                                                  const TradeOffsets& Offsets,
                                                  const models::ModelTextSettings& Texts) {
  const models::TFindDynamic& model = Info.Model();
  auto moment = [&](double T, bool WithZone) {
    return model.TimeToText(T, false, WithZone, false, Texts);
  };
  TradeOffsets o = Offsets;
  if (o.Sell < o.Buy) std::swap(o.Buy, o.Sell);
  EventsInformationTexts t;
  const bool bullish = o.Strategy == TradeStrategy::Bullish;
  for (const TPointInfo& p : Info.Points()) {
    if (p.Status != PointOutside) continue;
    t.Recommended.push_back(std::string(bullish ? "BUY " : "SELL ") +
                            moment(Info.BuyMoment(p, o), false) + (bullish ? "  SELL " : "  BUY ") +
                            moment(Info.SellMoment(p, o), true));
  }
  t.StartDate = moment(Info.IntervalStart(), false);
  t.FinishDate = moment(Info.IntervalEnd(), false);
  const int32_t n = Stats.Trades();
  auto share = [&](int32_t k) { return n > 0 ? 100.0 * k / n : 0.0; };
  t.WinningCount = std::to_string(Stats.WinCount) + " ( " + FormatFixed(share(Stats.WinCount), 4, 1) + "% )";
  t.LosingCount = std::to_string(Stats.LossCount) + " ( " + FormatFixed(share(Stats.LossCount), 4, 1) + "% )";
  // LargestWin starts at -1e20, so without a win the text stays empty. The difference and the
  // ratio are separate extremes: bullish trades 100 to 110 and 10 to 12 show 10 beside 20%.
  if (Stats.LargestWin > 0)
    t.LargestWin = foundation::DelBlanks(FormatFixed(Stats.LargestWin, 11, 5)) + "$(" +
                   FormatFixed((Stats.BestRatio - 1) * 100, 6, 2) + "%)";
  if (Stats.LargestLoss < 0)
    t.LargestLoss = foundation::DelBlanks(FormatFixed(std::abs(Stats.LargestLoss), 11, 5)) + "$(" +
                    FormatFixed(std::abs((Stats.WorstRatio - 1) * 100), 6, 2) + "%)";
  // Capital 1.05 after five trades gives a profit of $50, 5% in all and 1% per action. With three
  // wins and two losses, the two average figures become 0.60 and -0.40.
  const double gain = Stats.Capital - 1;
  // With no trade the figures per trade are 0.
  const double perTrade = n > 0 ? gain * 100 / n : 0;
  const double winShare = n > 0 ? static_cast<double>(Stats.WinCount) / n : 0;
  const double lossShare = n > 0 ? static_cast<double>(Stats.LossCount) / n : 0;
  t.Summary.push_back("If you invest $1000 , your profit will be $" + FormatFixed(gain * 1000, 8, 2) +
                      " or " + FormatFixed(gain * 100, 5, 2) + "% for " + std::to_string(n) +
                      " action  " + FormatFixed(perTrade, 5, 2) + "%/action");
  t.Summary.push_back("Avg Win%X Avg Chg%=" + FormatFixed(perTrade * winShare, 5, 2) +
                      "%    Avg Lose%X Avg Chg%=" + FormatFixed(-perTrade * lossShare, 5, 2) + "%");
  const double hold = Info.BuyAndHold(o.Strategy);
  t.Summary.push_back("Buy and Hold strategy=" +
                      (hold == MissingValue ? std::string("n/a") : FormatFixed(hold, 6, 2) + "%"));
  auto lines = [&](const std::vector<TInfoBreak>& List, std::vector<std::string>& Out) {
    for (const TInfoBreak& e : List)
      if (e.Change != 1) Out.push_back(FormatFixed(e.Change * 100, 5, 2) + "%  " + moment(e.Moment, false));
  };
  lines(Info.WinningTrades(), t.WinningLines);
  lines(Info.LosingTrades(), t.LosingLines);
  return t;
}

}  // namespace eventtests
