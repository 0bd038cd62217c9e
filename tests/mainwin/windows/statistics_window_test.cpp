#include "mainwin/windows/statistics_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>

#include "foundation/binary_io.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "foundation/windows/foundation_install.h"
#include "foundation/windows/progress_windows.h"
#include "prices/price_events.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"
#include "support/window_test_support.h"

namespace {

using testing_support::Click;
using testing_support::Find;

// A daily history of Bars bars.
class StatisticsWindow : public testing::Test {
 protected:
  explicit StatisticsWindow(int Bars = 40) {
    prices::TTime_Set::Editor edit(series);
    for (int i = 0; i < Bars; ++i) {
      foundation::TSData r;
      r.Year = static_cast<int16_t>(1850 + i / (12 * 28));
      r.Day = static_cast<int16_t>(1 + i % 28);
      r.Month = static_cast<int16_t>(1 + (i / 28) % 12);
      r.Time = foundation::MissingValue;
      const double c = 100 + 10 * std::sin(i / 3.0);
      r.Open = foundation::DoubleToReal48(c - 1);
      r.High = foundation::DoubleToReal48(c + 2);
      r.Low = foundation::DoubleToReal48(c - 2);
      r.Close = foundation::DoubleToReal48(c);
      r.Volume = foundation::DoubleToReal48(1000 + (i * 37) % 11);
      r.OpenInterest = foundation::DoubleToReal48(0);
      edit.AddRecord(r);
    }
  }
  prices::PriceRecords state;
  prices::TTime_Set series{foundation::OneDay, state.Environment()};
  prices::TPrice_Ev_TTime_Set events{series};
};

TEST_F(StatisticsWindow, OpensOnCloseAndFollowsTheChosenQuantityAndGrade) {
  mainwin::TWWQV_Stat w(events, [](double) { return std::string("d"); });
  auto* quantities = Find<QListWidget>(&w, "ComboBox1");
  ASSERT_EQ(quantities->count(), 88);
  EXPECT_EQ(quantities->currentItem()->text(), "Close");
  // The long names in "Distribution For", the short ones in "Choose Indicators".
  EXPECT_EQ(quantities->item(5)->text(), "Open Interest");
  EXPECT_EQ(quantities->item(6)->text(), "Relative Strength Index");
  EXPECT_EQ(Find<QListWidget>(&w, "CheckListBox1")->item(6)->text(), "RSI");
  EXPECT_EQ(Find<QListWidget>(&w, "ListBox1")->count(), 40);
  EXPECT_TRUE(Find<QLabel>(&w, "Panel3")->text().startsWith("Mean=1"));
  EXPECT_FALSE(Find<QLabel>(&w, "Panel2")->text().isEmpty());
  EXPECT_EQ(w.Distribution().Boundaries.size(), 7u);  // grade 3 by default

  Find<QSpinBox>(&w, "SpinEdit1")->setValue(1);
  EXPECT_TRUE(w.Distribution().Boundaries.empty());
  quantities->setCurrentRow(4);  // Volume
  EXPECT_TRUE(Find<QLabel>(&w, "Panel3")->text().startsWith("Mean=100"));
  // The borrowed distribution was empty and stays so.
  EXPECT_EQ(events.Distributions[0][4]->Count(), 0);
  EXPECT_FALSE(w.grab().isNull());
}

TEST_F(StatisticsWindow, TheMatrixShowsOnceCalculated) {
  mainwin::TWWQV_Stat w(events, [](double) { return std::string("d"); });
  auto* grid = Find<QTableWidget>(&w, "StringGrid1");
  EXPECT_TRUE(grid->isHidden());
  auto* choice = Find<QListWidget>(&w, "CheckListBox1");
  choice->item(0)->setCheckState(Qt::Checked);  // Open
  choice->item(3)->setCheckState(Qt::Checked);  // Close
  Click(&w, "BitBtn1");
  EXPECT_FALSE(grid->isHidden());
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Close");
  EXPECT_EQ(grid->item(1, 0)->text(), "1.000");
  EXPECT_EQ(grid->item(0, 1)->text(), "***");
  EXPECT_EQ(Find<QListWidget>(&w, "ListBox2")->count(), 1);
}

// The matrix of every quantity over a long history runs inside the modal window; Break on the
// progress window stops it, clicked with the mouse or pressed with Space, as the window system
// delivers them (a window under a modal one gets neither).
class LongStatistics : public StatisticsWindow {
 protected:
  LongStatistics() : StatisticsWindow(60000) {}
};

TEST_F(LongStatistics, BreakStopsTheMatrixRun) {
  foundation::InstallProgressWindows();
  foundation::TTT_Progr* progress = foundation::ProgressWindow();
  ASSERT_NE(progress, nullptr);
  for (const bool withSpace : {false, true}) {
    SCOPED_TRACE(withSpace ? "Space" : "mouse");
    mainwin::TWWQV_Stat w(events, [](double) { return std::string("d"); });
    auto* choice = Find<QListWidget>(&w, "CheckListBox1");
    for (int q = 0; q < choice->count(); ++q) choice->item(q)->setCheckState(Qt::Checked);
    bool pressed = false;
    qint64 runMs = -1;
    QTimer::singleShot(0, &w, [&] {
      // Fires while the run lets the progress window's own messages through.
      auto* press = new QTimer(progress);
      press->setSingleShot(true);
      QObject::connect(press, &QTimer::timeout, progress, [&, press] {
        press->deleteLater();
        pressed = progress->isVisible();
        QWindow* window = progress->windowHandle();
        if (!pressed || !window) return;
        if (withSpace) {
          QTest::keyClick(window, Qt::Key_Space);
        } else {
          const QPoint at = progress->BitBtn1->mapTo(progress, progress->BitBtn1->rect().center());
          QTest::mouseClick(window, Qt::LeftButton, {}, at);
        }
      });
      press->start(50);
      QElapsedTimer elapsed;
      elapsed.start();
      Click(&w, "BitBtn1");
      runMs = elapsed.elapsed();
      w.accept();
    });
    w.exec();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(w.Matrix().Stopped) << "ran to the end in " << runMs << " ms";
    EXPECT_FALSE(progress->isVisible());
  }
}

}  // namespace
