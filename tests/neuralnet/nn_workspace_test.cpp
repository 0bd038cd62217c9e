// The working state of a neural-net forecast: the texts of its topology, size, fits and stop
// test; the stop test's strict threshold; the three files of a saved net read back exactly and
// a broken set refused whole; and the saved nets a folder offers the browser.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "models_test_support.h"
#include "neuralnet/nn_workspace.h"
#include "neuralnet/saved_nets.h"
#include "neuralnet_test_support.h"
#include "support/test_support.h"

namespace {

using namespace neuralnet;
using foundation::MissingValue;

// A workspace over 60 daily bars with the cursor at bar 50 and a grid that ends 10 days after the
// last bar. It starts with no outputs or criteria; a test that needs them calls Define first.
class NeuralNetWorkspace : public ::testing::Test {
 protected:
  NeuralNetWorkspace() {
    std::vector<double> closes;
    for (int i = 0; i < 60; ++i) closes.push_back(100 + (i % 7));
    p = std::make_unique<nn_test::PriceFixture>(closes);
    // The model's range is set before the workspace builds its axis, because the future part of
    // the axis runs to the grid's end.
    p->model->StartTime = p->prices.Bar(1).Time;
    p->model->EndTime = p->prices.Bar(60).Time + 10 * foundation::OneDay;
    ws = std::make_unique<NNWorkspace>(*p->model, random);
    ws->BuildTimeAxis(p->prices.Bar(50).Time, {});
  }
  // Adds the outputs, then the criteria. The outputs are built on the axis made in the
  // constructor, and ResetCriteria comes last so that the net is sized with both sides known. An
  // ASSERT that fails here leaves only this helper, not the test that called it.
  void Define(int Outputs = 1) {
    for (int k = 0; k < Outputs; ++k) {
      OutputEventDefinition d;
      d.FullName = k == 0 ? "Up" : "Second";
      ws->Outputs.push_back(std::make_unique<TStockEventStruct>(p->prices, d, ws->TimeAxis));
    }
    models::TEvList criteria;
    // The same constant event twice: equal criteria are not merged, so the net gets two inputs.
    for (int k = 0; k < 2; ++k)
      criteria.AddEvent(models_test::ConstantEvent(), std::nullopt, {1, MissingValue, MissingValue, 2.7});
    ASSERT_TRUE(ws->ResetCriteria(criteria, {}, models_test::TestGlyphs()).ok());
  }
  // The workspace is built on the model and this generator, so it is declared last and destroyed
  // first.
  foundation::RandomGenerator random{5};
  std::unique_ptr<nn_test::PriceFixture> p;
  std::unique_ptr<NNWorkspace> ws;
};

TEST_F(NeuralNetWorkspace, TopologyAndSizeTexts) {
  // 60 bars and 10 days ahead.
  EXPECT_EQ(ws->TimeAxis.Count(), 70);
  EXPECT_EQ(ws->TopologyText(), "0 inputs -> 0 outputs");
  Define();
  EXPECT_EQ(ws->TopologyText(), "2 inp-> 32 h->1 out");
  // That is 97 links, or 0.097 thousand, shown with two decimals.
  EXPECT_EQ(ws->WeightText(), "NN Weight=0.10 K");  // 1 + 32 x 2 + 1 x 32 links
  // 85 / 2 = 42.5.
  EXPECT_EQ(ws->InputsPerCriterionText(85), "N. Inp/N. Out=42.5");
  // Changes to the header reach the layers only through RebuildNet; the topology text is read
  // after it.
  ws->Net->Header.LayerCount = 4;
  ws->Net->Header.Hidden1 = 8;
  ws->Net->Header.Hidden2 = 4;
  ASSERT_TRUE(ws->RebuildNet().ok());
  EXPECT_EQ(ws->TopologyText(), "2 inp-> 8 h-> 4 h-> 1 out");
  // A net too large for its layers is refused, with the net left empty.
  ws->Net->Header.LayerCount = 3;
  // One above the limit, the smallest size that must be refused.
  ws->Net->Header.Hidden1 = MaxLayerNeurons + 1;
  EXPECT_FALSE(ws->RebuildNet().ok());
  EXPECT_EQ(ws->Net->Size(1), 0);
}

TEST_F(NeuralNetWorkspace, TheFitTextsOfTheCorrelationGrid) {
  // A missing correlation gives asterisks whatever is asked for. Otherwise r has three decimals,
  // and the other two figures four. The last case asks for everything but has no determination, so
  // it falls back to the bare correlation without the "r=" label. The history text is appended as
  // it is given.
  struct Case {
    ForecastFit fit;
    bool determination, deviation;
    const char* history;
    const char* text;
  } cases[] = {
      {{MissingValue, MissingValue, MissingValue, 0}, true, true, "", "***"},
      {{0.81234, 0.6599, 0.1, 30}, false, false, "", "0.812"},
      {{0.81234, 0.6599, 0.1, 30}, true, false, "", "r=0.812  R\u00B2=0.6599"},
      {{0.81234, 0.6599, 0.1, 30}, true, true, " (x)", "r=0.812  R\u00B2=0.6599 N. Dev=0.1000 (x)"},
      {{-0.5, MissingValue, MissingValue, 3}, true, true, "", "-0.500"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitText(c.fit, c.determination, c.deviation, c.history), c.text);
}

TEST_F(NeuralNetWorkspace, TheStopTestComparesStrictlyAndNamesTheModel) {
  Define(2);
  auto set = [&](int Group, int32_t K, std::vector<double> H) { ws->Line(Group, K) = std::move(H); };
  set(SeriesNNStopHistory, 0, {0.2, 0.8});
  set(SeriesLinStopHistory, 0, {0.9});  // one value is no history yet
  // The linear line of output 0 holds 0.9, above the threshold, so this also shows that a single
  // value cannot stop the training.
  EXPECT_EQ(ws->StopConditionMet(0.8), std::nullopt) << "equal to the threshold does not stop";
  set(SeriesLinStopHistory, 1, {0.1, 0.85});
  EXPECT_EQ(ws->StopConditionMet(0.8), "Correlation = 0.850 for Linear model \"Second\"");
  set(SeriesNNStopHistory, 0, {0.2, 0.81});
  // Both the net of "Up" and the linear model of "Second" now exceed 0.8, and the net of the first
  // output is the one named.
  EXPECT_EQ(ws->StopConditionMet(0.8), "Correlation = 0.810 for Neural Net model \"Up\"");
  set(SeriesNNStopHistory, 0, {0.2, MissingValue});
  // A missing last value must not pass for a high correlation; the test moves on to the linear
  // model of "Second".
  EXPECT_EQ(ws->StopConditionMet(0.8), "Correlation = 0.850 for Linear model \"Second\"");

  set(SeriesNNStopHistory, 0, {0.5, 0.7});
  // The mean of 0.5 and 0.7 is 0.6 and both lie 0.1 from it; var shows that distance, not its
  // square 0.01.
  EXPECT_EQ(ws->StopHistoryText(0), " (av=0.600; var=0.100; N=2)");
  EXPECT_EQ(ws->StopHistoryText(2), "");  // output 1's net history is empty
  ws->ClearStopHistory();
  EXPECT_TRUE(ws->Line(SeriesNNStopHistory, 0).empty());
  EXPECT_TRUE(ws->StopSteps.empty());
}

TEST_F(NeuralNetWorkspace, ASavedNetReadsBackAndABrokenSetChangesNothing) {
  Define();
  // Values chosen for the test, so that the checks after opening show that they came from the
  // files.
  ws->Regime.RegimeKind = RegimeMultiframe;
  ws->Regime.RegimeBars = 123;
  ws->Regime.Smoothing = 4.5;
  ws->BeginTraining();
  foundation::TCorvaBits mask(64);
  // Trains a little before saving, with no bit set in the mask so that neither input is held back.
  for (int k = 0; k < 50; ++k) ws->TrainStep(ws->LbcIndex, mask, {}, {}, nullptr);
  const std::string folder = foundation::ProgramFolder(foundation::NeuralNetFolder);
  ASSERT_TRUE(ws->SaveNetFiles(folder + "net").ok());
  const std::string bytes = ws->Net->SaveToBytes(ws->Regime);

  // Given only a time axis: its outputs, criteria and net have to come from the files.
  NNWorkspace other(*p->model, random);
  other.BuildTimeAxis(p->prices.Bar(50).Time, {});
  ASSERT_TRUE(other.OpenNetFiles(folder + "net", {}).ok());
  // SaveToBytes takes the net and the regime together, so one comparison covers both.
  EXPECT_EQ(other.Net->SaveToBytes(other.Regime), bytes);
  EXPECT_EQ(other.Regime.RegimeBars, 123);
  EXPECT_EQ(other.Regime.Smoothing, 4.5);
  ASSERT_EQ(other.OutputCount(), 1);
  EXPECT_EQ(other.Outputs[0]->FullName, "Up");
  EXPECT_EQ(other.Criteria.Count(), 2);
  EXPECT_EQ(other.Inputs->Count(), 2);
  // The net must read from the inputs this workspace owns now, not from an object replaced while
  // opening.
  EXPECT_EQ(other.Net->Inputs(), other.Inputs.get());
  EXPECT_FALSE(other.EventsReady);

  // A set without its net file, or with a damaged one, is refused whole.
  for (const char* damage : {"missing", "short"}) {
    // The file goes in both rounds; the second then writes back only its first 400 bytes.
    QFile::remove(QString::fromStdString(folder + "net.nn3"));
    if (std::string(damage) == "short") testing_support::WriteHomeFile("QV_Neural_Net/net.nn3", bytes.substr(0, 400));
    // The saved output is called "Up". Renaming the current one first makes a half-applied opening
    // visible, as the name would turn back to "Up".
    OutputEventDefinition d;
    d.FullName = "Kept";
    SetSingleOutput(d, p->prices, other.TimeAxis, 255, other.Outputs);
    EXPECT_FALSE(other.OpenNetFiles(folder + "net", {}).ok()) << damage;
    EXPECT_EQ(other.Outputs[0]->FullName, "Kept") << damage;
    EXPECT_EQ(other.Net->SaveToBytes(other.Regime), bytes) << damage;
  }
}

TEST(NeuralNetSavedNets, TheBrowserListsCompleteSetsOfKnownVersions) {
  foundation::RandomGenerator random(1);
  TNeuroNet net(3, nullptr, random);
  ASSERT_TRUE(net.Build3Layer(3, 4, 1).ok());
  // The author, strategy and optimal interval are set for the checks on the listed header further
  // down.
  net.Header.Author = "A";
  net.Header.Strategy.Include(1);
  net.Header.OptInterval = 100;
  TTrainingRegime regime;
  const std::string v7 = net.SaveToBytes(regime);
  auto withVersion = [&](char digit) {
    std::string b = v7;
    // In "NN v7.0" the digit is character 4 counted from 0; index 5 allows for one byte ahead of
    // the text.
    b[5] = digit;  // "NN v<digit>.0"
    return b;
  };
  const std::string folder = "QV_Neural_Net/";
  struct File {
    const char* name;
    std::string bytes;
  } files[] = {
      {"seven.nn1", ""}, {"seven.nn2", ""}, {"seven.nn3", v7},
      {"six.nn1", ""},   {"six.nn2", ""},   {"six.nn3", withVersion('6')},
      {"eight.nn1", ""}, {"eight.nn2", ""}, {"eight.nn3", withVersion('8')},
      {"lone.nn1", ""},  {"lone.nn3", v7},  // no criteria file
      {"Upper.NN1", ""}, {"Upper.NN2", ""}, {"Upper.NN3", v7},
      {"short.nn1", ""}, {"short.nn2", ""}, {"short.nn3", v7.substr(0, 200)},
  };
  for (const File& f : files) testing_support::WriteHomeFile(folder + f.name, f.bytes);
  const std::vector<TNNInfo> nets = ScanSavedNets(foundation::ProgramFolder(foundation::NeuralNetFolder));
  std::vector<std::string> names;
  for (const TNNInfo& n : nets) names.push_back(n.FileName);
  // Versions 6 and 7 are listed but not 8, and upper-case extensions count. Plain byte order would
  // put "Upper" first, so the expected order ignores case.
  EXPECT_EQ(names, (std::vector<std::string>{"seven.nn1", "six.nn1", "Upper.NN1"}));
  EXPECT_EQ(nets[0].Header.Author.str(), "A");
  EXPECT_EQ(nets[0].Path(), foundation::ProgramFolder(foundation::NeuralNetFolder) + "seven.nn1");

  // The strategy filter: "Medium" shows it, "All" alone shows nothing.
  foundation::ObjectSet medium{1}, all{3};
  EXPECT_TRUE(ShownByStrategy(nets[0].Header, false, {}));
  EXPECT_TRUE(ShownByStrategy(nets[0].Header, true, medium));
  EXPECT_FALSE(ShownByStrategy(nets[0].Header, true, all));
  // The interval lines skip what was not given; neither a minimum nor an optimum is too short.
  EXPECT_EQ(NetIntervalLines(nets[0].Header, 200),
            (std::vector<std::string>{"Available " + NetPeriodText(200), "Optimal=" + NetPeriodText(100)}));
  NeuralNetHeader none;
  EXPECT_TRUE(IsTooShortForNet(none, 1e6));
  // nets[2] is the "Upper" set, so deletion has to work with upper-case extensions too; the list
  // drops from three to two.
  DeleteSavedNet(nets[2]);
  EXPECT_EQ(ScanSavedNets(foundation::ProgramFolder(foundation::NeuralNetFolder)).size(), 2u);
}

}  // namespace
