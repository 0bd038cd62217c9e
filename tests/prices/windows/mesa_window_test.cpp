// The MESA projection window over a small daily series: the fit of the closes (chosen in the
// index frame) at the training end continues a sum of sines, is drawn in red beyond the
// training end only, follows the order and the panel; an index change in one window's frame
// refits every open MESA window; fits that give no projection say why and draw nothing; the
// future moments stop at the model's end and skip non-trading ones; the close command and a
// user's close.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <numbers>

#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/edit_mask.h"
#include "prices/price_series.h"
#include "prices/price_series_view.h"
#include "prices/windows/mesa_window.h"
#include "prices_test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace prices;
using foundation::OneDay;

double Sines(int k) {
  double x = 1000;
  for (int j = 1; j <= 3; ++j) x += 10 * std::sin(2 * std::numbers::pi * k / (7.0 + 5.3 * j) + j) / j;
  return x;
}

class MesaWindowTest : public ::testing::Test {
 protected:
  // Bars k = 1..N one day apart with the close F(k).
  template <class F>
  void Series(int n, F f) {
    std::vector<prices_test::BarSpec> bars;
    for (int k = 1; k <= n; ++k) bars.push_back({k * OneDay, f(k), f(k) + 1, f(k) - 1, f(k)});
    prices_test::Fill(series, bars);
    series.Tick = OneDay;
  }
  TMM_Mesa* Open(std::function<bool(double)> nonTrading = {}) {
    MesaChartLinks links;
    links.ViewStart = &view_start;
    links.ViewEnd = &view_end;
    links.Chart = &chart;
    links.PanelBox = &panels;
    links.IsNonTradingMoment = std::move(nonTrading);
    window = ShowMesaProjection(series, profile, std::move(links), QFont());
    return window;
  }
  void TearDown() override { delete window.data(); }

  // The user picks the kind "Standard" in a window's frame: the bar quantity it shows, "Close".
  static void ChooseCloses(TMM_Mesa* w) {
    QTest::keyClick(testing_support::Find<QComboBox>(w, "ComboBox1"), Qt::Key_Home);
  }

  // Red pixels of the projection drawn over a 400 x 200 chart, and their leftmost column.
  int RedPixels(int* leftmost = nullptr) {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      window->DrawProjection(p, {0, 0, 399, 199}, 1);
    }
    int n = 0, left = 400;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == qRgb(255, 0, 0)) ++n, left = std::min(left, x);
    if (leftmost) *leftmost = left;
    return n;
  }

  PriceRecords state;
  TTime_Set series{OneDay, state.Environment()};
  prices_test::SeriesGrid model{series, 400, 30};
  foundation::PredictorProfileOptions options;
  foundation::TPredictorProfile profile{&model, options};
  double view_start = 0, view_end = 0;
  QWidget chart, panels;
  QPointer<TMM_Mesa> window;
};

TEST_F(MesaWindowTest, FitsTheClosesAtTheTrainingEndAndDrawsBeyondIt) {
  Series(200, Sines);
  profile.SetTrainingEnd(150 * OneDay);
  view_start = 100 * OneDay, view_end = 230 * OneDay;
  Open();
  EXPECT_EQ(window->windowTitle(), "Mesa Wavelet");
  EXPECT_EQ(window->ServePanel()->TitlePanel()->text(), "Mesa Wavelet");
  EXPECT_TRUE(window->IsServeButtonDown());
  EXPECT_EQ(window->TrainingEndBar(), 150);
  // The frame opens on the relative price oscillator of the closes, at order 15.
  EXPECT_EQ(window->Definition().Kind, IndexKindRelativeOscillator);
  ChooseCloses(window);
  ASSERT_EQ(window->Definition().Kind, IndexKindQuantity);
  ASSERT_EQ(window->Definition().Quantity, ColClose);
  EXPECT_EQ(window->Projection().size(), 15u);  // the order at opening

  // Three sines about a level follow a recurrence of order 7: the projection continues them.
  testing_support::Find<QSpinBox>(window, "SpinEdit1")->setValue(7);
  ASSERT_EQ(window->LastResult(), MesaFitResult::Projected);
  ASSERT_EQ(window->Projection().size(), 7u);
  for (int s = 1; s <= 7; ++s) EXPECT_NEAR(window->Projection()[s - 1], Sines(150 + s), 1e-4) << s;

  int left = 0;
  EXPECT_GT(RedPixels(&left), 0);
  // The first segment starts at bar 151, a day after the training end.
  EXPECT_GE(left, foundation::ValueToPixel(0, 399, view_start, view_end, 151 * OneDay) - 2);

  // The projection drawn beyond the last bar, in the model's future moments.
  profile.SetTrainingEnd(200 * OneDay);
  foundation::BroadcastToForms(foundation::MsgPredictorCommand,
                               foundation::PredictorRepaintCharts, 0);
  EXPECT_EQ(window->TrainingEndBar(), 200);
  EXPECT_EQ(window->TimeTable().size(), 230u);
  EXPECT_GE(RedPixels(&left), 1);
  EXPECT_GE(left, foundation::ValueToPixel(0, 399, view_start, view_end, 201 * OneDay) - 2);

  // Outside the viewed range, or with "Use" off, nothing is drawn.
  view_end = 200 * OneDay;
  EXPECT_EQ(RedPixels(), 0);
  testing_support::Click(window->ServePanel()->UseCheckBox());
  EXPECT_FALSE(window->IsUsed());
}

