/*
 * Checks the base windows: their scaling, the drawing of lists in the symbol font, the OK and
 * Cancel row, and the placing of windows inside the screen. A window sets its size, controls and
 * fonts first and then calls CompleteCreation, which scales it and gives symbol-font controls
 * their delegate; if the constructor leaves that out, the first show does it. The scale is a
 * global option, so tests change it through ScaleOption, which puts the old value back. Drawing is
 * checked by painting single items into a picture and looking at its pixels.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QVBoxLayout>

#include "foundation/window_scale.h"
#include "foundation/windows/base_windows.h"
#include "foundation/windows/symbol_list_delegate.h"
#include "foundation/windows/window_builder.h"

namespace {

using foundation::SymbolListDelegate;

// Sets the window-scale option for one test.
class ScaleOption {
public:
  // The old value is saved in the initializer list, before the body replaces it.
  explicit ScaleOption(uint8_t percent) : saved_(foundation::WindowScalePercent()) {
    foundation::SetWindowScalePercent(percent);
  }
  ~ScaleOption() { foundation::SetWindowScalePercent(saved_); }

private:
  uint8_t saved_;
};

// A window designed at 400 × 300.
template <class Base>
class Designed : public Base {
public:
  explicit Designed(bool complete = true) {
    // The size has to be set before CompleteCreation, which scales whatever size the window has at
    // that moment.
    this->resize(400, 300);
    if (complete) this->CompleteCreation();
  }
};

// The kinds run from no scaling (0) through width only (1) to width and height (2 and 3).
QSize OpenedSize(int kind) {
  switch (kind) {
    case 0: return Designed<foundation::TCorvaFontForm>().size();
    case 1: return Designed<foundation::TAjustXForm>().size();
    case 2: return Designed<foundation::TAjustXYForm>().size();
    default: return Designed<foundation::TAjustXYAutoSaveForm>().size();
  }
}

// At 101 the factor is 102 %, so 400 becomes 408 and 300 becomes 306; at 150 it is 151 %, giving
// 604 and 453. Values of 100 and 50 leave the size alone, so the option never makes these windows
// smaller.
TEST(BaseWindows, WindowScaleOption) {
  struct Case {
    int percent;
    QSize font_form, x_form, xy_form;
  } cases[] = {
      {100, {400, 300}, {400, 300}, {400, 300}},
      {50, {400, 300}, {400, 300}, {400, 300}},
      {101, {400, 300}, {408, 300}, {408, 306}},  // the factor is percent + 1
      {150, {400, 300}, {604, 300}, {604, 453}},
  };
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so the option is restored before the next case sets its own.
    ScaleOption scale(c.percent);
    EXPECT_EQ(OpenedSize(0), c.font_form) << c.percent;
    EXPECT_EQ(OpenedSize(1), c.x_form) << c.percent;
    EXPECT_EQ(OpenedSize(2), c.xy_form) << c.percent;
    EXPECT_EQ(OpenedSize(3), c.xy_form) << c.percent;
  }
}

// At 120 the factor is 121 %: 400 becomes 484 and 300 becomes 363. The first form has been
// completed by its constructor, so the second call and the show must not scale it again, which
// would take the width past 580.
TEST(BaseWindows, ScaleIsAppliedOnceAndAlsoWhenTheConstructorForgetsIt) {
  ScaleOption scale(120);
  Designed<foundation::TAjustXYForm> form;
  form.CompleteCreation();
  form.show();
  EXPECT_EQ(form.size(), QSize(484, 363));

  Designed<foundation::TAjustXYForm> late(/*complete=*/false);
  EXPECT_FALSE(late.CreationCompleted());
  late.show();
  EXPECT_TRUE(late.CreationCompleted());
  EXPECT_EQ(late.size(), QSize(484, 363));
}

// ---------------------------------------------------------------------------------------------
// Lists in the symbol font

QFont SymbolFont(int pixels = 14) {
  QFont font("CorvaFont");
  font.setPixelSize(pixels);
  return font;
}

// A list's own item drawing.
class OwnDrawing : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
};

