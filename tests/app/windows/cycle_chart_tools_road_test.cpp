// The cycle-chart analyzer's tools by a trader's hands: a new model's kind chosen in "Williams
// Model", the wheel of the chosen chart ("Карты"), the coloured scores, the pointer and the clicks
// on the picture that every chart window hears, and the model editor's "Новая" and "Ред." in the
// program's event editor; the event lists are drawn in the glyph font.

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "bradley/cycle_chart.h"
#include "bradley/windows/cycle_chart_view.h"
#include "bradley/windows/cycle_chart_window.h"
#include "bradley/windows/cycle_model_editor.h"
#include "foundation/message_codes.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/windows/symbol_font.h"
#include "mainwin/windows/main_form.h"
#include "models/windows/events_model_editor.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

// The share of the pixels in which two pictures differ.
double Differing(const QImage& A, const QImage& B) {
  if (A.size() != B.size()) return 1;
  int n = 0;
  for (int y = 0; y < A.height(); ++y)
    for (int x = 0; x < A.width(); ++x) n += A.pixel(x, y) != B.pixel(x, y);
  return static_cast<double>(n) / (A.width() * A.height());
}

// The mouse moved over Control to At (the offscreen platform has no cursor to move).
void MoveMouse(QWidget* Control, QPoint At, Qt::MouseButtons Held = Qt::NoButton) {
  QMouseEvent move(QEvent::MouseMove, QPointF(At), QPointF(Control->mapToGlobal(At)), Qt::NoButton, Held,
                   Qt::NoModifier);
  QApplication::sendEvent(Control, &move);
}

// A model of new and full moons whose event, Moon conjunct Sun (weight 2), holds at new moons.
std::string MoonModelFile() {
  bradley::CycleChartHistory h;
  h.Events.CycType = bradley::CycleNewOrFullMoon;
  events::EventRecord e;
  e._T = events::KindAspects;
  e.Aspects.A0 = e.Aspects.A3 = events::ChartTransit;
  e.Aspects.A1 = e.Aspects.A2 = foundation::ObjectSet{1};
  e.Aspects.A4 = foundation::ObjectSet{0};
  e.Aspects.A6 = 5;
  e.Aspects.A9 = 1;
  h.Events.AddEvent(e, std::nullopt, {2});
  const std::string file = foundation::ProgramFolder("DYN") + "moons.CYC";
  EXPECT_TRUE(h.SaveModel(file).ok());
  return file;
}

class CycleChartTools : public ::testing::Test {
 protected:
  void SetUp() override {
    run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/h.csv", 300));
    run.Calculate();
    ChooseMenu(&run.Form(), {"Tools", "Cycle Charts"});
    w = TopWindow<bradley::TCIR_WW>();
    ASSERT_NE(w, nullptr);
  }
  void TearDown() override {
    if (w) w->close();
    Wait();
  }
  ProgramRun run;
  bradley::TCIR_WW* w = nullptr;
};

TEST_F(CycleChartTools, ANewModelBuildsTheKindChosenInTheChooserAndCancelBuildsNothing) {
  WhenModal<bradley::TCIR_ChW>([](bradley::TCIR_ChW& d) {
    EXPECT_EQ(d.windowTitle(), "Williams Model");
    Press(&d, "Cancel");
  });
  Press(w, "Создаем новую модель");
  EXPECT_FALSE(w->History().Calculated);
  EXPECT_FALSE(CanPress(w, "Сохр. модель"));

  WhenModal<bradley::TCIR_ChW>([](bradley::TCIR_ChW& d) {
    auto* kinds = d.findChild<QComboBox*>("ComboBox1");
    EXPECT_EQ(kinds->currentIndex(), bradley::CycleNewMoon);  // the analyzer's kind is offered
    ChooseItem(kinds, "Анализируем карты новолуния или полнолуния");
    Press(&d, "OK");
  });
  Press(w, "Создаем новую модель");
  ASSERT_TRUE(w->History().Calculated);
  EXPECT_EQ(w->History().CycType, bradley::CycleNewOrFullMoon);
  EXPECT_EQ(w->findChild<QComboBox*>("ComboBox1")->currentIndex(), bradley::CycleNewOrFullMoon);
  // About 300 days of new and full moons, and a chart or two each side of the grid.
  EXPECT_NEAR(w->findChild<QListWidget*>("ListBox1")->count(), 300 / 14.77 + 4, 3);
  EXPECT_TRUE(CanPress(w, "Сохр. модель"));
}

