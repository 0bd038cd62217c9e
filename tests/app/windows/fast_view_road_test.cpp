// Fast View as a user reaches it from the "VazidAdezod" page: a model saved from the editor is
// listed on its "Models" page and handed to the main window's logical model with "One Event",
// which calculates the events view at once; an empty clipboard hands nothing over.

#include <QCheckBox>
#include <QListWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "events_hands.h"
#include "foundation/program_files.h"
#include "mainwin/windows/main_form.h"
#include "models/windows/events_model_editor.h"
#include "neuralnet/windows/fast_view_window.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

neuralnet::TSS_FastView* OpenFastView(ProgramRun& Run) {
  ChoosePage(Run, "VazidAdezod");
  Press(testing_support::Find<QWidget>(&Run.Form(), "TabSheet2"), "Быстрый просмотр");
  return TopWindow<neuralnet::TSS_FastView>();
}

TEST(FastViewRoad, ASavedModelReplacesTheMainModelAndIsCalculated) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/h.csv", 400));
  run.Calculate();
  AddEventAsUser(run, false);
  AddEventAsUser(run, true);
  {
    models::TWW_EdEv* editor = OpenEventsEditor(run);
    ASSERT_NE(editor, nullptr);
    testing_support::ScriptedPrompts prompts;
    prompts.Input(foundation::ProgramFolder(foundation::DynFolder) + "pair").Input("Pair");
    Press(editor, "Save Model As");
    editor->close();
  }
  AddEventAsUser(run, false);
  events::TEventsList& model = run.State().events.events_model;
  ASSERT_EQ(model.Count(), 3);

  neuralnet::TSS_FastView* view = OpenFastView(run);
  ASSERT_NE(view, nullptr);
  // The clipboard page comes first; with nothing on the clipboard "All Events" changes nothing.
  auto* pages = testing_support::Find<QTabWidget>(view, "PageControl1");
  EXPECT_EQ(pages->tabText(pages->currentIndex()).toStdString(), "Clipboard");
  Press(view, "All Events");
  EXPECT_EQ(model.Count(), 3);

  ChooseTab(view, "Models");
  ChooseItem(testing_support::Find<QWidget>(view, "ListBox1"), "pair.LMD");
  Tick(view, "Run Efficiency Test", false);
  Press(view, "One Event");
  Wait();
  EXPECT_EQ(model.Count(), 2);
  EXPECT_TRUE(run.Form().EventsCalculated());
  EXPECT_EQ(run.State().events.model_formula, "L1");
  view->close();
  Wait();

  // A new window reads the folder again.
  neuralnet::TSS_FastView* again = OpenFastView(run);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(testing_support::Find<QListWidget>(again, "ListBox1")->count(), 1);
}

}  // namespace
