#include "mainwin/windows/golden_mean_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <tuple>

#include "program_fixture.h"
#include "foundation/message_codes.h"
#include "foundation/windows/broadcast.h"
#include "platform/program_folder.h"
#include "strategies/strategy_elements.h"
#include "strategies/windows/strategy_dialog.h"
#include "support/window_test_support.h"

namespace {

using testing_support::Click;
using testing_support::Find;

// The analyzer over a daily history of 400 bars, the grid one point per bar; Sun, Moon and the
// planets stand still except for Mars, which is never asked.
class GoldenMeanWindow : public testing::Test {
 protected:
  GoldenMeanWindow() {
    EXPECT_TRUE(platform::SeedProgramFolder());
    program_test::OpenHistoryThroughDialog(
        state, program_test::WriteDailyHistory("TIME_SET/g.csv", 400));
    prices::TTime_Set& s = model.Prices();
    EXPECT_TRUE(model.AllocateBars(s.Count(), 0).ok());
    model.SetGridSpan(s.Bar(1).Time, s.Bar(s.Count()).Time);
    mainwin::GoldenMeanContext c;
    c.Model = &model;
    c.Levels = &levels;
    c.Pointer = &pointer;
    c.Longitude = [](int, double) { return 0.0; };
    w = std::make_unique<mainwin::TSS_Dorwin>(c);
    w->resize(1000, 600);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    box = Find<QWidget>(w.get(), "PaintBox1");
    box->repaint();
  }
  // A point of the chart area at fractions of its width and height.
  QPoint At(double fx, double fy) const {
    const QRect c = w->ChartRect();
    return {c.left() + static_cast<int>(fx * c.width()), c.top() + static_cast<int>(fy * c.height())};
  }
  void Drag(Qt::MouseButton button, QPoint from, QPoint to) {
    QTest::mousePress(box, button, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, box->mapToGlobal(to), Qt::NoButton, button, {});
    QApplication::sendEvent(box, &move);
    QTest::mouseRelease(box, button, {}, to);
  }

  app::ProgramState state;
  mainwin::ModelObject& model = *state.mainwin.model;
  mainwin::ChartPointer& pointer = state.mainwin.chart_pointer;
  mainwin::ProportionLevelTable levels;
  std::unique_ptr<mainwin::TSS_Dorwin> w;
  QWidget* box = nullptr;
};

TEST_F(GoldenMeanWindow, OpensOnTheWholeGridWithFourLevelsAndEveryBarListed) {
  EXPECT_EQ(w->windowTitle().isEmpty(), false);
  EXPECT_EQ(w->FirstBar(), 1);
  EXPECT_EQ(w->LastBar(), 400);
  auto* list = Find<QListWidget>(w.get(), "CheckListBox1");
  ASSERT_EQ(list->count(), 33);
  EXPECT_EQ(list->item(3)->checkState(), Qt::Checked);
  EXPECT_EQ(list->item(4)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Find<QListWidget>(w.get(), "ListBox1")->count(), 400);
  EXPECT_EQ(Find<QListWidget>(w.get(), "ListBox2")->count(), 400);
  EXPECT_TRUE(Find<QPushButton>(w.get(), "BitBtn4")->isHidden());
  EXPECT_FALSE(w->Construction().Exists());
}

TEST_F(GoldenMeanWindow, ViewButtonsKeepFiveBarsAndTheGridEnds) {
  enum { Whole, Widen, Narrow, Later, Earlier };
  for (int i = 0; i < 100; ++i) w->ViewButton(Narrow);
  const int span = w->LastBar() - w->FirstBar();
  EXPECT_GE(span, 5);
  EXPECT_LE(span, 8);  // below 9 bars apart a narrowing takes nothing off
  const int first = w->FirstBar();
  w->ViewButton(Widen);
  EXPECT_EQ(w->FirstBar(), first - 1);
  EXPECT_EQ(w->LastBar() - w->FirstBar(), span + 2);

  w->ViewButton(Whole);
  EXPECT_EQ(w->LastBar(), 400);
  for (int i = 0; i < 1000; ++i) w->ViewButton(Earlier);
  EXPECT_EQ(w->FirstBar(), 1);
  EXPECT_EQ(w->LastBar(), 6);
  w->ViewButton(Later);
  EXPECT_EQ(w->FirstBar(), 2);
  EXPECT_EQ(w->LastBar(), 7);
}

TEST_F(GoldenMeanWindow, AConstructionDraggedAndReadBackAsRatios) {
  Drag(Qt::LeftButton, At(0.2, 0.8), At(0.6, 0.3));
  const mainwin::ProportionConstruction& c = w->Construction();
  ASSERT_TRUE(c.Exists());
  EXPECT_LT(c.T0, c.T1);
  EXPECT_LT(c.P0, c.P1);  // the second point stands higher
  // The pointer on the second point reads ratio 1 both ways.
  QTest::mouseMove(box, At(0.6, 0.3));
  EXPECT_EQ(Find<QLabel>(w.get(), "Label4")->text(), "   1.00000");
  EXPECT_EQ(Find<QLabel>(w.get(), "Label5")->text(), "   1.00000");
  EXPECT_EQ(pointer.PointerMoment, c.T1);

  // A right-button drag moves both points by the same travel.
  const double length = c.T1 - c.T0;
  Drag(Qt::RightButton, At(0.5, 0.5), At(0.55, 0.5));
  EXPECT_GT(c.T0, 0);
  EXPECT_NEAR(c.T1 - c.T0, length, length * 0.01);

  // A zoom drag takes the middle half of the grid and forgets the point pixels.
  Click(w.get(), "SpeedButton6");
  Drag(Qt::LeftButton, At(0.25, 0.5), At(0.75, 0.5));
  EXPECT_NEAR(w->FirstBar(), 100, 2);
  EXPECT_NEAR(w->LastBar(), 300, 2);
  QTest::mouseMove(box, At(0.5, 0.5));
  EXPECT_EQ(Find<QLabel>(w.get(), "Label4")->text(), "");
}

TEST_F(GoldenMeanWindow, LevelsAddedAndTheCalculator) {
  testing_support::AnswerModal<mainwin::TSS_S35Add>([](mainwin::TSS_S35Add& d) {
    Find<QDoubleSpinBox>(&d, "NumInp1")->setValue(1.3);
    Click(&d, "BitBtn1");
  });
  Click(w.get(), "BitBtn1");
  auto* list = Find<QListWidget>(w.get(), "CheckListBox1");
  EXPECT_EQ(list->item(18)->text(), " 1.3000");
  EXPECT_EQ(list->item(18)->checkState(), Qt::Checked);
  EXPECT_EQ(levels.Levels[18].Ratio, 1.3);

  auto* points = Find<QListWidget>(w.get(), "ListBox2");
  points->setCurrentRow(9);
  const double close = model.Prices().Bar(10).Close();
  EXPECT_EQ(Find<QDoubleSpinBox>(w.get(), "NumInp3")->value(), std::round(close * 1e5) / 1e5);
  QTest::qWait(350);  // the timer enables the copy buttons while a bar is chosen
  EXPECT_TRUE(Find<QToolButton>(w.get(), "SpeedButton1")->isEnabled());
  Click(w.get(), "SpeedButton1");
  Find<QDoubleSpinBox>(w.get(), "NumInp2")->setValue(100);
  Find<QDoubleSpinBox>(w.get(), "NumInp1")->setValue(200);
  Click(w.get(), "BitBtn8");
  const QStringList lines = Find<QPlainTextEdit>(w.get(), "Memo1")->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 5);  // the four levels ticked at first and the one added
  EXPECT_EQ(lines[0], "0.618 :    161.8000");
  EXPECT_EQ(lines[4], " 1.3000 :    230.0000");