TEST_F(MesaWindowTest, AnIndexChangeInOneFrameRefitsEveryOpenWindow) {
  Series(120, Sines);
  profile.SetTrainingEnd(100 * OneDay);
  Open();
  QPointer<TMM_Mesa> other = ShowMesaProjection(series, profile, {}, QFont());
  ASSERT_EQ(other->TrainingEndBar(), 100);

  // Each keystroke in a period edit of the first window's frame refits both windows at the
  // training end of the moment; each keeps the index its own frame shows.
  profile.SetTrainingEnd(90 * OneDay);
  auto* ma1 = testing_support::Find<foundation::TLongEditMask>(window, "LongEditMask3");
  ma1->selectAll();
  QTest::keyClicks(ma1, "3");
  EXPECT_EQ(window->Definition().RpoWindow1, 3);
  EXPECT_EQ(window->TrainingEndBar(), 90);
  EXPECT_EQ(other->TrainingEndBar(), 90);
  EXPECT_EQ(other->Definition().RpoWindow1, 1);

  profile.SetTrainingEnd(80 * OneDay);
  ChooseCloses(other);
  EXPECT_EQ(window->TrainingEndBar(), 80);
  EXPECT_EQ(window->Definition().Kind, IndexKindRelativeOscillator);
  EXPECT_EQ(other->Definition().Kind, IndexKindQuantity);
  EXPECT_EQ(other->TrainingEndBar(), 80);
  delete other.data();
}

TEST_F(MesaWindowTest, FitsWithoutAProjectionSayWhyAndDrawNothing) {
  struct Case {
    const char* name;
    int bars;
    double (*close)(int);
    double trainingEnd;  // in days; 0: not set
    MesaFitResult result;
    const char* says;
  } cases[] = {
      {"period three", 60, [](int k) { return 1.0 + (k - 1) % 3; }, 60, MesaFitResult::Singular,
       "singular"},
      {"29 values", 40, Sines, 29, MesaFitResult::TooFewValues, "Fewer than 30"},
      {"no training end", 60, Sines, 0, MesaFitResult::NoTrainingEnd, "No training end"},
  };
  for (const Case& c : cases) {
    Series(c.bars, c.close);
    profile.SetTrainingEnd(c.trainingEnd > 0 ? c.trainingEnd * OneDay : foundation::MissingValue);
    view_start = 0, view_end = 100 * OneDay;
    Open();
    ChooseCloses(window);
    if (c.result == MesaFitResult::Singular)
      testing_support::Find<QSpinBox>(window, "SpinEdit1")->setValue(5);
    EXPECT_EQ(window->LastResult(), c.result) << c.name;
    EXPECT_TRUE(window->Projection().empty()) << c.name;
    EXPECT_TRUE(testing_support::Find<QLabel>(window, "InfoShape")->text().contains(c.says))
        << c.name;
    EXPECT_EQ(RedPixels(), 0) << c.name;
    delete window.data();
  }
}

TEST_F(MesaWindowTest, FutureMomentsStopAtTheModelsEndAndSkipNonTradingOnes) {
  Series(50, Sines);
  // Every seventh day from day 0 is not traded: 4 of the 30 future days (56, 63, 70, 77).
  Open([](double t) { return std::lround(t / OneDay) % 7 == 0; });
  const std::vector<double>& times = window->TimeTable();
  ASSERT_EQ(times.size(), 50u + 26u);
  EXPECT_DOUBLE_EQ(times[49], 50 * OneDay);
  EXPECT_NEAR(times[50], 51 * OneDay, 1e-12);
  EXPECT_NEAR(times.back(), 80 * OneDay, 1e-9);
}

TEST_F(MesaWindowTest, ClosesOnTheCloseCommandAndTellsTheOthersWhenTheUserCloses) {
  Series(60, Sines);
  profile.SetTrainingEnd(60 * OneDay);
  Open();
  QPointer<TMM_Mesa> second = ShowMesaProjection(series, profile, {}, QFont());
  EXPECT_NE(second->ProjectionColor(), window->ProjectionColor());
  QPointer<foundation::TEEServePanel> panel = window->ServePanel();

  // The user's close: the window and its panel go; the other window refits on the repaint.
  profile.SetTrainingEnd(50 * OneDay);
  window->close();
  testing_support::Settle();
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(panel.isNull());
  EXPECT_EQ(second->TrainingEndBar(), 50);

  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorCloseAll, 0);
  testing_support::Settle();
  EXPECT_TRUE(second.isNull());
}

}  // namespace
