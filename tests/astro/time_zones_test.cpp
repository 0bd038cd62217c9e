#include <gtest/gtest.h>

#include <vector>

#include "astro/time_zones.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "support/test_support.h"

using namespace astro;
using foundation::DateToT;
using foundation::MissingValue;
using foundation::OneDay;

namespace {

// The fixture: five good lines among a comment, a commented-out data line, a bad zone and a
// line of four fields; the last line has no line break.
T_TZ LoadHistory() {
  T_TZ tz;
  EXPECT_TRUE(tz.LoadFromFile(testing_support::TestDataPath("astro/history.TZ")));
  return tz;
}

ZoneChange Change(double fileZone, int month, int day, int year, int hour) {
  ZoneChange c;
  c.ZoneHours = -fileZone;
  c.Month = month;
  c.Day = day;
  c.Year = year;
  c.Hour = hour;
  c.LocalT = DateToT(year, month, day, hour);
  c.UtT = c.LocalT - OneDay * c.ZoneHours / 24;
  return c;
}

void ExpectSameChange(const ZoneChange& a, const ZoneChange& b) {
  EXPECT_EQ(a.ZoneHours, b.ZoneHours);
  EXPECT_EQ(a.Year, b.Year);
  EXPECT_EQ(a.Month, b.Month);
  EXPECT_EQ(a.Day, b.Day);
  EXPECT_EQ(a.Hour, b.Hour);
  EXPECT_DOUBLE_EQ(a.LocalT, b.LocalT);
  EXPECT_DOUBLE_EQ(a.UtT, b.UtT);
}

}  // namespace

