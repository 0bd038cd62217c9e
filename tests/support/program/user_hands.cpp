/*
 * Works the program's windows as a person with mouse and keyboard would: it finds controls by the
 * text they show, waits for them to become usable and sends them Qt test events. Menu entries are
 * looked up by EntryOf and clicked by ClickThrough, buttons go through ButtonsNamed and ButtonOf,
 * and both compare captions that Plain has stripped of mnemonic marks. A failed ASSERT leaves only
 * the function it stands in, so the caller runs on after a failed step. A click that opens a modal
 * dialog returns once the dialog is closed, so the dialog's handler must be set up before the
 * click.
 */
#include "user_hands.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "support/window_test_support.h"

namespace program_test {
namespace {

// How long a user waits for something the program is about to show or enable (its enabling
// tick runs every 300 ms).
constexpr int kPatienceMs = 1500;

// Runs the event loop between tests, so the program's timers and paints go on while it waits. The
// clock is read only after Done has failed: a condition that already holds costs no wait, and one
// that comes true during the last wait still counts. Done runs many times and must bear repeating.
bool Until(const std::function<bool()>& Done, int Ms = kPatienceMs) {
  QElapsedTimer clock;
  clock.start();
  while (!Done()) {
    if (clock.elapsed() > Ms) return false;
    QTest::qWait(10);
  }
  return true;
}

// A widget inside a hidden parent, such as a tab page not chosen, is not visible either; null
// counts as not shown.
bool Shown(const QWidget* w) { return w && w->isVisible(); }

QString PathText(const std::vector<std::string>& Path) {
  QStringList parts;
  for (const std::string& p : Path) parts << QString::fromStdString(p);
  return parts.join(" > ");
}

QAction* EntryOf(const QList<QAction*>& Actions, const std::string& Text) {
  for (QAction* a : Actions)
    if (!a->isSeparator() && Plain(a->text()) == Text) return a;
  return nullptr;
}

QMenuBar* MenuBarOf(QWidget* Window) {
  // QMainWindow::menuBar() makes an empty bar when there is none, so for a main window a missing
  // menu shows up later, as an entry not found.
  if (auto* main = qobject_cast<QMainWindow*>(Window)) return main->menuBar();
  return Window ? Window->findChild<QMenuBar*>() : nullptr;
}

// Clicks the entries of Path from Menu on, the menu shown; the last entry is triggered by the
// click (which may open a modal dialog and return once it is closed).
void ClickThrough(QMenu* Menu, const std::vector<std::string>& Path, size_t From) {
  for (size_t i = From; i < Path.size(); ++i) {
    ASSERT_TRUE(Menu) << PathText(Path).toStdString();
    if (!Menu->isVisible()) Menu->popup(QCursor::pos());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Menu)) << PathText(Path).toStdString();
    QAction* a = EntryOf(Menu->actions(), Path[i]);
    ASSERT_NE(a, nullptr) << "no menu entry \"" << Path[i] << "\" in " << PathText(Path).toStdString();
    ASSERT_TRUE(a->isVisible()) << "hidden menu entry " << PathText(Path).toStdString();
    // The enabling tick may lag behind the state that allows the entry, so a disabled entry gets
    // time before it counts as a failure.
    ASSERT_TRUE(Until([a] { return a->isEnabled(); }))
        << "disabled menu entry " << PathText(Path).toStdString() << " (" << a->toolTip().toStdString()
        << ")";
    const QRect r = Menu->actionGeometry(a);
    if (i + 1 < Path.size()) {
      ASSERT_TRUE(a->menu()) << Path[i] << " is not a submenu";
      // The move comes first so that the menu takes the entry under the mouse as its current one
      // before the click.
      QTest::mouseMove(Menu, r.center());
      QTest::mouseClick(Menu, Qt::LeftButton, {}, r.center());
      Menu = a->menu();
      // The click may have opened the submenu already; it is popped up by hand only when it did
      // not.
      if (!Menu->isVisible()) Menu->popup(Menu->parentWidget() ? QCursor::pos() : QPoint());
    } else {
      QTest::mouseMove(Menu, r.center());
      // Neither the menu nor the entry is used after this click, as the command may have closed
      // the window that owns them.
      QTest::mouseClick(Menu, Qt::LeftButton, {}, r.center());
    }
  }
}

bool MatchesButton(QAbstractButton* b, const std::string& Text) {
  // The tool tip counts as well, so a button with only a picture can be named by its hint; the
  // whole text must match, case included.
  return Plain(b->text()) == Text || Plain(b->toolTip()) == Text;
}

