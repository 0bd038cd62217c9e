// A back-testing run by a trader's hands: the trader was given a scenario and its model and put
// them into the library folder; "Back Testing > Run Back Testing Scenario" lists it, shows its
// description and the test points it needs, and OK runs it over the cursor positions; the
// results window ranks the models and writes the results report under the name "Back Testing
// Options" gave. A scenario whose model file is missing cannot be chosen.

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "events/event_periods.h"
#include "foundation/file_replace.h"
#include "foundation/program_files.h"
#include "mainwin/windows/main_form.h"
#include "models/events_model_list.h"
#include "neuralnet/back_testing_scenario.h"
#include "neuralnet/windows/back_testing_picker.h"
#include "neuralnet/windows/back_testing_results_window.h"
#include "neuralnet/windows/nn_host_window.h"
#include "prices/price_series.h"
#include "program_fixture.h"
#include "user_hands.h"

namespace {

using program_test::Press;
using program_test::ProgramRun;

std::string Lib(const std::string& Name) { return foundation::ProgramFolder(foundation::LibFolder) + Name; }
std::string Reports(const std::string& Name) { return foundation::ProgramFolder(foundation::ReportsFolder) + Name; }

// The files the trader was given: a model of two sines and a scenario that trains it, and a
// model that is no file at all, at three cursor positions 15 bars apart.
void GiveScenario() {
  models::TEvList model;
  for (double period : {17.0, 31.0}) {
    events::EventRecord sine;
    events::MakeTimeSineEvent(0, sine, period);
    model.AddEvent(sine, std::nullopt, {1.0});
  }
  model.Header = "Two sines";
  ASSERT_TRUE(model.SaveToFile(Lib("sines.hyp"), "").ok());

  neuralnet::TBack_Testing_Info s;
  for (const char* file : {"sines.hyp", neuralnet::AstroModelName}) {
    neuralnet::TBT_Model_Info m;
    m.ModelFile = file;
    m.TrainSteps = m.RetrainSteps = 100;
    m.HiddenUnits = 4;
    s.Models.push_back(m);
  }
  s.Criteria = {{0, 10}, {1, 1}, {2, 10}};
  s.IncrementLBCTimes = 2;
  s.IncrementShift = 15;
  s.CreatePictures = 1;
  s.About = {"Two sines over three positions"};
  prices::TTime_Set none(foundation::OneDay, prices::PriceEnvironment{});
  neuralnet::OutputEventDefinition rise;
  rise.FullName = "Price goes up 0.00 %";
  s.Outputs.push_back(std::make_unique<neuralnet::TStockEventStruct>(none, rise, foundation::TCorvaDoubleList{}));
  ASSERT_TRUE(s.SaveScenario(Lib("two sines.bt")).ok());
}

TEST(BackTestingRoad, TheChosenScenarioRunsWritesItsReportAndRanksTheModels) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/bt.csv", 300));
  run.Calculate();
  GiveScenario();

  // The report gets a name of the trader's, with characters a file name in a link cannot carry.
  program_test::WhenModal<neuralnet::TWWQV_NN_BT_Opt>([](neuralnet::TWWQV_NN_BT_Opt& d) {
    program_test::TypeInto(d.findChild<QWidget*>("MaskEdit1"), "my report.old");
    Press(&d, "OK");
  });
  program_test::ChooseMenu(&run.Form(), {"Back Testing", "Опции тестирования"});

