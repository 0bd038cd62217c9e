// A trader's road to the sum of composites: the composite from the main window, "Recalculate",
// "Add ONE Term" twice (the Sum of Composite window opens once and lists both terms), the
// weights optimisation from "Оптимизировать", the terms saved through the save dialog, and the
// list opened again.

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "composite/windows/composite_window.h"
#include "composite/windows/sum_of_composite_window.h"
#include "foundation/program_files.h"
#include "mainwin/windows/main_form.h"
#include "models/composite_terms.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "user_hands.h"

namespace {

using program_test::ProgramRun;

// Clicks the entry of the menu that a button popped up.
void ClickShownMenuEntry(const std::string& Text) {
  QMenu* shown = nullptr;
  for (int k = 0; k < 100 && !shown; ++k) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) shown = m;
    if (!shown) program_test::Wait(20);
  }
  ASSERT_NE(shown, nullptr) << "no menu shown";
  for (QAction* a : shown->actions())
    if (a->text().toStdString() == Text) {
      ASSERT_TRUE(a->isEnabled()) << Text;
      QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(a).center());
      return;
    }
  ADD_FAILURE() << "no entry " << Text;
}

TEST(SumOfCompositeRoad, TermsAddedFromTheCompositeAreOptimisedSavedAndOpenedAgain) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/a.csv", 520));
  run.Calculate();
  program_test::Press(&run.Form(), "Астрономия");
  composite::TSS_S22_New* composite = program_test::TopWindow<composite::TSS_S22_New>();
  ASSERT_NE(composite, nullptr);
  program_test::Press(composite, "Recalculate");
  program_test::Wait(400);  // the window's tick enables "Add ONE Term"
  program_test::Press(composite, "Add ONE Term");
  composite::TSS_S22NNN_SumNew1* sum = program_test::TopWindow<composite::TSS_S22NNN_SumNew1>();
  ASSERT_NE(sum, nullptr);
  EXPECT_TRUE(program_test::ShowsText(sum, "1 Terms"));
  program_test::Press(composite, "Add ONE Term");
  EXPECT_EQ(program_test::TopWindow<composite::TSS_S22NNN_SumNew1>(), sum);
  EXPECT_TRUE(program_test::ShowsText(sum, "2 Terms"));
  ASSERT_EQ(sum->Sum().Terms.size(), 2u);
  EXPECT_EQ(sum->Sum().Terms[0]->W, 1.0);

  // The weights: the covariance with the price over the training interval.
  program_test::Press(sum, "Оптимизировать");
  ClickShownMenuEntry("Оптимизация весов при ОПТИМИЗАЦИИ интервала");
  program_test::Wait(200);
  EXPECT_NE(sum->Sum().Terms[0]->W, 1.0);
  EXPECT_NE(sum->Sum().Terms[0]->W, 0.0);

  // Saved through the dialog; the name gets its extension.
  const std::string file = foundation::ProgramFolder("DYN\\") + "road";
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(file);
    program_test::Press(sum, "Save Composite Terms List File");
  }
  ASSERT_TRUE(std::filesystem::exists(file + ".cmss"));
  int32_t count = models::ReadCompositeTermsFile(file + ".cmss", "", [](int32_t, int32_t, const models::TCompTerm&) {
    return true;
  });
  EXPECT_EQ(count, 2);
  // "Clear All Terms", then the file opened again.
  program_test::Press(sum, "Clear All Terms");
  EXPECT_TRUE(program_test::ShowsText(sum, "0 Terms"));
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(file + ".cmss");
    program_test::Press(sum, "Open Composite Terms List File");
  }
  EXPECT_TRUE(program_test::ShowsText(sum, "2 Terms"));
  // The report waits for the program's internal start: its button is not shown.
  EXPECT_FALSE(program_test::CanPress(sum, "Composite Report"));
}

}  // namespace
