// The neural-net window's commands while it trains and around its files: "Stop" and "View All
// Test Points" answer at any moment of a training; a saved net opened again forecasts as it did,
// also when its inputs are sparse; an autosave keeps to its own file; the price file is named
// once; criteria on objects the grid did not compute are named and left out.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <random>

#include "foundation/program_files.h"
#include "foundation/windows/symbol_font.h"
#include "foundation/windows/symbol_list_delegate.h"
#include "neuralnet/saved_nets.h"
#include "neuralnet/nn_time_axis.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/nn_save_window.h"
#include "neuralnet/windows/nn_window.h"
#include "nn_window_test_support.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace neuralnet;
using foundation::MissingValue;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

models::EventItemValues Orbs() { return {1, MissingValue, MissingValue, 2.7}; }

class NNCommands : public ::testing::Test {
 protected:
  explicit NNCommands(int32_t Ahead = 30) : w(Ahead) {}
  void TearDown() override {
    for (TWWQV_NN* host : OpenNeuralNetWindows()) delete host;
    testing_support::Settle();
  }
  // A window with the rising output and Criteria.
  TWWQV_NN* Ready(const models::TEvList& Criteria) {
    TWWQV_NN* host = ShowNeuralNet(w.Links(), QFont());
    OutputEventDefinition d;
    d.FullName = "Price goes up 0.00 %";
    host->Frame()->SetOutput(d);
    host->Frame()->TakeCriteria(Criteria);
    return host;
  }
  // "Save Neural Net" of a net not read from a file: the name typed, the author and the memo
  // typed, "Medium" ticked, OK.
  void SaveAs(TTQV_NN_Window& Frame, const std::string& Base) {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(Base);
    AnswerModal<TWWQV_NN_Write>([](TWWQV_NN_Write& d) {
      Find<QLineEdit>(&d, "Edit1")->setText("Tester");
      Find<QPlainTextEdit>(&d, "Memo1")->setPlainText("kept memo");
      Find<QListWidget>(&d, "CheckListBox1")->item(1)->setCheckState(Qt::Checked);
      Click(&d, "BitBtn1");
    });
    Frame.Timer1Timer();
    Click(&Frame, "SpeedButton12");
  }
  static NeuralNetHeader HeaderOf(const std::string& Nn3File) {
    NeuralNetHeader h;
    EXPECT_TRUE(ReadNetFileHeader(testing_support::ReadFileBytes(Nn3File), h)) << Nn3File;
    return h;
  }

  nn_test::WindowFixture w;
};

// A grid reaching 400 days beyond the history: the view of the test points, refreshed every 300
// steps, costs the loop about as much as the steps.
class NNCommandsFarAhead : public NNCommands {
 protected:
  NNCommandsFarAhead() : NNCommands(400) {}
};

