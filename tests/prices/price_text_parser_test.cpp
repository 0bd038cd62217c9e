// The price text line parser: every date layout and time layout on one-line fixtures, the
// leading fields, the two-digit years, the error texts and the moment of a line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/time_zones.h"
#include "foundation/text_toolbox.h"
#include "prices/price_bar.h"
#include "prices/price_text_parser.h"
#include "prices_test_support.h"
#include "support/test_support.h"

namespace {

using namespace prices;

struct Parsed {
  bool ok = false;
  int32_t y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
  std::string rest, error;
};

Parsed Parse(const std::string& line, int date, int time, bool y2000 = false, int prefix = 0) {
  Parsed p;
  p.ok = ExtractLineFields(line, date, time, &p.error, DefaultMaxRest, p.rest, p.s, p.mi, p.h,
                           p.d, p.m, p.y, y2000, prefix);
  return p;
}

struct DateCase {
  const char* line;
  int layout;
  bool y2000;
  int y, m, d;  // y 0: the line must fail
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.line; }

class DateLayouts : public testing::TestWithParam<DateCase> {};

TEST_P(DateLayouts, ReadTheDate) {
  const DateCase& c = GetParam();
  const Parsed p = Parse(c.line, c.layout, 0, c.y2000);
  if (c.y == 0) {
    EXPECT_FALSE(p.ok) << c.line;
    return;
  }
  ASSERT_TRUE(p.ok) << c.line << " / " << p.error;
  EXPECT_EQ(p.y, c.y) << c.line;
  EXPECT_EQ(p.m, c.m) << c.line;
  EXPECT_EQ(p.d, c.d) << c.line;
  EXPECT_EQ(p.h + p.mi + p.s, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLayout, DateLayouts,
    testing::Values(
        DateCase{"991231 10 11", 0, false, 1999, 12, 31},
        DateCase{"010505 10", 0, false, 2001, 5, 5},
        DateCase{"110505 10", 0, false, 1911, 5, 5},
        DateCase{"110505 10", 0, true, 2011, 5, 5},
        DateCase{"12/31/99 10", 1, false, 1999, 12, 31},
        DateCase{"1/5/03 10", 1, false, 2003, 1, 5},
        DateCase{"1/5/03 10", 1, true, 2003, 1, 5},
        DateCase{"1/5/45 10", 1, false, 1945, 1, 5},
        DateCase{"1/5/45 10", 1, true, 2045, 1, 5},
        DateCase{"1/5/61 10", 1, true, 1961, 1, 5},
        DateCase{"31/12/99 10", 2, false, 1999, 12, 31},
        DateCase{"12.31.99 10", 3, false, 1999, 12, 31},
        DateCase{"25.12.99 10", 3, false, 0, 0, 0},
        DateCase{"25.12.99 10", 4, false, 1999, 12, 25},
        DateCase{"12/31/1999 10", 5, false, 1999, 12, 31},
        DateCase{"1/5/03 10", 5, false, 3, 1, 5},
        DateCase{"1/5/03 10", 5, true, 2003, 1, 5},
        DateCase{"31/12/1999 10", 6, false, 1999, 12, 31},
        DateCase{"12.31.1999 10", 7, false, 1999, 12, 31},
        DateCase{"31.12.1999 10", 8, false, 1999, 12, 31},
        DateCase{"25 January, 1999 10.5", 9, false, 1999, 1, 25},
        DateCase{"\"25 Jan 1999\",10.5", 9, false, 1999, 1, 25},
        DateCase{"January 25, 1999 10.5", 10, false, 1999, 1, 25},
        DateCase{"25 Jan, 99 10.5", 11, false, 1999, 1, 25},
        DateCase{"25 Jan, 05 10.5", 11, false, 2005, 1, 25},
        DateCase{"1999-12-31 10", 12, false, 1999, 12, 31},
        DateCase{"1999.12.31 10", 12, false, 1999, 12, 31},
        DateCase{"1999/12/31 10", 12, false, 1999, 12, 31},
        DateCase{"1999.31.12 10", 13, false, 1999, 12, 31},
        DateCase{"19991231 10", 14, false, 1999, 12, 31},
        DateCase{"12/ 31/1999 10", 15, false, 1999, 12, 31},
        DateCase{" 1/ 5/2003 10", 15, false, 2003, 1, 5},
        DateCase{"31/ 12/1999 10", 16, false, 1999, 12, 31},
        DateCase{"12/31/3200 10", 5, false, 0, 0, 0},
        DateCase{"12/32/1999 10", 5, false, 0, 0, 0},
        DateCase{"0/12/1999 10", 5, false, 0, 0, 0}),
    [](const testing::TestParamInfo<DateCase>& info) {
      return "Layout" + std::to_string(info.param.layout) + "_" + std::to_string(info.index);
    });

struct TimeCase {
  const char* line;
  int layout;
  int h, mi, s;  // h -1: the line must fail
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.line; }

class TimeLayouts : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeLayouts, ReadTheTime) {
  const TimeCase& c = GetParam();
  const Parsed p = Parse(c.line, 5, c.layout);
  if (c.h < 0) {
    EXPECT_FALSE(p.ok) << c.line;
    return;
  }
  ASSERT_TRUE(p.ok) << c.line;
  EXPECT_EQ(p.y * 10000 + p.m * 100 + p.d, 19991231) << c.line;
  EXPECT_EQ(p.h, c.h) << c.line;
  EXPECT_EQ(p.mi, c.mi) << c.line;
  EXPECT_EQ(p.s, c.s) << c.line;
  EXPECT_EQ(p.rest.find("10"), 1u) << c.line << " rest '" << p.rest << "'";
}

INSTANTIATE_TEST_SUITE_P(
    EveryLayout, TimeLayouts,
    testing::Values(
        TimeCase{"12/31/1999;16:30 10", 1, 16, 30, 0},
        TimeCase{"12/31/1999;16:30:15 10", 1, 16, 30, 15},
        TimeCase{"12/31/1999;16:30 10", 3, -1, 0, 0},  // the date word runs into the time
        TimeCase{"12/31/1999;9:45pm 10", 2, 21, 45, 0},
        TimeCase{"12/31/1999;9:45 10", 2, -1, 0, 0},
        TimeCase{"12/31/1999 21:45:15 10", 3, 21, 45, 15},
        TimeCase{"12/31/1999 4:30 pm 10", 4, 16, 30, 0},
        TimeCase{"12/31/1999 4:30PM 10", 4, 16, 30, 0},
        TimeCase{"12/31/1999 9:15 am 10", 4, 9, 15, 0},
        // The standard 12-hour clock: 12 pm is noon, 12 am midnight.
        TimeCase{"12/31/1999 12:30 pm 10", 4, 12, 30, 0},
        TimeCase{"12/31/1999 12:15 am 10", 4, 0, 15, 0},
        TimeCase{"12/31/1999 9:45 10", 4, -1, 0, 0},
        TimeCase{"12/31/1999 2145 10", 5, 21, 45, 0},
        TimeCase{"12/31/1999 214515 10", 5, 21, 45, 15},
        TimeCase{"12/31/1999 214560 10", 5, -1, 0, 0},
        TimeCase{"12/31/1999 21451 10", 5, -1, 0, 0},
        TimeCase{"12/31/1999 245 10", 5, -1, 0, 0},
        TimeCase{"12/31/1999 2160 10", 5, -1, 0, 0},
        TimeCase{"12/31/1999;21:45 10", 6, 21, 45, 0},
        TimeCase{"12/31/1999 24:00 10", 3, 24, 0, 0},
        TimeCase{"12/31/1999 25:00 10", 3, -1, 0, 0},
        TimeCase{"12/31/1999 10:61 10", 3, -1, 0, 0},
        TimeCase{"12/31/1999 10:60 10", 3, 10, 60, 0},
        TimeCase{"12/31/1999 10 11", 3, -1, 0, 0}),
    [](const testing::TestParamInfo<TimeCase>& info) {
      return "Layout" + std::to_string(info.param.layout) + "_" + std::to_string(info.index);
    });

TEST(PriceTextParser, RestFollowsTheDateWord) {
  const Parsed p = Parse("25 January, 1999 10.5 11", 9, 0);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.rest, " 10.5 11");
  const Parsed q = Parse("12/31/1999 " + std::string(300, '1'), 5, 0);
  ASSERT_TRUE(q.ok);
  EXPECT_EQ(q.rest.size(), static_cast<size_t>(DefaultMaxRest));
}

