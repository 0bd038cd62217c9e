// A shipped ready solution run end to end on a real daily history: the spectrum analyzer opens,
// extracts its cycles and goes; a neural net learns the target of Solutions/Target.out from
// them and leaves its projection on the main chart, its window unlocked and minimised.

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QCheckBox>
#include <QSpinBox>
#include <QTimer>
#include <sstream>
#include <gtest/gtest.h>

#include "foundation/program_files.h"
#include "foundation/predictor_profile.h"
#include "foundation/windows/predictor_form.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/script_chooser_window.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_window.h"
#include "program_fixture.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "strategies/windows/solution_progress_window.h"
#include "strategies/windows/solution_script_runner.h"
#include "support/scripted_prompts.h"
#include "user_hands.h"

namespace {

using program_test::ProgramRun;

template <class T>
int OpenWindows() {
  int n = 0;
  for (QWidget* w : QApplication::allWidgets())
    if (qobject_cast<T*>(w) && w->isWindow()) ++n;
  return n;
}

TEST(SolutionScriptRun, QuickSpectrumLeavesANetProjectionOnTheChart) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/solution.csv", 300));
  run.Calculate();
  const std::string folder = foundation::ProgramFolder(foundation::SolutionsFolder);
  // The first start put the shipped solutions in place.
  for (const char* shipped : {"QV3.QV", "Quick Spectrum.QV", "Two Spectrum Nets.QV", "Target.out", "Doc/QV3.htm"})
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(folder + shipped))) << shipped;
  testing_support::ScriptedPrompts prompts;
  prompts.AllowAny();
  strategies::SolutionRunArguments args;
  args.ScriptFile = folder + "Quick Spectrum.QV";
  args.FinalForecast = true;
  args.Variant = 0;
  strategies::RunSolutionScript(run.State().strategies, args);
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages().front();

  const std::vector<neuralnet::TWWQV_NN*> nets = neuralnet::OpenNeuralNetWindows();
  ASSERT_EQ(nets.size(), 1u);
  neuralnet::TWWQV_NN& net = *nets.front();
  EXPECT_EQ(net.windowTitle(), "Quick Spectrum Model");
  EXPECT_TRUE(net.isMinimized());
  EXPECT_TRUE(net.windowFlags() & Qt::WindowCloseButtonHint);  // unlocked
  neuralnet::TTQV_NN_Window& frame = *net.Frame();
  const neuralnet::NNWorkspace& ws = frame.Workspace();
  ASSERT_EQ(ws.OutputCount(), 1);
  EXPECT_NE(std::string(ws.Outputs[0]->Definition.FullName).find("Rel. Osc."), std::string::npos);
  EXPECT_GT(ws.Criteria.Count(), 1);  // the extracted cycles beside the static cycle
  EXPECT_EQ(frame.StepsOfLastRun(), 2000);  // NN_TRAIN@2000
  const neuralnet::SeriesLine& forecast = ws.Line(neuralnet::SeriesNNAxis, 0);
  ASSERT_FALSE(forecast.empty());
  EXPECT_GT(std::count_if(forecast.begin(), forecast.end(),
                          [](double v) { return v != foundation::MissingValue; }),
            200);
  // The projection draws on the main chart.
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    net.DrawProjection(p, {0, 0, 399, 199}, 1);
  }
  int drawn = 0;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != QColor(Qt::white).rgb()) {
        ++drawn;
        break;
      }
  EXPECT_GT(drawn, 100);
  EXPECT_EQ(OpenWindows<spectrum::TSS_S29N1>(), 0);
  EXPECT_EQ(OpenWindows<strategies::TWWQV_T_Solutions>(), 0);
}

