// The price series store: time range and segments, value ranges, column compaction, sorting,
// trimming, the lookups by moment at the edges, and the series statistics.

#include <gtest/gtest.h>

#include <random>

#include "foundation/double_list.h"
#include "prices/price_series.h"
#include "prices/price_text_parser.h"
#include "prices_test_support.h"

namespace {

using namespace prices;
using foundation::MissingValue;
using prices_test::BarSpec;
using prices_test::Fill;
using prices_test::FillTimes;

class PriceSeries : public testing::Test {
 protected:
  prices::PriceRecords state;
  TTime_Set s{foundation::OneDay, state.Environment()};
};

TEST_F(PriceSeries, EmptySeries) {
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.ChartStyle, 2);
  EXPECT_EQ(s.TimeMin, MissingValue);
  EXPECT_EQ(s.IndexAtOrBefore(1, 5), 1);
  EXPECT_EQ(s.NearestIndex(1, 5), -1);
  EXPECT_EQ(s.ValueAt(3, 5), MissingValue);
  EXPECT_EQ(s.ValueAtTime(3, 1, 5), MissingValue);
  EXPECT_EQ(s.ValueAtOffset(3, 1, 5, 0), MissingValue);
  EXPECT_EQ(s.IndexForGridTime(5, 1), -1);
  EXPECT_EQ(s.BarIndexInSegment(1), -1);
  EXPECT_EQ(s.TrimToInterval(0, 10), 0);
  s.AfterLoad();
  EXPECT_EQ(s.Min[3], 0);
}

TEST_F(PriceSeries, SegmentsBreakAboveOnePointTwoAverageSteps) {
  // Average step (1 + 1 + 1.19 + 1 + 1.21 + 1) / 6 = 1.0667: a gap of 1.19 stays, 1.30 breaks.
  FillTimes(s, {0, 1, 2, 3.19, 4.19, 5.49, 6.49});
  EXPECT_DOUBLE_EQ(s.TimeMin, 0);
  EXPECT_DOUBLE_EQ(s.TimeMax, 6.49);
  EXPECT_NEAR(s.AverageStep, 6.49 / 6, 1e-12);
  const int expected[] = {0, 0, 0, 0, 0, 1, 1};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(s.Segment(i), expected[i - 1]) << i;
  EXPECT_EQ(s.BarIndexInSegment(5), 4);
  EXPECT_EQ(s.BarIndexInSegment(6), 0);
  EXPECT_EQ(s.BarIndexInSegment(7), 1);
  EXPECT_EQ(s.MaxBarsInSegment, 4);
}

TEST_F(PriceSeries, PriceColumnsShareOneRange) {
  Fill(s, {{1, 10, 12, 9, 11, 500, 7}, {2, 11, 15, 8, 14, 900, 3}, {3, 14, 14, 10, 12, 100, 5}});
  for (int c = 0; c <= 3; ++c) {
    EXPECT_DOUBLE_EQ(s.Min[c], 8) << c;
    EXPECT_DOUBLE_EQ(s.Max[c], 15 + 7 * 0.04) << c;  // 4 % of the range above the highest High
  }
  EXPECT_EQ(s.Min[ColVolume], 100);
  EXPECT_EQ(s.Max[ColVolume], 900);
  double lo = 0, hi = 0;
  PriceScaleRange(s, lo, hi);
  EXPECT_EQ(lo, 8);
  // A column of scale group 100 spans 0..100 whatever its values.
  s.PriceColumnTable[7].ColumnName = "Osc";
  s.PriceColumnTable[7].ColumnScaleGroup = FixedScaleGroup;
  {
    TTime_Set::Editor edit(s);
    for (int i = 1; i <= 3; ++i) edit.Bar(i).Values[7] = 500 + i;
    // An unnamed column keeps its own range.
    for (int i = 1; i <= 3; ++i) edit.Bar(i).Values[8] = -i;
  }
  EXPECT_EQ(s.Min[7], 0);
  EXPECT_EQ(s.Max[7], 100);
  EXPECT_EQ(s.Min[8], -3);
  EXPECT_EQ(s.Max[8], -1);
  // The window ranges cover the bars inside the interval only.
  s.ComputeWindowRanges(2, 3);
  EXPECT_EQ(s.WinMin[ColVolume], 100);
  EXPECT_EQ(s.WinMax[ColVolume], 900);
  EXPECT_EQ(s.WinMin[ColLow], 8);
  s.SaveRanges();
  s.Min[ColVolume] = -1;
  s.RestoreRanges();
  EXPECT_EQ(s.Min[ColVolume], 100);
}