TEST(PriceTextParser, LeadingFields) {
  EXPECT_EQ(Parse("ES,12/31/1999 10", 5, 0, false, 1).d, 31);
  EXPECT_TRUE(Parse("ES\t12/31/1999 10", 5, 0, false, 1).ok);
  EXPECT_TRUE(Parse("ES,F,12/31/1999,10", 5, 0, false, 2).ok);
  EXPECT_FALSE(Parse("ES,12/31/1999 10", 5, 0, false, 0).ok);
  EXPECT_EQ(SkipPrefixFields("A,B,C", 2), "C");
  EXPECT_EQ(SkipPrefixFields("ABC", 2), "ABC");
}

TEST(PriceTextParser, ErrorTexts) {
  struct Case {
    const char* line;
    int layout;
    const char* error;
  };
  const Case cases[] = {
      {"991301 10", 0, "13 not a month"},
      {"99A201 10", 0, "A2 not a month"},
      {"991232 10", 0, "32 not a day"},
      {"12/3x/1999 10", 5, "Can't extract Day string: 12/3X/1999 substring: 3X"},
      {"13/12/1999 10", 5, "Can't extract Month string: 13/12/1999 substring: 13"},
      {"12/31/ 10", 5, "Can't extract Year string: 12/31/ substring: "},
      {"25 Foo, 1999 10", 9, "Can't extract month from string: 25"},
      {"1999123 10", 14, "Error in data string"},
      {"1999AB31 10", 14, "1999AB31 Can't extract month"},
      {"25 Jan, X9 10", 11, ""},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.line, c.layout, 0);
    EXPECT_FALSE(p.ok) << c.line;
    EXPECT_EQ(p.error, c.error) << c.line;
  }
}

