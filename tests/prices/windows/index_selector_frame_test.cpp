/*
 * Drives the index selector frame inside a host window and checks what it shows against index
 * definition records. SetDefinition puts a record into the controls and turns to the page whose
 * number equals the kind; GetDefinition writes the kind and that kind's own fields back into a
 * record and leaves the rest alone. User edits are announced to the host under the message code
 * given at setup. Each test first calls the fixture's SetUp with a code, and calls Timer1Timer
 * itself where the frame's periodic work matters.
 */
#include "prices/windows/index_selector_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

#include "foundation/spec_ini_file.h"
#include "foundation/windows/edit_mask.h"
#include "platform/window_messages.h"
#include "prices/windows/number_input.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

using testing_support::Click;
using testing_support::Find;

namespace {

constexpr int kCode = 0x7F01;

// Records the notices of kCode.
struct Listener : platform::MessageTarget {
  // The lparam carries the owner given to Setup, here the address of the host, so a test can tell
  // both how many notices came and for whom.
  void OnMessage(int msg, int, intptr_t lparam) override {
    if (msg == kCode) owners.push_back(lparam);
  }
  std::vector<intptr_t> owners;
};

struct IndexFrame : testing::Test {
  IndexFrame() {
    host.resize(400, 400);
    host.show();
  }
  // Called by each test itself; the SetUp without arguments that the framework runs is a different
  // function, and frame stays null until this one is called. The code -1 stands for a frame that
  // sends no notices. A second call leaves the first frame alive and only points frame at the new
  // one.
  void SetUp(int Code, foundation::ObjectSet Kinds = foundation::ObjectSet::Range(0, 11)) {
    // The host is the parent and deletes its frames when it is destroyed, so the tests never
    // delete one.
    frame = new prices::TFrame_Stock_Index(&host);
    frame->Setup(Code, &host, {}, Kinds);
  }
  int Page() const { return Find<QStackedWidget>(frame, "PageControl1")->currentIndex(); }
  // Takes the starting record by value: whatever GetDefinition does not write comes back as it was
  // passed in.
  prices::IndexDefinition Read(prices::IndexDefinition d = {}) const {
    frame->GetDefinition(d);
    return d;
  }

