// The best-grade search of the bar proportions: which grades of the three conditions it leaves
// for the last bar, how it prepares the price events, and its stop.

#include "models/best_bar_grades.h"

#include <gtest/gtest.h>

#include <cmath>

#include "events/price_event_records.h"
#include "foundation/binary_io.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace models {
namespace {

using events::EventRecord;

prices::PriceChangeSpec Graded(int32_t count) { return {prices::PriceChangeGrade, 1, 1, count}; }

EventRecord BarEvent(int32_t highLow, int32_t closeOpen, int32_t openLow) {
  EventRecord e;
  e._T = events::KindBarProportions;
  e.BarProportions.PRICE1 = 0;
  e.BarProportions.PRICE3 = Graded(highLow);
  e.BarProportions.PRICE5 = Graded(closeOpen);
  e.BarProportions.PRICE7 = Graded(openLow);
  return e;
}

// Sixty daily bars of varied shape; the last one opens and closes at one price when FlatLast.
class BestBarGrades : public testing::Test {
 protected:
  void Load(bool FlatLast) {
    prices::TTime_Set::Editor edit(series);
    double close = 100;
    for (int k = 0; k < 60; ++k) {
      const double open = close;
      close = open * (1 + 0.02 * std::sin(k * 1.7));
      if (FlatLast && k == 59) close = open;
      foundation::TSData r;
      r.Year = 2001, r.Month = static_cast<int16_t>(1 + k / 28), r.Day = static_cast<int16_t>(1 + k % 28);
      r.Time = 12;
      r.Open = foundation::DoubleToReal48(open);
      r.High = foundation::DoubleToReal48(std::max(open, close) * (1 + 0.01 * (1 + std::cos(k * 0.9))));
      r.Low = foundation::DoubleToReal48(std::min(open, close) * (1 - 0.01 * (1 + std::sin(k * 1.3))));
      r.Close = foundation::DoubleToReal48(close);
      ASSERT_EQ(edit.AddRecord(r), prices::AddOk);
    }
    source.Prepare(nullptr);
  }
  prices::PriceRecords records;
  prices::TTime_Set series{foundation::OneDay, records.Environment()};
  prices::TPrice_Ev_TTime_Set source{series};
};

TEST_F(BestBarGrades, LeavesTheGradesTheLastBarFitsBestAmongAllCombinations) {
  Load(false);
  const EventRecord e = BarEvent(5, 3, 3);
  const BarGradeSearchResult r = FindBestBarGrades(source, e);
  EXPECT_EQ(r.Total, 6 * 2 * 4 * 4);
  EXPECT_EQ(r.Tried, r.Total);
  EXPECT_FALSE(r.Broken);
  ASSERT_TRUE(r.Best);
  // The search prepared the classes of these grade counts itself: the last bar falls in real
  // classes, not in the "no class" of unbuilt quantiles.
  EXPECT_GT(r.Value, 0);
  EXPECT_NE(r.Best->HighLow, 0);
  EXPECT_NE(r.Best->CloseOpen, 0);
  const int32_t last = source.LastIndex();
  EXPECT_DOUBLE_EQ(events::BarProportionValue(source, WithBarGrades(e, *r.Best), last), r.Value);
  // No other combination of the same counts is better.
  for (int p = 0; p <= 5; ++p)
    for (int q = 0; q < 2; ++q)
      for (int c = 0; c <= 3; ++c)
        for (int n = 0; n <= 3; ++n) {
          const double x = events::BarProportionValue(source, WithBarGrades(e, {p, q, c, n}), last);
          if (x != foundation::MissingValue) {
            EXPECT_LE(x, r.Value) << p << q << c << n;
          }
        }
  EXPECT_EQ(r.Last, (BarGradeCombination{5, 1, 3, 3}));
}

TEST_F(BestBarGrades, AmongEqualValuesTheCombinationTriedFirstWins) {
  // A flat body is in the "no change" grade whichever direction: both directions tie.
  Load(true);
  const BarGradeSearchResult r = FindBestBarGrades(source, BarEvent(4, 4, 4));
  ASSERT_TRUE(r.Best);
  EXPECT_EQ(r.Best->CloseOpen, 0);
  EXPECT_EQ(r.Best->Direction, 0);
}

TEST_F(BestBarGrades, AnEmptyHistoryTriesNothingAndStopEndsTheSearch) {
  const BarGradeSearchResult none = FindBestBarGrades(source, BarEvent(10, 10, 10));
  EXPECT_EQ(none.Total, 11 * 2 * 11 * 11);
  EXPECT_EQ(none.Tried, 0);
  EXPECT_FALSE(none.Best);

  Load(false);
  int asked = 0;
  const BarGradeSearchResult r =
      FindBestBarGrades(source, BarEvent(10, 10, 10), [&](int32_t tried, int32_t total) {
        EXPECT_EQ(total, 2662);
        return ++asked == 100 && tried == 100;
      });
  EXPECT_TRUE(r.Broken);
  EXPECT_EQ(r.Tried, 100);
}

TEST(BestBarGradesRecord, CombinationsBecomeGradedConditionsWithTheirCounts) {
  EventRecord e = BarEvent(5, 3, 2);
  e.BarProportions.PRICE3.Type = prices::PriceChangePoints;
  e.BarProportions.PRICE1 = 4;
  const EventRecord g = WithBarGrades(e, {2, 0, 3, 1});
  EXPECT_EQ(+g.BarProportions.PRICE1, 4);
  const struct {
    prices::PriceChangeSpec spec;
    int32_t index, count;
  } rows[] = {{g.BarProportions.PRICE3, 2, 5}, {g.BarProportions.PRICE5, -3, 3},
              {g.BarProportions.PRICE7, 1, 2}};
  for (const auto& row : rows) {
    EXPECT_EQ(+row.spec.Type, prices::PriceChangeGrade);
    EXPECT_EQ(+row.spec.GradeIndex, row.index);
    EXPECT_EQ(+row.spec.GradeCount, row.count);
  }
  EXPECT_EQ(+WithBarGrades(e, {0, 1, 2, 0}).BarProportions.PRICE5.GradeIndex, 2);
}

}  // namespace
}  // namespace models
