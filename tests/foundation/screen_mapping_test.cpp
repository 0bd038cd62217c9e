/*
 * Checks the chart geometry helpers against tables of inputs and expected results: values mapped
 * to pixels and cells, rectangles moved between frames, percent boxes, grid cells and blended
 * colours. The later tests cover the mouse line and the cross hair, which work in two steps.
 * DrawTrackLine and DrawTrackCross update a stored position and return the region to repaint,
 * while ToggleTrackLine and ToggleTrackCross invert the pixels at that position on a fresh copy of
 * the chart picture. The stored position is the state the two steps share, so the cached picture
 * itself stays unpainted between frames.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "foundation/screen_mapping.h"

using namespace foundation;

// The pixel is p1 plus the rounded value of (v - v1) * (p2 - p1) / (v2 - v1): for 400, 0, 0, 100
// and 25 that is 400 + 25 * -400 / 100 = 300. Where the quotient gives no usable number (equal
// ends, a result beyond int32_t, NaN) the answer is p1.
TEST(ScreenMapping, ValueToPixelRoundsHalvesToEvenAndFallsBackToP1) {
  struct Case {
    int32_t p1, p2;
    double v1, v2;
    long double v;
    int32_t expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {0, 100, 0, 10, 2.5, 25},
      {0, 1, 0, 2, 1, 0},            // 0.5 goes to 0
      {0, 3, 0, 2, 1, 2},            // 1.5 goes to 2
      {10, 20, 5, 5, 7, 10},         // V1 = V2
      {400, 0, 0, 100, 25, 300},     // upward values, downward pixels
      {-5, 5, -1, 1, -1, -5},
      {7, 2000000000, 0, 1, 10, 7},  // beyond 32 bits
      {7, 8, 0, 1, nan, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValueToPixel(c.p1, c.p2, c.v1, c.v2, c.v), c.expected)
        << c.p1 << " " << c.p2 << " " << c.v1 << " " << c.v2 << " " << static_cast<double>(c.v);
}

// Charts take the quick reading in double; it must give the pixel of the long double reading
// everywhere, at the halves too.
TEST(ScreenMapping, ValueToPixelAgreesWithTheLongDoubleReading) {
  // nearbyint rounds halves to even in the default rounding mode, and the subtractions are done in
  // long double, so the double rounding of the quick reading does not enter here.
  const auto reference = [](int32_t p1, int32_t p2, double v1, double v2, double v) {
    const long double q = (static_cast<long double>(v) - v1) * (static_cast<long double>(p2) - p1) /
                          (static_cast<long double>(v2) - v1);
    return static_cast<int32_t>(p1 + std::nearbyint(q));
  };
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  int halves = 0;
  for (int k = 0; k < 200000; ++k) {
    const int32_t p1 = static_cast<int32_t>(random() % 2000) - 500;
    const int32_t p2 = p1 + static_cast<int32_t>(random() % 4000) - 2000;
    // The factor runs from -0.4 to 0.6, so v2 may lie on either side of v1 and both directions of
    // the scale are tried.
    const double v1 = 1.0 + unit(random), v2 = v1 + (unit(random) - 0.4) * 1e-3;
    // The factor 1.2 lets v run past v2 by up to a fifth of the range, so pixels beyond p2 are
    // compared too.
    double v = v1 + (v2 - v1) * unit(random) * 1.2;
    if (k % 2 && p2 != p1) {
      // A value whose pixel lies at a half, or a unit in the last place beside it.
      const double half = std::floor(unit(random) * std::abs(p2 - p1)) + 0.5;
      v = v1 + half * (v2 - v1) / (p2 - p1);
      // Odd k with k % 4 == 1 steps up and k % 4 == 3 steps down, so both sides of a half are met.
      v = std::nextafter(v, k % 4 == 1 ? 10.0 : -10.0);
      ++halves;
    }
    // Equal ends would make the reference divide by zero; the table above covers that case.
    if (v1 == v2) continue;
    ASSERT_EQ(ValueToPixel(p1, p2, v1, v2, v), reference(p1, p2, v1, v2, v))
        << p1 << " " << p2 << " " << v1 << " " << v2 << " " << v;
  }
  // Guards the test itself: half of the 200000 rounds have an odd k, and they count unless p1
  // equals p2, so a low count would mean the hard cases were hardly tried.
  EXPECT_GT(halves, 50000);
  // Exact halves go to the even pixel either way.
  EXPECT_EQ(ValueToPixel(0, 10, 0, 1, 0.25), 2);
  // The double nearest 0.35 lies just below it, so the exact product is under 3.5 and belongs to
  // pixel 3, while a product rounded to double becomes 3.5 and would give 4.
  EXPECT_EQ(ValueToPixel(0, 10, 0, 1, 0.35), reference(0, 10, 0, 1, 0.35));
}

// Cells are numbered from 0, so the upper end of the range falls in cell 10 of 10 and clamping
// brings it back to 9. Without clamping, -0.5 gives -5, and a cell number too large for 32 bits
// gives 0.
TEST(ScreenMapping, ValueToCellClampsOnlyWhenAsked) {
  struct Case {
    int32_t count;
    bool clamp;
    double lo, hi, v;
    int32_t expected;
  };
  const Case cases[] = {
      {10, true, 0, 1, 1.0, 9},   {10, false, 0, 1, 1.0, 10}, {10, true, 0, 1, -0.5, 0},
      {10, false, 0, 1, -0.5, -5}, {10, false, 0, 1, 0.55, 5}, {10, true, 3, 3, 3, 0},
      {10, true, 0, 1, 1e30, 9},  {10, false, 0, 1, 1e30, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValueToCell(c.count, c.clamp, c.lo, c.hi, c.v), c.expected) << c.v << " " << c.clamp;
}

TEST(ScreenMapping, RectanglesMapBetweenFramesAndComeOutNormalised) {
  ScreenRect out;
  MapRect({0, 0, 100, 100}, {50, 10, 20, 40}, {0, 200, 1000, 0}, out);  // Right < Left, Y flipped
  // Left 50 goes to 500 and right 20 to 200; top 10 goes to 200 - 20 = 180 and bottom 40 to 120.
  // The sides are then swapped into order.
  EXPECT_TRUE(SameRect(out, {200, 120, 500, 180}));
  NormalizeRect({5, 9, 1, 2}, out);
  EXPECT_TRUE(SameRect(out, {1, 2, 5, 9}));
  EXPECT_FALSE(SameRect({1, 2, 3, 4}, {1, 2, 3, 5}));
}

// Percent rectangles of a box: the 1..100 frame puts 1 on the box's edge, the 0..100 frame 0;
// pixels round halves to even.
TEST(ScreenMapping, PercentRectanglesOfABox) {
  struct Case {
    bool fromZero;
    ScreenRect box, percent, expected;
  } cases[] = {
      {false, {10, 20, 209, 119}, {1, 1, 100, 100}, {10, 20, 209, 119}},
      {true, {10, 20, 209, 119}, {0, 0, 100, 100}, {10, 20, 209, 119}},
      {true, {0, 0, 500, 300}, {25, 3, 97, 75}, {125, 9, 485, 225}},
      {false, {0, 0, 500, 300}, {10, 1, 100, 100}, {45, 0, 500, 300}},
      {true, {0, 0, 10, 10}, {25, 35, 45, 55}, {2, 4, 4, 6}},
      {true, {0, 0, 100, 100}, {60, 80, 20, 10}, {20, 10, 60, 80}},
  };
  // In the 1..100 frame, 10 percent of a 500 wide box is 9 / 99 * 500 = 45.45, so 45. In the
  // 0..100 frame of a box of 10, the sides 25, 35, 45 and 55 give 2.5, 3.5, 4.5 and 5.5, which
  // round to 2, 4, 4 and 6.
  for (const Case& c : cases) {
    const ScreenRect& p = c.percent;
    const ScreenRect out = c.fromZero ? PercentRect0(c.box, p.Left, p.Top, p.Right, p.Bottom)
                                      : PercentRect(c.box, p.Left, p.Top, p.Right, p.Bottom);
    EXPECT_TRUE(SameRect(out, c.expected))
        << p.Left << "," << p.Top << " -> " << out.Left << "," << out.Top << "," << out.Right
        << "," << out.Bottom;
  }
}

TEST(ScreenMapping, GridCellsLeaveGapsAsFractionsOfTheCell) {
  ScreenRect cell;
  // Width 100 over 3 columns with gaps of half a cell: cells of 25, gaps of 12.
  GridCellRect({0, 0, 100, 50}, 3, 2, 0.5, 0, 2, 1, cell);
  EXPECT_TRUE(SameRect(cell, {37, 0, 62, 25}));
  // The gap is cut to 12 before it is multiplied: column 3 starts at 10 + 2 * (25 + 12) = 84, not
  // at 85 as gaps of 12.5 would give.
  GridCellRect({10, 20, 110, 70}, 3, 2, 0.5, 0, 3, 2, cell);
  EXPECT_TRUE(SameRect(cell, {84, 45, 109, 70}));
  GridCellRect({10, 20, 110, 70}, 0, 2, 0, 0, 1, 1, cell);  // no columns
  EXPECT_TRUE(SameRect(cell, {10, 20, 10, 20}));
}

TEST(ScreenMapping, BlendColorMovesEachChannelAlongTheRange) {
  const int32_t c1 = 0x00FF0A00;  // red 0, green 10, blue 255
  const int32_t c2 = 0x000014FF;  // red 255, green 20, blue 0
  // Halfway: 127.5 rounds to 128 for red; blue 255 - 127.5 rounds to 127.
  EXPECT_EQ(BlendColor(c1, c2, 0, 1, 0.5), 0x007F0F80);
  EXPECT_EQ(BlendColor(c1, c2, 0, 1, 0), c1);
  EXPECT_EQ(BlendColor(c1, c2, 0, 1, 1), c2);
  // With an empty range or a NaN value there is no place between the colours, and the result is
  // white.
  EXPECT_EQ(BlendColor(c1, c2, 2, 2, 2), 0xFFFFFF);
  EXPECT_EQ(BlendColor(c1, c2, 0, 1, std::nan("")), 0xFFFFFF);
}

namespace {

// A chart's cached picture painted with its overlays, as a chart's paint handler does.
QImage Paint(const QImage& picture, int32_t lineX, QPoint cross, const ScreenRect& r,
             bool on = true) {
  // The overlays go on a copy, so the next frame starts from the clean picture and no old line has
  // to be erased.
  QImage frame = picture.copy();
  QPainter p(&frame);
  ToggleTrackLine(on, lineX, p, r);
  ToggleTrackCross(on, cross, p, r);
  // The toggles must put back the painter state they change, or whatever is painted after them
  // would be inverted as well.
  EXPECT_EQ(p.compositionMode(), QPainter::CompositionMode_SourceOver);
  EXPECT_EQ(p.pen().style(), Qt::SolidLine);
  return frame;
}

// The columns (or rows) where two pictures differ.
std::set<int> Changed(const QImage& a, const QImage& b, bool columns) {
  // Walks the size of a and reads b at the same places, so both pictures must be equally large.
  std::set<int> found;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) found.insert(columns ? x : y);
  return found;
}

std::set<int> ChangedColumns(const QImage& a, const QImage& b) { return Changed(a, b, true); }
std::set<int> ChangedRows(const QImage& a, const QImage& b) { return Changed(a, b, false); }

class TrackLines : public ::testing::Test {
 protected:
  void SetUp() override {
    picture = QImage(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // A dark column in the picture shows that the line inverts what lies below it rather than
    // painting a fixed colour.
    for (int y = 0; y < 30; ++y) picture.setPixel(20, y, qRgb(10, 20, 30));
  }

  QImage picture;
  const ScreenRect r{0, 0, 39, 29};
  QPoint noCross{NoTrackLine, 0};
};

}  // namespace

TEST_F(TrackLines, LineFollowsTheMouseOverTheCachedPicture) {
  int32_t x = 5;
  ResetTrackLine(x);
  EXPECT_EQ(x, NoTrackLine);
  EXPECT_EQ(ChangedColumns(picture, Paint(picture, x, noCross, r)), std::set<int>{});

  // The call stores 10 in x and returns the strip to repaint; nothing is painted until Paint runs.
  QRegion dirty = DrawTrackLine(true, x, 10, false, r);
  EXPECT_TRUE(dirty.contains(QPoint(10, 0)) && dirty.contains(QPoint(10, 29)));
  dirty = DrawTrackLine(true, x, 10, false, r);  // the same place twice: still one line
  EXPECT_EQ(ChangedColumns(picture, Paint(picture, x, noCross, r)), std::set<int>{10});

  dirty = DrawTrackLine(true, x, 20, false, r);  // over the chart's own dark line
  // A move must repaint both the column left behind and the new one, or the old line would stay on
  // the screen.
  EXPECT_TRUE(dirty.contains(QPoint(10, 15)) && dirty.contains(QPoint(20, 15)));
  EXPECT_FALSE(dirty.contains(QPoint(30, 15)));
  const QImage frame = Paint(picture, x, noCross, r);
  EXPECT_EQ(ChangedColumns(picture, frame), std::set<int>{20});
  EXPECT_EQ(frame.pixel(20, 0), qRgb(245, 235, 225));  // inverted

  // With the removal flag set, the position 30 is not taken: x becomes NoTrackLine and the region
  // covers the old column.
  dirty = DrawTrackLine(true, x, 30, true, r);
  EXPECT_EQ(x, NoTrackLine);
  EXPECT_TRUE(dirty.contains(QPoint(20, 15)));
  EXPECT_EQ(ChangedColumns(picture, Paint(picture, x, noCross, r)), std::set<int>{});
}

TEST_F(TrackLines, NothingHappensWithTheOptionOff) {
  int32_t x = 12;
  QPoint cross(3, 4);
  EXPECT_TRUE(DrawTrackLine(false, x, 25, false, r).isEmpty());
  EXPECT_TRUE(DrawTrackCross(false, cross, 25, 7, false, r).isEmpty());
  EXPECT_EQ(x, 12);
  EXPECT_EQ(cross, QPoint(3, 4));
  // Positions are still set here, so this shows that the toggles themselves paint nothing while
  // the option is off.
  EXPECT_EQ(ChangedColumns(picture, Paint(picture, x, cross, r, false)), std::set<int>{});
}

TEST_F(TrackLines, CrossHairSpansTheRectangle) {
  QPoint cross(1, 1);
  ResetTrackCross(cross);
  EXPECT_EQ(cross.x(), NoTrackLine);
  const QRegion dirty = DrawTrackCross(true, cross, 8, 12, false, r);
  EXPECT_TRUE(dirty.contains(QPoint(8, 0)) && dirty.contains(QPoint(39, 12)));
  const QImage frame = Paint(picture, NoTrackLine, cross, r);
  EXPECT_EQ(ChangedRows(picture, frame).count(12), 1u);
  EXPECT_TRUE(ChangedColumns(picture, frame).count(8));

  const QRegion gone = DrawTrackCross(true, cross, 0, 0, true, r);
  // The region is that of the old cross at 8, 12, since the position passed with a removal is not
  // used.
  EXPECT_TRUE(gone.contains(QPoint(8, 29)) && gone.contains(QPoint(0, 12)));
  EXPECT_EQ(cross.x(), NoTrackLine);
}
