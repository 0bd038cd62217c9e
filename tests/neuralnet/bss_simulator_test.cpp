// The buy/sell signals of a projection line traded on a small price history: the transactions,
// the equity, the statistics and their texts, confirmation by an oscillator, unpriced signals,
// and the settings' text form.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/text_toolbox.h"
#include "neuralnet/bss_simulator.h"
#include "neuralnet_test_support.h"

namespace {

using foundation::MissingValue;
using neuralnet::BSSSettings;
using neuralnet::ProfileText;
using neuralnet::TBSS;
using nn_test::PriceFixture;

// Bottoms at the even points and tops at the odd ones, swinging by 0.6.
foundation::TCorvaDoubleList Zigzag(int Points) {
  foundation::TCorvaDoubleList line;
  for (int i = 0; i < Points; ++i) line.Add(i % 2 == 0 ? 0.2 : 0.8);
  return line;
}

// Weight and colour are dropped here so that a whole profile can be compared with a plain list of
// strings; they are checked separately.
std::vector<std::string> TextsOf(const ProfileText& Text) {
  std::vector<std::string> lines;
  for (const auto& l : Text) lines.push_back(l.Text);
  return lines;
}

// The result points into Text and is valid only while Text lives unchanged. It is null when no
// line begins with Start; a match further inside a line does not count.
const neuralnet::ProfileLine* LineStarting(const ProfileText& Text, const std::string& Start) {
  for (const auto& l : Text)
    if (l.Text.rfind(Start, 0) == 0) return &l;
  return nullptr;
}

// Red is held in the low byte of a colour and green in the next one.
constexpr int32_t Red = 255, Green = 0x008000, Black = 0;

// Buy, Sell, Buy, ... at points 0..7 on closes that make the results W, W, L, W, W, W, L.
class Signals : public testing::Test {
 protected:
  // A Sell wins when it is above the Buy before it, and a Buy wins when it is below the Sell
  // before it. So 10 to 12 and 12 to 11 are both wins, while buying at 11 and selling at 10 is a
  // loss.
  PriceFixture f{{10, 12, 11, 10, 9, 13, 12, 11}};
  // The argument adds times beyond the price history, here one, so the axis has nine points to
  // match the line.
  foundation::TCorvaDoubleList times = f.Times(1);
  TBSS bss{*f.model, times};
  BSSSettings settings;
  foundation::TCorvaDoubleList line = Zigzag(9);  // the ninth point confirms the last top
};

TEST_F(Signals, TransactionsEquityAndStatistics) {
  bss.SimulateList(line, settings, 0, 7);
  ASSERT_EQ(bss.Transactions.size(), 8u);
  // Equity moves only on a Sell, by the ratio of its close to that of the Buy before it: 100 / 10
  // * 12 = 120, then 120 / 11 * 10 = 109.09, then 157.58 and 144.44. A Buy repeats the equity it
  // finds.
  const double equities[] = {100, 120, 120, 1200.0 / 11, 1200.0 / 11, 1200.0 / 11 / 9 * 13,
                             1200.0 / 11 / 9 * 13, 1200.0 / 11 / 9 * 13 / 12 * 11};
  for (size_t k = 0; k < 8; ++k) {
    const neuralnet::TTransaction& t = *bss.Transactions[k];
    EXPECT_EQ(t.Bar, static_cast<int32_t>(k));
    EXPECT_EQ(t.Signal, k % 2 == 0 ? neuralnet::SignalBuy : neuralnet::SignalSell);
    // Prev points at the neighbour that Transactions owns, so it is valid no longer than that
    // list; the first transaction has none.
    EXPECT_EQ(t.Prev, k == 0 ? nullptr : bss.Transactions[k - 1].get());
    EXPECT_NEAR(t.Equity, equities[k], 1e-9) << k;
  }
  EXPECT_NEAR(bss.TotalProfit, 400.0 / 9, 1e-9);
  // The factor is the total profit over the initial 100, not gross profit over gross loss: 44.44 /
  // 100.
  EXPECT_NEAR(bss.ProfitFactor, 4.0 / 9, 1e-11);
  // Wins and losses count each transaction after the first, Buys included, so they add up to 7.
  EXPECT_EQ(bss.Wins, 5);
  EXPECT_EQ(bss.Losses, 2);
  EXPECT_EQ(bss.MaxConsWins, 3);
  EXPECT_EQ(bss.MaxConsLosses, 1);
  EXPECT_NEAR(bss.GrossProfit, 20 + 1600.0 / 33, 1e-9);
  // The gross loss is kept as a negative number, -10.91 - 13.13 = -24.04, but the profile prints
  // it without the sign.
  EXPECT_NEAR(bss.GrossLoss, -(120 - 1200.0 / 11) - (1200.0 / 11 / 9 * 13 - 400.0 / 9 - 100), 1e-9);
  EXPECT_EQ(bss.LargestWinBar, 5);
  EXPECT_EQ(bss.LargestLossBar, 7);
  // Bought at the first close of 10 and held to the last of 11: 100 grows to 110.
  EXPECT_NEAR(bss.BuyHold, 10, 1e-9);
  EXPECT_NEAR(bss.AvLength, 1, 1e-6);
  EXPECT_NEAR(bss.SpanDays, 7, 1e-6);
  EXPECT_EQ(bss.LastPricedIndex, 7);
  EXPECT_EQ(bss.SummaryLine(),
            "Profit=$44.44 (B/H=$10.00)   %Win trades=71.4% (+5/-2)  Max cons. win=3  Max cons. loss=1");

  ProfileText profile, past, future;
  foundation::TCorvaDoubleAndIntList futures;
  bss.ProfitProfile(&profile, &past, &future, &futures, f.Texts());
  // The dates are made by the same call and text settings as the profile uses, so the test does
  // not depend on a date format.
  const std::string date5 = f.model->TimeToText(times.Get(5), false, false, true, f.Texts());
  const std::string date7 = f.model->TimeToText(times.Get(7), false, false, true, f.Texts());
  // The averages divide by the Sells alone: 68.48 over 2 winning ones is 34.24 and 24.04 over 2
  // losing ones is 12.02, whatever the 5 and 2 shown above them. The win percentage does use those
  // counts: 5 / 7 = 71.4%.
  const std::vector<std::string> expected = {
      " Profit Profile (initial $100.00):",
      "Total Profit=$44.44 ; in " + foundation::PeriodToText(0, bss.SpanDays) + " ; 8 trades",
      "Gross Prof=$68.48  Gross Loss=$24.04  ",
      "Buy Hold=$10.00",
      "5 winning / 2  losing",
      "%Win trades= 71.4%",
      "Largest winning=$48.48  (" + date5 + ")",
      "Average winning=$34.24",
      "Largest losing=$13.13  (" + date7 + ")",
      "Average losing=$12.02",
      "Avg win/avg loss ratio=2.849",
      "Profit factor=0.4444",
      "Max consec. winners=3",
      "Max consec. losers=1",
      " Transaction Info:",
      "Av. Length=" + foundation::PeriodToText(0, bss.AvLength),
      "Min Length=" + foundation::PeriodToText(0, bss.MinLength),
      "Max Length=" + foundation::PeriodToText(0, bss.MaxLength),
  };
  EXPECT_EQ(TextsOf(profile), expected);
  for (const auto& l : profile) EXPECT_TRUE(l.Bold && l.Color == Black) << l.Text;
  ASSERT_EQ(past.size(), 8u);
  // The first transaction has nothing before it to be judged against, so it carries no win or lose
  // mark.
  EXPECT_EQ(past[0].Text, "Buy " + f.model->TimeToText(times.Get(0), false, false, true, f.Texts()) + " price $10.00");
  EXPECT_EQ(past[0].Color, Green);
  EXPECT_EQ(past[1].Text.rfind("Sell (win) ", 0), 0u);
  EXPECT_EQ(past[3].Text.rfind("Sell (lose) ", 0), 0u);
  EXPECT_EQ(past[3].Color, Red);
  EXPECT_TRUE(future.empty());
  EXPECT_EQ(futures.Count(), 0);
}

TEST_F(Signals, ShorterRunsLeaveOutWhatTheyCannotCompute) {
  // Two completed trades: no trade statistics, but the judged transactions count; three
  // intervals leave out the lengths.
  bss.SimulateList(line, settings, 0, 3);
  // Statistics that cannot be computed hold MissingValue, and the bar of the largest win holds -1;
  // readers must test for these before using the numbers.
  EXPECT_EQ(bss.GrossProfit, MissingValue);
  EXPECT_EQ(bss.AvgWin, MissingValue);
  EXPECT_EQ(bss.LargestWinBar, -1);
  EXPECT_EQ(bss.Wins, 2);
  EXPECT_EQ(bss.Losses, 1);
  EXPECT_EQ(bss.AvLength, MissingValue);
  {
    ProfileText profile;
    // Each output of the profile is optional: a null pointer leaves it out. Lines whose values are
    // missing are not written at all.
    bss.ProfitProfile(&profile, nullptr, nullptr, nullptr, f.Texts());
    EXPECT_EQ(LineStarting(profile, " Transaction Info:"), nullptr);
    EXPECT_EQ(LineStarting(profile, "Gross Prof="), nullptr);
  }
  // Four intervals give the lengths.
  bss.SimulateList(line, settings, 0, 4);
  EXPECT_NEAR(bss.AvLength, 1, 1e-6);
  // A final open Buy leaves the profit of the trades before it.
  bss.SimulateList(line, settings, 0, 6);
  ASSERT_EQ(bss.Transactions.back()->Signal, neuralnet::SignalBuy);
  // The open Buy at 12 changes nothing: the equity is still the 157.58 of the Sell at 13, so the
  // profit is 57.58.
  EXPECT_NEAR(bss.TotalProfit, 1200.0 / 11 / 9 * 13 - 100, 1e-9);
  // Nothing between the points: no trades.
  bss.SimulateList(line, settings, 5, 4);
  EXPECT_TRUE(bss.Transactions.empty());
  EXPECT_EQ(bss.TotalProfit, 0);
  ProfileText profile;
  bss.ProfitProfile(&profile, nullptr, nullptr, nullptr, f.Texts());
  ASSERT_EQ(profile.size(), 1u);
  EXPECT_EQ(profile[0].Text, "No trades");
  EXPECT_TRUE(profile[0].Bold);
  EXPECT_EQ(profile[0].Color, Red);
}

TEST(SignalPrices, FlatProfitCloseTextsAndAFirstCloseOfZero) {
  struct Case {
    std::vector<double> closes;
    double profit;
    const char* firstPrice;
  };
  // A price of 3.5 or 0 is written with four decimals, one of 10 or 35 with two. The middle cases
  // have the same ratios, so both end at the same profit of about 30.61.
  const Case cases[] = {
      {{10, 10, 10, 10}, 0, "$10.00"},
      {{3.5, 4, 3.5, 4}, 100.0 * 4 / 3.5 * 4 / 3.5 - 100, "$3.5000"},
      {{35, 40, 35, 40}, 100.0 * 40 / 35 * 40 / 35 - 100, "$35.00"},
      // A first close of 0 trades from the next Buy with a price: the Sell before it keeps 100.
      {{0, 12, 11, 10}, 100.0 / 11 * 10 - 100, "$0.0000"},
  };
  for (const Case& c : cases) {
    PriceFixture f(c.closes);
    const foundation::TCorvaDoubleList times = f.Times(1);
    TBSS bss(*f.model, times);
    bss.SimulateList(Zigzag(5), BSSSettings{}, 0, 3);
    ASSERT_EQ(bss.Transactions.size(), 4u);
    EXPECT_NEAR(bss.TotalProfit, c.profit, 1e-9) << c.closes[0];
    const std::string text = neuralnet::TransactionText(*bss.Transactions[0], bss, f.Texts());
    // Only the end of the text is compared, since the date stands in front of the price.
    EXPECT_EQ(text.substr(text.size() - std::string(c.firstPrice).size()), c.firstPrice);
    // Only the flat case goes on from here: a result of exactly 0 is worded and coloured as a
    // loss.
    if (c.profit != 0) continue;
    ProfileText profile;
    bss.ProfitProfile(&profile, nullptr, nullptr, nullptr, f.Texts());
    const neuralnet::ProfileLine* total = LineStarting(profile, "Total Loss=$0.00");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->Color, Red);
    const neuralnet::ProfileLine* factor = LineStarting(profile, "Profit factor (Loss)=0.0000");
    ASSERT_NE(factor, nullptr);
    EXPECT_EQ(factor->Color, Red);
  }
}

