#include "mainwin/bar_statistics.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <QPainter>
#include <cmath>

#include "foundation/binary_io.h"
#include "foundation/colour.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/typed_lists.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace {

using foundation::MissingValue;
using mainwin::ComputeCorrelationMatrix;
using mainwin::ComputeQuantityDistribution;

constexpr int Open = 0, Close = 3, Volume = 4;

// Daily bars from 2 January 2001 (28 a month) with the given closes; Open = 2 Close + 1, Volume a fixed
// pattern unrelated to either.
class BarStatistics : public testing::Test {
 protected:
  void Fill(const std::vector<double>& closes) {
    prices::TTime_Set::Editor edit(series);
    for (size_t i = 0; i < closes.size(); ++i) {
      foundation::TSData r;
      r.Year = 2001;
      r.Month = static_cast<int16_t>(1 + i / 28);
      r.Day = static_cast<int16_t>(2 + i % 28);
      r.Time = MissingValue;
      const double c = closes[i];
      r.Open = foundation::DoubleToReal48(2 * c + 1);
      r.High = foundation::DoubleToReal48(std::max(c, 2 * c + 1) + 1);
      r.Low = foundation::DoubleToReal48(std::min(c, 2 * c + 1) - 1);
      r.Close = foundation::DoubleToReal48(c);
      r.Volume = foundation::DoubleToReal48((i * 7) % 5 + 1.0);
      r.OpenInterest = foundation::DoubleToReal48(0);
      ASSERT_EQ(edit.AddRecord(r), prices::AddOk);
    }
  }
  static std::string Date(double T) {
    int32_t y = 0, m = 0, d = 0;
    double h = 0, packed = 0;
    foundation::TToDate(T, y, m, d, h, packed);
    return std::to_string(d) + "." + std::to_string(m);
  }

  prices::PriceRecords state;
  prices::TTime_Set series{foundation::OneDay, state.Environment()};
  foundation::TCorvaDoubleDistributedListCentral distribution;
};

