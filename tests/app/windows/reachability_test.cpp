// Every window the program can make is one a user can reach: with a history loaded and
// calculated, every visible, enabled menu entry, button and tab of the main window is used as a
// user uses it, and so is every control of each window that opens from it (the windows those
// open in turn are noted and closed; questions are answered Cancel). Every window class the
// sources declare (a class under src/*/windows/ that is a dialog or a main window) is either
// seen on the screen during the walk or stands in the table below with the road a user takes to
// it and why the walk cannot take it.
//
// QUARVEL_WALK_LOG=1 prints each control used, the windows it showed, and the classes reached
// and not reached: the lines to move in or out of the table when an opener is added.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/windows/progress_windows.h"
#include "mainwin/model_object.h"
#include "mainwin/windows/main_form.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

// Windows the walk does not reach: the road a user takes to each, and why the walk cannot.
struct Road {
  const char* Class;
  const char* Road;
  const char* Why;
  // The walk reaches it only when a calculation or training it started has ended by the time it
  // looks (on a loaded machine it may not have): reached or not, it passes.
  bool AfterWork = false;
};
const Road kRoadsNotWalked[] = {
    {"astro::TDD_AfterPolar", "Calculate on a history whose place lies beyond a polar circle, with a house system that fails there",
     "needs a polar place: the question of the house system comes from the calculation"},
    {"astro::TDD_EdGlyph", "Tools > Asteroid List, an asteroid chosen in the list, \"Edit Glyph\"",
     "needs a list entry chosen"},
    {"chartdata::TDD_DataBank", "Файл > Время первых сделок, \"Банк Данных\" on its browser panel",
     "the browser panel is not shown when the dialog opens"},
    {"chartdata::TDD_ObjSet", "Options > Quarvel Options > Astronomy, \"Rulership\", a cell of its table clicked",
     "three windows down, and needs a table cell clicked"},
    {"chartdata::TDD_OrbAdd", "Options > Quarvel Options > Astronomy, \"Orbis\", \"Добавить\"",
     "three windows down: the walk goes two"},
    {"chartdata::TUUQV_UseObj", "main window: \"Options\" in the box over the chart before \"Calculate\"",
     "the box is gone once the history is calculated, as the walk needs it"},
    {"eventtests::TSS_S8_QV", "main window's page VazidAdezod, \"Efficiency Test\" / \"Event Test\" once the events are calculated",
     "needs an events model: a fresh program folder has none"},
    {"eventtests::TSS_S16", "main window's page VazidAdezod, \"Документ\" once the events are calculated",
     "needs an events model put in with the models editor and calculated"},
    {"eventtests::TSS_S34A", "the efficiency test window's events information", "needs an events model and the efficiency test window"},
    {"eventtests::TSS_S20", "Tools > Hypothesis Test, hypotheses added and \"Тест !\", \"Sort\", \"Prepeare Prediction File\"",
     "the button waits for a tested list, which needs hypotheses added through the events editor"},
    {"eventtests::TSS_S8", "an item of one event put into the knowledge base with the events model editor's \"DB\", found by a click on the main chart in \"Knowledge\", its \"Efficiency Test\"",
     "needs a knowledge item: a fresh program folder has none"},
    {"eventtests::TSS_S26_QV", "main window's page VazidAdezod, \"Formula Test\" once the events are calculated",
     "needs an events model: a fresh program folder has none"},
    {"mainwin::TDDD_Metric_Create", "a planetary-hours calculation while the planetary-time metrics file is missing",
     "opened only by the tables' request message, for a file the walk does not build (a long run)"},
    {"mainwin::TWWQV_T_Solutions_Preview", "Инструментарий > Quarvel Outlook, a report file chosen in the save dialog",
     "the walk cancels file dialogs"},
    {"mainwin::TSS_IndexProp", "main window: a click on an indicator's legend item on the chart",
     "a click on the chart, not a button or menu entry"},
    {"mainwin::TWWQV_Closing", "main window: \"Файл\" > \"Закрыть\", the exit question answered Yes",
     "it is shown while the program ends"},
    {"models::TWWEv_Iter_Step", "Tools > Choices of Criteria, \"Step\" / \"Orb\" of the orb options",
     "those buttons are not shown on the pages the walk chooses"},
    {"bradley::TCIR_Chart", "Tools > Cycle Charts, \"Создаем новую модель\", OK in \"Williams Model\", \"Карты\"",
     "the charts exist only after the kind is chosen in a modal window, which the walk cancels"},
    {"bradley::TCIR_EditW", "Tools > Cycle Charts, \"Создаем новую модель\", OK in \"Williams Model\", \"Редакция модели\"",
     "the charts exist only after the kind is chosen in a modal window, which the walk cancels"},
    {"models::TWW_EdEvHelp", "Редактор моделей, \"Подсказка\"", "needs the model help file: a fresh program folder has none"},
    {"neuralnet::TDD_Dir", "Нейросеть, \"Open\", \"Change Directory\"", "three windows down: the walk goes two"},
    {"neuralnet::TQV_NN_Inputs_Sesonal", "Нейросеть, \"NN Criteria Master\", \"Seasonal Cycles\"", "three windows down: the walk goes two"},
    {"neuralnet::TSS_S50_AddPrice10_QV", "Нейросеть, \"NN Criteria Master\", \"Fractal Dynamic\"", "three windows down: the walk goes two"},
    {"neuralnet::TSS_S50_AddPrice1_QV", "Нейросеть, \"NN Criteria Master\", \"Price Bar Proportions\"", "three windows down: the walk goes two"},
    {"neuralnet::TSS_S50_AddPrice3_QV", "Нейросеть, \"NN Criteria Master\", \"Autoregression\"", "three windows down: the walk goes two"},
    {"neuralnet::TSS_S50_InteractCycles", "Нейросеть, \"NN Criteria Master\", \"Regular Wavelet\"", "three windows down: the walk goes two"},
    {"neuralnet::TTQV_NN_StandLib", "Нейросеть, \"NN Criteria Master\", \"Standard Models Library\"", "three windows down: the walk goes two"},
    {"neuralnet::TDD_Period", "Нейросеть, \"Save\" of a trained net, an interval's button", "needs a net trained"},
    {"neuralnet::TWWQV_NN_NonLinSpectr", "Нейросеть, an output and criteria set, \"Experimental\", \"Non Linear Spectrum\"",
     "needs criteria read from a file chosen in a dialog"},
    {"neuralnet::TWUQV_BSS_Report", "Нейросеть, page \"View\", \"Signals\" of a trained net, OK", "needs a net trained"},
    {"neuralnet::TWUQV_BSS_Report_Index", "Нейросеть, page \"View\", \"Signals\" of a trained net", "needs a net trained"},
    {"neuralnet::TWWQV_BSS", "Нейросеть, page \"View\", \"Buy/Sell\" of a trained net", "needs a net trained"},
    {"neuralnet::TWWQV_NN_Write", "Нейросеть, \"Save\" of a trained net", "needs a net trained"},
    {"spectrum::TSS_S29NN_Gr", "Инструментарий > Спектрум, \"Harmonics Box\" once the spectrum is calculated",
     "\"Harmonics Box\" waits for the analyzer's calculation", true},
    {"neuralnet::TWWQV_NN_Out_Col", "Нейросеть, an output made in \"NN Outputs Master\" and selected, \"Colors\"; "
     "also Инструментарий > Fast Spectrum Solution, OK, \"C\" once its net has trained",
     "\"Colors\" waits for the training of the net the fast solution starts", true},
    {"neuralnet::TWWQV_NN_BT_4", "Back Testing > Create/Edit Back Testing Sceanario, \"Add Inputs\" with a model checked, \"Modify\"",
     "needs a model checked in \"Add Input\""},
    {"neuralnet::TWWQV_NN_BT_Calc", "Back Testing > Create/Edit Back Testing Sceanario, \"Add Inputs\", \"Calculator\"",
     "three windows down: the walk goes two"},
    {"neuralnet::TWWQV_NN_BT_3", "Back Testing > Run Back Testing Scenario, a scenario of Lib chosen, OK",
     "needs a scenario file in Lib"},
    {"neuralnet::TWWQV_NN_BT_View", "Back Testing > Run Back Testing Scenario, a scenario of Lib chosen, OK; after the run",
     "needs a scenario file in Lib and a run"},
    {"prices::TFF_Err", "Файл > Открыть файл котировок, a text file with a bad line chosen and loaded",
     "needs a file chosen (and a bad one)"},
    {"prices::TII_I1", "Индикатор, a smoothing indicator chosen in its list, OK", "needs a list entry chosen"},
    {"prices::TII_I3_Add", "the zigzag window's export", "three windows down, and needs a list entry chosen"},
    {"prices::TII_I4", "Индикатор, the volatility indicator chosen in its list, OK", "needs a list entry chosen"},
    {"prices::TII_I5", "Индикатор, the big-changes indicator chosen in its list, OK", "needs a list entry chosen"},
    {"spectrum::TDD_Metric", "Спектрум, \"Other Metrics ...\" chosen in the metric list, \"Choose Metric\"",
     "needs a list entry chosen"},
    {"strategies::TSS_StratS", "Strategy, \"Sum\" with two curves or more in the strategy table",
     "needs strategy curves: the table is empty on a fresh program folder"},
    {"strategies::TWWAsk_Yes", "Нейросеть, \"Open\", a saved net's delete (also the Black Box Index's delete)",
     "deletes files, and needs a saved net"},
    {"foundation::TWW_MergeText1", "Готовые Решения, a scenario with \"Пошагово\" and \"Советник\" ticked, OK: the advisor's tips at the pauses",
     "the walk starts no script run"},
    // Nothing in the program makes these windows.
    {"events::TDD_OrbisFigure", "none: EditOrbFigure has no caller", "no control opens it"},
    {"events::TWW_EdEv_Write_DB", "none: ExportToKnowledgeDB has no caller", "no control opens it"},
    {"foundation::TWW_InfoHelp", "none yet: the guided tours show it, step by step, and no tour is built",
     "no control opens it"},
    {"foundation::TemplateDialog", "none: EditTemplateValues has no caller", "no control opens it"},
    {"strategies::TSS_Strat", "none: registered, but no command gets it", "no control opens it"},
};