TEST(PriceTextParser, Helpers) {
  EXPECT_EQ(MonthFromName("25_JANUARY__1999"), 1);
  EXPECT_EQ(MonthFromName("MAYBE"), 5);
  EXPECT_EQ(MonthFromName("12/31/1999"), 0);
  EXPECT_EQ(FindAmPmMarker("9:45 PM 10"), 6);
  EXPECT_EQ(FindAmPmMarker("AM 10"), 0);           // not at position 1
  EXPECT_EQ(FindAmPmMarker("9:45 PMX"), 0);        // not ending the word
  EXPECT_EQ(TimeAmPm("9:45_PM"), 1);
  EXPECT_EQ(TimeAmPm("9:45AM"), 0);
  EXPECT_EQ(TimeAmPm("9:45"), -1);
  std::string line = "25 January, 1999 9:45 pm 10";
  NormalizeLineText(line);
  EXPECT_EQ(line, "25_JANUARY__1999 9:45_PM 10");
  std::string quoted = "\"12/31/1999\" 10";
  NormalizeLineText(quoted);
  EXPECT_EQ(quoted, " 12/31/1999  10");
  EXPECT_EQ(ValueField("10,5 11", 1, false), "10");
  EXPECT_EQ(ValueField("10,5 11", 1, true), "10,5");
  EXPECT_EQ(ValueField("10 11", 3, false), "");
}

TEST(PriceTextParser, MomentUsesTheZoneHistory) {
  prices::PriceRecords state;
  double t = 0;
  ASSERT_TRUE(
      ParsePriceLine("12/31/1999 10", 5, 0, nullptr, t, false, 0, state.settings, state.zones));
  EXPECT_DOUBLE_EQ(t, prices_test::Moment(1999, 12, 31, 9.5, -5));
  ASSERT_TRUE(ParsePriceLine("07/01/2002 16:00 10", 5, 3, nullptr, t, false, 0, state.settings,
                             state.zones));
  EXPECT_DOUBLE_EQ(t, prices_test::Moment(2002, 7, 1, 16, -5));

  // From 7 April 2002, 2 h, four hours west.
  const std::string tz = testing_support::WriteHomeFile("summer.tz", "4,4,7,2002,2\n");
  ASSERT_TRUE(state.zones.LoadFromFile(tz));
  ASSERT_TRUE(ParsePriceLine("07/01/2002 16:00 10", 5, 3, nullptr, t, false, 0, state.settings,
                             state.zones));
  EXPECT_DOUBLE_EQ(t, prices_test::Moment(2002, 7, 1, 16, -4));
  ASSERT_TRUE(ParsePriceLine("01/02/2002 16:00 10", 5, 3, nullptr, t, false, 0, state.settings,
                             state.zones));
  EXPECT_DOUBLE_EQ(t, prices_test::Moment(2002, 1, 2, 16, -5));

  EXPECT_FALSE(ParsePriceLine("header", 5, 0, nullptr, t, false, 0, state.settings, state.zones));
  EXPECT_EQ(t, foundation::MissingValue);
}

}  // namespace

