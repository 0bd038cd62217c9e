// The cycle charts as a user reaches them: Tools > Cycle Charts over a calculated history, a
// saved cycle model opened in the dialog, the charts of its kind built and scored, a chart's
// events listed, the kind changed and rebuilt, and the model saved again.

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "bradley/cycle_chart.h"
#include "bradley/windows/cycle_chart_window.h"
#include "bradley/windows/cycle_model_editor.h"
#include "foundation/program_files.h"
#include "mainwin/windows/main_form.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

// A cycle model of new and full moons whose one event, Moon conjunct Sun (weight 2), holds at
// every new moon: the file a user keeps.
std::string MoonModelFile() {
  bradley::CycleChartHistory h;
  h.Events.CycType = bradley::CycleNewOrFullMoon;
  events::EventRecord e;
  e._T = events::KindAspects;
  e.Aspects.A0 = events::ChartTransit;
  e.Aspects.A1 = foundation::ObjectSet{1};
  e.Aspects.A2 = foundation::ObjectSet{1};
  e.Aspects.A3 = events::ChartTransit;
  e.Aspects.A4 = foundation::ObjectSet{0};
  e.Aspects.A6 = 5;
  e.Aspects.A9 = 1;
  h.Events.AddEvent(e, std::nullopt, {2});
  const std::string file = foundation::ProgramFolder("DYN") + "moons.CYC";
  EXPECT_TRUE(h.SaveModel(file).ok());
  return file;
}

TEST(CycleChartRoad, AModelOpensItsChartsScoreTheNewMoonsAndTheKindRebuilds) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/h.csv", 300));
  run.Calculate();
  const std::string model = MoonModelFile();
  ChooseMenu(&run.Form(), {"Tools", "Cycle Charts"});
  auto* w = TopWindow<bradley::TCIR_WW>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Williams & McWhirter Analyzer");
  EXPECT_FALSE(CanPress(w, "Сохр. модель"));  // hidden until charts exist

  testing_support::ScriptedPrompts prompts;
  prompts.Input(model);
  Press(w, "Открыть модель");
  auto* kinds = w->findChild<QComboBox*>("ComboBox1");
  EXPECT_EQ(kinds->currentIndex(), bradley::CycleNewOrFullMoon);
  bradley::CycleChartHistory& h = w->History();
  ASSERT_TRUE(h.Calculated);
  // About 300 days of new and full moons, and one chart before and after the grid.
  auto* moments = w->findChild<QListWidget*>("ListBox1");
  EXPECT_EQ(moments->count(), static_cast<int>(h.Charts.size()));
  EXPECT_NEAR(moments->count(), 300 / 14.77 + 4, 3);
  EXPECT_DOUBLE_EQ(h.MaxScore, 2);
  EXPECT_DOUBLE_EQ(h.MinScore, -0.4);

  // A new moon's chart lists its event; a full moon's only the sum.
  auto* events = w->findChild<QListWidget*>("ListBox2");
  int newMoons = 0;
  for (int row = 0; row < moments->count(); ++row) {
    ChooseItem(moments, moments->item(row)->text().toStdString());
    const QString sum = events->item(events->count() - 1)->text();
    if (sum == "SUM 2") {
      ++newMoons;
      EXPECT_EQ(events->count(), 2);
    } else {
      EXPECT_EQ(sum, "SUM 0");
    }
  }
  EXPECT_NEAR(newMoons, moments->count() / 2, 1);

  // Another kind: the rebuild button wakes within a tick and builds new moons only.
  ChooseItem(kinds, "Анализируем карты новолуния");
  QTest::qWait(400);
  ASSERT_TRUE(CanPress(w, "Rebuild the charts of the chosen kind"));
  Press(w, "Rebuild the charts of the chosen kind");
  EXPECT_EQ(h.CycType, bradley::CycleNewMoon);
  EXPECT_DOUBLE_EQ(h.MinScore, -0.4);
  // Every chart in force at a point of the grid scores (the one after the grid is in force
  // nowhere).
  for (size_t k = 0; k + 1 < h.Charts.size(); ++k) EXPECT_EQ(h.Charts[k].Score, 2) << k;
  QTest::qWait(400);
  EXPECT_FALSE(CanPress(w, "Rebuild the charts of the chosen kind"));

  // The model's event weighed 3 in the editor: the charts stay, their scores follow.
  const double firstMoment = h.Charts.front().Moment;
  WhenModal<bradley::TCIR_EditW>([](bradley::TCIR_EditW& editor) {
    auto* lines = editor.findChild<QListWidget*>("ListBox1");
    ASSERT_EQ(lines->count(), 1);
    EXPECT_TRUE(lines->item(0)->text().startsWith("2  "));
    ChooseItem(lines, lines->item(0)->text().toStdString());
    TypeInto(editor.findChild<QWidget*>("NumInp1"), "3");
    Press(&editor, "Set");
    EXPECT_TRUE(lines->item(0)->text().startsWith("3  "));
    Press(&editor, "OK");
  });
  Press(w, "Редакция модели");
  EXPECT_EQ(h.Charts.front().Moment, firstMoment);
  EXPECT_DOUBLE_EQ(h.MaxScore, 3);
  EXPECT_DOUBLE_EQ(h.Events.ItemRef(0).Weight, 3);

  // Saved under a name without its extension: the file is a model of new moons.
  const std::string saved = foundation::ProgramFolder("DYN") + "again";
  prompts.Input(saved);
  Press(w, "Сохр. модель");
  bradley::CycleChartHistory back;
  ASSERT_TRUE(std::filesystem::exists(saved + ".CYC"));
  ASSERT_TRUE(back.LoadModel(saved + ".CYC").ok());
  EXPECT_EQ(back.Events.CycType, bradley::CycleNewMoon);
  EXPECT_EQ(back.Events.Count(), 1);
  w->close();
}

}  // namespace
