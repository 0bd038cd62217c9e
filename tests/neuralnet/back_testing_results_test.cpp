// The summing-up of a back-testing run: counts, means, chi-square and the best place from the
// result cube, the ranking helpers, and the texts of the result tables.

#include <gtest/gtest.h>

#include "foundation/axes.h"
#include "neuralnet/back_testing_results.h"
#include "neuralnet_test_support.h"

namespace {

using neuralnet::BackTestResults;
using neuralnet::BTResultPair;
using neuralnet::TBack_Testing_Info;
constexpr double U = neuralnet::BTNotMeasured;

class Statistics : public testing::Test {
 protected:
  // Models of the given files, one output, criteria of the given kinds (10 bars each), Positions
  // cursor positions.
  void Make(std::vector<std::string> Files, std::vector<int32_t> Kinds, int32_t Positions) {
    scenario.Models.clear();
    for (const std::string& file : Files) {
      neuralnet::TBT_Model_Info m;
      m.ModelFile = file;
      m.HiddenUnits = 12;
      scenario.Models.push_back(m);
    }
    scenario.Criteria.clear();
    for (int32_t k : Kinds) scenario.Criteria.push_back({k, 10});
    scenario.Outputs.clear();
    scenario.Outputs.push_back(
        std::make_unique<neuralnet::TStockEventStruct>(f.prices, neuralnet::OutputEventDefinition{}, f.Times()));
    scenario.IncrementLBCTimes = Positions - 1;
    results.AllocateResults(scenario);
  }
  // Value1 (and Value2) of model M, side S, criterion C over the positions.
  void Fill(int32_t M, int32_t S, int32_t C, std::vector<double> V1, std::vector<double> V2 = {}) {
    for (size_t i = 0; i < V1.size() && int32_t(i) < results.Positions(); ++i)
      results.Result(M, 0, S, int32_t(i), C) = {V1[i], i < V2.size() ? V2[i] : U};
  }

