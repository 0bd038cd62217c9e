// Every command the program registers, run by its name in the running program as the program
// starts it (a real history opened through the real dialog where the command needs one): each
// opens its window with the options the program gives it, or does its action, or, when its
// window is not built yet, stays disabled with its hint. A window it opens has its context
// complete: every pointer and hook the context declares is filled. A registered command without
// a row here, or a row without its command, fails the table.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "astro/windows/asteroid_list_dialog.h"
#include "bradley/windows/black_box_index_window.h"
#include "bradley/windows/bradley_window.h"
#include "bradley/windows/cycle_chart_window.h"
#include "chartdata/windows/chart_data_dialog.h"
#include "chartdata/windows/object_use_dialog.h"
#include "events/event_kinds.h"
#include "strategies/windows/interval_selection_window.h"
#include "strategies/windows/resistance_lines_window.h"
#include "eventtests/windows/file_manager_window.h"
#include "eventtests/windows/transit_information_window.h"
#include "chartdata/windows/options_dialog.h"
#include "composite/windows/composite_window.h"
#include "context_fields.h"
#include "eventtests/windows/hypothesis_test_window.h"
#include "eventtests/windows/logical_model_info_window.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/advisor_topics_window.h"
#include "foundation/windows/picture_dialog.h"
#include "foundation/windows/pointer_glide.h"
#include "mainwin/index_defaults_file.h"
#include "mainwin/windows/about_window.h"
#include "mainwin/windows/add_indicator_window.h"
#include "mainwin/windows/fast_solution_dialog.h"
#include "mainwin/windows/outlook_report_window.h"
#include "mainwin/windows/script_chooser_window.h"
#include "mainwin/windows/day_events_window.h"
#include "mainwin/windows/events_clipboard_window.h"
#include "mainwin/windows/mirror_list_window.h"
#include "mainwin/windows/golden_mean_window.h"
#include "mainwin/windows/information_window.h"
#include "mainwin/windows/magnify_window.h"
#include "mainwin/windows/magnifying_window.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/mainwin_install.h"
#include "mainwin/windows/natal_window.h"
#include "mainwin/windows/portfolio_window.h"
#include "mainwin/windows/statistics_window.h"
#include "mainwin/windows/time_frame_window.h"
#include "mainwin/windows/view_settings_window.h"
#include "models/event_series.h"
#include "models/windows/black_box_weights_window.h"
#include "models/windows/criteria_dialog.h"
#include "models/windows/events_model_editor.h"
#include "models/windows/knowledge_window.h"
#include "neuralnet/windows/back_testing_picker.h"
#include "neuralnet/windows/fast_view_window.h"
#include "neuralnet/windows/back_testing_scenario_editor.h"
#include "neuralnet/windows/lbc_dialog.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_window.h"
#include "neuralnet/windows/solution_style_dialog.h"
#include "prices/price_series.h"
#include "prices/windows/add_price_dialog.h"
#include "prices/windows/chaos_window.h"
#include "prices/windows/mesa_window.h"
#include "prices/windows/price_open_dialog.h"
#include "prices/windows/turning_points_window.h"
#include "strategies/windows/strategy_window.h"
#include "program_fixture.h"
#include "spectrum/windows/astro_cycles_window.h"
#include "spectrum/windows/committee_window.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "support/help_window_probe.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using foundation::CommandRunResult;
using program_test::ProgramRun;
using testing_support::AnswerModal;
using testing_support::Find;

// What a command needs before it is run: the program as it starts, with a history, or with
// the history's positions calculated too.
enum class Before { Start, Loaded, Calculated };

// One entry of the command table, built by Modal, Shows, Does or NotBuilt and played by the
// CommandTable test: the program is first brought to the state `before` asks for, then `check` is
// called with `name`. Since `check` gets the name as an argument, several rows can share one
// closure, as the companion programs do.
struct Row {
  // Kept as a bare pointer and read long after the table is built, so it has to point at a string
  // literal. It also becomes the last part of the test's name, where gtest accepts letters, digits
  // and underscores and wants no duplicates.
  const char* name;
  // Start opens no history; Loaded opens one; Calculated opens one and calculates it as well.
  Before before;
  // Runs the command (by its name) and checks what it did.
  std::function<void(ProgramRun&, const char* Name)> check;
};

// The expectation is not fatal: after a refused command the rest of the check still runs, so a
// caller that goes on to dereference a window has to assert for itself that it is there.
void Ran(ProgramRun& Run, const char* Name) { EXPECT_EQ(Run.Run(Name), CommandRunResult::Ran); }

// Members of a window's context that the opener may leave empty, as the context says.
struct LeftEmpty {
  // `window` is the class name as Qt's meta-object gives it, namespace included, and `member` is
  // the name EmptyMembers reports; both must match letter for letter. `why` is for the reader: no
  // code looks at it.
  std::string_view window, member, why;
};
// An entry permits a member to be empty but does not demand it, so a filled one passes too. The
// permission holds for one window class: IsNonTradingMoment stands here twice because both
// TWWQV_NN and TWWQV_NN_BT may leave it out.
constexpr LeftEmpty kLeftEmpty[] = {
    {"mainwin::TSS_Dorwin", "Strategies", "none: no \"Strategy\""},
    {"neuralnet::TWWQV_NN", "IsNonTradingMoment", "empty when future moments are not filtered"},
    {"neuralnet::TWWQV_NN_BT", "IsNonTradingMoment", "empty when future moments are not filtered"},
    {"neuralnet::TWWQV_NN_BT", "CurrentModelAvailable", "the main window has no net's criteria to offer"},
};

