// Recognising the layout of a price text file: every date layout and time layout on one-line
// fixtures, the prefix kinds, the marks (ambiguous, reversed), the proposed bar size, which
// lines make the sample, and whole files as users have them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/time_scale.h"
#include "prices/bar_sizes.h"
#include "prices/format_recognition.h"
#include "prices_test_support.h"
#include "support/test_support.h"

namespace {

using namespace prices;
using prices_test::Moment;
using prices_test::StandardBarSizes;

struct Fixture {
  PriceRecords records;
  LineReading Reading(int prefix = 0, bool y2000 = true) {
    return {prefix, y2000, records.settings, records.zones};
  }
  FormatRecognition Recognize(const std::vector<std::string>& sample, int prefix = 0,
                              bool y2000 = true) {
    TextSample s;
    s.Lines = sample;
    return RecognizeTextFormat(s, Reading(prefix, y2000), StandardBarSizes,
                               prices_test::Row1D);
  }
};

// The moment a line stands for: its local date and time in the default price zone (the trading
// start for a layout without time).
double Local(const PriceSettings& settings, int y, int m, int d, double hours) {
  return Moment(y, m, d, hours, settings.PriceTimeZone);
}

struct LineCase {
  const char* line;
  int date, time, prefix;
  int y, m, d;
  double hours;  // -1: the trading start
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.line; }

class OneLine : public testing::TestWithParam<LineCase> {};

// Each line is read by its layout at its moment, and the recognition proposes a pair (with the
// prefix kind it needs) that reads it at that moment with that time layout.
TEST_P(OneLine, IsReadByItsLayoutAndProposed) {
  const LineCase& c = GetParam();
  Fixture f;
  const double hours = c.hours < 0 ? f.records.settings.TradingStart : c.hours;
  const double expected = Local(f.records.settings, c.y, c.m, c.d, hours);
  const std::vector<std::string> sample = {c.line};

  const LayoutTrial trial = TryLayout(sample, c.date, c.time, f.Reading(c.prefix));
  ASSERT_TRUE(trial.Ok) << trial.Message;
  EXPECT_NEAR(trial.FirstMoment, expected, 1e-12);
  EXPECT_EQ(trial.Step, 0);  // one line has no step

  const FormatRecognition r = f.Recognize(sample);
  ASSERT_TRUE(r.Found);
  EXPECT_EQ(r.PrefixType, c.prefix);
  EXPECT_EQ(r.TimeLayout, c.time);
  EXPECT_TRUE(r.Table[c.date][c.time].Usable);
  EXPECT_NEAR(r.Table[r.DateLayout][r.TimeLayout].FirstMoment, expected, 1e-12)
      << "proposed date layout " << r.DateLayout;
  EXPECT_EQ(r.BarSizeRow, prices_test::Row1D);  // no step: the row given
}

INSTANTIATE_TEST_SUITE_P(
    EveryLayout, OneLine,
    testing::Values(
        LineCase{"790131 10 11 9 10.5", 0, 0, 0, 1979, 1, 31, -1},
        LineCase{"01/31/79 10 11 9 10.5", 1, 0, 0, 1979, 1, 31, -1},
        LineCase{"31/01/79 10 11 9 10.5", 2, 0, 0, 1979, 1, 31, -1},
        LineCase{"01.31.79 10 11 9 10.5", 3, 0, 0, 1979, 1, 31, -1},
        LineCase{"31.01.79 10 11 9 10.5", 4, 0, 0, 1979, 1, 31, -1},
        LineCase{"01/31/1979 10 11 9 10.5", 5, 0, 0, 1979, 1, 31, -1},
        LineCase{"31/01/1979 10 11 9 10.5", 6, 0, 0, 1979, 1, 31, -1},
        LineCase{"01.31.1979 10 11 9 10.5", 7, 0, 0, 1979, 1, 31, -1},
        LineCase{"31.01.1979 10 11 9 10.5", 8, 0, 0, 1979, 1, 31, -1},
        LineCase{"31 January, 1979 10 11 9 10.5", 9, 0, 0, 1979, 1, 31, -1},
        LineCase{"January 31, 1979 10 11 9 10.5", 10, 0, 0, 1979, 1, 31, -1},
        LineCase{"31 Jan, 79 10 11 9 10.5", 11, 0, 0, 1979, 1, 31, -1},
        LineCase{"1979/01/31 10 11 9 10.5", 12, 0, 0, 1979, 1, 31, -1},
        LineCase{"1979-01-31,10,11,9,10.5,1000", 12, 0, 0, 1979, 1, 31, -1},
        LineCase{"1979/31/01 10 11 9 10.5", 13, 0, 0, 1979, 1, 31, -1},
        LineCase{"19790131 10 11 9 10.5", 14, 0, 0, 1979, 1, 31, -1},
        LineCase{"1 /31/1979 10 11 9 10.5", 15, 0, 0, 1979, 1, 31, -1},
        LineCase{"31/ 1/1979 10 11 9 10.5", 16, 0, 0, 1979, 1, 31, -1},
        // The time layouts.
        LineCase{"01/31/1979;21:45:15 10 11 9 10.5", 5, 1, 0, 1979, 1, 31, 21.7541666666667},
        LineCase{"01/31/1979;9:45:15pm 10 11 9 10.5", 5, 2, 0, 1979, 1, 31, 21.7541666666667},
        LineCase{"1979-01-31 21:45:15 10 11 9 10.5", 12, 3, 0, 1979, 1, 31, 21.7541666666667},
        LineCase{"31.01.1979 9:45:15 PM 10 11 9 10.5", 8, 4, 0, 1979, 1, 31, 21.7541666666667},
        LineCase{"31.01.1979 12:30 am 10 11 9 10.5", 8, 4, 0, 1979, 1, 31, 0.5},
        LineCase{"31.01.1979 12:30 PM 10 11 9 10.5", 8, 4, 0, 1979, 1, 31, 12.5},
        LineCase{"01/31/2020,9:30 AM,10,11,9,10.5,1000", 5, 4, 0, 2020, 1, 31, 9.5},
        LineCase{"19790131 2145 10 11 9 10.5", 14, 5, 0, 1979, 1, 31, 21.75},
        // Leading fields.
        LineCase{"XYZ,01/31/1979,10,11,9,10.5", 5, 0, 1, 1979, 1, 31, -1},
        LineCase{"XYZ,D,19790131,10,11,9,10.5", 14, 0, 2, 1979, 1, 31, -1}));

struct FileFixture : Fixture {
  FormatRecognition RecognizeFile(const std::string& text) {
    const std::string path = testing_support::WriteHomeFile("sample.txt", text);
    const foundation::Result<TextSample> s = ReadTextSample(path);
    EXPECT_TRUE(s.ok());
    return RecognizeTextFormat(*s, Reading(), StandardBarSizes, prices_test::Row1D);
  }
};

// Lines of consecutive days from 2000-01-03 as "MM/DD/YYYY" (Format month first) with a heading.
std::string Days(int n, bool newestFirst = false, int firstDay = 3) {
  std::vector<std::string> lines;
  for (int k = 0; k < n; ++k) {
    char line[64];
    std::snprintf(line, sizeof line, "01/%02d/2000 10 11 9 10.5\r\n", firstDay + k);
    lines.push_back(line);
  }
  if (newestFirst) std::reverse(lines.begin(), lines.end());
  std::string text = "Date Open High Low Close\r\n";
  for (const std::string& l : lines) text += l;
  return text;
}

TEST(FormatRecognition, MarksAmbiguousAndReversedPairs) {
  FileFixture f;
  // Days never above 12: month first and day first both read every line, but read day first
  // the lines step by months, which no bar size fits as days fit "1 d".
  FormatRecognition r = f.RecognizeFile(Days(8));
  for (int d : {5, 6, 15, 16}) {
    EXPECT_TRUE(r.Table[d][0].Usable) << d;
    EXPECT_FALSE(r.Table[d][0].Ambiguous) << d;
    EXPECT_FALSE(r.Table[d][0].Reversed) << d;
  }
  EXPECT_EQ(r.UsablePairs, 4);
  // Of the equal 5 and 15 the higher.
  EXPECT_EQ(r.DateLayout, 15);
  EXPECT_EQ(r.BarSizeRow, prices_test::Row1D);

  r = f.RecognizeFile(Days(8, true));
  for (int d : {5, 6, 15, 16}) EXPECT_TRUE(r.Table[d][0].Reversed) << d;
  EXPECT_EQ(r.DateLayout, 15);
  EXPECT_EQ(r.BarSizeRow, prices_test::Row1D);

  // A day above 12 leaves one reading, not ambiguous.
  r = f.RecognizeFile(Days(14));
  EXPECT_TRUE(r.Table[5][0].Usable);
  EXPECT_FALSE(r.Table[6][0].Usable);
  EXPECT_FALSE(r.Table[16][0].Usable);
  EXPECT_FALSE(r.Messages[6][0].empty());
  EXPECT_LE(r.Messages[6][0].size(), static_cast<size_t>(LayoutMessageMax));
  EXPECT_TRUE(r.Messages[5][0].empty());
  // 5 and 15 read every line alike: one reading, not marked.
  EXPECT_TRUE(r.Table[15][0].Usable);
  EXPECT_FALSE(r.Table[5][0].Ambiguous);
  EXPECT_FALSE(r.Table[15][0].Ambiguous);

  // Hourly bars of one day read alike by the steps both ways: two readings remain, marked.
  std::string hours = "Date,Time,Open,High,Low,Close\n";
  for (int h = 9; h <= 15; ++h) hours += "01/02/2024," + std::to_string(h) + ":30,1,2,0.5,1.5\n";
  r = f.RecognizeFile(hours + "end\n");
  for (int d : {5, 6, 15, 16}) EXPECT_TRUE(r.Table[d][3].Ambiguous) << d;

  // Dates before 1400 do not count as a second reading.
  r = f.RecognizeFile("h\n1020/01/02 1 1 1 1\n1020/01/03 1 1 1 1\n1020/01/04 1 1 1 1\nend 1\n");
  EXPECT_TRUE(r.Table[12][0].Usable);
  EXPECT_TRUE(r.Table[13][0].Usable);
  EXPECT_FALSE(r.Table[12][0].Ambiguous);
  EXPECT_FALSE(r.Table[13][0].Ambiguous);
}

// Files a reading of whose dates the simpler rules take wrongly: the month-first and
// day-first dates of December's first days, a two-digit year after a day and a month, a time
// of day beside the date as HHMMSS, and values with decimal commas or quoted thousands.
TEST(FormatRecognition, ProposesTheReadingThatFitsTheFile) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int date, time;
    int y, m, d;  // the second sample line's date as proposed
    double hours;  // -1 the trading start
    bool ambiguous, decimalComma;
  };
  const auto days = [](const char* format, std::initializer_list<int> list) {
    std::vector<std::string> lines;
    for (int day : list) {
      char line[64];
      std::snprintf(line, sizeof line, format, day);
      lines.push_back(line);
    }
    return lines;
  };
  const Case cases[] = {
      {"US December", days("12/%02d/2023 10 11 9 10", {1, 4, 5, 6, 7, 8, 11, 12}), 15, 0,
       2023, 12, 4, -1, false, false},
      {"UK December", days("%02d/12/2023 10 11 9 10", {1, 4, 5, 6, 7, 8, 11, 12}), 16, 0,
       2023, 12, 4, -1, false, false},
      {"two-digit year last", days("%02d.03.24 10 11 9 10", {13, 14, 15, 18}), 4, 0, 2024, 3,
       14, -1, false, false},
      {"HHMMSS beside the date",
       {"20240102,093000,10,11,9,10.5,100", "20240102,093500,10,11,9,10.5,100",
        "20240102,094000,10,11,9,10.5,100"},
       14, 5, 2024, 1, 2, 9 + 35 / 60.0, false, false},
      {"ticker, period, date, time",
       {"SBER,5,20240102,100000,270.5,271,270,270.8,1500",
        "SBER,5,20240102,100500,270.8,271.2,270.6,271,1200",
        "SBER,5,20240102,101000,271,271.5,270.9,271.4,900"},
       14, 5, 2024, 1, 2, 10 + 5 / 60.0, false, false},
      {"decimal commas", days("%02d.02.2024 10,5 11,25 9,75 10,5 1000", {1, 2, 5, 6}), 8, 0,
       2024, 2, 2, -1, false, true},
      {"tab-separated decimal commas", days("%02d.02.2024\t10,5\t11,25\t9,75\t10,5", {1, 2, 5}),
       8, 0, 2024, 2, 2, -1, false, true},
      {"quoted thousands",
       days("02/%02d/2024,\"1,101.25\",\"1,110.00\",\"1,095.50\",\"1,105.75\",12345",
            {13, 14, 15}),
       15, 0, 2024, 2, 14, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    const FormatRecognition r = f.Recognize(c.lines);
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.TimeLayout, c.time);
    // The proposal, or a date layout that reads the file alike (5 and 15, 6 and 16).
    const double hours = c.hours < 0 ? f.records.settings.TradingStart : c.hours;
    EXPECT_NEAR(r.Table[r.DateLayout][r.TimeLayout].FirstMoment,
                Local(f.records.settings, c.y, c.m, c.d, hours), 1e-9)
        << "proposed " << r.DateLayout << ", expected " << c.date;
    EXPECT_TRUE(r.Table[c.date][c.time].Usable);
    EXPECT_EQ(r.Table[r.DateLayout][r.TimeLayout].Ambiguous != 0, c.ambiguous);
    EXPECT_EQ(r.DecimalComma, c.decimalComma);
  }
}