  nn_test::PriceFixture f{{10, 11, 10.5, 12}};
  TBack_Testing_Info scenario;
  BackTestResults results;
  foundation::GlyphSettings glyphs;
};

TEST_F(Statistics, AllocationLeavesEveryPairUnmeasuredAndEveryLabelEmpty) {
  Make({"a.hyp", "b.hyp"}, {0, 2}, 3);
  for (int32_t m = 0; m < 2; ++m)
    for (int32_t s = 0; s < 2; ++s)
      for (int32_t i = 0; i < 3; ++i)
        for (int32_t c = 0; c < 2; ++c) EXPECT_EQ(results.Result(m, 0, s, i, c), BTResultPair{});
  EXPECT_EQ(results.IncrementLabels, std::vector<std::string>(3));
  EXPECT_FALSE(results.Holds(0, 0, 0, 3, 0));
  EXPECT_FALSE(results.Best.Valid());
}

TEST_F(Statistics, CountsMeansAndChiSquareByCriterionKind) {
  struct Case {
    const char* what;
    int32_t kind;
    std::vector<double> v1, v2;
    int32_t plus, minus;
    double mean1, mean2, chisq;
  } cases[] = {
      {"correlations", 0, {0.3, -0.1, 0.2, 0.0}, {0.5, U, 0.7, U}, 2, 1, 0.1, 0.6, 0.5 * 0.5 / 1.5},
      {"equal counts give no chi-square", 0, {0.3, -0.1, 0.2, -0.4}, {}, 2, 2, 0, U, 0},
      {"more bad than good gives none", 0, {-0.3, -0.1, 0.2}, {}, 1, 2, -0.2 / 3, U, 0},
      {"nothing measured", 0, {U, U}, {}, 0, 0, U, U, 0},
      {"next day: 1 good, any other bad", 1, {1, 0, 1, 1, U}, {}, 3, 1, 0.5, U, 0.5},
      {"coincidence: 50 counts on neither side", 2, {60, 50, 40}, {}, 1, 1, 50, U, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make({"a.hyp"}, {c.kind}, 5);
    Fill(0, 1, 0, c.v1, c.v2);
    results.ComputeStatistics(scenario);
    const neuralnet::BTStatistic& st = results.Stat(0, 0, 1, 0);
    EXPECT_EQ(st.Plus, c.plus);
    EXPECT_EQ(st.Minus, c.minus);
    EXPECT_NEAR(st.Mean1, c.mean1, 1e-12);
    EXPECT_NEAR(st.Mean2, c.mean2, 1e-12);
    EXPECT_NEAR(st.ChiSq, c.chisq, 1e-12);
  }
}

TEST_F(Statistics, FewPositionsRankByTheLargestValueManyByTheChiSquare) {
  // Model 0 has the single largest correlation, model 1 the steadier record.
  for (int32_t positions : {4, 5}) {
    SCOPED_TRACE(positions);
    Make({"a.hyp", "b.hyp"}, {0}, positions);
    Fill(0, 0, 0, {0.9, -0.5, -0.5, 0.1, -0.2});
    Fill(1, 1, 0, {0.2, 0.3, 0.1, 0.4, 0.2});
    results.ComputeStatistics(scenario);
    const neuralnet::BTPlace want = positions == 4 ? neuralnet::BTPlace{0, 0, 0, 0} : neuralnet::BTPlace{1, 0, 1, 0};
    EXPECT_EQ(results.Best, want);
    EXPECT_EQ(results.Stat(want.Model, 0, want.Side, 0).Best, 1);
    EXPECT_EQ(results.Stat(1 - want.Model, 0, 1 - want.Side, 0).Best, 0);
  }
}

TEST_F(Statistics, BestValuesPerModelNameIgnoreCaseAndUnmeasuredRecords) {
  Make({"a.hyp", "A.HYP", "b.hyp"}, {0}, 5);
  Fill(0, 0, 0, {0.3, 0.2, 0.1, 0.4, 0.5}, {0.9, 0.8, 0.7, 0.6, 0.5});    // chi 2.5, mean 0.3, dev 0.7
  Fill(1, 1, 0, {0.6, -0.1, 0.6, 0.6, 0.6}, {0.2, 0.2, 0.2, 0.2, 0.2});   // chi 0.9, mean 0.46, dev 0.2
  Fill(2, 0, 0, {0.9, 0.9, 0.9, 0.9, 0.9});
  results.ComputeStatistics(scenario);
  EXPECT_NEAR(results.BestValue(scenario, "a.hyp", neuralnet::MeasureChiSq, glyphs), 2.5, 1e-12);
  EXPECT_NEAR(results.BestValue(scenario, "a.hyp", neuralnet::MeasureCorrelation, glyphs), 0.46, 1e-12);
  EXPECT_NEAR(results.BestValue(scenario, "a.hyp", neuralnet::MeasureDeviation, glyphs), 0.2, 1e-12);
  EXPECT_EQ(results.BestValue(scenario, "none.hyp", neuralnet::MeasureCorrelation, glyphs), -10000);

  neuralnet::BTRanked first, second;
  results.BestTwo(scenario, "A.hyp", neuralnet::MeasureDeviation, glyphs, first, second);
  EXPECT_EQ(first.Place, (neuralnet::BTPlace{1, 0, 1, 0}));
  EXPECT_EQ(second.Place, (neuralnet::BTPlace{0, 0, 0, 0}));
  EXPECT_NEAR(second.Value, 0.7, 1e-12);
  // The unmeasured sides of b.hyp rank nowhere: only its net has a second best to miss.
  results.BestTwo(scenario, "b.hyp", neuralnet::MeasureCorrelation, glyphs, first, second);
  EXPECT_EQ(first.Place, (neuralnet::BTPlace{2, 0, 0, 0}));
  EXPECT_FALSE(second.Place.Valid());
}

TEST_F(Statistics, CellTextsNameSideRegimeCriterionAndMeasure) {
  Make({"a.hyp"}, {0, 1}, 5);
  scenario.Models[0].ModelRegime = 1;
  scenario.Models[0].ModelBars = 250;
  results.AllocateResults(scenario);
  Fill(0, 0, 0, {0.3, -0.1, 0.2, 0.0});
  Fill(0, 1, 1, {1, 1, 0});
  results.ComputeStatistics(scenario);
  struct Case {
    int measure, criterion, side;
    double x;
    const char* text;
  } cases[] = {
      {0, 0, 0, 0.16667, "Neural Net (12 hidden)<br>train 250 bars before LBC<br>forecast on 10 bars<br>Chi Sq=  0.2 (+2/-1)"},
      {1, 0, 0, 0.1, "Neural Net (12 hidden)<br>train 250 bars before LBC<br>forecast on 10 bars<br>Av. Correlation=0.1000 (+2/-1)"},
      {2, 0, 0, 0.25, "Neural Net (12 hidden)<br>train 250 bars before LBC<br>forecast on 10 bars<br>Norm. Deviation=0.2500"},
      {0, 1, 1, 0.33333, "Linear Model<br>train 250 bars before LBC<br>Next Day Forecast<br>Chi Sq=0.3333 (+2/-1)"},
      {1, 1, 1, 0.33333, "Linear Model<br>train 250 bars before LBC<br>Next Day Forecast"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(neuralnet::CellText(scenario, results, c.measure, 0, c.x, c.criterion, c.side, 0), c.text);
  scenario.Models[0].ModelRegime = 2;
  scenario.Models[0].ModelSmoothing = 7.125;
  EXPECT_EQ(neuralnet::CellText(scenario, results, 2, 0, 0.25, 0, 1, 0),
            "Linear Model<br>multiframe sm=7.13<br>forecast on 10 bars<br>Norm. Deviation=0.2500");
}

std::vector<BTResultPair> Column(std::vector<double> V1, std::vector<double> V2 = {}) {
  std::vector<BTResultPair> c;
  for (size_t i = 0; i < V1.size(); ++i) c.push_back({V1[i], i < V2.size() ? V2[i] : U});
  return c;
}

TEST(ResultGrid, PlusMinusRowCarriesTheChiSquareFromThirtySixPositionsOn) {
  struct Case {
    int32_t yes, no;
    const char* text;
  } cases[] = {{20, 16, "+20 / -16 ChSq=0.2"}, {20, 15, "+20 / -15"}, {0, 0, "+0 / -0"}, {12, 30, "+12 / -30 ChSq=3.9"}};
  for (const Case& c : cases) {
    std::vector<double> v(size_t(c.yes), 1.0);
    v.insert(v.end(), size_t(c.no), 0.0);
    v.push_back(U);
    const neuralnet::BTColumnCounts n = neuralnet::CountColumn(1, Column(v));
    EXPECT_EQ(neuralnet::PlusMinusText(n), c.text);
  }
  const neuralnet::BTColumnCounts coincidences = neuralnet::CountColumn(2, Column({60, 50, 40, U}));
  EXPECT_EQ(neuralnet::PlusMinusText(coincidences), "+1 / -1");
}

TEST(ResultGrid, AverageAndValueCellsByKind) {
  const std::string red(1, foundation::CodeRed), blue(1, foundation::CodeBlue);
  EXPECT_EQ(neuralnet::AverageText(0, Column({0.3, -0.1, 0.2, 0.0, U}, {0.5, 0, 0.7})), red + "r=0.100 dev=0.6000");
  EXPECT_EQ(neuralnet::AverageText(0, Column({-0.3, 0.1})), blue + "r=-0.100");
  EXPECT_EQ(neuralnet::AverageText(2, Column({60, 40}, {0.5})), red + "r=50.000");
  EXPECT_EQ(neuralnet::AverageText(0, Column({U, U})), "");
  struct Case {
    int32_t kind;
    BTResultPair pair;
    std::string text;
  } cases[] = {
      {0, {0.3456, 0.25}, red + "r=0.346 dev=0.250"},
      {0, {-0.1, 0}, blue + "r=-0.100"},
      {0, {0, U}, "r=0.000"},
      {0, {U, 0.2}, ""},
      {1, {1, U}, red + "Yes"},
      {1, {0, U}, blue + "No"},
      {2, {62.25, U}, red + "62.3%"},
      {2, {50, U}, "50.0%"},
      {2, {7.5, U}, blue + "7.5%"},
  };
  for (const Case& c : cases) EXPECT_EQ(neuralnet::ValueCellText(c.kind, c.pair), c.text);
}

}  // namespace