TEST(ZoneChangeLine, ReadsFieldsAndRejectsIncompleteLines) {
  struct Case {
    const char* line;
    bool ok;
    double zoneHours;
    int month, day, year, hour;
  };
  const Case cases[] = {
      {"5,4,7,2002,2", true, -5, 4, 7, 2002, 2},
      {"5,,4,7,2002,2", true, -5, 4, 7, 2002, 2},  // the empty field vanishes
      {",5,4,7,2002,2,", true, -5, 4, 7, 2002, 2},
      {"-3.5,1,1,2004,0", true, 3.5, 1, 1, 2004, 0},
      {"-3,5,1,1,2004,0", true, 3, 5, 1, 1, 2004},  // a decimal comma is a field separator
      {"5,4,7,2002,2,99", true, -5, 4, 7, 2002, 2},
      {"5,13,40,2002,30", true, -5, 13, 40, 2002, 30},  // no range checks
      // Years outside -1000..3000 are refused: the program has no delta T for them, and
      // before 4713 BC they once reached the month texts with month -8.
      {"5,1,1,-1000,0", true, -5, 1, 1, -1000, 0},
      {"5,12,31,3000,23", true, -5, 12, 31, 3000, 23},
      {"5,3,10,-4718,2", false, 0, 0, 0, 0, 0},
      {"5,12,31,-1001,0", false, 0, 0, 0, 0, 0},
      {"5,1,1,3001,0", false, 0, 0, 0, 0, 0},
      {"5,1,1,-2147483648,0", false, 0, 0, 0, 0, 0},
      // A zone is at most a day from Greenwich: a larger one was written back cut short.
      {"24,1,1,2004,0", true, -24, 1, 1, 2004, 0},
      {"-24,1,1,2004,0", true, 24, 1, 1, 2004, 0},
      {"24.5,1,1,2004,0", false, 0, 0, 0, 0, 0},
      {"6666666666666666666666666666666666666666666666666666664,6,1,2004,12", false, 0, 0, 0, 0,
       0},
      {"5,4,7,2002", false, 0, 0, 0, 0, 0},
      {"five,4,7,2002,2", false, 0, 0, 0, 0, 0},
      {"5,4,7,2002,2.5", false, 0, 0, 0, 0, 0},
      {"5,April,7,2002,2", false, 0, 0, 0, 0, 0},
      {"", false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ZoneChange rec;
    rec.Year = 1234;
    ASSERT_EQ(ParseZoneChangeLine(c.line, rec), c.ok);
    if (!c.ok) {
      EXPECT_EQ(rec.Year, 1234);  // a rejected line leaves the record alone
      continue;
    }
    EXPECT_EQ(rec.ZoneHours, c.zoneHours);
    EXPECT_EQ(rec.Month, c.month);
    EXPECT_EQ(rec.Day, c.day);
    EXPECT_EQ(rec.Year, c.year);
    EXPECT_EQ(rec.Hour, c.hour);
    EXPECT_DOUBLE_EQ(rec.LocalT, DateToT(c.year, c.month, c.day, c.hour));
    EXPECT_DOUBLE_EQ(rec.UtT, rec.LocalT - OneDay * c.zoneHours / 24);
  }
}

TEST(ZoneChangeLine, TextWritesTheFileZone) {
  EXPECT_EQ(ZoneChangeLineText(Change(5, 4, 7, 2002, 2)), "5.00000,4,7,2002,2");
  EXPECT_EQ(ZoneChangeLineText(Change(-3.5, 1, 1, 2004, 0)), "-3.50000,1,1,2004,0");
  EXPECT_EQ(ZoneChangeLineText(Change(0, 6, 1, 2004, 12)), "0.0,6,1,2004,12");
  // A zone that five decimals cannot carry is written with the digits that read it back.
  for (double zone : {4.000001, -1.0 / 3, 5.75 + 1e-12}) {
    const ZoneChange c = Change(zone, 4, 7, 2002, 2);
    ZoneChange back;
    ASSERT_TRUE(ParseZoneChangeLine(ZoneChangeLineText(c), back)) << zone;
    EXPECT_EQ(back.ZoneHours, c.ZoneHours) << ZoneChangeLineText(c);
  }
  EXPECT_EQ(ZoneChangeLineText(Change(4.000001, 4, 7, 2002, 2)), "4.000001,4,7,2002,2");
}

TEST(ZoneHistoryFile, LoadSkipsCommentsAndMalformedLines) {
  const T_TZ tz = LoadHistory();
  const std::vector<ZoneChange> expected = {
      Change(5, 10, 27, 2001, 2), Change(4, 4, 7, 2002, 2), Change(5, 10, 27, 2002, 2),
      Change(-3.5, 1, 1, 2004, 0), Change(0, 6, 1, 2004, 12)};
  ASSERT_EQ(tz.Changes().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) ExpectSameChange(tz.Changes()[i], expected[i]);
}

TEST(ZoneHistoryFile, MissingFileChangesNothingAndEmptyFileEmpties) {
  T_TZ tz = LoadHistory();
  const foundation::Outcome missing = tz.LoadFromFile(testing_support::TestHome() + "none.TZ");
  EXPECT_EQ(missing.code(), ZoneFileMissing);
  EXPECT_NE(missing.message().find("none.TZ"), std::string::npos);
  EXPECT_EQ(tz.Changes().size(), 5u);
  const std::string empty = testing_support::WriteHomeFile("empty.TZ", "");
  EXPECT_TRUE(tz.LoadFromFile(empty));
  EXPECT_TRUE(tz.Changes().empty());
}

TEST(ZoneHistoryFile, SaveWritesLinesThatLoadBack) {
  const T_TZ tz = LoadHistory();
  const std::string file = testing_support::TestHome() + "saved.TZ";
  ASSERT_TRUE(tz.SaveToFile(file));
  EXPECT_EQ(testing_support::ReadFileBytes(file),
            "5.00000,10,27,2001,2\r\n4.00000,4,7,2002,2\r\n5.00000,10,27,2002,2\r\n"
            "-3.50000,1,1,2004,0\r\n0.0,6,1,2004,12\r\n");
  T_TZ back;
  ASSERT_TRUE(back.LoadFromFile(file));
  ASSERT_EQ(back.Changes().size(), tz.Changes().size());
  for (size_t i = 0; i < tz.Changes().size(); ++i) ExpectSameChange(back.Changes()[i], tz.Changes()[i]);
}

TEST(ZoneHistoryFile, DefaultHistoryComesFromTheProgramFolder) {
  testing_support::WriteHomeFile("TZ.tz_def", "5,10,27,2001,2\n4,4,7,2002,2\n");
  T_TZ ZoneHistory;
  ASSERT_TRUE(LoadZoneHistory(ZoneHistory));
  ASSERT_EQ(ZoneHistory.Changes().size(), 2u);
  EXPECT_EQ(ZoneHistory.Changes()[1].ZoneHours, -4);
}

TEST(ZoneHistoryLookup, EmptyHistoryGivesTheDefault) {
  const T_TZ tz;
  EXPECT_EQ(tz.ZoneAt(1.0, 7.5), 7.5);
  EXPECT_EQ(tz.ZoneAtDate(2002, 4, 7, 12, -2), -2);
  EXPECT_EQ(tz.FirstChangeBetween(0, 2), MissingValue);
}

TEST(ZoneHistoryLookup, ZoneInForceAtUniversalAndLocalMoments) {
  const T_TZ tz = LoadHistory();
  const double hour = OneDay / 24;
  // Summer time (4 h west) starts 7 April 2002 at 2 h local time, that is 6 h universal time.
  const double summerStart = tz.Changes()[1].UtT;
  EXPECT_NEAR(summerStart, DateToT(2002, 4, 7, 6), 1e-12);
  struct Case {
    const char* what;
    double t;
    double zone;
  };
  const Case universal[] = {
      {"before the first change", DateToT(2001, 1, 1, 0), 99},
      {"exactly at the first change", tz.Changes()[0].UtT, -5},
      {"just before the first change", tz.Changes()[0].UtT - hour / 60, 99},
      {"an hour before summer time", summerStart - hour, -5},
      {"exactly at summer time", summerStart, -4},
      {"in the summer", DateToT(2002, 7, 1, 12), -4},
      {"after the last change", DateToT(2010, 1, 1, 0), 0},
  };
  for (const Case& c : universal) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tz.ZoneAt(c.t, 99), c.zone);
  }
  // Local moments compare with the written moment of the change.
  EXPECT_EQ(tz.ZoneAtDate(2002, 4, 7, 1.99, 99), -5);
  EXPECT_EQ(tz.ZoneAtDate(2002, 4, 7, 2, 99), -4);
  EXPECT_EQ(tz.ZoneAtDate(2001, 10, 27, 1, 99), 99);
  EXPECT_EQ(tz.ZoneAtDate(2004, 3, 1, 0, 99), 3.5);
}

