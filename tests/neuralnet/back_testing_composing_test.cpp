// What the scenario editor composes: the bar counts typed into its dialogs, the models of two
// checked names over three counts, the criteria of each kind, the needs text and the rule that
// lets a scenario run.

#include <gtest/gtest.h>

#include "neuralnet/back_testing_composing.h"
#include "neuralnet_test_support.h"

namespace {

using namespace neuralnet;

TEST(BarCounts, WordsSeparatedByBlanksCommasAndSemicolonsAboveTheLeast) {
  const struct {
    const char* text;
    int32_t least;
    std::vector<int32_t> counts;
  } cases[] = {
      {"500, 1000; 2000", 2, {500, 1000, 2000}},
      {"1 2 x 30", 2, {2, 30}},
      {"1 2 x 30", 1, {1, 2, 30}},
      {"  ,;; 40;;", 1, {40}},
      {"-5 0 7.5 12a 99999999999", 1, {}},
      {"", 1, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBarCounts(c.text, c.least), c.counts) << c.text;
}

TEST(ComposedModels, EveryNameWithEveryBarCountInOrderAndOneCountForAllBars) {
  TBT_Model_Info t;
  t.TrainSteps = 3000;
  t.HiddenUnits = 12;
  const std::vector<std::string> names{"a.hyp", "Spectral NN Model"};
  const std::vector<int32_t> bars = ParseBarCounts("500, 1000; 2000", 2);
  t.ModelRegime = 1;
  const std::vector<TBT_Model_Info> last = ComposeModels(t, names, bars);
  const std::vector<std::pair<std::string, int32_t>> expected{{"a.hyp", 500},
                                                              {"a.hyp", 1000},
                                                              {"a.hyp", 2000},
                                                              {"Spectral NN Model", 500},
                                                              {"Spectral NN Model", 1000},
                                                              {"Spectral NN Model", 2000}};
  ASSERT_EQ(last.size(), expected.size());
  for (size_t i = 0; i < last.size(); ++i) {
    EXPECT_EQ(last[i].ModelFile, expected[i].first) << i;
    EXPECT_EQ(last[i].ModelBars, expected[i].second) << i;
    EXPECT_EQ(last[i].TrainSteps, 3000);
    EXPECT_EQ(last[i].HiddenUnits, 12);
  }
  t.ModelRegime = 0;
  const std::vector<TBT_Model_Info> all = ComposeModels(t, names, bars);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].ModelBars, 500);
  EXPECT_EQ(all[1].ModelFile, "Spectral NN Model");
  EXPECT_EQ(all[1].ModelBars, 500);
  EXPECT_TRUE(ComposeModels(t, names, {}).empty());
}

TEST(ComposedCriteria, OneForTheNextBarKindElseOnePerCount) {
  const std::vector<int32_t> bars{5, 10, 30};
  EXPECT_EQ(ComposeCriteria(0, bars), (std::vector<BTCriterion>{{0, 5}, {0, 10}, {0, 30}}));
  EXPECT_EQ(ComposeCriteria(1, bars), (std::vector<BTCriterion>{{1, 5}}));
  EXPECT_EQ(ComposeCriteria(2, bars), (std::vector<BTCriterion>{{2, 5}, {2, 10}, {2, 30}}));
  EXPECT_TRUE(ComposeCriteria(1, {}).empty());
}

class ScenarioToRun : public testing::Test {
 protected:
  ScenarioToRun() {
    s.Criteria = {{0, 5}, {1, 1}};
    s.IncrementLBCTimes = 5;
    s.IncrementShift = 20;
    TBT_Model_Info m;
    m.ModelFile = CurrentModelName;
    s.Models = {m};
  }
  nn_test::PriceFixture f{{10, 11, 10.5, 12}};
  TBack_Testing_Info s;
};

TEST_F(ScenarioToRun, NeedsTextInEachModeAndAgainstTheAvailablePoints) {
  const struct {
    uint8_t mode;
    int32_t available;
    const char* text;
    bool shortOf;
  } cases[] = {
      {0, 200, "Needs 105 testing points, available 200", false},
      {0, 104, "Not enough test points. Needs 105 testing points, available 104", true},
      {1, 200, "Needs ~ 50 testing points, available 200", false},
      {2, 40, "Not enough test points. Needs 50 testing points, available 40", true},
  };
  for (const auto& c : cases) {
    s.LBCShiftMode = c.mode;
    const ScenarioNeeds n = NeedsOf(s, c.available);
    EXPECT_EQ(n.Text, c.text);
    EXPECT_EQ(n.Short, c.shortOf) << c.text;
    EXPECT_TRUE(n.Missing.empty());
  }
}

TEST_F(ScenarioToRun, RunsOnlyWithOutputsModelsAndCriteriaInEveryMode) {
  // No outputs: refused in every mode, however many points there are.
  for (uint8_t mode : {0, 1, 2}) {
    s.LBCShiftMode = mode;
    EXPECT_FALSE(CanExecute(s, NeedsOf(s, 1000))) << int(mode);
  }
  s.Outputs.push_back(std::make_unique<TStockEventStruct>(f.prices, OutputEventDefinition{}, f.Times()));
  s.LBCShiftMode = 0;
  EXPECT_TRUE(CanExecute(s, NeedsOf(s, 1000)));
  EXPECT_FALSE(CanExecute(s, NeedsOf(s, 10)));  // too few points with the constant shift
  s.LBCShiftMode = 2;
  EXPECT_TRUE(CanExecute(s, NeedsOf(s, 10)));
  const std::vector<BTCriterion> criteria = s.Criteria;
  s.Criteria.clear();
  EXPECT_FALSE(CanExecute(s, NeedsOf(s, 1000)));
  s.Criteria = criteria;
  s.Models.clear();
  EXPECT_FALSE(CanExecute(s, NeedsOf(s, 1000)));
}

}  // namespace
