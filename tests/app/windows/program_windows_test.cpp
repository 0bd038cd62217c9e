/*
 * Runs the program's main window in-process and checks the creation order of its windows, the
 * state carried from one run to the next, and the dialogs and editor that the main window opens.
 * Apart from the metrics test, which needs no program block, each test seeds the program folder,
 * takes a block through InstallSubsystems, StartUp and CreateWindows in that order, and ends with
 * ShutDown. A modal dialog gets its handler before the click that opens it, because that click
 * does not return until the dialog closes. Results are read mostly from block.State(), which the
 * windows and the tests share.
 */
#include <QApplication>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "mainwin/windows/options_binding.h"
#include "app/program_block.h"
#include "chartdata/windows/chart_data_dialog.h"
#include "chartdata/windows/options_dialog.h"
#include "foundation/program_files.h"
#include "foundation/windows/progress_windows.h"
#include "mainwin/program_settings_files.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/metrics_creation_dialog.h"
#include "models/windows/events_model_editor.h"
#include "platform/program_folder.h"
#include "platform/window_messages.h"
#include "prices/price_series.h"
#include "prices/windows/place_dialog.h"
#include "prices/windows/price_open_dialog.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

// The top-level windows that take program messages, in the order they were created.
std::vector<std::string> WindowsInCreationOrder() {
  // The serial comes first in the pair, so the plain sort below orders by creation; the name would
  // decide only between equal serials. Qt gives topLevelWidgets() in no promised order, hence the
  // sort.
  std::vector<std::pair<uint64_t, std::string>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* target = dynamic_cast<platform::MessageTarget*>(w))
      windows.emplace_back(target->CreationSerial(), w->metaObject()->className());
  std::sort(windows.begin(), windows.end());
  std::vector<std::string> names;
  for (const auto& [serial, name] : windows) names.push_back(name);
  return names;
}

}  // namespace

TEST(ProgramWindows, TheMainWindowIsCreatedFirstThenTheWindowsOfTheRunInTheirOrder) {
  ASSERT_TRUE(platform::SeedProgramFolder());
  app::ProgramBlock block;
  block.InstallSubsystems();
  block.StartUp();
  // The shared windows live for the whole process: created here unless a run before made them.
  const bool fresh = foundation::ProgressWindow() == nullptr;
  mainwin::TForm1& form = block.CreateWindows();
  // Every window of the run that is built, in the order of the run's table (the view
  // settings before the second progress window, the natal wheel after the time frame).
  EXPECT_EQ(block.CreatedWindows(),
            (std::vector<std::string>{"TForm1", "TWKQExpertTools", "TTT_Progr", "TSS_S13", "TProgressPicture",
                                      "TWW_EdEv", "TSS_S2", "TDD_Find", "TWW_Knowl", "TSS_Strat", "TSS_S17", "TSS_Mirror",
                                      "TSS_IntervalN", "TSS_S3", "TW_AdvisorKQExp", "TSS_StratNew", "TSS_Natal", "TSS_S1",
                                      "TWSp_Committee", "TWWQV_Clipboard"}));
  // Made, not shown.
  for (const std::string& name : block.CreatedWindows()) {
    // The run's table names classes without a namespace, and Existing returns null for a name that
    // has no window at the moment, so such names are passed over here.
    if (QWidget* w = block.Registry().Windows.Existing(name)) {
      EXPECT_FALSE(w->isVisible()) << name;
    }
  }
  // Each of them exists, in that order.
  std::vector<std::string> order = WindowsInCreationOrder();
  // className() gives the name with its namespace, unlike the names of CreatedWindows(). Only the
  // main window and the two progress windows are kept, so other top-level windows cannot disturb
  // the comparison.
  std::erase_if(order, [](const std::string& n) {
    return n != "mainwin::TForm1" && n != "foundation::TTT_Progr" &&
           n != "foundation::TProgressPicture";
  });
  // When an earlier test in the same process has already made the shared progress windows, their
  // serials are lower than that of this run's main window, so the order is checked only on a fresh
  // process.
  if (fresh) {
    EXPECT_EQ(order, (std::vector<std::string>{"mainwin::TForm1", "foundation::TTT_Progr",
                                                "foundation::TProgressPicture"}));
  }
  EXPECT_NE(foundation::ProgressWindow(), nullptr);
  (void)form;
  block.ShutDown();
}