// Clicks with the mouse at random moments of a real training: "Stop" and the results panel's
// "View All Test Points" are enabled at every moment (the view refresh of the loop included),
// each "View All Test Points" shows the test points, and the Stop ends the run at once.
TEST_F(NNCommandsFarAhead, StopAndViewAllTestPointsAnswerAtRandomMomentsOfATraining) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("random moments from seed " + std::to_string(seed));
  std::mt19937 random(seed);
  QPointer<TWWQV_NN> host = Ready(w.PlantedCriteria());
  TTQV_NN_Window& frame = *host->Frame();
  NNWorkspace& ws = frame.Workspace();
  QToolButton* allTestPoints = w.panel->SpeedButton2();
  const int32_t N = w.f.model->DynBarCount();
  const GridRange testPoints = AllTestPointsView(w.profile->TrainingEndBar(), N);

  int moments = 0, stopDisabled = 0, testPointsDisabled = 0, shown = 0, clicks = 0;
  bool waiting = false;  // a "View All Test Points" click whose range is to show
  int64_t stepsAtStop = -1;
  QElapsedTimer running, sinceStop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // From the first step on: the inputs are computed and the results panel is the window's.
    if (frame.Training() && frame.StopButton()->isVisible() && w.panel->OwnerButton == frame.ResultsButton()) {
      if (!running.isValid()) running.start();
      ++moments;
      stopDisabled += !frame.StopButton()->isEnabled();
      testPointsDisabled += !allTestPoints->isEnabled();
      if (stepsAtStop >= 0) {
        // A lost Stop: the run is ended from here, and the test fails.
        if (sinceStop.elapsed() > 1000) frame.SpeedButton2Click();
      } else if (waiting) {
        if (!frame.ViewBusy) {
          shown += ws.View == testPoints;
          waiting = false;
        }
      } else if (running.elapsed() < 3000) {
        // The main window's "Shift left" moves the range away; the click brings the test points.
        w.panel->ShiftLeftHook(nullptr);
        QTest::mouseClick(allTestPoints, Qt::LeftButton);
        ++clicks;
        waiting = true;
      } else {
        stepsAtStop = ws.StepsSinceBuild;
        sinceStop.start();
        QTest::mouseClick(frame.StopButton(), Qt::LeftButton);
      }
    }
    timer.start(std::uniform_int_distribution<int>(2, 40)(random));
  });
  timer.start(5);
  frame.Timer1Timer();
  Click(frame.TrainingButton());
  timer.stop();

  ASSERT_GE(stepsAtStop, 0) << "the run ended before the Stop";
  EXPECT_FALSE(frame.Training());
  EXPECT_LT(sinceStop.elapsed(), 1000);
  EXPECT_LE(ws.StepsSinceBuild, stepsAtStop + 2) << "the run stops at its next step";
  EXPECT_EQ(stopDisabled, 0) << "of " << moments << " moments";
  EXPECT_EQ(testPointsDisabled, 0) << "of " << moments << " moments";
  EXPECT_EQ(shown, clicks);
}

// A net whose input holds at a few bars only (the new moons): saved and opened again in another
// window, it forecasts as the saved one does, not the flat line of an input never seen.
TEST_F(NNCommands, ASavedNetWithASparseInputForecastsAsSavedWhenOpenedAgain) {
  models::TEvList sparse;
  sparse.AddEvent(models_test::TransitConjunction(foundation::ObjectSet{0}, foundation::ObjectSet{1}, 15), std::nullopt,
                  Orbs());
  sparse.AddEvent(models_test::ConstantEvent(), std::nullopt, Orbs());
  QPointer<TWWQV_NN> saved = Ready(sparse);
  TTQV_NN_Window& frame = *saved->Frame();
  frame.TrainSteps(1500);
  ASSERT_TRUE(frame.Workspace().EventsReady);
  // The net is saved to go on training over the last ten bars before the cursor, where no new
  // moon falls: the ten steps of the opening never meet one.
  frame.Workspace().Regime.RegimeBars = 10;
  const std::string base = foundation::ProgramFolder(foundation::NeuralNetFolder) + "sparse";
  SaveAs(frame, base);
  frame.CalculateFullForecast();

  QPointer<TWWQV_NN> other = ShowNeuralNet(w.Links(), QFont());
  TTQV_NN_Window& opened = *other->Frame();
  opened.OpenNetFile(base + ".nn1", false);
  ASSERT_EQ(opened.NetFileName, base + ".nn1");
  const SeriesLine& a = frame.Workspace().Line(SeriesNNAxis, 0);
  const SeriesLine& b = opened.Workspace().Line(SeriesNNAxis, 0);
  ASSERT_EQ(a.size(), b.size());
  foundation::TCorvaDoubleAndDoubleList pairs;
  auto span = [](const SeriesLine& Line) {
    double lo = 1e300, hi = -1e300;
    for (double v : Line)
      if (v != MissingValue) lo = std::min(lo, v), hi = std::max(hi, v);
    return hi - lo;
  };
  for (size_t i = 0; i < a.size(); ++i) pairs.Add(a[i], b[i]);
  ASSERT_GT(span(a), 0) << "the saved net forecasts the new moons";
  EXPECT_GT(span(b), 0.5 * span(a)) << "the reopened net draws a flat line";
  EXPECT_GT(pairs.Correlation(0), 0.98);
}

