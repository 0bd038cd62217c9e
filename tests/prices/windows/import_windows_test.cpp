// The place dialog and the bad-line dialog, driven through their controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "astro/time_zones.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "foundation/windows/edit_mask.h"
#include "prices/price_series.h"
#include "prices/price_text_parser.h"
#include "prices/windows/bad_line_dialog.h"
#include "prices/windows/import_dialogs.h"
#include "prices/windows/place_dialog.h"
#include "prices/windows/prices_install.h"
#include "prices_test_support.h"
#include "support/test_support.h"

namespace {

using namespace prices;

// The name must match an object name set in the dialog, at whatever depth it is nested. A miss is
// recorded as a failure but null is still returned, and the callers use the result without a
// check.
template <class T>
T* Child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// Runs Body on the modal dialog as soon as it is shown.
template <class Dialog, class Body>
void OnModal(Body body) {
  // The zero timer can fire only once an event loop runs, and that is the loop of the modal
  // dialog. So OnModal has to come before the call that opens the dialog, which blocks until the
  // body closes it. The body is copied because OnModal has returned by then.
  QTimer::singleShot(0, [body] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    // This leaves only the lambda: the body is skipped and the test itself goes on.
    ASSERT_NE(dialog, nullptr);
    body(dialog);
  });
}

// The fractions are chosen so that decimal hours and the hh.mm values of the edits cannot be
// confused: 12.5 hours shows as 12.30, the zone -5.5 as 5.30. The negative zone and longitude also
// show whether signs reach the radio buttons.
PricePlace SamplePlace() {
  PricePlace p;
  p.TradingStart = 12.5;
  p.Zone = -5.5;
  p.Latitude = 40.5;
  p.Longitude = -74.25;
  p.PlaceName = "NY";
  return p;
}

TEST(PlaceDialog, ShowsThePlaceOnTheTwelveHourClock) {
  astro::T_TZ zones;
  PricePlace place = SamplePlace();
  OnModal<TSS_Data>([](TSS_Data* d) {
    EXPECT_EQ(d->windowTitle(), "   ");
    EXPECT_EQ(Child<QLabel>(d, "Label1")->text(), "Начало торгов");
    EXPECT_EQ(Child<QLabel>(d, "Label2")->text(), "Временная Зона");
    EXPECT_EQ(Child<QPushButton>(d, "BitBtn2")->text(), "Отмена");
    // Half past noon: 12 h 30 m pm.
    EXPECT_TRUE(Child<QRadioButton>(d, "RadioButton2")->isChecked());
    // The edit's value is hours and minutes written as hh.mm, not decimal hours, so 12.5 becomes
    // 12.30.
    EXPECT_NEAR(Child<foundation::THEditMask>(d, "HEditMask1")->GetValue(), 12.30, 1e-9);
    EXPECT_EQ(Child<foundation::THEditMask>(d, "HEditMask1")->text(), "12  h 30 m  00 s ");
    // The edit holds only the size of the zone; the minus of -5.5 is carried by RadioButton4.
    EXPECT_NEAR(Child<foundation::THEditMask>(d, "GreenEdit")->GetValue(), 5.30, 1e-9);
    EXPECT_TRUE(Child<QRadioButton>(d, "RadioButton4")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(d, "RadioN")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(d, "RadioW")->isChecked());
    EXPECT_FALSE(Child<QPushButton>(d, "BitBtn3")->isEnabled());  // no atlas
    EXPECT_FALSE(Child<foundation::THEditMask>(d, "HEditMask1")->isEnabled());
    // Ends the dialog's loop with OK, which lets the blocked ConfirmPlace return true.
    Child<QPushButton>(d, "BitBtn1")->click();
  });
  // The last argument false keeps the trading start edit disabled. OK still converts every control
  // back, 12.30 pm to 12.5 and 5.30 to -5.5, so an untouched dialog must return the same place.
  ASSERT_TRUE(WindowImportDialogs(zones).ConfirmPlace(nullptr, place, false));
  EXPECT_NEAR(place.TradingStart, 12.5, 1e-9);
  EXPECT_NEAR(place.Zone, -5.5, 1e-9);
  EXPECT_NEAR(place.Latitude, 40.5, 1e-9);
  EXPECT_NEAR(place.Longitude, -74.25, 1e-9);
}