// Two blocks live one after the other on the same program folder. The values set in the first can
// reach the second only through what was written to disk, which is why the first is closed and
// shut down inside its own scope.
TEST(ProgramWindows, ARunWritesItsStateFilesAndTheNextStartReadsThemBack) {
  ASSERT_TRUE(platform::SeedProgramFolder());
  // A formula naming object slot 13, whose byte is a line end.
  testing_support::WriteHomeFile("Planetary_Picture.ini", std::string("\x0D\xFA\x01\r\n", 5));
  {
    app::ProgramBlock block;
    block.InstallSubsystems();
    block.StartUp();
    // The formula is the three bytes before the final line end. Its first byte is 0x0D itself, so
    // a reader that stopped at the first carriage return would yield an empty formula.
    EXPECT_EQ(block.State().astro.picture.PlanetaryPictureFormula, std::string("\x0D\xFA\x01", 3));
    mainwin::TForm1& form = block.CreateWindows();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    block.State().mainwin.settings.LastSolutionScript = "Weekly.QV";
    block.State().foundation.dates.DateOrder = 1;
    block.State().astro.trading.Holidays[11][24] = true;
    // Closing the main window asks a question; the answer has to be queued before close() or there
    // would be nothing scripted to reply with.
    testing_support::ScriptedPrompts prompts;
    prompts.Answer(platform::PromptAnswer::Yes);
    EXPECT_TRUE(form.close());
    block.ShutDown();
  }
  // Compared byte for byte: the 0x0D inside the formula must come back unchanged, followed by
  // exactly one CR LF.
  EXPECT_EQ(testing_support::ReadFileBytes(mainwin::PlanetaryPictureFile()),
            std::string("\x0D\xFA\x01\r\n", 5));
  app::ProgramBlock next;
  next.InstallSubsystems();
  next.StartUp();
  mainwin::TForm1& form = next.CreateWindows();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(next.State().mainwin.settings.LastSolutionScript, "Weekly.QV");
  EXPECT_EQ(next.State().foundation.dates.DateOrder, 1);
  EXPECT_TRUE(next.State().astro.trading.Holidays[11][24]);
  EXPECT_EQ(next.State().astro.picture.PlanetaryPictureFormula, std::string("\x0D\xFA\x01", 3));
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Yes);
  form.close();
  next.ShutDown();
}

TEST(ProgramWindows, TheMetricsFileIsBuiltInItsWindowWhenTheTablesAskForIt) {
  int built = 0;
  testing_support::AnswerModal<mainwin::TDDD_Metric_Create>([](mainwin::TDDD_Metric_Create& d) {
    // The build has run once the window shows its button.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return testing_support::Find<QWidget>(&d, "BitBtn1")->isVisible(); }));
    EXPECT_EQ(testing_support::Find<QLabel>(&d, "Panel1")->text(), "Finished!");
    EXPECT_EQ(testing_support::Find<QLabel>(&d, "Panel2")->text(), "01.01.1800");
    testing_support::Click(&d, "BitBtn1");
  });
  // The builder is handed a callback, Panel, for reporting progress. The one text it reports,
  // "01.01.1800", is what the handler above expects to find still standing in Panel2 after the
  // end.
  mainwin::ShowMetricsCreation(nullptr, [&built](const auto& Panel) {
    ++built;
    Panel("01.01.1800");
    return foundation::Outcome::Ok();
  });
  EXPECT_EQ(built, 1);
}

TEST(ProgramWindows, AHistoryOpensThroughTheOpenDialogAndTheGridTakesItsSpan) {
  ASSERT_TRUE(platform::SeedProgramFolder());
  // A daily history as a user downloads it, in the dialog's first folder.
  std::string text = "Date,Open,High,Low,Close,Volume\r\n";
  for (int day = 1; day <= 28; ++day) {
    char line[80];
    // Day 1 gives "2021-02-01,101.5,102.9,100.1,101.7,1000": the high lies above and the low below
    // both open and close, so each bar is consistent. The longest line, for day 28, is 42
    // characters and fits the buffer.
    std::snprintf(line, sizeof line, "2021-02-%02d,%d.5,%d.9,%d.1,%d.7,%d\r\n", day, 100 + day,
                  101 + day, 99 + day, 100 + day, 1000 * day);
    text += line;
  }
  testing_support::WriteHomeFile("TIME_SET/February.csv", text);

  app::ProgramBlock block;
  block.InstallSubsystems();
  block.StartUp();
  mainwin::TForm1& form = block.CreateWindows();
  form.resize(1200, 800);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  // The handler is set up first because the click on SpeedButton1 stays inside the modal dialog
  // until this handler has finished with it.
  testing_support::AnswerModal<prices::TFF_Open>([](prices::TFF_Open& d) {
    testing_support::ClickItem(testing_support::Find<QListWidget>(&d, "FileListBox1"),
                               "February.csv");
    // The load asks for the place once the dialog has let its messages run.
    program_test::ConfirmPlaceDialogWhenShown();
    testing_support::Click(&d, "BitBtn1");
    testing_support::Click(&d, "BitBtn2");
  });
  testing_support::Click(&form, "SpeedButton1");

  const mainwin::ModelObject& model = *block.State().mainwin.model;
  // 28 bars for 28 calendar days: the Saturdays and Sundays of February 2021 are in the file and
  // are kept as well.
  EXPECT_EQ(model.Prices().Count(), 28);
  EXPECT_TRUE(model.Prices().Loaded);
  EXPECT_NEAR(model.Prices().Tick, foundation::OneDay, 1e-12);
  // The grid spans the history and the dialog's horizon of 10 bars beyond it.
  EXPECT_NEAR(model.GridStart(), model.Prices().TimeMin, 1e-9);
  EXPECT_NEAR(model.GridEnd(), model.Prices().TimeMax + 10 * foundation::OneDay, 1e-9);
  EXPECT_GE(model.GridCount(), 28);
  // The dialog remembers the file for the next showing.
  EXPECT_NE(block.State().prices.open_dialog.LastOpenFile.find("February.csv"), std::string::npos);

  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Yes);
  form.close();
  block.ShutDown();
}

