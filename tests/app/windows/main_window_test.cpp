/*
 * Starts the whole program anew in each test and checks two behaviours of its main window: opening
 * and closing, and the status bar notice for charts with an approximate Pluto.
 */
#include <QApplication>
#include <QFontDatabase>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/chart_record.h"
#include "mainwin/windows/main_form.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"

TEST(MainWindow, OpensWithTheSymbolFontAndClosesCleanly) {
  program_test::ProgramRun run;
  mainwin::TForm1& form = run.Form();
  EXPECT_EQ(form.objectName(), "Form1");
  EXPECT_TRUE(QFontDatabase::families().contains("CorvaFont"));
  testing_support::ScriptedPrompts prompts;
  // The answer is queued before close() because closing asks a question; a No would keep the
  // window open and make close() return false.
  prompts.Answer(platform::PromptAnswer::Yes);
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(form.isVisible());
}

TEST(MainWindow, StatusLineTellsOnceThatPlutoIsApproximate) {
  program_test::ProgramRun run;
  mainwin::TForm1& form = run.Form();
  // Emptied first, so that any text found below can only come from NoteChartAccuracy.
  form.statusBar()->clearMessage();
  foundation::ChartRecord exact, approximate;
  approximate.PlutoApproximate = true;
  // The exact chart goes first to show that it neither writes the notice nor uses up its single
  // showing.
  form.NoteChartAccuracy(exact);
  EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());
  form.NoteChartAccuracy(approximate);
  EXPECT_EQ(form.statusBar()->currentMessage(), mainwin::PlutoApproximateNotice);
  // Once: later charts with an approximate Pluto say nothing more.
  form.statusBar()->clearMessage();
  form.NoteChartAccuracy(approximate);
  EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());
}