// The user's net opened from its file trains with "Do AutoSave": the autosave writes its own
// file under its own name, and the later "Save" writes the user's author, memo, strategies and
// intervals into the user's file. The price file is named by its path once.
TEST_F(NNCommands, AnAutosaveKeepsToItsFileAndTheSavedPriceFileIsItsPath) {
  const std::string folder = foundation::ProgramFolder(foundation::NeuralNetFolder);
  w.f.prices.FilePath = "/home/trader/Quarvel/TIME_SET/daily_index.csv";  // as the open sets it
  w.f.prices.FileName = "daily_index.csv";
  QPointer<TWWQV_NN> first = Ready(w.PlantedCriteria());
  first->Frame()->TrainSteps(300);
  SaveAs(*first->Frame(), folder + "mine");
  const NeuralNetHeader mine = HeaderOf(folder + "mine.nn3");
  ASSERT_EQ(mine.Author.str(), "Tester");
  EXPECT_EQ(mine.PriceFile.str(), w.f.prices.FilePath);

  QPointer<TWWQV_NN> second = ShowNeuralNet(w.Links(), QFont());
  TTQV_NN_Window& opened = *second->Frame();
  opened.OpenNetFile(folder + "mine.nn1", false);
  Find<QCheckBox>(&opened, "CheckBox4")->setChecked(true);  // "Do AutoSave" every thousand steps
  Find<QSpinBox>(&opened, "SpinEdit7")->setValue(1);
  opened.TrainSteps(1100);
  const NeuralNetHeader autosave = HeaderOf(folder + "AutoSave.nn3");
  EXPECT_EQ(autosave.Author.str(), "AutoSave");
  EXPECT_EQ(autosave.Memo.str(), "");
  EXPECT_EQ(autosave.PriceFile.str(), w.f.prices.FilePath);

  opened.Timer1Timer();
  Click(&opened, "SpeedButton12");  // the net's own file, without asking
  const NeuralNetHeader again = HeaderOf(folder + "mine.nn3");
  EXPECT_EQ(again.Author.str(), "Tester");
  EXPECT_EQ(again.Memo.str(), "kept memo");
  EXPECT_EQ(StrategyText(again.Strategy), StrategyText(mine.Strategy));
  EXPECT_EQ(again.RetrainSteps, mine.RetrainSteps);
  EXPECT_EQ(again.MinInterval, mine.MinInterval);
  EXPECT_EQ(again.OptInterval, mine.OptInterval);
  EXPECT_EQ(again.MaxInterval, mine.MaxInterval);
  EXPECT_EQ(again.PriceFile.str(), w.f.prices.FilePath);
}

// Criteria on Chiron (the grid computes no extra bodies) are named in a message and left out;
// the others are computed; the inputs list shows the events in the glyph font.
TEST_F(NNCommands, CriteriaOnObjectsTheGridDidNotComputeAreNamedAndLeftOut) {
  models::TEvList criteria = w.PlantedCriteria();
  criteria.AddEvent(models_test::TransitConjunction(foundation::ObjectSet{0}, foundation::ObjectSet{10}, 15),
                    std::nullopt, Orbs());
  QPointer<TWWQV_NN> host = Ready(criteria);
  TTQV_NN_Window& frame = *host->Frame();
  NNWorkspace& ws = frame.Workspace();
  ASSERT_EQ(ws.Inputs->Count(), 3);
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  ASSERT_TRUE(frame.CalculateEvents());
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0],
            std::string(LeftOutCriteriaText) + "\n3: " + models_test::TestGlyphs().ObjectSlotNames[foundation::SlotChiron]);
  EXPECT_EQ(frame.StatusPanel()->text().toStdString(), prompts.Messages()[0]);
  EXPECT_EQ(ws.Inputs->At(2).Enabled, 0);
  EXPECT_EQ(ws.Inputs->At(0).Enabled, 1);
  int32_t planted = 0;
  for (int32_t q = 0; q < w.f.prices.Count(); ++q) {
    EXPECT_EQ(ws.Inputs->Value(2, q, ws.LbcIndex), MissingValue) << q;
    planted += ws.Inputs->Value(0, q, ws.LbcIndex) > 0;
  }
  EXPECT_GT(planted, 0);

  auto* list = Find<QListWidget>(&frame, "ListBox1");
  Find<QTabWidget>(&frame, "PageControl1")->setCurrentWidget(list->parentWidget());
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->font().family(), foundation::SymbolFontFamily);
  EXPECT_NE(qobject_cast<foundation::SymbolListDelegate*>(list->itemDelegate()), nullptr);
}

}  // namespace