  QWidget host;
  prices::TFrame_Stock_Index* frame = nullptr;
  Listener listener;
};

TEST_F(IndexFrame, StartsOnTheDefaultRelativeOscillator) {
  SetUp(-1);
  EXPECT_EQ(frame->KindText(), "Relative Price Oscillator");
  EXPECT_EQ(Page(), 3);
  EXPECT_TRUE(prices::IndexDefinitionsEqual(Read(), prices::DefaultIndexDefinition()));
  EXPECT_EQ(Find<QComboBox>(frame, "ComboBox7")->itemText(6), "(High+Low+Close)/3");
  EXPECT_EQ(Find<QComboBox>(frame, "ComboBox3")->itemText(6), "RSI");
  EXPECT_EQ(Find<QListWidget>(frame, "ListBox1")->count(), 88);
}

TEST_F(IndexFrame, KindsWithoutParametersGiveOnlyTheKind) {
  SetUp(-1);
  for (int32_t kind : {prices::IndexKindMacd, prices::IndexKindIntradayChange,
                       prices::IndexKindRsi}) {
    SCOPED_TRACE(kind);
    prices::IndexDefinition d;
    d.Kind = kind;
    frame->SetDefinition(d);
    EXPECT_EQ(Page(), kind);
    prices::IndexDefinition mine;
    // Values in fields that these kinds do not use. They must survive the read, which shows that
    // only Kind was written.
    mine.MaWindow = 77;
    mine.AdxWindow = 9;
    const prices::IndexDefinition back = Read(mine);
    EXPECT_EQ(back.Kind, kind);
    mine.Kind = kind;
    EXPECT_EQ(back, mine);
  }
}

// A definition whose every group holds values the frame's controls take and that differ from
// the frame's defaults; Other gives a second such set.
prices::IndexDefinition Distinct(int32_t Kind, bool Other) {
  // The two sets differ in every field but HurstKind, and in Kind only if the caller passes
  // another. For example Quantity is 29 or 30 and OscMethod 3 or 2, so a field copied or left by
  // mistake shows up in a comparison.
  const int k = Other ? 1 : 0;
  prices::IndexDefinition d;
  d.Kind = Kind;
  d.Quantity = 29 + k;
  d.MaWindow = 12 + k, d.MaMethod = 2 + k, d.MaField = 1 + k;
  d.OscWindow = 7 + k, d.OscMethod = 3 - k, d.OscField = 2 + k;
  d.RpoWindow1 = 2 + k, d.RpoWindow2 = 12 + k, d.RpoWindow3 = 20 + k, d.RpoMethod = 0 + k,
  d.RpoField = 6 - k;
  d.ZzHighLow = Other, d.ZzField = 2 + k, d.ZzSmoothPasses = 3 + k, d.ZzCriticalChange = 2.75 + k;
  d.ZzSubKind = 3 + k, d.ZzCurvature = 0.5 + k;
  d.VolSource = k, d.VolMethod = 2 + k, d.VolAlpha = Other ? 0.25 : 0.1, d.VolZeroBelow = 0.5 + k;
  d.BigMode = static_cast<uint8_t>(k), d.BigMinChange = 2.5 + k;
  d.AdxWindow = 21 + k;
  d.HurstWindow = 50 + k, d.HurstKind = 0;
  return d;
}

TEST_F(IndexFrame, EveryKindShowsItsPageAndReadsBackExactlyItsOwnFields) {
  SetUp(-1);
  for (int32_t kind = 0; kind < prices::NumIndexKinds; ++kind) {
    SCOPED_TRACE(kind);
    const prices::IndexDefinition shown = Distinct(kind, false);
    frame->SetDefinition(shown);
    EXPECT_EQ(Page(), kind);
    EXPECT_EQ(frame->KindText().toStdString(),
              prices::IndexKindNames[static_cast<size_t>(kind)]);
    // Read into a record of other values: the kind's own group comes back as shown, every other
    // field stays (the ini section takes the same group).
    prices::IndexDefinition expected = Distinct(prices::IndexKindFree, true);
    // Read before the ini block, which changes expected in place. Read works on a copy, so both
    // routes start from the same record.
    const prices::IndexDefinition back = Read(expected);
    {
      // Writing the shown definition and reading it over expected replaces just the group of this
      // kind. The frame must do the same, and the whole records are compared.
      foundation::TSpecIniFile ini(testing_support::TestHome() + "frame.ini");
      prices::WriteIndexDefinition(ini, "D", shown);
      prices::ReadIndexDefinition(ini, "D", expected);
    }
    EXPECT_EQ(back, expected);
  }
}

TEST_F(IndexFrame, AKindTheHostDoesNotOfferShowsItsPageButKeepsTheEntry) {
  SetUp(-1, foundation::ObjectSet::Range(0, 8));  // no big changes, ADX or Hurst
  prices::IndexDefinition adx;
  adx.Kind = prices::IndexKindAdx;
  adx.AdxWindow = 20;
  frame->SetDefinition(adx);
  EXPECT_EQ(Page(), prices::IndexKindAdx);
  // The page follows the definition, but the kind list has no entry for ADX, so the entry chosen
  // at setup still decides the kind that is read.
  EXPECT_EQ(Read().Kind, prices::IndexKindRelativeOscillator);

  // A free definition selects no page and changes no control.
  const prices::IndexDefinition before = Read();
  // A default-constructed definition is of the free kind, so this call must leave both page and
  // controls as they are.
  frame->SetDefinition(prices::IndexDefinition{});
  EXPECT_EQ(Page(), prices::IndexKindAdx);
  EXPECT_EQ(Read(), before);
}

TEST_F(IndexFrame, VolatilityKeepsItsAlphaAndFollowsThePeriod) {
  SetUp(-1);
  prices::IndexDefinition vol = prices::DefaultIndexDefinition();
  vol.Kind = prices::IndexKindVolatility;
  vol.VolAlpha = 0.1;
  frame->SetDefinition(vol);
  auto* period = Find<prices::NumberInput>(frame, "NumInp2");
  // Period and alpha are tied by alpha = 2 / (period + 1): 0.1 gives 2 / 0.1 - 1 = 19.
  EXPECT_EQ(period->Value(), 19);
  EXPECT_EQ(Find<prices::NumberInput>(frame, "NumInp3")->Value(), 0.1);
  // A tick without an edit must leave alpha as it was set.
  frame->Timer1Timer();
  EXPECT_EQ(Read().VolAlpha, 0.1);
  period->clear();
  // After this edit the tick derives alpha anew: 2 / (15 + 1) = 0.125.
  QTest::keyClicks(period, "15");
  frame->Timer1Timer();
  EXPECT_EQ(Read().VolAlpha, 0.125);
}

TEST_F(IndexFrame, NoticesGoOutOnlyForUserEditsOfAFrameWithACode) {
  SetUp(-1);
  QTest::keyClicks(Find<foundation::TLongEditMask>(frame, "LongEditMask3"), "5");
  EXPECT_TRUE(listener.owners.empty());

  SetUp(kCode);  // a second frame, with the code
  EXPECT_TRUE(listener.owners.empty());  // setting up sends nothing
  auto* ma2 = Find<foundation::TLongEditMask>(frame, "LongEditMask4");
  ma2->clear();
  // Emptied after the edit was cleared, so that only the keystrokes below are counted: one notice
  // for each of the two digits.
  listener.owners.clear();
  QTest::keyClicks(ma2, "25");
  EXPECT_EQ(listener.owners, (std::vector<intptr_t>{reinterpret_cast<intptr_t>(&host),
                                                    reinterpret_cast<intptr_t>(&host)}));
  EXPECT_EQ(Read().RpoWindow2, 25);
  listener.owners.clear();
  // A definition set by the program is not announced; otherwise a host that answers a notice by
  // setting the frame would trigger itself.
  frame->SetDefinition(prices::DefaultIndexDefinition());
  EXPECT_TRUE(listener.owners.empty());
}

TEST_F(IndexFrame, BigChangesUnitAndTheFilteredWaveButtons) {
  SetUp(kCode);
  auto* mode = Find<QComboBox>(frame, "ComboBox1_Ch");
  EXPECT_EQ(mode->currentText(), "% Changes");
  mode->setCurrentIndex(0);
  EXPECT_EQ(Find<QLabel>(frame, "Label23")->text(), "points");

  EXPECT_FALSE(Find<QToolButton>(frame, "SpeedButton1")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(frame, "BitBtn1")->isEnabled());
  prices::IndexDefinition asked;
  // The editor receives the current definition and returns a changed copy. The copy kept in asked
  // shows what the frame handed over.
  frame->SetZigzagEditor([&](QWidget*, const prices::IndexDefinition& d) {
    asked = d;
    prices::IndexDefinition answer = d;
    answer.ZzCriticalChange = 2.5;
    answer.ZzSubKind = 4;
    return std::optional<prices::IndexDefinition>(answer);
  });
  // SpeedButton1 is enabled by the timer's work once an editor is set, so one tick is run by hand.
  frame->Timer1Timer();
  EXPECT_TRUE(Find<QToolButton>(frame, "SpeedButton1")->isEnabled());
  listener.owners.clear();
  Find<QPushButton>(frame, "BitBtn1")->click();
  EXPECT_EQ(asked.ZzCriticalChange, 5);
  // The answer changes the kind, two values and the page, yet the host hears of it once.
  EXPECT_EQ(listener.owners.size(), 1u);
  const prices::IndexDefinition shown = Read();
  EXPECT_EQ(shown.Kind, prices::IndexKindTurningPoints);
  EXPECT_EQ(shown.ZzCriticalChange, 2.5);
  EXPECT_EQ(shown.ZzSubKind, 4);
  EXPECT_EQ(Page(), prices::IndexKindTurningPoints);
}

TEST_F(IndexFrame, UnitsStandBesideTheirFields) {
  SetUp(kCode);
  frame->show();
  struct Case {
    int kind;
    const char* field;
    // Label23 is looked up by name because its text follows the chosen mode.
    const char* unit;  // its text or its name
  };
  for (const Case& c : {Case{prices::IndexKindTurningPoints, "NumInp1", "%"},
                        Case{prices::IndexKindBigChanges, "NumInp1_Ch", "Label23"}}) {
    prices::IndexDefinition d;
    d.Kind = c.kind;
    frame->SetDefinition(d);
    // Lets the pending layout work finish; the positions compared below are not settled before
    // that.
    QApplication::processEvents();
    auto* field = Find<QWidget>(frame, c.field);
    ASSERT_TRUE(field->isVisible()) << c.field;
    QLabel* unit = nullptr;
    for (QLabel* l : field->parentWidget()->findChildren<QLabel*>())
      if (l->text() == c.unit || l->objectName() == c.unit) unit = l;
    ASSERT_NE(unit, nullptr) << c.field;
    // Both rectangles are mapped into the frame, as field and label need not share a direct
    // parent.
    const QRect f(field->mapTo(frame, QPoint()), field->size());
    const QRect u(unit->mapTo(frame, QPoint()), unit->size());
    // QRect::right() is the last column inside the field, so a label that directly adjoins it
    // passes. Vertically the middle of the label has to fall within the field's height.
    EXPECT_GE(u.left(), f.right()) << c.field;
    EXPECT_TRUE(f.top() <= u.center().y() && u.center().y() <= f.bottom()) << c.field;
  }
}

}  // namespace