// Small files as downloaded (a heading, comma-separated values): which reading is proposed, at
// which bar size, and how many readings remain for the open dialog's warning. Slash dates of
// the first days of December read day first step by months; however few lines the file has,
// the reading by trading days is proposed and no doubt remains.
TEST(FormatRecognition, SmallFilesProposeTheTradingDaysReading) {
  struct Case {
    const char* name;
    std::vector<const char*> dates;  // the first field of each line after the heading
    int time;
    int y, m, d;    // the second sample line's date as proposed
    double hours;   // -1 the trading start
    int row;
    int readings;
  };
  const std::vector<const char*> us = {"12/01/2023", "12/04/2023", "12/05/2023", "12/06/2023",
                                       "12/07/2023", "12/08/2023", "12/11/2023", "12/12/2023"};
  const std::vector<const char*> uk = {"01/12/2023", "04/12/2023", "05/12/2023", "06/12/2023",
                                       "07/12/2023", "08/12/2023", "11/12/2023", "12/12/2023"};
  const auto first = [](const std::vector<const char*>& all, size_t n) {
    return std::vector<const char*>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
  };
  const Case cases[] = {
      // Three lines: the sample is the first two; the last line of a file is never one.
      {"US, three lines", first(us, 3), 0, 2023, 12, 4, -1, prices_test::Row1D, 1},
      {"US, four lines", first(us, 4), 0, 2023, 12, 4, -1, prices_test::Row1D, 1},
      {"US, eight lines", us, 0, 2023, 12, 4, -1, prices_test::Row1D, 1},
      {"UK, three lines", first(uk, 3), 0, 2023, 12, 4, -1, prices_test::Row1D, 1},
      {"UK, four lines", first(uk, 4), 0, 2023, 12, 4, -1, prices_test::Row1D, 1},
      {"UK, eight lines", uk, 0, 2023, 12, 4, -1, prices_test::Row1D, 1},
      // Weekly bars of December's first weeks: the week, not the month of a day-first reading.
      {"US weekly", {"12/01/2023", "12/08/2023", "12/15/2023"}, 0, 2023, 12, 8, -1,
       prices_test::Row7D, 1},
      {"UK weekly", {"01/12/2023", "08/12/2023", "15/12/2023"}, 0, 2023, 12, 8, -1,
       prices_test::Row7D, 1},
      // Hourly bars of two December days: by the clock the same, by the date a day or months.
      {"US hourly", {"12/04/2023 9:00", "12/04/2023 10:00", "12/04/2023 11:00",
                     "12/04/2023 12:00", "12/04/2023 13:00", "12/04/2023 14:00",
                     "12/04/2023 15:00", "12/05/2023 9:00", "12/05/2023 10:00",
                     "12/05/2023 11:00", "12/05/2023 12:00", "12/05/2023 13:00",
                     "12/05/2023 14:00", "12/05/2023 15:00"},
       3, 2023, 12, 4, 10, prices_test::Row1H, 1},
      // An ISO date with its time: the two clock layouts read it alike, one reading.
      {"ISO with a time", {"2023-12-01 09:30:00", "2023-12-01 09:35:00", "2023-12-01 09:40:00",
                           "2023-12-01 09:45:00"},
       3, 2023, 12, 1, 9 + 35 / 60.0, prices_test::Row5Min, 1},
      {"ISO daily", {"2023-12-01", "2023-12-04", "2023-12-05"}, 0, 2023, 12, 4, -1,
       prices_test::Row1D, 1},
      // Hourly bars of one day whose day and month are both at most 12: nothing tells the
      // readings apart, two remain (the one nearer 1900 proposed).
      {"one day of hours", {"01/02/2024 9:30", "01/02/2024 10:30", "01/02/2024 11:30",
                            "01/02/2024 12:30"},
       3, 2024, 1, 2, 10.5, prices_test::Row1H, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "Date,Open,High,Low,Close,Volume\n";
    for (const char* date : c.dates) text += std::string(date) + ",100.5,101.25,99.75,100.5,12000\n";
    FileFixture f;
    const FormatRecognition r = f.RecognizeFile(text);
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.TimeLayout, c.time);
    const double hours = c.hours < 0 ? f.records.settings.TradingStart : c.hours;
    EXPECT_NEAR(r.Table[r.DateLayout][r.TimeLayout].FirstMoment,
                Local(f.records.settings, c.y, c.m, c.d, hours), 1e-9)
        << "proposed date layout " << r.DateLayout;
    EXPECT_EQ(r.BarSizeRow, c.row);
    EXPECT_EQ(r.Readings, c.readings);
    EXPECT_EQ(r.Table[r.DateLayout][r.TimeLayout].Ambiguous != 0, c.readings > 1);
  }
}