// Three bars have prices and the axis runs four points further, so points 3 to 5 give signals
// without a close. They are listed but leave the equity alone.
TEST(SignalPrices, SignalsBeyondTheHistoryAreListedAsFuture) {
  PriceFixture f({10, 12, 11});
  const foundation::TCorvaDoubleList times = f.Times(4);
  TBSS bss(*f.model, times);
  bss.SimulateList(Zigzag(7), BSSSettings{}, 0, 5);
  ASSERT_EQ(bss.Transactions.size(), 6u);
  EXPECT_EQ(bss.Transactions[3]->Close, MissingValue);
  // Point 2 is a Buy that stays open, so the profit is the 20 made by the first pair.
  EXPECT_EQ(bss.LastPricedIndex, 2);
  EXPECT_NEAR(bss.TotalProfit, 100.0 * 12 / 10 - 100, 1e-9);  // the future is never traded
  ProfileText past, future;
  foundation::TCorvaDoubleAndIntList futures;
  bss.ProfitProfile(nullptr, &past, &future, &futures, f.Texts());
  EXPECT_EQ(past.size(), 3u);
  ASSERT_EQ(future.size(), 3u);
  EXPECT_EQ(future[0].Text, "Sell " + f.model->TimeToText(times.Get(3), false, false, true, f.Texts()));
  ASSERT_EQ(futures.Count(), 3);
  // Tag holds the point of the signal on the axis and Value its kind.
  EXPECT_EQ(futures.Items(0).Tag, 3);
  EXPECT_EQ(futures.Items(0).Value, neuralnet::SignalSell);
}

