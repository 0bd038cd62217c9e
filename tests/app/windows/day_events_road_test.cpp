// The day events as a user reaches them from the main window's "Tools" menu: the calendar's
// bounds, the search of the coming events with the Ascendant among the transiting objects, an
// alarm set by a double-click that warns before its event culminates, and the settings the
// window keeps in "DayAspects.ini".

#include <QCalendarWidget>
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "mainwin/windows/day_events_window.h"
#include "mainwin/windows/main_form.h"
#include "models/windows/object_set_chooser.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "user_hands.h"

namespace {

using namespace program_test;

mainwin::TD_History* OpenDayEvents(ProgramRun& Run) {
  ChooseMenu(&Run.Form(), {"Tools", "Day Events"});
  return TopWindow<mainwin::TD_History>();
}

// The date a user ends at: a month chosen in the list after a year typed and the last day of a
// month reached with the arrow keys in the calendar.
QDate DateAfter(mainwin::TD_History& W, const std::string& Year, const char* FirstMonth,
                const char* Month) {
  ChooseItem(W.findChild<QComboBox*>("ComboBox1"), FirstMonth);
  TypeInto(W.findChild<QSpinBox*>("SpinEdit1"), Year);
  auto* calendar = W.findChild<QCalendarWidget*>("Calendar1");
  auto* days = calendar->findChild<QTableView*>();
  ClickOn(days->viewport());
  for (int i = 0; i < 40 && calendar->selectedDate().day() != calendar->selectedDate().daysInMonth();
       ++i)
    QTest::keyClick(days, Qt::Key_Right);
  ChooseItem(W.findChild<QComboBox*>("ComboBox1"), Month);
  return calendar->selectedDate();
}

TEST(DayEventsRoad, TheMonthChangeStaysWithinTheCalendarsYears) {
  ProgramRun run;
  mainwin::TD_History* w = OpenDayEvents(run);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Аспекты на день");
  struct Case {
    const char* year;
    const char* first;
    const char* month;
    QDate date;
  };
  for (const Case& c : {Case{"2024", "Янв", "Фев", QDate(2023, 2, 1)},
                        Case{"1", "Янв", "Фев", QDate(1, 2, 1)},  // never below year 1
                        Case{"3000", "Дек", "Нояб", QDate(2999, 11, 1)},
                        Case{"3000", "Март", "Апр", QDate(2999, 4, 1)}}) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(DateAfter(*w, c.year, c.first, c.month), c.date);
    EXPECT_EQ(w->findChild<QSpinBox*>("SpinEdit1")->value(), c.date.year());
  }
  // The year edit holds the calendar's years: "0" is refused, "9" is kept below 3000.
  auto* year = w->findChild<QSpinBox*>("SpinEdit1");
  TypeInto(year, "30009");
  EXPECT_LE(year->value(), 3000);
  w->close();
}

TEST(DayEventsRoad, AMarkedComingEventWarnsItsMinutesBefore) {
  ProgramRun run;
  testing_support::ScriptedPrompts prompts;
  mainwin::TD_History* w = OpenDayEvents(run);
  ASSERT_NE(w, nullptr);
  // The Ascendant among the transiting objects makes events every few minutes.
  WhenModal<models::TDD_ObjSet>([](models::TDD_ObjSet& d) {
    Tick(&d, "ASC");
    Press(&d, "OK");
  });
  Press(w, "Транзит. Объекты");
  TypeInto(w->findChild<QSpinBox*>("SpinEdit2"), "2");
  TypeInto(w->findChild<QSpinBox*>("SpinEdit3"), "300");
  Press(w, "Пересчет");
  auto* list = w->findChild<QListWidget*>("ListBox1");
  ASSERT_GT(list->count(), 10);

  // A past event takes no mark; the first coming one does.
  int first_coming = -1;
  for (int i = 0; i < list->count() && first_coming < 0; ++i) {
    list->scrollToItem(list->item(i));
    const QPoint at = list->visualItemRect(list->item(i)).center();
    ClickOn(list->viewport(), at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    if (w->Coming(i)) first_coming = i;
    EXPECT_EQ(w->AlarmMarked(i), w->Coming(i)) << i;
  }
  ASSERT_GE(first_coming, 0);
  prompts.Answer(platform::PromptAnswer::Ok);
  for (int waited = 0; waited < 3000 && prompts.Messages().empty(); waited += 100) QTest::qWait(100);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_TRUE(prompts.Messages()[0].starts_with("Через "));
  EXPECT_TRUE(prompts.Messages()[0].ends_with(" минут кульминирует событие !"));
  // It fires once: its mark is gone, the line selected and still black.
  EXPECT_FALSE(w->AlarmMarked(first_coming));
  EXPECT_EQ(list->currentRow(), first_coming);
  EXPECT_TRUE(w->Coming(first_coming));
  QTest::qWait(2200);
  EXPECT_EQ(prompts.Messages().size(), 1u);

  // Closing keeps the settings for the next window.
  w->close();
  foundation::TSpecIniFile ini(foundation::ProgramFolder() + "DayAspects.ini");
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "SpinEdit2", 0), 2);
  foundation::ObjectSet trans;
  ini.ReadSet("OPTIONS", "UseTrans", trans, {});
  EXPECT_TRUE(trans.Contains(18));
  mainwin::TD_History* again = OpenDayEvents(run);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->findChild<QSpinBox*>("SpinEdit2")->value(), 2);
  again->close();
}

}  // namespace