// Searches the half-open range from First up to but not including Last; an empty range gives
// false.
bool Listed(const LeftEmpty* First, const LeftEmpty* Last, std::string_view Window,
            std::string_view Member) {
  // Window and member have to match in the same entry. CurrentModelAvailable is excused for
  // "neuralnet::TWWQV_NN_BT", so asking for it with "neuralnet::TWWQV_NN" gives false, although
  // each of the two strings occurs somewhere in the list.
  return std::any_of(First, Last, [&](const LeftEmpty& e) { return e.window == Window && e.member == Member; });
}

// The visible Bradley barometer, or null.
bradley::TBradley_New_QV* ShownBradley() {
  // Stays null when no visible barometer is found, which the fast solution and "Harmonic Box" rows
  // use as an expected outcome and not just as an error.
  bradley::TBradley_New_QV* shown = nullptr;
  // allWidgets() also holds hidden windows that are not destroyed yet, hence the visibility test.
  // If several barometers were visible the last one met would win, so the rows that open one close
  // it again.
  for (QWidget* w : QApplication::allWidgets())
    if (auto* b = qobject_cast<bradley::TBradley_New_QV*>(w); b && b->isVisible()) shown = b;
  return shown;
}

// Every pointer and hook of the context a window was opened with (the one its Context(),
// Links() or Inputs() gives) is filled, but for those its context lets the opener leave empty.
template <class Window>
void ExpectContextComplete(const Window& W) {
  // The class needs its own Q_OBJECT for this name to be right; without it the meta-object
  // inherited from the base class would answer, and the entries of kLeftEmpty would not match.
  const std::string_view window = Window::staticMetaObject.className();
  // A generic lambda, because the context is a different type for each window class.
  const auto check = [&](const auto& Context) {
    const std::vector<std::string> empty = context_fields::EmptyMembers(Context);
    // Each empty member gets a failure of its own and the loop goes on, so one run names all the
    // hooks an opener forgot.
    for (const std::string& m : empty)
      if (!Listed(std::begin(kLeftEmpty), std::end(kLeftEmpty), window, m))
        ADD_FAILURE() << window << " is opened with an empty " << m;
  };
  // The first accessor the class offers is taken, in the order Context, Links, Inputs. The other
  // branches are discarded at compile time, so a window need not have them; a window with none of
  // the three passes through with nothing checked.
  if constexpr (requires { W.Context(); })
    check(W.Context());
  else if constexpr (requires { W.Links(); })
    check(W.Links());
  else if constexpr (requires { W.Inputs(); })
    check(W.Inputs());
}

// A modal dialog of class Dialog, shown (and inspected), then closed.
template <class Dialog>
Row Modal(const char* Name, Before When, std::function<void(ProgramRun&, Dialog&)> Inspect = {}) {
  // Inspect is captured by value because the closure lives on in the table after this helper has
  // returned. It may be empty, which is tested before the call.
  return {Name, When, [Inspect](ProgramRun& Run, const char* N) {
            // Set from inside the handler, which holds it by reference. The handler therefore has
            // to be called while the command runs, before this function returns.
            bool shown = false;
            AnswerModal<Dialog>([&](Dialog& d) {
              shown = true;
              ExpectContextComplete(d);
              if (Inspect) Inspect(Run, d);
              // Called through the base class, where reject() is public, so it compiles even for a
              // dialog that narrows the access of its own override. The call is virtual, so that
              // override still runs.
              static_cast<QDialog&>(d).reject();
            });
            // The handler above has to be in place first: a modal dialog holds the command until
            // something closes it, and the handler is what does.
            Ran(Run, N);
            // Catches a command that reports success but opens no dialog, or one of another class;
            // the run's result alone would not show it.
            EXPECT_TRUE(shown);
          }};
}

// A window of class Window, shown over the main window without waiting.
template <class Window>
Row Shows(const char* Name, Before When, std::function<void(ProgramRun&, Window&)> Inspect = {}) {
  // The counterpart of Modal for windows that do not hold the command: run first, look for the
  // window afterwards. Nothing here closes the window, so a row that wants it closed does that in
  // its Inspect.
  return {Name, When, [Inspect](ProgramRun& Run, const char* N) {
            Ran(Run, N);
            // Lets pending events run, so that a window whose showing or filling is still queued
            // is ready before it is looked for.
            testing_support::Settle();
            Window* shown = nullptr;
            // The search is by class over the whole application and takes the last visible match.
            // It does not prove that this command opened the window, which is why a row should not
            // name a class that is already on screen when the check starts.
            for (QWidget* w : QApplication::allWidgets())
              if (auto* window = qobject_cast<Window*>(w); window && window->isVisible())
                shown = window;
            // Has to be an ASSERT, since the next lines dereference the pointer. It leaves just
            // this closure, which is the end of the row's check anyway.
            ASSERT_NE(shown, nullptr);
            ExpectContextComplete(*shown);
            if (Inspect) Inspect(Run, *shown);
          }};
}

// For commands whose effect is not simply a window. Nothing is run or expected here: the check
// runs the command itself and picks the result it wants, which may be Disabled instead of Ran.
Row Does(const char* Name, Before When, std::function<void(ProgramRun&, const char*)> Check) {
  return {Name, When, std::move(Check)};
}