TEST(ZoneHistoryLookup, FirstChangeStrictlyBetweenEitherOrder) {
  const T_TZ tz = LoadHistory();
  const double summerStart = tz.Changes()[1].UtT;
  const double a = DateToT(2002, 1, 1, 0);
  const double b = DateToT(2002, 6, 1, 0);
  EXPECT_DOUBLE_EQ(tz.FirstChangeBetween(a, b), summerStart);
  EXPECT_DOUBLE_EQ(tz.FirstChangeBetween(b, a), summerStart);
  // A change exactly at an end does not count.
  EXPECT_EQ(tz.FirstChangeBetween(summerStart, b), MissingValue);
  EXPECT_EQ(tz.FirstChangeBetween(a, summerStart), MissingValue);
  // With several inside, the first in list order.
  EXPECT_DOUBLE_EQ(tz.FirstChangeBetween(DateToT(2000, 1, 1, 0), DateToT(2011, 1, 1, 0)),
                   tz.Changes()[0].UtT);
}

TEST(ZoneHistoryLookup, OneChangeSplitsTimeIntoDefaultAndZone) {
  T_TZ tz;
  const std::string file = testing_support::WriteHomeFile("one.TZ", "5,4,7,2002,2\n");
  ASSERT_TRUE(tz.LoadFromFile(file));
  const double at = tz.Changes()[0].UtT;
  EXPECT_EQ(tz.ZoneAt(at - OneDay, 1), 1);
  EXPECT_EQ(tz.ZoneAt(at, 1), -5);
  EXPECT_EQ(tz.ZoneAt(at + 1, 1), -5);
}

