// The formula efficiency test over a steadily rising daily history with the formula planted at
// known grid points: the curve in both measures, the points it takes, the selections and the
// statistics against the testing interval of the profile.

#include <gtest/gtest.h>

#include <vector>

#include "eventtests/formula_efficiency_test.h"
#include "eventtests_test_support.h"
#include "foundation/missing_value.h"
#include "foundation/predictor_profile.h"
#include "models/event_series.h"
#include "prices/price_series_view.h"

namespace {

using eventtests::FormulaEfficiencyTest;
using eventtests::NoOffset;
using eventtests::SelectionOptions;
using eventtests::TimeMode;
using eventtests_test::Bench;
using eventtests_test::WriteDailyHistory;
using foundation::MissingValue;

std::vector<double> Rising(int Count) {
  std::vector<double> closes;
  for (int i = 1; i <= Count; ++i) closes.push_back(100 + i);
  return closes;
}

// The formula holds at grid points 3, 20, 50, 80, 120, 150, 197 of a 200-bar grid laid on a
// history whose close at bar i is 100 + i; point 60 holds the missing value; the training ends
// at bar 100.
class FormulaOverRise : public testing::Test {
 protected:
  Bench b{WriteDailyHistory("rising.csv", Rising(200))};
  prices::TimeSetView view{b.prices};
  foundation::PredictorProfileOptions options;
  foundation::TPredictorProfile profile{&b.model, options};
  std::unique_ptr<FormulaEfficiencyTest> test;

  void SetUp() override {
    b.model.SetPriceView(&view);
    profile.SetTrainingEnd(b.At(100));
    models::EventSeries& formula = b.model.Series(models::FormulaSeries);
    for (const int bar : {3, 20, 50, 80, 120, 150, 197}) formula.SetValue(bar, 1);
    formula.SetValue(60, static_cast<float>(MissingValue));
    test = std::make_unique<FormulaEfficiencyTest>(b.model, profile);
    test->TakeFormula(b.model.Series(models::FormulaSeries));
  }
  void TearDown() override { b.model.SetPriceView(nullptr); }