std::vector<QAbstractButton*> ButtonsNamed(QWidget* Window, const std::string& Text) {
  std::vector<QAbstractButton*> out;
  if (!Window) return out;
  // findChildren also goes down into dialogs that are children of Window; comparing window() keeps
  // out their buttons, such as a second "OK".
  for (QAbstractButton* b : Window->findChildren<QAbstractButton*>())
    if (Shown(b) && b->window() == Window->window() && MatchesButton(b, Text)) out.push_back(b);
  return out;
}

}  // namespace

std::string Plain(const QString& Text) {
  QString t = Text;
  // Drops each & not followed by another: "&Save" becomes "Save", and "A && B" already becomes "A
  // & B" here. The replacement below is for longer runs: "&&&Save" is "&&Save" after this step and
  // "&Save" in the end.
  t.remove(QRegularExpression("&(?!&)"));
  t.replace("&&", "&");
  return t.trimmed().toStdString();
}

void Wait(int Ms) { QTest::qWait(Ms); }

void ChooseMenu(QWidget* Window, const std::vector<std::string>& Path) {
  ASSERT_FALSE(Path.empty());
  QMenuBar* bar = MenuBarOf(Window);
  ASSERT_NE(bar, nullptr) << "the window has no menu bar";
  QAction* top = EntryOf(bar->actions(), Path.front());
  ASSERT_NE(top, nullptr) << "no menu \"" << Path.front() << "\"";
  ASSERT_TRUE(top->isVisible() && top->isEnabled()) << Path.front();
  const QRect r = bar->actionGeometry(top);
  QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
  QMenu* menu = top->menu();
  if (menu && !menu->isVisible()) menu->popup(bar->mapToGlobal(r.bottomLeft()));
  // With a single entry the work ends here, its menu left open, or the entry itself triggered if
  // it has no menu.
  if (Path.size() == 1) return;
  ClickThrough(menu, Path, 1);
  QCoreApplication::processEvents();
}

void ChoosePopup(QWidget* Control, const std::vector<std::string>& Path, QPoint At) {
  ASSERT_NE(Control, nullptr);
  if (At.x() < 0) At = Control->rect().center();
  QTest::mousePress(Control, Qt::RightButton, {}, At);
  QTest::mouseRelease(Control, Qt::RightButton, {}, At);
  // QTest's right click brings no context menu event with it, so one is sent by hand, with the
  // point given both in the control and on the screen. The control has to show its menu without
  // blocking, since the search below starts only when sendEvent returns.
  QContextMenuEvent e(QContextMenuEvent::Mouse, At, Control->mapToGlobal(At));
  QApplication::sendEvent(Control, &e);
  QMenu* shown = nullptr;
  Until([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) shown = m;
    return shown != nullptr;
  });
  ASSERT_NE(shown, nullptr) << "no pop-up menu";
  ClickThrough(shown, Path, 0);
}

// Only looks: it opens nothing and does not wait, so the answer is the state at this moment,
// before any enabling tick still to come.
bool CanChooseMenu(QWidget* Window, const std::vector<std::string>& Path) {
  QMenuBar* bar = MenuBarOf(Window);
  if (!bar || Path.empty()) return false;
  QList<QAction*> actions = bar->actions();
  for (size_t i = 0; i < Path.size(); ++i) {
    QAction* a = EntryOf(actions, Path[i]);
    if (!a || !a->isVisible() || !a->isEnabled()) return false;
    if (i + 1 < Path.size()) {
      if (!a->menu()) return false;
      actions = a->menu()->actions();
    }
  }
  return true;
}

// Waits until at least one button matches, then insists on exactly one; with two the test fails
// and null is returned, rather than one being picked by chance.
QAbstractButton* ButtonOf(QWidget* Window, const std::string& Text) {
  std::vector<QAbstractButton*> found;
  Until([&] {
    found = ButtonsNamed(Window, Text);
    return !found.empty();
  });
  EXPECT_EQ(found.size(), 1u) << "buttons \"" << Text << "\" shown in "
                              << (Window ? Window->windowTitle().toStdString() : "");
  return found.size() == 1 ? found.front() : nullptr;
}

void Press(QWidget* Window, const std::string& Text) {
  QAbstractButton* b = ButtonOf(Window, Text);
  ASSERT_NE(b, nullptr) << Text;
  ASSERT_TRUE(Until([b] { return b->isEnabled(); }))
      << "button \"" << Text << "\" stays disabled (" << b->toolTip().toStdString() << ")";
  // Check boxes and radio buttons take clicks on their indicator and label only.
  const bool indicator = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
  // The indicator sits at the left edge, while the middle of a wide box may lie beyond its label:
  // a check box 20 pixels high is clicked at (6, 10).
  QTest::mouseClick(b, Qt::LeftButton, {}, indicator ? QPoint(6, b->height() / 2) : b->rect().center());
  QCoreApplication::processEvents();
}