// Layouts the recognition cannot read are refused with a message, never loaded with the
// values shifted: semicolons between the values, a time joined to the date by "T", dates with
// dashes day first, a file of one bar.
TEST(FormatRecognition, RefusesWhatItCannotRead) {
  const std::vector<std::vector<std::string>> files = {
      {"02.01.2024;10:00;10.5;11;9;10.5;1000", "02.01.2024;11:00;10.5;11;9;10.5;1000"},
      {"2024-01-02;10.5;11;9;10.5;1000", "2024-01-03;10.5;11;9;10.5;1000"},
      {"2024-01-02T09:30:00,10.5,11,9,10.5,1000", "2024-01-02T09:35:00,10.5,11,9,10.5,1000"},
      {"13-03-2024,10.5,11,9,10.5,1000", "14-03-2024,10.5,11,9,10.5,1000"},
      {"20240102,10.5,11,USD,10.5,1000", "20240103,10.5,11,USD,10.5,1000"},
      {},
  };
  for (const std::vector<std::string>& lines : files) {
    Fixture f;
    const FormatRecognition r = f.Recognize(lines);
    EXPECT_FALSE(r.Found) << (lines.empty() ? "no lines" : lines[0]);
    EXPECT_FALSE(r.Message.empty()) << (lines.empty() ? "no lines" : lines[0]);
  }
  // A file of a heading and one bar has no sample at all.
  Fixture f;
  const FormatRecognition one = RecognizeTextFormat(
      SampleOfLines(std::vector<std::string>{"Date,Open,High,Low,Close", "20240102,1,2,0.5,1"},
                    true),
      f.Reading(), StandardBarSizes, 0);
  EXPECT_FALSE(one.Found);
  EXPECT_FALSE(one.Message.empty());
}