// Holds one control for each way CompleteCreation can treat it: symbol font or plain font, list or
// combo box, and a list that already has its own delegate. The fonts, the delegate and the items
// must be in place before that call.
class ListsForm : public foundation::TCorvaFontForm {
public:
  ListsForm() {
    auto* layout = new QVBoxLayout(this);
    symbol_list = Add<QListWidget>("ListBox1", SymbolFont(14));
    check_list = Add<QListWidget>("CheckListBox1", SymbolFont(20));
    own_drawn = Add<QListWidget>("ListBox2", SymbolFont());
    own_delegate = new OwnDrawing(own_drawn);
    own_drawn->setItemDelegate(own_delegate);
    plain_list = Add<QListWidget>("ListBox3", QFont("DejaVu Sans"));
    symbol_combo = Add<QComboBox>("ComboBox1", SymbolFont());
    symbol_combo->addItems({"a", "b"});
    symbol_combo->view();  // its drop-down list exists before creation completes
    plain_combo = Add<QComboBox>("ComboBox2", QFont("DejaVu Sans"));
    for (QListWidget* list : {symbol_list, check_list}) list->addItems({"a", "b", "c"});
    for (int i = 0; i < check_list->count(); ++i) {
      // A list widget item shows a check box only once it has a check state; the flag lets the
      // user change it.
      check_list->item(i)->setFlags(check_list->item(i)->flags() | Qt::ItemIsUserCheckable);
      check_list->item(i)->setCheckState(i == 1 ? Qt::Checked : Qt::Unchecked);
    }
    for (QWidget* w : {static_cast<QWidget*>(symbol_list), static_cast<QWidget*>(check_list),
                       static_cast<QWidget*>(own_drawn), static_cast<QWidget*>(plain_list),
                       static_cast<QWidget*>(symbol_combo), static_cast<QWidget*>(plain_combo)})
      layout->addWidget(w);
    CompleteCreation();
  }
  template <class W>
  W* Add(const char* name, const QFont& font) {
    auto* w = foundation::MakeControl<W>(this, name);
    w->setFont(font);
    return w;
  }
  QListWidget *symbol_list, *check_list, *own_drawn, *plain_list;
  QComboBox *symbol_combo, *plain_combo;
  OwnDrawing* own_delegate;
};

// Returns null when the view uses some other delegate, so the tests use it both to ask whether the
// symbol drawing is installed and to reach it.
const SymbolListDelegate* SymbolDelegate(QAbstractItemView* view) {
  return qobject_cast<const SymbolListDelegate*>(view->itemDelegate());
}

TEST(BaseWindows, SymbolFontControlsDrawTheirItems) {
  ListsForm form;
  ASSERT_TRUE(SymbolDelegate(form.symbol_list));
  EXPECT_EQ(SymbolDelegate(form.symbol_list)->itemHeight(), 16);  // font height + 2
  // The delegate's height has to arrive in the list's real layout, not only in its own property.
  EXPECT_EQ(form.symbol_list->visualItemRect(form.symbol_list->item(1)).height(), 16);
  ASSERT_TRUE(SymbolDelegate(form.check_list));
  EXPECT_EQ(SymbolDelegate(form.check_list)->itemHeight(), 22);

  EXPECT_EQ(form.own_drawn->itemDelegate(), form.own_delegate) << "keeps its own drawing";
  EXPECT_FALSE(SymbolDelegate(form.plain_list));

  // This asks the combo box itself for its delegate, not its drop-down view.
  auto* combo = qobject_cast<const SymbolListDelegate*>(form.symbol_combo->itemDelegate());
  ASSERT_TRUE(combo);
  EXPECT_EQ(combo->control(), SymbolListDelegate::Control::Combo);
  EXPECT_FALSE(qobject_cast<const SymbolListDelegate*>(form.plain_combo->itemDelegate()));
}

