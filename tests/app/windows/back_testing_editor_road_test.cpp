// The back-testing scenario editor as a trader reaches it from the "Back Testing" menu: two
// models over the bar counts "500, 1000; 2000" give six models in order, criteria and an output
// are added, the scenario is saved into the library, cleared with "New" and opened again, and it
// is still there when the editor is opened once more. A scenario that needs more points than
// the history holds is not run.

#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

#include "foundation/program_files.h"
#include "mainwin/windows/main_form.h"
#include "neuralnet/windows/back_testing_scenario_editor.h"
#include "neuralnet/windows/nn_outputs_master.h"
#include "neuralnet/windows/solution_style_dialog.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;
using testing_support::Find;

const std::vector<std::string> kEditorMenu{"Back Testing", "Создать/Редактировать Сценарий Тестирования"};

void OpenEditor(ProgramRun& Run, std::function<void(neuralnet::TWWQV_NN_BT&)> Act) {
  WhenModal<neuralnet::TWWQV_NN_BT>(std::move(Act));
  ChooseMenu(&Run.Form(), kEditorMenu);
}

int Items(QWidget* Editor, const char* List) { return Find<QListWidget>(Editor, List)->count(); }

TEST(BackTestingEditorRoad, TwoModelsOverThreeBarCountsSavedOpenedAndKept) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/h.csv", 300));
  run.Calculate();
  const std::string file = foundation::ProgramFolder(foundation::LibFolder) + "two models.bt";
  OpenEditor(run, [&](neuralnet::TWWQV_NN_BT& e) {
    EXPECT_EQ(e.windowTitle().toStdString(), "Neural Net BackTesting : New Scenario");
    WhenModal("Add Input", [](QWidget& d) {
      QWidget* list = Find<QWidget>(&d, "CheckListBox1");
      for (const char* item : {"Spectral NN Model   Extracts cycles from Spectrum and uses them as inputs for NN",
                               "Astro NN Model   Extracts astronomical cycles and uses them as inputs for NN"}) {
        ChooseItem(list, item);
        Key(Qt::Key_Space);
      }
      EXPECT_TRUE(ShowsText(&d, "2 models choosen"));
      // The astro model's options are the solution style's astro page.
      bool styled = false;
      WhenModal<neuralnet::TWWQV_T_Solutions_Options>([&styled](neuralnet::TWWQV_T_Solutions_Options& s) {
        styled = true;
        Press(&s, "OK");
      });
      Press(&d, "Astro Options");
      EXPECT_TRUE(styled);
      ChooseItem(Find<QWidget>(&d, "ComboBox1"), "Train NN using only LAST %x price bars before LBC");
      TypeInto(Find<QWidget>(&d, "Edit1"), "500, 1000; 2000");
      ClickOn(Find<QWidget>(&d, "BitBtn1"));
    });
    Press(&e, "Add Inputs");
    const std::vector<std::pair<std::string, int32_t>> expected{
        {"Spectral NN Model", 500}, {"Spectral NN Model", 1000}, {"Spectral NN Model", 2000},
        {"Astro NN Model", 500},    {"Astro NN Model", 1000},    {"Astro NN Model", 2000}};
    ASSERT_EQ(e.Scenario().Models.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(e.Scenario().Models[i].ModelFile, expected[i].first) << i;
      EXPECT_EQ(e.Scenario().Models[i].ModelBars, expected[i].second) << i;
    }
    EXPECT_EQ(Items(&e, "ListBox2"), 6);
    EXPECT_TRUE(ShowsText(&e, "6"));

    WhenModal("Add Backtesting Criteria", [](QWidget& d) {
      TypeInto(Find<QWidget>(&d, "Edit1"), "5 10");
      ClickOn(Find<QWidget>(&d, "BitBtn1"));
    });
    Press(&e, "Add Criteria");
    EXPECT_EQ(Items(&e, "ListBox3"), 2);
    WhenModal<neuralnet::TDSS_50Add_New>([](neuralnet::TDSS_50Add_New& d) {
      ChooseTab(&d, "Вверх/Вниз в%");
      TypeInto(d.findChild<QWidget*>("TabSheet1")->findChild<QWidget*>("NumInp1"), "0");
      Press(&d, "Выполнить!");
      Press(&d, "OK");
    });
    Press(&e, "Add Output");
    EXPECT_EQ(Items(&e, "ListBox1"), 1);
    Wait(600);
    // The models ask for up to 2,000 bars before each cursor position: more than the 300-bar
    // history holds, so the needs panel keeps the constant-shift run from starting.
    EXPECT_FALSE(CanPress(&e, "Close and Execute"));

    {
      testing_support::ScriptedPrompts prompts;
      prompts.Input(foundation::ProgramFolder(foundation::LibFolder) + "two models");
      Press(&e, "Save");
      EXPECT_TRUE(std::filesystem::exists(file));
    }
    Wait(600);
    EXPECT_EQ(e.windowTitle().toStdString(), "Neural Net BackTesting : " + file);
    EXPECT_FALSE(CanPress(&e, "Save"));  // nothing changed since
    Press(&e, "New");
    EXPECT_EQ(Items(&e, "ListBox2") + Items(&e, "ListBox3") + Items(&e, "ListBox1"), 0);
    {
      testing_support::ScriptedPrompts prompts;
      prompts.Input(file);
      Press(&e, "Open");
    }
    EXPECT_EQ(Items(&e, "ListBox2"), 6);
    EXPECT_EQ(Items(&e, "ListBox3"), 2);
    EXPECT_EQ(Items(&e, "ListBox1"), 1);
    EXPECT_EQ(e.Scenario().Models[3].ModelFile, "Astro NN Model");
    EXPECT_EQ(e.Scenario().Models[5].ModelBars, 2000);
    Press(&e, "Close");
  });
  Wait();
  // The editor keeps its scenario between showings.
  OpenEditor(run, [](neuralnet::TWWQV_NN_BT& e) {
    EXPECT_EQ(Items(&e, "ListBox2"), 6);
    Press(&e, "Close");
  });
}