TEST(FormatRecognition, ProposesTheBarSizeOfTheMeanStep) {
  Fixture f;
  // Nine steps of a day and one of 100 days: the long one is left out.
  std::vector<std::string> sample;
  double day = foundation::DateToT(2000, 1, 3, 0);
  for (int k = 0; k <= 10; ++k) {
    int32_t y = 0, m = 0, d = 0;
    double h = 0, packed = 0;
    foundation::TToDate(day, y, m, d, h, packed);
    char line[64];
    std::snprintf(line, sizeof line, "%04d%02d%02d 1 2 0.5 1.5", y, m, d);
    sample.push_back(line);
    day += (k == 5 ? 100 : 1) * foundation::OneDay;
  }
  const LayoutTrial trial = TryLayout(sample, 14, 0, f.Reading());
  ASSERT_TRUE(trial.Ok);
  EXPECT_NEAR(trial.Step, foundation::OneDay, 1e-12);
  EXPECT_EQ(f.Recognize(sample).BarSizeRow, prices_test::Row1D);

  // Five-minute bars, hourly bars with a night between, weekly bars.
  struct StepCase {
    double minutes;
    int row;
  };
  for (const StepCase c : {StepCase{5, prices_test::Row5Min}, StepCase{60, prices_test::Row1H},
                           StepCase{7 * 1440, prices_test::Row7D}}) {
    std::vector<std::string> lines;
    for (int k = 0; k < 20; ++k) {
      const int minutes = 9 * 60 + 30 + static_cast<int>(k * c.minutes);
      int32_t y = 0, m = 0, d = 0;
      double h = 0, packed = 0;
      foundation::TToDate(foundation::DateToT(2020, 3, 2, 12) + (minutes / 1440) * foundation::OneDay,
                          y, m, d, h, packed);
      char line[64];
      std::snprintf(line, sizeof line, "%02d.%02d.%04d %02d:%02d 1 2 0.5 1.5", d, m, y,
                    minutes % 1440 / 60, minutes % 60);
      lines.push_back(line);
    }
    const FormatRecognition r = f.Recognize(lines);
    EXPECT_EQ(r.TimeLayout, 3) << c.minutes;
    EXPECT_EQ(r.BarSizeRow, c.row) << c.minutes;
  }

  // Equal moments have no step: the row given stays.
  EXPECT_EQ(f.Recognize({"20000103 1 1 1 1", "20000103 1 1 1 1"}).BarSizeRow, prices_test::Row1D);
}

