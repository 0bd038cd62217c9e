// The efficiency test's curves, selections and statistics over daily histories of chosen
// closes, with the occurrences planted at known bars.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eventtests/efficiency_test.h"
#include "eventtests_test_support.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "support/test_support.h"

namespace {

using eventtests::CurveOptions;
using eventtests::EfficiencyTest;
using eventtests::NoOffset;
using eventtests::TimeMode;
using eventtests_test::Bench;
using eventtests_test::WriteDailyHistory;
using foundation::MissingValue;

constexpr int kAbsolute = 1;  // the change setting: price differences
constexpr int kPercent = 0;

std::vector<double> Linear(int Count) {
  std::vector<double> closes;
  for (int i = 1; i <= Count; ++i) closes.push_back(100 + i);
  return closes;
}

// A quarter of a day after bar I, so that the bar is both the nearest and the one at or before.
std::vector<double> MomentsAt(const Bench& B, std::initializer_list<int> Bars) {
  std::vector<double> moments;
  for (const int b : Bars) moments.push_back(B.At(b, 0.25));
  return moments;
}

class LinearHistory : public testing::Test {
 protected:
  Bench b{WriteDailyHistory("linear.csv", Linear(200))};
  EfficiencyTest test{b.model, nullptr};

  void SetUp() override {
    // Five occurrences inside, two whose window leaves the model range, one without a moment.
    std::vector<double> m = MomentsAt(b, {20, 50, 3, 80, 120, 197, 150});
    m.insert(m.begin() + 2, MissingValue);
    test.SetOccurrences(m);
    foundation::RandomGenerator r(11);
    test.MakeControlTimes(r);
  }
};

TEST_F(LinearHistory, ARiseOfOneAPriceBarGivesTheOffsetItselfInBothTimeModes) {
  for (const TimeMode mode : {TimeMode::AbsoluteTime, TimeMode::TradeDays}) {
    test.Calculate({10, mode, kAbsolute});
    for (int k = -10; k <= 10; ++k) {
      EXPECT_NEAR(test.MeanChange(k), k, 1e-9) << k;
      EXPECT_EQ(test.MeanCount(k), 5) << "the occurrences near the ends add nothing, " << k;
      // The control moments lie on the same rise.
      if (test.ControlCount(k) > 0) {
        EXPECT_NEAR(test.ControlChange(k), k, 1e-9) << k;
      }
    }
    EXPECT_EQ(test.ControlCount(0), 5);
    EXPECT_GT(test.ControlCount(10), 0);
  }
}

TEST_F(LinearHistory, PercentChangesAreMeansOverTheOccurrences) {
  test.Calculate({10, TimeMode::TradeDays, kPercent});
  EXPECT_EQ(test.MeanChange(0), 0);
  double expected = 0;
  for (const int bar : {20, 50, 80, 120, 150}) expected += 5.0 / (100 + bar) * 100;
  EXPECT_NEAR(test.MeanChange(5), expected / 5, 1e-12);
  EXPECT_NEAR(test.SeriesValue(0, -4), -4.0 / 120 * 100, 1e-12);
  EXPECT_EQ(test.SeriesValue(2, 1), MissingValue);  // no moment
  EXPECT_EQ(test.SeriesValue(3, 1), MissingValue);  // too near the start
  EXPECT_EQ(test.SeriesValue(0, 11), MissingValue);  // beyond the calculation's window
}

TEST_F(LinearHistory, TheTestingIntervalKeepsItsOccurrences) {
  test.SetTestingInterval(b.At(100), b.At(40));
  EXPECT_EQ(test.TestStart(), b.At(40));
  EXPECT_EQ(test.TestFirstBar(), 40);
  EXPECT_EQ(test.TestLastBar(), 100);
  test.Calculate({10, TimeMode::TradeDays, kAbsolute});
  EXPECT_EQ(test.MeanCount(0), 2);  // the occurrences at bars 50 and 80

  // A drag beginning before the model range starts at its start.
  test.SetTestingInterval(b.model.StartTime - 1, b.At(60));
  EXPECT_EQ(test.TestStart(), b.model.StartTime);
  test.SetWholeRange();
  EXPECT_EQ(test.TestEnd(), b.model.EndTime);
}

TEST_F(LinearHistory, SmoothingKeepsTheFirstOffsetAndLeavesATwoNPlusOnePartOfTheRise) {
  test.Calculate({10, TimeMode::AbsoluteTime, kAbsolute});
  const double first = test.MeanChange(-10), d = test.MeanChange(10) - first, middle = test.MeanChange(0);
  ASSERT_NE(d, 0);
  test.RemoveTrend();
  EXPECT_EQ(test.MeanChange(-10), first);
  EXPECT_NEAR(test.MeanChange(10), first + d / 21, 1e-12);
  EXPECT_NEAR(test.MeanChange(0), middle - 10 * d / 21, 1e-12);
}

TEST(RandomMoments, KnownMomentsGoAnywhereInTheRangeAndMissingOnesStayMissing) {
  foundation::RandomGenerator r(5);
  const std::vector<double> moved = eventtests::RandomMoments({1.0, MissingValue, 1.0}, 2, 3, r);
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(moved[1], MissingValue);
  for (const double t : {moved[0], moved[2]}) {
    EXPECT_GE(t, 2);
    EXPECT_LT(t, 3);
  }
  EXPECT_NE(moved[0], moved[2]);
}

TEST_F(LinearHistory, AWindowWiderThanTheGridLeavesTheCurvesZero) {
  test.Calculate({150, TimeMode::TradeDays, kAbsolute});
  for (int k = -150; k <= 150; ++k) ASSERT_EQ(test.MeanChange(k), 0) << k;
  EXPECT_EQ(test.OccurrenceCount(), 0);
  EXPECT_EQ(test.SeriesValue(0, 1), MissingValue);
}

// Flat at 100 but three bars after each of six occurrences: three rises, two falls, one
// unchanged.
class PairSelection : public testing::Test {
 protected:
  static std::vector<double> Closes() {
    return eventtests_test::FlatCloses(220, {{33, 110}, {63, 104}, {93, 95}, {123, 100}, {153, 120}, {183, 90}});
  }
  void SetUp() override {
    test.SetOccurrences(MomentsAt(b, {30, 60, 90, 120, 150, 180}));
    foundation::RandomGenerator r(3);
    test.MakeControlTimes(r);
    test.Calculate({10, TimeMode::TradeDays, kPercent});
  }
  eventtests::SelectionOptions Options(TimeMode Mode) { return {Mode, b.trader, b.random}; }

