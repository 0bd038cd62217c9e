// The efficiency test window over the daily index with the new moons as the event: its opening,
// the pair chosen on the curve with the mouse, the details list and the lower chart, the events
// information it opens, the testing-interval strip and the messages it follows.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "eventtests/windows/efficiency_test_window.h"
#include "eventtests/windows/events_information_window.h"
#include "eventtests_test_support.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "prices/price_series_view.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using eventtests::NoOffset;
using eventtests::TSS_S34A;
using eventtests::TSS_S8_QV;
using eventtests_test::Bench;
using testing_support::Find;
using testing_support::Settle;

// Holds the bench, the context made from it and the new moon event. The context is initialised
// from the bench, so the bench must stay declared before it.
class EfficiencyWindow : public testing::Test {
 protected:
  void SetUp() override { b.ComputePositions(); }
  // Windows a test leaves open are deleted here, while the bench they work on still exists; the
  // members of the fixture are destroyed only after TearDown.
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<eventtests::EfficiencyTestWindow*>(w) || qobject_cast<TSS_S34A*>(w)) delete w;
  }
  // Opens the test of Event and lets its opening run.
  TSS_S8_QV* Open(const events::EventRecord& Event) {
    TSS_S8_QV* w = eventtests::ShowEfficiencyTest(Event, ctx, QFont(), nullptr);
    // The window finishes opening through the event loop, so its results can't be read before
    // this.
    Settle();
    w->grab();  // the curve is drawn: its points are known
    return w;
  }
  static QWidget* Curve(const eventtests::EfficiencyTestWindow* w) { return Find<QWidget>(w, "PaintBox1"); }
  static void Drag(QWidget* Box, QPoint From, QPoint To) {
    QTest::mousePress(Box, Qt::LeftButton, {}, From);
    QTest::mouseMove(Box, To);
    QTest::mouseRelease(Box, Qt::LeftButton, {}, To);
  }

  Bench b;
  eventtests::EfficiencyTestContext ctx = b.Context();
  // The last argument of 1 asks for the moment of the conjunction; with 0, as in later tests, the
  // event is a state that lasts while the two are within the 8 degrees.
  events::EventRecord newMoon = eventtests_test::Conjunction(0, 1, 8, 1);
};

TEST_F(EfficiencyWindow, APairChosenOnTheCurveListsTheOccurrencesAndGivesTheVerdict) {
  TSS_S8_QV* w = Open(newMoon);
  EXPECT_EQ(w->windowTitle(), "Efficiency Test");
  EXPECT_EQ(Find<QComboBox>(w, "ComboBox1")->currentText(), "Trade Days");
  EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit1")->maximum(), eventtests::MaxHalfWidth);
  // A reference to the window's own test, so the checks below see each change the mouse makes. It
  // must not be used once the window is closed.
  const eventtests::EfficiencyTest& t = w->Test();
  ASSERT_GE(t.Occurrences().size(), 14u);  // the new moons of the grid
  EXPECT_GT(t.MeanCount(0), 10);
  // Changes are measured from the occurrence itself, so the curve passes through zero at offset 0.
  EXPECT_EQ(t.MeanChange(0), 0);
  // The mouse need not hit a point exactly: three pixels off in both directions still finds one.
  ASSERT_NE(w->PointAt(w->CurvePoint(-2).x() + 3, w->CurvePoint(-2).y() - 3), NoOffset);

  // Dragged from right to left on purpose: the offsets come out in ascending order, -2 and then 5,
  // whatever the direction.
  Drag(Curve(w), w->CurvePoint(5), w->CurvePoint(-2));
  EXPECT_EQ(t.Offset1(), -2);
  EXPECT_EQ(t.Offset2(), 5);
  auto* details = Find<QListWidget>(w, "ListBox1");
  ASSERT_EQ(details->count(), static_cast<int>(t.PairList().size()));
  EXPECT_GT(details->count(), 10);
  EXPECT_EQ(details->item(0)->text().toStdString(), t.Details()[0]);
  EXPECT_GT(t.Ups() + t.Downs(), 0);
  EXPECT_EQ(Find<QLabel>(w, "Panel7")->text().toStdString(), t.VerdictText());
  // The timer's handler is called directly, so the lower chart and the buttons follow the
  // selection without a wait.
  w->Timer1Timer();
  EXPECT_EQ(w->LowerChartCaption(), "Price changes distr.");
  EXPECT_FALSE(Find<QSpinBox>(w, "SpinEdit2")->isVisible());
  EXPECT_TRUE(Find<QWidget>(w, "BitBtn3")->isEnabled());

  // The events information of the pair.
  TSS_S34A* info = w->BitBtn3Click();
  ASSERT_NE(info, nullptr);
  // The smaller offset of the pair becomes the purchase and the larger one the sale.
  EXPECT_EQ(info->Offsets().Buy, -2);
  EXPECT_EQ(info->Offsets().Sell, 5);
  EXPECT_EQ(info->Information().Points().size(), t.Occurrences().size());

  // An occurrence picked in the list, then back to the price chart around it.
  details->setCurrentRow(1);
  EXPECT_EQ(w->SelectedGridPoint(), b.model.TimeToBar(t.PairList()[1].EventTime));
  // This button drops the chosen pair, which brings the price chart back at the next timer call.
  Find<QToolButton>(w, "SpeedButton1")->click();
  EXPECT_EQ(t.Offset1(), NoOffset);
  w->Timer1Timer();
  EXPECT_EQ(w->LowerChartCaption(), "Price Chart");
  const QImage chart = Find<QWidget>(w, "PaintBox2")->grab().toImage();
  // Counts pure red pixels, leaving out the left fifth of the chart. More than a third of the
  // height is asked for, so that a few stray red pixels do not pass for the line.
  int red = 0;
  for (int y = 0; y < chart.height(); ++y)
    for (int x = chart.width() / 5; x < chart.width(); ++x) red += chart.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_GT(red, chart.height() / 3) << "the red line at the occurrence";

  // Closing keeps the half-width for the next window.
  Find<QSpinBox>(w, "SpinEdit1")->setValue(17);
  // Becomes null when the window is deleted, which happens in the event loop after close(); hence
  // Settle before the check.
  QPointer<TSS_S8_QV> alive(w);
  w->close();
  Settle();
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(eventtests::ReadEffTestHalfWidth(0), 17);
  TSS_S8_QV* next = Open(newMoon);
  // The new window takes the stored 17 both for its spin edit and for the calculation itself.
  EXPECT_EQ(Find<QSpinBox>(next, "SpinEdit1")->value(), 17);
  EXPECT_EQ(next->Test().N(), 17);
}

