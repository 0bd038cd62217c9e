#pragma once
// A user's hands on the program: what a person at the screen can do, and nothing more. Menus
// and buttons are found by the texts a user reads on them (a glyph button by its tool tip),
// clicked with the mouse; keys go to the focused control; files are chosen in the open and save
// dialogs by name (those dialogs are prompts: answer them with ScriptedPrompts::Input). A test
// of a user's road uses only these, on the fresh program folder the program fills itself.
//
//   program_test::ProgramRun run;
//   run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/h.csv", 400));
//   run.Calculate();
//   program_test::ChooseMenu(&run.Form(), {"Solutions", "Bradley Barometer"});
//   auto* bradley = program_test::TopWindow<bradley::TBradleyForm>();
//   program_test::Press(bradley, "Calculate");

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace program_test {

// The texts of a control as a user reads them: without the '&' of a mnemonic, trimmed.
std::string Plain(const QString& Text);

// Lets the program work for about Ms milliseconds (timers, repaints, the enabling tick).
void Wait(int Ms = 50);

// Chooses the entry of Window's menu bar whose visible texts are Path ({"Solutions",
// "Bradley Barometer"}): each menu opened with the mouse, the entry clicked. An entry that is
// missing, hidden or still disabled after a moment fails the test.
void ChooseMenu(QWidget* Window, const std::vector<std::string>& Path);
// The same in a pop-up menu that Control shows on a right click at At (its middle by default).
void ChoosePopup(QWidget* Control, const std::vector<std::string>& Path, QPoint At = {-1, -1});
// Whether the entry of Path is there, visible and enabled now.
bool CanChooseMenu(QWidget* Window, const std::vector<std::string>& Path);

// Clicks the one visible button of Window whose text or tool tip is Text; a failure when there
// is none, more than one, or it stays disabled.
void Press(QWidget* Window, const std::string& Text);
// Whether such a button is shown and enabled now.
bool CanPress(QWidget* Window, const std::string& Text);
// The one visible button of Window whose text or tool tip is Text (nullptr and a failure when
// there is none).
QAbstractButton* ButtonOf(QWidget* Window, const std::string& Text);

// Clicks on Control (a field, a list, a chart), which takes the focus.
void ClickOn(QWidget* Control, QPoint At = {-1, -1});
// Types Text into the focused control, as keys.
void Type(const std::string& Text);
// Replaces the text of an edit field: clicked, all selected, Text typed.
void TypeInto(QWidget* Field, const std::string& Text);
// A key press on the focused control (on the front window when nothing has the focus).
void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
// Clicks the tab whose text is Text in Window.
void ChooseTab(QWidget* Window, const std::string& Text);
// Clicks the item whose text is Text in a list, table, tree or drop-down list.
void ChooseItem(QWidget* List, const std::string& Text);
// Clicks the check box or radio button of Window whose text is Text until it is On.
void Tick(QWidget* Window, const std::string& Text, bool On = true);

// Acts on the next modal dialog whose title contains Title once it is shown; Act closes it. The
// test fails when no such dialog opens before it ends.
void WhenModal(const std::string& Title, std::function<void(QWidget&)> Act);
template <class Dialog>
void WhenModal(std::function<void(Dialog&)> Act);

// The window in front: the modal dialog shown, else the active window.
QWidget* Front();
// The visible windows of the program now.
std::vector<QWidget*> VisibleWindows();
// The one visible window whose title contains Title (waiting a moment for it); a failure when
// there is none.
QWidget* WindowTitled(const std::string& Title);
// The one visible window of class W (waiting a moment for it); a failure when there is none.
template <class W>
W* TopWindow();

// The texts a user reads in Window: its title, labels, buttons, group boxes, edit fields and
// the current entries of its drop-down lists, in the order of the widget tree.
std::vector<std::string> Texts(QWidget* Window);
// Whether one of Texts(Window) contains Part.
bool ShowsText(QWidget* Window, const std::string& Part);

// --- templates -------------------------------------------------------------------------------

void WaitForModalMatching(const std::string& What, std::function<bool(QWidget*)> Matches,
                          std::function<void(QWidget&)> Act);

template <class Dialog>
void WhenModal(std::function<void(Dialog&)> Act) {
  WaitForModalMatching(std::string("a dialog of class ") + Dialog::staticMetaObject.className(),
                       [](QWidget* w) { return qobject_cast<Dialog*>(w) != nullptr; },
                       [Act](QWidget& w) { Act(*qobject_cast<Dialog*>(&w)); });
}

std::vector<QWidget*> WaitForWindows(const std::function<bool(QWidget*)>& Matches);

template <class W>
W* TopWindow() {
  const std::vector<QWidget*> found =
      WaitForWindows([](QWidget* w) { return qobject_cast<W*>(w) != nullptr; });
  EXPECT_EQ(found.size(), 1u) << "visible windows of class " << W::staticMetaObject.className();
  return found.empty() ? nullptr : qobject_cast<W*>(found.front());
}

}  // namespace program_test
