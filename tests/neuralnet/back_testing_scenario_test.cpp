// The back-testing scenario: its file written and read back, the refusal of a bad line, the
// counts a run derives from it, and the texts of its models and criteria.

#include <gtest/gtest.h>

#include <limits>

#include "foundation/program_files.h"
#include "models_test_support.h"
#include "neuralnet/back_testing_scenario.h"
#include "neuralnet_test_support.h"
#include "support/test_support.h"

namespace {

using neuralnet::BTCriterion;
using neuralnet::TBack_Testing_Info;
using neuralnet::TBT_Model_Info;

// Every value lies inside the ranges the loader accepts, so a scenario built from this model loads
// without complaint. TrainSteps (2000) and RetrainSteps (500) differ on purpose of the tests that
// must tell which of the two was used.
TBT_Model_Info ModelNamed(const std::string& Name, int32_t Regime = 1) {
  TBT_Model_Info m;
  m.ModelFile = Name;
  m.ModelRegime = Regime;
  m.ModelBars = 300;
  m.TrainSteps = 2000;
  m.RetrainSteps = 500;
  m.HiddenUnits = 16;
  m.ModelKind = 1;
  m.ModelSmoothing = 7.5;
  return m;
}

// Each test starts from the same scenario of two models, one criterion and one output, and
// rewrites the same file in Lib, so no test may rely on what another left there.
class Scenario : public testing::Test {
 protected:
  Scenario() {
    // The first name is a file in Lib. The second is a special model, which needs no file and
    // whose name is matched and printed without regard to case.
    scenario.Models = {ModelNamed("planets.hyp"), ModelNamed("Spectral NN Model@x", 2)};
    scenario.Models[1].RangeOptions.LastBars = 640;
    scenario.Models[1].TrainingOptions.Orb = 12;
    scenario.Criteria = {BTCriterion{0, 5}};
    scenario.About = {"First line", "Вторая строка"};
    neuralnet::OutputEventDefinition d;
    d.CriticalChange = 0.02;
    scenario.Outputs.push_back(std::make_unique<neuralnet::TStockEventStruct>(f.prices, d, f.Times()));
  }
  // The option groups of the fixture are handed in as starting values: a model line that carries
  // no options of its own takes them from here.
  foundation::Outcome Load(TBack_Testing_Info& Into, const std::string& Path) {
    return Into.LoadScenario(Path, f.prices, f.Times(), spectrum, astro);
  }

