// The user's hands that the road tests use: they reach only what a user sees and can use, and a
// dialog waited for that never opens fails the test.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "mainwin/windows/main_form.h"
#include "prices/windows/price_open_dialog.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

TEST(AppUserHands, OpensAHistoryAndCalculatesFromTheProgramsOwnStart) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/hands.csv", 300));
  EXPECT_EQ(run.Model().Prices().Count(), 300);
  EXPECT_TRUE(CanPress(&run.Form(), "Calculate"));
  run.Calculate();
  EXPECT_TRUE(run.Model().Calculated());
}

TEST(AppUserHands, MenusRefuseEntriesAUserCannotChoose) {
  ProgramRun run;
  // Before a history is loaded the calculated-only entries stay disabled.
  EXPECT_TRUE(CanChooseMenu(&run.Form(), {"Файл"}));
  EXPECT_FALSE(CanChooseMenu(&run.Form(), {"Файл", "No Such Entry"}));
  EXPECT_FALSE(CanPress(&run.Form(), "No Such Button"));
}

TEST(AppUserHands, AMenuEntryOpensItsDialogWhichIsAnswered) {
  ProgramRun run;
  bool seen = false;
  WhenModal<prices::TFF_Open>([&seen](prices::TFF_Open& Dialog) {
    seen = true;
    Press(&Dialog, "Выход");
  });
  ChooseMenu(&run.Form(), {"Файл", "Открыть файл котировок"});
  EXPECT_TRUE(seen);
}

TEST(AppUserHands, ADialogWaitedForThatNeverOpensFailsTheTest) {
  bool ran = false;
  WhenModal("Never Shown", [&ran](QWidget&) { ran = true; });
  EXPECT_NONFATAL_FAILURE(testing_support::CheckModalWaiters(), "never opened: a dialog titled");
  testing_support::AnswerModal<QDialog>([&ran](QDialog&) { ran = true; });
  EXPECT_NONFATAL_FAILURE(testing_support::CheckModalWaiters(), "never opened: a dialog of class");
  EXPECT_FALSE(ran);
}

TEST(AppUserHands, AnUnexpectedDialogFailsAndIsClosed) {
  QDialog other;
  other.setWindowTitle("Other");
  WhenModal("Expected", [](QWidget&) {});
  EXPECT_NONFATAL_FAILURE(
      {
        QTimer::singleShot(200, &other, [&other] { other.reject(); });  // in case it stays
        other.exec();
      },
      "another dialog is shown");
  EXPECT_NONFATAL_FAILURE(testing_support::CheckModalWaiters(), "never opened");
}

}  // namespace