// "Save" of a scenario whose file lies in another folder writes into the library and names that
// file.
TEST(BackTestingEditorRoad, SaveOfAScenarioFromAnotherFolderWritesIntoTheLibrary) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/h.csv", 300));
  run.Calculate();
  const std::string away = foundation::ProgramFolder("TIME_SET") + "away.bt";
  const std::string lib = foundation::ProgramFolder(foundation::LibFolder) + "away.bt";
  OpenEditor(run, [&](neuralnet::TWWQV_NN_BT& e) {
    auto addCriteria = [&e] {
      WhenModal("Add Backtesting Criteria", [](QWidget& d) { ClickOn(Find<QWidget>(&d, "BitBtn1")); });
      Press(&e, "Add Criteria");
    };
    addCriteria();
    WhenModal("Add Input", [](QWidget& d) {
      ChooseItem(Find<QWidget>(&d, "CheckListBox1"),
                 "Astro NN Model   Extracts astronomical cycles and uses them as inputs for NN");
      Key(Qt::Key_Space);
      ClickOn(Find<QWidget>(&d, "BitBtn1"));
    });
    Press(&e, "Add Inputs");
    WhenModal<neuralnet::TDSS_50Add_New>([](neuralnet::TDSS_50Add_New& d) {
      ChooseTab(&d, "Вверх/Вниз в%");
      TypeInto(d.findChild<QWidget*>("TabSheet1")->findChild<QWidget*>("NumInp1"), "0");
      Press(&d, "Выполнить!");
      Press(&d, "OK");
    });
    Press(&e, "Add Output");
    {
      testing_support::ScriptedPrompts prompts;
      prompts.Input(away);
      Press(&e, "Save");
    }
    ASSERT_TRUE(std::filesystem::exists(away));
    EXPECT_FALSE(std::filesystem::exists(lib));
    // A change, then "Save": the file goes to the library, and the caption names it.
    addCriteria();
    Press(&e, "Save");
    EXPECT_TRUE(std::filesystem::exists(lib));
    EXPECT_EQ(e.windowTitle().toStdString(), "Neural Net BackTesting : " + lib);
    Press(&e, "Close");
  });
}

}  // namespace
