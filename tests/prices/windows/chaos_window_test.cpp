// The chaos theory window on a known series: a random walk's gains give H near 0.5 and its level
// far above; the split at the pointer, the cleared diagram after an algorithm change, a series
// too short for a fit, the phase space with its lags (its trace filling the plot edge to edge on a
// real history), the index frames (the target's read at "Calculate", the phase frames' changes
// recalculating their own window only) and the close on replaced price data.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <random>
#include <string>

#include "foundation/program_files.h"
#include "foundation/screen_mapping.h"
#include "foundation/time_scale.h"
#include "prices/price_series.h"
#include "prices/windows/chaos_window.h"
#include "prices/windows/index_selector_frame.h"
#include "prices_test_support.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace prices;
using foundation::MissingValue;

class ChaosWindowTest : public ::testing::Test {
 protected:
  // N daily bars of a Gaussian random walk from 1000.
  void RandomWalk(int N) {
    std::mt19937 generator(7);
    std::normal_distribution<double> step(0, 5);
    std::vector<prices_test::BarSpec> bars;
    double c = 1000;
    for (int k = 0; k < N; ++k) {
      c += step(generator);
      bars.push_back({(k + 1) * foundation::OneDay, c, c + 1, c - 1, c});
    }
    prices_test::Fill(series, bars);
  }
  // The daily history of the fixture file.
  void LoadDaily() {
    prices_test::ScriptedImportDialogs dialogs;
    std::string bad;
    int32_t lines = 0;
    const foundation::Outcome r = series.LoadText(
        testing_support::TestDataPath("prices/daily_walk.csv"), 12, 0, 0, {1, 2, 3, 4, 5, 0, 0},
        bad, 150, lines, nullptr, nullptr, false, false, 0, false, false, false);
    ASSERT_TRUE(r.ok()) << r.message();
    series.Tick = foundation::OneDay;
  }
  TWW_QVMemoryStatus* Open() {
    window = ShowChaosTheory(series, {}, QFont());
    return window;
  }
  void TearDown() override { delete window.data(); }

  PriceRecords state;
  TTime_Set series{foundation::OneDay, state.Environment()};
  QPointer<TWW_QVMemoryStatus> window;
};

// The window's own control of that name, not the one of an index frame.
template <class Control>
Control* Own(const TWW_QVMemoryStatus* w, const char* name) {
  for (Control* c : w->findChildren<Control*>(name)) {
    const QWidget* up = c->parentWidget();
    while (up && up != w && !qobject_cast<const TFrame_Stock_Index*>(up)) up = up->parentWidget();
    if (up == w) return c;
  }
  return nullptr;
}

// The largest Y of the phase points.
double MaxY(const TWW_QVMemoryStatus& w) {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  w.PhasePoints().Bounds(minX, maxX, minY, maxY);
  return maxY;
}

QImage Paint(TWW_QVMemoryStatus& w, void (TWW_QVMemoryStatus::*paint)(QPainter&, int, int)) {
  QImage image(500, 300, QImage::Format_RGB32);
  QPainter p(&image);
  (w.*paint)(p, image.width(), image.height());
  return image;
}