TEST(FormatRecognition, TriesTheNextPrefixKindAndKeepsTheFirstWhenNothingReads) {
  Fixture f;
  const std::vector<std::string> ticker = {"IBM,01/31/2000,1,2,0.5,1.5",
                                           "IBM,02/01/2000,1,2,0.5,1.5"};
  const FormatRecognition r = f.Recognize(ticker);
  EXPECT_TRUE(r.Found);
  EXPECT_EQ(r.PrefixType, 1);
  EXPECT_TRUE(r.Table[5][0].Usable);

  const FormatRecognition none = f.Recognize({"no date here", "nor here at all"}, 2);
  EXPECT_FALSE(none.Found);
  EXPECT_EQ(none.UsablePairs, 0);
  EXPECT_EQ(none.PrefixType, 2);
  for (int t = 0; t < NumRecognisedTimeLayouts; ++t)
    for (int d = 0; d < NumDateLayouts; ++d) EXPECT_FALSE(none.Table[d][t].Usable);
}

TEST(FormatRecognition, SampleLeavesOutHeadingLastLineCommentsAndBareWords) {
  const std::vector<std::string> lines = {
      "01/03/2000 1 2 3 4",  // the first line is never a sample
      "01/04/2000 1 2 3 4", "", " ", "   ", "// comment 1 2", "/* note */",
      "<!-- markup -->",    "total",         "15",   "{$ 1 2 }",
      "01/05/2000 1 2 3 4", "01/06/2000 1 2 3 4"};
  TextSample s = SampleOfLines(lines, true);
  ASSERT_EQ(s.Lines.size(), 2u);
  EXPECT_EQ(s.Lines[0], "01/04/2000 1 2 3 4");
  EXPECT_EQ(s.Lines[1], "01/05/2000 1 2 3 4");
  EXPECT_EQ(s.Preview.size(), 7u);
  EXPECT_EQ(s.Preview[2], "");
  // Not at the end of the file: the last line read is a sample too.
  s = SampleOfLines(lines, false);
  EXPECT_EQ(s.Lines.size(), 3u);

  // Control characters read as blanks, as the loaders read them.
  s = SampleOfLines(std::vector<std::string>{"h", "01/04/2000\x01" "1 2 3 4", "x y"}, true);
  ASSERT_EQ(s.Lines.size(), 1u);
  EXPECT_EQ(s.Lines[0], "01/04/2000 1 2 3 4");

  // A file of a heading and one line has no sample and no readable pair.
  Fixture f;
  EXPECT_FALSE(
      RecognizeTextFormat(SampleOfLines(std::vector<std::string>{"Date", "01/04/2000 1 2 3 4"}, true), f.Reading(),
                          StandardBarSizes, 0)
          .Found);
}

