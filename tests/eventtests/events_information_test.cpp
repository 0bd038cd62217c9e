// The events information: trades at the occurrences, their statistics and texts, the trade
// lists and the search for the best pair of offsets.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "eventtests/events_information.h"
#include "eventtests_test_support.h"
#include "foundation/missing_value.h"

namespace {

using eventtests::EventsInformation;
using eventtests::MakeEventsInformationTexts;
using eventtests::OptimiseGoal;
using eventtests::TradeOffsets;
using eventtests::TradeStatistics;
using eventtests::TradeStrategy;
using eventtests_test::Bench;
using eventtests_test::WriteDailyHistory;

// Flat at 100; two bars after the occurrences at 50, 100, 150, 200 and 250 the close is 110,
// 95, 105, 112 and 108.
std::vector<double> Closes() {
  // Each planted move lasts a single bar: the close before it and the close after it are both 100,
  // so a trade ending one bar late would show no change.
  return eventtests_test::FlatCloses(300, {{52, 110}, {102, 95}, {152, 105}, {202, 112}, {252, 108}});
}

// The history is written and loaded anew for each test, because gtest builds a fresh fixture
// object every time and b is a member.
class Trades : public testing::Test {
 protected:
  // With both settings at -1 a trade reads the bar at or before its moment. An occurrence at bar
  // 50 with offsets 0 and 2 therefore goes from 100 to the 110 of bar 52, and not to the flat
  // close after it.
  void SetUp() override { b.trader.GetInvolvedPrices_TBeg = b.trader.GetInvolvedPrices_TEnd = -1; }
  std::vector<double> At(std::initializer_list<int> Bars) const {
    std::vector<double> m;
    for (const int bar : Bars) m.push_back(b.At(bar, 0.25));
    return m;
  }
  // The testing interval is the whole model range, so none of the two-bar trades used here is
  // turned away at its end. Tests that need a narrower interval build the object themselves.
  EventsInformation Info(std::initializer_list<int> Bars) {
    return EventsInformation(b.model, At(Bars), b.model.StartTime, b.model.EndTime, b.trader);
  }
  std::vector<std::string> Summary(EventsInformation& I, const TradeStatistics& S, TradeOffsets O) {
    return MakeEventsInformationTexts(I, S, O, b.f.Texts()).Summary;
  }

