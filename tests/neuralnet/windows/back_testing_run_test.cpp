// A small back-testing run on a neural-net window: two models (one that loads, one whose file is
// missing) at three cursor positions, with pictures: the report, one picture per pass, the
// results of every pass, the cursor put back, and the results window's grid and report. The
// spectral and astronomical models take the cycles the analysis windows find at each position.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTableWidget>

#include "foundation/file_replace.h"
#include "foundation/predictor_profile.h"
#include "foundation/solution_style.h"
#include "foundation/program_files.h"
#include "neuralnet/windows/back_testing_results_window.h"
#include "neuralnet/windows/back_testing_run_window.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_window.h"
#include "nn_window_test_support.h"
#include "spectrum/cycle_box.h"
#include "spectrum/windows/astro_cycles_window.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace neuralnet;

// Name is appended directly to the folder, so the folder has to come with its closing separator.
std::string Reports(const std::string& Name) { return foundation::ProgramFolder(foundation::ReportsFolder) + Name; }

// The windows are deleted before the fixture they draw on.
class BackTestingRun : public testing::Test {
 protected:
  // Runs before the members are destroyed, so w is still there while the windows close. The tests
  // hold plain pointers to the hosts and leave their deletion to this loop. Settle follows so that
  // whatever the deletions left in the event queue is dealt with while the fixture still exists.
  void TearDown() override {
    for (TWWQV_NN* host : OpenNeuralNetWindows()) delete host;
    testing_support::Settle();
  }
  nn_test::WindowFixture w;
};

