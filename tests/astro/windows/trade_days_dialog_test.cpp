#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "astro/time_axis.h"
#include "astro/windows/trade_days_dialog.h"
#include "foundation/windows/edit_mask.h"
#include "support/window_test_support.h"

using namespace astro;
using foundation::THEditMask;
using testing_support::Find;

namespace {

template <class Control>
Control* In(const TDD_TradeDays& d, const char* name) {
  return Find<Control>(&d, name);
}

}  // namespace

TEST(TradeDaysDialog, ShowsTheCalendar) {
  TradingTimeSettings value;
  TradingCalendar& cal = value.ProgramTradingCalendar;
  cal.Mode = 1;
  cal.DayStart = 10.25;
  cal.WeekEndDay = 7;
  value.Holidays[11][24] = true;
  value.Holidays[0][0] = true;
  TDD_TradeDays dialog(value, "");
  EXPECT_EQ(dialog.windowTitle(), "Trade Days (Hours)");
  EXPECT_TRUE(In<QLabel>(dialog, "Panel2")->isHidden());
  EXPECT_EQ(In<QComboBox>(dialog, "ComboBox1")->currentText(), "Daily Intraday");
  EXPECT_TRUE(In<QCheckBox>(dialog, "CheckBox1")->isChecked());
  EXPECT_DOUBLE_EQ(In<THEditMask>(dialog, "HEditMask1")->GetValue(), 10.15);  // 10 h 15 m
  EXPECT_DOUBLE_EQ(In<THEditMask>(dialog, "HEditMask2")->GetRealValue(), 16);
  EXPECT_EQ(In<QComboBox>(dialog, "ComboBox2")->currentText(), "Mo");
  EXPECT_EQ(In<QComboBox>(dialog, "ComboBox3")->currentText(), "Sa");
  EXPECT_EQ(In<QPlainTextEdit>(dialog, "Memo1")->toPlainText(), "1;1\n12;25");
  EXPECT_EQ(dialog.Value(), value);  // untouched controls give the values back
}

TEST(TradeDaysDialog, ModeDecidesWhatShows) {
  TDD_TradeDays dialog(TradingTimeSettings{}, "Filter");
  EXPECT_FALSE(In<QLabel>(dialog, "Panel2")->isHidden());
  EXPECT_EQ(In<QLabel>(dialog, "Panel2")->text(), "Filter");
  struct Case {
    int mode;
    bool weekend, daily, weekly;
  };
  for (const Case& c : {Case{0, true, false, false}, Case{1, true, true, false},
                        Case{2, false, false, true}}) {
    SCOPED_TRACE(c.mode);
    In<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(c.mode);
    EXPECT_EQ(!In<QCheckBox>(dialog, "CheckBox1")->isHidden(), c.weekend);
    EXPECT_EQ(!In<QGroupBox>(dialog, "GroupBox1")->isHidden(), c.daily);
    EXPECT_EQ(!In<QGroupBox>(dialog, "GroupBox2")->isHidden(), c.weekly);
  }
}

TEST(TradeDaysDialog, OkGivesEveryField) {
  TradingTimeSettings value;
  value.Holidays[6][4] = true;  // replaced by the memo
  testing_support::AnswerModal<TDD_TradeDays>([](TDD_TradeDays& d) {
    In<QComboBox>(d, "ComboBox1")->setCurrentIndex(2);
    In<QCheckBox>(d, "CheckBox1")->setChecked(false);
    In<THEditMask>(d, "HEditMask1")->SetValue(8.30);
    In<THEditMask>(d, "HEditMask2")->SetValue(17.0);
    In<QComboBox>(d, "ComboBox2")->setCurrentIndex(0);
    In<THEditMask>(d, "HEditMask3")->SetValue(18.0);
    In<QComboBox>(d, "ComboBox3")->setCurrentIndex(5);
    In<THEditMask>(d, "HEditMask4")->SetValue(17.15);
    In<QPlainTextEdit>(d, "Memo1")->setPlainText("12;25\n1,1\n13;1\nxmas");
    In<QPushButton>(d, "BitBtn1")->click();
  });
  const std::optional<TradingTimeSettings> edited = EditTradeDays(nullptr, value, "");
  ASSERT_TRUE(edited.has_value());
  const TradingCalendar& cal = edited->ProgramTradingCalendar;
  EXPECT_EQ(cal.Mode, 2);
  EXPECT_FALSE(cal.ExcludeWeekends);
  EXPECT_DOUBLE_EQ(cal.DayStart, 8.5);
  EXPECT_DOUBLE_EQ(cal.DayEnd, 17);
  EXPECT_EQ(cal.WeekStartDay, 1);
  EXPECT_DOUBLE_EQ(cal.WeekStartHour, 18);
  EXPECT_EQ(cal.WeekEndDay, 6);
  EXPECT_DOUBLE_EQ(cal.WeekEndHour, 17.25);
  EXPECT_EQ(HolidaysToText(edited->Holidays), "1;1@12;25@");
}

TEST(TradeDaysDialog, CancelGivesNothing) {
  TradingTimeSettings value;
  value.Holidays[0][0] = true;
  testing_support::AnswerModal<TDD_TradeDays>([](TDD_TradeDays& d) {
    EXPECT_TRUE(In<QLabel>(d, "Panel2")->isHidden());
    In<QComboBox>(d, "ComboBox1")->setCurrentIndex(2);
    In<QPlainTextEdit>(d, "Memo1")->setPlainText("");
    In<QPushButton>(d, "BitBtn2")->click();
  });
  EXPECT_EQ(EditTradeDays(nullptr, value, ""), std::nullopt);
}