// A command whose window is not built: it refuses to run and its controls stay disabled, the
// buttons with their hints.
Row NotBuilt(const char* Name) {
  // Uses the fullest state a row can ask for, so a control that is disabled here cannot owe it to
  // a history or a calculation that was not made.
  return {Name, Before::Calculated, [](ProgramRun& Run, const char* N) {
            // NotBuilt is told apart from Disabled: the second means that the command exists but
            // cannot run at the moment.
            EXPECT_EQ(Run.Run(N), CommandRunResult::NotBuilt);
            const foundation::CommandSpec* c = Run.Block().Commands().Find(N);
            ASSERT_NE(c, nullptr);
            // Calls the form's timer handler directly instead of waiting for the timer, so that
            // the controls are looked at after a refresh.
            Run.Form().Timer1Timer();
            // Goes through all the places where the command is offered, since one command can have
            // both a button and a menu entry. A command with no places passes this loop unchecked.
            for (const foundation::CommandPlace& p : c->Places) {
              // A place that names no control of its own uses the command's name: with an empty
              // Control, the command "SpeedButtonDODHelp" is looked up as the control
              // "SpeedButtonDODHelp".
              QObject* control = Run.Form().CommandControl(p.Control.empty() ? c->Name : p.Control);
              ASSERT_NE(control, nullptr) << p.Container;
              // QAction is not a widget, so at most one of this cast and the next succeeds for a
              // control. The hint is demanded of widgets alone.
              if (auto* b = qobject_cast<QWidget*>(control)) {
                EXPECT_FALSE(b->isEnabled());
                EXPECT_FALSE(b->toolTip().isEmpty());
              }
              if (auto* a = qobject_cast<QAction*>(control)) {
                EXPECT_FALSE(a->isEnabled());
              }
            }
          }};
}

// Narrows the chart by two steps and returns the bars then in view, as the starting point for the
// zoom and scroll rows. The number of clicks matters: the row of SpeedButtonUnDo goes back exactly
// twice to reach the full view.
mainwin::ViewedBars Narrowed(ProgramRun& Run) {
  Run.Click("SpeedButton9");
  Run.Click("SpeedButton9");
  const mainwin::ViewedBars v = Run.Form().Viewed();
  // Without bars hidden on the left, the rows that expect the first bar to move left could not
  // pass for any command; this failure shows that the preparation was at fault.
  EXPECT_GT(v.First, 1);
  return v;
}

// Stands in for the desktop's browser and file viewer.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Qt finds the slot at run time by the name given here, so the string and the slot's name must
  // stay the same: renaming one alone still compiles. Files are caught as well as web addresses,
  // so the help row can show that its page did not go to an outside viewer.
  UrlCatcher() {
    QDesktopServices::setUrlHandler("https", this, "open");
    QDesktopServices::setUrlHandler("file", this, "open");
  }
  // The handlers are registered for the whole process, so they are taken back here; otherwise they
  // would outlast the row that needed them.
  ~UrlCatcher() override {
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
  }
  // In the order they were opened, with repeats kept, so a row can check how many there were as
  // well as which.
  std::vector<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