  // Declared ahead of the scenario, so the prices its outputs are built from are destroyed after
  // the scenario that owns those outputs.
  nn_test::PriceFixture f{{10, 11, 10.5, 12}};
  TBack_Testing_Info scenario;
  foundation::SpectrumModelOptions spectrum;
  foundation::CompositeCriteria astro;
  std::string path = foundation::ProgramFolder("Lib") + "test.bt";
};

TEST_F(Scenario, FileWritesItsKeysAndReadsBackTheSame) {
  ASSERT_TRUE(scenario.SaveScenario(path).ok());
  const foundation::TSpecIniFile ini(path);
  // One output was added in the constructor, and this count follows scenario.Outputs.
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "Count", 0), 1);
  EXPECT_EQ(ini.ReadString("BT_OPTIONS", "BT_InputL_Count", ""), "2");
  EXPECT_EQ(ini.ReadString("BT_OPTIONS", "BT_Criteria_Count", ""), "1");
  EXPECT_EQ(ini.ReadString("BT_OPTIONS", "BT_Test_0", ""), "0;5");
  // The fixture sets neither increment value, so 5 and 20 are the defaults of a new scenario; the
  // bar counts further down build on them.
  EXPECT_EQ(ini.ReadString("BT_OPTIONS", "BT_IncrementLBCTimes", ""), "5");
  EXPECT_EQ(ini.ReadString("BT_OPTIONS", "BT_IncrimentShift", ""), "20");
  // A ~ stands before each line of the text, the first included, so the lines can be split again
  // on reading.
  EXPECT_EQ(ini.ReadString("BT_OPTIONS", "BT_Info_ABOUT", ""), "~First line~Вторая строка");
  // The order is file, regime, bars, steps, hidden units, kind, retraining steps, smoothing, then
  // the options, parted by \x01. The 47 characters end at the second \x01. The literal is split
  // because the digits of 1000 would otherwise be read as part of the hex escape.
  EXPECT_EQ(ini.ReadString("BT_OPTIONS", "BT_InputL_0", "").substr(0, 47),
            "planets.hyp;1;300;2000;16;1;500;7.50000;1\x01" "1000\x01");

  TBack_Testing_Info back;
  // A value that differs from the file's 20 shows that loading overwrites what the object held.
  back.IncrementShift = 99;
  ASSERT_TRUE(Load(back, path).ok());
  EXPECT_EQ(back.Models, scenario.Models);
  EXPECT_EQ(back.Criteria, scenario.Criteria);
  EXPECT_EQ(back.About, scenario.About);
  EXPECT_EQ(back.IncrementShift, 20);
  EXPECT_EQ(back.RandomizeBeforeTraining, 1);
  EXPECT_EQ(back.ScenarioFile, path);
  ASSERT_EQ(back.Outputs.size(), 1u);
  // The comparison is exact: the text form of 0.02 must read back as the very same double.
  EXPECT_EQ(back.Outputs[0]->Definition.CriticalChange, 0.02);
}

