// The back-testing scenario editor over the planted daily history: "Close and Execute" waits for
// outputs, models and criteria in every cursor mode and hands the scenario to the run; "Modify"
// changes every model; the criteria dialog keeps its last choices.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "foundation/program_files.h"
#include "neuralnet/windows/back_testing_scenario_editor.h"
#include "neuralnet/windows/nn_outputs_master.h"
#include "nn_window_test_support.h"
#include "prices/windows/number_input.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"
#include <filesystem>

namespace {

using namespace neuralnet;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

// Fixture with a shown editor over the planted history. The helpers share one pattern: they
// register the answer to a modal dialog first and then click the button that opens it, because the
// click does not return until that dialog has closed. They go through the editor's own buttons, so
// the scenario is filled in the way a user would fill it.
class ScenarioEditor : public ::testing::Test {
 protected:
  ScenarioEditor() {
    const NNWindowLinks l = w.Links();
    ScenarioEditorLinks e;
    e.Model = l.Model;
    e.Profile = l.Profile;
    e.ProfileOptions = &w.profileOptions;
    e.Style = &style;
    e.Glyphs = l.Glyphs;
    e.Zigzag = l.Zigzag;
    e.TimeToText = l.TimeToText;
    // Packs the scenario's contents into one number and appends it for each run: two models and
    // one criterion give 2 * 100 + 1 = 201. The vector therefore shows both how often the run was
    // started and what it was given.
    e.Execute = [this](TBack_Testing_Info& S) { executed.push_back(S.Models.size() * 100 + S.Criteria.size()); };
    editor = std::make_unique<TWWQV_NN_BT>(std::move(e));
    editor->show();
  }
  // The destructor body runs before the members are destroyed, so the editor still exists during
  // this check.
  ~ScenarioEditor() override { testing_support::CheckModalWaiters(); }

  bool CanRun() {
    // The button is read after a tick, so its state belongs to the latest change and not to the
    // one before.
    editor->Tick();
    return Find<QPushButton>(editor.get(), "BitBtn1")->isEnabled();
  }
  void AddOutput() {
    AnswerModal<TDSS_50Add_New>([](TDSS_50Add_New& d) {
      Find<QTabWidget>(&d, "PageControl1")->setCurrentIndex(0);
      // The input is looked up inside TabSheet1, since another page of the same dialog has
      // controls with the same names. A threshold of 0 % is met by the planted rises, so the trial
      // finds bars.
      Find<prices::NumberInput>(Find<QWidget>(&d, "TabSheet1"), "NumInp1")->SetValue(0);
      // BitBtn6 tries the definition and has to come first: BitBtn2, the OK button, stays disabled
      // until a try has found a bar.
      Click(&d, "BitBtn6");
      Click(&d, "BitBtn2");
    });
    Click(editor.get(), "SpeedButton1");
  }
  // Bars is a list of numbers separated by blanks, and one criterion of the given kind is added
  // per number, so "5" adds one. Text that is not a number adds nothing.
  void AddCriteria(int Kind, const char* Bars) {
    AnswerModal<TWWQV_NN_BT_2>([Kind, Bars](TWWQV_NN_BT_2& d) {
      Find<QComboBox>(&d, "ComboBox1")->setCurrentIndex(Kind);
      Find<QLineEdit>(&d, "Edit1")->setText(Bars);
      Click(&d, "BitBtn1");
    });
    Click(editor.get(), "SpeedButton7");
  }
  // Adds one spectral model for each number in Bars: "40 60" makes two models, "40" makes one.
  void AddSpectralModels(const char* Bars) {
    AnswerModal<TWWQV_NN_BT_1>([Bars](TWWQV_NN_BT_1& d) {
      auto* list = Find<QListWidget>(&d, "CheckListBox1");
      // The row is recognised by the model name in its user data, so neither its position nor its
      // visible text matters here.
      for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == SpectralModelName) list->item(i)->setCheckState(Qt::Checked);
      Find<QComboBox>(&d, "ComboBox1")->setCurrentIndex(1);
      Find<QLineEdit>(&d, "Edit1")->setText(Bars);
      Click(&d, "BitBtn1");
    });
    Click(editor.get(), "SpeedButton4");
  }

  nn_test::WindowFixture w;
  foundation::T_QV_All_Options style;
  // Declared after w and style, so it is destroyed before them; the editor holds pointers into
  // both.
  std::unique_ptr<TWWQV_NN_BT> editor;
  std::vector<size_t> executed;
};