// Called when gtest generates the parameters, before any test body runs, and again by
// CommandTableRows. It must therefore do no more than build the rows: whatever touches the program
// or a window belongs inside the closures. Their order has no meaning, as each row gets a program
// of its own.
std::vector<Row> Rows() {
  std::vector<Row> rows = {
      // ---- File ----
      Modal<prices::TFF_Open>("SpeedButton1", Before::Loaded),
      Modal<prices::TFF_Open>("OpenProject1", Before::Loaded),
      Modal<prices::TFF_Add>("SpeedButton2", Before::Loaded,
                             [](ProgramRun&, prices::TFF_Add& d) {
                               // The 300 is the number of bars the CommandTable test writes into
                               // its history; changing it there means changing it here.
                               EXPECT_EQ(Find<QLabel>(&d, "Label3")->text(), "300  Records");
                             }),
      Modal<chartdata::TDATA_DLG>("SpeedButton4", Before::Calculated,
                                  [](ProgramRun&, chartdata::TDATA_DLG& d) {
                                    EXPECT_EQ(d.windowTitle(), "Natal");
                                    EXPECT_TRUE(Find<QCheckBox>(&d, "CheckBoxShowDb")->isChecked());
                                    EXPECT_TRUE(Find<QWidget>(&d, "BitBtnLocation")->isEnabled());
                                  }),
      Modal<mainwin::TSS_IntervalN>("SpeedButton12", Before::Calculated),
      Does("Close1", Before::Start,
           [](ProgramRun& Run, const char* N) {
             // The answer is queued before the command runs, because the question is asked and
             // answered inside the run. With No the program has to stay open, which the last line
             // of this check confirms.
             testing_support::ScriptedPrompts prompts;
             prompts.Answer(platform::PromptAnswer::No);
             Ran(Run, N);
             ASSERT_EQ(prompts.Asked().size(), 1u);
             EXPECT_EQ(prompts.Asked()[0].text, mainwin::ExitQuestion);
             EXPECT_TRUE(Run.Form().isVisible());
           }),
      Shows<mainwin::TSS_S18>("SpeedButton17", Before::Calculated),
      Modal<mainwin::TWWQV_Stat>("SpeedButtonStat", Before::Loaded),
      Shows<mainwin::TSS_Natal>("SpeedButton34", Before::Start),
      Shows<mainwin::TWWQV_Clipboard>("Clipboard1", Before::Start),
      Shows<mainwin::TSS_Mirror>("MirrorList1", Before::Start),
      Shows<mainwin::TWKQExpertTools>("ToolsWindow1", Before::Start),
      Shows<mainwin::TD_History>("DayEvents1", Before::Start,
                                 [](ProgramRun&, mainwin::TD_History& w) { w.close(); }),
      Modal<chartdata::TSS_KQOptions>("BitBtn4", Before::Start),
      Does("PrintSetup1", Before::Start,
           [](ProgramRun& Run, const char* N) {
             testing_support::ScriptedPrompts prompts;
             prompts.Answer(platform::PromptAnswer::Cancel);
             Ran(Run, N);
             ASSERT_EQ(prompts.Asked().size(), 1u);
             EXPECT_EQ(prompts.Asked()[0].kind, platform::PromptKind::Printer);
           }),

      // ---- Indicators and price tools ----
      Modal<mainwin::TSS_AddIndex>("SpeedButton25", Before::Loaded),
      Shows<mainwin::TSS_S13>("SpeedButton26", Before::Loaded),
      Does("BitBtn5", Before::Loaded,
           [](ProgramRun& Run, const char* N) {
             Ran(Run, N);
             // Read afresh from the file after the command, so it is what reached the disk that is
             // checked and not something held in memory.
             const foundation::IniFile ini(mainwin::StockIndexDefaultsFile());
             EXPECT_TRUE(ini.SectionExists("QV_INDEX_PROFILE"));
           }),
      Shows<prices::TWW_QVMemoryStatus>("SpeedButton20", Before::Loaded),
      Shows<prices::TWW_Zigzag>("SpeedButton21", Before::Calculated),
      Shows<prices::TMM_Mesa>("MesaProjection1", Before::Loaded),
      Shows<mainwin::TSS_Dorwin>("GoldenMeanAnalyzer1", Before::Loaded),
      Modal<mainwin::TDD_Sel1>("MagnifyingWindow1", Before::Loaded),
      Shows<mainwin::TSS_S2>("WeightsMagnifier1", Before::Calculated,
                             [](ProgramRun& Run, mainwin::TSS_S2& w) {
                               EXPECT_EQ(w.windowTitle().toStdString(), "Увеличение");
                               // Compares addresses: the window has to work on the program's own
                               // grid and not on a copy.
                               EXPECT_EQ(w.Inputs().Grid, Run.State().models.grid.get());
                               w.close();
                             }),
      Does("CloseAllSolutions1", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             // Opens a window first so that there is something to close, and the count below makes
             // sure of it before the command under test runs.
             Ran(Run, "MesaProjection1");
             testing_support::Settle();
             ASSERT_EQ(Run.Form().findChildren<prices::TMM_Mesa*>().size(), 1);
             testing_support::ScriptedPrompts prompts;
             prompts.Answer(platform::PromptAnswer::Yes);  // close the strategies
             Ran(Run, N);
             EXPECT_EQ(prompts.Messages(), std::vector<std::string>{mainwin::CloseStrategiesQuestion});
             // findChildren also returns hidden children, so the next line wants the window
             // destroyed, not just closed. A deletion put off to the event loop gets its turn
             // here.
             testing_support::Settle();
             EXPECT_TRUE(Run.Form().findChildren<prices::TMM_Mesa*>().isEmpty());
           }),

      // ---- The chart tool panel ----
      Does("SpeedButton8", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             // Starting from a narrowed view makes the full range a real change; the chart might
             // show everything already. Bars are counted from 1 and the last is included, so the
             // full view is 1 to GridCount().
             Narrowed(Run);
             Ran(Run, N);
             EXPECT_EQ(Run.Form().Viewed(), (mainwin::ViewedBars{1, Run.Model().GridCount()}));
           }),
      Does("SpeedButton7", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             // Both edges must move outwards, so the narrowed view needs hidden bars on its right
             // as well as its left.
             const mainwin::ViewedBars v = Narrowed(Run);
             Ran(Run, N);
             EXPECT_LT(Run.Form().Viewed().First, v.First);
             EXPECT_GT(Run.Form().Viewed().Last, v.Last);
           }),
      Does("SpeedButton9", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             Ran(Run, N);
             EXPECT_GT(Run.Form().Viewed().First, 1);
           }),
      Does("SpeedButton10", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             // Moves the view towards later bars; the row of SpeedButton11 checks the opposite
             // direction from the same start. Only the first bar is compared, not the size of the
             // step.
             const mainwin::ViewedBars v = Narrowed(Run);
             Ran(Run, N);
             EXPECT_GT(Run.Form().Viewed().First, v.First);
           }),
      Does("SpeedButton11", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             const mainwin::ViewedBars v = Narrowed(Run);
             Ran(Run, N);
             EXPECT_LT(Run.Form().Viewed().First, v.First);
           }),
      Modal<foundation::TDD_Picture>("SpeedButton33", Before::Calculated),
      Does("SpeedButton5", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             // Puts the cursor into another mode first, so that a command that does nothing cannot
             // pass by finding the pointer mode already set.
             Ran(Run, "SpeedButton6");
             Ran(Run, N);
             EXPECT_EQ(Run.Form().CursorModeNow(), mainwin::CursorPointer);
           }),
      Does("SpeedButton6", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             Ran(Run, N);
             EXPECT_EQ(Run.Form().CursorModeNow(), mainwin::CursorMagnify);
           }),
      Does("SpeedButton100", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             Ran(Run, N);
             EXPECT_EQ(Run.Form().CursorModeNow(), mainwin::CursorLearningBound);
           }),
      Does("SpeedButton37", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             // The row starts from Calculated, so the false below is the command's doing and not
             // the state before any calculation.
             Ran(Run, N);
             EXPECT_FALSE(Run.Model().Calculated());
           }),
      Does("SpeedButton15", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             const prices::TTime_Set& s = Run.Model().Prices();
             // Sets the end of training at a known bar well inside the 300, so that the step has
             // room and its result can be worked out: the time of bar 100 plus one Tick.
             Run.Form().Profile()->SetTrainingEnd(s.Bar(100).Time);
             Ran(Run, N);
             EXPECT_DOUBLE_EQ(Run.Form().Profile()->TrainingEnd(), s.Bar(100).Time + s.Tick);
           }),
      Does("SpeedButton16", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             Ran(Run, N);
             EXPECT_DOUBLE_EQ(Run.Form().Profile()->TrainingEnd(), Run.Model().Prices().TimeMax);
           }),
      Does("SpeedButtonUnDo", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             // Asked before anything has changed the view, so it must be refused. Narrowed() then
             // makes two changes, and the two runs after it undo them one at a time until the full
             // range 1 to GridCount() is back.
             EXPECT_EQ(Run.Run(N), CommandRunResult::Disabled);  // nothing to go back to
             Narrowed(Run);
             Ran(Run, N);
             Ran(Run, N);
             EXPECT_EQ(Run.Form().Viewed(), (mainwin::ViewedBars{1, Run.Model().GridCount()}));
           }),
      Does("BitBtn1", Before::Loaded,
           [](ProgramRun& Run, const char* N) {
             // The row starts with a history that is loaded but not calculated, so the calculation
             // found below has to come from this command.
             Ran(Run, N);
             EXPECT_TRUE(Run.Model().Calculated());
           }),
      Modal<chartdata::TUUQV_UseObj>("BitBtn8", Before::Start),
      Does("BitBtn7", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             // The events model is still empty here, so the command answers with its message
             // instead of calculating. The next row adds an event first and gets a curve from the
             // same command.
             testing_support::ScriptedPrompts prompts;
             prompts.Answer(platform::PromptAnswer::Ok);
             Ran(Run, N);
             EXPECT_EQ(prompts.Messages(), std::vector<std::string>{mainwin::NoModelMessage});
           }),
      Does("SpeedButtonFlip", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             // The formula's curve of a calculated events view turns upside down.
             ASSERT_TRUE(Run.State().events.events_model.AddEvent(program_test::NewMoons(), true));
             // The flip needs a curve to work on, so the events view is calculated first from the
             // single event added above; the handler called next refreshes the form before the
             // flip is asked for.
             Ran(Run, "BitBtn7");
             Run.Form().Timer1Timer();
             // Held by reference, so the comparison at the end reads the series as the flip left
             // it; the old maximum is copied to `top` beforehand because the flip changes it.
             const models::EventSeries& curve = Run.State().models.grid->Series(models::FormulaSeries);
             const double top = curve.Maximum;
             // With a maximum of 0 the last check would compare 0 with 0 and pass without any
             // flip.
             ASSERT_GT(top, 0);
             Ran(Run, N);
             // Turning the curve over makes its old top its new bottom: a maximum of 0.8 has to
             // become a minimum of -0.8. Exact comparison is right, since changing the sign of a
             // floating-point number loses nothing.
             EXPECT_EQ(curve.Minimum, -top);
           }),
      Shows<models::TWW_EdEv>("BitBtn6", Before::Start,
                              [](ProgramRun& Run, models::TWW_EdEv& editor) {
                                EXPECT_EQ(editor.Model(), &Run.State().events.events_model);
                              }),

      // ---- The "View" menu ----
      Does("MainPanael1", Before::Start,
           [](ProgramRun& Run, const char* N) {
             Ran(Run, N);
             EXPECT_FALSE(Find<QFrame>(&Run.Form(), "Panel3")->isVisible());
           }),
      Does("AdditionalPanel1", Before::Start,
           [](ProgramRun& Run, const char* N) {
             Ran(Run, N);
             EXPECT_FALSE(Find<QFrame>(&Run.Form(), "Panel6")->isVisible());
           }),
      Does("SolutionPanel1", Before::Start,
           [](ProgramRun& Run, const char* N) {
             Ran(Run, N);
             EXPECT_FALSE(Find<QFrame>(&Run.Form(), "Panel2")->isVisible());
           }),
      Does("PricePointer1", Before::Start,
           [](ProgramRun& Run, const char* N) {
             Ran(Run, N);
             EXPECT_FALSE(Run.Block().Commands().IsChecked(N));
           }),
      Does("Pause1", Before::Start,
           [](ProgramRun& Run, const char* N) {
             const QString caption = Run.Form().windowTitle();
             QString during;
             // The first run does not return until the pause ends, so the timer is set before it.
             // When it fires, inside the pause, it notes the caption and runs the same command
             // again, which ends the pause. Were there no pause at all, `during` would stay empty
             // and the check on it would fail.
             QTimer::singleShot(30, [&] {
               during = Run.Form().windowTitle();
               Run.Run(N);
             });
             Ran(Run, N);
             EXPECT_EQ(during, mainwin::PauseCaption);
             EXPECT_EQ(Run.Form().windowTitle(), caption);
           }),

      // ---- Help and the outside programs ----
      Does("SpeedButton19", Before::Start,
           [](ProgramRun& Run, const char* N) {
             // The help page is written before the command runs, so there is a real file to show,
             // and its absolute path is what the help window must report.
             const std::string page = testing_support::WriteHomeFile("Help/qv_qv.htm", "<html/>");
             // Stays in place during the run to show that nothing was handed to the desktop: the
             // page has to open in the program's own help window.
             UrlCatcher catcher;
             Ran(Run, N);
             EXPECT_TRUE(catcher.urls.empty());
             EXPECT_EQ(testing_support::ShownHelpPage(),
                       QFileInfo(QString::fromStdString(page)).absoluteFilePath().toStdString());
           }),
      Does("SupportingLine1", Before::Start,
           [](ProgramRun& Run, const char* N) {
             UrlCatcher catcher;
             Ran(Run, N);
             ASSERT_EQ(catcher.urls.size(), 1u);
             EXPECT_EQ(catcher.urls[0], QUrl(mainwin::SupportPageAddress));
           }),
      Shows<foundation::TW_AdvisorKQExp>("Adviser1", Before::Start),
      Does("PointerGuide1", Before::Start,
           [](ProgramRun& Run, const char* N) {
             // The first run switches the gliding off and the second on again. The switch is read
             // through a free function and not through this program run, so ending with it on
             // leaves the setting as the row found it for the tests that follow.
             Ran(Run, N);
             EXPECT_FALSE(Run.Block().Commands().IsChecked(N));
             EXPECT_FALSE(foundation::PointerGlidesEnabled());
             Ran(Run, N);
             EXPECT_TRUE(foundation::PointerGlidesEnabled());
           }),
      Modal<mainwin::TTQV_About>("About1", Before::Start),

      // ---- The Tools menu ----
      Shows<models::TWW_Knowl>("Knowledge1", Before::Start),
      Shows<models::TSS_S1>("CorrectDynamicWeights1", Before::Calculated,
                            [](ProgramRun&, models::TSS_S1& editor) {
                              EXPECT_EQ(editor.CurrentAspect(), 1);
                            }),
      Modal<models::TWWEv_Iter>("ChoicesOfCriteria1", Before::Start),
      Modal<astro::TDD_AsteroidFind>("AsteroidList1", Before::Start),
      Shows<eventtests::TDD_Find>("HypothesisTest1", Before::Calculated,
                                  [](ProgramRun&, eventtests::TDD_Find& w) {
                                    EXPECT_TRUE(w.windowTitle().startsWith("Статистический анализ гипотез"));
                                  }),

      // ---- Neural nets ----
      Shows<neuralnet::TWWQV_NN>("SpeedButton13", Before::Calculated,
                                 [](ProgramRun&, neuralnet::TWWQV_NN& w) {
                                   EXPECT_EQ(w.windowTitle(), "Neural Net  1");
                                   EXPECT_GT(w.Frame()->Workspace().TimeAxis.Count(), 0);
                                 }),
      Modal<neuralnet::TWW_TestVerify1>("SpeedButtonLBCManually", Before::Loaded,
                                        [](ProgramRun& Run, neuralnet::TWW_TestVerify1& d) {
                                          // One line for each bar of the history, none left out.
                                          EXPECT_EQ(d.List()->count(),
                                                    Run.State().models.grid->Prices().Count());
                                        }),
      // ---- The analysis windows ----
      Shows<spectrum::TWSp_Committee>("SpectrumCommittee1", Before::Start),
      Shows<spectrum::TSS_S29N1>("SpeedButton14", Before::Calculated,
                                 [](ProgramRun&, spectrum::TSS_S29N1& w) { EXPECT_EQ(w.CalcCount(), 1); }),
      Shows<composite::TSS_S22_New>("SpeedButton18", Before::Calculated),
      Shows<spectrum::TTQV_Pl_Terms>("RvealingAstroCycles1", Before::Calculated),
      // Disabled until the events view is calculated (the analysis tests open the test).
      Does("SpeedButton29", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             EXPECT_EQ(Run.Run(N), CommandRunResult::Disabled);
           }),
      Does("SpeedButton28", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             EXPECT_EQ(Run.Run(N), CommandRunResult::Disabled);
           }),
      Shows<eventtests::TSS_S3>("BitBtn13", Before::Start),
      // ---- The strategy and the Bradley barometer ----
      Shows<strategies::TSS_StratNew>("SpeedButtonStrat", Before::Loaded,
                                      [](ProgramRun& Run, strategies::TSS_StratNew& w) {
                                        EXPECT_EQ(w.View().Last, Run.State().models.grid->DynBarCount());
                                      }),
      Does("OpenHarmonicBox", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             events::EventRecord e;
             e._T = events::KindAspects;
             // The command takes its events from the model clipboard, so one is put there
             // directly. The barometer it opens must then hold exactly that one event.
             Run.State().models.model_clipboard.AddEvent(
                 e, std::nullopt, {1, foundation::MissingValue, foundation::MissingValue, 2.7});
             Ran(Run, N);
             testing_support::Settle();
             bradley::TBradley_New_QV* shown = ShownBradley();
             ASSERT_NE(shown, nullptr);
             ExpectContextComplete(*shown);
             EXPECT_EQ(shown->windowTitle(), "Harmonic Box");
             EXPECT_EQ(shown->Model()->Events.Count(), 1);
             shown->close();
           }),
      // The style asked first (Cancel does nothing); then the analyzer's cycles fitted: the
      // "Harmonic Box" projection shows, the analyzer closed.
      Does("SpeedButtonHarmonicBox", Before::Calculated,
           [](ProgramRun& Run, const char* N) {
             // Both answers are tried in one program, Cancel first. A refusal therefore has to
             // leave the command usable, and the dialog has to come up again on the second pass.
             for (const bool ok : {false, true}) {
               bool asked = false;
               AnswerModal<neuralnet::TWWQV_T_Solutions_Options>([&](neuralnet::TWWQV_T_Solutions_Options& d) {
                 asked = true;
                 if (ok) d.accept();
                 else d.reject();
               });
               Ran(Run, N);
               testing_support::Settle();
               EXPECT_TRUE(asked);
               bradley::TBradley_New_QV* shown = ShownBradley();
               // Ties the window to the answer: with `ok` false there must be none, with `ok` true
               // there must be one. The cancelled pass ends at the next line, before the pointer
               // is used.
               EXPECT_EQ(shown != nullptr, ok);
               if (!shown) continue;
               EXPECT_EQ(shown->windowTitle(), "Harmonic Box");
               // The analyzer may still exist as a hidden window waiting to be deleted; what
               // counts is that none is visible.
               for (QWidget* w : QApplication::topLevelWidgets())
                 EXPECT_FALSE(qobject_cast<spectrum::TSS_S29N1*>(w) && w->isVisible()) << "the analyzer stays open";
               shown->close();
             }
           }),
      // The barometer of the events model; with the program's empty events model it asks
      // for a saved model at once. Every hook and record of its context is filled.
      Does("BradleyBarometer1", Before::Calculated, [](ProgramRun& Run, const char* N) {
        // The question is asked because the model is empty. Were it filled, the poll below would
        // wait for a dialog that has no reason to come.
        ASSERT_EQ(Run.State().events.events_model.Count(), 0);
        // The window lets its messages run before it asks: wait for the dialog.
        bool asked = false;
        // Looks every 20 ms for the dialog and rejects it once it is the active modal widget; any
        // other modal window is left alone. The timer keeps firing inside the dialog's own event
        // loop, which is what lets it close a dialog the command is waiting for.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
          if (auto* d = qobject_cast<bradley::TMM_BB_Read*>(QApplication::activeModalWidget())) {
            asked = true;
            d->reject();
          }
        });
        poll.start(20);
        Ran(Run, N);
        // Stopped as soon as the command is back, so that the poll cannot reject some later
        // dialog.
        poll.stop();
        testing_support::Settle();
        EXPECT_TRUE(asked);
        bradley::TBradley_New_QV* w = nullptr;
        for (QWidget* x : QApplication::allWidgets())
          if (auto* b = qobject_cast<bradley::TBradley_New_QV*>(x); b && b->isVisible()) w = b;
        ASSERT_NE(w, nullptr);
        // Refusing the saved model still leaves the window open, with no events in it.
        EXPECT_EQ(w->Model()->Events.Count(), 0);
        const bradley::BradleyWindowInputs& in = w->Inputs();
        // Plain void pointers let members of unrelated types go through one loop. The list is
        // written by hand, so a pointer added to BradleyWindowInputs has to be added here too.
        for (const void* p : std::initializer_list<const void*>{
                 in.Dynamic, in.PriceEvents, in.Profile, in.Strategies, in.Chart.Model,
                 in.Chart.Profile, in.Chart.View, in.Chart.Events, in.Chart.Zones, in.Chart.Dates,
                 in.Chart.Trading, in.Aspects, in.OrbFigure, in.Rulerships, in.Calc,
                 in.PlanetaryTimes, in.Library, in.Glyphs, in.Clicked, in.PointerMoment,
                 in.Random, in.PanelBox.data(), in.MainFirstBar, in.MainLastBar})
          EXPECT_NE(p, nullptr);
        // These are callable hooks, not pointers, so they are tested for holding a target; they
        // are not called.
        EXPECT_TRUE(in.RepaintMainChart && in.EditEvent && in.ChooseCriteria);
        w->close();
      }),
  };
  // The event tools: the file manager at any time, the transit information over calculated
  // positions, the document designer once the events view is calculated.
  rows.push_back(Shows<eventtests::TSS_S36>("BitBtn46", Before::Start));
  rows.push_back(Shows<eventtests::TSS_S17>("TransitInformation1", Before::Calculated));
  rows.push_back(Does("BitBtn12", Before::Calculated, [](ProgramRun& Run, const char* N) {
    EXPECT_EQ(Run.Run(N), CommandRunResult::Disabled);
  }));
  rows.push_back(Modal<strategies::TDD_Select>("IntervalSelection1", Before::Calculated));
  rows.push_back(Shows<strategies::TSS_Resist_Lines>(
      "ResistanceLines1", Before::Calculated,
      [](ProgramRun&, strategies::TSS_Resist_Lines& w) { w.close(); }));
  rows.push_back(Shows<neuralnet::TSS_FastView>("BitBtn14", Before::Loaded));
  rows.push_back(Modal<neuralnet::TWWQV_NN_BT>("CreateBackTestingSceanario1", Before::Calculated));
  rows.push_back(Modal<mainwin::TWWQV_QV_Script_Open>("SpeedButton3", Before::Calculated));
  // The Outlook report asks for the report's file first.
  rows.push_back(Does("QuarvelOutlook1", Before::Calculated, [](ProgramRun& Run, const char* N) {
    testing_support::ScriptedPrompts prompts;
    // The path answers the file question, which comes before the preview dialog. Both answers have
    // to be ready before the command runs, as it goes through the two steps in a single call.
    prompts.Input(foundation::ProgramFolder("Reports") + "outlook.htm");
    bool shown = false;
    AnswerModal<mainwin::TWWQV_T_Solutions_Preview>([&](mainwin::TWWQV_T_Solutions_Preview& d) {
      shown = true;
      d.reject();
    });
    Ran(Run, N);
    EXPECT_TRUE(shown);
  }));
  rows.push_back(Modal<neuralnet::TWWQV_NN_BT_Open>("RunBackTestingScenario1", Before::Calculated));
  rows.push_back(Modal<neuralnet::TWWQV_NN_BT_Opt>("BackTestinOptions1", Before::Start));
  rows.push_back(Shows<bradley::TCIR_WW>("CycleCharts1", Before::Calculated));
  rows.push_back(Shows<mainwin::TWWPortfolio>("Portfolio1", Before::Calculated,
                                             [](ProgramRun&, mainwin::TWWPortfolio& w) { w.close(); }));
  // The portfolio page's "Save": the data list as the file chosen, with its extension.
  rows.push_back(Does("BitBtn10", Before::Loaded, [](ProgramRun& Run, const char* N) {
    testing_support::ScriptedPrompts prompts;
    // The name is given without an extension on purpose: the file to be found afterwards is
    // "list.pdl".
    prompts.Input(testing_support::TestHome() + "Portfolio_Data/list");
    Ran(Run, N);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(testing_support::TestHome() + "Portfolio_Data/list.pdl")));
  }));
  // With no neural-net window open the signals' switches find nothing to switch.
  for (const char* name : {"EnableNeuralNetBuySellSignals1", "DisableNeuralNetBuySellSignals1"})
    rows.push_back(Does(name, Before::Calculated, [](ProgramRun& Run, const char* N) { Ran(Run, N); }));
  // The companion programs: a program that is not in the program folder shows nothing.
  for (const char* name : {"GlintrakPavilon1", "Glintrak1", "Vornix1"})
    rows.push_back(Does(name, Before::Start, [](ProgramRun& Run, const char* N) { Ran(Run, N); }));
  // The commands still without a window. Once one is built its row here fails, as the command no
  // longer answers NotBuilt, and it should move to Modal, Shows or Does.
  for (const char* name :
       {"SpeedButtonDODHelp"})
    rows.push_back(NotBuilt(name));
  // The fast solutions: the "Fast Solution" dialog, then a neural net over what the analysis
  // found, a net for the astro cycles and the linear model alone for the "Astro Box".
  struct FastSolution {
    const char* name;
    const char* caption;
    // What the net's header must hold in TrainNet and TrainLinear, 1 for on and 0 for off.
    int net, linear;
  };
  // The loop variable is gone by the time a row is played, so each closure captures its own copy
  // of it; the strings inside are literals and stay valid.
  for (const FastSolution& f : {FastSolution{"SpeedButtonComp_NN", "Astro Model", 1, 0},
                                FastSolution{"SpeedButtonAstroBox", "Astro Model", 0, 1},
                                FastSolution{"SpeedButtonSpectr_NN", "Spectrum Model", 0, 1}})
    rows.push_back(Does(f.name, Before::Calculated, [f](ProgramRun& Run, const char* N) {
      bool asked = false;
      AnswerModal<mainwin::TWWQV_Fast_Solution>([&](mainwin::TWWQV_Fast_Solution& d) {
        asked = true;
        // Accepts the dialog as it comes up, so the values expected below are those of its
        // untouched settings.
        d.accept();
      });
      Ran(Run, N);
      testing_support::Settle();
      EXPECT_TRUE(asked);
      // A copy of the list, so closing the windows in the loop further down cannot disturb the
      // iteration. The assertion on its size protects the indexing that follows.
      const std::vector<neuralnet::TWWQV_NN*> nets = neuralnet::OpenNeuralNetWindows();
      ASSERT_EQ(nets.size(), 1u);
      EXPECT_EQ(nets[0]->windowTitle().toStdString(), f.caption);
      const neuralnet::NNWorkspace& ws = nets[0]->Frame()->Workspace();
      EXPECT_EQ(ws.Net->Header.TrainNet, f.net);
      EXPECT_EQ(ws.Net->Header.TrainLinear, f.linear);
      bradley::TBradley_New_QV* box = ShownBradley();
      // The barometer belongs to the linear model over astro cycles alone. SpeedButtonComp_NN has
      // the astro caption but linear 0, so none; SpeedButtonSpectr_NN has linear 1 but the
      // spectrum caption, so none; SpeedButtonAstroBox meets both conditions. The string_view
      // makes this a comparison of text and not of addresses.
      EXPECT_EQ(box != nullptr, f.linear == 1 && std::string_view(f.caption) == "Astro Model");
      // Each fast solution row expects to find exactly one open net, so none may be left behind
      // for the next; the last Settle() lets the closing finish.
      for (neuralnet::TWWQV_NN* w : nets) w->close();
      if (box) box->close();
      testing_support::Settle();
    }));
  return rows;
}