TEST_F(BackTestingRun, PassesWriteTheirResultsPicturesAndReportAndTheCursorComesBack) {
  TWWQV_NN* host = ShowNeuralNet(w.Links(), QFont());
  TTQV_NN_Window& frame = *host->Frame();
  // The run looks the model up by its bare file name in the library folder, so the criteria are
  // saved there first. Nothing writes gone.hyp, and that is what makes the second model one to
  // skip.
  ASSERT_TRUE(w.PlantedCriteria().SaveToFile(foundation::ProgramFolder(foundation::LibFolder) + "planted.hyp", "").ok());

  TBack_Testing_Info s;
  for (const char* file : {"planted.hyp", "gone.hyp"}) {
    TBT_Model_Info m;
    m.ModelFile = file;
    m.TrainSteps = m.RetrainSteps = 100;
    m.HiddenUnits = 4;
    s.Models.push_back(m);
  }
  // Each pair is a kind and a number of bars: kind 0 is the correlation, 1 the +/- statistics, 2
  // the coincidence. Their order gives the last index of Result, so index 1 below means {1, 1},
  // the next bar's movement.
  s.Criteria = {{0, 5}, {1, 1}, {2, 5}};
  // Counts the moves of the cursor after the starting position, so 2 gives three passes: positions
  // 0 to 2, with pictures numbered 1 to 3.
  s.IncrementLBCTimes = 2;
  s.IncrementShift = 3;
  s.CreatePictures = 1;
  // The output is built on the time axis of the window's workspace, so the window has to exist
  // before the scenario can be completed.
  s.Outputs.push_back(std::make_unique<TStockEventStruct>(w.f.prices, OutputEventDefinition{}, frame.Workspace().TimeAxis));

  const double lbc = w.profile->TrainingEnd();
  BTRunLinks links;
  // The blank and the dot are dropped when file names are made from this: "small run.one" becomes
  // "smallrunone", while the extension and the pass number are added afterwards.
  links.Report.ReportName = "small run.one";
  links.Report.PictureWidth = 120;
  links.Report.PictureHeight = 90;
  BackTestResults results;
  std::vector<std::string> row3;
  // Registered before the run because the results window opens modally at its end and
  // RunBackTesting returns after it has closed. An empty cell gives an empty string, so row3 gets
  // one entry per column.
  testing_support::AnswerModal<TWWQV_NN_BT_View>([&](TWWQV_NN_BT_View& v) {
    for (int c = 0; c < v.Grid()->columnCount(); ++c)
      row3.push_back(v.Grid()->item(3, c) ? v.Grid()->item(3, c)->text().toStdString() : "");
    v.reject();
  });
  RunBackTesting(frame, s, results, links);

  // The passes move the learning bound through the shared profile, so the run has to put back the
  // value read before it started.
  EXPECT_EQ(w.profile->TrainingEnd(), lbc);
  EXPECT_FALSE(frame.BackTesting);
  const std::optional<std::string> report = foundation::ReadWholeFile(Reports("smallrunone.htm"));
  ASSERT_TRUE(report.has_value());
  for (int pass = 1; pass <= 3; ++pass) {
    const std::string picture = "smallrunone_" + std::to_string(pass) + ".jpg";
    // The saved picture is one pixel larger each way than the size asked for: 120 x 90 gives 121 x
    // 91.
    EXPECT_EQ(QImage(QString::fromStdString(Reports(picture))).size(), QSize(121, 91)) << picture;
    EXPECT_NE(report->find("<img border=\"0\" src=\"" + picture + "\">"), std::string::npos) << picture;
  }
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Reports("smallrunone_4.jpg"))));
  const size_t skipped = report->find("<br>Model: gone.hyp skipped<br>");
  EXPECT_NE(skipped, std::string::npos);
  // The message found above is 31 characters long, so a search starting 32 further on cannot meet
  // it again. A second hit would mean that the missing model was reported at another position too.
  EXPECT_EQ(report->find(" skipped<br>", skipped + 32), std::string::npos) << "skipped once, not at every position";
  EXPECT_NE(report->find("<b>NN Model: Correlation (5 bars after LBC)</b> = "), std::string::npos);
  EXPECT_NE(report->find("<b>Linear Model: Coincidence (5bars after LBC)</b> = "), std::string::npos);

  // Every pass of the model that loads judged the next day's movement on both sides (the
  // correlations need a target that moves, which the history may not give); the skipped model
  // has no result.
  for (int32_t i = 0; i <= 2; ++i) {
    // The loop index is the cursor position and has its own label. In Result the model comes
    // first, the side third, the position fourth and the criterion last.
    EXPECT_FALSE(results.IncrementLabels[size_t(i)].empty()) << i;
    for (int32_t side = 0; side < 2; ++side) {
      EXPECT_NE(results.Result(0, 0, side, i, 1).Value1, BTNotMeasured) << i << side;
      // A skipped model leaves its entries as they were constructed, so they are compared with a
      // fresh pair for the three criteria on both sides.
      for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(results.Result(1, 0, side, i, c), BTResultPair{}) << i << side << c;
    }
  }
  // Two models make three columns, the first of them holding the row's label. The check stops the
  // test before the cells are read by index.
  ASSERT_EQ(row3.size(), 3u);
  EXPECT_EQ(row3[0], "+/- Statistics");
  // The last column belongs to the model that was skipped; with nothing measured both of its
  // counts are zero.
  EXPECT_EQ(row3[2], "+0 / -0");
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Reports("smallrunone_results.htm"))));
}

TEST_F(BackTestingRun, WithoutPicturesNothingIsWrittenButTheResults) {
  TWWQV_NN* host = ShowNeuralNet(w.Links(), QFont());
  TTQV_NN_Window& frame = *host->Frame();
  // The criteria go straight into the window and CurrentModelName tells the run to use those, so
  // this test needs no model file in the library.
  frame.TakeCriteria(w.PlantedCriteria());
  TBack_Testing_Info s;
  TBT_Model_Info m;
  m.ModelFile = CurrentModelName;
  m.TrainSteps = m.RetrainSteps = 100;
  m.HiddenUnits = 4;
  s.Models = {m};
  s.Criteria = {{1, 1}};
  // One move after the start gives two positions, which is why the results are checked for i = 0
  // and i = 1.
  s.IncrementLBCTimes = 1;
  s.IncrementShift = 3;
  s.Outputs.push_back(std::make_unique<TStockEventStruct>(w.f.prices, OutputEventDefinition{}, frame.Workspace().TimeAxis));
  BTRunLinks links;
  links.Report.ReportName = "no pictures";
  BackTestResults results;
  testing_support::AnswerModal<TWWQV_NN_BT_View>([](TWWQV_NN_BT_View& v) { v.reject(); });
  RunBackTesting(frame, s, results, links);
  // The report and the first picture would carry the name without its blank. Neither may exist,
  // while the results below must still have been measured.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Reports("nopictures.htm"))));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Reports("nopictures_1.jpg"))));
  for (int32_t i = 0; i <= 1; ++i) EXPECT_NE(results.Result(0, 0, 0, i, 0).Value1, BTNotMeasured) << i;
}

