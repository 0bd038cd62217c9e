/*
 * Checks an indexed list of X/Y points: its edits, its extent and its drawing. Each test fills its
 * own series through AddXY, Add or Insert and reads it back with GetPoint, MinMax or Draw, so no
 * state passes between tests. The drawing cases render into a 21 x 21 image and probe exact
 * pixels, so they depend on the mapping from data range to screen rectangle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/data_series.h"
#include "foundation/missing_value.h"
#include "list_canvas.h"

using namespace foundation;
using list_canvas::Drawn;
using list_canvas::kBlack;
using list_canvas::kWhite;
using list_canvas::Pixel;

TEST(DataSeries, PointsInInsertionOrder) {
  TDataSeries series;
  EXPECT_EQ(series.ElementSize, 16);
  series.AddXY(2, 3);
  series.Add(TDataPoint{5, 6});
  series.Insert(0, TDataPoint{-1, -2});
  // Index 3 equals the count here, so this insert appends. Delete(1) then removes (2, 3) and
  // leaves (-1, -2), (5, 6), (9, 9).
  series.Insert(3, TDataPoint{9, 9});
  series.Delete(1);
  ASSERT_EQ(series.Count(), 3);
  TDataPoint p;
  series.GetPoint(0, p);
  EXPECT_EQ(p.X, -1);
  EXPECT_EQ(p.Y, -2);
  series.GetPoint(1, p);
  EXPECT_EQ(p.X, 5);
  // Outside the series: the point is left as it was, edits do nothing.
  series.GetPoint(3, p);
  EXPECT_EQ(p.X, 5);
  series.Delete(3);
  series.Insert(7, TDataPoint{});
  EXPECT_EQ(series.Count(), 3);
  series.Clear();
  EXPECT_EQ(series.Count(), 0);
}

// AddXY goes through the overridable Add.
class CountingSeries : public TDataSeries {
 public:
  void Add(const TDataPoint& Point) override {
    ++adds;
    // Without this call the point would be counted but not stored, and GetPoint would find
    // nothing.
    TDataSeries::Add(Point);
  }
  int adds = 0;
};

TEST(DataSeries, AddXYUsesTheOverriddenAdd) {
  CountingSeries series;
  series.AddXY(2, 3);
  EXPECT_EQ(series.adds, 1);
  TDataPoint p;
  series.GetPoint(0, p);
  EXPECT_EQ(p.X, 2);
  EXPECT_EQ(p.Y, 3);
}

TEST(DataSeries, BoundingBoxSkipsMissingCoordinates) {
  TDataSeries series;
  double min_x, min_y, max_x, max_y;
  // With no usable point the minimum stays above the maximum, which marks the extent as empty.
  series.MinMax(min_x, min_y, max_x, max_y);
  EXPECT_EQ(min_x, 1e200);
  EXPECT_EQ(min_y, 1e200);
  EXPECT_EQ(max_x, -1e200);
  EXPECT_EQ(max_y, -1e200);
  series.AddXY(MissingValue, 5);
  series.MinMax(min_x, min_y, max_x, max_y);
  EXPECT_EQ(series.Count(), 1);
  // One missing coordinate drops the whole point: the Y of 5 does not reach min_y, nor later the X
  // of 7 max_x.
  EXPECT_EQ(min_y, 1e200);
  series.AddXY(1, -4);
  series.AddXY(3, 2);
  series.AddXY(7, MissingValue);
  series.MinMax(min_x, min_y, max_x, max_y);
  EXPECT_EQ(min_x, 1);
  EXPECT_EQ(max_x, 3);
  EXPECT_EQ(min_y, -4);
  EXPECT_EQ(max_y, 2);
}

TEST(DataSeries, DrawsAPolylineThroughThePoints) {
  TDataSeries series;
  series.AddXY(-1, 0);
  series.AddXY(0, 10);
  series.AddXY(1, 0);
  // X -1..1 across 0..20, Y 0..10 from 20 up to 0: a tent.
  const QImage img =
      Drawn(21, 21, [&](QPainter& p) { series.Draw(p, ScreenRect{0, 0, 20, 20}, -1, 0, 1, 10); });
  EXPECT_EQ(Pixel(img, 0, 20), kBlack);
  EXPECT_EQ(Pixel(img, 10, 0), kBlack);
  EXPECT_EQ(Pixel(img, 20, 20), kBlack);
  // Halfway up the rising edge: X -0.5, Y 5. The white pixel below the peak shows that the line is
  // not closed along its base.
  EXPECT_EQ(Pixel(img, 5, 10), kBlack);
  EXPECT_EQ(Pixel(img, 10, 20), kWhite);

  // An empty vertical range puts the points on the bottom edge instead of failing.
  const QImage flat =
      Drawn(21, 21, [&](QPainter& p) { series.Draw(p, ScreenRect{0, 0, 20, 20}, -1, 3, 1, 3); });
  EXPECT_EQ(Pixel(flat, 10, 20), kBlack);
  // All three points share row 20, so the column holds a single inked pixel.
  EXPECT_EQ(list_canvas::InkInColumn(flat, 10), 1);

  // A single point draws nothing.
  TDataSeries one;
  one.AddXY(0, 0);
  const QImage none =
      Drawn(21, 21, [&](QPainter& p) { one.Draw(p, ScreenRect{0, 0, 20, 20}, -1, -1, 1, 1); });
  EXPECT_EQ(list_canvas::InkCount(none), 0);
}