TEST(PlaceDialog, OkTakesTheEditedValues) {
  astro::T_TZ zones;
  PricePlace place = SamplePlace();
  OnModal<TSS_Data>([](TSS_Data* d) {
    EXPECT_TRUE(Child<foundation::THEditMask>(d, "HEditMask1")->isEnabled());
    // 12 h 15 m am is a quarter past midnight.
    Child<foundation::THEditMask>(d, "HEditMask1")->SetValue(12.15);
    // With am chosen the hour 12 counts as 0, so 12.15 becomes 0 + 15/60 = 0.25.
    Child<QRadioButton>(d, "RadioButton1")->setChecked(true);
    Child<foundation::THEditMask>(d, "GreenEdit")->SetValue(3.0);
    Child<QRadioButton>(d, "RadioButton3")->setChecked(true);
    // Only the hemisphere buttons change here, so the degrees keep their size and flip their sign:
    // 40.5 to -40.5 and -74.25 to 74.25.
    Child<QRadioButton>(d, "RadioS")->setChecked(true);
    Child<QRadioButton>(d, "RadioE")->setChecked(true);
    Child<QPushButton>(d, "BitBtn1")->click();
  });
  ASSERT_TRUE(WindowImportDialogs(zones).ConfirmPlace(nullptr, place, true));
  EXPECT_NEAR(place.TradingStart, 0.25, 1e-9);
  EXPECT_NEAR(place.Zone, 3, 1e-9);
  EXPECT_NEAR(place.Latitude, -40.5, 1e-9);
  EXPECT_NEAR(place.Longitude, 74.25, 1e-9);

  // A second round starts from the place the first one left, whose start of 0.25 is an am time.
  // Choosing pm turns the hour 4 into 4 + 12 = 16.
  OnModal<TSS_Data>([](TSS_Data* d) {
    Child<foundation::THEditMask>(d, "HEditMask1")->SetValue(4.0);
    Child<QRadioButton>(d, "RadioButton2")->setChecked(true);
    Child<QPushButton>(d, "BitBtn1")->click();
  });
  ASSERT_TRUE(WindowImportDialogs(zones).ConfirmPlace(nullptr, place, true));
  EXPECT_NEAR(place.TradingStart, 16, 1e-9);
}

TEST(PlaceDialog, TradingStartOnTheTwelveHourClock) {
  astro::T_TZ zones;
  // What the dialog shows for a trading start, and what OK gives back from it.
  struct Case {
    // Decimal hours from midnight, whereas the text is on the twelve-hour clock and needs pm to be
    // complete.
    double start;
    const char* text;
    bool pm;
  };
  // Noon and midnight share one text and differ only in the button. From 13 on 12 is taken off:
  // 13.25 shows as 01 h 15 m pm, 23.75 as 11 h 45 m pm.
  const Case cases[] = {
      {12, "12  h 00 m  00 s ", true},    // noon
      {0, "12  h 00 m  00 s ", false},    // midnight
      {0.5, "12  h 30 m  00 s ", false},
      {9.5, "09  h 30 m  00 s ", false},
      {13.25, "01  h 15 m  00 s ", true},
      {23.75, "11  h 45 m  00 s ", true},
  };
  for (const Case& c : cases) {
    PricePlace place = SamplePlace();
    place.TradingStart = c.start;
    OnModal<TSS_Data>([c](TSS_Data* d) {
      EXPECT_EQ(Child<foundation::THEditMask>(d, "HEditMask1")->text(), c.text) << c.start;
      EXPECT_EQ(Child<QRadioButton>(d, "RadioButton2")->isChecked(), c.pm) << c.start;
      Child<QPushButton>(d, "BitBtn1")->click();
    });
    // OK with nothing edited must give the start back, so showing and reading have to be exact
    // inverses for each case.
    ASSERT_TRUE(WindowImportDialogs(zones).ConfirmPlace(nullptr, place, true));
    EXPECT_NEAR(place.TradingStart, c.start, 1e-9);
  }

  // Typed hours run 1..12: 0 and 13 are refused and the edit keeps its value.
  PricePlace place = SamplePlace();
  OnModal<TSS_Data>([](TSS_Data* d) {
    auto* edit = Child<foundation::THEditMask>(d, "HEditMask1");
    // Overtypes the two hour digits at the start of the mask and leaves the minutes alone. The
    // focus-out event is sent straight to the edit, so leaving the field does not depend on which
    // window really has the focus.
    const auto typeHours = [edit](const char* hours) {
      edit->setFocus();
      edit->setCursorPosition(0);
      QTest::keyClicks(edit, hours);
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(edit, &out);
    };
    typeHours("00");
    EXPECT_NEAR(edit->GetValue(), 12.30, 1e-9);
    typeHours("13");
    EXPECT_NEAR(edit->GetValue(), 12.30, 1e-9);
    // An hour in range replaces only the hours: 12.30 becomes 11.30, which with am chosen below is
    // read as 11.5.
    typeHours("11");
    EXPECT_NEAR(edit->GetValue(), 11.30, 1e-9);
    Child<QRadioButton>(d, "RadioButton1")->setChecked(true);
    Child<QPushButton>(d, "BitBtn1")->click();
  });
  ASSERT_TRUE(WindowImportDialogs(zones).ConfirmPlace(nullptr, place, true));
  EXPECT_NEAR(place.TradingStart, 11.5, 1e-9);
}