TEST(FormatRecognition, ReadsNoMoreThan1250Lines) {
  // 1,300 lines of which line 1,251 and later would not read: the recognition never sees them.
  std::string text = "Date Open High Low Close\n";
  double t = foundation::DateToT(1990, 1, 1, 0);
  for (int k = 2; k <= 1300; ++k, t += foundation::OneDay) {
    int32_t y = 0, m = 0, d = 0;
    double h = 0, packed = 0;
    foundation::TToDate(t, y, m, d, h, packed);
    char line[64];
    if (k <= 1250)
      std::snprintf(line, sizeof line, "%04d%02d%02d 1 2 0.5 1.5\n", y, m, d);
    else
      std::snprintf(line, sizeof line, "bad line %d\n", k);
    text += line;
  }
  const std::string path = testing_support::WriteHomeFile("long.txt", text);
  const foundation::Result<TextSample> s = ReadTextSample(path);
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s->Lines.size(), 1249u);  // lines 2..1250
  Fixture f;
  const FormatRecognition r =
      RecognizeTextFormat(*s, f.Reading(), StandardBarSizes, prices_test::Row1D);
  EXPECT_TRUE(r.Table[14][0].Usable);
}

TEST(FormatRecognition, MissingFileFails) {
  const foundation::Result<TextSample> s =
      ReadTextSample(testing_support::TestHome() + "nowhere.txt");
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.outcome().code(), LoadFileMissing);
  EXPECT_NE(s.outcome().message().find("не найден"), std::string::npos);
}