// The characters 199 and 200 mark a text wherever they stand in it. A text with neither keeps the
// colour that was passed in.
TEST(BaseWindows, SymbolListTextColours) {
  const QColor own(1, 2, 3);
  const QChar c199(199), c200(200);
  struct Case {
    QString text;
    QColor expected;
  } cases[] = {
      {QString("ab"), own},
      {QString(c199) + "x", foundation::SymbolListMarkedBlue},
      {QString("x") + c200, foundation::SymbolListMarkedRed},
      {QString(c199) + c200, foundation::SymbolListMarkedRed},  // 200 wins over 199
      {QString(c200) + c199, foundation::SymbolListMarkedRed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(foundation::SymbolListTextColour(c.text, own), c.expected) << c.text.toStdString();
}

// Paints one item of the list into a picture with the given item states.
QImage PaintItem(QListWidget* list, int row, QStyle::State state) {
  QImage image(120, 16, QImage::Format_RGB32);
  // Magenta counts as neither red nor blue in RedAndBlue, so a pixel the delegate leaves unpainted
  // cannot pass for marked text.
  image.fill(Qt::magenta);
  QStyleOptionViewItem option;
  option.initFrom(list);
  option.widget = list;
  option.rect = image.rect();
  // Replaces the state that initFrom took from the list, so that only the states asked for affect
  // the picture.
  option.state = QStyle::State_Enabled | state;
  QPainter painter(&image);
  list->itemDelegate()->paint(&painter, option, list->model()->index(row, 0));
  // The painter has to finish with the image before it is handed back.
  painter.end();
  return image;
}

// Counts pixels that are clearly red and clearly blue.
std::pair<int, int> RedAndBlue(const QImage& image, int from_x) {
  int red = 0, blue = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = from_x; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Each comparison adds 0 or 1. The margin of 80 keeps greys and faint glyph edges out of the
      // count, and the blue line below also leaves out lighter blues with much green in them.
      red += c.red() > c.green() + 80 && c.red() > c.blue() + 80;
      blue += c.blue() > c.red() + 60 && c.blue() > c.green() + 60 && c.green() < 100;
    }
  return {red, blue};
}

TEST(BaseWindows, ItemsAreDrawnInTheMarkerColoursWithSelectionAndFocusMarks) {
  ListsForm form;
  QListWidget* list = form.symbol_list;
  list->clear();
  // Runs of a full block draw solid strokes whatever font stands in for the glyphs.
  const QString block(6, QChar(0x2588));
  // Row 0 carries both markers and must be red, row 1 only 199 and must be blue, and row 2 none,
  // for the checks of background and focus.
  list->addItems({block + QChar(199) + QChar(200), block + QChar(199), block});

  const auto [red_both, blue_both] = RedAndBlue(PaintItem(list, 0, {}), 5);
  EXPECT_GT(red_both, 20);
  EXPECT_EQ(blue_both, 0);
  const auto [red_blue, blue_blue] = RedAndBlue(PaintItem(list, 1, {}), 5);
  EXPECT_EQ(red_blue, 0);
  EXPECT_GT(blue_blue, 20);

  const QImage plain = PaintItem(list, 2, {});
  // The point (118, 8) is near the right edge, beyond the six blocks of text, so it shows the
  // background of the row.
  EXPECT_EQ(plain.pixelColor(118, 8), list->palette().color(QPalette::Base));
  const QImage selected = PaintItem(list, 2, QStyle::State_Selected);
  EXPECT_EQ(selected.pixelColor(118, 8), foundation::SymbolListSelected);
  EXPECT_NE(selected.pixelColor(1, 8), foundation::SymbolListFocusMark) << "no mark unfocused";

  const QImage focused = PaintItem(list, 2, QStyle::State_HasFocus);
  // Focus alone, without the selected state, also gives the row the selection colour.
  EXPECT_EQ(focused.pixelColor(118, 8), foundation::SymbolListSelected);
  EXPECT_EQ(focused.pixelColor(1, 8), foundation::SymbolListFocusMark);   // the triangle
  EXPECT_EQ(focused.pixelColor(0, 0), foundation::SymbolListFocusMark);
  EXPECT_NE(focused.pixelColor(4, 1), foundation::SymbolListFocusMark);   // its slanted side

  // A check list item: the check box first, the text in the list's own colour (the marker
  // colours are for list boxes only).
  QListWidget* checks = form.check_list;
  checks->item(0)->setText(block + QChar(200));
  const QImage check_item = PaintItem(checks, 0, {});
  EXPECT_EQ(RedAndBlue(check_item, 0).first, 0);
  int dark = 0;
  // Starts at 20 to pass the check box and counts dark pixels along the middle row, which shows
  // that the text was drawn in a dark colour and not just left out.
  for (int x = 20; x < check_item.width(); ++x) dark += check_item.pixelColor(x, 8).lightness() < 60;
  EXPECT_GT(dark, 10);
}

// ---------------------------------------------------------------------------------------------
// The standard button row

TEST(BaseWindows, OkCancelRowAndEsc) {
  foundation::TCorvaFontForm form;
  auto buttons = foundation::MakeOkCancelRow(&form, "BitBtn1", "BitBtn2");
  auto* layout = new QVBoxLayout(&form);
  layout->addLayout(buttons.row);
  form.show();
  EXPECT_EQ(form.findChild<QPushButton*>("BitBtn1"), buttons.ok);
  EXPECT_EQ(buttons.cancel->text(), "Cancel");
  EXPECT_TRUE(buttons.ok->isDefault());

  // The spy must exist before the key is sent, since it records only signals that come after it.
  QSignalSpy rejected(&form, &QDialog::rejected);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_FALSE(form.isVisible());

  // Esc has hidden the window, so it is shown again before OK is tried.
  form.show();
  QSignalSpy accepted(&form, &QDialog::accepted);
  buttons.ok->click();
  EXPECT_EQ(accepted.count(), 1);

  // A window without a Cancel button stays open on Esc.
  foundation::TCorvaFontForm window;
  window.show();
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible());
}

