// The road of a forecast curve as a user takes it in the running program: an event put into the
// events model with its editor, the "Bradley Barometer" of the Solutions menu opened on it and
// calculated, its barometer and its speed sent to the strategy, the main window's "Strategy"
// button showing both in "Trader's Strategy", whose "Sum" adds them into a third curve, and the
// main chart drawing them while its "Strategy" box is ticked; a new "Calculate" takes them away
// with the grid they were made on.

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QToolButton>
#include <gtest/gtest.h>

#include "bradley/windows/bradley_window.h"
#include "foundation/program_files.h"
#include "foundation/colour.h"
#include "foundation/windows/check_list_box.h"
#include "mainwin/windows/main_form.h"
#include "models/windows/events_model_editor.h"
#include "events_hands.h"
#include "program_fixture.h"
#include "strategies/windows/strategy_dialog.h"
#include "strategies/windows/strategy_sum_window.h"
#include "strategies/windows/strategy_window.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

TEST(BradleyStrategyFlow, TheEventsModelsBarometerReachesTheStrategySumAndTheMainChart) {
  ProgramRun run;
  app::ProgramState& state = run.State();
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/b.csv", 300));
  run.Calculate();

  // The events model gets an ingress, the event of the editor's first page.
  // A planet entering a sign (now and then) instead of being in one (always).
  AddEventAsUser(run, true);
  ASSERT_EQ(state.events.events_model.Count(), 1);
  ChoosePage(run, "Инструментарий");

  // Its barometer, calculated as the window opens.
  ChooseMenu(&run.Form(), {"Инструментарий", "Bradley Barometer"});
  auto* bradley = TopWindow<bradley::TBradley_New_QV>();
  ASSERT_NE(bradley, nullptr);
  EXPECT_EQ(bradley->windowTitle(), "Bradley Barometer: Events Model");
  ASSERT_TRUE(bradley->Model()->Calculated);
  EXPECT_EQ(bradley->Model()->Events.Count(), 1);
  int present = 0;
  for (int32_t i = 1; i <= bradley->Model()->PointCount(); ++i)
    present += bradley->Model()->Combined.Get(i) != foundation::MissingValue ? 1 : 0;
  EXPECT_GT(present, 100);

  // The barometer and, with "Speed", its speed: two curves.
  Tick(bradley, "Speed");
  WhenModal<strategies::TSS_S31>([](strategies::TSS_S31& d) { Press(&d, "OK"); });
  Press(bradley, "Send to the strategy");
  ASSERT_EQ(state.strategies.table.Count(), 2);
  EXPECT_EQ(state.strategies.table.At(1)->Name, "Bradley");
  EXPECT_EQ(state.strategies.table.At(2)->Name, "Bradley Derive");

  // The tool button "Strategy" above the chart (beside the chart's "Strategy" box).
  QToolButton* strategyButton = nullptr;
  for (QToolButton* b : run.Form().findChildren<QToolButton*>())
    if (b->window() == &run.Form() && b->isVisible() &&
        (b->text() == "Strategy" || b->toolTip() == "Strategy"))
      strategyButton = b;
  ASSERT_NE(strategyButton, nullptr);
  ClickOn(strategyButton);
  auto* strategy = TopWindow<strategies::TSS_StratNew>();
  ASSERT_NE(strategy, nullptr);
  const auto& lines =
      testing_support::Find<foundation::TCorvaCheckListBox>(strategy, "CheckListBox1")->Items();
  ASSERT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines.Get(1), "Bradley");
  EXPECT_EQ(lines.Get(2), "Bradley Derive");

  // "Sum" takes both curves and sends their sum as a third.
  size_t rows = 0;
  WhenModal<strategies::TSS_StratS>([&rows](strategies::TSS_StratS& d) {
    rows = d.Rows().size();
    WhenModal<strategies::TSS_S31>([](strategies::TSS_S31& name) { Press(&name, "OK"); });
    Press(&d, "OK");
  });
  Press(strategy, "Sum");
  EXPECT_EQ(rows, 2u);
  ASSERT_EQ(state.strategies.table.Count(), 3);
  EXPECT_EQ(state.strategies.table.At(3)->Name, "Sum Curve");
  EXPECT_EQ(lines.Count(), 4);

  // The main chart draws the sum in its colour only while its "Strategy" box is ticked.
  const QColor wanted = foundation::BgrToQColor(state.strategies.table.At(3)->Color);
  bradley->close();  // its own projection is drawn over the chart too
  Wait();
  auto pixelsOfTheSum = [&] {
    QImage picture(900, 600, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    run.Form().DrawChart(p, {0, 0, 899, 599});
    p.end();
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) n += picture.pixelColor(x, y) == wanted ? 1 : 0;
    return n;
  };
  // The "Strategy" box of the VazidAdezod page decides, the chart of the tools page shows.
  QWidget* pages = testing_support::Find<QWidget>(&run.Form(), "ListView1");
  auto strategyBox = [&](bool On) {
    ChooseItem(pages, "VazidAdezod");
    QCheckBox* box = nullptr;
    for (QCheckBox* b : run.Form().findChildren<QCheckBox*>())
      if (b->window() == &run.Form() && b->isVisible() && b->text() == "Strategy") box = b;
    ASSERT_NE(box, nullptr);
    if (box->isChecked() != On) ClickOn(box);
    EXPECT_EQ(box->isChecked(), On);
    ChooseItem(pages, "Инструментарий");
  };
  strategyBox(false);
  const int without = pixelsOfTheSum();
  strategyBox(true);
  EXPECT_GT(pixelsOfTheSum(), without + 20);

  // A new calculation lays the grid anew: the curves made on the old one go.
  run.Calculate();
  Wait();
  EXPECT_EQ(state.strategies.table.Count(), 0);
  EXPECT_EQ(lines.Count(), 1);
}