// Two nets checked before the cursor and ranked: each drawn by its measured correlation, the
// best one named and its future signals written into the run's report.
TEST(SolutionScriptRun, TwoNetsAreRankedByTheirCheckBeforeTheCursor) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/ranked.csv", 300));
  run.Calculate();
  testing_support::ScriptedPrompts prompts;
  prompts.AllowAny();
  std::ostringstream report;
  strategies::SolutionRunArguments args;
  args.Report = &report;
  args.ScriptFile = foundation::ProgramFolder(foundation::SolutionsFolder) + "Two Spectrum Nets.QV";
  strategies::RunSolutionScript(run.State().strategies, args);
  const std::vector<neuralnet::TWWQV_NN*> nets = neuralnet::OpenNeuralNetWindows();
  ASSERT_EQ(nets.size(), 2u);
  std::vector<double> correlations;
  for (neuralnet::TWWQV_NN* n : nets) {
    correlations.push_back(n->Frame()->VerifyCorrelation);
    EXPECT_NE(correlations.back(), foundation::MissingValue) << n->windowTitle().toStdString();
  }
  const std::vector<strategies::NetRank> ranks = strategies::RankNetsByQuality(correlations);
  std::string best;
  for (size_t i = 0; i < nets.size(); ++i) {
    EXPECT_EQ(nets[i]->Frame()->ForecastWidth()->value(), ranks[i].Thickness) << i;
    EXPECT_EQ(nets[i]->Frame()->BuySellBox()->isChecked(), ranks[i].Best) << i;
    if (ranks[i].Best) best = nets[i]->windowTitle().toStdString();
  }
  EXPECT_EQ(run.State().strategies.scripts.State.BestModelName, best);
  // On this history both nets check out above 0: the better one is named, and its future
  // signals stand in the report as an HTML table.
  EXPECT_FALSE(best.empty());
  EXPECT_NE(report.str().find("<b>Buy/Sell Signals&nbsp;</b>"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("</table><br><br><br>"), std::string::npos);
}

// The trader's road: "Готовые Решения", the quick scenario chosen in the chooser in final-
// forecast mode, OK; the progress window shows the stages while the run goes, and the net's
// projection is left on the chart with its serve panel, the cursor at the last price bar.
TEST(SolutionScriptRun, TheTraderRunsAShippedSolutionFromTheChooser) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/road.csv", 300));
  run.Calculate();
  std::vector<std::string> stages;
  std::string mode;
  // A look at the progress window while the run goes.
  QTimer look;
  look.setInterval(5);
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<strategies::TWWQV_T_Solutions*>(w); p && p->isVisible() && stages.empty()) {
        for (int i = 0; i < p->Stages()->count(); ++i) stages.push_back(p->Stages()->item(i)->text().toStdString());
        mode = p->ModePanel()->text().toStdString();
      }
  });
  look.start();
  program_test::WhenModal<mainwin::TWWQV_QV_Script_Open>([&](mainwin::TWWQV_QV_Script_Open& d) {
    program_test::ChooseItem(d.findChild<QListWidget*>("ListBox1"), "Quick Spectrum.QV");
    program_test::Tick(&d, "Финальный прогноз");
    program_test::Press(&d, "OK");
  });
  program_test::Press(&run.Form(), "Готовые Решения");
  look.stop();
  EXPECT_EQ(stages, (std::vector<std::string>{"Opening the spectrum analyzer", "Extracting the Cycles",
                                              "Opening the neural net", "Training Neural Net. Please wait.",
                                              "Calculating the projection line"}));
  EXPECT_EQ(mode, "Final Forecast Mode");
  const std::vector<neuralnet::TWWQV_NN*> nets = neuralnet::OpenNeuralNetWindows();
  ASSERT_EQ(nets.size(), 1u);
  EXPECT_EQ(nets.front()->windowTitle(), "Quick Spectrum Model");
  EXPECT_FALSE(nets.front()->Frame()->Workspace().Line(neuralnet::SeriesNNAxis, 0).empty());
  EXPECT_TRUE(program_test::ShowsText(&run.Form(), "Quick Spectrum Model"));  // its serve panel
  EXPECT_DOUBLE_EQ(run.Form().Profile()->TrainingEnd(), run.Model().Prices().TimeMax);
  EXPECT_EQ(OpenWindows<spectrum::TSS_S29N1>(), 0);
}

}  // namespace