TEST(SignalConfirmation, OscillatorVotesChooseTheSignals) {
  BSSSettings s;
  s.Algorithm = neuralnet::BSSTurningPointsDSlow;
  struct Vote {
    double value;
    int32_t vote;
  };
  // A vote of -1 speaks for a Buy and 1 for a Sell. Both levels belong to their zones: 40 already
  // votes low and 60 already votes high.
  for (const Vote v : {Vote{40, -1}, Vote{39, -1}, Vote{50, 0}, Vote{60, 1}, Vote{MissingValue, 0}})
    EXPECT_EQ(neuralnet::OscillatorVote(s, v.value), v.vote) << v.value;
  // The default algorithm has no oscillator, so even a very low value gives no vote.
  EXPECT_EQ(neuralnet::OscillatorVote(BSSSettings{}, 10), 0);

  // Every point turns; a Buy wherever a Buy is wanted and the oscillator is low, whatever the
  // kind of the turn, then a Sell where it is high, and so on; no vote where it is missing.
  const foundation::TCorvaDoubleList line = Zigzag(9);
  foundation::TCorvaDoubleList oscillator;
  for (double v : {50.0, 30.0, 70.0, 35.0, 65.0, MissingValue, 20.0, 80.0, 10.0}) oscillator.Add(v);
  foundation::TCorvaIntegerList marks;
  // The range ends at 7, so point 8 stays unmarked although its 10 would vote for a Buy. Point 5
  // has no value, and the search for a Buy simply goes on to point 6.
  neuralnet::BSSTurningSignals(s, line, oscillator, 0, 7, marks);
  const std::vector<int32_t> expected = {0, -1, 1, -1, 1, 0, -1, 1, 0};
  EXPECT_EQ(std::vector<int32_t>(marks.Values().begin(), marks.Values().end()), expected);

  // The oscillator of the price bars: none beyond them.
  PriceFixture f({10, 11, 12, 11, 10, 11, 12, 13, 12, 11, 12, 13, 14, 13, 12, 13});
  TBSS bss(*f.model, f.Times(3));
  s.Algorithm = neuralnet::BSSTurningPointsRsi;
  s.Period = 5;
  bss.SetOscillator(s);
  // 16 bars and 3 times beyond them make 19 values, one for each point of the axis. The first is
  // missing because an oscillator of period 5 has no history yet; the last bar, 15, has one.
  EXPECT_EQ(bss.Oscillator.Count(), 19);
  EXPECT_EQ(bss.Oscillator.Get(0), MissingValue);
  EXPECT_NE(bss.Oscillator.Get(15), MissingValue);
  EXPECT_EQ(bss.Oscillator.Get(16), MissingValue);
}

