// Price events: the change tests in points, percent and grades, the bar-proportion tests and
// their combined strength, sign changes, and the preparation of distributions and classes.

#include "prices/price_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "prices/price_series.h"
#include "prices_test_support.h"

namespace {

using namespace prices;
using foundation::MissingValue;
using prices_test::BarSpec;
using prices_test::Fill;

constexpr double Day = foundation::OneDay;

PriceChangeSpec Spec(uint8_t Type, double Value, int32_t GradeIndex = 1, int32_t GradeCount = 2) {
  PriceChangeSpec s;
  s.Type = Type;
  s.Value = Value;
  s.GradeIndex = GradeIndex;
  s.GradeCount = GradeCount;
  return s;
}

class PriceEvents : public testing::Test {
 protected:
  void Closes(const std::vector<double>& C) {
    std::vector<BarSpec> bars;
    for (size_t k = 0; k < C.size(); ++k)
      bars.push_back({(static_cast<double>(k) + 1) * Day, C[k], C[k] + 1, C[k] - 1, C[k]});
    Fill(s, bars);
  }
  bool Change(int32_t Bar, int32_t Lag, int32_t Q, const PriceChangeSpec& S,
              double* Strength = nullptr) {
    double strength = -1;
    const bool r = events.TestQuantityChange(Bar, Lag, Q, S, strength);
    if (Strength) *Strength = strength;
    if (!r) {
      EXPECT_EQ(strength, 0);
    }
    return r;
  }
  prices::PriceRecords state;
  TTime_Set s{Day, state.Environment()};
  TPrice_Ev_TTime_Set events{s};
};

TEST_F(PriceEvents, PercentAndPointChanges) {
  Closes({10.0, 10.1, 10.0, 10.3, 9.6, 10.2});
  double strength = 0;
  // (10.3 - 10) / 10.3 = 2.9 % meets +2 %; (10.2 - 10) / 10.2 = 1.96 % does not.
  EXPECT_TRUE(Change(4, 3, ColClose, Spec(PriceChangePercent, 2), &strength));
  EXPECT_EQ(strength, 1);
  EXPECT_FALSE(Change(6, 3, ColClose, Spec(PriceChangePercent, 2)));
  EXPECT_TRUE(Change(5, 1, ColClose, Spec(PriceChangePoints, -0.5)));   // -0.7
  EXPECT_FALSE(Change(3, 1, ColClose, Spec(PriceChangePoints, -0.5)));  // -0.1
  Closes({10.0, 9.5, 9.1});
  EXPECT_TRUE(Change(2, 1, ColClose, Spec(PriceChangePoints, -0.5)));   // exactly -0.5
  EXPECT_FALSE(Change(3, 1, ColClose, Spec(PriceChangePoints, -0.5)));  // -0.4
  // Lag 0 tests the value itself.
  EXPECT_TRUE(Change(3, 0, ColClose, Spec(PriceChangePoints, 9)));
  EXPECT_FALSE(Change(3, 0, ColClose, Spec(PriceChangeNotUsed, 9)));
}

TEST_F(PriceEvents, OutsideTheSeriesOrWithoutValues) {
  Closes({10, 11, 12});
  EXPECT_FALSE(Change(1, 1, ColClose, Spec(PriceChangePoints, -100)));
  EXPECT_FALSE(Change(4, 1, ColClose, Spec(PriceChangePoints, -100)));
  EXPECT_FALSE(Change(3, 1, 88, Spec(PriceChangePoints, -100)));
  prices_test::SetValue(s, 2, ColClose, MissingValue);
  EXPECT_FALSE(Change(3, 1, ColClose, Spec(PriceChangePoints, -100)));
}

TEST_F(PriceEvents, GradesExistForLagsUpToTwo) {
  Closes({10, 11, 12, 13, 14, 13, 15});
  events.Prepare(nullptr);
  TPrice_Ev_Calculate_Info info;
  PriceEventParams e;
  e.Kind = PriceRegressionKind;
  e.Quantity = ColClose;
  e.Specs[0] = Spec(PriceChangeGrade, 0, 1, 2);
  info.AddEvent(e);
  events.PrepareSelection(info);
  const auto anyGrade = [&](int32_t Lag) {
    bool hit = false;
    for (int g = -2; g <= 2; ++g) hit |= Change(7, Lag, ColClose, Spec(PriceChangeGrade, 0, g, 2));
    return hit;
  };
  EXPECT_TRUE(anyGrade(2));
  EXPECT_FALSE(anyGrade(3));
}

TEST_F(PriceEvents, GradesAmongTheHistorysChanges) {
  // Rises of 1..20 % (relative to the later Close) alternating with small falls.
  std::vector<double> c = {100};
  for (int k = 1; k <= 40; ++k) c.push_back(k % 2 ? c.back() * (1 + k / 200.0) : c.back() * 0.99);
  Closes(c);
  events.Prepare(nullptr);
  TPrice_Ev_Calculate_Info info;
  PriceEventParams regression;
  regression.Kind = PriceRegressionKind;
  regression.Lag = 1;
  regression.Quantity = ColClose;
  regression.Specs[0] = Spec(PriceChangeGrade, 0, 3, 3);
  info.AddEvent(regression);
  events.PrepareSelection(info);
  EXPECT_EQ(events.Distributions[1][ColClose]->ClassCount[3], 3);
  EXPECT_EQ(events.Distributions[1][ColOpen]->ClassCount[3], 0);  // not asked for

  double strength = 0;
  // The largest rise (bar 40) lies in the top grade, at its upper bound.
  EXPECT_TRUE(Change(40, 1, ColClose, Spec(PriceChangeGrade, 0, 3, 3), &strength));
  EXPECT_GE(strength, std::exp(-1.0) - 1e-9);
  EXPECT_FALSE(Change(40, 1, ColClose, Spec(PriceChangeGrade, 0, 1, 3)));
  EXPECT_TRUE(Change(2, 1, ColClose, Spec(PriceChangeGrade, 0, 1, 3)));    // the smallest rise
  EXPECT_TRUE(Change(41, 1, ColClose, Spec(PriceChangeGrade, 0, -1, 3)));  // a fall
}

TEST_F(PriceEvents, BarProportions) {
  Fill(s, {{Day, 10, 12, 9, 11}, {2 * Day, 11, 11, 11, 11}, {3 * Day, 8, 9, 7, 8.5}});
  events.Prepare(nullptr);
  double strength = 0;
  EXPECT_TRUE(events.TestHighLow(1, Spec(PriceChangePoints, 3), strength));
  EXPECT_FALSE(events.TestHighLow(1, Spec(PriceChangePoints, 3.5), strength));
  EXPECT_TRUE(events.TestHighLow(1, Spec(PriceChangePercent, 27), strength));  // 3 / 11
  EXPECT_TRUE(events.TestCloseOpen(3, Spec(PriceChangePoints, 0.5), strength));
  EXPECT_TRUE(events.TestOpenLow(1, Spec(PriceChangePoints, 1), strength));
  // A flat bar has no body ratio: percent and grade tests fail, points still measure.
  EXPECT_FALSE(events.TestCloseOpen(2, Spec(PriceChangePercent, -1), strength));
  EXPECT_TRUE(events.TestCloseOpen(2, Spec(PriceChangePoints, 0), strength));
  prices_test::SetValue(s, 3, ColOpen, MissingValue);
  EXPECT_FALSE(events.TestCloseOpen(3, Spec(PriceChangePoints, -100), strength));
  EXPECT_FALSE(events.TestOpenLow(3, Spec(PriceChangePoints, -100), strength));
  EXPECT_FALSE(events.TestHighLow(4, Spec(PriceChangePoints, -100), strength));
}

TEST_F(PriceEvents, BarStructureValueAveragesOverThree) {
  std::vector<BarSpec> bars;
  for (int k = 0; k < 30; ++k) {
    const double base = 100 + k, range = 1 + (k % 7);
    bars.push_back({(k + 1) * Day, base, base + range, base - range / 2, base + range / 3});
  }
  Fill(s, bars);
  events.Prepare(nullptr);
  PriceEventParams e;
  e.Kind = PriceBarProportionsKind;
  e.BarsBack = 1;
  e.Specs[0] = Spec(PriceChangeGrade, 0, 2, 2);
  e.Specs[1] = Spec(PriceChangeNotUsed, 0);
  e.Specs[2] = Spec(PriceChangeNotUsed, 0);
  TPrice_Ev_Calculate_Info info;
  info.AddEvent(e);
  events.PrepareSelection(info);
  // Bar 7 has the widest range of its week: the upper grade of the High-Low distribution.
  double strength = 0;
  ASSERT_TRUE(events.TestHighLow(7, e.Specs[0], strength));
  EXPECT_DOUBLE_EQ(events.BarStructureValue(e, 8), strength / 3);
  e.Specs[1] = Spec(PriceChangePoints, 0.1);  // the body rises
  EXPECT_DOUBLE_EQ(events.BarStructureValue(e, 8), (strength + 1) / 3);
  e.Specs[2] = Spec(PriceChangePoints, 100);  // in use and failing
  EXPECT_EQ(events.BarStructureValue(e, 8), MissingValue);
  e.Kind = PriceRegressionKind;
  EXPECT_EQ(events.BarStructureValue(e, 8), MissingValue);
}

TEST_F(PriceEvents, SignChangeAndSegments) {
  Fill(s, {{Day, 10, 12, 9, 11}, {2 * Day, 11, 12, 9, 10}, {3 * Day, 10, 11, 9, 10.5}});
  EXPECT_TRUE(events.SignChanged(2, 8));  // % Close-Open from + to -
  EXPECT_TRUE(events.SignChanged(3, 8));
  EXPECT_FALSE(events.SignChanged(1, 8));  // no bar before
  EXPECT_FALSE(events.SignChanged(3, 3));
  EXPECT_EQ(events.FirstIndex(), 1);
  EXPECT_EQ(events.LastIndex(), 3);
  EXPECT_EQ(events.BarIndexInSegment(3), 2);
  EXPECT_EQ(events.CurrentBar, 0);
}

TEST(PriceEventsGrades, MembershipIsOneAtTheCentre) {
  EXPECT_DOUBLE_EQ(GradeMembership(2, 4, 3, 0, 1), 1);
  EXPECT_DOUBLE_EQ(GradeMembership(2, 4, 2, 0, 1), std::exp(-1.0));
  EXPECT_DOUBLE_EQ(GradeMembership(4, 2, 4, 0, 1), std::exp(-1.0));  // a class of falls
  EXPECT_DOUBLE_EQ(GradeMembership(3, 3, 7, 0, 1), 1);
}

TEST_F(PriceEvents, PrepareShowsItsProgress) {
  struct Busy : PriceEventsBusy {
    int Started = 0, Stopped = 0;
    void Start() override { ++Started; }
    void Stop() override { ++Stopped; }
  } busy;
  Closes({10, 11, 12, 11});
  events.Prepare(&busy);
  EXPECT_EQ(busy.Started, 1);
  EXPECT_EQ(busy.Stopped, 1);
  // Lag 1 of Close: three changes relative to the later Close; lag 0: four values.
  EXPECT_EQ(events.Distributions[1][ColClose]->Count(), 3);
  EXPECT_EQ(events.Distributions[0][ColClose]->Count(), 4);
  EXPECT_NEAR(events.Distributions[1][ColClose]->Get(0), (11.0 - 10) / 11, 1e-11);
  EXPECT_EQ(events.Distributions[1][20]->Count(),
            0);  // not in state.settings.PriceEventQuantitySet
  EXPECT_EQ(events.HighLowDistribution->Count(), 4);
}

}  // namespace
