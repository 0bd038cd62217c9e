// Interval selection as a user reaches it: Tools > Interval Selection over a calculated history,
// a rule chosen and "Выделить", "Отмена" back to the marks of the opening, and bars marked with
// a mouse drag over the picture; the marks stay with the model after OK.

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "mainwin/windows/main_form.h"
#include "program_fixture.h"
#include "strategies/windows/interval_selection_window.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

TEST(IntervalSelectionRoad, ARuleMarksTurnsUndoTakesThemBackAndADragMarksBars) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/h.csv", 300));
  run.Calculate();
  models::TFindDynamic& model = *run.State().models.grid;
  ASSERT_EQ(model.MarkedCount(), 0);
  WhenModal<strategies::TDD_Select>([&](strategies::TDD_Select& dialog) {
    ChooseItem(dialog.findChild<QComboBox*>("ComboBox2"), "Производная изменяется");
    Press(&dialog, "Выделить");
    const int32_t turns = model.MarkedCount();
    EXPECT_GT(turns, 20);  // a random walk turns every few days
    EXPECT_TRUE(dialog.findChild<QLabel*>("Label4")->text().contains(
        QString::fromUtf8(" интервалов ")));
    Press(&dialog, "Отмена");
    EXPECT_EQ(model.MarkedCount(), 0);

    QWidget* picture = dialog.findChild<QWidget*>("PaintBox1");
    const int y = picture->height() / 3;
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(0, y));
    QTest::mouseMove(picture, QPoint(picture->width() / 4, y));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(picture->width() / 2, y));
    ASSERT_EQ(model.MarkedCount(), 1);
    EXPECT_EQ(model.Marked(1).First, 1);
    EXPECT_NEAR(model.Marked(1).Last, model.DynBarCount() / 2, 2);
    Press(&dialog, "OK");
  });
  ChooseMenu(&run.Form(), {"Tools", "Interval Selection"});
  EXPECT_EQ(model.MarkedCount(), 1);
}

}  // namespace
