// The resistance line as a user draws it: Tools > Resistance Lines over a calculated history,
// the window's button taking the main chart's mouse, a left-button drag on the chart setting the
// line, a colour and a width chosen in the window and seen on the main chart, and the closing
// of the window giving the chart its mouse back.

#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/colour.h"
#include "foundation/windows/predictor_form.h"
#include "mainwin/windows/main_form.h"
#include "program_fixture.h"
#include "strategies/windows/resistance_lines_window.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

TEST(ResistanceLinesRoad, ALineIsDrawnOnTheMainChartWithTheMouse) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/r.csv", 300));
  run.Calculate();
  ChooseMenu(&run.Form(), {"Tools", "Resistance Lines"});
  auto* window = TopWindow<strategies::TSS_Resist_Lines>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Plain(window->windowTitle()), "Line");
  EXPECT_FALSE(window->Line().HasLine());

  Press(window, "Draw the line on the main chart with the mouse");
  EXPECT_EQ(foundation::ChartMouseWindow(), window);
  QWidget* chart = testing_support::Find<QWidget>(&run.Form(), "PaintBoxM");
  chart->repaint();
  const int w = chart->width(), h = chart->height();
  QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(w / 4, h / 4));
  QTest::mouseMove(chart, QPoint(w / 3, h / 3));
  QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(w / 2, h / 2));
  const strategies::TResistanceLineElement& line = window->Line();
  ASSERT_TRUE(line.HasLine());
  EXPECT_LT(line.Time1, line.Time2);
  EXPECT_GT(line.Price1, line.Price2);  // from higher up to lower down

  // A colour of the grid and the width 5: the main chart draws the line in them.
  QWidget* colours = testing_support::Find<QWidget>(window, "ColorGrid1");
  ClickOn(colours, QPoint(colours->width() * 5 / 16, colours->height() / 4));
  TypeInto(testing_support::Find<QSpinBox>(window, "SpinEdit1"), "5");
  EXPECT_EQ(line.Width, 5);
  const QColor wanted = foundation::BgrToQColor(line.Color);
  auto pixels = [&] {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    run.Form().DrawChart(p, {0, 0, w - 1, h - 1});
    p.end();
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) n += picture.pixelColor(x, y) == wanted;
    return n;
  };
  const int drawn = pixels();

  // Closing the window takes the line away and gives the chart its mouse back.
  window->close();
  Wait();
  EXPECT_EQ(foundation::ChartMouseWindow(), nullptr);
  // The line was 5 pixels wide across a quarter of the chart's width at least.
  EXPECT_GT(drawn - pixels(), 5 * w / 4);
}

}  // namespace