TEST(ProgramWindows, TheMainWindowsChartAndOptionsCommandsOpenTheirDialogsOverTheState) {
  ASSERT_TRUE(platform::SeedProgramFolder());
  app::ProgramBlock block;
  block.InstallSubsystems();
  block.StartUp();
  mainwin::TForm1& form = block.CreateWindows();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  app::ProgramState& state = block.State();

  // "First Trade Date": chart 1 in the chart data dialog titled "Natal"; Cancel keeps it.
  const double before = state.astro.charts[foundation::ChartNatal].T;
  QString title;
  testing_support::AnswerModal<chartdata::TDATA_DLG>([&](chartdata::TDATA_DLG& d) {
    title = d.windowTitle();
    d.reject();
  });
  testing_support::Click(&form, "SpeedButton4");
  EXPECT_EQ(title, "Natal");
  EXPECT_EQ(state.astro.charts[foundation::ChartNatal].T, before);

  // "Options" opens the options window over the program's settings; Cancel leaves them.
  const chartdata::OptionsValues opened = mainwin::OptionsValuesOf(state.mainwin, form.font());
  bool shown = false;
  testing_support::AnswerModal<chartdata::TSS_KQOptions>([&](chartdata::TSS_KQOptions& d) {
    shown = true;
    testing_support::Click(&d, "BitBtn2");
  });
  testing_support::Click(&form, "BitBtn4");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(mainwin::OptionsValuesOf(state.mainwin, form.font()) == opened);
  block.ShutDown();
}

TEST(ProgramWindows, EditModelOpensTheEditorAndItsChangesReachTheMainWindowsFormulaAndEvents) {
  ASSERT_TRUE(platform::SeedProgramFolder());
  app::ProgramBlock block;
  block.InstallSubsystems();
  block.StartUp();
  mainwin::TForm1& form = block.CreateWindows();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  testing_support::Click(&form, "BitBtn6");
  models::TWW_EdEv* editor = nullptr;
  // CreateWindows has already made this editor hidden, so it is visibility, not existence, that
  // shows the button worked.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* e = qobject_cast<models::TWW_EdEv*>(w); e && e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr);
  // The same object, not an equal copy: edits made in the editor change the program's own model
  // directly.
  EXPECT_EQ(editor->Model(), &block.State().events.events_model);
  EXPECT_EQ(editor->font(), form.font());

  auto* formula = testing_support::Find<QLineEdit>(&form, "Edit1");
  auto* lines = testing_support::Find<QComboBox>(&form, "ComboBox2");
  // Adds one aspect event through the editor: the page is chosen, its buffer is filled,
  // EventToControls carries the buffer to the controls, and only then is the button pressed.
  // Pressing it earlier would work on the controls' previous contents.
  const auto addAspect = [&](int aspect) {
    editor->SetPage(events::KindAspects);
    editor->Buffers()[events::KindAspects].Aspects.A2 = foundation::ObjectSet{aspect};
    editor->EventToControls();
    testing_support::Click(editor, "BitBtn1");
  };
  addAspect(1);
  addAspect(3);
  // The main window's list is waited for rather than read at once, since it may be refilled only
  // when the event loop runs again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return lines->count() == 2; }));
  lines->setCurrentIndex(1);
  // Typed in lower case on purpose: "l1*l2" has to arrive as "L1*L2" in both the main window's
  // field and the state.
  testing_support::Find<QLineEdit>(editor, "Edit1")->setText("l1*l2");
  testing_support::Click(editor, "BitBtn4");
  EXPECT_TRUE(QTest::qWaitFor([&] { return formula->text() == "L1*L2"; }));
  EXPECT_EQ(block.State().events.model_formula, "L1*L2");
  // The selected event stays selected when the list is refilled.
  EXPECT_EQ(lines->currentIndex(), 1);
  EXPECT_TRUE(lines->itemText(1).startsWith("L2"));
  testing_support::Click(editor, "BitBtn2");  // the last event goes: the selection holds in the list
  EXPECT_TRUE(QTest::qWaitFor([&] { return lines->count() == 1; }));
  // Index 1 no longer exists in a list of one, so the selection moves to the remaining entry,
  // index 0, instead of being lost.
  EXPECT_EQ(lines->currentIndex(), 0);

  // Hidden first so that the message has something to show. SendMessage delivers directly, so
  // visibility is checked right after it without a wait, and on the same editor pointer.
  editor->hide();
  platform::SendMessage(&form, foundation::MsgEditModel, 0, 0);
  EXPECT_TRUE(editor->isVisible());
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Yes);
  form.close();
  block.ShutDown();
}