// A frame is moved, not resized. The free area ends at 1000 across and 730 down, so a 400 by 300
// frame at (900, 600) goes to 1000 - 400 = 600 and 730 - 300 = 430. When a frame is too large to
// fit, the left or top edge wins, which keeps the title bar in view.
TEST(WindowsInsideScreen, AFrameIsMovedInsideTheFreeArea) {
  const QRect area(0, 30, 1000, 700);  // a panel of 30 pixels at the top
  struct Case {
    const char* what;
    QRect frame, placed;
  } cases[] = {
      {"inside", {100, 100, 400, 300}, {100, 100, 400, 300}},
      {"title bar above the screen", {100, -80, 400, 300}, {100, 30, 400, 300}},
      {"title bar under the top panel", {100, 10, 400, 300}, {100, 30, 400, 300}},
      {"left of the screen", {-250, 100, 400, 300}, {0, 100, 400, 300}},
      {"past the right and bottom edges", {900, 600, 400, 300}, {600, 430, 400, 300}},
      {"taller than the screen", {100, -200, 400, 900}, {100, 30, 400, 900}},
      {"wider than the screen", {300, 100, 1200, 300}, {0, 100, 1200, 300}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(foundation::FrameInsideScreen(c.frame, area), c.placed) << c.what;
}

// Every kind of window the program opens, at a place outside the screen before it is first shown:
// shown, its frame (with the title bar the window system adds) is inside the free area; shown
// again after the user moved it, it stays where the user put it.
TEST(WindowsInsideScreen, EveryWindowOpensInsideTheScreen) {
  foundation::KeepWindowsInsideScreen();
  foundation::KeepWindowsInsideScreen();  // once is enough
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QMainWindow main;
  main.resize(300, 200);
  main.move(area.left() + 10, area.top() - 150);
  foundation::TAjustXYForm form(&main);  // a program window over the main window
  form.resize(200, 150);
  QDialog dialog;
  dialog.resize(200, 150);
  QWidget plain;
  plain.resize(200, 150);
  // One place for each window below, matched by index. The last is inside at the left, but its top
  // touches the edge of the area.
  const QPoint outside[] = {{area.left() + 10, area.top() - 150}, {area.right() + 50, 40},
                            {area.left() - 500, area.bottom() + 20}, {area.left() + 20, area.top()}};
  QWidget* windows[] = {&main, &form, &dialog, &plain};
  for (size_t i = 0; i < std::size(windows); ++i) {
    QWidget* w = windows[i];
    w->move(outside[i]);
    w->show();
    const QRect frame = w->frameGeometry();
    // The frame includes the title bar, so a window whose inside alone fits would still fail here.
    EXPECT_TRUE(area.contains(frame)) << i << ": " << frame.x() << "," << frame.y();
    // A title bar above the window's inside, when the window system has not drawn it yet.
    EXPECT_GT(w->geometry().top(), area.top()) << i;
  }
  // This window has been shown once already. Its left edge now lies outside the area and must stay
  // there, because only the first show corrects the place.
  plain.hide();
  plain.move(area.left() - 100, area.top() + 50);
  plain.show();
  EXPECT_EQ(plain.pos(), QPoint(area.left() - 100, area.top() + 50));
}

}  // namespace
