// A history that does not fit the 500,000 bars: the load or append fails and the history the
// user had stays as it was.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/time_scale.h"
#include "prices/price_series.h"
#include "prices_test_support.h"
#include "support/test_support.h"

namespace {

using namespace prices;

// Bars of one minute, from 1 January 2001 on.
std::string MinuteLines(int32_t Count) {
  std::string text;
  text.reserve(static_cast<size_t>(Count) * 24);
  const double t0 = foundation::DateToT(2001, 1, 1, 0);
  char line[64];
  for (int32_t k = 0; k < Count; ++k) {
    int32_t y = 0, m = 0, d = 0;
    double hours = 0, packed = 0;
    foundation::TToDate(t0 + (k / 1440) * foundation::OneDay, y, m, d, hours, packed);
    std::snprintf(line, sizeof line, "%04d%02d%02d %02d%02d %d\n", y, m, d, k % 1440 / 60,
                  k % 60, 10 + k % 7);
    text += line;
  }
  return text;
}

// A series loading minute files of Close values (one field, YYYYMMDD HHMM).
class PriceTableFull : public testing::Test {
 protected:
  prices_test::ScriptedImportDialogs dialogs;
  prices::PriceRecords state;
  TTime_Set s{foundation::OneDay, state.Environment()};
  std::string bad;
  int32_t lines = 0;
  const ColumnMap map = {1, 0, 0, 0, 0, 0, 0};
};

TEST_F(PriceTableFull, AFileOfMoreThanTheLimitKeepsTheHistory) {
  const std::string small = testing_support::WriteHomeFile("small.txt", MinuteLines(3));
  ASSERT_TRUE(s.LoadText(small, 14, 5, 0, map, bad, 150, lines, nullptr, nullptr, false, false, 0,
                         false, false, false));
  const std::string big = testing_support::WriteHomeFile("big.txt", MinuteLines(MaxBars + 1));
  const foundation::Outcome r = s.LoadText(big, 14, 5, 0, map, bad, 150, lines, nullptr, nullptr,
                                           false, false, 0, false, false, false);
  EXPECT_EQ(r.code(), LoadTableFull);
  EXPECT_EQ(r.message(), "Максимальное количество записей 500000");
  EXPECT_EQ(s.Count(), 3);
  EXPECT_EQ(s.FileName, "small.txt");

  // Appending past the limit adds nothing either.
  const std::string most = testing_support::WriteHomeFile("most.txt", MinuteLines(MaxBars - 1));
  ASSERT_TRUE(s.LoadText(most, 14, 5, 0, map, bad, 150, lines, nullptr, nullptr, false, false, 0,
                         false, false, false));
  ASSERT_EQ(s.Count(), MaxBars - 1);
  const double last = s.TimeMax;
  const std::string more = testing_support::WriteHomeFile(
      "more.txt", "20020101 0000 1\n20020101 0001 2\n20020101 0002 3\n");
  EXPECT_EQ(s.AppendText(more, 14, 5, 0, map, bad, 150, lines, nullptr, nullptr, false, false, 0,
                         false, 1e11, false)
                .code(),
            LoadTableFull);
  EXPECT_EQ(s.Count(), MaxBars - 1);
  EXPECT_EQ(s.TimeMax, last);
  EXPECT_EQ(s.FileName, "most.txt");
}

// A file of exactly as many bars as fit, with a heading and a footer line: it loads, and the
// footer is no bar.
TEST_F(PriceTableFull, AFullFileWithAFooterLoads) {
  const std::string file = testing_support::WriteHomeFile(
      "full.txt", "<DATE> <TIME> <CLOSE>\n" + MinuteLines(MaxBars) + "Total: 500000 bars\n");
  const foundation::Outcome r = s.LoadText(file, 14, 5, 0, map, bad, 150, lines, nullptr, nullptr,
                                           false, false, 0, false, false, false);
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(s.Count(), MaxBars);
  EXPECT_EQ(s.Bar(MaxBars).Close(), 10 + (MaxBars - 1) % 7);
}

}  // namespace
