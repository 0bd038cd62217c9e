// The operations scripts call on a neural-net window: the regime setters against the window's
// own cursor, the colours sent to the host, the criteria and outputs read from files and texts,
// the linear model alone, and the train-verify-retrain run.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>

#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "neuralnet/net_outputs.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_window.h"
#include "nn_window_test_support.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace neuralnet;
using testing_support::Find;

// Opens a real neural-net window for each test, gives it one output and then the planted criteria,
// and checks what its script-facing operations leave behind. The tests act through frame() and
// read the result from the workspace, from child widgets found by name, or from the fixture's
// profile, whose training end is the cursor. Several of them first put a field into a state the
// operation must change, so that a call that did nothing would be noticed.
class NNOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    host = ShowNeuralNet(w.Links(), QFont());
    OutputEventDefinition d;
    d.FullName = "Price goes up 0.00 %";
    frame().SetOutput(d);
    frame().TakeCriteria(w.PlantedCriteria());
  }
  // Deletes whatever OpenNeuralNetWindows() reports, so host needs no delete of its own. The
  // windows go here, before the member w, on whose links they were built, is destroyed.
  void TearDown() override {
    for (TWWQV_NN* h : OpenNeuralNetWindows()) delete h;
    testing_support::Settle();
  }
  TTQV_NN_Window& frame() { return *host->Frame(); }
  // Looked up afresh on each call, so it follows the training end if an operation moves it.
  int32_t LbcIndex() { return frame().Workspace().LbcIndexOf(w.profile->TrainingEnd()); }

  nn_test::WindowFixture w;
  TWWQV_NN* host = nullptr;
};

TEST_F(NNOperations, TheLastBarsRegimeFallsBackAgainstTheWindowsOwnCursor) {
  const int32_t L = LbcIndex();
  // With L above 50, L - 1 cannot equal the fallback of 20, so the first case can tell a kept
  // count from a replaced one.
  ASSERT_GT(L, 50);
  // A count is kept only while it is below the cursor's index. With L = 200, 199 stays 199, while
  // 200 and 300 both become 20. A fallback of -1 switches the replacement off, so 300 stays 300.
  const struct {
    int32_t n, fallback, bars;
  } cases[] = {{L - 1, 20, L - 1}, {L, 20, 20}, {L + 100, 20, 20}, {L + 100, -1, L + 100}};
  for (const auto& c : cases) {
    frame().SetLastBarsRegime(c.n, c.fallback);
    EXPECT_EQ(frame().Workspace().Regime.RegimeKind, RegimeLastBars);
    EXPECT_EQ(frame().Workspace().Regime.RegimeBars, c.bars) << c.n << ", " << c.fallback << " with the cursor at " << L;
  }
  // A value to lose: passing MissingValue as the smoothing must leave this 4 alone.
  frame().Workspace().Regime.Smoothing = 4;
  frame().SetMultiframeRegime(foundation::MissingValue);
  EXPECT_EQ(frame().Workspace().Regime.RegimeKind, RegimeMultiframe);
  EXPECT_EQ(frame().Workspace().Regime.Smoothing, 4);
  frame().SetRegime(RegimeLastBars, 300, 9, 7);
  EXPECT_EQ(frame().Workspace().Regime.RegimeBars, 300);
  EXPECT_EQ(frame().Workspace().Regime.Smoothing, 9);
  // The hidden units go to the net's header, while the bars and smoothing go to the regime.
  EXPECT_EQ(frame().Workspace().Net->Header.Hidden1, 7);
}

TEST_F(NNOperations, OutputColoursKeepWhatIsMinusOneAndTheHostTakesTheColour) {
  TStockEventStruct& out = *frame().Workspace().Outputs[0];
  const int32_t nn = out.NNColor, lin = out.LinColor;
  // Flipping the 24 colour bits guarantees a value other than nn, so the frame colour can match
  // below only if the call sets it, even when both arguments are -1.
  frame().FrameColor = nn ^ 0xFFFFFF;
  frame().SetOutputColors(-1, -1);
  EXPECT_EQ(out.NNColor, nn);
  EXPECT_EQ(out.LinColor, lin);
  EXPECT_EQ(frame().FrameColor, nn) << "the host was not told the colour";
  frame().SetOutputColors(0x0000FF, -1);
  EXPECT_EQ(out.NNColor, 0x0000FF);
  EXPECT_EQ(out.LinColor, lin);
  EXPECT_EQ(frame().FrameColor, 0x0000FF);
}

