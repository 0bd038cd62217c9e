// The wavelet diagram's own behaviour: "Calculate" offered only for a frame whose maximum lies
// above its minimum, a map too large refused with a message and no crash, the filter blanking
// the cells at its threshold, and the cycles drawn at their periods.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <numbers>

#include "foundation/colour.h"
#include "spectrum/periodogram.h"
#include "spectrum/windows/wavelet_window.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace spectrum;
using testing_support::Find;

constexpr double Day = DayInCenturies;

WaveletInputs Sine(int N, double PeriodBars, int MaxDays) {
  WaveletInputs in;
  for (int i = 0; i < N; ++i) in.Series.push_back(std::sin(2 * std::numbers::pi * i / PeriodBars));
  in.SeriesEnd = (N - 1) * Day;
  in.Tick = Day;
  in.MinTicks = 10;
  in.Max = MaxDays;
  return in;
}

QImage Picture(TSS_S29N_Wavelet& W) {
  QImage image(800, 500, QImage::Format_RGB32);
  QPainter p(&image);
  W.PaintDiagram(p, image.width(), image.height());
  return image;
}

TEST(WaveletWindow, CalculateIsOfferedOnlyAboveTheMinimumPeriod) {
  TSS_S29N_Wavelet w;
  struct Case {
    int maxDays;
    bool offered;
  };
  for (const Case& c : {Case{10, false}, Case{9, false}, Case{11, true}}) {
    w.Fill(Sine(300, 20, c.maxDays));
    EXPECT_EQ(Find<QPushButton>(&w, "BitBtn1")->isEnabled(), c.offered) << c.maxDays;
  }
}

TEST(WaveletWindow, AMapOverTheLimitIsRefusedWithAMessage) {
  TSS_S29N_Wavelet w;
  w.Fill(Sine(7000, 20, 100));
  Find<QSpinBox>(&w, "SpinEdit1")->setValue(10000);  // 7,000 bars x 10,000 layers: 534 MB
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  w.BitBtn1Click();
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages().front().find("512 MB"), std::string::npos);
  EXPECT_FALSE(w.Map().Calculated);
  EXPECT_TRUE(w.Map().Amplitude.empty());
}

TEST(WaveletWindow, TheFilterBlanksCellsAtItsThresholdAndCyclesAreDrawn) {
  TSS_S29N_Wavelet w;
  WaveletInputs in = Sine(600, 30, 60);
  in.CycleDays = [] { return std::vector<double>{30, 5, 45}; };
  in.SelectedCycle = [] { return 2; };
  w.Fill(std::move(in));
  w.BitBtn1Click();
  ASSERT_TRUE(w.Map().Calculated);
  Find<QCheckBox>(&w, "CheckBox1")->setChecked(true);
  QImage image = Picture(w);
  const foundation::ScreenRect c = w.ChartRect();
  auto rowOf = [&](double Days) {
    return foundation::ValueToPixel(c.Bottom, c.Top, LayerPeriod(w.Map().Frame, 0),
                                    LayerPeriod(w.Map().Frame, w.Map().Layers - 1), Days * Day);
  };
  const int x = (c.Left + c.Right) / 2;
  EXPECT_EQ(QColor(image.pixel(x, rowOf(30))), QColor(Qt::white));
  EXPECT_EQ(QColor(image.pixel(x, rowOf(45))), QColor(Qt::yellow));  // the chosen cycle
  // The filter at the largest amplitude: every cell is at or below it, so all are silver.
  Find<QCheckBox>(&w, "CheckBox1")->setChecked(false);
  Find<QCheckBox>(&w, "CheckBox4")->setChecked(true);
  const QColor silver = foundation::BgrToQColor(foundation::ColorSilver);
  EXPECT_NE(QColor(Picture(w).pixel(x, rowOf(30))), silver);
  w.FilterBarClick(199, 200);
  EXPECT_DOUBLE_EQ(w.Map().AmplitudeThreshold, w.Map().AmplitudeMax);
  image = Picture(w);
  for (int y = c.Top + 2; y < c.Bottom - 2; y += 17) EXPECT_EQ(QColor(image.pixel(x, y)), silver) << y;
}

}  // namespace