TEST_F(BackTestingRun, BreakEndsTheRunAtOnceAndSkipLeavesTheModel) {
  TWWQV_NN* host = ShowNeuralNet(w.Links(), QFont());
  TTQV_NN_Window& frame = *host->Frame();
  frame.TakeCriteria(w.PlantedCriteria());
  TBack_Testing_Info s;
  TBT_Model_Info m;
  m.ModelFile = CurrentModelName;
  m.HiddenUnits = 4;
  m.TrainSteps = m.RetrainSteps = 1000000;  // far longer than the press takes to come
  s.Models = {m, m};
  // The second model is short enough to finish by itself. After "Skip" it can therefore be
  // measured at the four positions, three moves plus the start, while the first model is left
  // unmeasured.
  s.Models[1].TrainSteps = s.Models[1].RetrainSteps = 100;
  s.Criteria = {{1, 1}};
  s.IncrementLBCTimes = 3;
  s.IncrementShift = 3;
  s.Outputs.push_back(std::make_unique<TStockEventStruct>(w.f.prices, OutputEventDefinition{}, frame.Workspace().TimeAxis));
  // The expected numbers of measured passes. "Skip" gives up the first model for the whole run,
  // not for one position, hence 0 and 4; "Break" stops before the second model starts, hence 0 and
  // 0.
  struct Case {
    const char* button;
    int32_t firstModelPasses, secondModelPasses;
  } cases[] = {{"Skip", 0, 4}, {"Break", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    testing_support::ScriptedPrompts prompts;
    // The name is turned into a string for the comparison, since == on two character pointers
    // would compare addresses. The answer is queued for "Break" alone, as that button asks for
    // confirmation.
    if (c.button == std::string("Break")) prompts.Answer(platform::PromptAnswer::Yes);  // "Do you really ...?"
    bool pressed = false;
    // Polls from inside the run: RunBackTesting keeps this thread busy until it ends, so the press
    // has to come from a timer served while the net is training.
    QTimer presser;
    presser.setInterval(20);
    QObject::connect(&presser, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TWWQV_NN_BT_3*>(top); p && p->isVisible() && !pressed && frame.Training()) {
          // Set before the click, because the click on "Break" can open a question and serve the
          // timer again while it waits. The flag keeps such a nested call from pressing a second
          // time.
          pressed = true;
          for (QPushButton* b : p->findChildren<QPushButton*>())
            if (b->text() == c.button) b->click();
        }
    });
    presser.start();
    // The results window opens after a broken run as well, so both cases need this answer.
    testing_support::AnswerModal<TWWQV_NN_BT_View>([](TWWQV_NN_BT_View& v) { v.reject(); });
    BackTestResults results;
    RunBackTesting(frame, s, results, {});
    // Stopped as soon as the run is over, since the handler refers to locals of this loop.
    presser.stop();
    EXPECT_TRUE(pressed);
    // Counts, for each model, the positions at which the first criterion was measured.
    int32_t measured[2] = {0, 0};
    for (int32_t model = 0; model < 2; ++model)
      for (int32_t i = 0; i <= 3; ++i) measured[model] += results.Result(model, 0, 0, i, 0).Value1 != BTNotMeasured;
    EXPECT_EQ(measured[0], c.firstModelPasses);
    EXPECT_EQ(measured[1], c.secondModelPasses);
  }
}