// Controls the walk leaves alone (Window "" for every window): they end the program, delete
// files, or start runs that go on until stopped.
struct NotUsed {
  const char* Window;
  const char* Control;
  const char* Why;
};
const NotUsed kNotUsed[] = {
    {"mainwin::TForm1", "Закрыть", "ends the program"},
    {"mainwin::TForm1", "Exit", "ends the program"},
    {"neuralnet::TWWQV_NN", "Training", "trains until stopped"},
    {"bradley::TBradley_New_QV", "Start", "optimises until stopped"},
    {"", "Delete", "deletes files"},
    {"", "Удалить", "deletes files"},
};

bool Skipped(const std::string& Window, const std::string& Text) {
  for (const NotUsed& n : kNotUsed)
    if ((n.Window[0] == 0 || Window == n.Window) && Text == n.Control) return true;
  return false;
}

// Buttons that close their window: used last, after everything else in it.
bool Closes(const std::string& Text) {
  static const std::set<std::string> closing = {"OK", "Ok", "Cancel", "Close", "Отмена", "Закрыть",
                                                "Выход", "Exit", "Yes", "No", "Да", "Нет", "Готово"};
  return closing.count(Text) != 0;
}

// ---- the window classes the sources declare --------------------------------------------------

struct Declared {
  std::string Name;  // with its namespace: "prices::TFF_Open"
  std::vector<std::string> Bases;
  std::string Header;
};