// Unlike Press it does not wait, and two buttons of the same text give false.
bool CanPress(QWidget* Window, const std::string& Text) {
  const std::vector<QAbstractButton*> found = ButtonsNamed(Window, Text);
  return found.size() == 1 && found.front()->isEnabled();
}

void ClickOn(QWidget* Control, QPoint At) {
  ASSERT_NE(Control, nullptr);
  ASSERT_TRUE(Shown(Control)) << Control->objectName().toStdString() << " is not shown";
  if (At.x() < 0) At = Control->rect().center();
  QTest::mouseClick(Control, Qt::LeftButton, {}, At);
  Control->setFocus(Qt::MouseFocusReason);  // a click focuses; offscreen windows may not be active
  QCoreApplication::processEvents();
}

void Type(const std::string& Text) {
  QWidget* f = QApplication::focusWidget();
  ASSERT_NE(f, nullptr) << "nothing has the focus to type \"" << Text << "\" into";
  QTest::keyClicks(f, QString::fromStdString(Text));
}

void TypeInto(QWidget* Field, const std::string& Text) {
  ClickOn(Field);
  QWidget* target = Field;
  // Spin boxes and editable combo boxes keep their text in an inner line edit, so the keys go
  // there.
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(Field)) target = spin->findChild<QLineEdit*>();
  if (auto* combo = qobject_cast<QComboBox*>(Field); combo && combo->lineEdit())
    target = combo->lineEdit();
  ASSERT_NE(target, nullptr);
  target->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  // Needed for an empty Text above all: keyClicks then sends nothing, and the old content would
  // stay.
  QTest::keyClick(target, Qt::Key_Delete);
  QTest::keyClicks(target, QString::fromStdString(Text));
  QCoreApplication::processEvents();
}

void Key(int K, Qt::KeyboardModifiers Modifiers) {
  QWidget* f = QApplication::focusWidget();
  // With no focus widget the key goes to the front window, so keys such as Esc still reach a
  // dialog.
  if (!f) f = Front();
  ASSERT_NE(f, nullptr);
  QTest::keyClick(f, static_cast<Qt::Key>(K), Modifiers);
  QCoreApplication::processEvents();
}

void ChooseTab(QWidget* Window, const std::string& Text) {
  ASSERT_NE(Window, nullptr);
  // Nested tab bars are searched too, and the first shown tab with this text is taken; hidden bars
  // are passed over, as their tabs cannot be clicked.
  for (QTabBar* bar : Window->findChildren<QTabBar*>()) {
    if (!Shown(bar)) continue;
    for (int i = 0; i < bar->count(); ++i)
      if (Plain(bar->tabText(i)) == Text) {
        ASSERT_TRUE(bar->isTabEnabled(i)) << "tab \"" << Text << "\" is disabled";
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        QCoreApplication::processEvents();
        return;
      }
  }
  ADD_FAILURE() << "no tab \"" << Text << "\"";
}

void ChooseItem(QWidget* List, const std::string& Text) {
  ASSERT_NE(List, nullptr);
  const QString text = QString::fromStdString(Text);
  if (auto* combo = qobject_cast<QComboBox*>(List)) {
    const int i = combo->findText(text);
    ASSERT_GE(i, 0) << "no entry \"" << Text << "\" in " << combo->objectName().toStdString();
    ASSERT_TRUE(combo->isEnabled()) << combo->objectName().toStdString() << " is disabled";
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
    QAbstractItemView* view = combo->view();
    if (Shown(view)) {
      // The view works with model indexes, so the row found is paired with the column the combo
      // box displays.
      const QModelIndex index = combo->model()->index(i, combo->modelColumn());
      view->scrollTo(index);
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    if (combo->currentIndex() != i) {
      // The drop-down list did not open here (no window manager): the keys a user may use.
      // (Esc closes a list left open; on a closed one it would reach the dialog and cancel it.)
      if (Shown(view)) QTest::keyClick(view, Qt::Key_Escape);
      combo->setFocus(Qt::MouseFocusReason);
      while (combo->currentIndex() < i) QTest::keyClick(combo, Qt::Key_Down);
      while (combo->currentIndex() > i) QTest::keyClick(combo, Qt::Key_Up);
    }
    EXPECT_EQ(combo->currentIndex(), i) << Text;
    QCoreApplication::processEvents();
    return;
  }
  auto* view = qobject_cast<QAbstractItemView*>(List);
  ASSERT_NE(view, nullptr) << List->metaObject()->className() << " is not a list";
  QModelIndexList hits;
  QAbstractItemModel* model = view->model();
  // Goes through the model depth first, so that trees are searched as well as lists and tables;
  // children are looked for under column 0 only, where Qt models keep them by convention. It is a
  // std::function so that it can call itself.
  std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int r = 0; r < model->rowCount(parent); ++r)
      for (int c = 0; c < model->columnCount(parent); ++c) {
        const QModelIndex index = model->index(r, c, parent);
        if (Plain(model->data(index).toString()) == Text) hits << index;
        if (c == 0 && model->hasChildren(index)) walk(index);
      }
  };
  walk({});
  // A text found twice fails here, so no wrong row is clicked silently.
  ASSERT_EQ(hits.size(), 1) << "items \"" << Text << "\"";
  // Scrolled first, because visualRect gives a place in the viewport, and a row out of view has
  // none that can be clicked.
  view->scrollTo(hits.front());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(hits.front()).center());
  QCoreApplication::processEvents();
}

