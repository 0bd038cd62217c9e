// The event tests a user reaches from the running program with a downloaded history opened and
// calculated: the formula efficiency test of the events view, filled by the events model's
// editor and calculated by the VazidAdezod page's "Вычислить".

#include <QApplication>
#include <filesystem>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "astro/windows/save_time_series_dialog.h"
#include "eventtests/windows/bayer_window.h"
#include "eventtests/windows/efficiency_test_window.h"
#include "eventtests/windows/formula_efficiency_test_window.h"
#include "models/windows/knowledge_info_dialog.h"
#include "models/windows/knowledge_window.h"
#include "events/logical_model.h"
#include "foundation/program_files.h"
#include "eventtests/windows/logical_model_info_window.h"
#include <QListWidget>
#include "events_hands.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/main_form.h"
#include "models/windows/events_model_editor.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using program_test::ProgramRun;
using testing_support::Find;

// Whether a window of class W is shown.
template <class W>
bool Shows() {
  for (QWidget* w : program_test::VisibleWindows())
    if (qobject_cast<W*>(w)) return true;
  return false;
}

// A history of 520 days opened and calculated, one event put into the events model with its
// editor (a planet entering a sign, or being in one) and the events view calculated.
struct EventsViewRun {
  explicit EventsViewRun(bool Ingress) {
    run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/a.csv", 520));
    run.Calculate();
    program_test::AddEventAsUser(run, Ingress);
    program_test::Press(Find<QWidget>(&run.Form(), "TabSheet2"), "Вычислить");
  }
  ProgramRun run;
};

TEST(EventTestRoads, TheFormulaTestOpensOnTheFormulaOfTheEventsViewAndTakesAPairWithTheMouse) {
  EventsViewRun c(true);
  ASSERT_TRUE(c.run.Form().EventsCalculated());
  program_test::Press(&c.run.Form(), "Formula Test");
  testing_support::Settle();
  eventtests::TSS_S26_QV* test = program_test::TopWindow<eventtests::TSS_S26_QV>();
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test->windowTitle().toStdString(), "Тест на эффективность");
  EXPECT_TRUE(program_test::ShowsText(test, "L1"));
  EXPECT_TRUE(program_test::ShowsText(test, "Accuracy of calculation Buy/Sell points for EVENTS FORMULA"));
  ASSERT_FALSE(test->Test().Points().empty()) << "the ingress holds at some grid points";
  EXPECT_EQ(test->Test().MeanChange(0), 1.0);
  EXPECT_EQ(test->AxisUnit(), "%");

  // A pair pressed and released on the curve.
  QWidget* curve = Find<QWidget>(test, "PaintBox1");
  QTest::mousePress(curve, Qt::LeftButton, {}, test->CurvePoint(-2));
  QTest::mouseMove(curve, test->CurvePoint(3));
  QTest::mouseRelease(curve, Qt::LeftButton, {}, test->CurvePoint(3));
  EXPECT_EQ(test->Test().Offset1(), -2);
  EXPECT_EQ(test->Test().Offset2(), 3);
  EXPECT_FALSE(test->Test().VerdictText().empty());

  // Unticked "Proportional": the raw closes, in money.
  program_test::Tick(test, "Пропорц.", false);
  program_test::Press(test, "Пересчет");
  testing_support::Settle();
  EXPECT_EQ(test->AxisUnit(), "$");
  EXPECT_GT(test->Test().MeanChange(0), 1.0);
  EXPECT_EQ(test->Test().Offset1(), -2) << "the recalculation keeps the pair";
}

TEST(EventTestRoads, TheFormulaTestRefusesAFormulaOfEventsThatLast) {
  EventsViewRun c(false);
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  program_test::Press(&c.run.Form(), "Formula Test");
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{models::InstantEventsOnlyMessage});
  EXPECT_FALSE(Shows<eventtests::TSS_S26_QV>());
}

// A click at the middle of the main price chart, the chart's width times Across from its left.
void ClickOnMainChart(ProgramRun& Run, double Across) {
  QWidget* chart = Run.Form().PaintBoxM();
  program_test::ClickOn(chart, QPoint(static_cast<int>(chart->width() * Across), chart->height() / 2));
  testing_support::Settle();
}