std::string Bare(const std::string& Name) {
  const size_t colon = Name.rfind("::");
  return colon == std::string::npos ? Name : Name.substr(colon + 2);
}

// The classes declared at namespace scope in the headers of src/*/windows/ with the bases of
// their first line.
std::vector<Declared> DeclaredClasses(const QString& Src) {
  static const QRegularExpression ns(R"(^\s*namespace\s+(\w+)\s*\{)");
  static const QRegularExpression cls(R"(^\s*class\s+(\w+)\s*(?:final\s*)?:([^{]*))");
  static const QRegularExpression literal(R"("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*')");
  std::vector<Declared> out;
  for (const QString& sub : QDir(Src).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QDir windows(Src + "/" + sub + "/windows");
    for (const QString& file : windows.entryList({"*.h"}, QDir::Files, QDir::Name)) {
      QFile f(windows.filePath(file));
      if (!f.open(QIODevice::ReadOnly)) continue;
      std::vector<std::pair<std::string, int>> open;  // namespaces open, with the depth at their brace
      int depth = 0;
      QTextStream in(&f);
      while (!in.atEnd()) {
        QString line = in.readLine();
        line.remove(literal);
        if (const int c = line.indexOf("//"); c >= 0) line.truncate(c);
        if (const auto m = ns.match(line); m.hasMatch()) {
          open.emplace_back(m.captured(1).toStdString(), depth);
        } else if (const auto m = cls.match(line); m.hasMatch() && depth == static_cast<int>(open.size())) {
          Declared d{(open.empty() ? "" : open.back().first + "::") + m.captured(1).toStdString(), {},
                     (sub + "/windows/" + file).toStdString()};
          for (QString base : m.captured(2).split(',', Qt::SkipEmptyParts)) {
            base = base.trimmed();
            if (!base.isEmpty()) d.Bases.push_back(base.split(' ', Qt::SkipEmptyParts).last().toStdString());
          }
          out.push_back(std::move(d));
        }
        depth += static_cast<int>(line.count('{')) - static_cast<int>(line.count('}'));
        while (!open.empty() && depth <= open.back().second) open.pop_back();
      }
    }
  }
  return out;
}

// The windows among them: the classes that derive from QDialog or QMainWindow, less the bases
// other windows derive from and the base forms of base_windows.h.
std::set<std::string> WindowClasses(const std::vector<Declared>& Classes) {
  std::set<std::string> windowNames = {"QDialog", "QMainWindow"};
  std::set<std::string> windows;
  for (bool grew = true; grew;) {
    grew = false;
    for (const Declared& d : Classes) {
      if (windows.count(d.Name)) continue;
      for (const std::string& b : d.Bases)
        if (windowNames.count(Bare(b))) {
          windows.insert(d.Name);
          windowNames.insert(Bare(d.Name));
          grew = true;
          break;
        }
    }
  }
  std::set<std::string> bases;
  for (const Declared& d : Classes)
    if (windows.count(d.Name))
      for (const std::string& b : d.Bases) bases.insert(Bare(b));
  std::set<std::string> out;
  for (const Declared& d : Classes)
    if (windows.count(d.Name) && !bases.count(Bare(d.Name)) && d.Header != "foundation/windows/base_windows.h")
      out.insert(d.Name);
  return out;
}

// ---- the walk ----------------------------------------------------------------------------------

bool Logging() { return qEnvironmentVariableIsSet("QUARVEL_WALK_LOG"); }

std::string ClassOf(const QWidget* W) { return W->metaObject()->className(); }

bool IsProgress(QWidget* W) { return qobject_cast<foundation::ProgressWindowBase*>(W) != nullptr; }

// A control of a window, found again by its key in a new instance of the window.
struct Control {
  std::string Key;
  std::string Text;
  std::vector<std::string> Menu;     // a menu entry: its path
  QPointer<QAbstractButton> Button;  // a button
  QPointer<QTabBar> Tabs;            // a tab
  int Tab = -1;
  QPointer<QListWidget> Pages;       // an entry of the main window's list of pages
  std::string Popup;                 // an entry of the pop-up menu that Button shows
  bool Closing = false;
};

QMenuBar* MenuBarOf(QWidget* W) {
  auto* bar = W->findChild<QMenuBar*>();
  return bar && bar->window() == W ? bar : nullptr;
}

void MenuEntries(const std::string& Window, const QList<QAction*>& Actions, std::vector<std::string> Path,
                 std::vector<Control>& Out) {
  for (QAction* a : Actions) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const std::string text = Plain(a->text());
    if (text.empty() || Skipped(Window, text)) continue;
    std::vector<std::string> path = Path;
    path.push_back(text);
    if (a->menu()) {
      if (a->isEnabled()) MenuEntries(Window, a->menu()->actions(), path, Out);
      continue;
    }
    if (!a->isEnabled() || a->isCheckable()) continue;
    Control c;
    for (const std::string& p : path) c.Text += (c.Text.empty() ? "" : " > ") + p;
    c.Key = "menu " + c.Text;
    c.Menu = path;
    Out.push_back(std::move(c));
  }
}

