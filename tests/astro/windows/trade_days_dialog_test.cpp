#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "astro/time_axis.h"
#include "astro/windows/trade_days_dialog.h"
#include "foundation/windows/edit_mask.h"

using namespace astro;

namespace {

class TradeDaysDialog : public ::testing::Test {
 protected:
  void TearDown() override {
    ProgramTradingCalendar = TradingCalendar{};
    Holidays = HolidayTable{};
  }
};

}  // namespace

TEST_F(TradeDaysDialog, ShowsTheCalendar) {
  TradingCalendar cal;
  cal.Mode = 1;
  cal.DayStart = 10.25;
  cal.WeekEndDay = 7;
  HolidayTable days{};
  days[11][24] = true;
  days[0][0] = true;
  TDD_TradeDays dialog(cal, days, "", nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Trade Days (Hours)");
  EXPECT_TRUE(dialog.Panel2->isHidden());
  EXPECT_EQ(dialog.ComboBox1->currentText(), "Daily Intraday");
  EXPECT_TRUE(dialog.CheckBox1->isChecked());
  EXPECT_DOUBLE_EQ(dialog.HEditMask1->GetValue(), 10.15);  // 10 h 15 m
  EXPECT_DOUBLE_EQ(dialog.HEditMask2->GetRealValue(), 16);
  EXPECT_EQ(dialog.ComboBox2->currentText(), "Mo");
  EXPECT_EQ(dialog.ComboBox3->currentText(), "Sa");
  EXPECT_EQ(dialog.Memo1->toPlainText(), "1;1\n12;25");
}

TEST_F(TradeDaysDialog, ModeDecidesWhatShows) {
  TradingCalendar cal;
  HolidayTable days{};
  TDD_TradeDays dialog(cal, days, "Filter", nullptr);
  EXPECT_FALSE(dialog.Panel2->isHidden());
  EXPECT_EQ(dialog.Panel2->text(), "Filter");
  struct Case {
    int mode;
    bool weekend, daily, weekly;
  };
  for (const Case& c : {Case{0, true, false, false}, Case{1, true, true, false},
                        Case{2, false, false, true}}) {
    SCOPED_TRACE(c.mode);
    dialog.ComboBox1->setCurrentIndex(c.mode);
    EXPECT_EQ(!dialog.CheckBox1->isHidden(), c.weekend);
    EXPECT_EQ(!dialog.GroupBox1->isHidden(), c.daily);
    EXPECT_EQ(!dialog.GroupBox2->isHidden(), c.weekly);
  }
}

TEST_F(TradeDaysDialog, OkWritesEveryFieldBack) {
  TradingCalendar cal;
  HolidayTable days{};
  days[6][4] = true;  // replaced by the memo
  TDD_TradeDays dialog(cal, days, "", nullptr);
  dialog.ComboBox1->setCurrentIndex(2);
  dialog.CheckBox1->setChecked(false);
  dialog.HEditMask1->SetValue(8.30);
  dialog.HEditMask2->SetValue(17.0);
  dialog.ComboBox2->setCurrentIndex(0);
  dialog.HEditMask3->SetValue(18.0);
  dialog.ComboBox3->setCurrentIndex(5);
  dialog.HEditMask4->SetValue(17.15);
  dialog.Memo1->setPlainText("12;25\n1,1\n13;1\nxmas");
  dialog.BitBtn1->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(cal.Mode, 2);
  EXPECT_FALSE(cal.ExcludeWeekends);
  EXPECT_DOUBLE_EQ(cal.DayStart, 8.5);
  EXPECT_DOUBLE_EQ(cal.DayEnd, 17);
  EXPECT_EQ(cal.WeekStartDay, 1);
  EXPECT_DOUBLE_EQ(cal.WeekStartHour, 18);
  EXPECT_EQ(cal.WeekEndDay, 6);
  EXPECT_DOUBLE_EQ(cal.WeekEndHour, 17.25);
  EXPECT_EQ(HolidaysToText(days), "1;1@12;25@");
}

TEST_F(TradeDaysDialog, CancelChangesNothing) {
  TradingCalendar cal;
  HolidayTable days{};
  days[0][0] = true;
  const TradingCalendar before = cal;
  TDD_TradeDays dialog(cal, days, "", nullptr);
  dialog.ComboBox1->setCurrentIndex(2);
  dialog.Memo1->setPlainText("");
  dialog.BitBtn2->click();
  EXPECT_EQ(cal, before);
  EXPECT_TRUE(days[0][0]);
}

TEST_F(TradeDaysDialog, ShowTradeDaysEditsTheProgramCalendar) {
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TDD_TradeDays*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Panel2->isHidden());
    dialog->ComboBox1->setCurrentIndex(1);
    dialog->Memo1->setPlainText("5;1");
    dialog->BitBtn1->click();
  });
  ShowTradeDays("");
  EXPECT_EQ(ProgramTradingCalendar.Mode, 1);
  EXPECT_TRUE(Holidays[4][0]);
}