TEST(PlaceDialog, CancelChangesNothing) {
  astro::T_TZ zones;
  PricePlace place = SamplePlace();
  OnModal<TSS_Data>([](TSS_Data* d) {
    // An edit is made before cancelling, so the test would notice a dialog that wrote to the place
    // without waiting for OK.
    Child<foundation::THEditMask>(d, "GreenEdit")->SetValue(3.0);
    Child<QPushButton>(d, "BitBtn2")->click();
  });
  EXPECT_FALSE(WindowImportDialogs(zones).ConfirmPlace(nullptr, place, true));
  EXPECT_EQ(place.Zone, -5.5);
}

TEST(PlaceDialog, ZoneHistoryButtonsAndAtlas) {
  astro::T_TZ zones;
  // Has to exist before the dialog is shown, because the history is read at that moment. Its two
  // lines give the two changes expected below.
  testing_support::WriteHomeFile("TZ.tz_def", "4,4,7,2002,2\n5,10,27,2002,2\n");
  // The atlas is set outside any one dialog and enables BitBtn3. It is taken away again after the
  // dialog, since the first test expects that button to be disabled.
  SetPlaceDialogAtlas([](QWidget*, const std::string& name) {
    EXPECT_EQ(name, "NY");
    return std::optional<AtlasChoice>({"Chicago", 41.85, -87.65, -6});
  });
  PricePlace place = SamplePlace();
  OnModal<TSS_Data>([&zones](TSS_Data* d) {
    // The default history was read when the dialog was shown.
    EXPECT_EQ(zones.Changes().size(), 2u);
    // Two lines with no line break after the last one.
    EXPECT_EQ(Child<QPlainTextEdit>(d, "Memo1")->toPlainText().count('\n'), 1);
    EXPECT_TRUE(Child<QPushButton>(d, "BitBtn6")->isEnabled());
    // Clearing acts on the zones object of the test itself, not only on the text shown.
    Child<QPushButton>(d, "BitBtn5")->click();
    EXPECT_TRUE(zones.Changes().empty());
    EXPECT_TRUE(Child<QPlainTextEdit>(d, "Memo1")->toPlainText().isEmpty());
    EXPECT_FALSE(Child<QPushButton>(d, "BitBtn6")->isEnabled());
    // Asserted because click() on a disabled button does nothing, and the atlas would then never
    // be asked.
    ASSERT_TRUE(Child<QPushButton>(d, "BitBtn3")->isEnabled());
    // The choice fills the dialog's controls; it reaches the place only through the OK that
    // follows.
    Child<QPushButton>(d, "BitBtn3")->click();
    Child<QPushButton>(d, "BitBtn1")->click();
  });
  ASSERT_TRUE(WindowImportDialogs(zones).ConfirmPlace(nullptr, place, true));
  SetPlaceDialogAtlas(nullptr);
  EXPECT_EQ(place.PlaceName, "Chicago");
  EXPECT_NEAR(place.Latitude, 41.85, 1e-9);
  EXPECT_NEAR(place.Longitude, -87.65, 1e-9);
  EXPECT_NEAR(place.Zone, -6, 1e-9);
}