// Adds no state of its own: whatever a row needs is created in the test body, so rows can be run
// alone or in any order.
class CommandTable : public testing::TestWithParam<Row> {};

// Plays one row. The steps depend on one another: a history must be open before it is calculated,
// and the form's timer handler is called last, so that the controls reflect the prepared state
// when the row's check begins.
TEST_P(CommandTable, OpensItsWindowOrDoesItsAction) {
  const Row& row = GetParam();
  ProgramRun run;
  // Opens the history for Loaded and Calculated alike. Several rows count on its length of 300
  // bars, among them the one that reads the number of records and the one that uses bar 100.
  if (row.before != Before::Start)
    run.OpenHistory(program_test::WriteDailyHistory("TIME_SET/t.csv", 300));
  if (row.before == Before::Calculated) run.Calculate();
  run.Form().Timer1Timer();
  row.check(run, row.name);
}

INSTANTIATE_TEST_SUITE_P(Registered, CommandTable, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) {
                           // Names each test after its command, so that a single one can be picked
                           // with a filter ending in, for example, "/SpeedButton17".
                           return std::string(info.param.name);
                         });

// Keeps the table and the program's registry equal as sets of names. The first loop finds
// duplicate rows and rows whose command is gone; the second finds commands that were registered
// without a row.
TEST(CommandTableRows, EveryRegisteredCommandHasItsRowAndEveryRowItsCommand) {
  // The commands are registered by installing the subsystems, so the registry can be read here
  // without a history or a ProgramRun.
  app::ProgramBlock block;
  block.InstallSubsystems();
  std::set<std::string> rows;
  for (const Row& r : Rows()) {
    // insert() reports false in `second` when the name is already in the set, which is how a
    // repeated row shows.
    EXPECT_TRUE(rows.insert(r.name).second) << "two rows for " << r.name;
    EXPECT_NE(block.Commands().Find(r.name), nullptr) << "no command " << r.name;
  }
  for (const foundation::CommandSpec* c : block.Commands().Commands())
    EXPECT_TRUE(rows.count(c->Name)) << "no row for " << c->Name;
}

}  // namespace

#include "command_table_test.moc"