// Whole files as users have them.
struct WholeFile {
  const char* name;
  int date, time, row;
  bool single;  // one reading remains
  bool reversed;
};

void PrintTo(const WholeFile& c, std::ostream* os) { *os << c.name; }

class WholeFiles : public testing::TestWithParam<WholeFile> {};

TEST_P(WholeFiles, AreRecognised) {
  const WholeFile& c = GetParam();
  Fixture f;
  const foundation::Result<TextSample> s =
      ReadTextSample(testing_support::TestDataPath(std::string("prices/") + c.name));
  ASSERT_TRUE(s.ok()) << s.outcome().message();
  const FormatRecognition r =
      RecognizeTextFormat(*s, f.Reading(), StandardBarSizes, prices_test::Row1D);
  ASSERT_TRUE(r.Found);
  EXPECT_EQ(r.DateLayout, c.date);
  EXPECT_EQ(r.TimeLayout, c.time);
  EXPECT_EQ(r.BarSizeRow, c.row);
  EXPECT_EQ(r.Readings == 1, c.single);
  EXPECT_EQ(r.Table[c.date][c.time].Reversed != 0, c.reversed);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, WholeFiles,
    testing::Values(
        // A daily download: "Date,Open,High,Low,Close,Volume" and ISO dates.
        WholeFile{"daily_download.csv", 12, 0, prices_test::Row1D, true, false},
        // Five-minute bars with am/pm times in a column of their own, across noon.
        // (Month first: layouts 5 and 15 read it alike, the higher-numbered is proposed.)
        WholeFile{"intraday_5min_ampm.csv", 15, 4, prices_test::Row5Min, true, false},
        WholeFile{"intraday_ampm.txt", 15, 4, prices_test::Row1H, true, false},
        // Hourly bars, day first, "1:00pm" joined to the date by ";".
        WholeFile{"intraday_hourly_ampm.txt", 8, 2, prices_test::Row1H, true, false},
        WholeFile{"newest_first.txt", 8, 0, prices_test::Row1D, true, true}));

TEST(BarSizes, NearestRows) {
  using prices_test::Row3H;
  using prices_test::Row4H;
  using prices_test::Row6H;
  const double hour = foundation::OneDay / 24;
  EXPECT_EQ(RelativelyNearestBarSize(StandardBarSizes, foundation::OneDay), prices_test::Row1D);
  EXPECT_EQ(RelativelyNearestBarSize(StandardBarSizes, 3 * hour), Row3H);
  // 5 hours: 1/6 from "6 h", 1/4 from "4 h".
  EXPECT_EQ(RelativelyNearestBarSize(StandardBarSizes, 5 * hour), Row6H);
  EXPECT_EQ(RelativelyNearestBarSize(StandardBarSizes, 4 * hour), Row4H);
  EXPECT_EQ(RelativelyNearestBarSize(StandardBarSizes, std::nan("")), 2);
  EXPECT_EQ(RelativelyNearestBarSize({}, hour), -1);
  // The guess passes over the rows it may not choose: 3 hours lie as near to "2 h" as to
  // "4 h", and "2 h" comes first.
  EXPECT_EQ(Nearest_DT(StandardBarSizes, 3 * hour), 13);
  EXPECT_EQ(Nearest_DT(StandardBarSizes, 3.5 * hour), Row4H);
  EXPECT_EQ(Nearest_DT(StandardBarSizes, 2.5 * foundation::OneDay), prices_test::Row1D);
  const BarSizeRow none[] = {{1, "1 d", false}};
  EXPECT_EQ(Nearest_DT(none, foundation::OneDay), 0);
}

}  // namespace
