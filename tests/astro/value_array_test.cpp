#include "astro/value_array.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <initializer_list>

namespace {

using astro::TDArray;
using foundation::IsMissing;
using foundation::MissingValue;
using foundation::ScreenRect;

constexpr double M = MissingValue;

TDArray Make(int lo, std::initializer_list<double> values) {
  TDArray a(lo, lo + static_cast<int>(values.size()) - 1);
  int i = lo;
  for (double v : values) a.SetValue(i++, v);
  return a;
}

void ExpectValues(const TDArray& a, std::initializer_list<double> expected, double tol = 1e-12) {
  int i = a.Lo();
  for (double e : expected) {
    if (IsMissing(e))
      EXPECT_TRUE(IsMissing(a.GetValue(i))) << "element " << i;
    else
      EXPECT_NEAR(a.GetValue(i), e, tol) << "element " << i;
    ++i;
  }
}

TEST(ValueArray, CreationRangesAndTests) {
  TDArray a(5, 9);
  EXPECT_EQ(a.Lo(), 5);
  EXPECT_EQ(a.Hi(), 9);
  EXPECT_EQ(a.Min, 0);
  EXPECT_EQ(a.Max, 1);
  ExpectValues(a, {0, 0, 0, 0, 0});
  EXPECT_FALSE(a.HasNonZero(0, 100));
  EXPECT_TRUE(IsMissing(a.GetValue(4)));  // outside the range: nothing stored there
  a.SetValue(10, 3);
  EXPECT_FALSE(a.ContainsValue(0, 100, 3));

  a.SetValue(7, M);  // a missing element counts as non-zero
  EXPECT_TRUE(a.HasNonZero(7, 7));
  EXPECT_FALSE(a.HasNonZero(8, 20));
  EXPECT_FALSE(a.HasNonZero(20, 30));  // outside [Lo, Hi]
  EXPECT_FALSE(a.HasNonZero(9, 8));    // empty
  EXPECT_TRUE(a.ContainsValue(-5, 7, M));
  a.Fill(2);
  EXPECT_TRUE(a.ContainsValue(9, 9, 2));
}

TEST(ValueArray, MinMax) {
  TDArray a = Make(-2, {3, M, -1, 7, 0});
  a.UpdateMinMax();
  EXPECT_EQ(a.Min, -1);
  EXPECT_EQ(a.Max, 7);
  a.UpdateMinMaxInRange(-2, -1);
  EXPECT_EQ(a.Min, 3);
  EXPECT_EQ(a.Max, 3);
  TDArray none = Make(0, {M, M});
  none.UpdateMinMax();
  EXPECT_EQ(none.Min, 1e38);
  EXPECT_EQ(none.Max, -1e38);
}

TEST(ValueArray, SmoothingKinds) {
  struct Case {
    int n, kind;
    std::initializer_list<double> in, out;
  };
  const double a = 2.0 / 3.0;  // exponential factor for N = 2
  const Case cases[] = {
      {3, 0, {1, 2, 3, 4, 5}, {M, M, 2, 3, 4}},     // trailing mean: first two missing
      {2, 0, {1, M, 3, 5}, {M, M, M, 4}},            // a missing element spoils its windows
      {2, 1, {1, 4, M, 7}, {1, 1 + 3 * a, M, 7}},    // restarts after a missing element
      {1, 2, {0, 3, 6}, {1, 3, 5}},                  // weights 1 and 1/2
      {1, 3, {0, 3, M, 9}, {0, 1.5, 6, 9}},          // three-point mean, ends kept
      {0, 0, {1, 2, 3}, {1, 2, 3}},                  // N = 0: nothing
      {2, 9, {1, 2, 3}, {1, 2, 3}},                  // unknown kind: nothing
  };
  for (const Case& c : cases) {
    TDArray arr = Make(10, c.in);
    arr.Smooth(c.n, c.kind);
    SCOPED_TRACE(testing::Message() << "N " << c.n << " kind " << c.kind);
    ExpectValues(arr, c.out);
  }
}

TEST(ValueArray, UnwrapAngles) {
  TDArray a = Make(0, {350, 10, 30, 200, 10});
  a.UnwrapAngles();
  ExpectValues(a, {350, 370, 390, 560, 730});
  TDArray back = Make(3, {10, 350, 340});
  back.UnwrapAngles();
  ExpectValues(back, {10, -10, -20});
}

TEST(ValueArray, TrimmedMinMax) {
  struct Case {
    uint8_t percent;
    int maxCount;
    double min, max;
  };
  // Eleven elements 0..10 with one missing (never counted); Hi - Lo = 11.
  const Case cases[] = {
      {100, 100, 1, 9},  // always at least one pass
      {80, 100, 1, 9},   // Round(0.2 * 11) = 2 entries: one pass
      {60, 100, 2, 8},   // Round(0.4 * 11) = 4 entries: two passes
      {0, 100, 1e300, -1e300},  // everything set aside
      {0, 4, 2, 8},      // at most 4 entries
  };
  for (const Case& c : cases) {
    TDArray a = Make(0, {5, 0, 10, M, 1, 9, 2, 8, 3, 7, 4, 6});
    double lo = 0, hi = 0;
    a.TrimmedMinMax(c.percent, c.maxCount, lo, hi);
    EXPECT_EQ(lo, c.min) << int(c.percent);
    EXPECT_EQ(hi, c.max) << int(c.percent);
  }
}

// Draws with a white one-pixel pen on black and answers the picture.
template <typename Draw>
QImage Picture(Draw draw) {
  QImage image(110, 110, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setPen(QPen(Qt::white, 1));
  draw(painter);
  return image;
}

bool Lit(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::white); }

TEST(ValueArray, DrawingLeavesOrBridgesGaps) {
  // Elements 0..10 at height 50 apart from a missing element 5; x = 10 pixels per element.
  TDArray a(0, 10);
  a.Fill(50);
  a.SetValue(5, M);
  const ScreenRect r{0, 0, 100, 100};

  const QImage open = Picture([&](QPainter& p) { a.DrawRange(p, r, 0, 100, 0, 10); });
  EXPECT_TRUE(Lit(open, 20, 50));
  EXPECT_FALSE(Lit(open, 50, 50));  // the gap stays open
  EXPECT_TRUE(Lit(open, 80, 50));

  const QImage bridged = Picture([&](QPainter& p) { a.DrawRangePolyline(p, r, 0, 100, 0, 10); });
  EXPECT_TRUE(Lit(bridged, 50, 50));  // a line across the gap
  EXPECT_TRUE(Lit(bridged, 60, 50));

  // Nothing for an empty vertical range or index range.
  const QImage blank = Picture([](QPainter&) {});
  EXPECT_EQ(Picture([&](QPainter& p) { a.DrawRange(p, r, 10, 10, 0, 10); }), blank);
  EXPECT_EQ(Picture([&](QPainter& p) { a.DrawRangePolyline(p, r, 0, 100, 4, 4); }), blank);
  EXPECT_EQ(Picture([&](QPainter& p) { a.DrawShiftedScaled(p, r, 5, 1, 0); }), blank);
  EXPECT_EQ(Picture([&](QPainter& p) { a.DrawAutoScaled(p, r, 0); }), blank);  // Max = Min
}

TEST(ValueArray, DrawingScales) {
  TDArray a = Make(0, {0, 10});  // a rising diagonal over its own range
  const ScreenRect r{0, 0, 100, 100};
  const QImage own = Picture([&](QPainter& p) { a.DrawAutoScaled(p, r, 0); });
  EXPECT_EQ(a.Min, 0);
  EXPECT_EQ(a.Max, 10);
  EXPECT_TRUE(Lit(own, 0, 100));
  EXPECT_TRUE(Lit(own, 50, 50));
  // On 0..20 with a shift of 10 the line runs from the middle to the top.
  const QImage shifted = Picture([&](QPainter& p) { a.DrawShiftedScaled(p, r, 0, 20, 10); });
  EXPECT_TRUE(Lit(shifted, 0, 50));
  EXPECT_TRUE(Lit(shifted, 100, 0));
  const QImage scaled =
      Picture([&](QPainter& p) { astro::DrawArrayScaled(a, p, r, 0, 20); });
  EXPECT_TRUE(Lit(scaled, 100, 50));
  EXPECT_FALSE(Lit(scaled, 100, 0));
}

}  // namespace