TEST(ZoneHistoryLookup, LongHistoriesAndChangesOutOfOrder) {
  // A change every day for 30,000 days, the zone going round -6..5: every moment of a day has
  // that day's zone, and the moment of a change already the new one.
  std::string text;
  const int days = 30000;
  for (int k = 0; k < days; ++k)  // day 1 + k of January 1950 (days beyond 31 run on)
    text += std::to_string(k % 12 - 6) + ",1," + std::to_string(1 + k) + ",1950,0\n";
  T_TZ tz;
  ASSERT_TRUE(tz.LoadFromFile(testing_support::WriteHomeFile("daily.TZ", text)));
  ASSERT_EQ(tz.Changes().size(), static_cast<size_t>(days));
  for (int k = 0; k < days; ++k) {
    const double zone = -(k % 12 - 6);
    const ZoneChange& c = tz.Changes()[k];
    ASSERT_EQ(tz.ZoneAt(c.UtT, 99), zone) << k;
    ASSERT_EQ(tz.ZoneAt(c.UtT + OneDay / 4, 99), zone) << k;  // the next is 13 h or more on
    ASSERT_EQ(tz.ZoneAtDate(c.Year, c.Month, c.Day, 12, 99), zone) << k;
  }
  EXPECT_EQ(tz.ZoneAt(tz.Changes()[0].UtT - OneDay / 24, 99), 99);

  // Changes out of order are sorted when read: every moment gets the zone of the last change at
  // or before it, of two changes at one moment the later line's; the list shows them in order.
  ASSERT_TRUE(tz.LoadFromFile(testing_support::WriteHomeFile(
      "unordered.TZ", "1,1,1,2002,0\n2,1,1,2000,0\n3,1,1,2001,0\n4,1,1,2001,0\n")));
  EXPECT_EQ(tz.ZoneAtDate(1999, 6, 1, 0, 99), 99);
  EXPECT_EQ(tz.ZoneAtDate(2000, 6, 1, 0, 99), -2);  // in [2000, 2001)
  EXPECT_EQ(tz.ZoneAtDate(2001, 1, 1, 0, 99), -4);  // 2001 twice: the later line
  EXPECT_EQ(tz.ZoneAtDate(2003, 1, 1, 0, 99), -1);  // after the last change in time
  EXPECT_EQ(tz.ZoneAt(DateToT(2003, 1, 1, 0), 99), -1);
  std::vector<int32_t> years;
  for (const ZoneChange& c : tz.Changes()) years.push_back(c.Year);
  EXPECT_EQ(years, (std::vector<int32_t>{2000, 2001, 2001, 2002}));
  // Two changes an hour apart in universal time that cross eight hours of zone: in local time
  // the second comes first, and each lookup takes its own order.
  ASSERT_TRUE(tz.LoadFromFile(testing_support::WriteHomeFile(
      "close.TZ", "0,1,1,2000,0\n-8,3,1,2000,13\n0,3,1,2000,6\n")));
  EXPECT_EQ(tz.ZoneAt(DateToT(2000, 3, 1, 5.5), 99), 8);  // 13 h local is 5 h UT
  EXPECT_EQ(tz.ZoneAt(DateToT(2000, 3, 1, 6.5), 99), 0);
  EXPECT_EQ(tz.ZoneAtDate(2000, 3, 1, 6.5, 99), 0);
  EXPECT_EQ(tz.ZoneAtDate(2000, 3, 1, 13.5, 99), 8);
  // In order, equal moments: the later line wins.
  ASSERT_TRUE(tz.LoadFromFile(
      testing_support::WriteHomeFile("twice.TZ", "5,1,1,2000,0\n4,1,1,2000,0\n3,6,1,2000,0\n")));
  EXPECT_EQ(tz.ZoneAtDate(2000, 1, 1, 0, 99), -4);
  EXPECT_EQ(tz.ZoneAtDate(2000, 5, 31, 0, 99), -4);
  EXPECT_EQ(tz.ZoneAtDate(2000, 6, 1, 0, 99), -3);
}

TEST(ZoneHistoryList, DisplayLines) {
  T_TZ tz;
  const std::string file = testing_support::WriteHomeFile(
      "list.TZ", "5,4,7,2002,2\n-3.5,9,30,2002,0\n0,12,1,1999,0\n-0.000012345,9,30,2002,0\n"
                 "5,13,1,2002,0\n");
  ASSERT_TRUE(tz.LoadFromFile(file));
  std::vector<std::string> lines = {"old"};
  tz.ListToStrings(lines);
  const std::vector<std::string> expected = {
      // in time order
      "1 Дек 1999  0.0 W",
      "7 Апр 2002  5.00000 W",
      "30 Сент 2002  3.50000 E",
      "30 Сент 2002  0.000012345",  // cut to 25 characters, not bytes
      "1  2002  5.00000 W",         // a month outside 1..12 has no abbreviation
  };
  EXPECT_EQ(lines, expected);
}