TEST(SignalSettings, TextFormAndItsDefaults) {
  BSSSettings s;
  neuralnet::BSSSettingsFromText("", s);
  EXPECT_EQ(s, BSSSettings{});
  neuralnet::BSSSettingsFromText("20;1", s);
  // Fields absent from a short text take their defaults, here 7 and 60.
  EXPECT_EQ(s.MinChange, 20);
  EXPECT_EQ(s.Algorithm, 1);
  EXPECT_EQ(s.Period, 7);
  EXPECT_EQ(s.UpperLevel, 60);
  // An unreadable number gives the default 10 and not the 20 left from the call before. A comma is
  // accepted as the decimal sign in 30,5.
  neuralnet::BSSSettingsFromText("x;2;9;30,5;65", s);
  EXPECT_EQ(s.MinChange, 10);
  EXPECT_EQ(s.Algorithm, 2);
  EXPECT_EQ(s.LowerLevel, 30.5);
  // These numbers are exact in binary and within the five decimals written, so the round trip can
  // be compared for equality.
  const BSSSettings odd{12.25, 2, 14, 25, 75.5};
  EXPECT_EQ(neuralnet::BSSSettingsToText(odd), "12.25000;2;14;25.00000;75.50000");
  neuralnet::BSSSettingsFromText(neuralnet::BSSSettingsToText(odd), s);
  EXPECT_EQ(s, odd);

  // The minus goes in front of the dollar sign, and a leading blank is dropped.
  EXPECT_EQ(neuralnet::MoneyText("-12.30"), "-$12.30");
  EXPECT_EQ(neuralnet::MoneyText(" 12.30"), "$12.30");
  EXPECT_EQ(neuralnet::SignalName(0), "");
}

}  // namespace