namespace {

TEST(PriceTextParser, ValueFields) {
  // Blanks separate, a run counting once; a tab or a comma ends one field, so "\t\t" and ",,"
  // hold an empty one (the blanks beside them belong to them); with the decimal comma the comma
  // belongs to the number and the tab still ends a field.
  struct Case {
    const char* text;
    bool decimalComma;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {",3.09,,3.07,3.1,2086758", false, {"3.09", "", "3.07", "3.1", "2086758"}},
      {" 10   11\t\t12 ", false, {"10", "11", "", "12"}},
      {"\t3.09\t\t3.07\t3.1\t2086758", false, {"3.09", "", "3.07", "3.1", "2086758"}},
      {" \t10 \t 11 \t12", false, {"10", "11", "12"}},
      {"\t10,5\t\t11,25", true, {"10,5", "", "11,25"}},
      {" , 4 , 3 ,, 1 ,500", false, {"4", "3", "", "1", "500"}},
      {"10,,,11,", false, {"10", "", "", "11"}},
      {" 10,5  11,25", true, {"10,5", "11,25"}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    std::string_view fields[8];
    const int n = SplitValueFields(c.text, c.decimalComma, fields, 8);
    ASSERT_EQ(n, static_cast<int>(c.fields.size())) << c.text;
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(fields[k], c.fields[static_cast<size_t>(k)]) << c.text << " " << k;
      EXPECT_EQ(ValueField(c.text, k + 1, c.decimalComma), fields[k]) << c.text << " " << k;
    }
    EXPECT_EQ(ValueField(c.text, n + 1, c.decimalComma), "") << c.text;
  }
}

TEST(PriceTextParser, YearsOutsideTheProgramsRangeAreRefused) {
  struct Case {
    const char* line;
    int layout;
    bool ok;
  };
  prices::PriceRecords state;
  foundation::ObjectSet visible;
  const BarSource source{state.settings, state.zones, visible};
  const Case cases[] = {
      {"03/10/-4718 1 2 3 4", 5, false}, {"03/10/-1001 1 2 3 4", 5, false},
      {"03/10/-1000 1 2 3 4", 5, true},  {"12/31/3000 1 2 3 4", 5, true},
      {"01/01/3001 1 2 3 4", 5, false},  {"30010101 1 2 3 4", 14, false},
      {"-4718.03.10 1 2 3 4", 12, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parse(c.line, c.layout, 0).ok, c.ok) << c.line;
    double t = 0;
    EXPECT_EQ(
        ParsePriceLine(c.line, c.layout, 0, nullptr, t, false, 0, state.settings, state.zones),
        c.ok)
        << c.line;
    TSingle_Time_Set bar;
    EXPECT_EQ(bar.FromTextLine(c.line, c.layout, 0, 0, DefaultColumnMap, 0, false, source), c.ok)
        << c.line;
  }
  TSingle_Time_Set typed;
  EXPECT_FALSE(typed.FromTypedLine("03.10.-4718 1 2 3 4", 7, 0, false, source));
  EXPECT_FALSE(typed.FromRecord(prices_test::Record(-4718, 3, 10, 0, 1, 2, 3, 4), source));
  EXPECT_FALSE(typed.FromRecord(prices_test::Record(2000, 13, 10, 0, 1, 2, 3, 4), source));
  EXPECT_TRUE(typed.FromRecord(prices_test::Record(2000, 12, 10, 0, 1, 2, 3, 4), source));
}

}  // namespace

namespace {

TEST(PriceTextParser, ValueFieldsReadAsNumbers) {
  // Every form reads to the value the full number reading gives; what is not a number fails.
  struct Case {
    const char* field;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"3.09", true, 3.09},
      {"-0.1", true, -0.1},
      {"2086758", true, 2086758},
      {"007.50", true, 7.5},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"0.30000000000000004", true, 0.30000000000000004},
      {"123456789012345", true, 123456789012345.0},
      {"1234567890.12345", true, 1234567890.12345},
      {"9007199254740993", true, 9007199254740992.0},
      // More digits than a 64-bit mantissa holds (its accumulation overflowed).
      {"12000000000000000000000.5", true, 12000000000000000000000.5},
      {"1e3", true, 1000},
      {"+2.5", true, 2.5},
      {"10,5", true, 10.5},
      {"", true, foundation::MissingValue},
      {"1.2.3", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"abc", false, 0},
      {"inf", false, 0},
  };
  for (const Case& c : cases) {
    double v = -1;
    EXPECT_EQ(ReadValueField(c.field, v), c.ok) << c.field;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.field;
    }
  }
  // The short decimals of a price file, against the full reading, digit for digit.
  for (int k = 0; k < 20000; ++k) {
    const std::string text = std::to_string(k / 7) + "." + std::to_string(100000 + k * 37 % 99991);
    double fast = 0, full = 0;
    ASSERT_TRUE(ReadValueField(text, fast));
    ASSERT_TRUE(foundation::ReadPlainNumber(text, full));
    ASSERT_EQ(fast, full) << text;
  }
}

}  // namespace
