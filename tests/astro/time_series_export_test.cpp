// The text export of curves: the line format, the date layouts in the zone and clock asked for,
// and the handling of the moments the trading calendar closes.

#include <gtest/gtest.h>

#include "astro/time_series_export.h"
#include "foundation/time_scale.h"

namespace {

using astro::TimeSeriesExport;
using astro::TimeSeriesFormat;
using astro::TimeSeriesLines;
using astro::WeekendHandling;
using foundation::DateToT;

TEST(TimeSeriesExport, NumbersAreRightAlignedWithSevenDecimals) {
  TimeSeriesExport s;
  s.Pairs.Add(1.5, -2);
  s.Pairs.Add(-1234.123456789, 0.00000004);
  const auto lines = TimeSeriesLines(s, {}, {});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "   1.5000000   \t  -2.0000000");
  EXPECT_EQ(lines[1], "-1234.1234568   \t   0.0000000");
}

TEST(TimeSeriesExport, MomentsInTheLayoutZoneAndClockAsked) {
  TimeSeriesExport s;
  s.Mode = 1;
  s.Zone = 3;  // hours east
  s.Pairs.Add(DateToT(1912, 5, 4, 13 + 26 / 60.0 + 24 / 3600.0), 2.5);
  struct Case {
    int layout;
    uint8_t clock;
    const char* line;
  };
  const Case cases[] = {
      {0, 0, "04.05.1912  16:26:24   \t   2.5000000"},
      {1, 0, "04.05.1912  16:26   \t   2.5000000"},
      {2, 1, "04:26 PM   \t   2.5000000"},
      {4, 0, "04.05.1912   \t   2.5000000"},
      {6, 0, "4 Май 1912   \t   2.5000000"},
  };
  for (const Case& c : cases) {
    TimeSeriesFormat f;
    f.Layout = c.layout;
    f.Dates.AmPmClock = c.clock;
    const auto lines = TimeSeriesLines(s, f, {});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.line) << c.layout;
  }
}

TEST(TimeSeriesExport, ClosedMomentsAreDroppedOrMarkedByTheirLocalDate) {
  TimeSeriesExport s;
  s.Mode = 1;
  s.Zone = 3;
  // 2003-01-03 was a Friday: 22:00 universal time is Saturday 01:00 three hours east.
  for (int day = 0; day < 7; ++day) s.Pairs.Add(DateToT(2003, 1, 3, 22) + day * foundation::OneDay, day);
  TimeSeriesFormat f;
  f.Layout = 4;
  EXPECT_EQ(TimeSeriesLines(s, f, {}).size(), 7u);
  f.Weekends = WeekendHandling::Exclude;
  const auto open = TimeSeriesLines(s, f, {});
  ASSERT_EQ(open.size(), 5u);
  EXPECT_EQ(open.front().substr(0, 10), "06.01.2003");  // the local Monday
  f.Weekends = WeekendHandling::Mark;
  const auto marked = TimeSeriesLines(s, f, {});
  ASSERT_EQ(marked.size(), 7u);
  EXPECT_EQ(marked[0].substr(0, 12), "* 04.01.2003");
  EXPECT_EQ(marked[1].substr(0, 12), "* 05.01.2003");
  EXPECT_EQ(marked[2].substr(0, 10), "06.01.2003");
}

}  // namespace