// A barometer saved from its window comes back through "Read Black Box Index" in another one:
// the same events, weights and terms, calculated.
TEST(BradleyStrategyFlow, ASavedBarometerIsReadBackFromTheBlackBoxIndex) {
  ProgramRun run;
  app::ProgramState& state = run.State();
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/s.csv", 200));
  run.Calculate();
  AddEventAsUser(run, false);

  ChooseMenu(&run.Form(), {"Инструментарий", "Bradley Barometer"});
  auto* first = TopWindow<bradley::TBradley_New_QV>();
  ASSERT_NE(first, nullptr);
  const std::string file = foundation::ProgramFolder(foundation::DynFolder) + "events.brd";
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(file);
    Press(first, "Save");
  }
  ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(file)));
  const std::string header = first->Model()->Events.Header;
  first->close();
  Wait();

  // With the events model emptied the entry asks for a saved model at once.
  auto* editor = OpenEventsEditor(run);
  ASSERT_NE(editor, nullptr);
  Press(editor, "Clear");
  editor->close();
  ASSERT_EQ(state.events.events_model.Count(), 0);
  bool listed = false;
  WhenModal("Select the Bradley Style Model", [&listed](QWidget& d) {
    ChooseItem(testing_support::Find<QWidget>(&d, "StringGrid1"), "events");
    listed = true;
    Press(&d, "OK");
  });
  ChooseMenu(&run.Form(), {"Инструментарий", "Bradley Barometer"});
  EXPECT_TRUE(listed);
  auto* second = TopWindow<bradley::TBradley_New_QV>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Model()->Events.Count(), 1);
  EXPECT_EQ(second->Model()->Events.Header, header);
  EXPECT_EQ(second->Model()->Headers, std::vector<std::string>{"All Events"});
  EXPECT_TRUE(second->Model()->Calculated);
  EXPECT_EQ(second->windowTitle(), "Bradley Barometer: Events Model");
}

}  // namespace
