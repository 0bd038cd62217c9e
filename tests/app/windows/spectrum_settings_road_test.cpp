// The analyzer's settings and metrics on a user's road: a history opened and calculated,
// "Спектрум" pressed; settings changed by hand, kept as a component through its save dialog and
// as the default, found again when the analyzer is opened anew; another metric chosen through
// the "*" menu and through "Choose Metric", and the periodogram computed over it.

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/program_files.h"
#include "mainwin/windows/main_form.h"
#include "foundation/spec_ini_file.h"
#include "program_fixture.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "support/scripted_prompts.h"
#include "user_hands.h"

namespace {

using program_test::ProgramRun;
using spectrum::TSS_S29N1;

// The pop-up menu shown now, its entry Text clicked with the mouse.
void ClickShownMenuEntry(const QString& Text) {
  QMenu* shown = nullptr;
  for (int i = 0; i < 40 && !shown; ++i) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) shown = m;
    if (!shown) program_test::Wait(10);
  }
  ASSERT_NE(shown, nullptr) << "no pop-up menu";
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
  for (QAction* a : shown->actions())
    if (a->text() == Text) {
      const QPoint at = shown->actionGeometry(a).center();
      QTest::mouseMove(shown, at);
      QTest::mouseClick(shown, Qt::LeftButton, {}, at);
      return;
    }
  FAIL() << "no entry " << Text.toStdString();
}

// The periodogram's largest value (0 when it is empty).
double Largest(const TSS_S29N1* Analyzer) {
  const foundation::TCorvaDoubleList& p = Analyzer->Analysis().Periodogram;
  double best = 0;
  for (int i = 0; i < p.Count(); ++i) best = std::max(best, p.Get(i));
  return best;
}

struct UserRun {
  UserRun() {
    run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/s.csv", 700));
    run.Calculate();
  }
  TSS_S29N1* OpenAnalyzer() {
    program_test::Press(&run.Form(), "Спектрум");
    return program_test::TopWindow<TSS_S29N1>();
  }
  ProgramRun run;
};

TEST(SpectrumSettingsRoad, SettingsKeptAsComponentAndDefaultComeBackWhenReopened) {
  UserRun c;
  TSS_S29N1* analyzer = c.OpenAnalyzer();
  ASSERT_NE(analyzer, nullptr);
  program_test::ChooseItem(analyzer->OwnControl("ComboBox2"), "В зависимости от Периода");
  program_test::ChooseTab(analyzer, "Опции");
  program_test::TypeInto(analyzer->OwnControl("SpinEdit5"), "640");
  program_test::Key(Qt::Key_Tab);
  program_test::TypeInto(analyzer->OwnControl("SpinEdit8"), "420");
  program_test::Key(Qt::Key_Tab);
  ASSERT_TRUE(program_test::ShowsText(analyzer, "640"));
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(foundation::ProgramFolder(foundation::SolutionsFolder) + "Mine");
    program_test::Press(analyzer, "Save as Component");
  }
  const std::string component = foundation::ProgramFolder(foundation::SolutionsFolder) + "Mine.in3";
  {
    const foundation::TSpecIniFile saved(component);
    EXPECT_EQ(saved.ReadInteger("OPTIONS", "SpinEdit5", 0), 640);
    EXPECT_EQ(saved.ReadInteger("OPTIONS", "SpinEdit8", 0), 420);
    EXPECT_EQ(saved.ReadInteger("OPTIONS", "ComboBox2", -1), 1);
    EXPECT_TRUE(saved.SectionExists("STOCK_INDEX"));
    EXPECT_TRUE(saved.ValueExists("WCYCLES", "WCYCLES_STR"));
  }
  program_test::Press(analyzer, "Save as Default");
  analyzer->close();
  program_test::Wait();

  TSS_S29N1* again = c.OpenAnalyzer();
  ASSERT_NE(again, nullptr);
  program_test::ChooseTab(again, "Опции");
  EXPECT_TRUE(program_test::ShowsText(again, "640"));
  EXPECT_TRUE(program_test::ShowsText(again, "420"));
  EXPECT_TRUE(program_test::ShowsText(again, "В зависимости от Периода"));
  EXPECT_TRUE(program_test::ShowsText(again, "MultiFrame Spectrum"));
  // The periodogram it opened with is of those settings: 640 trial periods.
  EXPECT_EQ(again->Analysis().Periodogram.Count(), 640);
}

TEST(SpectrumSettingsRoad, AnotherMetricIsChosenThroughItsMenuAndComputed) {
  UserRun c;
  TSS_S29N1* analyzer = c.OpenAnalyzer();
  ASSERT_NE(analyzer, nullptr);
  program_test::Wait(400);  // the buttons' tick
  EXPECT_FALSE(program_test::CanPress(analyzer, "*"));
  // A body's planetary time from "*": the program's planetary-time tables are not made on a
  // fresh program folder, and their long build, asked for once the metric is chosen, is broken
  // off; the window says the metric is unavailable.
  {
    program_test::MetricsBuildBreaker breaker;
    testing_support::ScriptedPrompts noTables;
    noTables.AllowAny(platform::PromptAnswer::Ok);
    program_test::ChooseItem(analyzer->OwnControl("ComboBox4"), "Other Metrics ...");
    program_test::Wait(400);
    program_test::Press(analyzer, "*");
    ClickShownMenuEntry("Mars Helio Time");
    program_test::Wait(100);
  }
  EXPECT_EQ(analyzer->MetricChoice(), (foundation::MetricOptions{foundation::MetricPlanetaryTime, 4, 4, 1, 0}));
  program_test::Wait(400);
  program_test::Press(analyzer, "Пересчитать");
  EXPECT_EQ(Largest(analyzer), 0.0);

  // A market metric from "Choose Metric": computed without tables.
  program_test::WhenModal("Time Metrics", [](QWidget& d) {
    program_test::ChooseTab(&d, "Price Time Metric");
    program_test::ChooseItem(d.findChild<QWidget*>("ListBox4"), "Commutative ADX");
    program_test::Press(&d, "OK");
  });
  program_test::Press(analyzer, "Choose Metric");
  EXPECT_EQ(analyzer->MetricChoice().Kind, foundation::MetricMarket);
  EXPECT_EQ(analyzer->MetricChoice().MarketKind, foundation::MarketAdx);
  program_test::Wait(400);
  program_test::Press(analyzer, "Пересчитать");
  EXPECT_GT(analyzer->Analysis().Periodogram.Count(), 0);
  EXPECT_GT(Largest(analyzer), 0.0);
  EXPECT_TRUE(program_test::ShowsText(analyzer, "Other Metrics ..."));
}

}  // namespace