// The controls of W a user can use now: menu entries, buttons, tabs; the closing buttons last.
std::vector<Control> ControlsOf(QWidget* W) {
  const std::string window = ClassOf(W);
  std::vector<Control> out, closing;
  if (QMenuBar* bar = MenuBarOf(W)) MenuEntries(window, bar->actions(), {}, out);
  std::map<std::string, int> seen;
  for (QAbstractButton* b : W->findChildren<QAbstractButton*>()) {
    if (b->window() != W || !b->isVisible() || !b->isEnabled() || b->isCheckable()) continue;
    if (b->objectName().startsWith("qt_") || qobject_cast<QTabBar*>(b->parentWidget())) continue;
    const std::string text = Plain(b->text().isEmpty() ? b->toolTip() : b->text());
    if (Skipped(window, text) || Skipped(window, Plain(b->toolTip()))) continue;
    Control c;
    c.Key = "button " + b->objectName().toStdString() + "|" + text;
    c.Key += "#" + std::to_string(seen[c.Key]++);
    c.Text = text.empty() ? b->objectName().toStdString() : text;
    c.Button = b;
    c.Closing = Closes(text);
    (c.Closing ? closing : out).push_back(std::move(c));
  }
  for (QTabBar* bar : W->findChildren<QTabBar*>()) {
    if (bar->window() != W || !bar->isVisible()) continue;
    for (int i = 0; i < bar->count(); ++i) {
      if (!bar->isTabEnabled(i) || !bar->isTabVisible(i)) continue;
      Control c;
      c.Text = "tab " + Plain(bar->tabText(i));
      c.Key = c.Text + "|" + bar->objectName().toStdString() + "#" + std::to_string(seen[c.Text]++);
      c.Tabs = bar;
      c.Tab = i;
      out.push_back(std::move(c));
    }
  }
  // The main window's pages are chosen in the list beside them.
  if (qobject_cast<QMainWindow*>(W))
    for (QListWidget* list : W->findChildren<QListWidget*>()) {
      if (!list->isVisible() || !list->isEnabled()) continue;
      for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isHidden()) continue;
        Control c;
        c.Text = "page " + Plain(list->item(i)->text());
        c.Key = c.Text + "|" + list->objectName().toStdString();
        c.Pages = list;
        out.push_back(std::move(c));
      }
    }
  out.insert(out.end(), closing.begin(), closing.end());
  return out;
}

