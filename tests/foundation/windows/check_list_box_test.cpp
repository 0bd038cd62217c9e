/*
 * Exercises the check list box and the string list behind it. An item is one string of four
 * fields, state, text, enabled flag and tag, and the first tests work on that list alone. The
 * others share a fixture that fills a live box with five items, drives it with synthetic keys and
 * mouse presses, and reads the outcome back through the box, its stored strings or its grabbed
 * pixels. Adding items through Items() drops the box's selection, so a test has to select its row
 * after it has filled the list.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "foundation/spec_ini_file.h"
#include "foundation/windows/check_list_box.h"
#include "foundation/windows/ini_controls.h"
#include "support/test_support.h"

namespace {

using foundation::TCheckListStrings;
using foundation::TCheckState;
using foundation::TCorvaCheckListBox;
using namespace foundation;  // the published enumerations

// ---------------------------------------------------------------------------------------------
// The item list

TEST(CheckListStrings, StoredForms) {
  // A string without a separator is taken as the text alone. Absent or empty fields are filled
  // with unchecked, enabled and tag 0, so "|x||" is stored as "0|x|1|0". Fields that are present
  // are stored as given even when they have no meaning and only read as defaults:
  // "5|Venus|2|-3|extra" keeps its 5 and 2 but reads as unchecked and enabled, and the fifth field
  // is dropped.
  struct Case {
    const char* given;
    const char* stored;
    const char* text;
    TCheckState state;
    bool enabled;
    int32_t tag;
  } cases[] = {
      {"abc", "0|abc|1|0", "abc", csUnchecked, true, 0},
      {"1|Sun", "1|Sun|1|0", "Sun", csChecked, true, 0},
      {"2|Moon|0|7", "2|Moon|0|7", "Moon", csGrayed, false, 7},
      {"|x||", "0|x|1|0", "x", csUnchecked, true, 0},
      {"1||0", "1||0|0", "", csChecked, false, 0},
      {"", "0||1|0", "", csUnchecked, true, 0},
      {"x|Mars|y|z", "x|Mars|y|z", "Mars", csUnchecked, true, 0},  // fields that do not read
      {"5|Venus|2|-3|extra", "5|Venus|2|-3", "Venus", csUnchecked, true, -3},
  };
  // One list serves every case, so the index Add returns grows from 0 to 7 and each check must use
  // it.
  TCheckListStrings items;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const int i = items.Add(c.given);
    EXPECT_EQ(items.Stored(i), c.stored);
    EXPECT_EQ(items.Get(i), c.text);
    EXPECT_EQ(items.State(i), c.state);
    EXPECT_EQ(items.ItemEnabled(i), c.enabled);
    EXPECT_EQ(items.ItemTag(i), c.tag);
  }
}

// A setter leaves the other three fields alone, whereas Put replaces the whole item: "2|abc|0|42"
// becomes "0|xyz|1|0", losing state, enabled flag and tag.
TEST(CheckListStrings, SettersRewriteOneField) {
  TCheckListStrings items;
  items.Add("abc");
  items.SetState(0, csChecked);
  EXPECT_EQ(items.Stored(0), "1|abc|1|0");
  items.SetItemEnabled(0, false);
  EXPECT_EQ(items.Stored(0), "1|abc|0|0");
  items.SetItemTag(0, 42);
  EXPECT_EQ(items.Stored(0), "1|abc|0|42");
  items.SetState(0, csGrayed);
  EXPECT_EQ(items.Stored(0), "2|abc|0|42");
  items.Put(0, "xyz");
  EXPECT_EQ(items.Stored(0), "0|xyz|1|0");
  // Indices outside the list change nothing and read as defaults.
  items.SetState(5, csChecked);
  items.Put(-1, "q");
  EXPECT_EQ(items.Count(), 1);
  EXPECT_EQ(items.Get(5), "");
  EXPECT_EQ(items.State(5), csUnchecked);
}

TEST(CheckListStrings, NotificationsAndSorting) {
  TCheckListStrings items;
  int listChanges = 0;
  std::vector<int> itemChanges;
  items.OnListChanged = [&] { ++listChanges; };
  items.OnItemChanged = [&](int i) { itemChanges.push_back(i); };
  for (const char* t : {"mars", "Earth", "venus", "Mercury"}) items.Add(t);
  items.Insert(1, "1|Jupiter");
  items.Delete(0);
  // Four Adds, one Insert and one Delete make six. The list is now Jupiter, Earth, venus, Mercury.
  EXPECT_EQ(listChanges, 6);
  items.Put(0, "Saturn");
  items.SetState(1, csChecked);
  // Replacing a text or a state is reported with the item's index and does not count as a list
  // change. Row 1 is Earth here, which the check after sorting relies on.
  EXPECT_EQ(itemChanges, (std::vector<int>{0, 1}));

  items.SetSorted(true);  // sorts once, by text without regard to case
  // Sorting can move every row, so it is reported once as an item change with index -1.
  EXPECT_EQ(itemChanges.back(), -1);
  std::vector<std::string> texts;
  for (int i = 0; i < items.Count(); ++i) texts.push_back(items.Get(i));
  EXPECT_EQ(texts, (std::vector<std::string>{"Earth", "Mercury", "Saturn", "venus"}));
  EXPECT_EQ(items.State(0), csChecked);  // the state travels with its item
  // Sorted, a new item goes to its place.
  EXPECT_EQ(items.Add("neptune"), 2);
  EXPECT_EQ(items.Get(2), "neptune");
  items.Clear();
  EXPECT_EQ(items.Count(), 0);
  // The six from before, plus the sorted Add and the Clear. Sorting itself added nothing.
  EXPECT_EQ(listChanges, 8);
}

// ---------------------------------------------------------------------------------------------
// The box

class CheckListBoxTest : public testing::Test {
 protected:
  // The items are plain texts, so each test starts with rows 0 to 4 unchecked and enabled.
  void SetUp() override {
    for (const char* t : {"Sun", "Moon", "Mercury", "Venus", "Mars"}) box.Items().Add(t);
    box.resize(200, 120);
    box.show();
    box.setFocus();
  }
  // A press in the check-box column or on the text of a row.
  void Press(int row, bool onCheckBox, bool twice = false) {
    const QRect r = box.RowRect(row);
    // The check-box column is as wide as a row is high. With rows of 16 pixels the press lands at
    // x = 8, the middle of the column, or at x = 36, on the text.
    const QPoint at(onCheckBox ? box.ItemHeight() / 2 : box.ItemHeight() + 20, r.center().y());
    if (twice)
      QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, at);
    else
      QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, at);
  }
  // Keys go to the box itself, while mouse events go to its viewport, whose coordinates RowRect
  // uses.
  void Key(Qt::Key key) { QTest::keyClick(&box, key); }

  TCorvaCheckListBox box;
};

// With two states, grayed counts as something to clear and goes to unchecked. The three-state
// orders are cycles in opposite directions: coCheckUncheckGray runs unchecked, grayed, checked,
// and coCheckGrayUncheck runs unchecked, checked, grayed.
TEST_F(CheckListBoxTest, ToggleOrders) {
  struct Case {
    TCheckOrder order;
    TCheckState from, to;
  } cases[] = {
      {coCheckUncheck, csUnchecked, csChecked},     {coCheckUncheck, csChecked, csUnchecked},
      {coCheckUncheck, csGrayed, csUnchecked},      {coCheckUncheckGray, csUnchecked, csGrayed},
      {coCheckUncheckGray, csGrayed, csChecked},    {coCheckUncheckGray, csChecked, csUnchecked},
      {coCheckGrayUncheck, csUnchecked, csChecked}, {coCheckGrayUncheck, csChecked, csGrayed},
      {coCheckGrayUncheck, csGrayed, csUnchecked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.order << ": " << c.from);
    box.SetCheckOrder(c.order);
    box.SetState(0, c.from);
    // Space acts on the selected row, so the row must be selected before the key is sent.
    box.SetItemIndex(0);
    Key(Qt::Key_Space);
    EXPECT_EQ(box.GetState(0), c.to);
    EXPECT_EQ(box.Items().Stored(0), std::to_string(c.to) + "|Sun|1|0");
  }
}

// The handler gets the proposed state by reference before it is stored, and the signal carries
// what was finally stored. Toggle(1) proposes checked, the handler turns it into grayed, and both
// GetState and the signal report grayed. Row 2 passes through unaltered.
TEST_F(CheckListBoxTest, StateChangeMayAlterTheNewState) {
  std::vector<std::pair<int, int>> changed;
  QObject::connect(&box, &TCorvaCheckListBox::StateChanged,
                   [&](int i, TCheckState s) { changed.emplace_back(i, s); });
  box.OnStateChange = [](TCorvaCheckListBox*, int Index, TCheckState& NewState) {
    if (Index == 1) NewState = csGrayed;
  };
  box.Toggle(1);
  box.Toggle(2);
  EXPECT_EQ(box.GetState(1), csGrayed);
  EXPECT_EQ(box.GetState(2), csChecked);
  EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{1, csGrayed}, {2, csChecked}}));
}

// A single click toggles only in the check-box column, and not in cmDoubleClick. A double click on
// the text toggles in cmBoth and cmDoubleClick, but not in cmCheckboxClick.
TEST_F(CheckListBoxTest, MouseAndCheckModes) {
  struct Case {
    TCheckMode mode;
    bool onCheckBox, doubleClick;
    TCheckState result;
  } cases[] = {
      {cmBoth, true, false, csChecked},           {cmBoth, false, false, csUnchecked},
      {cmCheckboxClick, true, false, csChecked},  {cmDoubleClick, true, false, csUnchecked},
      {cmDoubleClick, false, true, csChecked},    {cmBoth, false, true, csChecked},
      {cmCheckboxClick, false, true, csUnchecked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " box " << c.onCheckBox << " double "
                                    << c.doubleClick);
    box.SetCheckMode(c.mode);
    box.SetState(2, csUnchecked);
    // Clearing the selection first proves that the press itself selects row 2, including in the
    // cases where it toggles nothing.
    box.SetItemIndex(-1);
    Press(2, c.onCheckBox, c.doubleClick);
    EXPECT_EQ(box.ItemIndex(), 2);
    EXPECT_EQ(box.GetState(2), c.result);
  }
}

// The enabled flag blocks the key, the click, the double click and a direct Toggle call alike.
// SetItemEnabled shows up as the third field of the stored string.
TEST_F(CheckListBoxTest, DisabledItemIsNeverToggled) {
  box.SetItemEnabled(1, false);
  box.SetItemIndex(1);
  Key(Qt::Key_Space);
  Press(1, true);
  Press(1, false, true);
  box.Toggle(1);
  EXPECT_EQ(box.GetState(1), csUnchecked);
  EXPECT_EQ(box.Items().Stored(1), "0|Moon|0|0");

  // Without SelectDisabled a press does not even select it.
  box.SetSelectDisabled(false);
  // Starting from row 0 makes a refused press on row 1 visible as an unchanged index.
  box.SetItemIndex(0);
  Press(1, false);
  EXPECT_EQ(box.ItemIndex(), 0);
}

// Only rows 1 and 2 stay enabled. Without SelectDisabled, End stops at row 2 and Home at row 1,
// the outermost enabled rows, and an arrow key with no enabled row ahead leaves the selection
// where it is.
TEST_F(CheckListBoxTest, KeyboardSelection) {
  box.SetItemEnabled(0, false);
  box.SetItemEnabled(3, false);
  box.SetItemEnabled(4, false);
  struct Step {
    Qt::Key key;
    int withDisabled, withoutDisabled;
  } steps[] = {
      {Qt::Key_End, 4, 2},  {Qt::Key_Down, 4, 2}, {Qt::Key_Up, 3, 1}, {Qt::Key_Up, 2, 1},
      {Qt::Key_Home, 0, 1}, {Qt::Key_Up, 0, 1},   {Qt::Key_Down, 1, 2},
  };
  for (bool selectDisabled : {true, false}) {
    box.SetSelectDisabled(selectDisabled);
    // The steps build on each other, so both passes must start from the same row.
    box.SetItemIndex(2);
    for (const Step& s : steps) {
      SCOPED_TRACE(testing::Message() << "select disabled " << selectDisabled << " key "
                                      << s.key);
      Key(s.key);
      EXPECT_EQ(box.ItemIndex(), selectDisabled ? s.withDisabled : s.withoutDisabled);
    }
  }
}

// An index could point at a different item once the list has changed, so both Add and SetItems
// reset it to -1.
TEST_F(CheckListBoxTest, ListChangesResetTheSelection) {
  box.SetItemIndex(3);
  box.Items().Add("Jupiter");
  EXPECT_EQ(box.ItemIndex(), -1);
  TCheckListStrings other;
  other.Add("1|Only");
  box.SetItemIndex(0);
  box.SetItems(other);
  EXPECT_EQ(box.Items().Count(), 1);
  EXPECT_EQ(box.GetState(0), csChecked);
  EXPECT_EQ(box.ItemIndex(), -1);
  box.SetItemIndex(5);  // no such item
  EXPECT_EQ(box.ItemIndex(), -1);
}

TEST_F(CheckListBoxTest, ItemHeightFollowsTheFont) {
  if (box.logicalDpiY() != 96) GTEST_SKIP() << "worked values are for 96 dpi";
  struct Case {
    int points, height;
  } cases[] = {{8, 16}, {20, 35}, {2, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    QFont f = box.font();
    f.setPointSize(c.points);
    box.setFont(f);
    EXPECT_EQ(box.ItemHeight(), c.height);
    // Whole rows plus the 3-D border.
    EXPECT_EQ((box.height() - 4) % c.height, 0);
  }
}

// The height is rounded down to whole rows plus the border: 4 pixels in 3-D, 2 when flat, none
// without a border. So 5 * h + 7 loses 3 pixels and becomes 5 * h + 4. At least one row remains,
// which is why a height of 2 becomes h. With IntegralHeight off the requested height is kept.
TEST_F(CheckListBoxTest, IntegralHeight) {
  const int h = box.ItemHeight();
  box.resize(200, 5 * h + 7);
  EXPECT_EQ(box.height(), 5 * h + 4);
  box.SetCtl3D(false);
  box.resize(200, 3 * h + 9);
  EXPECT_EQ(box.height(), 3 * h + 2);
  box.SetBorderSingle(false);
  box.resize(200, 2);
  EXPECT_EQ(box.height(), h);
  box.SetIntegralHeight(false);
  box.resize(200, 3 * h + 9);
  EXPECT_EQ(box.height(), 3 * h + 9);
}

// The pixels of the check-box square of row 0 that differ from the row's background.
int CheckBoxInk(TCorvaCheckListBox& box) {
  const QImage image = box.viewport()->grab().toImage();
  const QRect row = box.RowRect(0);
  // Sampled near the right end of the row, which short texts do not reach. A text running that far
  // could give a wrong background and spoil the count.
  const QColor background = image.pixelColor(row.right() - 1, row.center().y());
  int ink = 0;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = 0; x < box.ItemHeight(); ++x) ink += image.pixelColor(x, y) != background;
  return ink;
}

// Ink counts are compared with each other or with zero, so the exact shape of the drawing does not
// matter. An unchecked box already has its outline, and the mark must add to it.
TEST_F(CheckListBoxTest, DrawingBoxesMarksAndColours) {
  const int unchecked = CheckBoxInk(box);
  EXPECT_GT(unchecked, 0);
  box.SetState(0, csChecked);
  EXPECT_GT(CheckBoxInk(box), unchecked);

  // An empty list shows one empty row and no check box.
  box.Items().Clear();
  EXPECT_EQ(CheckBoxInk(box), 0);

  // Text in the item's colour; a disabled item in the shadow colour.
  box.Items().Add("WWWWWW");
  box.SetItemColor(0, QColor(255, 0, 0));
  // Looks at row 0 to the right of the check-box column. Pure red (255, 0, 0) passes, while a
  // white background fails on its green part.
  auto redPixels = [&] {
    const QImage image = box.viewport()->grab().toImage();
    int red = 0;
    for (int y = 0; y < box.ItemHeight(); ++y)
      for (int x = box.ItemHeight(); x < image.width(); ++x)
        red += image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80;
    return red;
  };
  EXPECT_GT(redPixels(), 0);
  box.SetItemEnabled(0, false);
  EXPECT_EQ(redPixels(), 0);
  // An index with no item gives the palette's text colour.
  EXPECT_EQ(box.ItemColor(2001), box.palette().color(QPalette::Text));
}

// The box is not a list widget: the settings routines store nothing for it.
TEST_F(CheckListBoxTest, NotStoredByTheControlRows) {
  // The object name is the key looked up below. Getting the default "none" back shows that no such
  // key was written, and the unmodified file shows that nothing else was either.
  box.setObjectName("CheckListBox1");
  box.SetState(1, csChecked);
  const std::string file = testing_support::TestHome() + "controls.ini";
  {
    foundation::TSpecIniFile ini(file);
    foundation::WriteControls(ini, "OPTIONS", {&box});
    EXPECT_EQ(ini.ReadString("OPTIONS", "CheckListBox1", "none"), "none");
    EXPECT_FALSE(ini.Modified());
  }
}

TEST_F(CheckListBoxTest, ScrollingKeepsTheSelectionInView) {
  // With 45 items, row 30 lies far below a box 120 pixels high, so selecting it has to scroll.
  // RowRect follows the scroll position, so its top and bottom tell whether the row is in view.
  for (int i = 0; i < 40; ++i) box.Items().Add("Item " + std::to_string(i));
  box.SetItemIndex(30);
  const QRect r = box.RowRect(30);
  EXPECT_GE(r.top(), 0);
  EXPECT_LE(r.bottom(), box.viewport()->height());
  Key(Qt::Key_Home);
  EXPECT_EQ(box.verticalScrollBar()->value(), 0);
}

}  // namespace