  SelectionOptions Options(TimeMode Mode) { return {Mode, b.trader, b.random}; }
  void Pick(int32_t From, int32_t To, TimeMode Mode) {
    test->Press(From);
    test->Release(To, Options(Mode));
  }
};

TEST_F(FormulaOverRise, TheFormulaHoldsWhereItsElementIsNeitherZeroNorMissing) {
  EXPECT_EQ(test->Points(), (std::vector<int32_t>{3, 20, 50, 80, 120, 150, 197}));
}

TEST_F(FormulaOverRise, TheCurveIsTheMeanRatioOrTheMeanCloseOverThePointsInsideTheGrid) {
  // The points whose +-10 window leaves the grid (3 and 197) add nothing; those after the
  // training end count: the curve has no testing interval.
  const std::vector<int> inside = {20, 50, 80, 120, 150};
  for (const TimeMode mode : {TimeMode::AbsoluteTime, TimeMode::TradeDays}) {
    for (const bool proportional : {true, false}) {
      test->Calculate({10, mode, proportional});
      for (const int k : {-10, -3, 0, 4, 10}) {
        double expected = 0;
        for (const int s : inside)
          expected += proportional ? (100.0 + s + k) / (100 + s) : 100.0 + s + k;
        EXPECT_NEAR(test->MeanChange(k), expected / 5, 1e-12) << k << " " << proportional;
        EXPECT_EQ(test->MeanCount(k), 5);
      }
      if (proportional) {
        EXPECT_EQ(test->MeanChange(0), 1.0) << "the ratio passes through 1 at offset 0";
      }
    }
  }
}

TEST_F(FormulaOverRise, AWidthBeyondHalfTheGridLeavesTheCurveEmpty) {
  test->Calculate({101, TimeMode::TradeDays, true});
  EXPECT_EQ(test->MeanCount(0), 0);
  EXPECT_EQ(test->SeriesValue(1, 0), MissingValue);
}

TEST_F(FormulaOverRise, PairsLeavingTheGridAreSkippedAndTheCountsKeepToTheTestingInterval) {
  test->Calculate({10, TimeMode::TradeDays, true});
  struct Case {
    TimeMode Mode;
    int32_t From, To;
    std::vector<int32_t> Listed;  // the listed grid points
    int32_t Ups;
  };
  const std::vector<Case> cases = {
      // Trade days: the list takes every point whose shifted points lie in the grid; the counts
      // only those inside the testing interval (bars 1..100).
      {TimeMode::TradeDays, 0, 5, {3, 20, 50, 80, 120, 150}, 4},
      {TimeMode::TradeDays, -5, 5, {20, 50, 80, 120, 150}, 3},
      // Absolute time: both the list and the counts keep to the testing interval.
      {TimeMode::AbsoluteTime, 0, 5, {3, 20, 50, 80}, 4},
      {TimeMode::AbsoluteTime, -5, 5, {20, 50, 80}, 3},
  };
  for (const Case& c : cases) {
    Pick(c.From, c.To, c.Mode);
    std::vector<double> listed;
    for (const auto& r : test->PairList()) listed.push_back(r.Moment);
    std::vector<double> expected;
    for (const int32_t point : c.Listed) expected.push_back(b.model.BarTime(point));
    EXPECT_EQ(listed, expected) << c.From << ".." << c.To;
    EXPECT_EQ(test->Details().size(), c.Listed.size());
    EXPECT_EQ(test->Ups(), c.Ups) << c.From << ".." << c.To;
    EXPECT_EQ(test->Downs(), 0);
  }
}

TEST_F(FormulaOverRise, ThePairChangesAreTheRatioStepsInPerCent) {
  test->Calculate({10, TimeMode::TradeDays, true});
  Pick(-2, 3, TimeMode::TradeDays);
  const std::vector<float>& d = test->PairChanges();
  ASSERT_EQ(d.size(), test->Points().size());
  EXPECT_EQ(d[0], static_cast<float>(MissingValue)) << "point 3 has no -10 window";
  EXPECT_FLOAT_EQ(d[1], static_cast<float>(5.0 / 120 * 100));
  EXPECT_FLOAT_EQ(d[5], static_cast<float>(5.0 / 250 * 100));
  EXPECT_GT(test->Distribution().GetRangeMax(), test->Distribution().GetRangeMin());
}

TEST_F(FormulaOverRise, AReleaseOffTheCurveEmptiesOnlyTheDetails) {
  test->Calculate({10, TimeMode::TradeDays, true});
  Pick(0, 5, TimeMode::TradeDays);
  const int32_t ups = test->Ups();
  const std::string verdict = test->VerdictText();
  test->Press(2);
  test->Release(NoOffset, Options(TimeMode::TradeDays));
  EXPECT_TRUE(test->Details().empty());
  EXPECT_TRUE(test->PairList().empty());
  EXPECT_EQ(test->Ups(), ups);
  EXPECT_EQ(test->VerdictText(), verdict);
}

TEST_F(FormulaOverRise, AReleaseWherePressedListsTheOneBarMovesWithoutStatistics) {
  test->Calculate({10, TimeMode::TradeDays, true});
  Pick(0, 5, TimeMode::TradeDays);
  Pick(2, 2, TimeMode::TradeDays);
  EXPECT_EQ(test->Offset1(), NoOffset);
  EXPECT_EQ(test->Ups() + test->Downs(), 0);
  // Every point whose shifted point lies strictly inside the grid, the move of its next bar.
  ASSERT_EQ(test->PairList().size(), 7u);
  EXPECT_EQ(test->PairList()[1].StartPrice, 122);
  EXPECT_EQ(test->PairList()[1].EndPrice, 123);
  EXPECT_EQ(test->PairList()[1].Moment, b.model.BarTime(20));
}

TEST_F(FormulaOverRise, AMovedTrainingEndCountsFromTheNextStatisticsOn) {
  test->Calculate({10, TimeMode::TradeDays, true});
  Pick(0, 5, TimeMode::TradeDays);
  EXPECT_EQ(test->Ups(), 4);
  profile.SetTrainingEnd(b.At(60));
  EXPECT_EQ(test->TestEnd(), b.At(100)) << "not before the statistics";
  Pick(0, 5, TimeMode::TradeDays);
  EXPECT_EQ(test->Ups(), 4) << "the pass counts with the interval it began with";
  EXPECT_EQ(test->TestEnd(), b.At(60));
  Pick(0, 5, TimeMode::TradeDays);
  EXPECT_EQ(test->Ups(), 3);
}

TEST_F(FormulaOverRise, TheAccuracyIsHalfABarStep) {
  EXPECT_EQ(test->AccuracyText().rfind("Accuracy of calculation Buy/Sell points for EVENTS FORMULA= \u00b1", 0), 0u);
  EXPECT_NE(test->AccuracyText().find("12"), std::string::npos) << test->AccuracyText();
}

}  // namespace
