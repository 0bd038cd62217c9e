// The statistics window as a user reaches it from the main window: "Stat Info" on a loaded
// history, the correlation matrix of every bar quantity, and Break while it runs.

#include <QGuiApplication>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "foundation/windows/progress_windows.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/statistics_window.h"
#include "program_fixture.h"
#include "user_hands.h"

namespace {

using namespace program_test;

// Space on the progress window's Break, pressed a moment after "Calculate" while the matrix of
// all 88 quantities runs inside the modal statistics window, stops the run: no matrix is shown.
TEST(StatisticsRoad, SpaceOnBreakStopsTheCorrelationMatrix) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/long.csv", 30000));
  bool stopped = false, pressed = false;
  WhenModal<mainwin::TWWQV_Stat>([&](mainwin::TWWQV_Stat& stat) {
    ChooseTab(&stat, "Correlation Matrix");
    auto* choice = stat.findChild<QListWidget*>("CheckListBox1");
    ChooseItem(choice, "Open");
    for (int i = 0; i < choice->count(); ++i) {
      Key(Qt::Key_Space);
      Key(Qt::Key_Down);
    }
    ASSERT_EQ(choice->item(choice->count() - 1)->checkState(), Qt::Checked);
    // The key goes while the run lets the progress window's own messages through.
    QWidget* progress = foundation::ProgressWindow();
    ASSERT_NE(progress, nullptr);
    auto* moment = new QTimer(progress);
    moment->setSingleShot(true);
    QObject::connect(moment, &QTimer::timeout, progress, [&, moment] {
      moment->deleteLater();
      pressed = progress->isVisible();
      // The key as the window system delivers it: to the window that has the focus, unless a
      // modal window holds it back.
      if (pressed) QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Space);
    });
    moment->start(50);
    Press(&stat, "Calculate");
    stopped = stat.findChild<QTableWidget*>("StringGrid1")->isHidden();
    Key(Qt::Key_Escape);
    if (stat.isVisible()) {
      ADD_FAILURE() << "Esc did not close the statistics window";
      stat.reject();
    }
  });
  Press(&run.Form(), "Stat Info");
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(stopped);
}

}  // namespace
