// The Bradley window's information window as a user meets it: the barometer of the events model
// opened from the Solutions menu, "Information" on its tool bar, the term in the list with its
// weight, its mark changed by a double click and by the mark buttons, its curve sent to the
// strategy under the offered name, and the Sort and Profile pages.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "bradley/windows/bradley_window.h"
#include "bradley/windows/kovrel_info_window.h"
#include "mainwin/windows/main_form.h"
#include "events_hands.h"
#include "foundation/glyphs.h"
#include "program_fixture.h"
#include "strategies/windows/strategy_dialog.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

TEST(KovrelInfoRoad, TheBarometersTermsAreInspectedMarkedAndSent) {
  ProgramRun run;
  app::ProgramState& state = run.State();
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/k.csv", 300));
  run.Calculate();
  AddEventAsUser(run, true);
  ChoosePage(run, "Инструментарий");
  ChooseMenu(&run.Form(), {"Инструментарий", "Bradley Barometer"});
  auto* bradley = TopWindow<bradley::TBradley_New_QV>();
  ASSERT_NE(bradley, nullptr);
  ASSERT_TRUE(bradley->Model()->Calculated);

  Press(bradley, "Information");
  auto* info = TopWindow<bradley::TNEU_INFOW>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Plain(info->windowTitle()), "Kovrel Bradley Information");
  auto* list = testing_support::Find<QListWidget>(info, "ListBox1");
  ASSERT_EQ(list->count(), 1);
  const std::string marked = foundation::GlyphText(63), unmarked = foundation::GlyphText(64);
  auto line = [&] { return list->item(0)->text().toStdString(); };
  EXPECT_EQ(line().rfind(marked + "  ", 0), 0u) << line();
  EXPECT_TRUE(line().ends_with("  1.00000000000000E+000")) << line();

  // A click takes the term for the pictures; a double click changes its mark.
  const QRect row = list->visualItemRect(list->item(0));
  ClickOn(list->viewport(), row.center());
  EXPECT_EQ(info->FocusedTerm(), 1);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(line().rfind(unmarked + "  ", 0), 0u) << line();
  EXPECT_EQ(bradley->findChildren<bradley::TNEU_INFOW*>().size(), 1u);
  Press(info, "Mark the chosen terms");
  EXPECT_EQ(line().rfind(marked + "  ", 0), 0u) << line();

  // The term's curve goes to the strategy under the name the dialog offers.
  std::string offered;
  WhenModal<strategies::TSS_S31>([&](strategies::TSS_S31& d) {
    offered = testing_support::Find<QLineEdit>(&d, "Edit1")->text().toStdString();
    Press(&d, "OK");
  });
  Press(info, "Send the term's curve to the strategy");
  EXPECT_EQ(offered, "Kovrel Bradley");
  ASSERT_EQ(state.strategies.table.Count(), 1);
  EXPECT_EQ(state.strategies.table.At(1)->Name, "Kovrel Bradley");

  // Sort: the threshold at a tenth of the weight keeps the term; Profile draws its bodies.
  ChooseTab(info, "Sort");
  Press(info, "Unmark the terms below the threshold");
  ChooseTab(info, "Weights");
  EXPECT_EQ(line().rfind(marked + "  ", 0), 0u) << line();
  ChooseTab(info, "Profile");
  EXPECT_TRUE(ShowsText(info, "Профиль рынка"));
}

}  // namespace
