// Building bars from file lines, typed lines and records, and the per-bar measures.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <thread>
#include <vector>

#include "chartdata/price_options.h"
#include "prices/price_bar.h"
#include "prices/price_series.h"
#include "prices/price_text_parser.h"
#include "prices_test_support.h"

namespace {

using namespace prices;
using foundation::MissingValue;
using prices_test::Moment;

constexpr ColumnMap kOhlc = {1, 2, 3, 4, 0, 0, 0};

class PriceBar : public testing::Test {
 protected:
  // What the bars are built with: the default settings, no zone history, and the visible
  // columns of a series.
  BarSource Source() { return {state.settings, state.zones, visible}; }
  prices::PriceRecords state;
  foundation::ObjectSet visible;
};

TEST_F(PriceBar, FileLineWithOhlc) {
  TSingle_Time_Set bar;
  ASSERT_TRUE(bar.FromTextLine("12/31/1999 10.5 11 10 10.75", 5, 0, 0, kOhlc, 0, false, Source()));
  EXPECT_DOUBLE_EQ(bar.Time, Moment(1999, 12, 31, 9.5, -5));
  EXPECT_EQ(bar.Open(), 10.5);
  EXPECT_EQ(bar.High(), 11);
  EXPECT_EQ(bar.Low(), 10);
  EXPECT_EQ(bar.Close(), 10.75);
  EXPECT_EQ(bar.Volume(), MissingValue);
  EXPECT_EQ(bar.OpenInt(), MissingValue);
  EXPECT_TRUE(visible.IsEmpty());
}

TEST_F(PriceBar, ColumnMapPicksFieldsAndQuotesAreBlanks) {
  TSingle_Time_Set bar;
  const ColumnMap map = {4, 3, 2, 1, 5, 0, 6};
  ASSERT_TRUE(bar.FromTextLine("\"12/31/1999\",\"4\",\"3\",\"2\",\"1\",500,,77", 5, 0, 0, map, 0,
                               false, Source()));
  EXPECT_EQ(bar.Open(), 1);
  EXPECT_EQ(bar.High(), 2);
  EXPECT_EQ(bar.Low(), 3);
  EXPECT_EQ(bar.Close(), 4);
  EXPECT_EQ(bar.Volume(), 500);
  EXPECT_EQ(bar.Values[ColRsi], MissingValue);  // ",," holds an empty field
  const ColumnMap seventh = {4, 3, 2, 1, 5, 0, 7};
  ASSERT_TRUE(bar.FromTextLine("\"12/31/1999\",\"4\",\"3\",\"2\",\"1\",500,,77", 5, 0, 0, seventh,
                               0, false, Source()));
  EXPECT_EQ(bar.Values[ColRsi], 77);
}

// A quoted number with thousands separators is one value; a tab line with an empty field
// keeps the fields after it in their columns.
TEST_F(PriceBar, QuotedThousandsAndEmptyTabFieldsKeepTheColumns) {
  TSingle_Time_Set bar;
  const ColumnMap ohlcv = {1, 2, 3, 4, 5, 0, 0};
  ASSERT_TRUE(bar.FromTextLine("01/02/2024,\"1,101.25\",\"1,110.00\",\"1,095.50\",1105.75,"
                               "\"2,086,758\"", 5, 0, 0, ohlcv, 0, false, Source()));
  EXPECT_EQ(bar.Open(), 1101.25);
  EXPECT_EQ(bar.High(), 1110);
  EXPECT_EQ(bar.Low(), 1095.5);
  EXPECT_EQ(bar.Close(), 1105.75);
  EXPECT_EQ(bar.Volume(), 2086758);

  ASSERT_TRUE(bar.FromTextLine("20240102\t3.09\t\t3.07\t3.1\t2086758", 14, 0, 0, ohlcv, 0, false,
                               Source()));
  EXPECT_EQ(bar.Open(), 3.09);
  EXPECT_EQ(bar.High(), 3.09);  // a missing High takes the Open
  EXPECT_EQ(bar.Low(), 3.07);
  EXPECT_EQ(bar.Close(), 3.1);
  EXPECT_EQ(bar.Volume(), 2086758);
}

TEST_F(PriceBar, OpenAloneFillsTheBarAndShowsOnlyClose) {
  TSingle_Time_Set bar;
  ASSERT_TRUE(bar.FromTextLine("12/31/1999 10.5", 5, 0, 0, kOhlc, 0, false, Source()));
  EXPECT_EQ(bar.High(), 10.5);
  EXPECT_EQ(bar.Low(), 10.5);
  EXPECT_EQ(bar.Close(), 10.5);
  EXPECT_EQ(visible, foundation::ObjectSet{ColClose});
}

TEST_F(PriceBar, DecimalComma) {
  TSingle_Time_Set bar;
  state.settings.DecimalCommaMode = 1;
  ASSERT_TRUE(bar.FromTextLine("31.12.1999 10,5 11 10 10,75", 8, 0, 0, kOhlc, 0, false, Source()));
  EXPECT_EQ(bar.Open(), 10.5);
  EXPECT_EQ(bar.Close(), 10.75);
  EXPECT_FALSE(bar.FromTextLine("31.12.1999 1,234,5 11 10 10", 8, 0, 0, kOhlc, 0, false, Source()));
  state.settings.DecimalCommaMode = 0;  // the comma separates fields
  ASSERT_TRUE(bar.FromTextLine("31.12.1999,10.5,11,10,10.75", 8, 0, 0, kOhlc, 0, false, Source()));
  EXPECT_EQ(bar.High(), 11);
}

TEST_F(PriceBar, BadNumberOrDateFails) {
  TSingle_Time_Set bar;
  EXPECT_FALSE(bar.FromTextLine("12/31/1999 10.5 abc 10 10", 5, 0, 0, kOhlc, 0, false, Source()));
  EXPECT_FALSE(bar.FromTextLine("Date Open High Low Close", 5, 0, 0, kOhlc, 0, false, Source()));
}

TEST_F(PriceBar, DayChangeHour) {
  TSingle_Time_Set a, b;
  ASSERT_TRUE(a.FromTextLine("12/30/1999 16:00 10", 5, 3, 0, kOhlc, 17, false, Source()));
  ASSERT_TRUE(b.FromTextLine("12/30/1999 18:00 10", 5, 3, 0, kOhlc, 17, false, Source()));
  EXPECT_NEAR(a.Time, Moment(1999, 12, 31, 16, -5), 1e-12);
  EXPECT_NEAR(b.Time, Moment(1999, 12, 30, 18, -5), 1e-12);
}

TEST_F(PriceBar, TwoFilesBuildOnTwoThreadsAsOnOne) {
  // Two loads at once, each with lines of its own layout: one builds with a work space per
  // line, the other with one for all its lines, as a load does. Every bar equals the one built
  // alone.
  struct File {
    std::vector<std::string> lines;
    int layout;
    ColumnMap map;
    std::vector<std::array<double, NumValueColumns + 1>> alone;
  };
  File a{{}, 8, {2, 3, 4, 5, 1, 0, 7}, {}}, b{{}, 5, kOhlc, {}};
  for (int k = 0; k < 200; ++k) {
    const std::string n = std::to_string(k);
    a.lines.push_back(std::to_string(1 + k % 28) + ".0" + std::to_string(1 + k % 9) +
                      ".2001,\"" + n + "\",1" + n + ".25,2" + n + ",3" + n + ".5,4" + n +
                      ",\"padding of a long line " + n + "\"," + n + "7");
    b.lines.push_back("0" + std::to_string(1 + k % 9) + "/" + std::to_string(10 + k % 18) +
                      "/1999 " + n + ".5 " + n + "1 " + n + " " + n + ".75");
  }
  const auto build = [](const File& f, bool shared, const BarSource& source, int rounds) {
    PriceLineBuffers buffers;
    std::vector<std::array<double, NumValueColumns + 1>> out;
    for (int r = 0; r < rounds; ++r) {
      out.clear();
      for (const std::string& line : f.lines) {
        TSingle_Time_Set bar;
        const bool ok = shared ? bar.FromTextLine(line, f.layout, 0, 0, f.map, 0, false, source,
                                                  buffers)
                               : bar.FromTextLine(line, f.layout, 0, 0, f.map, 0, false, source);
        std::array<double, NumValueColumns + 1> v{};
        v[0] = ok ? bar.Time : -1;
        std::copy(bar.Values.begin(), bar.Values.end(), v.begin() + 1);
        out.push_back(v);
      }
    }
    return out;
  };
  foundation::ObjectSet va, vb;
  const BarSource sa{state.settings, state.zones, va}, sb{state.settings, state.zones, vb};
  a.alone = build(a, false, sa, 1);
  b.alone = build(b, true, sb, 1);
  ASSERT_EQ(a.alone[3][ColClose + 1], 43);  // the fifth field
  ASSERT_EQ(b.alone[3][ColClose + 1], 3.75);

  std::vector<std::array<double, NumValueColumns + 1>> together_a, together_b;
  std::thread ta([&] { together_a = build(a, false, sa, 300); });
  std::thread tb([&] { together_b = build(b, true, sb, 300); });
  ta.join();
  tb.join();
  EXPECT_EQ(together_a, a.alone);
  EXPECT_EQ(together_b, b.alone);
}

TEST_F(PriceBar, TypedLines) {
  struct Case {
    const char* line;
    int date, time;
    double hours;  // -1: fails
  };
  const Case cases[] = {
      {"31.12.1999;9:45pm 10 11 9 10.5", 8, 2, 21.75},
      {"31.12.1999;12:30pm 10 11 9 10.5", 8, 2, 12.5},  // noon, not the next day
      {"31.12.1999;12:30am 10 11 9 10.5", 8, 2, 0.5},
      {"31.12.1999;9:45 10 11 9 10.5", 8, 2, -1},
      {"31.12.1999 21:45 10 11 9 10.5", 8, 3, 21.75},
      {"31.12.1999 9:45 pm 10 11 9 10.5", 8, 4, -1},  // "pm" is then the first value
      {"12.31.1999 21:45:36 10 11 9 10.5", 7, 3, 21.76},
      {"31.12.1999 10 11 9 10.5", 8, 0, 9.5},
      {"991231 10 11 9 10.5", 0, 0, 9.5},
      {"31.12.99 10 11 9 10.5", 4, 0, 9.5},
      {"31.13.1999 10 11 9 10.5", 8, 0, -1},
      {"45.12.1999 10 11 9 10.5", 8, 0, -1},
      {"31.12.1999 10 11 9 10.5", 9, 0, -1},
      {"31.12.1999 21:45 10 11 9 10.5", 8, 5, -1},
      {"31.12.1999 21 10 11 9 10.5", 8, 3, -1},
  };
  for (const Case& c : cases) {
    TSingle_Time_Set bar;
    const bool ok = bar.FromTypedLine(c.line, c.date, c.time, false, Source());
    if (c.hours < 0) {
      EXPECT_FALSE(ok) << c.line;
      continue;
    }
    ASSERT_TRUE(ok) << c.line;
    EXPECT_NEAR(bar.Time, Moment(1999, 12, 31, c.hours, -5), 1e-12) << c.line;
    EXPECT_EQ(bar.Open(), 10) << c.line;
    EXPECT_EQ(bar.Close(), 10.5) << c.line;
  }
}

TEST_F(PriceBar, TypedValuesFillThirteenColumns) {
  TSingle_Time_Set bar;
  ASSERT_TRUE(
      bar.FromTypedLine("31.12.1999 1 2 3 4 5 6 7 8 9 10 11 12 13 14", 8, 0, false, Source()));
  for (int c = 0; c < NumValueColumns; ++c) EXPECT_EQ(bar.Values[c], c + 1);
  EXPECT_FALSE(bar.FromTypedLine("31.12.1999 1 2 x 4", 8, 0, false, Source()));
}

TEST_F(PriceBar, FromRecord) {
  TSingle_Time_Set bar;
  ASSERT_TRUE(bar.FromRecord(prices_test::Record(2001, 3, 2, MissingValue, 1, 2, 0.5, 1.5, 100, 7),
                             Source()));
  EXPECT_DOUBLE_EQ(bar.Time, Moment(2001, 3, 2, 9.5, -5));
  EXPECT_EQ(bar.Low(), 0.5);
  EXPECT_EQ(bar.OpenInt(), 7);
  EXPECT_EQ(bar.Values[ColRsi], MissingValue);
  ASSERT_TRUE(bar.FromRecord(prices_test::Record(2001, 3, 2, 14.25, 1, 2, 0.5, 1.5), Source()));
  EXPECT_DOUBLE_EQ(bar.Time, Moment(2001, 3, 2, 14.25, -5));
}

TEST_F(PriceBar, NewBarAndCopy) {
  TSingle_Time_Set bar;
  for (int k = 0; k < NumDerivedValues; ++k)
    EXPECT_EQ(bar.Slot(k), k >= 1 && k <= 3 ? 0.0 : MissingValue) << k;
  bar.Prev = 4;
  bar.Next = 6;
  bar.Time = 1;
  TSingle_Time_Set copy;
  copy.CopyFrom(bar);
  EXPECT_EQ(copy.Prev, 4);
  EXPECT_EQ(copy.Next, 0);
  EXPECT_EQ(copy.Time, 1);
}

TEST_F(PriceBar, MeasuresOfOneBar) {
  TSingle_Time_Set bar;
  bar.Values[ColOpen] = 10;
  bar.Values[ColHigh] = 12;
  bar.Values[ColLow] = 8;
  bar.Values[ColClose] = 11;
  EXPECT_DOUBLE_EQ(RangeToClose(bar), 4.0 / 11);
  EXPECT_DOUBLE_EQ(BodyRatio(bar, 0), 0.25);
  EXPECT_DOUBLE_EQ(BodyRatio(bar, 1), 1.0 / 11);
  EXPECT_DOUBLE_EQ(OpenPosition(bar), 0.5);
  bar.Values[ColClose] = MissingValue;
  EXPECT_EQ(RangeToClose(bar), MissingValue);
  EXPECT_EQ(BodyRatio(bar, 0), MissingValue);
  EXPECT_EQ(ValueDiff(2, 5), 3);
  EXPECT_EQ(ValueDiff(MissingValue, 5), MissingValue);
  EXPECT_EQ(PercentDiff(-4, 1, 3), 50);
  EXPECT_EQ(PercentDiff(0, 1, 3), MissingValue);
}

TEST_F(PriceBar, MeasuresAlongTheSeries) {
  TTime_Set s(foundation::OneDay, state.Environment());
  prices_test::Fill(s, {{1, 10, 11, 10, 10.5}, {2, 10.5, 12, 9, 11}, {3, 11, 11.5, 10, 11},
                        {4, 11, 13, 10.5, 12}, {5, 12, 12, 8, 9}});
  // Up 1, down 1: the move is Low - previous Low.
  EXPECT_DOUBLE_EQ(SignedMove(s, 2), -1);
  EXPECT_DOUBLE_EQ(SignedMove(s, 4), 1.5);
  EXPECT_EQ(SignedMove(s, 1), MissingValue);
  EXPECT_EQ(BarAtOffset(s, 3, -2), 1);
  EXPECT_EQ(BarAtOffset(s, 3, 2), 5);
  EXPECT_EQ(BarAtOffset(s, 3, 3), 0);
  EXPECT_DOUBLE_EQ(CloseChangePercent(s, 5, 4), (9 - 10.5) * 100 / 10.5);
  EXPECT_EQ(CloseChangePercent(s, 2, 2), MissingValue);
  double lo = 0, hi = 0;
  HighLowOver(s, 5, 3, 1, lo, hi);
  EXPECT_EQ(lo, 8);
  EXPECT_EQ(hi, 13);
  // Over 9 bars at least 4 must have been seen.
  HighLowOver(s, 4, 9, 4, lo, hi);
  EXPECT_EQ(lo, 9);
  EXPECT_EQ(hi, 13);
  HighLowOver(s, 3, 9, 4, lo, hi);
  EXPECT_EQ(lo, MissingValue);
  EXPECT_DOUBLE_EQ(StochasticK(s, 5, 5), (9 - 8) * 100.0 / (13 - 8));
  EXPECT_EQ(StochasticK(s, 3, 9), MissingValue);
  // A missing High makes the high missing; a missing Low is passed over.
  prices_test::SetValue(s, 4, ColLow, MissingValue);
  HighLowOver(s, 4, 2, 1, lo, hi);
  EXPECT_EQ(lo, 10);
  prices_test::SetValue(s, 3, ColHigh, MissingValue);
  HighLowOver(s, 4, 2, 1, lo, hi);
  EXPECT_EQ(hi, MissingValue);
}

}  // namespace