class Walk : public QObject {
 public:
  Walk(ProgramRun& Run, std::set<std::string> Classes) : run_(Run), classes_(std::move(Classes)) {
    qApp->installEventFilter(this);
    watcher_.setInterval(10);
    QObject::connect(&watcher_, &QTimer::timeout, [this] { Watch(); });
    clock_.start();
  }
  ~Walk() override { qApp->removeEventFilter(this); }

  // Walks the main window: each control used, each window it opens walked in turn.
  void FromMainWindow() {
    QWidget* main = &run_.Form();
    for (QWidget* w : VisibleWindows()) kept_.insert(w);
    watcher_.start();
    std::set<std::string> done;
    for (;;) {
      std::optional<Control> c = Next(main, done);
      if (!c) {  // what the last control enabled comes with the enabling tick
        Wait(400);
        if (!(c = Next(main, done))) break;
      }
      done.insert(c->Key);
      const std::string path = "main window > " + c->Text;
      // A window the control opens is walked from here; when a control of it closes it before
      // its walk ends, the control opens it again and the walk goes on with the rest.
      for (int again = 0; again < 40; ++again) {
        incomplete_ = false;
        Use(main, *c, 0, path);
        if (!incomplete_) break;
        if (!(c = Find(main, c->Key))) break;
      }
      // A control that dropped the calculation (a new bar size, a new span) is followed by
      // "Calculate", as a user goes on.
      if (run_.Model().Prices().Loaded && !run_.Model().Calculated() && CanPress(main, "Calculate")) {
        Log("main window > Calculate again");
        Press(main, "Calculate");
      }
    }
  }

