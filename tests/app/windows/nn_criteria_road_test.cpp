// The neural net's criteria built in the criteria master by a user's hands: the trader opens a
// history, calculates it, opens "Neural Net", opens "NN Criteria Master" and adds inputs from
// each master with the counts each master shows, takes a model from the standard library,
// deletes, and hands the criteria back to the net with OK.

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "events/event_periods.h"
#include "foundation/program_files.h"
#include "mainwin/windows/main_form.h"
#include "models/events_model_list.h"
#include "neuralnet/windows/criteria_window.h"
#include "neuralnet/windows/input_masters_windows.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_window.h"
#include "neuralnet/windows/standard_library_window.h"
#include "prices/bar_quantities.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "user_hands.h"

namespace {

using program_test::ChooseItem;
using program_test::Press;
using program_test::ProgramRun;

// Ticks or unticks the item Text of a check list: chosen, then the space bar.
void TickItem(QListWidget* List, const std::string& Text, bool On) {
  // An exact match must give one row. A missing or doubled name stops this helper here, before a
  // key press could change some other row.
  const auto found = List->findItems(QString::fromStdString(Text), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << Text;
  ChooseItem(List, Text);
  // Space toggles, so it is sent only when the item's present state differs from On. An item
  // already in the wanted state is left alone, and the check after it covers both paths.
  if ((found[0]->checkState() == Qt::Checked) != On) program_test::Key(Qt::Key_Space);
  EXPECT_EQ(found[0]->checkState() == Qt::Checked, On) << Text;
}

// Gives the text of the named label, or an empty string when there is no such label. A missing
// panel then fails the caller's comparison instead of dereferencing null.
std::string Shown(QWidget* W, const char* Name) {
  auto* label = W->findChild<QLabel*>(Name);
  return label ? label->text().toStdString() : "";
}

// Each master: its button, what the user does in it, and the events it adds.
struct MasterCase {
  const char* button;
  std::function<void()> act;  // arms the master's hands
  // Leaves out the constant, which the running total below counts once for the whole list.
  int32_t added;
};

// Works on two levels of modal windows: the criteria master's handler is armed first and runs
// while the press on "M" waits. Inside it each case arms its own master in the same way before
// pressing that master's button. The criteria are counted after every master, so a wrong count
// names the button that caused it.
TEST(NNCriteriaRoad, EachMasterAddsTheEventsItCounts) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/criteria.csv", 300));
  run.Calculate();
  Press(&run.Form(), "Create Neural Net Solutions");
  program_test::Wait();
  auto* host = program_test::TopWindow<neuralnet::TWWQV_NN>();
  ASSERT_NE(host, nullptr);
  neuralnet::TTQV_NN_Window& frame = *host->Frame();

  // A model the trader was given, put into the library folder.
  {
    models::TEvList given;
    events::EventRecord sine;
    events::MakeTimeSineEvent(0, sine, 30);
    // The same sine goes in twice on purpose: the library case expects 2 added events, so equal
    // events must not be merged on the way through the file.
    given.AddEvent(sine, std::nullopt, {1.0});
    given.AddEvent(sine, std::nullopt, {1.0});
    given.Header = "Two sines^of a month";
    // Saved before the library window opens, as the last case picks month.hyp from that window's
    // list.
    ASSERT_TRUE(given.SaveToFile(foundation::ProgramFolder(foundation::LibFolder) + "month.hyp", "").ok());
  }

  const MasterCase cases[] = {
      {"Autoregression",
       [] {
         program_test::WhenModal<neuralnet::TSS_S50_AddPrice3_QV>([](neuralnet::TSS_S50_AddPrice3_QV& d) {
           auto* list = d.findChild<QListWidget*>("CheckListBox1");
           for (int q : {6, 7, 8, 9}) TickItem(list, std::string(prices::BarQuantityShortName(q)), false);
           program_test::TypeInto(d.findChild<QSpinBox*>("SpinEdit3"), "1");
           // The master's own count is read before OK, and must be the same 18 by which the
           // criteria then grow.
           EXPECT_EQ(Shown(&d, "Panel2"), "18 Events");
           Press(&d, "OK");
         });
       },
       18},
      {"Price Bar Proportions",
       [] {
         program_test::WhenModal<neuralnet::TSS_S50_AddPrice1_QV>([](neuralnet::TSS_S50_AddPrice1_QV& d) {
           ChooseItem(d.findChild<QWidget*>("ComboBox1"), "Bar= 2 Words: (HL,OL) + (CO)");
           EXPECT_EQ(Shown(&d, "Panel2"), "405 Events");
           Press(&d, "OK");
         });
       },
       405},
      {"Seasonal Cycles",
       [] {
         program_test::WhenModal<neuralnet::TQV_NN_Inputs_Sesonal>([](neuralnet::TQV_NN_Inputs_Sesonal& d) {
           program_test::Tick(&d, "Days of Week", false);
           // 72 events are expected for the 5-day step: 72 * 5 = 360, where a 365-day count would
           // give 73.
           ChooseItem(d.findChild<QWidget*>("ComboBox1"), "5 days");
           Press(&d, "OK");
         });
       },
       72},
      {"Seasonal Cycles",
       [] {
         program_test::WhenModal<neuralnet::TQV_NN_Inputs_Sesonal>([](neuralnet::TQV_NN_Inputs_Sesonal& d) {
           program_test::Tick(&d, "Annual", false);
           program_test::Tick(&d, "Days of Week", false);
           program_test::Tick(&d, "Moon Phases", true);
           // Only the moon phases are left ticked here, and 15 steps of 2 days span 30 days.
           ChooseItem(d.findChild<QWidget*>("ComboBox2"), "2 days");
           Press(&d, "OK");
         });
       },
       15},
      {"Regular Wavelet",
       [] {
         program_test::WhenModal<neuralnet::TSS_S50_InteractCycles>([](neuralnet::TSS_S50_InteractCycles& d) {
           ChooseItem(d.findChild<QWidget*>("ComboBox4"), "Regular Wavelet");
           // The typed 5 is the first factor of the expected 5 * 3 = 15 events.
           program_test::TypeInto(d.findChild<QSpinBox*>("SpinEdit1"), "5");
           Press(&d, "OK");
         });
       },
       5 * 3},
      {"Fractal Dynamic",
       [] {
         program_test::WhenModal<neuralnet::TSS_S50_AddPrice10_QV>([](neuralnet::TSS_S50_AddPrice10_QV& d) {
           // Nothing is changed in this master, so 1652 holds only for the settings it opens with.
           // A change of those defaults changes this number.
           Press(&d, "OK");
         });
       },
       1652},
      {"Standard Models Library",
       [] {
         program_test::WhenModal<neuralnet::TTQV_NN_StandLib>([](neuralnet::TTQV_NN_StandLib& d) {
           ChooseItem(d.findChild<QWidget*>("ListBox1"), "month.hyp");
           EXPECT_TRUE(program_test::ShowsText(&d, "of a month"));
           Press(&d, "OK");
         });
       },
       2},
  };

  program_test::WhenModal<neuralnet::TTQV_NN_Inputs>([&](neuralnet::TTQV_NN_Inputs& w) {
    EXPECT_FALSE(program_test::CanPress(&w, "Delete")) << "nothing chosen";
    // The master may open with criteria or without. Clearing them gives the totals below a known
    // start of zero.
    if (program_test::CanPress(&w, "Delete All")) Press(&w, "Delete All");
    ASSERT_EQ(w.Criteria.Count(), 0);
    int32_t expected = 1;  // the constant joins with the first addition
    for (const MasterCase& c : cases) {
      // The hands must be armed before the press, because the press returns only after the master
      // has closed. That is also why the count can be read straight after it.
      c.act();
      Press(&w, c.button);
      expected += c.added;
      EXPECT_EQ(w.Criteria.Count(), expected) << c.button;
    }
    // The total runs 19, 424, 496, 511, 526, 2178 and ends at 2180. The panel and the list must
    // both agree with the criteria themselves.
    EXPECT_EQ(Shown(&w, "Panel4"), std::to_string(expected));
    EXPECT_EQ(w.findChild<QListWidget*>("ListBox1")->count(), expected);

    // The constant stays when its neighbour goes; "Delete All" leaves nothing.
    ChooseItem(w.findChild<QWidget*>("ListBox1"), w.findChild<QListWidget*>("ListBox1")->item(0)->text().toStdString());
    Press(&w, "Delete");
    EXPECT_EQ(w.Criteria.Count(), expected - 1);
    Press(&w, "Delete All");
    EXPECT_EQ(w.Criteria.Count(), 0);
    EXPECT_FALSE(program_test::CanPress(&w, "Save"));
    cases[0].act();
    Press(&w, "Autoregression");
    // 1 + 18 again: after "Delete All" the constant is gone too, and the first addition brings it
    // back.
    EXPECT_EQ(w.Criteria.Count(), 19);
    Press(&w, "OK");
  });
  Press(&frame, "M");  // "NN Criteria Master" (its neighbour shares the hint)
  // The 19 events left in the master at OK are now the net's own, so the earlier 2180 left no
  // trace.
  EXPECT_EQ(frame.Workspace().Criteria.Count(), 19);
}

// "Сохранить" pops up its menu; the entry Text is clicked.
void SaveAs(QWidget* Window, const QString& Text) {
  Press(Window, "Save");
  QMenu* shown = nullptr;
  // The menu may appear a little after the press, so it is looked for up to 40 times, 10 ms apart.
  // Hidden menus can be among the top-level widgets, hence the visibility test.
  for (int i = 0; i < 40 && !shown; ++i) {
    program_test::Wait(10);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) shown = m;
  }
  ASSERT_NE(shown, nullptr) << "no save menu";
  for (QAction* a : shown->actions())
    if (a->text() == Text) QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(a).center());
  program_test::Wait();
}

