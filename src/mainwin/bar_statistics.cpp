/*
 * Computes and draws the statistics of quantities taken from price bars: the distribution of one
 * quantity, and the correlations between several. ComputeQuantityDistribution gathers the values,
 * grade boundaries, trimmed range and texts that DrawQuantityHistogram later needs, so the drawing
 * must get the same Grade and Distribution. ComputeCorrelationMatrix stands apart: it first takes
 * all values, then correlates the pairs, both split into pieces, and can be stopped by its
 * progress callback in either stage.
 */
#include "mainwin/bar_statistics.h"

#include <QPainter>
#include <cmath>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "foundation/object_set.h"
#include "foundation/parallel_pieces.h"
#include "foundation/pair_lists.h"
#include "foundation/typed_lists.h"
#include "prices/bar_quantities.h"
#include "prices/price_series.h"

namespace mainwin {

namespace {

using foundation::IsMissing;

// Keep 97 % of the values, drop at most 100 of the extremes.
constexpr uint8_t RangeKeepPercent = 97;
constexpr int32_t RangeMaxRemoved = 100;

}  // namespace

// Distribution may come in filled, as a reference that the values are graded against, or empty. An
// empty one is filled with this series just long enough to build the boundaries and is handed back
// empty.
QuantityDistribution ComputeQuantityDistribution(
    const prices::TTime_Set& Series, int Quantity, int Grade,
    foundation::TCorvaDoubleDistributedListCentral& Distribution, const BarDateText& DateText) {
  QuantityDistribution out;
  const bool was_empty = Distribution.Count() == 0;
  out.DataLines.reserve(static_cast<size_t>(Series.Count()));
  // Bars are numbered from 1. Each bar gives a line of text, but a missing value is kept out of
  // Values and so out of the mean and shape.
  for (int32_t i = 1; i <= Series.Count(); ++i) {
    const double v = prices::BarQuantity(Series, i, Quantity);
    if (was_empty) Distribution.Add(v);
    const std::string date = DateText(Series.Bar(i).Time);
    if (IsMissing(v)) {
      out.DataLines.push_back(date + "  *********");
    } else {
      out.DataLines.push_back(date + "  " + foundation::FormatFixed(v, 15, 7));
      out.Values.Add(v);
    }
  }

  const bool grades = Grade != 1;
  if (grades) {
    foundation::ObjectSet levels;
    levels.Include(Grade);
    Distribution.BuildQuantiles(levels);
    // The boundaries run from -Grade to Grade, so boundary k stands at index k + Grade: Grade 3
    // gives 7 of them, with the middle one at index 3. With Grade 1 the list stays empty.
    for (int k = -Grade; k <= Grade; ++k) out.Boundaries.push_back(Distribution.Bound(Grade, k));
  }
  // The grade distribution gives the range when it holds values of its own; otherwise (and with
  // one grade, where it is not consulted) the values of this calculation do.
  if (grades && !was_empty) {
    Distribution.MinMaxTrimmed(RangeKeepPercent, RangeMaxRemoved, out.RangeMin, out.RangeMax);
  } else {
    out.Values.MinMaxTrimmed(RangeKeepPercent, RangeMaxRemoved, out.RangeMin, out.RangeMax);
  }
  // This has to wait until the boundaries have been read. It also makes FromDistribution true only
  // for a distribution that came in with values of its own.
  if (was_empty) Distribution.Clear();
  out.FromDistribution = Distribution.Count() > 0;

  // With 10 values or fewer both texts stay empty.
  if (out.Values.Count() > 10) {
    long double s = 0, k = 0;
    out.Values.SkewnessKurtosis(s, k);
    // A normal distribution has a kurtosis of 3, so 4.2 gives an excess of 1.2 and reads as a high
    // peak; an excess of exactly 0 gets the flat wording.
    const double excess = static_cast<double>(k) - 3;
    out.MeanText = "Mean=" + foundation::FormatFixed(out.Values.Mean()) + "  Std. dev=" +
                   foundation::FormatFixed(out.Values.StdDev());
    out.ShapeText = "  Skewness=" + foundation::FormatFixed(static_cast<double>(s)) +
                    "  Kurtosis=" + foundation::FormatFixed(static_cast<double>(k)) +
                    "  Excess=" + foundation::FormatFixed(excess) +
                    (excess > 0 ? " high peak (leptokurtic)" : " flat shape (platykurtic)");
  }
  return out;
}

void DrawQuantityHistogram(QPainter& Canvas, const foundation::ScreenRect& Area,
                           const QuantityDistribution& Result, int Grade, int32_t Bins,
                           const foundation::TCorvaDoubleDistributedListCentral& Distribution) {
  using foundation::BgrToQColor;
  using foundation::Rgb;
  Canvas.fillRect(QRect(Area.Left, Area.Top, Area.Right - Area.Left, Area.Bottom - Area.Top),
                  Qt::white);
  const double lo = Result.RangeMin, hi = Result.RangeMax;
  // Written as a negation so that a NaN limit is caught along with an empty range; the area is
  // then left plain white.
  if (!(lo < hi)) return;
  const int32_t w = Area.Right - Area.Left, h = Area.Bottom - Area.Top;
  // Turns percentages of the area into pixels. In an area 500 wide and 200 high, the plot at (2,
  // 2, 98, 70) spans x from 10 to 490 and y from 4 to 140, relative to the area's corner.
  auto at = [&](double l, double t, double r, double b) {
    return foundation::ScreenRect{Area.Left + static_cast<int32_t>(std::lround(w * l / 100)),
                                  Area.Top + static_cast<int32_t>(std::lround(h * t / 100)),
                                  Area.Left + static_cast<int32_t>(std::lround(w * r / 100)),
                                  Area.Top + static_cast<int32_t>(std::lround(h * b / 100))};
  };
  const foundation::ScreenRect plot = at(2, 2, 98, 70), axis = at(2, 70, 98, 100);
  constexpr int32_t white = Rgb(255, 255, 255);
  auto band = [&](int32_t from, int32_t to, int32_t colour) {
    const QColor c = BgrToQColor(foundation::BlendColor(white, colour, 0, 100, 63));
    Canvas.fillRect(QRect(from, plot.Top, to - from, plot.Bottom - plot.Top), c);
  };

  if (Grade != 1 && !Result.Boundaries.empty()) {
    // The bands first, so that no band covers a line.
    struct Line {
      int32_t X, Colour, Width;
    };
    // Lines wait here until the bands are painted.
    std::vector<Line> lines;
    int32_t previous = plot.Left;
    for (int i = -Grade; i <= Grade; ++i) {
      // Shifts i from -Grade..Grade to an index from 0, matching the order in which the boundaries
      // were stored.
      const double b = Result.Boundaries[static_cast<size_t>(i + Grade)];
      // A boundary on or outside the range gets no line, and previous stays put, so the next band
      // starts at the last line drawn.
      if (!(b > lo && b < hi)) continue;
      // The shade follows the distance from the middle boundary. Dividing by Grade + 1 keeps the
      // outermost one short of the end colour: for Grade 3 it stands at step 3 of 4.
      const int32_t colour =
          i <= 0 ? foundation::BlendColor(Rgb(0, 128, 128), Rgb(0, 0, 255), 0, Grade + 1, -i)
                 : foundation::BlendColor(Rgb(255, 0, 255), Rgb(255, 0, 0), 0, Grade + 1, i);
      const int32_t x = foundation::ValueToPixel(plot.Left, plot.Right, lo, hi, b);
      // Each band lies to the left of its boundary and takes that boundary's colour.
      band(previous, x, colour);
      lines.push_back({x, colour, i == 0 ? 3 : 1});
      previous = x;
    }
    // The stretch right of the last line has no boundary to take a colour from, so the sign of the
    // upper limit picks red or blue. Without lines there are no bands at all.
    if (!lines.empty()) band(previous, plot.Right, hi > 0 ? Rgb(255, 0, 0) : Rgb(0, 0, 255));
    for (const Line& l : lines) {
      Canvas.setPen(QPen(BgrToQColor(l.Colour), l.Width));
      Canvas.drawLine(l.X, plot.Top, l.X, plot.Bottom);
    }
  }

  Canvas.setPen(QPen(Qt::black, 3));
  // A distribution with values of its own is what gets drawn; otherwise the values of this
  // calculation are. Both use the same limits as the bands and the axis, which keeps them aligned.
  if (Distribution.Count() > 0)
    Distribution.DrawHistogram(Canvas, plot, Bins, lo, hi, nullptr);
  else
    Result.Values.DrawHistogram(Canvas, plot, Bins, lo, hi, nullptr);
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.setBackgroundMode(Qt::TransparentMode);
  foundation::DrawScaleAxis(Canvas, axis, "", lo, hi);
}

CorrelationMatrix ComputeCorrelationMatrix(const prices::TTime_Set& Series,
                                           const std::vector<int>& Quantities, double CriticalR,
                                           const MatrixProgress& Progress) {
  CorrelationMatrix out;
  out.Quantities = Quantities;
  const size_t n = Quantities.size();
  const int64_t bars = Series.Count();
  // The quantities' values, then the pairs below the diagonal, each on the worker threads; the
  // cells and lines are made afterwards in the order of the pairs.
  std::vector<std::vector<double>> values(n);
  // Each index a fills only its own inner vector, and the outer one already has its full size, so
  // the pieces need no lock between them.
  const auto take = [&](int64_t first, int64_t last) {
    for (int64_t a = first; a < last; ++a) {
      std::vector<double>& v = values[static_cast<size_t>(a)];
      v.reserve(static_cast<size_t>(bars));
      for (int32_t i = 1; i <= bars; ++i)
        v.push_back(prices::BarQuantity(Series, i, Quantities[static_cast<size_t>(a)]));
    }
  };
  // Taking the values of many quantities over a long history takes seconds of its own: the
  // watch is asked meanwhile too (at 0 percent of the pairs).
  const bool taken =
      Progress ? foundation::ForPieces(static_cast<int64_t>(n), static_cast<int64_t>(n) * bars, take,
                                       [&](int64_t) { return Progress(0); })
               : (foundation::ForPieces(static_cast<int64_t>(n), static_cast<int64_t>(n) * bars, take), true);
  // No pair has been computed at this point, so a stop returns the full grid of "***" and no
  // lines.
  if (!taken) {
    out.Cells.assign(n, std::vector<std::string>(n, "***"));
    out.Stopped = true;
    return out;
  }
  std::vector<std::pair<size_t, size_t>> pairs;  // (column, row)
  // Each pair is taken once, with row above col: three quantities give (0,1), (0,2) and (1,2). The
  // diagonal is never computed.
  for (size_t col = 0; col < n; ++col)
    for (size_t row = col + 1; row < n; ++row) pairs.emplace_back(col, row);
  std::vector<double> r(pairs.size(), foundation::MissingValue);
  const auto body = [&](int64_t first, int64_t last) {
    // The list is local to the piece, so threads do not share it, and it is cleared and refilled
    // for each pair.
    foundation::TCorvaDoubleAndDoubleList list;  // pairs with a missing value do not count
    list.Reserve(static_cast<int32_t>(bars));
    for (int64_t p = first; p < last; ++p) {
      const auto [col, row] = pairs[static_cast<size_t>(p)];
      list.Clear();
      for (size_t i = 0; i < values[col].size(); ++i) list.Add(values[col][i], values[row][i]);
      // Results go to the pair's own slot, so the order in which pieces finish does not matter.
      r[static_cast<size_t>(p)] = list.Correlation(0);
    }
  };
  const int64_t count = static_cast<int64_t>(pairs.size());
  const bool done =
      Progress ? foundation::ForPieces(count, count * bars, body,
                                       [&](int64_t Done) {
                                         // Fewer than two quantities give no pairs, and the test
                                         // avoids a division by zero. The division rounds down: 45
                                         // of 190 pairs report 23 percent.
                                         return Progress(count > 0 ? static_cast<int>(100 * Done / count) : 100);
                                       })
               : (foundation::ForPieces(count, count * bars, body), true);
  // Cells not overwritten below keep "***": the diagonal, the half above it, and the pairs that
  // are missing or too weak.
  out.Cells.assign(n, std::vector<std::string>(n, "***"));
  if (!done) {
    out.Stopped = true;
    return out;
  }
  for (size_t p = 0; p < pairs.size(); ++p) {
    const auto [col, row] = pairs[p];
    // The size counts, not the sign: with a limit of 0.5, -0.62 is shown and 0.49 is not. A value
    // exactly at the limit is kept.
    if (IsMissing(r[p]) || std::fabs(r[p]) < CriticalR) continue;
    const std::string text = foundation::FormatFixed(r[p], 4, 3);
    // As row is greater than col, the text lands below the diagonal.
    out.Cells[row][col] = text;
    out.HighestLines.push_back(std::string(prices::BarQuantityShortName(Quantities[col])) + " - " +
                               std::string(prices::BarQuantityShortName(Quantities[row])) +
                               " = " + text);
  }
  return out;
}

}  // namespace mainwin