  std::set<std::string> reached;

 private:
  // The next control of W not used yet; Last tells whether it is the last one.
  // The controls of W with the entries of the pop-up menus its buttons showed.
  std::vector<Control> WithPopups(QWidget* W) {
    const std::vector<Control> controls = ControlsOf(W);
    std::vector<Control> all, closing, entries;
    for (const Control& button : controls) {
      (button.Closing ? closing : all).push_back(button);
      const auto found = popups_.find(ClassOf(W) + " " + button.Key);
      if (found == popups_.end()) continue;
      for (const std::string& entry : found->second) {
        Control c = button;
        c.Key += " > " + entry;
        c.Text += " > " + entry;
        c.Popup = entry;
        entries.push_back(std::move(c));
      }
    }
    all.insert(all.end(), entries.begin(), entries.end());  // still before the closing buttons
    all.insert(all.end(), closing.begin(), closing.end());
    return all;
  }

  std::optional<Control> Next(QWidget* W, const std::set<std::string>& Done, bool* Last = nullptr) {
    std::optional<Control> next;
    for (Control& c : WithPopups(W))
      if (!Done.count(c.Key)) {
        if (next) {
          if (Last) *Last = false;
          return next;
        }
        next = c;
      }
    if (Last) *Last = true;
    return next;
  }
  std::optional<Control> Find(QWidget* W, const std::string& Key) {
    for (Control& c : WithPopups(W))
      if (c.Key == Key) return c;
    return std::nullopt;
  }

  // Uses every control of W (a window opened from the main window) that Done does not hold;
  // false when W closed before.
  bool UseAll(QPointer<QWidget> W, std::set<std::string>& Done, const std::string& Path) {
    for (;;) {
      bool last = false;
      std::optional<Control> c = Next(W, Done, &last);
      if (!c) return true;
      Done.insert(c->Key);
      Use(W, *c, 1, Path + " > " + c->Text);
      if (!W || !W->isVisible()) return last;
    }
  }