int Pixels(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

TEST_F(ChaosWindowTest, HurstOfGainsAndOfLevelsAndTheSplitAtThePointer) {
  RandomWalk(1500);
  TWW_QVMemoryStatus& w = *Open();
  // Opening computes the target "Ln Gain": the walk's steps, without memory.
  const double gainsH = w.Diagram().H;
  EXPECT_NEAR(gainsH, 0.5, 0.12);
  EXPECT_EQ(w.Diagram().NullPoints.Count(), w.Diagram().Points.Count());
  EXPECT_EQ(w.Periodogram().size(), size_t(PeriodogramSize));
  EXPECT_GT(w.PresentValues().Count(), 1400);
  EXPECT_GT(Pixels(Paint(w, &TWW_QVMemoryStatus::PaintDiagram), qRgb(0, 255, 0)), 50);
  EXPECT_GT(Pixels(Paint(w, &TWW_QVMemoryStatus::PaintPeriodogram), qRgb(255, 0, 0)), 50);
  EXPECT_GT(Pixels(Paint(w, &TWW_QVMemoryStatus::PaintDistribution), qRgb(0, 128, 128)), 20);

  // The pointer inside the plotting area splits the diagram into two fits.
  const int width = 500;
  w.DiagramMouseMove(width / 2, width);
  EXPECT_EQ(w.SplitX(), width / 2);
  EXPECT_TRUE(w.LowerSplitText().startsWith("H(<period)=")) << w.LowerSplitText().toStdString();
  EXPECT_TRUE(w.UpperSplitText().startsWith("H(>period)=")) << w.UpperSplitText().toStdString();
  EXPECT_EQ(w.LowerFit().Count(), w.Diagram().Points.Count());
  EXPECT_GT(w.PeriodUnderMouse(), w.Diagram().ShortestPeriod);
  EXPECT_LT(w.PeriodUnderMouse(), w.Diagram().LongestPeriod);
  // Left of the plotting area (25 % of the width): no split, no texts.
  w.DiagramMouseMove(width / 10, width);
  EXPECT_EQ(w.SplitX(), -10000);
  EXPECT_TRUE(w.LowerSplitText().isEmpty());
  EXPECT_EQ(w.LowerFit().Count(), 0);

  // The closes themselves: a walk's level remembers everything.
  IndexDefinition close;
  close.Kind = IndexKindQuantity;
  close.Quantity = ColClose;
  w.SetTargetDefinition(close);
  ASSERT_TRUE(w.CalculateHurst());
  EXPECT_GT(w.Diagram().H, gainsH + 0.3);

  // Another algorithm clears the diagram until the next calculation; DFA then fits again.
  auto* algorithm = Own<QComboBox>(&w, "ComboBox1");
  ASSERT_NE(algorithm, nullptr);
  algorithm->setCurrentIndex(ChaosDetrendedFluctuation);
  EXPECT_EQ(w.Diagram().Points.Count(), 0);
  EXPECT_EQ(Pixels(Paint(w, &TWW_QVMemoryStatus::PaintDiagram), qRgb(0, 255, 0)), 0);
  testing_support::Click(Own<QPushButton>(&w, "BitBtn1"));
  EXPECT_GT(w.Diagram().H, 1.0) << "DFA of a random walk's level grows as n^1.5";
}

TEST_F(ChaosWindowTest, TooShortForAFitLeavesTheDiagramEmpty) {
  RandomWalk(20);
  TWW_QVMemoryStatus& w = *Open();
  EXPECT_EQ(w.Diagram().H, MissingValue);
  EXPECT_LE(w.Diagram().Points.Count(), 1);
  w.DiagramMouseMove(250, 500);
  EXPECT_EQ(w.SplitX(), -10000);
  EXPECT_TRUE(w.LowerSplitText().isEmpty());
  const QImage diagram = Paint(w, &TWW_QVMemoryStatus::PaintDiagram);
  EXPECT_EQ(Pixels(diagram, qRgb(255, 255, 255)), diagram.width() * diagram.height());
}

TEST_F(ChaosWindowTest, PhaseSpaceFollowsTheLagsAndTheTimeStrip) {
  RandomWalk(400);
  TWW_QVMemoryStatus& w = *Open();
  // Relative oscillators 5/100/100 against each other, Y 100 bars later.
  const int32_t points = w.PhasePoints().Count();
  EXPECT_GT(points, 100);
  EXPECT_LT(points, 400);
  const QImage phase = Paint(w, &TWW_QVMemoryStatus::PaintPhase);
  EXPECT_LT(Pixels(phase, qRgb(255, 255, 255)), phase.width() * phase.height());

  // The time strip picks the last bar at or before the moment under the pointer.
  w.TimeStripMouseMove(0, 400);
  EXPECT_EQ(w.SelectedBar(), 1);
  w.TimeStripMouseMove(399, 400);
  EXPECT_EQ(w.SelectedBar(), 400);

  auto* yLag = Own<QSpinBox>(&w, "SpinEdit1");
  ASSERT_NE(yLag, nullptr);
  yLag->setValue(0);
  EXPECT_GT(w.PhasePoints().Count(), points) << "a smaller lag loses fewer bars";
  yLag->setValue(5000);
  EXPECT_EQ(w.PhasePoints().Count(), 0);
  const QImage empty = Paint(w, &TWW_QVMemoryStatus::PaintPhase);
  EXPECT_EQ(Pixels(empty, qRgb(255, 255, 255)), empty.width() * empty.height());
}

// The phase trace (red to blue) is the only colour of the chart far from grey with little green.
// Its range is the pairs' bounds, so the trace fills the plotting area (20, 2, 98, 80 percent
// of the box) edge to edge and never leaves it.
void ExpectTraceFillsPlot(const QImage& image, const char* what) {
  const foundation::ScreenRect plot =
      foundation::PercentRect0({0, 0, image.width(), image.height()}, 20, 2, 98, 80);
  int outside = 0;
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.green() + 64 > std::max(c.red(), c.blue())) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      outside += x < plot.Left || x > plot.Right || y < plot.Top || y > plot.Bottom;
    }
  EXPECT_EQ(outside, 0) << what;
  EXPECT_NEAR(left, plot.Left, 1) << what;
  EXPECT_NEAR(right, plot.Right, 1) << what;
  EXPECT_NEAR(top, plot.Top, 1) << what;
  EXPECT_NEAR(bottom, plot.Bottom, 1) << what;
}