TEST(EventTestRoads, TheInformationWindowListsTheModelsEventsAtTheClickedBarWhileItIsShown) {
  // Being in a sign lasts: the event holds at some bars of every stretch of the chart.
  EventsViewRun c(false);
  auto* info = c.run.Form().findChild<eventtests::TSS_S3*>();
  ASSERT_NE(info, nullptr) << "made at start";
  EXPECT_FALSE(info->isVisible());
  ClickOnMainChart(c.run, 0.5);
  EXPECT_EQ(info->Found().Count(), 0) << "a click while the window is hidden finds nothing";

  program_test::Press(Find<QWidget>(&c.run.Form(), "TabSheet2"), "Информация");
  ASSERT_TRUE(info->isVisible());
  EXPECT_EQ(info->windowTitle().toStdString(), "Информационное Окно");
  EXPECT_TRUE(program_test::ShowsText(info, "Логическая модель"));
  auto* list = Find<QListWidget>(info, "ListBox1");
  EXPECT_EQ(list->count(), 0) << "nothing found yet";
  int hits = 0;
  for (const double across : {0.3, 0.5, 0.7, 0.9}) {
    ClickOnMainChart(c.run, across);
    EXPECT_EQ(list->count(), info->Found().Count());
    if (list->count() > 0) {
      ++hits;
      EXPECT_NE(list->item(0)->text().toStdString().find("TRANS"), std::string::npos)
          << list->item(0)->text().toStdString();
    }
  }
  EXPECT_GT(hits, 0);

  // Hidden again, the clicks leave the list; shown again, it shows the occurrences found last.
  const int shown = list->count();
  info->close();
  ClickOnMainChart(c.run, 0.1);
  program_test::Press(Find<QWidget>(&c.run.Form(), "TabSheet2"), "Информация");
  EXPECT_EQ(list->count(), shown);
}

TEST(EventTestRoads, TheKnowledgeBaseTestsTheEventOfAnItemThatLasts) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/a.csv", 520));
  run.Calculate();
  // The editor's first page (a planet being in a sign) put into the knowledge base with "DB".
  models::TWW_EdEv* editor = program_test::OpenEventsEditor(run);
  ASSERT_NE(editor, nullptr);
  program_test::WhenModal<models::TDD_KnEd>([](models::TDD_KnEd& d) { program_test::Press(&d, "OK"); });
  program_test::Press(editor, "DB");
  editor->close();
  program_test::Wait();
  ASSERT_EQ(run.State().models.knowledge.Count(), 1);

  program_test::ChooseMenu(&run.Form(), {"Tools", "Knowledge"});
  auto* knowledge = program_test::TopWindow<models::TWW_Knowl>();
  ASSERT_NE(knowledge, nullptr);
  // A range dragged over the whole chart finds the item.
  QWidget* chart = run.Form().PaintBoxM();
  const int y = chart->height() / 2;
  QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(chart->width() / 20, y));
  QTest::mouseMove(chart, QPoint(chart->width() / 2, y));
  QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(chart->width() * 19 / 20, y));
  testing_support::Settle();
  auto* grid = Find<QTableWidget>(knowledge, "DrawGrid1");
  ASSERT_GE(grid->rowCount(), 2);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 0)).center());
  program_test::Press(knowledge, "Efficiency Test");
  testing_support::Settle();
  eventtests::TSS_S8* test = program_test::TopWindow<eventtests::TSS_S8>();
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test->windowTitle().toStdString(), "Efficiency Test for Astrological Event");
  EXPECT_EQ(test->Event()._CM, 0);
  EXPECT_FALSE(test->Test().Occurrences().empty()) << "the grid points where the planet is in the sign";
  EXPECT_FALSE(program_test::CanPress(test, "Profit Info"));
  // The curve exported through the save dialog.
  bool exported = false;
  program_test::WhenModal<astro::TDD_SaveTimeSeries>([&](astro::TDD_SaveTimeSeries& d) {
    exported = d.Lines().size() == 21u;
    d.reject();
  });
  program_test::ClickOn(Find<QWidget>(test, "SpeedButtonExel"));
  program_test::Wait();
  EXPECT_TRUE(exported);
}

TEST(EventTestRoads, TheEditorsBayerLoadsTheRuleModelChosenInItsList) {
  ProgramRun run;
  // A rule model of two events in the program's BAYER folder, under a user name with a colon.
  events::TEventsList rule;
  rule.UserName = "Moon: rule";
  events::EventRecord e;
  e._T = events::KindAspects;
  ASSERT_TRUE(rule.AddEvent(e, true));
  ASSERT_TRUE(rule.AddEvent(e, true));
  ASSERT_TRUE(rule.SaveToFile(foundation::ProgramFolder(foundation::BayerFolder) + "R1.LMD", "L1*L2").ok());
  std::filesystem::current_path(foundation::ProgramFolder());
  const std::string before = std::filesystem::current_path().string();

  models::TWW_EdEv* editor = program_test::OpenEventsEditor(run);
  ASSERT_NE(editor, nullptr);
  program_test::WhenModal<eventtests::TWW_Bayer>([](eventtests::TWW_Bayer& bayer) {
    program_test::ChooseItem(Find<QWidget>(&bayer, "ListBox1"), "Moon: rule  file:R1.LMD");
    program_test::Press(&bayer, "OK");
  });
  program_test::Press(editor, "Bayer");
  program_test::Wait();
  EXPECT_EQ(run.State().events.events_model.Count(), 2);
  EXPECT_EQ(editor->Formula, "L1*L2");
  EXPECT_EQ(std::filesystem::current_path().string(), before) << "the current folder stays";
}

}  // namespace