  void Use(QWidget* W, const Control& C, int Level, const std::string& Path) {
    std::set<QWidget*> before;
    for (QWidget* w : VisibleWindows()) before.insert(w);
    const int saved = level_;
    level_ = Level;
    path_ = Path;
    started_.start();
    Log(Path);
    if (!C.Menu.empty()) {
      ChooseMenu(W, C.Menu);
    } else if (C.Button) {
      const Pressing saved = pressing_;
      pressing_ = {ClassOf(W) + " " + (C.Popup.empty() ? C.Key : C.Key.substr(0, C.Key.size() - C.Popup.size() - 3)),
                   C.Popup, true};
      QTest::mouseClick(C.Button.data(), Qt::LeftButton, {}, C.Button->rect().center());
      Wait(20);  // a pop-up menu shown without a loop of its own
      pressing_ = saved;
    } else if (C.Tabs) {
      QTest::mouseClick(C.Tabs.data(), Qt::LeftButton, {}, C.Tabs->tabRect(C.Tab).center());
    } else if (C.Pages) {
      ChooseItem(C.Pages.data(), C.Text.substr(5));
    }
    Wait(20);
    for (QWidget* w : VisibleWindows()) {
      if (before.count(w) || kept_.count(w) || w == W || qobject_cast<QMenu*>(w) || IsProgress(w)) continue;
      Note(w);
      if (Level == 0) {
        QPointer<QWidget> opened = w;
        if (!UseAll(opened, opened_[ClassOf(w)], Path)) incomplete_ = true;
      }
      if (w && w->isVisible()) Close(w);
    }
    level_ = saved;
  }

  // Every tick: a modal dialog shown is noted; one the main window's control opened is walked
  // (from a timer of its own, so that this one goes on closing what its controls open), any
  // other is closed. A control that runs on fails the test once.
  void Watch() {
    // A pop-up menu that a button shows: its entries are noted as controls of their own and it
    // is closed; when the walk uses one of them, it is clicked.
    if (pressing_.Active)
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(w);
        if (!menu || !menu->isVisible()) continue;
        std::vector<std::string>& entries = popups_[pressing_.Button];
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
          if (a->isSeparator() || !a->isVisible() || !a->isEnabled() || a->isCheckable() || a->menu()) continue;
          const std::string text = Plain(a->text());
          if (text.empty() || Skipped("", text)) continue;
          if (std::find(entries.begin(), entries.end(), text) == entries.end()) entries.push_back(text);
          if (text == pressing_.Popup) chosen = a;
        }
        Log("  pop-up menu of " + std::to_string(entries.size()) + " entries");
        pressing_.Active = false;  // one menu a press
        if (chosen) {
          QPointer<QMenu> shown = menu;
          const QRect r = menu->actionGeometry(chosen);
          QTimer::singleShot(0, this, [shown, r] {
            if (shown && shown->isVisible()) QTest::mouseClick(shown.data(), Qt::LeftButton, {}, r.center());
          });
        } else {
          menu->close();
        }
        break;
      }
    QWidget* m = QApplication::activeModalWidget();
    if (m && !IsProgress(m) && !Handled(m)) {
      handled_.emplace_back(m);
      Note(m);
      if (level_ == 0) {
        QPointer<QWidget> dialog = m;
        const std::string path = path_;
        QTimer::singleShot(0, this, [this, dialog, path] {
          if (!dialog) return;
          level_ = 1;
          if (!UseAll(dialog, opened_[ClassOf(dialog)], path)) incomplete_ = true;
          level_ = 0;
          if (dialog && dialog->isVisible()) Close(dialog);
        });
      } else {
        Close(m);
      }
    }
    if (!hung_ && started_.isValid() && started_.elapsed() > 20000) {
      hung_ = true;
      std::string shown;
      for (QWidget* w : VisibleWindows()) shown += " " + ClassOf(w) + " \"" + w->windowTitle().toStdString() + "\"";
      ADD_FAILURE() << "the walk waits for ever on " << path_ << "; shown:" << shown;
      if (m) Close(m);
    }
  }

  bool Handled(QWidget* W) const {
    for (const QPointer<QWidget>& h : handled_)
      if (h == W) return true;
    return false;
  }

  // Closes a window as its title bar's cross does; one that stays is hidden.
  void Close(QWidget* W) {
    QPointer<QWidget> w = W;
    if (auto* d = qobject_cast<QDialog*>(W)) d->reject();
    else W->close();
    QCoreApplication::processEvents();
    if (w && w->isVisible()) {
      Log("  stays open after Close: " + ClassOf(w));
      if (auto* d = qobject_cast<QDialog*>(w.data())) d->QDialog::done(QDialog::Rejected);
      else w->hide();
    }
  }

  void Note(QWidget* W) {
    const std::string c = ClassOf(W);
    if (reached.insert(c).second) Log("  shows " + c);
  }

  void Log(const std::string& Line) {
    if (Logging()) std::printf("%6.1f %s\n", clock_.elapsed() / 1000.0, Line.c_str()), std::fflush(stdout);
  }

  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() == QEvent::Hide && O->isWidgetType())  // its next showing is a new one
      std::erase_if(handled_, [O](const QPointer<QWidget>& h) { return !h || h.data() == O; });
    if (E->type() == QEvent::Show && O->isWidgetType()) {
      auto* w = static_cast<QWidget*>(O);
      if (w->isWindow() && classes_.count(ClassOf(w))) Note(w);
    }
    return false;
  }

  ProgramRun& run_;
  std::set<std::string> classes_;
  std::set<QWidget*> kept_;
  std::vector<QPointer<QWidget>> handled_;  // the modal dialogs seen
  std::map<std::string, std::set<std::string>> opened_;  // the controls used in each window
  QTimer watcher_;
  QElapsedTimer clock_, started_;
  int level_ = 0;
  std::string path_;
  bool incomplete_ = false;
  bool hung_ = false;
  struct Pressing {
    std::string Button;  // the window's class and the button's key
    std::string Popup;   // the entry of its pop-up menu to click
    bool Active = false;
  };
  Pressing pressing_;
  std::map<std::string, std::vector<std::string>> popups_;  // the pop-up entries of each button
};