  Bench b{WriteDailyHistory("trades.csv", Closes())};
};

TEST_F(Trades, BullishAndBearishWorkedTrades) {
  EventsInformation info = Info({50, 100});
  const TradeOffsets bullish{0, 2, TradeStrategy::Bullish};
  const TradeStatistics s = info.Recalculate(bullish);
  // Capital compounds over the trades from 1: 110/100 times 95/100 is 1.045. The largest win and
  // loss below are in per cent of the begin price, and the loss keeps its minus sign here but
  // loses it in the text.
  EXPECT_DOUBLE_EQ(s.Capital, 1.045);
  EXPECT_EQ(s.WinCount, 1);
  EXPECT_EQ(s.LossCount, 1);
  EXPECT_DOUBLE_EQ(s.LargestWin, 10);
  EXPECT_DOUBLE_EQ(s.LargestLoss, -5);
  const auto texts = MakeEventsInformationTexts(info, s, bullish, b.f.Texts());
  EXPECT_EQ(texts.WinningCount, "1 ( 50.0% )");
  EXPECT_EQ(texts.LargestWin, "10.00000$( 10.00%)");
  EXPECT_EQ(texts.LargestLoss, "5.00000$(  5.00%)");
  ASSERT_EQ(texts.Summary.size(), 3u);
  // The profit is 1000 times (1.045 - 1), and 4.50 % over two trades makes 2.25 % per action.
  EXPECT_EQ(texts.Summary[0],
            "If you invest $1000 , your profit will be $   45.00 or  4.50% for 2 action   2.25%/action");
  // 1.045 - 1 lies a little below 0.045.
  EXPECT_EQ(texts.Summary[1], "Avg Win%X Avg Chg%= 1.12%    Avg Lose%X Avg Chg%=-1.12%");
  EXPECT_EQ(texts.Summary[2], "Buy and Hold strategy=  0.00%");

  // A bearish trade multiplies the capital by begin price over end price, so the two trades leave
  // about 0.957. The largest win and loss are still plain price changes: the fall to 95 counts as
  // 5, not as the 5.26 that 100/95 would give.
  const TradeStatistics bear = info.Recalculate({0, 2, TradeStrategy::Bearish});
  EXPECT_NEAR(bear.Capital, 100.0 / 110 * 100.0 / 95, 1e-15);
  EXPECT_EQ(bear.WinCount, 1);
  EXPECT_DOUBLE_EQ(bear.LargestWin, 5);  // the fall to 95 is the win
  EXPECT_DOUBLE_EQ(bear.LargestLoss, -10);
}

TEST_F(Trades, OffsetsAreSwappedAndTradesBeyondTheIntervalRecommended) {
  EventsInformation info(b.model, At({50, 100, 250}), b.model.StartTime, b.At(251), b.trader);
  const TradeOffsets o{2, 0, TradeStrategy::Bullish};  // Buy 2, Sell 0 entered
  const TradeStatistics s = info.Recalculate(o);
  EXPECT_EQ(s.Trades(), 2);  // the sale two bars after 250 lies beyond the interval
  // The point stays in the list with a status that says why it was not traded, and the
  // recommendation texts are made from such points.
  EXPECT_EQ(info.Points()[2].Status, eventtests::PointOutside);
  const auto texts = MakeEventsInformationTexts(info, s, o, b.f.Texts());
  ASSERT_EQ(texts.Recommended.size(), 1u);
  // Searching backwards from position 0 can match only at the start of the text, so this checks
  // the prefix.
  EXPECT_EQ(texts.Recommended[0].rfind("BUY ", 0), 0u) << texts.Recommended[0];
  EXPECT_NE(texts.Recommended[0].find("  SELL "), std::string::npos);
  // The points are not recalculated; only the strategy passed to the text function differs. The
  // order of BUY and SELL thus follows the offsets given here, not those of the last Recalculate.
  const auto bearish = MakeEventsInformationTexts(info, s, {0, 2, TradeStrategy::Bearish}, b.f.Texts());
  EXPECT_EQ(bearish.Recommended[0].rfind("SELL ", 0), 0u);
}

TEST_F(Trades, NothingToEvaluateGivesZeroStatistics) {
  EventsInformation info = Info({50});
  // The begin search finds no close that differs from the end price before the occurrence.
  const TradeStatistics s = info.Recalculate({-6, -4, TradeStrategy::Bullish});
  EXPECT_EQ(s.Trades(), 0);
  EXPECT_EQ(info.Points()[0].Status, eventtests::PointNoPrice);
  // Share of wins and gain per action have the number of trades as divisor. With no trade both are
  // shown as 0, and the largest win stays an empty text.
  const auto texts = MakeEventsInformationTexts(info, s, {-6, -4}, b.f.Texts());
  EXPECT_EQ(texts.WinningCount, "0 (  0.0% )");
  EXPECT_EQ(texts.LargestWin, "");
  EXPECT_EQ(texts.Summary[0],
            "If you invest $1000 , your profit will be $    0.00 or  0.00% for 0 action   0.00%/action");
}

TEST_F(Trades, TradeListsHoldTheEvaluatedTradesInPointOrderOrByChange) {
  // In this order the changes are 5, 12, 8 and -5 per cent, so the order by change (12, 8, 5)
  // differs from the point order (5, 12, 8) and the two modes can be told apart.
  EventsInformation info = Info({150, 200, 250, 100});
  info.Recalculate({0, 2, TradeStrategy::Bullish});
  info.FillTradeLists(true);
  // Empty statistics are enough, since the trade lines come from the lists held in info.
  const auto texts = MakeEventsInformationTexts(info, {}, {0, 2}, b.f.Texts());
  ASSERT_EQ(texts.WinningLines.size(), 3u);
  EXPECT_EQ(texts.WinningLines[0].substr(0, 8), "12.00%  ");
  EXPECT_EQ(texts.WinningLines[1].substr(0, 8), " 8.00%  ");
  EXPECT_EQ(texts.WinningLines[2].substr(0, 8), " 5.00%  ");
  ASSERT_EQ(texts.LosingLines.size(), 1u);
  EXPECT_EQ(texts.LosingLines[0].substr(0, 7), " 5.00% ");
  info.FillTradeLists(false);
  ASSERT_EQ(info.WinningTrades().size(), 3u);
  EXPECT_NEAR(info.WinningTrades()[0].Change, 0.05, 1e-12);

  // A point that left the interval keeps its last prices but is listed no more.
  EventsInformation narrow(b.model, At({150, 200}), b.model.StartTime, b.At(201), b.trader);
  narrow.Recalculate({0, 2, TradeStrategy::Bullish});  // 200 + 2 lies beyond
  narrow.FillTradeLists(false);
  EXPECT_EQ(narrow.WinningTrades().size(), 1u);
}

TEST_F(Trades, BuyAndHoldWithoutAStartPriceIsNotAvailable) {
  EventsInformation info(b.model, At({50}), b.model.StartTime - 1000 * foundation::OneDay,
                         b.model.EndTime, b.trader);
  EXPECT_DOUBLE_EQ(info.BuyAndHold(TradeStrategy::Bullish), 0);  // the nearest bar stands in
  std::vector<double> c = Closes();
  // A change relative to a first close of 0 cannot be formed, so the result is MissingValue and
  // the text n/a. Having no occurrences plays no part in it: buy and hold depends on the interval
  // alone.
  c[0] = 0;
  Bench zero(WriteDailyHistory("zero.csv", c));
  EventsInformation none(zero.model, {}, zero.model.StartTime, zero.model.EndTime, zero.trader);
  EXPECT_EQ(none.BuyAndHold(TradeStrategy::Bullish), foundation::MissingValue);
  const auto texts = MakeEventsInformationTexts(none, {}, {0, 2}, zero.f.Texts());
  EXPECT_EQ(texts.Summary[2], "Buy and Hold strategy=n/a");
}

// The pair a loop over every Buy < Sell in order finds, skipping pairs without a trade.
eventtests::OptimiseResult SerialBest(EventsInformation& Info, OptimiseGoal Goal, TradeStrategy S,
                                      int Min, int Max) {
  eventtests::OptimiseResult best;
  for (int a = Min; a < Max; ++a)
    for (int d = a + 1; d <= Max; ++d) {
      const TradeStatistics s = Info.Recalculate({a, d, S});
      // A pair without a trade leaves the capital at 1, which would beat every losing pair.
      if (s.Trades() == 0) continue;
      const double v = Goal == OptimiseGoal::Profit ? s.Capital : s.WinCount;
      // The strict comparison keeps the first of several equal pairs, lowest Buy and then lowest
      // Sell. Win counts tie easily, so Optimise must settle ties in the same way to pass.
      if (v > best.Value) best = {true, true, a, d, v};
    }
  return best;
}

TEST(EventsInformationOptimise, FindsThePairTheSerialLoopFinds) {
  Bench b;  // the daily index
  b.trader.GetInvolvedPrices_TEnd = 0;
  std::vector<double> moments;
  for (int bar = 25; bar < 300; bar += 9) moments.push_back(b.At(bar, 0.3));
  EventsInformation info(b.model, moments, b.model.StartTime, b.model.EndTime, b.trader);
  for (const OptimiseGoal goal : {OptimiseGoal::Profit, OptimiseGoal::Risk})
    for (const TradeStrategy s : {TradeStrategy::Bullish, TradeStrategy::Bearish}) {
      const auto expected = SerialBest(info, goal, s, -20, 20);
      const auto found = info.Optimise(goal, s, -20, 20, [](int) { return true; });
      EXPECT_TRUE(found.Found);
      EXPECT_TRUE(found.Complete);
      EXPECT_EQ(found.Buy, expected.Buy);
      EXPECT_EQ(found.Sell, expected.Sell);
      // The values are compared exactly. Multiplying the trades in another order than Recalculate
      // does could fail here even with the right pair.
      EXPECT_EQ(found.Value, expected.Value);
    }
}

TEST(EventsInformationOptimise, PairsWithoutTradesAreSkippedAndBreakStops) {
  // Only losses are possible; the pairs that find no price would show an unchanged capital.
  std::vector<double> c(300, 100);
  // Up to bar 101 all closes are 100, so with the occurrence at bar 100 an end offset below 2
  // finds no differing begin price and gives no trade. Any later end reads 95 against 100, which
  // makes 0.95 the best capital there is.
  std::fill(c.begin() + 101, c.end(), 95);  // from bar 102 on
  Bench b(WriteDailyHistory("drop.csv", c));
  b.trader.GetInvolvedPrices_TBeg = b.trader.GetInvolvedPrices_TEnd = -1;
  EventsInformation info(b.model, {b.At(100, 0.25)}, b.model.StartTime, b.model.EndTime, b.trader);
  const auto best = info.Optimise(OptimiseGoal::Profit, TradeStrategy::Bullish, -5, 5, [](int) { return true; });
  ASSERT_TRUE(best.Found);
  EXPECT_DOUBLE_EQ(best.Value, 0.95);
  EXPECT_EQ(info.Recalculate({best.Buy, best.Sell}).Trades(), 1);

  int asked = 0;
  // A callback that returns false ends the search, and the result is then marked as not complete.
  // How often it is asked before that is left open.
  const auto stopped = info.Optimise(OptimiseGoal::Profit, TradeStrategy::Bullish, -5, 5, [&](int) {
    ++asked;
    return false;
  });
  EXPECT_FALSE(stopped.Complete);
  EXPECT_GE(asked, 1);

  // Without occurrences no pair has a trade, so nothing is found and both offsets stay 0.
  EventsInformation none(b.model, {}, b.model.StartTime, b.model.EndTime, b.trader);
  const auto nothing = none.Optimise(OptimiseGoal::Risk, TradeStrategy::Bullish, -5, 5, [](int) { return true; });
  EXPECT_FALSE(nothing.Found);
  EXPECT_EQ(nothing.Buy, 0);
  EXPECT_EQ(nothing.Sell, 0);
}

}  // namespace