// A good scenario is loaded into kept first; each bad file is then loaded over it, and nothing of
// it may get through, not even the fields read before the bad one.
TEST_F(Scenario, ABadLineIsReportedAndTheScenarioStays) {
  ASSERT_TRUE(scenario.SaveScenario(path).ok());
  TBack_Testing_Info kept;
  ASSERT_TRUE(Load(kept, path).ok());
  struct Case {
    const char* key;
    const char* value;
    const char* reason;
  };
  // A reason need only occur in the message, so some cases give just its tail. Several values sit
  // one step past a limit: 99 retraining steps against 100, 2 hidden units against 3, kind 3
  // against 2. The 256 has a zero low byte, so a check made after narrowing to eight bits would
  // let it pass.
  const Case cases[] = {
      {"BT_InputL_1", "other.hyp;1;x;100;8;0;100;5;;", "\"x\" (bars) is not a valid integer value"},
      {"BT_InputL_0", "other.hyp;;", "\"\" (regime) is not a valid integer value"},
      {"BT_Test_0", "0;five", "\"five\" (criterion bars) is not a valid integer value"},
      // Beyond the editor's ranges: the run's counts would overflow.
      {"BT_IncrementLBCTimes", "2147483647", "\"2147483647\" (increment LBC times) is outside 0..500"},
      {"BT_IncrementLBCTimes", "-1", "is outside 0..500"},
      {"BT_IncrimentShift", "0", "is outside 1..1000"},
      {"BT_Normalize_LBC", "256", "is outside 0..2"},
      {"BT_Test_0", "0;2147483647", "\"2147483647\" (criterion bars) is outside 1..10000000"},
      {"BT_Test_0", "3;5", "(criterion kind) is outside 0..2"},
      {"BT_InputL_0", "a.hyp;3;300;2000;16;1;500;5;;", "(regime) is outside 0..2"},
      {"BT_InputL_0", "a.hyp;1;-5;2000;16;1;500;5;;", "(bars) is outside 0..10000000"},
      {"BT_InputL_0", "a.hyp;1;300;2147483647;16;1;500;5;;", "(steps) is outside 100..1000000"},
      {"BT_InputL_0", "a.hyp;1;300;2000;2;1;500;5;;", "(hidden units) is outside 3..10000"},
      {"BT_InputL_0", "a.hyp;1;300;2000;16;3;500;5;;", "(model kind) is outside 0..2"},
      {"BT_InputL_0", "a.hyp;1;300;2000;16;1;99;5;;", "(retraining steps) is outside 100..1000000"},
      // A model is an events file inside Lib.
      {"BT_InputL_0", "../planets.hyp;1;300;2000;16;1;500;5;;",
       "\"../planets.hyp\" (model file) is not a file name inside Lib"},
      {"BT_InputL_1", "/etc/planets.hyp;1;300;2000;16;1;500;5;;", "is not a file name inside Lib"},
      {"BT_InputL_1", "..\\..\\planets.hyp;1;300;2000;16;1;500;5;;", "is not a file name inside Lib"},
      {"BT_InputL_1", "C:planets.hyp;1;300;2000;16;1;500;5;;", "is not a file name inside Lib"},
  };
  for (const Case& c : cases) {
    foundation::TSpecIniFile ini(path);
    ini.WriteString("BT_OPTIONS", c.key, c.value);
    // The change must be on disk before Load, which opens the file by its path.
    ASSERT_TRUE(ini.UpdateFile().ok());
    const std::string bad = path;
    const foundation::Outcome o = Load(kept, bad);
    EXPECT_EQ(o.code(), neuralnet::ScenarioBadField) << c.key;
    EXPECT_NE(o.message().find(std::string(c.reason)), std::string::npos) << o.message();
    // The message has to quote the whole key=value pair and name the file, so the user can find
    // the line to mend.
    EXPECT_NE(o.message().find(std::string(c.key) + "=" + c.value), std::string::npos) << o.message();
    EXPECT_NE(o.message().find("test.bt"), std::string::npos) << o.message();
    EXPECT_EQ(kept.Models, scenario.Models) << c.key;
    EXPECT_EQ(kept.Criteria, scenario.Criteria) << c.key;
    EXPECT_EQ(kept.IncrementLBCTimes, 5) << c.key;
    EXPECT_EQ(kept.LBCShiftMode, 0) << c.key;
    // Saving the good scenario again removes the bad value, so the next case fails by its own key
    // alone.
    ASSERT_TRUE(scenario.SaveScenario(path).ok());
  }
  // A smoothing that is no number reads as 5.0; the option groups start from the current ones.
  TBT_Model_Info m;
  std::string failed;
  astro.Orb = 33;
  // The text stops after the smoothing and has no option groups, so Orb can come only from the 33
  // just set in astro.
  ASSERT_TRUE(neuralnet::ModelFromText(m, "a.hyp;0;10;100;8;2;100;smooth", spectrum, astro, failed));
  EXPECT_EQ(m.ModelSmoothing, 5.0);
  EXPECT_EQ(m.TrainingOptions.Orb, 33);
  EXPECT_EQ(m.ModelKind, 2);
}

