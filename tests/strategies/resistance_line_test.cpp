// The resistance line: held in moments and prices read from the chart's pixels, and drawn back
// through the same moments and prices whatever the chart's view.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "models_test_support.h"
#include "strategies/resistance_line.h"

namespace {

using strategies::ChartMapping;
using strategies::TResistanceLineElement;

// The pixels of colour C in a picture.
std::vector<QPoint> PixelsOf(const QImage& Picture, QColor C) {
  std::vector<QPoint> out;
  for (int y = 0; y < Picture.height(); ++y)
    for (int x = 0; x < Picture.width(); ++x)
      if (Picture.pixelColor(x, y) == C) out.emplace_back(x, y);
  return out;
}

QImage Drawn(const TResistanceLineElement& Line, const ChartMapping& Chart) {
  QImage picture(201, 101, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter p(&picture);
  Line.DrawLine(p, Chart);
  return picture;
}

TEST(ResistanceLine, PixelsBecomeMomentsAndPricesThatFollowTheView) {
  models_test::ModelFixture f;
  TResistanceLineElement line(*f.model, "");
  EXPECT_FALSE(line.HasLine());
  EXPECT_EQ(line.ScaleColumn, 5);
  const ChartMapping chart{{0, 0, 200, 100}, 10.0, 20.0, 50.0, 150.0};
  EXPECT_TRUE(PixelsOf(Drawn(line, chart), Qt::black).empty()) << "no line before the first press";

  // A press and release at the same pixel: a line of zero length.
  line.SetFromPixels(chart, 40, 25, 40, 25);
  EXPECT_DOUBLE_EQ(line.Time1, 12.0);
  EXPECT_DOUBLE_EQ(line.Time2, 12.0);
  EXPECT_DOUBLE_EQ(line.Price1, 125.0);
  EXPECT_DOUBLE_EQ(line.Price2, 125.0);

  // From (20, 100) to (100, 0): moments 11..15, prices 50..150.
  line.SetFromPixels(chart, 20, 100, 100, 0);
  EXPECT_DOUBLE_EQ(line.Time1, 11.0);
  EXPECT_DOUBLE_EQ(line.Time2, 15.0);
  EXPECT_DOUBLE_EQ(line.Price1, 50.0);
  EXPECT_DOUBLE_EQ(line.Price2, 150.0);

  // The chart zoomed to half its span (moments 10..15, prices 50..150): the same prices at the
  // new pixels, the far end now at the right edge.
  const ChartMapping zoomed{{0, 0, 200, 100}, 10.0, 15.0, 50.0, 150.0};
  line.Width = 1;
  const std::vector<QPoint> pixels = PixelsOf(Drawn(line, zoomed), Qt::black);
  ASSERT_FALSE(pixels.empty());
  auto has = [&](QPoint P) { return std::find(pixels.begin(), pixels.end(), P) != pixels.end(); };
  EXPECT_TRUE(has({40, 100}));
  EXPECT_TRUE(has({200, 0}));
  EXPECT_FALSE(has({100, 0}));

  // A flat view puts every point at the left or the bottom edge.
  const ChartMapping flat{{0, 0, 200, 100}, 10.0, 10.0, 50.0, 50.0};
  line.SetFromPixels(flat, 120, 30, 160, 70);
  EXPECT_DOUBLE_EQ(line.Time1, 10.0);
  EXPECT_DOUBLE_EQ(line.Price2, 50.0);
}

TEST(ResistanceLine, TheLinesPenIsItsColourAndWidth) {
  models_test::ModelFixture f;
  TResistanceLineElement line(*f.model, "");
  const ChartMapping chart{{0, 0, 200, 100}, 0.0, 1.0, 0.0, 1.0};
  line.SetPoints(0.0, 0.5, 1.0, 0.5);
  line.Color = 0x0000FF;  // red, blue-green-red
  for (int width : {1, 5}) {
    line.Width = width;
    int rows = 0;
    const QImage picture = Drawn(line, chart);
    for (int y = 0; y < picture.height(); ++y) rows += picture.pixelColor(100, y) == QColor(255, 0, 0);
    EXPECT_EQ(rows, width);
  }
}

}  // namespace
