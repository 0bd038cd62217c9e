// Price events handed over as event records: the parameters the price-event source reads, the
// classes it prepares for them, and the bar-proportions value of a record.

#include "events/price_event_records.h"

#include <gtest/gtest.h>

#include "event_test_builders.h"
#include "events/price_change.h"
#include "foundation/time_scale.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace events {
namespace {

using testing_builders::Event;
using testing_builders::Val;
using testing_builders::PriceChange;

EventRecord Regression(int32_t back, uint8_t lag, int32_t quantity, const PriceChangeSpec& s) {
  EventRecord e = Event(KindPriceRegression);
  e.PriceRegression.PRICE0 = back;
  e.PriceRegression.PRICE2 = lag;
  e.PriceRegression.PRICE5 = quantity;
  e.PriceRegression.PRICE3 = s;
  return e;
}

EventRecord Proportions(int32_t back, const PriceChangeSpec& highLow,
                        const PriceChangeSpec& closeOpen, const PriceChangeSpec& openLow) {
  EventRecord e = Event(KindBarProportions);
  e.BarProportions.PRICE1 = back;
  e.BarProportions.PRICE3 = highLow;
  e.BarProportions.PRICE5 = closeOpen;
  e.BarProportions.PRICE7 = openLow;
  return e;
}

TEST(PriceEventRecords, TheParametersTheSourceReads) {
  const prices::PriceEventParams r =
      PriceEventParamsOf(Regression(2, 3, 21, PriceChange(PriceChangePercent, 2.5)));
  EXPECT_EQ(r.Kind, KindPriceRegression);
  EXPECT_EQ(r.BarsBack, 2);
  EXPECT_EQ(r.Lag, 3);
  EXPECT_EQ(r.Quantity, 21);
  EXPECT_EQ(r.Specs[0].Type, PriceChangePercent);
  EXPECT_EQ(Val(r.Specs[0].Value), 2.5);
  const prices::PriceEventParams p = PriceEventParamsOf(
      Proportions(4, PriceChange(PriceChangeGrade, 0, 2, 5), PriceChange(PriceChangeNotUsed, 0),
                  PriceChange(PriceChangePoints, -1)));
  EXPECT_EQ(p.Kind, KindBarProportions);
  EXPECT_EQ(p.BarsBack, 4);
  EXPECT_EQ(Val(p.Specs[0].GradeCount), 5);
  EXPECT_EQ(p.Specs[1].Type, PriceChangeNotUsed);
  EXPECT_EQ(Val(p.Specs[2].Value), -1);
  EXPECT_EQ(PriceEventParamsOf(Event(KindZodiac)).Kind, KindZodiac);
}

class PriceEventRecordsOverBars : public testing::Test {
 protected:
  void SetUp() override {
    prices::TTime_Set::Editor edit(series);
    // Open, High, Low, Close of five daily bars.
    const double bars[5][4] = {
        {10, 11, 9, 10.5}, {10.5, 12, 10, 11.5}, {11.5, 12, 11, 11}, {11, 13, 10.5, 12.5},
        {12.5, 13, 12, 12}};
    for (int k = 0; k < 5; ++k) {
      foundation::TSData r;
      r.Year = 2000, r.Month = 1, r.Day = static_cast<int16_t>(3 + k);
      r.Time = 12;
      r.Open = foundation::DoubleToReal48(bars[k][0]);
      r.High = foundation::DoubleToReal48(bars[k][1]);
      r.Low = foundation::DoubleToReal48(bars[k][2]);
      r.Close = foundation::DoubleToReal48(bars[k][3]);
      ASSERT_EQ(edit.AddRecord(r), prices::AddOk);
    }
  }
  prices::PriceRecords records;
  prices::TTime_Set series{foundation::OneDay, records.Environment()};
  prices::TPrice_Ev_TTime_Set source{series};
};

TEST_F(PriceEventRecordsOverBars, AddEventMarksTheClassesToPrepare) {
  prices::TPrice_Ev_Calculate_Info info;
  AddEvent(info, Regression(0, 1, 3, PriceChange(PriceChangeGrade, 0, 1, 4)));
  AddEvent(info, Proportions(0, PriceChange(PriceChangeGrade, 0, 1, 3),
                             PriceChange(PriceChangeGrade, 0, 1, 5),
                             PriceChange(PriceChangeGrade, 0, 1, 7)));
  ASSERT_EQ(info.Events.size(), 2u);
  source.Prepare(nullptr);
  source.PrepareForEvents(info);
  EXPECT_TRUE(info.QuantityClasses[3].Contains(4));
  EXPECT_TRUE(info.HighLowClasses.Contains(3));
  EXPECT_TRUE(info.CloseOpenClasses.Contains(5));
  EXPECT_TRUE(info.OpenLowClasses.Contains(7));
}

TEST_F(PriceEventRecordsOverBars, BarProportionValueOfARecord) {
  source.Prepare(nullptr);
  // Only High - Low in use, met in points at bar 4 (range 2.5): one hit of three.
  const PriceChangeSpec unused = PriceChange(PriceChangeNotUsed, 0);
  const EventRecord e = Proportions(1, PriceChange(PriceChangePoints, 2), unused, unused);
  EXPECT_DOUBLE_EQ(BarStructureValue(source, e, 5), 1.0 / 3);
  EXPECT_DOUBLE_EQ(BarProportionValue(source, e, 5), 1.0 / 3);
  // Bar 2 has a range of 2 as well; bar 3 a range of 1: the condition in use fails.
  EXPECT_DOUBLE_EQ(BarStructureValue(source, e, 3), 1.0 / 3);
  EXPECT_EQ(BarStructureValue(source, e, 4), foundation::MissingValue);
  // Another kind has no bar-proportions value.
  EXPECT_EQ(BarStructureValue(source, Regression(0, 1, 3, PriceChange(PriceChangePoints, 0)), 5),
            foundation::MissingValue);
  // The event engine's names for the tests of one quantity and one proportion.
  double value = 0;
  EXPECT_TRUE(source.PriceChangeHolds(4, 1, value, PriceChange(PriceChangePoints, 1.5), 3));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(source.HighLowChangeHolds(4, PriceChange(PriceChangePoints, 2.5), value));
  EXPECT_FALSE(source.CloseOpenChangeHolds(3, PriceChange(PriceChangePoints, 0.1), value));
  EXPECT_TRUE(source.OpenLowChangeHolds(3, PriceChange(PriceChangePoints, 0.5), value));
}

}  // namespace
}  // namespace events
