#include <gtest/gtest.h>

#include "eventtests/chi_square_verdict.h"

using namespace eventtests;

TEST(ChiSquareVerdict, WorkedCountsGiveTheirTexts) {
  struct Case {
    int32_t ups, expected_ups, downs, expected_downs;
    const char* text;
  };
  const Case cases[] = {
      // 40 rises and 20 falls against 50 % / 50 %: both terms 3.333, up.
      {40, 30, 20, 30, "Ch Sq= 3.33 (P=93.17%) up"},
      // A statistic of 6.67, but the falls and their expectation make only 20.
      {25, 15, 5, 15, "..."},
      // 31 falls and expected falls: the statistic shows; the excess of falls points down.
      {3, 12, 20, 11, "Ch Sq= 7.36 (P=99.33%) down"},
      {3, 7, 10, 6, "..."},
      // The larger term is a shortage of falls: up.
      {28, 25, 15, 25, "Ch Sq= 4.00 (P=95.50%) up"},
      // The larger term is a shortage of rises: down.
      {10, 25, 35, 25, "Ch Sq= 9.00 (P=99.73%) down"},
  };
  for (const Case& c : cases) {
    ChiSquareResult r;
    r.Ups = c.ups;
    r.ExpectedUps = c.expected_ups;
    r.Downs = c.downs;
    r.ExpectedDowns = c.expected_downs;
    EvaluateChiSquareResult(r);
    EXPECT_EQ(ChiSquareResultText(r), c.text) << c.ups << "/" << c.downs;
  }
}

TEST(ChiSquareVerdict, NoExpectedCountsGiveNoStatistic) {
  ChiSquareResult r;
  r.Ups = 20;
  r.Downs = 30;
  EvaluateChiSquareResult(r);
  EXPECT_EQ(r.ChiSquare, 0);
  EXPECT_EQ(r.Direction, 1);
}

TEST(ChiSquareVerdict, OffsetTexts) {
  EXPECT_EQ(OffsetText(0), "Culmination");
  EXPECT_EQ(OffsetText(-3), "3 before");
  EXPECT_EQ(OffsetText(12), "12 after");
}
