// The hypothesis test as a user takes it: a history opened and calculated, the events model
// filled with its editor, Tools > Hypothesis Test, a state added through the editor and another
// generated, the test run, "Sort", the up level moved down to 1, "Recalculate Prediction", the
// prediction saved through "Save Prediction File" and read back through the read dialog.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <gtest/gtest.h>

#include "eventtests/hypothesis_file.h"
#include "eventtests/windows/hypothesis_sort_window.h"
#include "eventtests/windows/hypothesis_test_window.h"
#include "eventtests/windows/transit_information_window.h"
#include "models/windows/knowledge_info_dialog.h"
#include "eventtests/windows/read_hypothesis_dialog.h"
#include "foundation/file_replace.h"
#include "foundation/program_files.h"
#include "mainwin/windows/main_form.h"
#include "models/windows/events_model_editor.h"
#include "events_hands.h"
#include "program_fixture.h"
#include "user_hands.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using program_test::ProgramRun;
using testing_support::Find;

// The editor's first page turned from the natal chart to the transits (the Sun moving through
// the sign), then OK.
void AddTransitState(models::TWW_EdEv& Editor) {
  for (QComboBox* c : Editor.findChildren<QComboBox*>())
    if (c->isVisible() && c->currentText() == "Natal") {
      program_test::ChooseItem(c, c->itemText(1).toStdString());
      break;
    }
  program_test::Press(&Editor, "OK");
}

TEST(HypothesisRoad, FromTheMenuToASavedPredictionReadBack) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/a.csv", 520));
  run.Calculate();
  program_test::AddEventAsUser(run, false);

  program_test::ChooseMenu(&run.Form(), {"Tools", "Hypothesis Test"});
  auto* test = program_test::TopWindow<eventtests::TDD_Find>();
  ASSERT_NE(test, nullptr);
  program_test::WhenModal<models::TWW_EdEv>(AddTransitState);
  program_test::Press(test, "Add Logical Item To  Hypothesis File");
  program_test::WhenModal<models::TWW_EdEv>(AddTransitState);
  program_test::Press(test, "Add Logical Item To  Hypothesis File");
  ASSERT_EQ(test->Hypotheses().Count(), 2);
  program_test::Wait(400);
  program_test::Press(test, "Тест !");
  ASSERT_TRUE(test->Tested());
  EXPECT_GT(test->Hypotheses().Item(0).Count, 20) << "the Sun is in the sign a month a year";
  EXPECT_TRUE(program_test::ShowsText(test, "/2"));

  program_test::Press(test, "Sort");
  auto* sort = program_test::TopWindow<eventtests::TDD_Find2>();
  ASSERT_NE(sort, nullptr);
  EXPECT_TRUE(program_test::ShowsText(sort, "Up=1.30"));
  EXPECT_TRUE(program_test::ShowsText(sort, "Down=0.77"));
  EXPECT_TRUE(program_test::ShowsText(sort, "(0 from 2)")) << "nothing marked: every ratio is 1";
  // The up level moved to 1.00: every record passes.
  program_test::ClickOn(Find<QSlider>(sort, "TrackBar1"));
  program_test::Key(Qt::Key_Home);
  EXPECT_TRUE(program_test::ShowsText(sort, "Up=1.00"));
  EXPECT_TRUE(program_test::ShowsText(sort, "(2 from 2)"));
  program_test::Wait(400);
  program_test::Press(sort, "Recalculate Prediction");
  EXPECT_TRUE(sort->ChartReady());
  // "T" shows the transit information of the clicked moment.
  program_test::Press(sort, "Transit information");
  EXPECT_NE(program_test::TopWindow<eventtests::TSS_S17>(), nullptr);
  program_test::TopWindow<eventtests::TSS_S17>()->close();
  // Both hypotheses marked ("V" on every line): "Selected" puts them into the knowledge base with
  // one note.
  auto* lines = Find<QListWidget>(test, "ListBox1");
  for (int i = 0; i < lines->count(); ++i) {
    const QRect r = lines->visualItemRect(lines->item(i));
    program_test::ClickOn(lines->viewport(), r.center());
    program_test::Press(test, "Mark the chosen lines");
  }
  const int32_t known = run.State().models.knowledge.Count();
  program_test::WhenModal<models::TDD_KnEd>([](models::TDD_KnEd& d) { program_test::Press(&d, "OK"); });
  program_test::Press(test, "Add the marked hypotheses to the knowledge base");
  EXPECT_EQ(run.State().models.knowledge.Count(), known + 2);

  program_test::WhenModal<eventtests::TSS_S20>([](eventtests::TSS_S20& d) {
    program_test::TypeInto(Find<QLineEdit>(&d, "Edit1"), "road");
    program_test::TypeInto(Find<QLineEdit>(&d, "Edit2"), "Sun through Aries");
    program_test::ClickOn(Find<QPlainTextEdit>(&d, "Memo1"));
    program_test::Type("trade it");
    program_test::Press(&d, "OK");
  });
  program_test::Press(sort, "Prepeare Prediction File");
  const std::string dyn = foundation::ProgramFolder(foundation::DynFolder);
  EXPECT_EQ(eventtests::HypothesisFileHeader(dyn + "road.PRD", ""), "Sun through Aries");
  EXPECT_EQ(foundation::ReadWholeFile(dyn + "road.INF"), "trade it\r\n");

  program_test::Press(test, "Clear");
  ASSERT_EQ(test->Hypotheses().Count(), 0);
  program_test::WhenModal<eventtests::TSS_S15>([](eventtests::TSS_S15& d) {
    program_test::ChooseItem(Find<QListWidget>(&d, "ListBox1"), "Sun through Aries");
    program_test::Press(&d, "Choose the file");
    program_test::Press(&d, "OK");
  });
  program_test::Press(test, "Open  File of Hypothesis");
  EXPECT_EQ(test->Hypotheses().Count(), 2);
  EXPECT_EQ(eventtests::CurrentHypothesisFile(), "road.PRD");
}

}  // namespace