TEST_F(ScenarioEditor, CloseAndExecuteWaitsForOutputsModelsAndCriteriaInEveryMode) {
  auto* mode = Find<QComboBox>(editor.get(), "ComboBox1");
  // Reads the button in the three cursor modes and then goes back to mode 2. A later single CanRun
  // therefore runs in mode 2, where the number of test points does not count.
  auto modes = [&] {
    std::vector<bool> can;
    for (int m : {0, 1, 2}) {
      mode->setCurrentIndex(m);
      can.push_back(CanRun());
    }
    mode->setCurrentIndex(2);
    return can;
  };
  // With a minimum of 0 the test points cannot cause a refusal, so the results below depend on the
  // missing parts of the scenario.
  Find<QSpinBox>(editor.get(), "SpinEdit1")->setValue(0);
  EXPECT_EQ(modes(), (std::vector<bool>{false, false, false}));
  AddSpectralModels("40 60");
  ASSERT_EQ(editor->Scenario().Models.size(), 2u);
  AddCriteria(0, "5");
  ASSERT_EQ(editor->Scenario().Criteria.size(), 1u);
  // Models and criteria without outputs: refused with the normalised and random cursor too.
  EXPECT_EQ(modes(), (std::vector<bool>{false, false, false}));
  AddOutput();
  ASSERT_EQ(editor->Scenario().Outputs.size(), 1u);
  EXPECT_EQ(modes(), (std::vector<bool>{true, true, true}));
  // Too few test points refuse the constant shift only.
  Find<QSpinBox>(editor.get(), "SpinEdit1")->setValue(500);
  EXPECT_EQ(modes(), (std::vector<bool>{false, true, true}));
  // Empties the criteria while models and outputs stay. That is why the run at the end has one
  // criterion, the one added next, and not two.
  Click(editor.get(), "SpeedButton9");
  EXPECT_EQ(modes(), (std::vector<bool>{false, false, false}));

  AddCriteria(1, "1");
  Find<QSpinBox>(editor.get(), "SpinEdit1")->setValue(0);
  ASSERT_TRUE(CanRun());
  editor->hide();
  // The press is queued before the editor opens, since ShowScenarioEditor holds this thread until
  // the editor closes. A zero timer fires once an event loop is running, so the click reaches the
  // open window.
  QTimer::singleShot(0, [this] { Click(editor.get(), "BitBtn1"); });
  ShowScenarioEditor(*editor);
  EXPECT_EQ(executed, (std::vector<size_t>{201}));
}

TEST_F(ScenarioEditor, ModifyChangesEveryModelByTheActivePage) {
  AddSpectralModels("40 60");
  // The first case writes the number of bars, the second the hidden units. The values are checked
  // after both, so confirming page 2 must also leave the 777 from page 1 in place.
  const struct {
    int page;
    const char* field;
    int value;
  } cases[] = {{1, "LongEditMask1", 777}, {2, "LongEditMask2", 17}};
  for (const auto& c : cases) {
    AnswerModal<TWWQV_NN_BT_4>([&c](TWWQV_NN_BT_4& d) {
      Find<QTabWidget>(&d, "PageControl1")->setCurrentIndex(c.page);
      Find<QSpinBox>(&d, c.field)->setValue(c.value);
      Click(&d, "BitBtn1");
    });
    Click(editor.get(), "SpeedButton11");
  }
  for (const TBT_Model_Info& m : editor->Scenario().Models) {
    EXPECT_EQ(m.ModelBars, 777);
    EXPECT_EQ(m.RangeOptions.LastBars, 777);
    EXPECT_EQ(m.HiddenUnits, 17);
  }
  EXPECT_TRUE(editor->Modified());
}

TEST_F(ScenarioEditor, TheCriteriaDialogKeepsItsLastChoices) {
  // Kind 2 with "1 2 x 30" yields the pairs {2, 1}, {2, 2} and {2, 30}: the x is dropped and
  // reading goes on behind it. The dialog still keeps the text as typed, x included.
  AddCriteria(2, "1 2 x 30");
  EXPECT_EQ(editor->Scenario().Criteria, (std::vector<BTCriterion>{{2, 1}, {2, 2}, {2, 30}}));
  AnswerModal<TWWQV_NN_BT_2>([](TWWQV_NN_BT_2& d) {
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1")->currentIndex(), 2);
    EXPECT_EQ(Find<QLineEdit>(&d, "Edit1")->text(), "1 2 x 30");
    // Leaving without OK adds nothing, so the count below remains 3 although the dialog was filled
    // with the last choices.
    d.reject();
  });
  Click(editor.get(), "SpeedButton7");
  EXPECT_EQ(editor->Scenario().Criteria.size(), 3u);
}

TEST_F(ScenarioEditor, SaveAsKeepsTheCurrentFileAndNewOffersToSaveChanges) {
  AddSpectralModels("40");
  AddCriteria(0, "5");
  AddOutput();
  const std::string lib = foundation::ProgramFolder(foundation::LibFolder);
  {
    testing_support::ScriptedPrompts prompts;
    // The name is given without an extension; the editor appends ".bt", as the window title shows.
    prompts.Input(lib + "first");
    Click(editor.get(), "BitBtn4");  // "Save"
  }
  EXPECT_EQ(editor->windowTitle().toStdString(), "Neural Net BackTesting : " + lib + "first.bt");
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(lib + "copy");
    Click(editor.get(), "BitBtn6");  // "Save As"
  }
  EXPECT_TRUE(std::filesystem::exists(lib + "copy.bt"));
  // The title is read after a tick, so a switch to the copy would have had the chance to appear.
  editor->Tick();
  EXPECT_EQ(editor->windowTitle().toStdString(), "Neural Net BackTesting : " + lib + "first.bt");

  // Changed, "New" asks about the file by its name; Yes saves it, then the scenario is empty.
  AddCriteria(0, "7");
  // With the file gone, its presence after "New" proves that the answer Yes wrote it again. The
  // earlier save could otherwise satisfy the check.
  std::filesystem::remove(lib + "first.bt");
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Answer(platform::PromptAnswer::Yes);
    Click(editor.get(), "BitBtn5");
    // Stops the test before the first entry is read if no question came, and rules out a second
    // one.
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].text, "The Back Testing scenario file first.bt has been changed. Do you want to save it?");
  }
  EXPECT_TRUE(std::filesystem::exists(lib + "first.bt"));
  EXPECT_TRUE(editor->Scenario().IsEmpty());
  EXPECT_TRUE(editor->Scenario().ScenarioFile.empty());
  EXPECT_FALSE(editor->Modified());
}

}  // namespace