TEST_F(Scenario, CountsARunDerivesFromTheScenario) {
  scenario.Criteria = {BTCriterion{0, 5}, BTCriterion{1, 1}};
  // The longest criterion (5 bars) plus 5 increments of 20 bars gives 105. In shift mode 1 an
  // increment counts as 9 bars instead, which gives 50.
  EXPECT_EQ(scenario.BarsNeeded(), 5 + 5 * 20);
  scenario.LBCShiftMode = 1;
  EXPECT_EQ(scenario.BarsNeeded(), 5 + 5 * 9);
  scenario.Criteria.push_back(BTCriterion{2, 8});
  EXPECT_EQ(scenario.MaxForecastBars(), 8);
  EXPECT_FALSE(scenario.IsEmpty());
  // One model of a kind other than 2 is enough for a net; only when all are of kind 2 does the
  // answer turn false.
  EXPECT_TRUE(scenario.UsesNet());
  for (TBT_Model_Info& m : scenario.Models) m.ModelKind = 2;
  EXPECT_FALSE(scenario.UsesNet());

  struct Steps {
    int32_t increment;
    uint8_t randomize, mode;
    int32_t steps;
  };
  // The short retraining of 500 steps needs three things at once: an increment after the first, no
  // randomizing and shift mode 0. Changing any one of them brings back the full 2000.
  for (const Steps s : {Steps{0, 0, 0, 2000}, Steps{2, 0, 0, 500}, Steps{2, 1, 0, 2000},
                        Steps{2, 0, 2, 2000}, Steps{2, 0, 1, 2000}}) {
    scenario.CurrentModel = 0;
    scenario.CurrentIncrement = s.increment;
    scenario.RandomizeBeforeTraining = s.randomize;
    scenario.LBCShiftMode = s.mode;
    EXPECT_EQ(scenario.StepsForCurrentModel(), s.steps) << s.increment << int(s.randomize) << int(s.mode);
  }

  // Lib/planets.hyp is missing until written; the special and the current models are no files.
  scenario.Models.push_back(ModelNamed("Current Model"));
  // Each missing name is followed by a semicolon, the last one too. This check must come before
  // the file is written below.
  EXPECT_EQ(scenario.MissingModelFiles(), "planets.hyp;");
  models::TEvList model;
  for (int k = 0; k < 3; ++k) model.AddEvent(models_test::ConstantEvent(), std::nullopt, {1, 1e10, 1e10, 2.7});
  ASSERT_TRUE(model.SaveToFile(foundation::ProgramFolder("Lib") + "planets.hyp", "").ok());
  EXPECT_EQ(scenario.MissingModelFiles(), "");
  // The estimate is events times training steps times hidden units: 3 * 2000 * 16 = 96000. The
  // special models have no file to count events in, so fixed numbers, 320 and 500, take that
  // place.
  EXPECT_EQ(scenario.ModelWorkEstimate(scenario.Models[0]), int64_t{3} * 2000 * 16);
  EXPECT_EQ(scenario.ModelWorkEstimate(ModelNamed("spectral nn model")), int64_t{320} * 2000 * 16);
  EXPECT_EQ(scenario.ModelWorkEstimate(ModelNamed("Current Model")), int64_t{500} * 2000 * 16);

  // The models are still there: a scenario without criteria counts as empty all the same.
  scenario.Criteria.clear();
  EXPECT_TRUE(scenario.IsEmpty());
}

// Values on the limits themselves must load, mostly the upper ones; RetrainSteps takes the lower
// one, 100. The second half sets fields directly, past the loader's checks, to reach numbers
// beyond those limits.
TEST_F(Scenario, TheEditorsBoundsLoadAndTheEstimatesCannotOverflow) {
  TBT_Model_Info edge = ModelNamed("edge.hyp", 2);
  edge.ModelBars = 10'000'000;
  edge.TrainSteps = 1'000'000;
  edge.RetrainSteps = 100;
  edge.HiddenUnits = 10'000;
  edge.ModelKind = 2;
  scenario.Models.push_back(edge);
  scenario.Criteria = {BTCriterion{2, 10'000'000}, BTCriterion{0, 1}};
  scenario.IncrementLBCTimes = 500;
  scenario.IncrementShift = 1000;
  ASSERT_TRUE(scenario.SaveScenario(path).ok());
  TBack_Testing_Info back;
  ASSERT_TRUE(Load(back, path).ok());
  EXPECT_EQ(back.Models, scenario.Models);
  EXPECT_EQ(back.Criteria, scenario.Criteria);
  // 10,000,000 + 500 * 1000 = 10,500,000, which still fits easily into 32 bits.
  EXPECT_EQ(back.BarsNeeded(), 10'000'000 + 500 * 1000);

  // Values no file can give any longer still give no overflow.
  const int32_t most = std::numeric_limits<int32_t>::max();
  back.IncrementLBCTimes = most;
  back.Criteria = {BTCriterion{0, most}};
  // The true sum, most + most * 1000, is far beyond 32 bits, so the result stops at the largest
  // value instead of wrapping to a negative one.
  EXPECT_EQ(back.BarsNeeded(), most);
  TBT_Model_Info big = ModelNamed("Current Model");
  big.TrainSteps = big.HiddenUnits = most;
  // 500 * most * most is about 2.3e21, against a 64-bit limit of about 9.2e18. The result stops at
  // the limit on the side of its sign, as the negative step count below shows.
  EXPECT_EQ(back.ModelWorkEstimate(big), std::numeric_limits<int64_t>::max());
  big.TrainSteps = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(back.ModelWorkEstimate(big), std::numeric_limits<int64_t>::min());

  // A name that leads out of Lib is read from nowhere, even where such a file exists.
  models::TEvList model;
  model.AddEvent(models_test::ConstantEvent(), std::nullopt, {1, 1e10, 1e10, 2.7});
  // The file is placed one folder above Lib, exactly where the name below leads. Were it read, its
  // single event would give an estimate of 32000 and not 0.
  ASSERT_TRUE(model.SaveToFile(foundation::ProgramFolder() + "outside.hyp", "").ok());
  back.Models = {ModelNamed("../outside.hyp")};
  EXPECT_EQ(back.MissingModelFiles(), "../outside.hyp;");
  EXPECT_EQ(back.ModelWorkEstimate(back.Models[0]), 0);
}

