// The widget-free pieces of a back-testing run: the report's file and picture names, the
// placing of the cursor for each pass, and the measuring of a pass.

#include <gtest/gtest.h>

#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "neuralnet/back_testing_run.h"
#include "neuralnet_test_support.h"

namespace {

using namespace neuralnet;

TEST(BackTestReport, NamesLoseTheCharactersALinkCannotCarry) {
  struct Case {
    const char* name;
    const char* report;
    const char* picture3;
  } cases[] = {
      {"my report.old", "myreportold.htm", "myreportold_3.jpg"},
      {"../up/side\\down", "upsidedown.htm", "upsidedown_3.jpg"},
      {"a!\"#%&()*+,-.:;@^b", "ab.htm", "ab_3.jpg"},
      {"qv_bt_report", "qv_bt_report.htm", "qv_bt_report_3.jpg"},
  };
  const std::string reports = foundation::ProgramFolder(foundation::ReportsFolder);
  for (const Case& c : cases) {
    BTReportSettings s;
    s.ReportName = c.name;
    EXPECT_EQ(ReportFileOf(s), reports + c.report) << c.name;
    EXPECT_EQ(PictureNameOf(ReportFileOf(s), 3), c.picture3) << c.name;
  }
  BTReportSettings s;
  s.ReportName = "my report.old";
  EXPECT_EQ(ResultsReportFileOf(s), reports + "myreportold_results.htm");
}

CursorRequest Request(int32_t Mode, int32_t Position) {
  CursorRequest r;
  r.Mode = Mode;
  r.StartLbc = 100;
  r.Position = Position;
  r.Shift = 20;
  r.LastPriceIndex = 199;
  r.AxisCount = 230;
  r.Horizon = 10;
  return r;
}

TEST(BackTestCursor, ConstantShiftMovesUntilTheAxisEnds) {
  foundation::RandomGenerator random(7);
  std::vector<int32_t> used;
  struct Case {
    int32_t position, index;
    const char* error;
  } cases[] = {{0, 100, ""}, {3, 160, ""}, {6, 220, ""}, {7, -1, LbcOutOfRangeText}};
  for (const Case& c : cases) {
    const CursorPlace p = PlaceCursor(Request(0, c.position), used, random);
    EXPECT_EQ(p.Index, c.index) << c.position;
    EXPECT_EQ(p.ErrorText, c.error) << c.position;
  }
}

TEST(BackTestCursor, RandomPositionsKeepApartAndRunOutWithoutMoving) {
  foundation::RandomGenerator random(7);
  std::vector<int32_t> used;
  // 100 + [0, 87]: at most 30 positions 3 bars apart fit; the draws then run out.
  int32_t placed = 0;
  CursorPlace p;
  for (int32_t i = 0; i < 40 && (p = PlaceCursor(Request(2, i), used, random)).ErrorText.empty(); ++i) ++placed;
  EXPECT_EQ(p.ErrorText, NotEnoughPointsText);
  EXPECT_EQ(p.Index, -1);
  EXPECT_GE(placed, 15);
  EXPECT_EQ(used.size(), size_t(placed));
  for (size_t a = 0; a < used.size(); ++a) {
    EXPECT_GE(used[a], 100);
    EXPECT_LE(used[a], 187);
    for (size_t b = a + 1; b < used.size(); ++b) EXPECT_GT(std::abs(used[a] - used[b]), 2);
  }
  // No room at all: the cursor stays.
  CursorRequest none = Request(2, 0);
  none.LastPriceIndex = 112;
  std::vector<int32_t> fresh;
  EXPECT_EQ(PlaceCursor(none, fresh, random).ErrorText, NotEnoughPointsText);
  EXPECT_TRUE(fresh.empty());
}

TEST(BackTestCursor, NormalizedPlacementTakesZeroCrossingsOnly) {
  foundation::RandomGenerator random(3);
  std::vector<int32_t> used;
  CursorRequest r = Request(1, 0);
  r.Oscillator = [](int32_t B) { return B < 150 ? -1.0 : 1.0; };  // crosses between bars 149 and 150
  EXPECT_EQ(PlaceCursor(r, used, random).Index, 150);
  EXPECT_EQ(PlaceCursor(r, used, random).ErrorText, NotEnoughPointsText);
  r.Oscillator = [](int32_t) { return 2.0; };
  std::vector<int32_t> fresh;
  EXPECT_EQ(PlaceCursor(r, fresh, random).ErrorText, NotEnoughPointsText);
}

TEST(BackTestPass, EachCriterionKindMeasuresTheForecastAfterTheCursor) {
  nn_test::PriceFixture f{{10, 11, 10.5, 12}};
  TBack_Testing_Info s;
  s.Models.resize(1);
  s.Criteria = {{0, 3}, {1, 1}, {2, 3}};
  s.IncrementLBCTimes = 0;
  s.Outputs.push_back(std::make_unique<TStockEventStruct>(f.prices, OutputEventDefinition{}, f.Times()));
  BackTestResults results;
  results.AllocateResults(s);
  const double M = foundation::MissingValue;
  // The target and the two forecasts over indices 0..5, the cursor at 1.
  const std::vector<double> target{0, 1, 2, 1, 3, 9}, net{0, 2, 4, 2, 6, 9}, lin{0, 5, 5, M, 4, 9};
  PassSeries p;
  p.Lbc = 1;
  p.Count = 6;
  p.Target = [&](int32_t, int32_t B) { return target[size_t(B)]; };
  p.Value = [&](int32_t, int32_t Side, int32_t B) { return (Side == 0 ? net : lin)[size_t(B)]; };
  const std::string text = EvaluateCriteria(s, 0, 0, p, results);
  // The net doubles the target: r = 1, deviation (1 + 4 + 1 + 9) / 15 = 1.
  EXPECT_NEAR(results.Result(0, 0, 0, 0, 0).Value1, 1, 1e-12);
  EXPECT_NEAR(results.Result(0, 0, 0, 0, 0).Value2, 1, 1e-12);
  // Next day: both rise from 1 to 2; the linear model stands still (product 0).
  EXPECT_EQ(results.Result(0, 0, 0, 0, 1).Value1, 1);
  EXPECT_EQ(results.Result(0, 0, 1, 0, 1).Value1, 0);
  EXPECT_EQ(results.Result(0, 0, 1, 0, 1).Value2, BTNotMeasured);
  // Coincidence over 1..4: the net follows every step; the linear model's pairs (5,1), (5,2),
  // (4,3) move apart twice after the missing value is left out.
  EXPECT_EQ(results.Result(0, 0, 0, 0, 2).Value1, 100);
  EXPECT_EQ(results.Result(0, 0, 1, 0, 2).Value1, 0);
  EXPECT_EQ(text,
            "<b>NN Model: Correlation (3 bars after LBC)</b> = 1.0000<br>"
            "<b>Linear Model: Correlation (3 bars after LBC)</b> = " +
                foundation::RealToStrFixed(6, 4, results.Result(0, 0, 1, 0, 0).Value1) +
                "<br><b>NN Model: Coincidence (3bars after LBC)</b> = 100.0%"
                "<br><b>Linear Model: Coincidence (3bars after LBC)</b> =   0.0%");
  // A next-day value that is missing leaves the cell unmeasured.
  p.Lbc = 2;
  p.Value = [&](int32_t, int32_t Side, int32_t B) { return Side == 1 && B == 3 ? M : net[size_t(B)]; };
  results.AllocateResults(s);
  EvaluateCriteria(s, 0, 0, p, results);
  EXPECT_EQ(results.Result(0, 0, 1, 0, 1).Value1, BTNotMeasured);
  EXPECT_EQ(results.Result(0, 0, 0, 0, 1).Value1, 1);
}

}  // namespace
