/*
 * Exercises two masked line edits, one for hours or degrees with minutes and seconds, the other
 * for whole numbers within bounds. Angles and times travel as packed decimals, where 10.3045 means
 * 10 units, 30 minutes and 45 seconds. The first tests check the conversion between packed value
 * and text without a widget, and the later ones set values, type over the shown text and send a
 * focus-out event, at which the entry is accepted or refused. A refused entry beeps and puts a
 * value back, but the two edits differ in which one: the angle edit keeps the last accepted value,
 * the number edit the last one set by the program.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QTest>

#include "foundation/windows/edit_mask.h"

using namespace foundation;

namespace {

// The edits with their beep counted.
class AngleEdit : public THEditMask {
 public:
  int beeps = 0;

 protected:
  // Replaces the beep with a count, so a test can tell a refused entry from an accepted one even
  // where the value ends up the same.
  void Beep() override { ++beeps; }
};

class NumberEdit : public TLongEditMask {
 public:
  int beeps = 0;

 protected:
  void Beep() override { ++beeps; }
};

// Sends the event straight to the widget, so the edit needs neither to be shown nor to hold the
// focus. Typed text is only judged on this event, so a test must call it before reading the value.
void LeaveField(QWidget* w) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &out);
}

// Types keys from the first position over what the edit shows.
void TypeFromStart(QLineEdit* e, const QString& keys) {
  // The mask makes typed characters overwrite what is there: "08" typed over "10  h 30 m  45 s"
  // changes the hours and leaves the rest.
  e->setCursorPosition(0);
  QTest::keyClicks(e, keys);
}

// The degree sign as UTF-8, two bytes, to match what toStdString returns.
const std::string kDeg = "\xC2\xB0";

}  // namespace

TEST(HEditMaskTexts, ValuesShowInTheirTypesLayout) {
  struct Case {
    THEditMaskType type;
    double packed;
    std::string text;
  };
  // The packed digits after the point are read in pairs: 5.0712 is 5 degrees, 07 minutes, 12
  // seconds. The leading field is padded with zeros to the width of its type, two digits for L90,
  // three for L360 and five for L10000.
  const Case cases[] = {
      {THEditMaskType::H24, 10.3045, "10  h 30 m  45 s"},
      {THEditMaskType::H12, 9.0502, "09  h 05 m  02 s"},
      {THEditMaskType::L90, 5.0712, "05  " + kDeg + " 07 '  12 \""},
      {THEditMaskType::L360, 7.3, "007  " + kDeg + " 30 '  00 \""},
      {THEditMaskType::L10000, 10000, "10000  " + kDeg + " 00 '  00 \""},
      // The sign takes one of the degree characters and never hides behind a zero.
      {THEditMaskType::LPlusMinus360, -45.3, "-45  " + kDeg + " 30 '  00 \""},
      {THEditMaskType::LPlusMinus360, -5.0001, "-05  " + kDeg + " 00 '  01 \""},
      {THEditMaskType::LPlusMinus360, -0.3, "-00  " + kDeg + " 30 '  00 \""},
      {THEditMaskType::LPlusMinus360, -123, "-123  " + kDeg + " 00 '  00 \""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hedit::ValueText(c.type, c.packed), c.text) << c.packed;
    double back = 0;
    // Parsing the text must give the packed value back. A failure ends the test here, as there
    // would be no parsed value to compare.
    ASSERT_TRUE(hedit::ParseText(c.type, hedit::DefaultMaxValue(c.type), c.text, back)) << c.text;
    EXPECT_DOUBLE_EQ(back, c.packed) << c.text;
  }
}

TEST(HEditMaskTexts, TextsOutsideTheTypeAreRejected) {
  struct Case {
    THEditMaskType type;
    double maxValue;
    std::string text;
    bool valid;
  };
  // The types treat their upper end differently: 24 h, 90 and 360 degrees are refused even with
  // zero minutes and seconds, while L10000 takes exactly 10000 and refuses one second more. A sign
  // is valid only in front and only in LPlusMinus360. The last case has a degree number whose
  // absolute value does not fit 32 bits, and it must still be refused.
  const Case cases[] = {
      {THEditMaskType::H24, 24, "23  h 59 m  59 s", true},
      {THEditMaskType::H24, 24, "24  h 00 m  00 s", false},
      {THEditMaskType::H24, 24, "10  h 60 m  00 s", false},  // 60 minutes are no minutes
      {THEditMaskType::H24, 24, "10  h 00 m  60 s", false},
      {THEditMaskType::H24, 24, "10  h 30 m    s", false},   // a field left empty
      // The 12-hour clock runs 1..12 h.
      {THEditMaskType::H12, 12.5959, "12  h 00 m  00 s", true},
      {THEditMaskType::H12, 12.5959, "12  h 59 m  59 s", true},
      {THEditMaskType::H12, 12.5959, "01  h 00 m  00 s", true},
      {THEditMaskType::H12, 12.5959, "00  h 30 m  00 s", false},
      {THEditMaskType::H12, 12.5959, "13  h 00 m  00 s", false},
      {THEditMaskType::L90, 90, "89  " + kDeg + " 59 '  59 \"", true},
      {THEditMaskType::L90, 90, "90  " + kDeg + " 00 '  00 \"", false},
      {THEditMaskType::L360, 360, "-10  " + kDeg + " 00 '  00 \"", false},  // no room for a sign
      {THEditMaskType::LPlusMinus360, 360, "-359  " + kDeg + " 59 '  59 \"", true},
      {THEditMaskType::LPlusMinus360, 360, "-360  " + kDeg + " 00 '  00 \"", false},
      {THEditMaskType::LPlusMinus360, 360, "1-0  " + kDeg + " 00 '  00 \"", false},
      {THEditMaskType::L10000, 10000, "10000  " + kDeg + " 00 '  00 \"", true},
      {THEditMaskType::L10000, 10000, "10000  " + kDeg + " 00 '  01 \"", false},  // above MaxValue
      {THEditMaskType::L360, 180, "180  " + kDeg + " 00 '  01 \"", false},        // a lowered MaxValue
      {THEditMaskType::LPlusMinus360, 360, "-2147483648  " + kDeg + " 00 '  00 \"", false},
  };
  for (const Case& c : cases) {
    double x = -1;
    EXPECT_EQ(hedit::ParseText(c.type, c.maxValue, c.text, x), c.valid) << c.text;
  }
}

TEST(HEditMask, ShowsAndReturnsThePackedValue) {
  AngleEdit e;
  e.SetValue(10.3045);
  EXPECT_EQ(e.text().toStdString(), "10  h 30 m  45 s");
  EXPECT_DOUBLE_EQ(e.GetValue(), 10.3045);
  // The real value is in decimal hours: 10 + 30/60 + 45/3600 = 10.5125.
  EXPECT_NEAR(e.GetRealValue(), 10.5125, 1e-12);

  e.SetHEditMaskType(THEditMaskType::L10000);
  e.SetValue(10000);
  // Here the edit shows a blank after the seconds mark that ValueText does not produce; the H24
  // layout above has none.
  EXPECT_EQ(e.text().toStdString(), "10000  " + kDeg + " 00 '  00 \" ");
  EXPECT_DOUBLE_EQ(e.GetValue(), 10000);
}

TEST(HEditMask, ValuesTheTypeCannotShowGiveItsInvalidText) {
  struct Case {
    THEditMaskType type;
    double packed;
    std::string shown;
    double value;  // what the shown text says
  };
  // The clock types fall back to 12 h and the degree types to zero, and GetValue then reports that
  // fallback, not the value that was set. 10000.01 is 10000 degrees and 1 minute, just above the
  // limit.
  const Case cases[] = {
      {THEditMaskType::H24, 25, "12  h 00 m  00 s", 12},
      {THEditMaskType::H12, 0.3, "12  h 00 m  00 s ", 12},
      {THEditMaskType::H12, 13, "12  h 00 m  00 s ", 12},
      {THEditMaskType::L90, 95, "00  " + kDeg + " 00 '  00 \" ", 0},
      {THEditMaskType::L360, -5, "000  " + kDeg + " 00 '  00 \" ", 0},
      {THEditMaskType::L10000, 10000.01, "00000  " + kDeg + " 00 '  00 \" ", 0},
      {THEditMaskType::L360, 1e10, "000  " + kDeg + " 00 '  00 \" ", 0},  // MissingValue
  };
  for (const Case& c : cases) {
    // A new edit for each case, so that no earlier value can show through.
    AngleEdit e;
    e.SetHEditMaskType(c.type);
    e.SetValue(c.packed);
    EXPECT_EQ(e.text().toStdString(), c.shown) << c.packed;
    EXPECT_EQ(e.GetValue(), c.value) << c.packed;
  }
}

TEST(HEditMask, ALayoutAtItsSmallestStillShowsTheWholeText) {
  // A row squeezed to its minimum, beside a stretching neighbour, as in the place dialog.
  for (auto [type, packed] : {std::pair{THEditMaskType::H12, 9.3},
                              {THEditMaskType::H24, 23.5959},
                              {THEditMaskType::L90, 89.5959},
                              {THEditMaskType::L180, 179.5959},
                              {THEditMaskType::LPlusMinus360, -359.5959},
                              {THEditMaskType::L10000, 10000}}) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* edit = new THEditMask(&row);
    edit->SetHEditMaskType(type);
    edit->SetValue(packed);
    layout->addWidget(edit);
    // The neighbour has the stretch, so it takes any spare width and the edit gets no more than it
    // asks for.
    layout->addWidget(new QWidget(&row), 1);
    row.resize(row.minimumSizeHint());
    row.show();
    // Lets the layout apply the new size before the width is measured.
    QApplication::processEvents();
    const int room =
        edit->contentsRect().width() - edit->textMargins().left() - edit->textMargins().right();
    EXPECT_GE(room, edit->fontMetrics().horizontalAdvance(edit->displayText()))
        << edit->displayText().toStdString();
  }
}

TEST(HEditMask, TypingIsCheckedWhenTheFieldIsLeft) {
  AngleEdit e;
  e.SetValue(10.3045);

  TypeFromStart(&e, "08");
  LeaveField(&e);
  EXPECT_DOUBLE_EQ(e.GetValue(), 8.3045);
  EXPECT_EQ(e.beeps, 0);

  TypeFromStart(&e, "25");  // 25 hours
  LeaveField(&e);
  EXPECT_EQ(e.beeps, 1);
  // The edit returns to 8.3045, the entry accepted before, and not to the 10.3045 set by the
  // program.
  EXPECT_DOUBLE_EQ(e.GetValue(), 8.3045);
  EXPECT_EQ(e.text().toStdString(), "08  h 30 m  45 s");  // the text of the value still held

  // In "08  h 30 m  45 s" the first minute digit is at position 6.
  e.setCursorPosition(6);  // the minutes
  QTest::keyClicks(&e, "60");
  LeaveField(&e);
  EXPECT_EQ(e.beeps, 2);
  EXPECT_DOUBLE_EQ(e.GetValue(), 8.3045);
}

TEST(HEditMask, PlusMinusEditTakesASign) {
  AngleEdit e;
  e.SetHEditMaskType(THEditMaskType::LPlusMinus360);
  e.SetValue(-0.3);
  EXPECT_DOUBLE_EQ(e.GetValue(), -0.3);
  // A blank before the sign is allowed. Only the degrees are typed over, so the 30 minutes of -0.3
  // remain and the result is -12.3.
  TypeFromStart(&e, " -12");
  LeaveField(&e);
  EXPECT_EQ(e.beeps, 0);
  EXPECT_DOUBLE_EQ(e.GetValue(), -12.3);
}

// Changing the type also replaces the maximum with that of the new type and keeps the packed value
// if the new type can show it. 200 does not fit L90, so it is lost and the edit holds 0.
TEST(HEditMask, ChangingTheTypeShowsTheValueInTheNewLayout) {
  AngleEdit e;
  EXPECT_EQ(e.GetHEditMaskType(), THEditMaskType::H24);
  EXPECT_EQ(e.GetMaxValue(), 24);
  e.SetValue(10.3045);
  e.SetHEditMaskType(THEditMaskType::L360);
  EXPECT_EQ(e.GetMaxValue(), 360);
  EXPECT_EQ(e.text().toStdString(), "010  " + kDeg + " 30 '  45 \" ");
  EXPECT_DOUBLE_EQ(e.GetValue(), 10.3045);

  e.SetValue(200);
  e.SetHEditMaskType(THEditMaskType::L90);
  EXPECT_EQ(e.text().toStdString(), "00  " + kDeg + " 00 '  00 \" ");
  EXPECT_EQ(e.GetValue(), 0);
}

TEST(HEditMask, MaxValueLimitsWhatIsAccepted) {
  AngleEdit e;
  e.SetHEditMaskType(THEditMaskType::L360);
  // Must follow SetHEditMaskType, which sets the maximum of the type. 200 would be valid for L360
  // and is refused below only because of this lower limit.
  e.SetMaxValue(180);
  e.SetMaxValue(0);  // ignored
  EXPECT_EQ(e.GetMaxValue(), 180);
  e.SetValue(100);
  TypeFromStart(&e, "200");
  LeaveField(&e);
  EXPECT_EQ(e.beeps, 1);
  EXPECT_DOUBLE_EQ(e.GetValue(), 100);
}

TEST(LongEditMask, MaskHasRoomForTheLongerBoundAndASign) {
  struct Case {
    int32_t lo, hi;
    const char* mask;
  };
  // The mask has one place more than the longer bound has characters, its minus included: -100 has
  // four, so the mask has five. The lowest 32-bit number is written as a subtraction because
  // 2147483648 itself does not fit an int.
  const Case cases[] = {
      {-5, 3, "###;1;"}, {1, 12, "###;1;"}, {0, 100000, "#######;1;"}, {-100, 99, "#####;1;"},
      {-2147483647 - 1, 0, "############;1;"},
  };
  for (const Case& c : cases) {
    NumberEdit e;
    e.SetMinValue(c.lo);
    e.SetMaxValue(c.hi);
    EXPECT_EQ(e.EditMask(), c.mask) << c.lo << " " << c.hi;
  }
}

TEST(LongEditMask, RejectedEntryReturnsToTheValueLastSet) {
  NumberEdit e;
  e.SetLongType(TLongType::L_1_12);
  EXPECT_EQ(e.GetMinValue(), 1);
  EXPECT_EQ(e.GetMaxValue(), 12);
  e.SetValue(5);
  // Above the range, below it, negative and empty: each beeps once and brings back the 5. The
  // field is cleared first so that the keys do not mix with the text already shown.
  for (const char* typed : {"13", "0", "-1", ""}) {
    e.clear();
    QTest::keyClicks(&e, typed);
    LeaveField(&e);
    EXPECT_EQ(e.GetValue(), 5) << typed;
    EXPECT_EQ(e.text(), "5") << typed;
  }
  EXPECT_EQ(e.beeps, 4);

  e.clear();
  QTest::keyClicks(&e, "7");
  LeaveField(&e);
  EXPECT_EQ(e.GetValue(), 7);
  e.clear();
  QTest::keyClicks(&e, "99");
  LeaveField(&e);
  EXPECT_EQ(e.GetValue(), 5);  // the program's value, not the 7 typed before
  EXPECT_EQ(e.beeps, 5);
}

TEST(LongEditMask, UserBoundsAcceptNegativeEntries) {
  NumberEdit e;
  e.SetMinValue(-5);
  e.SetMaxValue(3);
  // L_1_12 brings its own bounds, but L_User must leave -5 and 3 in force, or the -4 typed below
  // might be refused.
  e.SetLongType(TLongType::L_User);  // keeps the bounds
  e.clear();
  QTest::keyClicks(&e, "-4");
  LeaveField(&e);
  EXPECT_EQ(e.GetValue(), -4);
  EXPECT_EQ(e.beeps, 0);
}