TEST_F(CycleChartTools, TheWheelFollowsTheChosenChartAndTheScoresShowColoured) {
  testing_support::ScriptedPrompts prompts;
  prompts.Input(MoonModelFile());
  Press(w, "Открыть модель");
  ASSERT_TRUE(w->History().Calculated);
  auto* picture = w->findChild<QWidget*>("PaintBox1");
  // The columns fill the picture where the score lines were thin.
  const QImage lines = picture->grab().toImage();
  Tick(w, "Colored");
  EXPECT_GT(Differing(lines, picture->grab().toImage()), 0.1);
  Tick(w, "Colored", false);
  EXPECT_EQ(Differing(lines, picture->grab().toImage()), 0);

  Press(w, "Карты");
  auto* view = TopWindow<bradley::TCIR_Chart>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->windowTitle(), "Cycle Chart");
  EXPECT_FALSE(view->HasChart());  // no chart chosen yet
  auto* moments = w->findChild<QListWidget*>("ListBox1");
  ChooseItem(moments, moments->item(2)->text().toStdString());
  EXPECT_TRUE(view->HasChart());
  ASSERT_GT(view->Positions()->count(), 1);
  const QString moon = view->Positions()->item(1)->text();
  ChooseItem(moments, moments->item(3)->text().toStdString());
  EXPECT_NE(view->Positions()->item(1)->text(), moon);  // new and full moon: the Moon moved
  EXPECT_EQ(view->Positions()->font().family(), foundation::SymbolFontFamily);
  EXPECT_EQ(w->findChild<QListWidget*>("ListBox2")->font().family(), foundation::SymbolFontFamily);
  w->close();
  EXPECT_FALSE(view->isVisible());
  w = nullptr;
}

TEST_F(CycleChartTools, ThePointerAndTheClicksOnThePictureAreHeardByTheChartWindows) {
  testing_support::ScriptedPrompts prompts;
  prompts.Input(MoonModelFile());
  Press(w, "Открыть модель");
  auto* picture = w->findChild<QWidget*>("PaintBox1");
  testing_support::MessageProbe moved(foundation::MsgPointerMoved), clicked(foundation::MsgTimeClicked);
  const int y = picture->height() / 2;
  MoveMouse(picture, QPoint(picture->width() / 2, y));
  EXPECT_FALSE(moved.wparams.empty());
  EXPECT_FALSE(w->findChild<QLabel*>("Label3")->text().isEmpty());

  // A click marks a moment in the middle of the grid, and the chart in force there is chosen.
  const models::MarkedMoment& marked = run.State().models.marked_moment;
  const models::TFindDynamic& grid = *run.State().models.grid;
  ClickOn(picture, QPoint(picture->width() / 2, y));
  ASSERT_EQ(clicked.wparams.size(), 1u);
  EXPECT_NEAR(marked.Moment, (grid.StartTime + grid.EndTime) / 2, (grid.EndTime - grid.StartTime) / 50);
  EXPECT_EQ(marked.Bar, grid.TimeToNearestBar(marked.Moment));
  EXPECT_GE(w->findChild<QListWidget*>("ListBox1")->currentRow(), 0);

  // A drag over the left quarter marks its grid points and clears the moment.
  QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(picture->width() / 4, y));
  MoveMouse(picture, QPoint(2, y), Qt::LeftButton);
  QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(2, y));
  ASSERT_EQ(clicked.wparams.size(), 2u);
  EXPECT_EQ(marked.Moment, foundation::MissingValue);
  EXPECT_EQ(marked.Bar, -1);
  const int32_t n = grid.DynBarCount();
  EXPECT_LE(marked.RangeFirst, 1 + 4 * n / picture->width());
  EXPECT_NEAR(marked.RangeLast, n / 4, n / 50 + 1);
}

TEST_F(CycleChartTools, TheEditorMakesANewEventAndEditsOneInTheProgramsEventEditor) {
  testing_support::ScriptedPrompts prompts;
  prompts.Input(MoonModelFile());
  Press(w, "Открыть модель");
  WhenModal<bradley::TCIR_EditW>([](bradley::TCIR_EditW& editor) {
    auto* lines = editor.findChild<QListWidget*>("ListBox1");
    EXPECT_EQ(lines->font().family(), foundation::SymbolFontFamily);
    ASSERT_EQ(lines->count(), 1);
    const QString first = lines->item(0)->text();
    // "Ред." cancelled leaves the event as it was.
    WhenModal<models::TWW_EdEv>([](models::TWW_EdEv& e) { Press(&e, "Cancel"); });
    Press(&editor, "Ред.");
    EXPECT_EQ(lines->item(0)->text(), first);
    // "Новая" adds the event made in the editor with weight 1.
    WhenModal<models::TWW_EdEv>([](models::TWW_EdEv& e) { Press(&e, "OK"); });
    Press(&editor, "Новая");
    ASSERT_EQ(lines->count(), 2);
    EXPECT_TRUE(lines->item(1)->text().startsWith("1  ")) << lines->item(1)->text().toStdString();
    Press(&editor, "OK");
  });
  Press(w, "Редакция модели");
  EXPECT_EQ(w->History().Events.Count(), 2);
  EXPECT_DOUBLE_EQ(w->History().Events.ItemRef(1).Weight, 1);
}

}  // namespace