TEST_F(ChaosWindowTest, ThePhaseTraceFillsItsPlot) {
  LoadDaily();
  TWW_QVMemoryStatus& w = *Open();
  const struct {
    int YLag, XLag;
  } cases[] = {{100, 0}, {0, 0}, {0, 50}, {30, 7}};
  for (const auto& c : cases) {
    Own<QSpinBox>(&w, "SpinEdit1")->setValue(c.YLag);
    Own<QSpinBox>(&w, "SpinEdit2")->setValue(c.XLag);
    const std::string what = "Y lag " + std::to_string(c.YLag) + ", X lag " +
                             std::to_string(c.XLag);
    const QImage image = Paint(w, &TWW_QVMemoryStatus::PaintPhase);
    ExpectTraceFillsPlot(image, what.c_str());
  }
  // The closes (about 80) as X against an oscillator about 0: each axis keeps its own range.
  QTest::keyClick(testing_support::Find<QComboBox>(
                      testing_support::Find<TFrame_Stock_Index>(&w, "Frame_Stock_Index3"),
                      "ComboBox1"),
                  Qt::Key_Home);
  ExpectTraceFillsPlot(Paint(w, &TWW_QVMemoryStatus::PaintPhase), "X the closes");
}

TEST_F(ChaosWindowTest, TheIndexFramesOfTheWindow) {
  RandomWalk(600);
  TWW_QVMemoryStatus& w = *Open();
  QPointer<TWW_QVMemoryStatus> other = ShowChaosTheory(series, {}, QFont());
  const auto frame = [](TWW_QVMemoryStatus* host, const char* name) {
    return testing_support::Find<TFrame_Stock_Index>(host, name);
  };
  // The target frame opens on "Ln Gain" and is read at "Calculate": the closes instead.
  TFrame_Stock_Index* target = frame(&w, "Frame_Stock_Index1");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->KindText(), "Standard");
  const double gainsH = w.Diagram().H;
  testing_support::Find<QListWidget>(target, "ListBox1")->setCurrentRow(ColClose);
  EXPECT_EQ(w.Diagram().H, gainsH);
  testing_support::Click(Own<QPushButton>(&w, "BitBtn1"));
  EXPECT_GT(w.Diagram().H, gainsH + 0.3);

  // The closes (about 1000) as Y in place of an oscillator about 0; the other window's phase
  // space stays as it was.
  ASSERT_LT(MaxY(w), 500);
  ASSERT_LT(MaxY(*other), 500);
  TFrame_Stock_Index* y = frame(&w, "Frame_Stock_Index2");
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->KindText(), "Relative Price Oscillator");
  QTest::keyClick(testing_support::Find<QComboBox>(y, "ComboBox1"), Qt::Key_Home);
  EXPECT_EQ(y->KindText(), "Standard");
  EXPECT_GT(MaxY(w), 500);
  EXPECT_LT(MaxY(*other), 500);
  delete other.data();
}

TEST_F(ChaosWindowTest, ReplacedPriceDataClosesTheWindow) {
  RandomWalk(100);
  Open();
  window->OnMessage(foundation::MsgPriceDataReplaced, 0, 0);
  testing_support::Settle();
  EXPECT_TRUE(window.isNull());
}

}  // namespace