TEST_F(PriceSeries, OneBarHasEmptyRangesAndNoLinks) {
  Fill(s, {{1, 10, 12, 9, 11}});
  EXPECT_EQ(s.Min[3], 1e22);
  EXPECT_EQ(s.Max[3], -1e22);
  EXPECT_EQ(s.PrevSlot(1), 0);
  EXPECT_EQ(s.NextSlot(1), 0);
  EXPECT_EQ(s.AverageStep, 0);
}

TEST_F(PriceSeries, ClearColumnClosesTheGap) {
  Fill(s, {{1, 10, 12, 9, 11}, {2, 11, 15, 8, 14}});
  const char* names[] = {"Seven", "Eight", "Nine"};
  for (int c = 7; c <= 9; ++c) {
    PriceColumnEntry& e = s.PriceColumnTable[c];
    e.ColumnName = names[c - 7];
    e.ColumnDefinition.Kind = c;
    e.ColumnColor = 100 + c;
    e.ColumnSelectColor = 200 + c;
    e.ColumnWidth = static_cast<uint8_t>(c);
    s.VisibleColumns.Include(c);
    TTime_Set::Editor edit(s);
    for (int i = 1; i <= 2; ++i) edit.Bar(i).Values[c] = c * 10 + i;
  }
  s.ClearColumn(8);
  EXPECT_EQ(s.PriceColumnTable[7].ColumnName, "Seven");
  const PriceColumnEntry& moved = s.PriceColumnTable[8];
  EXPECT_EQ(moved.ColumnName, "Nine");
  EXPECT_EQ(moved.ColumnDefinition.Kind, 9);
  EXPECT_EQ(moved.ColumnColor, 109);
  EXPECT_EQ(moved.ColumnSelectColor, 208);  // the second colour stays with its slot
  EXPECT_EQ(moved.ColumnWidth, 9);
  EXPECT_EQ(s.Bar(2).Values[8], 92);
  EXPECT_EQ(s.Min[8], 91);
  EXPECT_EQ(s.Max[8], 92);
  EXPECT_TRUE(s.PriceColumnTable[9].ColumnName.empty());
  EXPECT_EQ(s.PriceColumnTable[9].ColumnDefinition.Kind, IndexKindFree);
  EXPECT_TRUE(s.VisibleColumns.Contains(8));
  EXPECT_FALSE(s.VisibleColumns.Contains(9));
}