  // A bar of the data list as the first point.
  Find<QListWidget>(w.get(), "ListBox1")->setCurrentRow(19);
  Click(w.get(), "BitBtn6");
  EXPECT_EQ(w->Construction().T0, model.Prices().Bar(20).Time);
  EXPECT_EQ(w->Construction().P0, model.Prices().Bar(20).Close());
}

// The analyzer of the running program, with the strategy table to hand its construction to.
class GoldenMeanWithStrategy : public GoldenMeanWindow {
 protected:
  GoldenMeanWithStrategy() {
    mainwin::GoldenMeanContext c;
    c.Model = &model;
    c.Levels = &levels;
    c.Pointer = &pointer;
    c.Longitude = [](int, double) { return 0.0; };
    c.Strategies = &state.strategies;
    c.Grid = state.models.grid.get();
    w = std::make_unique<mainwin::TSS_Dorwin>(c);
    w->resize(1000, 600);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    box = Find<QWidget>(w.get(), "PaintBox1");
    box->repaint();
  }
};

TEST_F(GoldenMeanWithStrategy, HandsItsConstructionAndTickedLevelsToTheStrategyTable) {
  Drag(Qt::LeftButton, At(0.2, 0.8), At(0.6, 0.3));
  const mainwin::ProportionConstruction c = w->Construction();
  ASSERT_TRUE(c.Exists());
  QTest::qWait(350);  // the timer enables "Strategy" once a construction exists
  ASSERT_TRUE(Find<QPushButton>(w.get(), "BitBtn4")->isEnabled());

  testing_support::AnswerModal<strategies::TSS_S31>([](strategies::TSS_S31& d) {
    EXPECT_EQ(d.Value().Name, "Dorwin Gold Mean");
    Click(&d, "BitBtn1");
  });
  Click(w.get(), "BitBtn4");
  const auto* e =
      dynamic_cast<const strategies::TDorwinProportionElement*>(state.strategies.table.At(1));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ScaleColumn, 3);
  EXPECT_EQ(std::tuple(e->Time1, e->Time2, e->Price1, e->Price2),
            std::tuple(c.T0, c.T1, c.P0, c.P1));
  EXPECT_TRUE(e->PriceLines);   // "Линии цены" starts checked
  EXPECT_FALSE(e->TimeLines);
  for (int k = 0; k < strategies::NumProportionLevels; ++k) {
    EXPECT_EQ(e->LevelShown[static_cast<size_t>(k)], w->Ticks()[static_cast<size_t>(k)]) << k;
    EXPECT_EQ(e->Levels[static_cast<size_t>(k)].Caption, levels.Levels[static_cast<size_t>(k)].Name) << k;
  }
  // With "Стратегия" checked, an element another window sends is on the chart at once.
  Find<QCheckBox>(w.get(), "CheckBox4")->setChecked(true);
  QApplication::processEvents();
  const QImage before = box->grab().toImage();
  auto other = std::make_unique<strategies::TDorwinProportionElement>(*state.models.grid, "Other");
  const prices::TTime_Set& s = model.Prices();
  other->SetLevels(true, true, s.Bar(40).Time, s.Bar(90).Time, s.Bar(40).Close() * 0.9,
                   s.Bar(90).Close() * 1.1, e->Levels, e->LevelShown);
  state.strategies.table.Store(2, std::move(other));
  foundation::BroadcastToForms(foundation::MsgStrategyChanged, 0, 0);
  QApplication::processEvents();
  EXPECT_NE(box->grab().toImage(), before);
}

}  // namespace