TEST(PlaceDialog, ScriptCloseRequest) {
  astro::T_TZ zones;
  PricePlace place = SamplePlace();
  bool hooked = false;
  // The close is requested from inside the activation, so nobody presses a button. ConfirmPlace
  // must then answer false, as for Cancel, and leave no script request pending.
  SetPlaceDialogActivationHook([&hooked](QDialog*) {
    hooked = true;
    RequestPlaceDialogClose();
  });
  OnModal<TSS_Data>([](TSS_Data* d) {
    // Offscreen windows need not be activated: do what activation does.
    d->activateWindow();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(d, &activate);
  });
  EXPECT_FALSE(WindowImportDialogs(zones).ConfirmPlace(nullptr, place, true));
  EXPECT_TRUE(hooked);
  EXPECT_FALSE(PlaceDialogScriptPending());
}

TEST(BadLineDialog, AnswersByButton) {
  const std::pair<const char*, int> buttons[] = {
      {"BitBtn1", BadLineExit}, {"BitBtn2", BadLineIgnore}, {"BitBtn3", BadLineIgnoreAll}};
  for (auto [name, answer] : buttons) {
    // The init capture makes a plain copy of the pointer, as a structured binding cannot be
    // captured directly in every language version.
    OnModal<TFF_Err>([name = name](TFF_Err* d) {
      EXPECT_EQ(d->windowTitle(), "Ошибка в строке номер 17");
      EXPECT_EQ(Child<QLabel>(d, "Label1")->text(), "12/3l/1999 10 11");
      EXPECT_EQ(Child<QPushButton>(d, "BitBtn1")->text(), "Отмена");
      EXPECT_EQ(Child<QPushButton>(d, "BitBtn2")->text(), "Игнорировать");
      EXPECT_EQ(Child<QPushButton>(d, "BitBtn3")->text(), "Игнорировать все");
      Child<QPushButton>(d, name)->click();
    });
    EXPECT_EQ(AskBadLine(nullptr, "12/3l/1999 10 11", 17), answer) << name;
  }
  // Dismissing the dialog without a button counts as Exit, not as Ignore.
  OnModal<TFF_Err>([](TFF_Err* d) { d->reject(); });
  EXPECT_EQ(AskBadLine(nullptr, "x", 2), BadLineExit);
}

TEST(ImportDialogs, LoadTextThroughTheWindows) {
  prices::PriceRecords state;
  // From here LoadText asks its questions through the real windows, until the dialogs are removed
  // at the end of the test.
  InstallImportDialogs(state.zones);
  const std::string file = testing_support::WriteHomeFile(
      "p.txt", "12/27/1999 10 11 9 10.5\nbroken line\n12/28/1999 10.5 11 10 10.8\n"
               "12/29/1999 10.8 11 10 10.9\n");
  TTime_Set s(foundation::OneDay, state.Environment());
  std::string bad;
  int32_t lines = 0;
  OnModal<TSS_Data>([](TSS_Data* d) {
    Child<foundation::THEditMask>(d, "HEditMask1")->SetValue(10.0);
    // Armed before OK is clicked, because no test code runs between the two dialogs: the load goes
    // from the place dialog straight on to the bad second line, and the next modal loop runs this
    // timer.
    QTimer::singleShot(0, [] {
      auto* err = qobject_cast<TFF_Err*>(QApplication::activeModalWidget());
      ASSERT_NE(err, nullptr);
      Child<QPushButton>(err, "BitBtn2")->click();
    });
    Child<QPushButton>(d, "BitBtn1")->click();
  });
  ASSERT_EQ(s.LoadText(file, 5, 0, 0, {1, 2, 3, 4, 0, 0, 0}, bad, 150, lines, nullptr, nullptr,
                       false, false, 0, false, false, false)
                .code(),
            LoadOk);
  // Four lines less the ignored one. The start typed in the place dialog also has to arrive in the
  // settings of the records the series was built on.
  EXPECT_EQ(s.Count(), 3);
  EXPECT_EQ(state.settings.TradingStart, 10);
  SetTextImportDialogs(nullptr);
}

}  // namespace