TEST_F(PriceSeries, SortByTimeIsStableAndKeepsBarsWithoutMoment) {
  Fill(s, {{3, 1, 1, 1, 1}, {1, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {2, 4, 4, 4, 4},
           {MissingValue, 5, 5, 5, 5}, {9, 6, 6, 6, 6}, {8, 7, 7, 7, 7}});
  s.SortByTime();
  const double closes[] = {2, 4, 1, 3, 5, 7, 6};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(s.Bar(i).Close(), closes[i - 1]) << i;
  EXPECT_EQ(s.Bar(5).Time, MissingValue);
  EXPECT_EQ(s.PrevSlot(2), 1);  // relinked
}

TEST_F(PriceSeries, SortByTimeOfManyBars) {
  std::vector<double> times(5000);
  std::mt19937 gen(7);
  for (size_t k = 0; k < times.size(); ++k) times[k] = static_cast<double>(gen() % 1000);
  FillTimes(s, times);
  s.SortByTime();
  for (int i = 2; i <= s.Count(); ++i) {
    ASSERT_LE(s.Bar(i - 1).Time, s.Bar(i).Time);
    if (s.Bar(i - 1).Time == s.Bar(i).Time) {
      ASSERT_LT(s.Bar(i - 1).Close(), s.Bar(i).Close());
    }
  }
}

TEST_F(PriceSeries, KeepRangeAndTrimToInterval) {
  FillTimes(s, {10, 11, 12, 13, 14, 15, 16});
  // 11.5 lies between bars 2 and 3, 14.5 between 5 and 6.
  EXPECT_EQ(s.TrimToInterval(11.5, 14.5), 3);
  ASSERT_EQ(s.Count(), 4);
  EXPECT_EQ(s.Bar(1).Time, 11);
  EXPECT_EQ(s.TimeMax, 14);
  // Fewer than two slots apart: nothing changes.
  EXPECT_EQ(s.TrimToInterval(11.2, 12.5), 1);
  EXPECT_EQ(s.Count(), 4);
  s.KeepRange(0, 2);
  EXPECT_EQ(s.Count(), 2);
  EXPECT_EQ(s.TimeMax, 12);

  // Ends on bars (as a snapped cut's are) keep those bars: a cut up to the last bar keeps it.
  FillTimes(s, {10, 11, 12, 13, 14, 15, 16});
  EXPECT_EQ(s.TrimToInterval(11, 16), 5);
  ASSERT_EQ(s.Count(), 6);
  EXPECT_EQ(s.TimeMin, 11);
  EXPECT_EQ(s.TimeMax, 16);
  EXPECT_EQ(s.TrimToInterval(12 + 1e-12, 14 - 1e-12), 2);
  EXPECT_EQ(s.TimeMin, 12);
  EXPECT_EQ(s.TimeMax, 14);
  // Beyond either end: the first and the last bar.
  FillTimes(s, {10, 11, 12, 13});
  EXPECT_EQ(s.TrimToInterval(5, 20), 3);
  EXPECT_EQ(s.Count(), 4);
}

TEST_F(PriceSeries, DeleteRecomputesTheSeries) {
  Fill(s, {{1, 10, 12, 9, 11}, {2, 11, 15, 8, 14}, {3, 14, 14, 10, 12}});
  s.Delete(3);
  EXPECT_EQ(s.Count(), 2);
  EXPECT_EQ(s.TimeMax, 2);
  EXPECT_EQ(s.NextSlot(2), 0);
  EXPECT_FLOAT_EQ(s.Bar(2).Slot(23), 14 * 0.5 + 11 * 0.5);  // exponential average over 3
}

TEST_F(PriceSeries, TypedBarsAndTheirMessages) {
  state.settings.TradingStart = 9.5;
  state.settings.PriceTimeZone = 0;
  ASSERT_TRUE(s.AddTextBar("02.01.2000 10 11 9 10.5", 8, 0, true));
  ASSERT_TRUE(s.AddTextBar("03.01.2000 10.5 12 10 11", 8, 0, true));
  EXPECT_EQ(s.TimeMax, prices_test::Moment(2000, 1, 3, 9.5, 0));
  EXPECT_FLOAT_EQ(s.Bar(2).Slot(23), 11 * 0.5 + 10.5 * 0.5);  // statistics follow each bar
  // Refusals come back as outcomes for the dialog to show; nothing is asked here.
  const foundation::Outcome earlier = s.AddTextBar("01.01.2000 9 9 9 9", 8, 0, true);
  EXPECT_EQ(earlier.code(), AddEarlier);
  EXPECT_EQ(earlier.message(), EarlierBarMessage);
  EXPECT_EQ(s.Count(), 2);
  EXPECT_TRUE(s.AddTextBar("03.01.2000 11 11 11 11", 8, 0, true));  // an equal moment is kept
  const foundation::Outcome bad = s.AddTextBar("not a bar", 8, 0, true);
  EXPECT_EQ(bad.code(), AddRefused);
  EXPECT_EQ(bad.message(), "Format Error !");
  EXPECT_EQ(s.Count(), 3);
  EXPECT_EQ(s.CloseOnly, 0);
}

TEST_F(PriceSeries, TypedTwoDigitYearsFollowTheY2000Option) {
  // As in a file line: with the option 00..60 are 2000..2060, without it 0..10 are 2000..2010;
  // a four-digit layout's short year is read the same way with the option.
  struct Case {
    const char* line;
    int layout;
    bool y2000;
    int year;
  };
  const Case cases[] = {
      {"05.01.03 1 1 1 1", 4, false, 2003}, {"05.01.03 1 1 1 1", 4, true, 2003},
      {"05.01.45 1 1 1 1", 4, false, 1945}, {"05.01.45 1 1 1 1", 4, true, 2045},
      {"05.01.99 1 1 1 1", 4, true, 1999},  {"05.01.03 1 1 1 1", 8, true, 2003},
      {"05.01.03 1 1 1 1", 8, false, 3},    {"030105 1 1 1 1", 0, true, 2003},
  };
  state.settings.PriceTimeZone = 0;
  for (const Case& c : cases) {
    TTime_Set typed(foundation::OneDay, state.Environment());
    ASSERT_TRUE(typed.AddTextBar(c.line, c.layout, 0, c.y2000)) << c.line;
    EXPECT_DOUBLE_EQ(typed.Bar(1).Time,
                     prices_test::Moment(c.year, 1, 5, state.settings.TradingStart, 0))
        << c.line << " " << c.y2000;
  }
}

// Bars at 10, 11, 12, 13, 14 (one average step apart).
class Lookups : public PriceSeries {
 protected:
  void SetUp() override {
    PriceSeries::SetUp();
    FillTimes(s, {10, 11, 12, 13, 14});
  }
};

TEST_F(Lookups, IndexAtOrBefore) {
  struct Case {
    int mode;
    double t;
    int32_t index;
  };
  const Case cases[] = {
      {1, 12, 3},   {0, 12, 3},   {1, 12.4, 3}, {1, 12.6, 3}, {0, 12.4, 3}, {0, 12.6, 4},
      {0, 12.5, 4},  // equal distance after an upward scan: the later bar
      {1, 5, 1},    {0, 5, 1},    {1, 20, 5},   {1, 14, 5},   {1, 10, 1},   {7, 12.5, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(s.IndexAtOrBefore(c.mode, c.t), c.index) << c.mode << " " << c.t;
}

TEST_F(Lookups, ExactMomentsWhereverTheEstimateLands) {
  FillTimes(s, {10, 10.1, 10.2, 13, 14});
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(s.IndexAtOrBefore(1, s.Bar(i).Time), i);
    EXPECT_EQ(s.IndexAtOrBefore(0, s.Bar(i).Time), i);
  }
  EXPECT_EQ(s.IndexAtOrBefore(1, 12.9), 3);
  EXPECT_EQ(s.IndexAtOrBefore(0, 12.9), 4);
}

TEST_F(Lookups, NearestIndex) {
  EXPECT_EQ(s.NearestIndex(0, 12.3), 3);
  EXPECT_EQ(s.NearestIndex(0, 12.7), 4);
  EXPECT_EQ(s.NearestIndex(0, 14), 5);  // exactly the last bar
  EXPECT_EQ(s.NearestIndex(0, 10), 1);
  EXPECT_EQ(s.NearestIndex(0, 20), -1);
  EXPECT_EQ(s.NearestIndex(1, 20), -1);
  EXPECT_EQ(s.NearestIndex(0, 3), -1);
  // A Close of -1 marks a hole.
  prices_test::SetValue(s, 4, ColClose, -1);
  EXPECT_EQ(s.NearestIndex(0, 12.7), -1);
  EXPECT_EQ(s.NearestIndex(0, 11.6), 3);
  EXPECT_EQ(s.NearestIndex(0, 11.5), 2);  // equal distance after a downward scan: the earlier bar
}

TEST_F(Lookups, ValueAtInterpolatesInsideSegments) {
  EXPECT_DOUBLE_EQ(s.ValueAt(ColClose, 12.25), 102.25);
  EXPECT_DOUBLE_EQ(s.ValueAt(ColClose, 10), 100);  // exactly the first bar
  EXPECT_DOUBLE_EQ(s.ValueAt(ColClose, 14), 104);  // exactly the last bar
  EXPECT_EQ(s.ValueAt(ColClose, 9.9), MissingValue);
  EXPECT_EQ(s.ValueAt(ColClose, 14.6), MissingValue);
  EXPECT_EQ(s.ValueAt(13, 12), MissingValue);
  prices_test::SetValue(s, 4, ColVolume, MissingValue);
  EXPECT_EQ(s.ValueAt(ColVolume, 12.5), MissingValue);
  EXPECT_EQ(s.ValueAtTime(ColClose, 1, 12.6), 102);
  EXPECT_EQ(s.ValueAtOffset(ColClose, 1, 12.6, 1), 103);
  EXPECT_EQ(s.ValueAtOffset(-1, 1, 12.6, -1), 11);
  EXPECT_EQ(s.ValueAtOffset(-2, 1, 12.6, 2), 5);
  EXPECT_EQ(s.ValueAtOffset(ColClose, 1, 12.6, 3), MissingValue);
}

TEST_F(Lookups, HolesAndSegmentBreaks) {
  // Average step (1 + 1 + 8 + 1) / 4 = 2.75; the gap of 8 starts a new segment.
  FillTimes(s, {10, 11, 12, 20, 21});
  EXPECT_EQ(s.Segment(4), 1);
  EXPECT_EQ(s.NearestIndex(0, 15), -1);
  EXPECT_EQ(s.ValueAt(ColClose, 15), MissingValue);
  // Practically on a bar the pair answers across the break.
  EXPECT_EQ(s.NearestIndex(0, 12.0001), 3);
  EXPECT_NEAR(s.ValueAt(ColClose, 12.0001), 102, 1e-3);
  EXPECT_DOUBLE_EQ(s.ValueAt(ColClose, 20.5), 103.5);
}

TEST_F(Lookups, GridPoints) {
  EXPECT_EQ(s.IndexForGridTime(12, 1), 3);
  EXPECT_EQ(s.IndexForGridTime(12.1, 1), 3);
  EXPECT_EQ(s.IndexForGridTime(5, 1), 1);  // before the first bar
  EXPECT_EQ(s.IndexForGridTime(14.19, 1), 5);
  EXPECT_EQ(s.IndexForGridTime(14.3, 1), -1);
  // A grid twice as fine as the bars: the point halfway belongs to no bar.
  EXPECT_EQ(s.IndexForGridTime(12.5, 0.5), -1);
  EXPECT_EQ(s.IndexForGridTime(13, 0.5), 4);

  foundation::TCorvaDoubleList m;
  for (double t : {10.0, 11.0, 12.0, 13.0, 14.0}) m.Add(t);
  EXPECT_EQ(s.ListIndexForGridTime(m, 12, 1), 2);
  EXPECT_EQ(s.ListIndexForGridTime(m, 12.5, 0.5), -1);
  EXPECT_EQ(s.ListIndexForGridTime(m, 5, 1), 0);
  EXPECT_EQ(s.ListIndexForGridTime(m, 14.3, 1), -1);
  foundation::TCorvaDoubleList one;
  one.Add(10);
  EXPECT_EQ(s.ListIndexForGridTime(one, 10, 1), -1);
}

TEST_F(PriceSeries, SessionKind) {
  const double day = foundation::OneDay, hour = day / 24, minute = hour / 60;
  std::vector<double> t;
  for (int k = 0; k < 12; ++k) t.push_back(k * day);
  FillTimes(s, t);
  EXPECT_EQ(s.SessionKind(day), 0);
  // 5-minute bars of 6.5-hour sessions.
  t.clear();
  for (int d = 0; d < 5; ++d)
    for (int k = 0; k <= 78; ++k) t.push_back(d * day + k * 5 * minute);
  FillTimes(s, t);
  EXPECT_EQ(s.SessionKind(5 * minute), 1);
  // Hourly bars around the clock, broken only at weekends.
  t.clear();
  for (int w = 0; w < 3; ++w)
    for (int k = 0; k < 5 * 24; ++k) t.push_back(w * 7 * day + k * hour);
  FillTimes(s, t);
  EXPECT_EQ(s.SessionKind(hour), 2);
  FillTimes(s, {1, 2, 3});
  EXPECT_EQ(s.SessionKind(hour), -1);
  s.Tick = 2 * hour;
  EXPECT_TRUE(s.IsIntraday());
  s.Tick = 3 * hour;
  EXPECT_FALSE(s.IsIntraday());
}

TEST_F(PriceSeries, JumpsAndSnapping) {
  Fill(s, {{1, 10, 10, 10, 10}, {2, 12, 12, 12, 12}, {3, 0, 0, 0, 0}, {4, 12, 12, 12, 12}});
  EXPECT_TRUE(s.HasJumpsAbove(18));   // 2 x 100 / 11
  EXPECT_FALSE(s.HasJumpsAbove(19));  // closes of 0 are passed over

  double from = 0.3, to = 5.6;
  s.Loaded = 1;
  ASSERT_TRUE(s.SnapInterval(from, to, 1, 100));
  EXPECT_DOUBLE_EQ(from, 0);
  EXPECT_DOUBLE_EQ(to, 6);
  from = 1, to = 1.4;
  EXPECT_FALSE(s.SnapInterval(from, to, 1, 100));
  s.Loaded = 0;
  from = 0.3, to = 5.6;
  ASSERT_TRUE(s.SnapInterval(from, to, 1, 100));
  EXPECT_DOUBLE_EQ(to, 5.3);
  EXPECT_FALSE(s.SnapInterval(from, to, 1, 4));
}

TEST_F(PriceSeries, RandomChangeOdds) {
  std::mt19937 gen(1);
  double rise = -1, fall = -1;
  FillTimes(s, {1, 2, 3, 4, 5, 6});
  s.RandomChangeOdds(1, 6, ColClose, 1, rise, fall, gen);
  EXPECT_EQ(rise, 100);  // a rising series
  EXPECT_EQ(fall, 0);
  Fill(s, {{1, 5, 5, 5, 5}, {2, 5, 5, 5, 5}, {3, 5, 5, 5, 5}});
  s.RandomChangeOdds(0, 99, ColClose, 1, rise, fall, gen);
  EXPECT_EQ(rise, 0);
  EXPECT_EQ(fall, 0);
}

TEST_F(PriceSeries, AddRecordTracksCloseOnly) {
  TTime_Set::Editor edit(s);
  ASSERT_EQ(edit.AddRecord(prices_test::Record(2000, 1, 3, MissingValue, 5, 5, 5, 5)), AddOk);
  EXPECT_EQ(s.CloseOnly, 1);
  ASSERT_EQ(edit.AddRecord(prices_test::Record(2000, 1, 4, MissingValue, 5, 6, 5, 5)), AddOk);
  EXPECT_EQ(s.CloseOnly, 0);
  EXPECT_EQ(s.MemorySize(), 8);
}

class PriceColumnTable : public PriceSeries {};

TEST_F(PriceColumnTable, Defaults) {
  s.PriceColumnTable[0].ColumnName = "changed";
  s.VisibleColumns = foundation::ObjectSet{3};
  s.ResetPriceColumnTable();
  const auto& t = s.PriceColumnTable;
  EXPECT_EQ(t[0].ColumnName, "Open");
  EXPECT_EQ(t[5].ColumnName, "Open Int");
  EXPECT_EQ(t[6].ColumnName, "RSI");
  EXPECT_TRUE(t[7].ColumnName.empty());
  EXPECT_EQ(t[3].ColumnDefinition.Kind, 0);
  EXPECT_EQ(t[3].ColumnDefinition.Quantity, 3);
  EXPECT_EQ(t[9].ColumnDefinition.Kind, -1);
  EXPECT_EQ(t[2].ColumnScaleGroup, 1);
  EXPECT_EQ(t[4].ColumnScaleGroup, 0);
  EXPECT_EQ(t[0].ColumnColor, 0x008000);
  EXPECT_EQ(t[6].ColumnColor, 0x808000);
  EXPECT_EQ(t[11].ColumnColor, 0x000080);
  EXPECT_EQ(t[12].ColumnSelectColor, 0);
  EXPECT_TRUE(s.VisibleColumns.IsEmpty());
}

// The trading calendar judges a moment on its local date and hour in the series' zone; daily
// data by the whole day, intraday data by the hour (calendar mode 1: 9:30 to 16:00, no weekends).
TEST_F(PriceSeries, NonTradingMomentsByLocalDateAndHour) {
  state.trading.ProgramTradingCalendar.Mode = 1;
  const double day = foundation::OneDay, hour = day / 24;
  struct Case {
    const char* name;
    double tick, zone;
    int32_t dayOfMonth;  // January 2025: the 1st a Wednesday, the 4th a Saturday
    double utHours;
    bool nonTrading;
  } cases[] = {
      {"daily, a Wednesday before the session", day, 0, 1, 3, false},
      {"daily, a Saturday", day, 0, 4, 12, true},
      {"daily, Friday late is Saturday two hours east", day, 2, 3, 23, true},
      {"daily, Friday late one hour west", day, -1, 3, 23, false},
      {"hourly, before the session", hour, 0, 1, 6, true},
      {"hourly, in the session five hours east", hour, 5, 1, 6, false},
      {"hourly, in the session", hour, 0, 1, 12, false},
      {"hourly, after the session", hour, 0, 1, 17, true},
  };
  for (const Case& c : cases) {
    s.Tick = c.tick;
    s.SeriesZone = c.zone;
    EXPECT_EQ(s.IsNonTradingMoment(foundation::DateToT(2025, 1, c.dayOfMonth, c.utHours)),
              c.nonTrading)
        << c.name;
  }
}

}  // namespace