TEST(NNCriteriaRoad, AModelIsSavedWithItsHeaderAndOpenedAgainAndAProtectedOneCannotBeSaved) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/criteria.csv", 300));
  run.Calculate();
  Press(&run.Form(), "Create Neural Net Solutions");
  program_test::Wait();
  auto* host = program_test::TopWindow<neuralnet::TWWQV_NN>();
  ASSERT_NE(host, nullptr);
  QTemporaryDir downloads;
  const std::string plain = downloads.path().toStdString() + "/weekdays";
  const std::string scrambled = downloads.path().toStdString() + "/weekdays_p";

  program_test::WhenModal<neuralnet::TTQV_NN_Inputs>([&](neuralnet::TTQV_NN_Inputs& w) {
    program_test::WhenModal<neuralnet::TQV_NN_Inputs_Sesonal>([](neuralnet::TQV_NN_Inputs_Sesonal& d) {
      program_test::Tick(&d, "Annual", false);
      Press(&d, "OK");
    });
    Press(&w, "Seasonal Cycles");
    // Seven weekdays and the constant that joins the first addition.
    ASSERT_EQ(w.Criteria.Count(), 8);
    {
      testing_support::ScriptedPrompts prompts;
      // The answers are used in order: first the file name without its extension, then the header,
      // which must come back when the file is reopened.
      prompts.Input(plain).Input("Days of the week");
      SaveAs(&w, "Save as Events File (*.hyp)");
      prompts.Input(scrambled).Input("");
      SaveAs(&w, "Save as PROTECTED Events File (*.hpp)");
    }
    Press(&w, "Delete All");
    ASSERT_EQ(w.Criteria.Count(), 0);
    {
      // A new set of prompts for the opening alone, so that the count of questions asked starts
      // from zero.
      testing_support::ScriptedPrompts prompts;
      prompts.Input(plain + ".HYP");
      Press(&w, "Open");
      ASSERT_EQ(prompts.Asked().size(), 1u);
      // The question must propose the library folder, although the answer leads elsewhere.
      EXPECT_EQ(prompts.Asked()[0].value, foundation::ProgramFolder(foundation::LibFolder));
    }
    EXPECT_EQ(w.Criteria.Count(), 8);
    EXPECT_EQ(w.Criteria.Header, "Days of the week");
    EXPECT_TRUE(program_test::CanPress(&w, "Save"));
    {
      testing_support::ScriptedPrompts prompts;
      prompts.Input(scrambled + ".HPP");
      Press(&w, "Open");
    }
    EXPECT_EQ(w.Criteria.Count(), 8);
    EXPECT_TRUE(w.Criteria.ProtectedModel);
    // Gives the window time to bring its buttons up to date before "Save" is checked.
    program_test::Wait(600);
    EXPECT_FALSE(program_test::CanPress(&w, "Save")) << "a protected model is not saved again";
    // The events are loaded and counted, but the list masks their names.
    EXPECT_EQ(w.findChild<QListWidget*>("ListBox1")->item(0)->text(), "******");
    Press(&w, "Отмена");
  });
  Press(host->Frame(), "M");
  // The master still held 8 events when it was cancelled, so a zero here shows that only OK passes
  // them on.
  EXPECT_EQ(host->Frame()->Workspace().Criteria.Count(), 0) << "cancel hands nothing back";
  // A locked net keeps its criteria: the master cannot be opened.
  program_test::Tick(host->Frame(), "Lock/UnLock Neural Net Changes", true);
  program_test::Wait(700);
  EXPECT_FALSE(program_test::CanPress(host->Frame(), "M"));
}

}  // namespace
