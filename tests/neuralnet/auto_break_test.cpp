// The Auto Break Inspector's arithmetic: the report line, the limit that stops the owner and the
// steps at which a training reports.

#include <gtest/gtest.h>

#include "neuralnet/auto_break.h"

namespace {

TEST(AutoBreak, TheReportLinePadsTheCaptionToTenAndShowsTheGain) {
  struct Case {
    const char* Caption;
    double Profit;
    const char* Line;
  } cases[] = {
      {"Network", 123.5, "Network     Profit=   23.5%"},
      {"Network", 100, "Network     Profit=    0.0%"},
      {"Net", 87.25, "Net         Profit=  -12.8%"},
      {"Neural Net  1", 1334.56, "Neural Net  1  Profit= 1234.6%"},
      {"", 99.96, "            Profit=   -0.0%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(neuralnet::AutoBreakReportLine(c.Caption, c.Profit), c.Line) << c.Caption << " " << c.Profit;
}

TEST(AutoBreak, TheOwnerStopsOnceTheGainReachesTheLimit) {
  struct Case {
    double Profit;
    int Limit;
    bool Stops;
  } cases[] = {{120, 20, true}, {119.9, 20, false}, {135, 20, true}, {80, 20, false}, {101, 1, true}, {100.5, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(neuralnet::AutoBreakLimitReached(c.Profit, c.Limit), c.Stops) << c.Profit << " " << c.Limit;
}

TEST(AutoBreak, ATrainingReportsEveryRecalcAfterSteps) {
  struct Case {
    long Step;
    int RecalcAfter;
    bool Due;
  } cases[] = {{100, 100, true}, {99, 100, false}, {200, 100, true}, {0, 100, false},
               {4, 2, true},     {3, 2, false},    {2, 0, true},     {300000, 200000, true}};
  for (const Case& c : cases)
    EXPECT_EQ(neuralnet::AutoBreakReportDue(c.Step, c.RecalcAfter), c.Due) << c.Step << " " << c.RecalcAfter;
}

}  // namespace