// At each position the model's options are in force while the analysis window runs, the cycles
// found there become the criteria (with the static cycle), and the pass is measured; a position
// where nothing was found beside the static cycle is reported skipped and not measured. The
// program's style is as before after the run.
TEST_F(BackTestingRun, CycleModelsTakeTheCyclesFoundAtEachPosition) {
  struct Case {
    const char* name;
    bool spectral;
  } cases[] = {{SpectralModelName, true}, {AstroModelName, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The analysis contexts and the run's links point to this one object. That is how the options
    // a model puts in force reach the analysis windows, and why a copy is enough to see whether
    // they were restored.
    foundation::T_QV_All_Options style;
    const foundation::T_QV_All_Options before = style;
    spectrum::CycleBoxState box;
    // What one call of an analysis window saw and found; a call is recorded per cursor position.
    struct Call {
      double lbc;
      bool optionsInForce;
      models::TEvList found;
    };
    std::vector<Call> calls;
    bool analyzerShown = false;
    TBT_Model_Info m;
    m.ModelFile = std::string(c.name) + "@a";
    m.TrainSteps = m.RetrainSteps = 100;
    m.HiddenUnits = 4;
    m.RangeOptions.MinimalPeriod = 5;
    m.TrainingOptions.InvolvedObjects = foundation::ObjectSet{0, 1};

    NNWindowLinks l = w.Links();
    // Wraps an analysis function in a callback that also records the call. Extract is captured by
    // value because the callback is kept in the links after record has returned; the rest is
    // captured by reference. The trailing parameter pack lets one wrapper serve both kinds, as the
    // spectral callback receives an extra function and the astronomical one does not.
    auto record = [&](const auto& Extract) {
      return [&, Extract](QWidget* Parent, const prices::IndexDefinition& Target, models::TEvList& Cycles,
                          const auto&... WhileShown) {
        // Position and options are read before the analysis starts, while the cycles are copied
        // after it, since Extract fills them in. The options compared are those that belong to the
        // model's kind.
        Call call{w.profile->TrainingEnd(), c.spectral ? style.SpectrumModel == m.RangeOptions
                                                       : style.AstroCriteria == m.TrainingOptions, {}};
        Extract(Parent, Target, Cycles, WhileShown...);
        call.found = Cycles;
        calls.push_back(std::move(call));
      };
    };
    l.RunSpectrumCycles = record([&](QWidget* Parent, const prices::IndexDefinition& Target, models::TEvList& Cycles,
                                     const std::function<void()>& WhileShown) {
      spectrum::SpectrumAnalyzerContext a;
      a.Model = w.f.model.get();
      a.Profile = w.profile.get();
      a.CycleBox = &box;
      a.ModelClipboard = &w.clipboard;
      a.Glyphs = &models_test::TestGlyphs();
      a.Zones = &w.f.zones;
      a.Dates = &w.f.dates;
      a.SolutionStyle = &style;
      a.DefaultIndex = Target;
      // This function is called while the analyzer is on screen. It looks for a visible analyzer
      // first and then passes control to the run's own preview step.
      SpectrumCyclesAtCursor(Parent, a, Cycles, [&, WhileShown] {
        // The preview comes while the analyzer is still open.
        const QWidgetList windows = QApplication::topLevelWidgets();
        analyzerShown = std::any_of(windows.begin(), windows.end(),
                                    [](QWidget* t) { return qobject_cast<spectrum::TSS_S29N1*>(t) && t->isVisible(); });
        // The run may hand over an empty function, and calling an empty std::function throws.
        if (WhileShown) WhileShown();
      });
    });
    l.RunAstroCycles = record([&](QWidget* Parent, const prices::IndexDefinition& Target, models::TEvList& Cycles) {
      spectrum::AstroCyclesContext a;
      a.Model = w.f.model.get();
      a.Profile = w.profile.get();
      a.Glyphs = &models_test::TestGlyphs();
      a.Aspects = &w.aspects;
      a.ModelClipboard = &w.clipboard;
      a.CurrentSolutionStyle = &style;
      AstroCyclesAtCursor(Parent, a, Target, Cycles);
    });
    TWWQV_NN* host = ShowNeuralNet(l, QFont());
    TTQV_NN_Window& frame = *host->Frame();

    TBack_Testing_Info s;
    s.Models = {m};
    s.Criteria = {{1, 1}};
    s.IncrementLBCTimes = 1;
    s.IncrementShift = 20;
    s.CreatePictures = 1;
    s.Preview = 1;
    s.Outputs.push_back(std::make_unique<TStockEventStruct>(w.f.prices, OutputEventDefinition{}, frame.Workspace().TimeAxis));
    testing_support::ScriptedPrompts prompts;
    // Lets prompts come without a script. The texts are still collected and compared after the
    // run: two previews for the spectral model, one per position, and none for the astronomical
    // one.
    prompts.AllowAny();
    BTRunLinks links;
    links.Report.ReportName = c.spectral ? "spectral" : "astro";
    links.Report.PictureWidth = 60;
    links.Report.PictureHeight = 40;
    links.Style = &style;
    BackTestResults results;
    testing_support::AnswerModal<TWWQV_NN_BT_View>([](TWWQV_NN_BT_View& v) { v.reject(); });
    RunBackTesting(frame, s, results, links);

    EXPECT_TRUE(style == before);
    // The spectral model's analyzer waits for the trader's look at each position.
    const std::vector<std::string> previews(size_t(c.spectral ? 2 : 0), "Back Testing Preview");
    EXPECT_EQ(prompts.Messages(), previews);
    EXPECT_EQ(analyzerShown, c.spectral);
    // Also guards the indexing of both calls below.
    ASSERT_EQ(calls.size(), 2u) << "loaded at every position";
    EXPECT_NE(calls[0].lbc, calls[1].lbc);
    const std::optional<std::string> report = foundation::ReadWholeFile(Reports(links.Report.ReportName + ".htm"));
    ASSERT_TRUE(report.has_value());
    // Where the next search for a skip message starts. It moves one past each message found, so
    // two skipped positions need two separate messages in the report.
    size_t skippedFrom = 0;
    for (int32_t i = 0; i <= 1; ++i) {
      SCOPED_TRACE(i);
      const Call& call = calls[size_t(i)];
      EXPECT_TRUE(call.optionsInForce);
      // A copy, so the recorded cycles stay as they were found. With the static cycle ensured, a
      // list of one means that nothing else was found and the pass is skipped, while two or more
      // mean that the model loads.
      models::TEvList expected = call.found;
      expected.EnsureStaticCycleEvent(models_test::TestGlyphs());
      const bool loads = expected.Count() > 1;
      if (c.spectral) EXPECT_TRUE(loads) << "the planted history has cycles";
      EXPECT_EQ(results.Result(0, 0, 0, i, 0).Value1 != BTNotMeasured, loads);
      if (!loads) {
        skippedFrom = report->find("<br>Model: ", skippedFrom);
        EXPECT_NE(skippedFrom, std::string::npos);
        ++skippedFrom;
      }
      // The window keeps the criteria of the last pass, so the comparison is possible for position
      // 1 alone.
      if (i == 1 && loads) {
        const models::TEvList& criteria = frame.Workspace().Criteria;
        ASSERT_EQ(criteria.Count(), expected.Count());
        for (int32_t k = 0; k < criteria.Count(); ++k) {
          EXPECT_EQ(criteria.ItemRef(k).Event._T, expected.ItemRef(k).Event._T) << k;
          EXPECT_EQ(criteria.ItemRef(k).Comment, expected.ItemRef(k).Comment) << k;
        }
      }
    }
    // The window's callbacks refer to locals of this loop, such as calls, box and style, so it is
    // deleted here and not left to TearDown.
    delete host;
    testing_support::Settle();
  }
}

}  // namespace
