// The buy/sell test on a projection of known shape, and the correlation's verdict on intervals
// that hold too little.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "composite/composite_analysis.h"
#include "composite_test_support.h"

namespace {

using namespace composite;
using composite_test::CompositeFixture;
using foundation::MissingValue;

// The analysis with its projection replaced by Curve over bars 1.. (missing beyond), the test
// range the curve's bars.
struct CurveCase {
  const char* name;
  std::vector<double> curve;
  std::vector<int> expected;  // the signals, signals, bar: +1 sell, -1 buy
};

TEST(CompositeTrading, SignalsAtTheStrictTurnsOfTheProjection) {
  CompositeFixture f(200, composite_test::LunarCloses(0));
  const std::vector<CurveCase> cases = {
      {"monotonic", {1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 0, 0, 0, 0, 0, 0}},
      // The first turn is a peak: its sell goes, trading starts at the trough.
      {"peak first", {1, 3, 2, 1, 2, 3, 2, 1, 2, 3, 2}, {0, 0, 0, -1, 0, 1, 0, -1, 0, 1, 0}},
      // A flat top of two equal bars is not a turn, nor is the flat bottom; the one trough left
      // would end the trading with a buy and goes too.
      {"flat top", {3, 2, 1, 2, 3, 3, 2, 1, 1, 2, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // A wave: buys at the troughs, sells at the peaks, ending with a sell.
      {"wave", {2, 1, 2, 3, 2, 1, 2, 3, 2, 1, 2}, {0, -1, 0, 1, 0, -1, 0, 1, 0, 0, 0}},
  };
  for (const CurveCase& c : cases) {
    CompositeAnalysis a(f.World());
    a.Calculate(composite_test::Options(0, 1, 0, 0, TargetSimpleIndex));
    a.CompositeCurve->Fill(MissingValue);
    for (size_t i = 0; i < c.curve.size(); ++i) a.CompositeCurve->SetValue(static_cast<int32_t>(i + 1), c.curve[i]);
    a.TestFirstBar = 1;
    a.TestLastBar = static_cast<int32_t>(c.curve.size());
    CompositeOptions o = composite_test::Options(0, 1, 0, 0, TargetSimpleIndex);
    o.ShowBuySell = true;
    a.BuySellTest(o);
    ASSERT_TRUE(a.Signals) << c.name;
    std::vector<int> got;
    for (int32_t i = 1; i <= a.TestLastBar; ++i) got.push_back(static_cast<int>(a.Signals->GetValue(i)));
    EXPECT_EQ(got, c.expected) << c.name;
    const bool traded = std::count(c.expected.begin(), c.expected.end(), 1) > 0;
    EXPECT_EQ(a.TestText.rfind("Profit=", 0) == 0, traded) << c.name << " " << a.TestText;
    if (traded) {
      EXPECT_NE(a.TestText.find(" act"), std::string::npos);
    }
  }
}

// Without "Show Buy/Sell" there is no test and no text.
TEST(CompositeTrading, NoTestWithoutShowBuySell) {
  CompositeFixture f(200, composite_test::LunarCloses(0));
  CompositeAnalysis a(f.World());
  CompositeOptions o = composite_test::Options(0, 1, 0, 0, TargetSimpleIndex);
  a.Calculate(o);
  a.TestText = "old";
  a.BuySellTest(o);
  EXPECT_TRUE(a.TestText.empty());
}

// "C" when the verifying end is the last price: the projection has no targets to pair with;
// fewer than 16 pairs on "S" read as too little although a correlation exists.
TEST(CompositeTrading, TooFewPairsGiveNoCorrelationText) {
  CompositeFixture f(2000, composite_test::LunarCloses(60));
  f.profileOptions.VerifyingPercent = 100;
  f.profile->UpdateVerifyingEnd();
  CompositeAnalysis a(f.World());
  CompositeOptions o = composite_test::Options(0, 1, 0, 0, TargetSimpleIndex);
  o.Interval = IntervalC;
  a.Calculate(o);
  bool red = true;
  EXPECT_LE(a.IntervalPairs, 4);  // the last price and the bars that repeat it
  EXPECT_EQ(a.CorrelationText(o, red), "not enough information on C interval");
  o.Interval = IntervalS;
  a.ViewFirstBar = 100;
  a.ViewLastBar = 114;
  a.IntervalCorrelation(o);
  EXPECT_EQ(a.IntervalPairs, 15);
  EXPECT_GT(a.IntervalCorr, 0.5);
  EXPECT_EQ(a.CorrelationText(o, red), "not enough information on S interval");
  a.ViewLastBar = 115;
  a.IntervalCorrelation(o);
  EXPECT_EQ(a.CorrelationText(o, red).rfind("Correlation=", 0), 0u);
}

}  // namespace