  Bench b{WriteDailyHistory("pairs.csv", Closes())};
  EfficiencyTest test{b.model, nullptr};
};

TEST_F(PairSelection, APairCountsRisesAndFallsAndBuildsTheDistribution) {
  test.Press(3);
  test.Release(-2, Options(TimeMode::TradeDays));  // released left of the press: swapped
  EXPECT_EQ(test.Offset1(), -2);
  EXPECT_EQ(test.Offset2(), 3);
  ASSERT_EQ(test.PairList().size(), 6u);
  EXPECT_EQ(test.Details()[0], "100.0000$->110.0000$=10.0000$");
  EXPECT_EQ(test.Details()[2], "100.0000$->95.0000$=-5.0000$");
  EXPECT_EQ(test.Details()[3], "100.0000$->100.0000$= 0.0000$");
  EXPECT_EQ(test.PairList()[1].WindowStart, b.prices.Bar(58).Time);
  EXPECT_EQ(test.Ups(), 3);
  EXPECT_EQ(test.Downs(), 2);  // the unchanged one counts neither
  EXPECT_NEAR(test.ExpectedUps() + test.ExpectedDowns(), 5, 1);  // each rounded
  EXPECT_EQ(test.VerdictText(), "...");  // far below 30 falls
  EXPECT_EQ(test.TradeSummary(),
            "If you invest $1000 , your profit will be $  173.74 or 17.37% for 6 action   "
            "2.90%/action");

  // The changes of the five that moved, in per cent of the occurrence's close; the unchanged
  // one finds no earlier offset that differs and has none.
  const std::vector<float> changes = test.PairChanges();
  ASSERT_EQ(changes.size(), 6u);
  EXPECT_FLOAT_EQ(changes[0], 10);
  EXPECT_FLOAT_EQ(changes[4], 20);
  EXPECT_EQ(changes[3], static_cast<float>(MissingValue));
  EXPECT_FLOAT_EQ(test.PairChangeMin(), -10);
  EXPECT_FLOAT_EQ(test.PairChangeMax(), 20);
  const foundation::TSpecDistribution& d = test.Distribution();
  EXPECT_DOUBLE_EQ(d.GetRangeMin(), -13);  // a tenth of the span on each side
  EXPECT_DOUBLE_EQ(d.GetRangeMax(), 23);
  EXPECT_EQ(d.LastCell(), 9);  // at most nine occurrences: ten columns
  double total = 0;
  for (int c = 0; c <= d.LastCell(); ++c)
    if (d.GroupValues()[static_cast<size_t>(c)] != MissingValue) total += d.GroupValues()[static_cast<size_t>(c)];
  EXPECT_EQ(total, 5);
  EXPECT_EQ(d.GetValue(nullptr, 20), 1);
  EXPECT_EQ(d.GetValue(nullptr, -10), 1);
}

TEST_F(PairSelection, AbsoluteTimeTakesThePricePointsOfTheTraderSettings) {
  // The default right point is the bar after the one at or before: the flat close after each
  // move. The begin price is searched back past the closes equal to it, to the move before; the
  // first occurrence has none and is left out.
  test.Press(-2);
  test.Release(3, Options(TimeMode::AbsoluteTime));
  ASSERT_EQ(test.Details().size(), 5u);
  EXPECT_EQ(test.Details()[0], "110.0000$->100.0000$=-10.0000$");
  EXPECT_EQ(test.PairList()[0].EventTime, b.At(60, 0.25));
  EXPECT_NEAR(test.PairList()[0].WindowStart, b.At(58, 0.25), 1e-12);

  b.trader.GetInvolvedPrices_TEnd = -1;
  test.Press(-2);
  test.Release(3, Options(TimeMode::AbsoluteTime));
  ASSERT_EQ(test.Details().size(), 6u);
  EXPECT_EQ(test.Details()[0], "100.0000$->110.0000$=10.0000$");
  // The unchanged one reaches back to the fall before it.
  EXPECT_EQ(test.Details()[3], "95.0000$->100.0000$= 5.0000$");
  EXPECT_EQ(test.Ups(), 4);
  EXPECT_EQ(test.Downs(), 2);
}

TEST_F(PairSelection, AClickWithoutDragListsTheOneBarMovesAndSelectsNoPair) {
  test.Press(3);
  test.Release(3, Options(TimeMode::TradeDays));
  EXPECT_EQ(test.Offset1(), NoOffset);
  EXPECT_EQ(test.Offset2(), NoOffset);
  ASSERT_EQ(test.Details().size(), 6u);
  EXPECT_EQ(test.Details()[0], "110.0000$->100.0000$=-10.0000$");
  EXPECT_EQ(test.Details()[3], "*****");
  EXPECT_EQ(test.PairList()[0].StartPrice, 110);
  EXPECT_EQ(test.PairList()[0].EventTime, b.At(30, 0.25));
  EXPECT_EQ(test.Ups() + test.Downs(), 0);

  // A release off the curve drops everything.
  test.Press(-1);
  test.Release(NoOffset, Options(TimeMode::TradeDays));
  EXPECT_TRUE(test.Details().empty());
  EXPECT_EQ(test.Offset1(), NoOffset);
}

TEST(EfficiencyTestSeries, ThePairStatisticsReadTheValuesTheCurveCounted) {
  // A walk of 1,500 closes and 2,000 occurrences: enough for the curve to be shared among cores.
  std::vector<double> closes;
  foundation::RandomGenerator r(5);
  double p = 1000;
  for (int i = 0; i < 1500; ++i) closes.push_back(p += r.Between(-10, 10.5));
  Bench b(WriteDailyHistory("walk.csv", closes));
  std::vector<double> moments;
  for (int i = 0; i < 2000; ++i) moments.push_back(b.At(1 + r.Below(1499), r.Unit()));
  for (const TimeMode mode : {TimeMode::AbsoluteTime, TimeMode::TradeDays}) {
    EfficiencyTest test(b.model, nullptr);
    test.SetOccurrences(moments);
    test.MakeControlTimes(r);
    test.Calculate({300, mode, kPercent});
    for (int k = -300; k <= 300; k += 23) {
      double sum = 0;
      int32_t n = 0;
      for (int32_t m = 0; m < test.OccurrenceCount(); ++m)
        if (const double v = test.SeriesValue(m, k); v != MissingValue) {
          sum += v;
          ++n;
        }
      EXPECT_EQ(n, test.MeanCount(k)) << k;
      if (sum != 0) {
        EXPECT_EQ(sum / n, test.MeanChange(k)) << k;
      }
    }
  }
}

TEST(EffTestFile, TheHalfWidthRoundTrips) {
  EXPECT_EQ(eventtests::ReadEffTestHalfWidth(10), 10);  // no file yet
  eventtests::WriteEffTestHalfWidth(42);
  EXPECT_EQ(eventtests::ReadEffTestHalfWidth(10), 42);
  const std::string text =
      testing_support::ReadFileBytes(foundation::ProgramFolder() + eventtests::EffTestFileName);
  EXPECT_NE(text.find("[OPTIONS]"), std::string::npos);
  EXPECT_NE(text.find("EffTest=42"), std::string::npos);
}

}  // namespace
