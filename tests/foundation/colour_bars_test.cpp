#include <gtest/gtest.h>

#include <QImage>
#include <limits>
#include <QPainter>

#include "foundation/colour_bars.h"
#include "foundation/combo_item_painters.h"

using namespace foundation;

namespace {

constexpr int32_t kRed = 0x0000FF;  // blue-green-red values
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;

QImage Canvas(int w, int h, QColor fill = Qt::white) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

// The pixel as a blue-green-red value.
int32_t Pixel(const QImage& img, int x, int y) {
  const QRgb p = img.pixel(x, y);
  return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
}

// Bars 0..10 over a 100 x 100 rectangle, 3 colour steps, base 0.
ColorBarsPainter TenBars(double min, double max, int32_t up_base, int32_t up, int32_t down_base,
                         int32_t down) {
  ColorBarsPainter p;
  EXPECT_TRUE(ColorBarsInit(p, 0, 10, min, max, 0, ScreenRect{0, 0, 100, 100}, up_base, up,
                            down_base, down, 3));
  return p;
}

// A picture drawn by draw on a canvas filled with white.
template <typename F>
QImage Drawn(int w, int h, F&& draw) {
  QImage img = Canvas(w, h);
  QPainter painter(&img);
  draw(painter);
  painter.end();
  return img;
}

}  // namespace

TEST(ColorBarsInit, ScaleWidthAndSteps) {
  ColorBarsPainter p;
  struct Case {
    int32_t first, last, width, steps;
    int32_t column_width, kept_steps;
  };
  const Case cases[] = {
      {0, 10, 100, 100, 11, 73},  // 10 pixels a bar, widened by one above 2
      {0, 20, 10, 1, 1, 3},       // half a pixel rounds to 0, which becomes 1
      {0, 10, 20, 27, 2, 27},
      {5, 6, 300, 5, 301, 5},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ColorBarsInit(p, c.first, c.last, 0, 10, 0, ScreenRect{0, 0, c.width, 100}, kBlack,
                              kRed, kBlack, kBlue, c.steps));
    EXPECT_EQ(p.ColumnWidth, c.column_width);
    EXPECT_EQ(p.Steps, c.kept_steps);
  }
  ASSERT_TRUE(ColorBarsInit(p, 0, 10, -5, 15, 0, ScreenRect{0, 10, 100, 110}, kBlack, kRed, kBlack,
                            kBlue, 4));
  EXPECT_EQ(p.BaseY, 85);  // a quarter of the way up from the bottom
  EXPECT_EQ(p.UpRamp[0], kBlack);
  EXPECT_EQ(p.UpRamp[4], kRed);
  EXPECT_EQ(p.DownRamp[4], kBlue);
  EXPECT_EQ(p.UpRamp[2], 0x000080);  // 127.5 rounds to even

  ASSERT_TRUE(ColorBarsInit(p, 0, 10, 3, 3, 3, ScreenRect{0, 0, 100, 100}, kBlack, kRed, kBlack,
                            kBlue, 4));
  EXPECT_EQ(p.Max, 4.0);
}

TEST(ColorBarsInit, AnEmptyBarRangeDrawsNothing) {
  ColorBarsPainter p;
  EXPECT_FALSE(ColorBarsInit(p, 5, 5, 0, 10, 0, ScreenRect{0, 0, 100, 100}, kBlack, kRed, kBlack,
                             kBlue, 10));
  QImage img = Canvas(100, 100);
  const QImage before = img;
  QPainter painter(&img);
  ColorBarsDrawColumn(p, painter, 5, 0, 8, 100);
  ColorBarsDrawTwoSided(p, painter, 5, 8);
  painter.end();
  EXPECT_EQ(img, before);
}

TEST(ColorBarsDrawColumn, StepsClimbFromTheBaseColour) {
  // Values 0..10 over rows 100..0: one pixel per 0.1.
  const ColorBarsPainter p = TenBars(0, 10, kBlack, kRed, kBlack, kBlue);
  const QImage img = Drawn(100, 100, [&](QPainter& c) { ColorBarsDrawColumn(p, c, 5, 0, 10, 100); });
  // Centre 50, half width Round(11 * 1.5 / 2) = 8: pixels 42..57. Value 10 fills the height in
  // Steps + 1 = 4 steps of 25 rows, from the base colour to the end colour.
  struct Case {
    int x, y;
    int32_t colour;
  };
  const Case cases[] = {{41, 95, kWhite}, {42, 95, kBlack}, {57, 95, kBlack}, {58, 95, kWhite},
                        {50, 75, kBlack}, {50, 0, kRed}};
  for (const Case& c : cases) EXPECT_EQ(Pixel(img, c.x, c.y), c.colour) << c.x << "," << c.y;
  EXPECT_EQ(Pixel(img, 50, 74), Pixel(img, 50, 51));  // one step
  EXPECT_NE(Pixel(img, 50, 74), kBlack);
}

TEST(ColorBarsDrawColumn, BaseValueDrawsNothingAndBelowUsesTheLowerRamp) {
  const ColorBarsPainter p = TenBars(-10, 10, kBlack, kRed, kBlack, kBlue);  // base row 50
  EXPECT_EQ(Drawn(100, 100, [&](QPainter& c) { ColorBarsDrawColumn(p, c, 5, 0, 0, 100); }),
            Canvas(100, 100));
  const QImage img = Drawn(100, 100, [&](QPainter& c) { ColorBarsDrawColumn(p, c, 5, 0, -10, 100); });
  EXPECT_EQ(Pixel(img, 50, 49), kWhite);  // nothing above the base
  EXPECT_EQ(Pixel(img, 50, 51), kBlack);
  EXPECT_EQ(Pixel(img, 50, 99), kBlue);
}

