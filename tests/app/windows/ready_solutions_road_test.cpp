// The trader's road to a ready solution: "Готовые Решения" on the Solutions page opens the
// chooser over the shipped scenarios; Cancel runs nothing; a style edited with "Style" is the
// style in force; OK runs the chosen scenario, which leaves its neural-net projection.

#include <QApplication>
#include <QListWidget>
#include <gtest/gtest.h>

#include "mainwin/windows/main_form.h"
#include "mainwin/windows/script_chooser_window.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_window.h"
#include "neuralnet/windows/solution_style_dialog.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "user_hands.h"

namespace {

using namespace program_test;

struct ReadySolutionsRoad : testing::Test {
  ReadySolutionsRoad() {
    run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/ready.csv", 300));
    run.Calculate();
  }
  ProgramRun run;
};

TEST_F(ReadySolutionsRoad, CancelInTheChooserRunsNothing) {
  bool shown = false;
  WhenModal<mainwin::TWWQV_QV_Script_Open>([&](mainwin::TWWQV_QV_Script_Open& w) {
    shown = true;
    ChooseItem(w.findChild<QListWidget*>("ListBox1"), "Quick Spectrum.QV");
    Press(&w, "Отмена");
  });
  Press(&run.Form(), "Готовые Решения");
  EXPECT_TRUE(shown);
  Wait(100);
  EXPECT_TRUE(neuralnet::OpenNeuralNetWindows().empty());
}

TEST_F(ReadySolutionsRoad, TheStyleButtonEditsTheStyleInForceAndOkRunsTheScenario) {
  testing_support::ScriptedPrompts prompts;
  prompts.AllowAny();
  WhenModal<mainwin::TWWQV_QV_Script_Open>([&](mainwin::TWWQV_QV_Script_Open& w) {
    ChooseItem(w.findChild<QListWidget*>("ListBox1"), "Quick Spectrum.QV");
    WhenModal<neuralnet::TWWQV_T_Solutions_Options>([](neuralnet::TWWQV_T_Solutions_Options& d) {
      Press(&d, "More details ...");
      ChooseTab(&d, "Spectrum Model (Fixed Cycles)");
      TypeInto(d.findChild<QWidget*>("SpinEdit4"), "9");
      Press(&d, "OK");
    });
    Wait(350);
    Press(&w, "Style");
    Press(&w, "Финальный прогноз");
    Press(&w, "OK");
  });
  Press(&run.Form(), "Готовые Решения");
  EXPECT_EQ(run.State().foundation.solution_style.SpectrumModel.Overtones, 9);
  const std::vector<neuralnet::TWWQV_NN*> nets = neuralnet::OpenNeuralNetWindows();
  ASSERT_EQ(nets.size(), 1u);
  EXPECT_EQ(nets.front()->windowTitle(), "Quick Spectrum Model");
  EXPECT_GT(nets.front()->Frame()->StepsOfLastRun(), 0);
}

}  // namespace
