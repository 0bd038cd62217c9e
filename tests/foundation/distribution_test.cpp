/*
 * Checks a distribution that collects values in fine cells, each with a sum and a weight count,
 * and groups them into wider columns for reading and drawing. SetRange comes first, AddValue,
 * AddSpread or AddSpreads fill the cells, and Regroup derives the columns and the scale from them.
 * GetValue reads the grouped state, so it shows new data only after the next Regroup. The drawing
 * tests paint over a green image, which exposes pixels left unpainted.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "foundation/distribution.h"
#include "foundation/double_list.h"
#include "foundation/missing_value.h"

using namespace foundation;

namespace {

constexpr double kMissing = MissingValue;

// The cells k with a non-empty sum, in order.
std::vector<int> FilledCells(const TDistribution& d) {
  std::vector<int> cells;
  // Emptiness means the missing value, not zero: a cell whose values cancel out to 0 is still
  // listed.
  for (int k = 0; k < DistributionCells; ++k)
    if (d.Sums()[static_cast<size_t>(k)] != kMissing) cells.push_back(k);
  return cells;
}

// Both ends are included, so Range(3589, 3599) gives 11 cells.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int k = from; k <= to; ++k) v.push_back(k);
  return v;
}

}  // namespace

TEST(Distribution, AddValueTakesTheNearestFineCell) {
  TDistribution d;
  d.SetRange(0, 360);
  // The upper end belongs to the range: 360 x 3599 / 360 is 3599, the last cell.
  EXPECT_TRUE(d.AddValue(360, 2));
  EXPECT_TRUE(d.AddValue(0.05, 3));  // 0.05 x 3599 / 360 rounds to 0
  EXPECT_TRUE(d.AddValue(0.05, 4));
  EXPECT_FALSE(d.AddValue(360.1, 5));
  EXPECT_FALSE(d.AddValue(-0.1, 5));
  EXPECT_EQ(FilledCells(d), (std::vector<int>{0, 3599}));
  EXPECT_EQ(d.Sums()[0], 7);
  EXPECT_EQ(d.Counts()[0], 2);
  EXPECT_EQ(d.Sums()[3599], 2);
  EXPECT_EQ(d.Counts()[3599], 1);
}

TEST(Distribution, AddSpreadWrapsOrDropsTheCellsBeyondTheRange) {
  TDistribution d;
  d.SetRange(0, 360);
  // 359.95 x 3599 / 360 = 3598.5001 rounds to cell 3599. The half width of 1 is about ten cells,
  // so the window starts at 3589 and its upper half is dropped.
  d.AddSpread(false, 359.95, 1, 1);
  EXPECT_EQ(FilledCells(d), Range(3589, 3599));
  EXPECT_EQ(d.Counts()[3599], 1);  // the centre cell

  d.Clear();
  d.AddSpread(true, 359.95, 1, 1);
  // The ten cells past the centre, 3600 to 3609, come round as 0 to 9. They stand first because
  // FilledCells lists cells in ascending order.
  std::vector<int> wrapped = Range(0, 9);
  for (int k : Range(3589, 3599)) wrapped.push_back(k);
  EXPECT_EQ(FilledCells(d), wrapped);
}

TEST(Distribution, AddSpreadWeightsAreGaussianAboutTheCentreCell) {
  TDistribution d;
  d.SetRange(0, 360);
  d.AddSpread(false, 100.05, 1, 2);
  EXPECT_EQ(FilledCells(d), Range(990, 1010));
  EXPECT_DOUBLE_EQ(d.Counts()[1000], 1);
  // The count takes the weight and the sum takes the weighted value; at the centre the weight is
  // 1, so the sum is the value 2.
  EXPECT_DOUBLE_EQ(d.Sums()[1000], 2);
  // At d cells from the centre the weight is exp(-(2.7 d / 10)^2), so at the edge, d = 10, it is
  // exp(-7.29), about 0.0007.
  EXPECT_NEAR(d.Counts()[990], std::exp(-7.29), 1e-12);
  EXPECT_NEAR(d.Counts()[1010], std::exp(-7.29), 1e-12);
  EXPECT_NEAR(d.Counts()[995], std::exp(-1.8225), 1e-12);  // half way: (2.7 / 2)^2

  // A window that ends in its centre cell is the value itself in that cell, at either end of
  // a circle too.
  d.Clear();
  // The upper end, 100.07, maps to 1000.42 and rounds to cell 1000, the same as the centre.
  d.AddSpread(false, 100.02, 0.05, 2);
  EXPECT_EQ(FilledCells(d), (std::vector<int>{1000}));
  EXPECT_EQ(d.Sums()[1000], 2);
  EXPECT_EQ(d.Counts()[1000], 1);
  d.Clear();
  // A half width of 0 is accepted, and nothing spills round to cell 3599 despite the wrapping.
  d.AddSpread(true, 0.01, 0, 3);
  EXPECT_EQ(FilledCells(d), (std::vector<int>{0}));
  EXPECT_EQ(d.Counts()[0], 1);
}

// Many spreads at once give AddSpread's sums and weights bit for bit, whichever cores take
// which cells: wrapped windows that come round either end, windows cut at the ends, narrow
// windows, and enough of them to be shared among the cores.
TEST(Distribution, AddSpreadsEqualsOneSpreadAfterAnother) {
  // A half width of 200 makes a window of 400, wider than the whole range of 360.
  for (const bool wrap : {true, false})
    for (const double half : {12.0, 0.03, 200.0}) {
      std::vector<double> positions, values;
      for (int j = 0; j < 20000; ++j) {
        // Positions run from -0.5 to just under 360.5, so some fall outside the range at either
        // end.
        positions.push_back(std::fmod(j * 7.37, 361.0) - 0.5);
        values.push_back(std::sin(j * 0.1) + (j % 7 == 0 ? 1e-3 : 0));
      }
      TDistribution one, many;
      one.SetRange(0, 360);
      many.SetRange(0, 360);
      for (size_t j = 0; j < positions.size(); ++j) one.AddSpread(wrap, positions[j], half, values[j]);
      many.AddSpreads(wrap, half, positions, values);
      for (size_t k = 0; k < DistributionCells; ++k) {
        // Exact equality is intended: floating point sums depend on the order of the additions, so
        // a cell must receive its shares in the same order as with single calls.
        ASSERT_EQ(one.Sums()[k], many.Sums()[k]) << wrap << " " << half << " cell " << k;
        ASSERT_EQ(one.Counts()[k], many.Counts()[k]) << wrap << " " << half << " cell " << k;
      }
    }
}

TEST(Distribution, RegroupWidthsSumsAndAverages) {
  struct Case {
    double width;
    int last_cell;
  };
  // The last cell is the column count less one: 360 / 10 gives 36 columns, ending at 35. Width 7
  // leaves a remainder and needs 52. Width 0.05 would need 7200 and is held to the 3600 fine
  // cells.
  for (const Case& c : {Case{10, 35}, Case{36, 9}, Case{5, 71}, Case{7, 51}, Case{0.05, 3599}}) {
    TDistribution d;
    d.SetRange(0, 360);
    d.Regroup({.Width = c.width});
    EXPECT_EQ(d.LastCell(), c.last_cell) << c.width;
  }

  TDistribution d;
  d.SetRange(0, 360);
  d.AddValue(5, 1);
  d.AddValue(7, 1);
  d.AddValue(300, 4);
  d.Regroup({.Width = 10, .Average = true});
  EXPECT_EQ(d.GroupValues()[0], 1);
  EXPECT_EQ(d.GroupCounts()[0], 2);
  EXPECT_EQ(d.GroupValues()[1], kMissing);  // received nothing
  EXPECT_EQ(d.ScaleMin(), 1);
  EXPECT_EQ(d.ScaleMax(), 4);

  // Regroup leaves the fine cells as they are, so the same data can be grouped again: column 0 now
  // holds the sum 1 + 1 instead of the average 1.
  d.Regroup({.Width = 10, .Average = false});
  EXPECT_EQ(d.GroupValues()[0], 2);

  // Equal positive ends lower the minimum to 0; equal negative ends stay flat.
  d.SetRange(0, 360);
  // SetRange has emptied the cells; otherwise the 4 at position 300 would keep the maximum at 4.
  d.AddValue(5, 1);
  d.AddValue(7, 1);
  d.Regroup({.Width = 10, .Average = true});
  EXPECT_EQ(d.ScaleMin(), 0);
  EXPECT_EQ(d.ScaleMax(), 1);
  d.SetRange(0, 360);
  d.AddValue(5, -2);
  d.AddValue(200, -2);
  d.Regroup({.Width = 10, .Average = true});
  EXPECT_EQ(d.ScaleMin(), -2);
  EXPECT_EQ(d.ScaleMax(), -2);
}

TEST(Distribution, ClearKeepsTheGroupingReadableUntilTheNextRegroup) {
  TDistribution d;
  d.SetRange(0, 360);
  d.AddValue(100, 3);
  EXPECT_EQ(d.GetValue(nullptr, 250), kMissing);  // one grouped cell before any Regroup
  d.Regroup({.Width = 10});
  // Only the fine cells are emptied here. Position 105 lies in column 10 with the value added at
  // 100, so it still reads 3.
  d.Clear();
  EXPECT_EQ(FilledCells(d), std::vector<int>{});
  EXPECT_EQ(d.GetValue(nullptr, 105), 3);
  d.Regroup({.Width = 10});
  EXPECT_EQ(d.GetValue(nullptr, 105), kMissing);
}

TEST(Distribution, JoinEndsFlattensAStraightRise) {
  TDistribution d;
  d.SetRange(0, 360);
  d.AddValue(10, 1);
  d.AddValue(130, 2);
  d.AddValue(250, 3);
  d.Regroup({.Width = 120});
  ASSERT_EQ(d.LastCell(), 2);
  // The amount added falls by one per column: 1 + 3, 2 + 2 and 3 + 1 all give 4. The scale is
  // renewed too, and its equal positive ends put the minimum at 0.
  d.JoinEnds();
  for (int c = 0; c <= 2; ++c) EXPECT_DOUBLE_EQ(d.GroupValues()[static_cast<size_t>(c)], 4) << c;
  EXPECT_EQ(d.ScaleMin(), 0);
  EXPECT_EQ(d.ScaleMax(), 4);
}

TEST(Distribution, GetValueMaskScaleAndCaption) {
  TDistribution d;
  d.SetRange(0, 360);
  d.AddValue(5, 5);
  d.AddValue(15, -6);
  d.Regroup({.Width = 10});
  EXPECT_EQ(d.GetValue(nullptr, 5), 5);
  EXPECT_EQ(d.GetValue(nullptr, -50), 5);  // clamped into the first cell
  EXPECT_EQ(d.GetValue(nullptr, 15), -6);
  // Mask items go by column: the present number 0 lets column 0 through, while the missing item
  // hides column 1.
  TCorvaDoubleList mask;
  mask.Add(0);
  mask.Add(kMissing);
  EXPECT_EQ(d.GetValue(&mask, 5), 5);
  EXPECT_EQ(d.GetValue(&mask, 15), kMissing);  // masked although it holds a value
  // Levels are compared by magnitude: -6 reaches 6, and no column reaches 6.5.
  EXPECT_TRUE(d.HasLevel(6));
  EXPECT_FALSE(d.HasLevel(6.5));

  // A missing argument leaves its end alone: the maximum stays at 5 while the minimum moves from
  // -6 to 0.
  d.SetScale(0, kMissing);
  EXPECT_EQ(d.ScaleMin(), 0);
  EXPECT_EQ(d.ScaleMax(), 5);

  d.SetCaption("degrees");
  EXPECT_EQ(d.Caption(), "degre");
  // A colour of -1 is not stored: the second and fourth read back as red and blue, with red in the
  // low byte.
  d.SetColors(1, -1, 3, -1);
  EXPECT_EQ(d.Color1(), 1);
  EXPECT_EQ(d.Color2(), 0x0000FF);
  EXPECT_EQ(d.Color3(), 3);
  EXPECT_EQ(d.Color4(), 0xFF0000);
}

TEST(Distribution, AnEmptyRangeMapsEveryPositionToCellZero) {
  TDistribution d;
  // There is no span to divide by, and no position counts as outside, so AddValue accepts 123.
  d.SetRange(5, 5);
  EXPECT_TRUE(d.AddValue(123, 1));
  d.AddSpread(true, 77, 3, 1);
  EXPECT_EQ(FilledCells(d), std::vector<int>{0});
  d.Regroup({.Width = 10});
  // The spread, reaching no cell past its centre, counts as the value in cell 0.
  EXPECT_EQ(d.GetValue(nullptr, 999), 2);
}

TEST(DistributionDrawing, ColumnsStandWhereTheirCellsAre) {
  TDistribution d;
  d.SetRange(0, 360);
  d.AddValue(5, 3);    // the first of 36 columns
  d.AddValue(185, 2);  // the middle
  d.AddValue(355, 1);  // the last, at the base: all values are positive, so columns rise from 1
  d.Regroup({.Width = 10});
  QImage img(400, 300, QImage::Format_RGB32);
  img.fill(Qt::green);
  QPainter p(&img);
  const ScreenRect rect{0, 0, 400, 300};
  d.Draw(p, rect, {});
  p.end();
  const ScreenRect plot = TDistribution::PlotFrame(rect);
  // Looks for a pixel that is not white in columns x0 up to but not including x1. The two lowest
  // rows of the plot are skipped, so ink there does not pass for a column.
  auto colouredBetween = [&](int x0, int x1) {
    for (int x = x0; x < x1; ++x)
      for (int y = plot.Top; y < plot.Bottom - 2; ++y)
        if (img.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
  };
  const int column = (plot.Right - plot.Left) / 36;
  EXPECT_TRUE(colouredBetween(plot.Left + 1, plot.Left + column));
  EXPECT_TRUE(colouredBetween(plot.Left + 18 * column + 1, plot.Left + 19 * column));
  EXPECT_FALSE(colouredBetween(plot.Left + 25 * column, plot.Right - 1));
  EXPECT_EQ(img.pixel(2, 2), qRgb(255, 255, 255));  // the fill
}

TEST(DistributionDrawing, AFlatScaleDrawsOnlyTheBackground) {
  TDistribution d;
  d.SetRange(0, 360);
  // The values must be equal and negative: equal positive ones would lower the scale minimum to 0
  // and leave a height to draw.
  d.AddValue(5, -2);
  d.AddValue(200, -2);
  d.Regroup({.Width = 10});
  const ScreenRect rect{0, 0, 200, 150};
  auto allWhite = [](const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
  };
  // Each drawing call gets a fresh green image, so one that returned before filling the background
  // would fail.
  for (int kind = 0; kind < 3; ++kind) {
    QImage img(200, 150, QImage::Format_RGB32);
    img.fill(Qt::green);
    QPainter p(&img);
    if (kind == 0) d.Draw(p, rect, {});
    if (kind == 1) d.DrawSignedCurve(p, rect, {.Zodiac = true});
    if (kind == 2) d.DrawColumns(p, rect, 0, 0, 0, 100);
    p.end();
    EXPECT_TRUE(allWhite(img)) << kind;
  }
}