TEST(ColorBarsDrawColumn, FadedAndCombinedColumns) {
  const ColorBarsPainter p = TenBars(0, 10, kRed, kRed, kRed, kRed);
  const QImage faded = Drawn(100, 100, [&](QPainter& c) { ColorBarsDrawColumn(p, c, 2, 0, 10, 50); });
  EXPECT_EQ(Pixel(faded, 20, 50), 0x7F7FFF);  // half way to white, 127.5 rounding to even

  // AND mode: red over green gives black where they overlap, red over white stays red.
  const QImage mixed = Drawn(100, 100, [&](QPainter& c) {
    c.fillRect(QRect(0, 0, 50, 100), QColor(0, 255, 0));
    ColorBarsDrawColumn(p, c, 5, 1, 10, 100);
  });
  EXPECT_EQ(Pixel(mixed, 45, 50), kBlack);
  EXPECT_EQ(Pixel(mixed, 55, 50), kRed);
  EXPECT_EQ(Pixel(mixed, 5, 50), kGreen);
}

TEST(ColorBarsDrawColumn, ValuesBeyondTheScaleStayInsideTheRamp) {
  const ColorBarsPainter p = TenBars(0, 10, kBlack, kRed, kBlack, kBlue);
  const QImage img = Drawn(100, 100, [&](QPainter& c) {
    ColorBarsDrawColumn(p, c, 5, 0, 12, 100);  // 20 % above the scale
    ColorBarsDrawColumn(p, c, 8, 0, 1e10, 100);
    ColorBarsDrawColumn(p, c, 3, 0, std::numeric_limits<double>::quiet_NaN(), 100);
  });
  EXPECT_EQ(Pixel(img, 50, 0), kRed);  // the last step keeps the end colour
  EXPECT_EQ(Pixel(img, 50, 99), kBlack);
  EXPECT_EQ(Pixel(img, 80, 99), kBlack);
  EXPECT_EQ(Pixel(img, 30, 99), kWhite);
}

TEST(ColorBarsHalfColumns, SidesAndTwoSidedWidth) {
  const ColorBarsPainter p = TenBars(0, 10, kRed, kRed, kRed, kRed);
  const QImage img = Drawn(100, 100, [&](QPainter& c) {
    ColorBarsDrawHalfColumn(p, c, 2, 255, 5);  // right of x = 20, 8 wide
    ColorBarsDrawHalfColumn(p, c, 5, 1, 5);    // left of x = 50
    ColorBarsDrawHalfColumn(p, c, 9, 7, 5);    // no such side
    ColorBarsDrawTwoSided(p, c, 7, 5);         // from x = 70, 11 wide
  });
  const std::pair<int, int32_t> row90[] = {{19, kWhite}, {20, kRed},   {27, kRed},   {28, kWhite},
                                           {42, kRed},   {50, kWhite}, {69, kWhite}, {70, kRed},
                                           {80, kRed},   {81, kWhite}, {90, kWhite}};
  for (const auto& [x, colour] : row90) EXPECT_EQ(Pixel(img, x, 90), colour) << x;
}

TEST(GradientFill, PartAndDirection) {
  QImage img = Canvas(100, 20);
  QPainter painter(&img);
  GradientFillHorizontal(painter, ScreenRect{0, 0, 100, 10}, kBlack, kRed, 10, 0, 1, 0.5, 0);
  GradientFillHorizontal(painter, ScreenRect{0, 10, 100, 20}, kBlack, kRed, 10, 0, 1, 0, 1);
  painter.end();
  EXPECT_EQ(Pixel(img, 0, 5), kBlack);   // the first step is colour 1
  EXPECT_NE(Pixel(img, 49, 5), kWhite);  // half of 101 pixels: 50
  EXPECT_EQ(Pixel(img, 51, 5), kWhite);
  // Mode 1 grows from the right with the ends exchanged: the value at Min fills it all.
  EXPECT_EQ(Pixel(img, 99, 15), kBlack);
  EXPECT_NE(Pixel(img, 0, 15), kWhite);

  QImage v = Canvas(10, 100);
  const QImage blank = v;
  QPainter pv(&v);
  GradientFillVertical(pv, ScreenRect{0, 0, 10, 100}, kBlack, kBlue, 200, 2, 2, 1, 0);  // Max = Min
  pv.end();
  EXPECT_EQ(v, blank);
  QPainter pv2(&v);
  GradientFillVertical(pv2, ScreenRect{0, 0, 10, 100}, kBlack, kBlue, 200, 0, 1, 1, 0);
  pv2.end();
  EXPECT_EQ(Pixel(v, 5, 99), kBlack);  // from the bottom up
  EXPECT_EQ(Pixel(v, 5, 0), kBlue);   // steps limited to half the height: the end colour on top
}

TEST(ComboItemPainters, PicturesByItem) {
  QImage img = Canvas(200, 60);
  QPainter painter(&img);
  DrawArrowComboItem(painter, QRect(0, 0, 200, 20), 0, "Первый", false);
  DrawArrowComboItem(painter, QRect(0, 20, 200, 20), 1, "Second", true);
  DrawRangeComboItem(painter, QRect(0, 40, 60, 20), 1, false);
  painter.end();
  EXPECT_EQ(Pixel(img, 7, 10), 0x00FFFF);   // item 0: the yellow square
  EXPECT_EQ(Pixel(img, 10, 30), kRed);      // item 1: the arrow's stem
  EXPECT_EQ(Pixel(img, 190, 30), 0xFFA128); // highlighted background
  EXPECT_EQ(Pixel(img, 190, 10), kWhite);
  EXPECT_EQ(Pixel(img, 2, 50), kBlack);     // range item frame line
}