void Tick(QWidget* Window, const std::string& Text, bool On) {
  QAbstractButton* b = ButtonOf(Window, Text);
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isCheckable()) << Text << " is not a check box";
  // Two presses may be needed: a three-state box goes from partly checked to checked to unchecked,
  // and isChecked() is true for the first two.
  for (int i = 0; i < 2 && b->isChecked() != On; ++i) Press(Window, Text);
  EXPECT_EQ(b->isChecked(), On) << Text;
}

void WaitForModalMatching(const std::string& What, std::function<bool(QWidget*)> Matches,
                          std::function<void(QWidget&)> Act) {
  testing_support::WaitForModal(What, std::move(Matches), std::move(Act));
}

// Any part of the title is enough, so choose one that no other dialog shares.
void WhenModal(const std::string& Title, std::function<void(QWidget&)> Act) {
  const QString title = QString::fromStdString(Title);
  WaitForModalMatching("a dialog titled \"" + Title + "\"",
                       [title](QWidget* w) { return w->windowTitle().contains(title); },
                       std::move(Act));
}

QWidget* Front() {
  // The modal window comes first, since it blocks input to the others.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return nullptr;
}

std::vector<QWidget*> VisibleWindows() {
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::ToolTip &&
        w->windowType() != Qt::Popup)
      out.push_back(w);
  return out;
}

std::vector<QWidget*> WaitForWindows(const std::function<bool(QWidget*)>& Matches) {
  std::vector<QWidget*> found;
  Until([&] {
    // Emptied on each round, so a window that has gone since is not returned; after a timeout the
    // result is empty.
    found.clear();
    for (QWidget* w : VisibleWindows())
      if (Matches(w)) found.push_back(w);
    return !found.empty();
  });
  return found;
}

QWidget* WindowTitled(const std::string& Title) {
  const QString title = QString::fromStdString(Title);
  const std::vector<QWidget*> found =
      WaitForWindows([title](QWidget* w) { return w->windowTitle().contains(title); });
  EXPECT_EQ(found.size(), 1u) << "visible windows titled \"" << Title << "\"";
  // Several matches fail the test but still give the first, so the caller can go on; null means
  // none came in time.
  return found.empty() ? nullptr : found.front();
}

std::vector<std::string> Texts(QWidget* Window) {
  std::vector<std::string> out;
  if (!Window) return out;
  if (!Window->windowTitle().isEmpty()) out.push_back(Window->windowTitle().toStdString());
  // Takes in the inner parts of controls as well, so an editable combo box can give its text
  // twice. The contents of lists, tables and trees are not read, and captions keep their & marks.
  for (QWidget* w : Window->findChildren<QWidget*>()) {
    if (!Shown(w)) continue;
    QString t;
    if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) t = g->title();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) t = e->text();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) t = p->toPlainText();
    else if (auto* x = qobject_cast<QTextEdit*>(w)) t = x->toPlainText();
    else if (auto* c = qobject_cast<QComboBox*>(w)) t = c->currentText();
    if (!t.isEmpty()) out.push_back(t.toStdString());
  }
  return out;
}

// Part must lie within the text of one control; a phrase spread over two labels is not found.
bool ShowsText(QWidget* Window, const std::string& Part) {
  for (const std::string& t : Texts(Window))
    if (t.find(Part) != std::string::npos) return true;
  return false;
}

}  // namespace program_test