  std::vector<std::string> grid;
  std::string ranking, resultsFile;
  program_test::WhenModal<neuralnet::TWWQV_NN_BT_Open>([&](neuralnet::TWWQV_NN_BT_Open& d) {
    program_test::ChooseItem(d.findChild<QListWidget*>("ListBox1"), "two sines.bt");
    EXPECT_TRUE(program_test::ShowsText(&d, "Back Testing needs 40 testing points, available ")) << testing::PrintToString(program_test::Texts(&d));
    EXPECT_TRUE(d.findChild<QTextBrowser*>("WebBrowser1")->toPlainText().contains("Two sines over three positions"));
    program_test::WhenModal<neuralnet::TWWQV_NN_BT_View>([&](neuralnet::TWWQV_NN_BT_View& v) {
      program_test::Wait();
      const QTableWidget& g = *v.Grid();
      for (int r = 0; r < g.rowCount(); ++r)
        grid.push_back((g.item(r, 0) ? g.item(r, 0)->text() : QString()).toStdString() + " | " +
                       (g.item(r, 1) ? g.item(r, 1)->text() : QString()).toStdString());
      ranking = v.RankingPage()->toPlainText().toStdString();
      resultsFile = v.ResultsFile();
      program_test::Key(Qt::Key_Escape);
    });
    Press(&d, "OK");
  });
  program_test::ChooseMenu(&run.Form(), {"Back Testing", "Запустить сценарий тестирования"});

  // The scenario read for the run keeps the report's pictures off (the scenario editor turns
  // them on): no report, no pictures; the results report is written all the same.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Reports("myreportold.htm"))));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Reports("myreportold_1.jpg"))));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(foundation::ProgramFolder(foundation::TempFolderName) + "Qv_Inp_1$.SSS")));

  // The detailed grid of the best place: the model's rows and a value at each of its positions.
  ASSERT_GE(grid.size(), 8u);
  EXPECT_EQ(grid[0], "Model | sines.hyp");
  EXPECT_EQ(grid[3].substr(0, 17), "+/- Statistics | ");
  for (size_t i = 5; i < 8; ++i) {
    EXPECT_EQ(grid[i].substr(0, 5), "LBC: ") << grid[i];
    EXPECT_GT(grid[i].size(), grid[i].find(" | ") + 3) << "no value at " << grid[i];
  }
  for (const char* title : {"Models ranked by Chi Sq Criterion", "Models ranked by Av. Correlation Criterion",
                            "Models ranked by Norm. Deviation Criterion"})
    EXPECT_NE(ranking.find(title), std::string::npos) << title;
  EXPECT_EQ(resultsFile, Reports("myreportold_results.htm"));
  const std::optional<std::string> results = foundation::ReadWholeFile(resultsFile);
  ASSERT_TRUE(results.has_value());
  EXPECT_NE(results->find("Scenario: two sines.bt<br>Price Data: bt.csv"), std::string::npos);
  EXPECT_NE(results->find("Mode: Linear Model<br>Price Events: Price goes up 0.00 %<br>Criterion: Next trade day price movement"),
            std::string::npos);
  EXPECT_TRUE(run.Form().isEnabled());
}

TEST(BackTestingRoad, APickerScenarioWithAMissingModelFileCannotBeChosen) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/bt.csv", 300));
  run.Calculate();
  neuralnet::TBack_Testing_Info s;
  neuralnet::TBT_Model_Info m;
  m.ModelFile = "gone.hyp";
  m.TrainSteps = m.RetrainSteps = 100;
  s.Models = {m};
  s.Criteria = {{0, 400}};
  ASSERT_TRUE(s.SaveScenario(Lib("gone.bt")).ok());
  ASSERT_TRUE(foundation::WriteFileReplacing(foundation::ProgramFolder(foundation::LibDocFolder) + "gone.htm",
                                             "<p>The page of the scenario</p>").ok());
  program_test::WhenModal<neuralnet::TWWQV_NN_BT_Open>([&](neuralnet::TWWQV_NN_BT_Open& d) {
    program_test::ChooseItem(d.findChild<QListWidget*>("ListBox1"), "gone.bt");
    EXPECT_TRUE(program_test::ShowsText(&d, "Error! Can not find files: gone.hyp;!"));
    EXPECT_FALSE(program_test::CanPress(&d, "OK"));
    EXPECT_TRUE(d.findChild<QTextBrowser*>("WebBrowser1")->toPlainText().contains("The page of the scenario"));
    Press(&d, "Cancel");
  });
  program_test::ChooseMenu(&run.Form(), {"Back Testing", "Запустить сценарий тестирования"});
}

}  // namespace