TEST(AppReachability, EveryWindowTheProgramCanMakeIsReachedFromTheMainWindow) {
  const QString src = QDir::cleanPath(QString::fromStdString(testing_support::TestDataPath("")) + "/../../src");
  const std::set<std::string> classes = WindowClasses(DeclaredClasses(src));
  // A scan that finds nothing would pass whatever the walk reaches.
  ASSERT_TRUE(classes.count("mainwin::TForm1") && classes.count("prices::TFF_Open"))
      << "no window classes found under " << src.toStdString();
  for (const char* notWindow : {"foundation::TCorvaFontForm", "foundation::TPredictorForm", "prices::SmoothingDialogBase"})
    EXPECT_FALSE(classes.count(notWindow)) << notWindow;
  for (const Road& r : kRoadsNotWalked) EXPECT_TRUE(classes.count(r.Class)) << "no window class " << r.Class;

  testing_support::ScriptedPrompts prompts;
  prompts.AllowAny(platform::PromptAnswer::Cancel);
  ProgramRun run;
  Walk walk(run, classes);  // the windows of the history's opening count
  walk.reached.insert(ClassOf(&run.Form()));
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/walk.csv", 400));
  run.Calculate();

  QElapsedTimer clock;
  clock.start();
  walk.FromMainWindow();
  const double seconds = clock.elapsed() / 1000.0;

  std::map<std::string, const Road*> table;
  for (const Road& r : kRoadsNotWalked) table[r.Class] = &r;
  std::string unreached, walkedAfterAll;
  for (const std::string& c : classes) {
    const bool listed = table.count(c) != 0;
    if (!walk.reached.count(c) && !listed) unreached += " " + c;
    if (walk.reached.count(c) && listed && !table[c]->AfterWork) walkedAfterAll += " " + c;
  }
  EXPECT_EQ(unreached, "") << "windows no control reaches (reach them, or give their road in the table)";
  EXPECT_EQ(walkedAfterAll, "") << "windows the walk reaches after all (strike them from the table)";
  if (Logging()) {
    for (const std::string& c : classes)
      std::printf("%s %s\n", walk.reached.count(c) ? "reached" : (table.count(c) ? "table  " : "NOT    "), c.c_str());
    std::printf("walked in %.1f s\n", seconds);
  }
}

}  // namespace