TEST_F(Scenario, TextsOfModelsAndCriteria) {
  const TBT_Model_Info& plain = scenario.Models[0];
  const foundation::GlyphSettings& glyphs = models_test::TestGlyphs();
  // The second argument picks the form: 1 is plain text, 0 puts control characters around the
  // name, 2 is the short form, and 101, 102 and 1001 give single parts. An unknown number gives
  // three asterisks.
  EXPECT_EQ(neuralnet::ModelInfoText(plain, 1, glyphs),
            "planets.hyp (nn train 300 bars before LBC 2000 steps) (16 hidden; NN)");
  EXPECT_EQ(neuralnet::ModelInfoText(plain, 0, glyphs),
            "\x02\x15planets.hyp\x05 (nn train 300 bars before LBC 2000 steps) (16 hidden; NN)");
  EXPECT_EQ(neuralnet::ModelInfoText(plain, 2, glyphs), "planets.hyp ;h16;bi=300");
  EXPECT_EQ(neuralnet::ModelInfoText(plain, 101, glyphs), "16 hidden");
  EXPECT_EQ(neuralnet::ModelInfoText(plain, 102, glyphs), " 300 before LBC<br> train 2000 steps");
  EXPECT_EQ(neuralnet::ModelInfoText(plain, -1, glyphs), "***");
  const TBT_Model_Info& spectral = scenario.Models[1];
  const std::string summary = foundation::SpectrumModelSummary(spectral.RangeOptions, glyphs);
  // The special model's name is printed in lower case, and its smoothing, with two decimals,
  // stands where a file model shows its bars.
  EXPECT_EQ(neuralnet::ModelInfoText(spectral, 2, glyphs), "spectral nn model@x (" + summary + ") ;h16;sm=7.50");
  EXPECT_EQ(neuralnet::ModelInfoText(spectral, 1001, glyphs), "spectral nn model@x<br> (" + summary + ")");

  EXPECT_EQ(neuralnet::CriterionText({0, 5}, true), "Correlation 5 bars after LBC");
  // With false the marks around the leading words stay in the text; with true they are left out.
  // Kind 1 names the next trade day and shows no bar count.
  EXPECT_EQ(neuralnet::CriterionText({1, 1}, false), "\x02\x15Next trade day\x05 price movement");
  EXPECT_EQ(neuralnet::CriterionText({2, 3}, true), "Coincidence 3 bars after LBC");
  // A kind past the last known one gives an empty text, not an error.
  EXPECT_EQ(neuralnet::CriterionText({3, 3}, true), "");
}

}  // namespace