TEST_F(EfficiencyWindow, AClickOnOnePointListsItsOneBarMoves) {
  TSS_S8_QV* w = Open(newMoon);
  const QPoint p = w->CurvePoint(3);
  QTest::mouseClick(Curve(w), Qt::LeftButton, {}, p);
  // A click without a drag picks a single point and no pair, so the list fills but there are no
  // ups and downs to count.
  EXPECT_EQ(w->Test().Offset1(), NoOffset);
  EXPECT_GT(Find<QListWidget>(w, "ListBox1")->count(), 10);
  EXPECT_EQ(w->Test().Ups() + w->Test().Downs(), 0);
  // The hover names the offset.
  QTest::mouseMove(Curve(w), p);
  EXPECT_EQ(Find<QLabel>(w, "StaticText1")->text(), "3 after culminataion");
  EXPECT_TRUE(Find<QWidget>(w, "Panel11")->isVisible());
}

TEST_F(EfficiencyWindow, AStateEventShowsNotEnoughInfoAndTakesNoSelection) {
  TSS_S8_QV* w = Open(eventtests_test::Conjunction(0, 1, 8, 0));
  // A lasting state has no single moment to count from, so this form of the test finds no
  // occurrences and the curve area shows only its silver ground at the corner.
  EXPECT_TRUE(w->Test().Occurrences().empty());
  const QImage curve = Curve(w)->grab().toImage();
  EXPECT_EQ(curve.pixel(2, 2), qRgb(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(w->PointAt(curve.width() / 2, curve.height() / 2), NoOffset);
  QTest::mouseClick(Curve(w), Qt::LeftButton, {}, QPoint(curve.width() / 2, curve.height() / 2));
  EXPECT_EQ(Find<QListWidget>(w, "ListBox1")->count(), 0);
  w->Timer1Timer();
  EXPECT_FALSE(Find<QWidget>(w, "BitBtn3")->isEnabled());
  // The handler refuses by itself as well, returning null even when called past the disabled
  // button.
  EXPECT_EQ(w->BitBtn3Click(), nullptr);
}

TEST_F(EfficiencyWindow, ADraggedTestingIntervalCountsFromTheNextRecalculation) {
  TSS_S8_QV* w = Open(newMoon);
  const int before = w->Test().MeanCount(0);
  QWidget* strip = Find<QWidget>(w, "PaintBox3");
  // The drag starts in the middle and leaves the strip on the left: the start is held at the
  // model's first time, and the middle becomes the end.
  Drag(strip, QPoint(strip->width() / 2, 10), QPoint(-30, 10));  // begins left of the range
  EXPECT_EQ(w->Test().TestStart(), b.model.StartTime);
  EXPECT_LT(w->Test().TestEnd(), b.model.EndTime);
  EXPECT_EQ(w->Test().MeanCount(0), before) << "not before ReCalculate";
  const QImage bar = strip->grab().toImage();
  // The chosen half is green and the rest white, so the points at one quarter and three quarters
  // of the width lie on either side of the new end.
  EXPECT_EQ(bar.pixel(strip->width() / 4, 1), qRgb(0, 255, 0));
  EXPECT_EQ(bar.pixel(strip->width() * 3 / 4, 1), qRgb(255, 255, 255));
  testing_support::Click(w, "BitBtn1");
  EXPECT_LT(w->Test().MeanCount(0), before);
  testing_support::Click(w, "BitBtn2");  // All
  EXPECT_EQ(w->Test().TestEnd(), b.model.EndTime);
}

TEST_F(EfficiencyWindow, TheProfileEndsTheTestingIntervalAndTheMessagesAreFollowed) {
  prices::TimeSetView view(b.prices);
  // The model keeps a pointer to this local view, so it is taken away again at the end of the
  // test, before the view goes.
  b.model.SetPriceView(&view);
  foundation::PredictorProfileOptions options;
  foundation::TPredictorProfile profile(&b.model, options);
  // Set before the window opens: the interval must end at bar 200 from the start, without any
  // message.
  profile.SetTrainingEnd(b.At(200));
  ctx.Profile = &profile;
  TSS_S8_QV* w = Open(newMoon);
  EXPECT_EQ(w->Test().TestLastBar(), 200);
  EXPECT_EQ(w->Test().TestEnd(), b.At(200));
  // Puts the end back to the whole range, so that the 250 below can come only from the message.
  testing_support::Click(w, "BitBtn2");
  profile.SetTrainingEnd(b.At(250));
  w->OnMessage(foundation::MsgPredictorCommand, foundation::LearningIntervalMoved, 0);
  EXPECT_EQ(w->Test().TestEnd(), b.At(250));

  QPointer<TSS_S8_QV> alive(w);
  // New price data makes the results worthless: the window closes and deletes itself, as the null
  // pointer shows.
  w->OnMessage(foundation::MsgPriceDataReplaced, 1, 0);
  Settle();
  EXPECT_TRUE(alive.isNull());
  b.model.SetPriceView(nullptr);
}

// The knowledge base's form over an event that lasts: the Sun and the Moon within 8 degrees.
TEST_F(EfficiencyWindow, TheAstrologicalFormTakesEveryGridPointWhereALastingEventHolds) {
  const events::EventRecord near = eventtests_test::Conjunction(0, 1, 8, 0);
  eventtests::TSS_S8* w = eventtests::ShowEventEfficiencyTest(near, ctx, QFont(), nullptr);
  Settle();
  w->grab();
  EXPECT_EQ(w->windowTitle(), "Efficiency Test for Astrological Event");
  EXPECT_FALSE(Find<QComboBox>(w, "ComboBox1")->isVisible()) << "absolute time only";
  EXPECT_EQ(Find<QLabel>(w, "Label8")->text(), "C");
  const eventtests::EfficiencyTest& t = w->Test();
  // A day or two of the grid a month.
  ASSERT_GE(t.Occurrences().size(), 5u);
  for (const double m : t.Occurrences()) {
    // Each occurrence must be a grid point at which the model itself says the event holds.
    const int32_t bar = b.model.TimeToNearestBar(m);
    EXPECT_TRUE(b.model.EventHappensAt(bar, near, nullptr, b.Scan())) << bar;
  }
  EXPECT_GE(t.MeanCount(0), 3);
  // The mouse picks nothing on the curve and "Profit Info" stays disabled.
  Drag(Curve(w), w->CurvePoint(5), w->CurvePoint(-2));
  EXPECT_EQ(t.Offset1(), NoOffset);
  w->Timer1Timer();
  EXPECT_FALSE(Find<QPushButton>(w, "BitBtn3")->isEnabled());
  EXPECT_EQ(Find<QPushButton>(w, "BitBtn3")->text(), "Profit Info");

  // "Smoothed" at the next calculation.
  const double first = t.MeanChange(-10), last = t.MeanChange(10);
  // The tick alone changes nothing yet; the curve is smoothed by the recalculation that follows.
  testing_support::Click(w, "CheckBox2");
  testing_support::Click(w, "BitBtn1");
  EXPECT_EQ(t.MeanChange(-10), first);
  // Offsets -10 to 10 are 21 points, and the last one moves from the first value by only a 21st of
  // the raw difference: raw values 0 and 2.1 would give 0.1. The first point keeps its value.
  EXPECT_NEAR(t.MeanChange(10), first + (last - first) / 21, 1e-9);

  // The hidden "R": random moments, kept by the next "ReCalculate".
  auto* random = Find<QPushButton>(w, "BitBtn4");
  EXPECT_FALSE(random->isVisible());
  const std::vector<double> before = t.Occurrences();
  // The button is hidden, so its handler is called directly. The lists before and after are
  // copies, because the test's own list is replaced here.
  w->BitBtn4Click();
  const std::vector<double> moved = t.Occurrences();
  EXPECT_EQ(moved.size(), before.size());
  EXPECT_NE(moved, before);
  testing_support::Click(w, "BitBtn1");
  // A recalculation works on the random moments already drawn; it neither draws new ones nor
  // returns to those of the event.
  EXPECT_EQ(t.Occurrences(), moved);
}

}  // namespace