TEST_F(BarStatistics, MomentsAndShapeOfTheValues) {
  // Closes 1..12 and one far outlier: a long right tail, a high peak.
  std::vector<double> closes;
  for (int i = 1; i <= 12; ++i) closes.push_back(i);
  closes.push_back(100);
  Fill(closes);
  const auto r = ComputeQuantityDistribution(series, Close, 3, distribution, Date);
  ASSERT_EQ(r.DataLines.size(), 13u);
  EXPECT_EQ(r.DataLines[0], "2.1        1.0000000");
  EXPECT_EQ(r.Values.Count(), 13);
  double mean = 0;
  for (double c : closes) mean += c;
  mean /= 13;
  double var = 0;
  for (double c : closes) var += (c - mean) * (c - mean);
  const double sd = std::sqrt(var / 13);
  // "%f" texts carry two decimals.
  EXPECT_EQ(r.MeanText, "Mean=" + foundation::FormatFixed(mean) +
                            "  Std. dev=" + foundation::FormatFixed(sd));
  EXPECT_EQ(foundation::FormatFixed(mean), "13.69");  // (78 + 100) / 13
  EXPECT_EQ(r.ShapeText.rfind("  Skewness=", 0), 0u);
  EXPECT_NE(r.ShapeText.find(" high peak (leptokurtic)"), std::string::npos);

  // Evenly spread values are flat.
  distribution.Clear();
  series.Clear();
  Fill({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  EXPECT_NE(ComputeQuantityDistribution(series, Close, 3, distribution, Date)
                .ShapeText.find(" flat shape (platykurtic)"),
            std::string::npos);
}

TEST_F(BarStatistics, TenValuesOrFewerGiveNoResultsAndMissingValuesAreStarred) {
  Fill({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // Quantity 83 has no value at any bar.
  const auto none = ComputeQuantityDistribution(series, 83, 3, distribution, Date);
  EXPECT_EQ(none.Values.Count(), 0);
  EXPECT_EQ(none.DataLines[4], "6.1  *********");
  EXPECT_FALSE(none.RangeMin < none.RangeMax);
  const auto ten = ComputeQuantityDistribution(series, Close, 3, distribution, Date);
  EXPECT_EQ(ten.Values.Count(), 10);
  EXPECT_EQ(ten.MeanText, "");
  EXPECT_EQ(ten.ShapeText, "");
}

TEST_F(BarStatistics, AnEmptyDistributionIsFilledForTheCalculationOnly) {
  std::vector<double> closes;
  for (int i = -20; i <= 20; ++i) closes.push_back(i);
  Fill(closes);
  const auto r = ComputeQuantityDistribution(series, Close, 2, distribution, Date);
  EXPECT_EQ(distribution.Count(), 0);
  EXPECT_FALSE(r.FromDistribution);
  // Boundaries -2..2: zero in the middle, the outermost the extreme values.
  ASSERT_EQ(r.Boundaries.size(), 5u);
  EXPECT_EQ(r.Boundaries[2], 0);
  EXPECT_EQ(r.Boundaries[4], 20);
  EXPECT_EQ(r.Boundaries[0], -20);
  EXPECT_LT(r.Boundaries[1], 0);
  EXPECT_GT(r.Boundaries[3], 0);
  EXPECT_LT(r.RangeMin, r.RangeMax);
}

TEST_F(BarStatistics, AFilledDistributionGivesTheRangeAndOneGradeNone) {
  Fill({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  for (int i = 1; i <= 500; ++i) distribution.Add(i);
  const auto r = ComputeQuantityDistribution(series, Close, 3, distribution, Date);
  EXPECT_EQ(distribution.Count(), 500);  // used as it is
  EXPECT_TRUE(r.FromDistribution);
  EXPECT_GT(r.RangeMax, 400);           // its own range, not that of the closes
  EXPECT_EQ(r.Boundaries.size(), 7u);

  // One grade: no boundaries; the range is that of the values, whatever the distribution holds.
  const auto one = ComputeQuantityDistribution(series, Close, 1, distribution, Date);
  EXPECT_TRUE(one.Boundaries.empty());
  EXPECT_LE(one.RangeMax, 12);
  EXPECT_GE(one.RangeMin, 1);
}

TEST_F(BarStatistics, CorrelationMatrixBelowTheDiagonalAboveTheCriticalR) {
  Fill({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8});
  const auto m = ComputeCorrelationMatrix(series, {Open, Close, Volume}, 0.5);
  ASSERT_EQ(m.Cells.size(), 3u);
  EXPECT_EQ(m.Cells[1][0], "1.000");  // Open against Close: a straight line
  EXPECT_EQ(m.Cells[0][1], "***");    // above the diagonal
  EXPECT_EQ(m.Cells[0][0], "***");
  EXPECT_EQ(m.Cells[2][0], "***");    // Volume is far from both
  EXPECT_EQ(m.Cells[2][1], "***");
  ASSERT_EQ(m.HighestLines.size(), 1u);
  EXPECT_EQ(m.HighestLines[0], "Open - Close = 1.000");

  const auto single = ComputeCorrelationMatrix(series, {Close}, 0.5);
  ASSERT_EQ(single.Cells.size(), 1u);
  EXPECT_EQ(single.Cells[0][0], "***");
}

TEST_F(BarStatistics, TheMatrixTellsItsProgressAndStopsWhenAsked) {
  std::vector<double> closes;
  for (int i = 0; i < 200; ++i) closes.push_back(10 + (i * 37) % 11);
  Fill(closes);
  const std::vector<int> quantities = {Open, 1, 2, Close, Volume, 7, 8};
  const auto plain = ComputeCorrelationMatrix(series, quantities, 0.1);
  std::vector<int> told;
  const auto watched = ComputeCorrelationMatrix(series, quantities, 0.1, [&](int Percent) {
    told.push_back(Percent);
    return true;
  });
  EXPECT_FALSE(watched.Stopped);
  EXPECT_EQ(watched.Cells, plain.Cells);
  EXPECT_EQ(watched.HighestLines, plain.HighestLines);
  ASSERT_FALSE(told.empty());
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_LE(told.back(), 100);

  // Break: no cell and no line shows a value.
  const auto stopped = ComputeCorrelationMatrix(series, quantities, 0.1, [](int) { return false; });
  EXPECT_TRUE(stopped.Stopped);
  for (const auto& row : stopped.Cells)
    for (const std::string& cell : row) EXPECT_EQ(cell, "***");
  EXPECT_TRUE(stopped.HighestLines.empty());
}

TEST_F(BarStatistics, TheHistogramDrawsTheZeroBoundaryInTealOverItsBand) {
  std::vector<double> closes;
  for (int i = -20; i <= 20; ++i) closes.push_back(i);
  Fill(closes);
  const auto r = ComputeQuantityDistribution(series, Close, 2, distribution, Date);
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  mainwin::DrawQuantityHistogram(p, {0, 0, 400, 200}, r, 2, 20, distribution);
  p.end();
  const int plotLeft = 8, plotRight = 392;
  const int x0 = foundation::ValueToPixel(plotLeft, plotRight, r.RangeMin, r.RangeMax, 0);
  EXPECT_EQ(image.pixelColor(x0, 137), QColor(0, 128, 128));
  // The band left of the first boundary inside the range (class -1) in its colour blended 63 %
  // of the way from white.
  const QColor band = image.pixelColor(plotLeft + 2, 137);
  EXPECT_EQ(band, foundation::BgrToQColor(foundation::BlendColor(
                      foundation::Rgb(255, 255, 255), foundation::BlendColor(
                          foundation::Rgb(0, 128, 128), foundation::Rgb(0, 0, 255), 0, 3, 1),
                      0, 100, 63)));
  EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
}

}  // namespace