TEST_F(NNOperations, CriteriaAndOutputsComeFromFilesThatReadAndNothingChangesOtherwise) {
  const int32_t criteria = frame().Workspace().Criteria.Count();
  EXPECT_FALSE(frame().LoadCriteriaFile(testing_support::TestHome() + "missing.hyp"));
  EXPECT_FALSE(frame().LoadOutputsFile(testing_support::TestHome() + "missing.nn_out"));
  EXPECT_EQ(frame().Workspace().Criteria.Count(), criteria);
  EXPECT_EQ(frame().Workspace().OutputCount(), 1);

  const std::string file = testing_support::TestHome() + "criteria.hyp";
  models::TEvList one = w.PlantedCriteria();
  ASSERT_TRUE(one.SaveToFile(file, "").ok());
  // Raised by hand so that the false expected below must come from the load.
  frame().Workspace().EventsReady = true;
  ASSERT_TRUE(frame().LoadCriteriaFile(file));
  EXPECT_EQ(frame().Workspace().Criteria.Count(), one.Count());
  EXPECT_FALSE(frame().Workspace().EventsReady) << "the inputs must be computed again";

  // The same criteria as one text of a script.
  const foundation::Result<std::string> text = one.SaveToText("");
  ASSERT_TRUE(text.ok());
  // Emptied first; otherwise the count would match even if the text were never read.
  frame().TakeCriteria(models::TEvList{});
  ASSERT_TRUE(frame().LoadCriteriaText(text.value()));
  EXPECT_EQ(frame().Workspace().Criteria.Count(), one.Count());

  const std::string outputs = testing_support::TestHome() + "outs.nn_out";
  ASSERT_TRUE(WriteOutputsFile(outputs, frame().Workspace().Outputs).ok());
  // The file holds the one output already in the window, so a count of 1 afterwards shows that
  // loading replaces the outputs and does not append.
  ASSERT_TRUE(frame().LoadOutputsFile(outputs));
  EXPECT_EQ(frame().Workspace().OutputCount(), 1);
}

TEST_F(NNOperations, TheLinearModelAloneAndTheCheckedOutputs) {
  frame().UseLinearModelOnly();
  EXPECT_EQ(frame().Workspace().Net->Header.TrainNet, 0);
  EXPECT_EQ(frame().Workspace().Net->Header.TrainLinear, 1);
  EXPECT_FALSE(Find<QCheckBox>(&frame(), "CheckBox_Show_NN")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(&frame(), "CheckBox_Show_BB")->isChecked());
  auto* list = Find<QListWidget>(&frame(), "CheckListBox1");
  ASSERT_EQ(list->count(), 1);
  // The argument lists the rows to check, and rows left out are unchecked: {} clears row 0 and {0}
  // checks it.
  frame().SetCheckedItems({});
  EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
  frame().SetCheckedItems({0});
  EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
}

TEST_F(NNOperations, TrainVerifyRetrainMeasuresTheForecastBehindTheCursorAndPutsTheCursorBack) {
  const int32_t d = LbcIndex();
  // The profile keeps the training end as a time-axis value, not as an index, so both forms are
  // remembered and compared after the run.
  const double lbc = frame().Workspace().TimeAxis.Get(d);
  frame().TrainVerifyRetrain(1500, 40, 300);
  EXPECT_EQ(w.profile->TrainingEnd(), lbc);
  EXPECT_EQ(LbcIndex(), d);
  // The planted rule is learned: the net's forecast follows the target over the bars moved over.
  EXPECT_NE(frame().VerifyCorrelation, foundation::MissingValue);
  EXPECT_GT(frame().VerifyCorrelation, 0.5);
  // The first and third arguments are the training steps before and after the check: 1500 + 300 =
  // 1800.
  EXPECT_GE(frame().Workspace().StepsSinceBuild, 1800);

  // After a Stop nothing more trains and nothing is measured.
  frame().StopRequested = true;
  // Clears the correlation of the first run, so a value found afterwards could only come from the
  // stopped one.
  frame().VerifyCorrelation = foundation::MissingValue;
  const int32_t steps = frame().Workspace().StepsSinceBuild;
  frame().TrainVerifyRetrain(500, 40, 500);
  EXPECT_EQ(frame().Workspace().StepsSinceBuild, steps);
  EXPECT_EQ(frame().VerifyCorrelation, foundation::MissingValue);
  EXPECT_EQ(w.profile->TrainingEnd(), lbc);
}

}  // namespace
