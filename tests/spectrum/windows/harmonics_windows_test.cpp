// The harmonics box and the autocorrelation window as the analyzer fills them: the zoom buttons'
// ranges, the sum following the checked harmonics, a drag that zooms only past ten bars, the
// target line drawing its zeros as values, and the autocorrelation box cleared at every paint.

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <vector>

#include "spectrum/windows/autocorrelation_window.h"
#include "spectrum/windows/harmonics_box_window.h"
#include "spectrum/windows/spectrum_paint_box.h"
#include "spectrum_test_support.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace spectrum;
using testing_support::Find;

TEST(SpectrumHarmonicsBox, ZoomButtonsKeepTheRangeInsideTheGrid) {
  struct Case {
    int button;
    int first, last;
    int wantFirst, wantLast;
  };
  const int n = 1000;
  const std::vector<Case> cases = {
      {ZoomWider, 100, 200, 93, 207},     // 6.5 % of 100 each side
      {ZoomWider, 0, 999, 0, 999},        // already the whole grid
      {ZoomWider, 10, 12, 10, 12},        // at least one bar each side, but 4 apart: no change
      {ZoomNarrower, 100, 200, 106, 194},  // 6 % each side
      {ZoomNarrower, 100, 108, 100, 108},  // the step rounds to 0: nothing moves
      {ZoomNarrower, 100, 105, 100, 105},  // 5 bars apart stay
      {ZoomLater, 100, 200, 106, 206},
      {ZoomLater, 900, 999, 906, 999},    // the end stays at the last bar
      {ZoomEarlier, 100, 200, 94, 194},
      {ZoomEarlier, 0, 100, 0, 94},
      {ZoomLater, 50, 50, 50, 50},        // nothing to shift
      {ZoomFull, 300, 400, 0, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " " << c.first << ".." << c.last);
    int first = c.first, last = c.last;
    ZoomHarmonicsRange(c.button, n, first, last);
    EXPECT_EQ(first, c.wantFirst);
    EXPECT_EQ(last, c.wantLast);
  }
}

class HarmonicsBoxTest : public ::testing::Test {
 protected:
  HarmonicsBoxTest() : history(400, spectrum_test::SineCloses(30), false) {}
  void TearDown() override { delete box.data(); }

  // Two harmonics over the grid and a target of ones with the value 0 at bar 150 and -1 at bar 0.
  TSS_S29NN_Gr* Open() {
    box = new TSS_S29NN_Gr({history.model.get(), history.profile.get(), {}});
    const int n = history.model->DynBarCount();
    std::vector<double> a, b;
    for (int p = 0; p < n; ++p) {
      a.push_back(std::sin(p / 5.0));
      b.push_back(0.5 * std::cos(p / 9.0));
      box->TargetValues.Add(p == 150 ? 0 : p == 0 ? -1 : 1);
    }
    box->AddHarmonic(0x0000FF, "30 d  Ampl=60.00%", a);
    box->AddHarmonic(0xFF0000, "45 d  Ampl=40.00%", b);
    box->RecomputeSum();
    box->show();
    return box;
  }
  QImage Picture(int W = 800, int H = 400) {
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    box->Paint(p, W, H);
    return image;
  }

  spectrum_test::HistoryFixture history;
  QPointer<TSS_S29NN_Gr> box;
};

TEST_F(HarmonicsBoxTest, TheSumFollowsTheCheckedHarmonics) {
  Open();
  const auto& h = box->Harmonics();
  ASSERT_EQ(box->HarmonicSum.Count(), box->BarCount());
  EXPECT_NEAR(box->HarmonicSum.Get(77), h[0].Get(77) + h[1].Get(77), 1e-12);
  auto* list = Find<QListWidget>(box, "CheckListBox1");
  list->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_NEAR(box->HarmonicSum.Get(77), h[1].Get(77), 1e-12);
  // Nothing checked: the sum is 0 everywhere and the harmonics' area is not shaded.
  list->item(1)->setCheckState(Qt::Unchecked);
  for (int p : {0, 77, box->BarCount() - 1}) EXPECT_EQ(box->HarmonicSum.Get(p), 0);
  const QImage none = Picture();
  bool shaded = false;
  for (int y = 0; y < none.height() && !shaded; ++y)
    for (int x = 0; x < none.width() && !shaded; ++x) shaded = none.pixel(x, y) == qRgb(234, 230, 226);
  EXPECT_FALSE(shaded);
}

TEST_F(HarmonicsBoxTest, ADragZoomsOnlyPastTenBars) {
  Open();
  const int n = box->BarCount();
  ASSERT_EQ(box->LastBar, n - 1);
  auto* paint = Find<SpectrumPaintBox>(box, "PaintBox1");
  Picture(paint->width(), paint->height());  // the chart rectangle of the box's own size
  const foundation::ScreenRect chart = box->ChartRect();
  const auto xOf = [&](int bar) { return chart.Left + (chart.Right - chart.Left) * bar / (n - 1); };
  const auto drag = [&](int fromBar, int toBar) {
    QTest::mousePress(paint, Qt::LeftButton, {}, QPoint(xOf(fromBar), 50));
    QTest::mouseMove(paint, QPoint(xOf(toBar), 60));
    QTest::mouseRelease(paint, Qt::LeftButton, {}, QPoint(xOf(toBar), 60));
  };
  drag(100, 108);
  EXPECT_EQ(box->FirstBar, 0);
  EXPECT_EQ(box->LastBar, n - 1);
  drag(250, 100);  // from right to left
  EXPECT_NEAR(box->FirstBar, 100, 2);
  EXPECT_NEAR(box->LastBar, 250, 2);
}

TEST_F(HarmonicsBoxTest, AZeroOfTheTargetIsDrawnAsAValue) {
  Open();
  auto* list = Find<QListWidget>(box, "CheckListBox1");
  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
  const QImage image = Picture();
  const foundation::ScreenRect chart = box->ChartRect();
  const int n = box->BarCount();
  const int x = chart.Left + static_cast<int>(std::lround((chart.Right - chart.Left) * 150.0 / (n - 1)));
  // The upper area (the harmonics shown: its top 48 %) runs from -1 at its bottom to 1 at its
  // top; the target's 0 lies half way, and the line goes down to it at bar 150.
  const int top = chart.Top, bottom = chart.Top + static_cast<int>(std::lround((chart.Bottom - chart.Top) * 0.48));
  const int middle = (top + bottom) / 2;
  int lowestBlack = -1;
  for (int y = top; y <= bottom; ++y)
    if (qGray(image.pixel(x, y)) < 60) lowestBlack = y;
  EXPECT_NEAR(lowestBlack, middle, 3);
}

TEST(SpectrumAutocorrelation, EveryPaintClearsTheBox) {
  QPointer<TSS29N_AutoCorr> w = new TSS29N_AutoCorr;
  for (int k = 0; k < 100; ++k) w->Values.Add(std::cos(k / 6.0) * (100 - k));
  w->AxisMax = 100 * DayInCenturies;
  w->AxisUnit = 1;
  QImage image(500, 300, QImage::Format_RGB32);
  image.fill(Qt::green);
  {
    QPainter p(&image);
    w->Paint(p, image.width(), image.height());
  }
  int green = 0, dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      green += image.pixel(x, y) == qRgb(0, 255, 0);
      dark += qGray(image.pixel(x, y)) < 100;
    }
  EXPECT_EQ(green, 0);
  EXPECT_GT(dark, 300);  // the line and the axis are drawn
  delete w.data();
}

}  // namespace
