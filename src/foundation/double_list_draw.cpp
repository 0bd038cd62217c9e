// Histograms, the sliding-window density and the canvas drawers of TCorvaDoubleList.

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "foundation/colour_bars.h"
#include "foundation/double_list.h"
#include "foundation/polyline_runs.h"

namespace foundation {
namespace {

inline bool Present(double v) { return !IsMissing(v); }

// Pixel of item index i when First..Last spans the rectangle's width.
inline int32_t IndexX(const ScreenRect& r, int32_t first, int32_t last, int32_t i) {
  return ValueToPixel(r.Left, r.Right, first, last, i);
}
// Bottom is passed before Top, so lo lands on the bottom edge and larger values lie higher on the
// canvas.
inline int32_t ValueY(const ScreenRect& r, double lo, double hi, double v) {
  return ValueToPixel(r.Bottom, r.Top, lo, hi, v);
}

// Items first..last on lo..hi as polylines broken at missing items (segments first..last-1).
void DrawItems(const TCorvaDoubleList& list, QPainter& canvas, const ScreenRect& rect,
               int32_t first, int32_t last, double lo, double hi) {
  // Written as a negation so that a NaN bound is refused along with an empty or flat range, which
  // has no vertical scale.
  if (!(hi > lo)) return;
  PolylineRuns runs(canvas);
  for (int32_t i = first; i <= last; ++i) {
    const double v = list.Get(i);
    if (Present(v))
      runs.Point(IndexX(rect, first, last, i), ValueY(rect, lo, hi, v));
    else
      runs.Break();
  }
}

// The present values of Min..Max, sorted, for the density windows.
std::vector<double> SortedSample(std::span<const double> values, double lo, double hi) {
  std::vector<double> s;
  // The bounds test also drops NaN, which would break the ordering that the sort and the later
  // binary searches depend on.
  for (double v : values)
    if (Present(v) && lo <= v && v <= hi) s.push_back(v);
  std::sort(s.begin(), s.end());
  return s;
}

// The colour bands: one full-height band per segment with both ends present, its colour
// from the pair mean. column(i) gives the pixel column of item i, or false when it has none.
template <typename Column>
void DrawBands(const TCorvaDoubleList& list, QPainter& canvas, const ScreenRect& rect,
               int32_t neg_colour, int32_t pos_colour, int32_t first, int32_t last,
               int32_t base_colour, Column column) {
  double lo, hi;
  // No range is passed here, so the colour scale does not depend on first..last.
  list.MinMax(lo, hi);
  if (hi == lo && hi != 0) lo = 0;  // a constant non-zero series still draws
  if (!(hi > lo)) return;
  const QPen saved = canvas.pen();
  QPen pen = saved;
  pen.setWidth(1);
  const int32_t top = std::min(rect.Top, rect.Bottom);
  const int32_t height = std::abs(rect.Bottom - rect.Top);
  // Colour -1 stands for "no line remembered".
  int32_t last_line_x = 0, last_line_colour = -1;
  for (int32_t i = first; i < last; ++i) {
    const double a = list.Get(i), b = list.Get(i + 1);
    if (!Present(a) || !Present(b)) continue;
    int32_t x1, x2;
    if (!column(i, x1) || !column(i + 1, x2)) continue;
    const double r = (a + b) / 2;
    // Each sign has its own scale starting at 0: with lo = -4 and hi = 10, the pair -1 and -3 has
    // mean -2 and is blended at 2 on 0..4 towards neg_colour.
    const int32_t colour = r > 0 ? BlendColor(base_colour, pos_colour, 0, hi, r)
                                 : BlendColor(base_colour, neg_colour, 0, std::fabs(lo), std::fabs(r));
    if (x1 == x2) {
      // Many items on one pixel column: the same line twice in a row changes nothing.
      if (x1 == last_line_x && colour == last_line_colour) continue;
      pen.setColor(BgrToQColor(colour));
      canvas.setPen(pen);
      canvas.drawLine(x1, rect.Bottom, x1, rect.Top);
      last_line_x = x1;
      last_line_colour = colour;
    } else {
      // The width leaves out the right-hand column, so neighbouring bands do not overlap: x1 = 10
      // and x2 = 14 fill columns 10..13, and the next band starts at 14. Taking the minimum and
      // the absolute difference also allows columns that run right to left.
      canvas.fillRect(QRect(std::min(x1, x2), top, std::abs(x2 - x1), height), BgrToQColor(colour));
      // The fill may have covered the remembered column, so the next single line must be drawn
      // even if its column and colour match.
      last_line_colour = -1;
    }
  }
  canvas.setPen(saved);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Histograms

std::vector<int32_t> HistogramCounts(std::span<const double> Values, int32_t Bins, double Min,
                                     double Max) {
  if (Bins < 1) return {};
  // One slot more than the bins; the clamp below keeps it at 0, and callers must allow for the
  // extra item.
  std::vector<int32_t> counts(static_cast<size_t>(Bins) + 1, 0);
  for (double v : Values) {
    if (!Present(v) || !(Min <= v && v <= Max)) continue;
    int64_t bin = 0;
    // Bins are centred on evenly spaced points from Min to Max, so the two end bins take in only
    // half a spacing. With 5 bins on 0..10 the spacing is 2.5: v = 3 gives 1.2 and goes to bin 1,
    // v = 10 goes to bin 4. When Min equals Max, the matching items go to bin 0 without a division
    // by zero.
    if (Max != Min) bin = Round((v - Min) * (Bins - 1) / (Max - Min));
    ++counts[std::clamp<int64_t>(bin, 0, Bins - 1)];
  }
  return counts;
}

void DrawHistogramCounts(QPainter& Canvas, const ScreenRect& Rect,
                         const std::vector<int32_t>& Counts, int32_t Bins) {
  // Accepts the Bins + 1 items of HistogramCounts; the size test keeps the maximum search and the
  // loop inside the vector.
  if (Bins < 1 || Counts.size() < static_cast<size_t>(Bins)) return;
  const int32_t top = *std::max_element(Counts.begin(), Counts.begin() + Bins);
  if (top <= 0) return;
  PolylineRuns line(Canvas);
  for (int32_t b = 0; b < Bins; ++b)
    line.Point(IndexX(Rect, 0, Bins - 1, b), ValueY(Rect, 0, top, Counts[b]));
}

void TCorvaDoubleList::HistogramToList(int32_t Bins, TCorvaDoubleList& Out, double Min,
                                       double Max) const {
  std::vector<int32_t> counts = HistogramCounts(items_, Bins, Min, Max);
  // The result is empty when Bins < 1, and pop_back on an empty vector is undefined.
  if (!counts.empty()) counts.pop_back();  // bins 0..Bins-1
  RefillList(Out, counts);
}

void TCorvaDoubleList::DrawHistogram(QPainter& Canvas, const ScreenRect& Rect, int32_t Bins,
                                     double Min, double Max, TCorvaDoubleList* Counts) const {
  // Returning here leaves Counts as it was. Unlike HistogramToList, this refuses Min equal to Max.
  if (!(Min < Max) || Bins < 1) return;
  const std::vector<int32_t> counts = HistogramCounts(items_, Bins, Min, Max);
  DrawHistogramCounts(Canvas, Rect, counts, Bins);
  // The whole vector is handed over, so this list gets Bins + 1 items, the last one 0.
  if (Counts) RefillList(*Counts, counts);
}

// Slides a window of fixed width over Min..Max in n = Bins * Overlap steps and takes one density
// value per position. Sorting the sample once lets each window find its items by binary search
// instead of scanning the list. Canvas and Out are both optional, but invalid arguments return
// before Out is refilled.
void TCorvaDoubleList::DrawDensity(QPainter* Canvas, const ScreenRect& Rect, int32_t Overlap,
                                   int32_t Bins, double Min, double Max, uint8_t Mode,
                                   TCorvaDoubleList* Out) const {
  if (!(Min < Max) || Overlap < 1 || Bins < 1) return;
  // Widened before multiplying, since the product of two 32-bit values may not fit in 32 bits.
  const int64_t n = static_cast<int64_t>(Bins) * Overlap;
  const double width = (Max - Min) / Overlap;
  // With Min = 0, Max = 10, Overlap = 2 and Bins = 5 there are 10 windows of width 5, moved by 0.5
  // each time; window 3 covers 1.5..6.5.
  const double step = (Max - Min - width) / n;
  const std::vector<double> sample = SortedSample(items_, Min, Max);
  // Prefix sums of the sample measured from Min give each window's distance sums.
  std::vector<long double> prefix(sample.size() + 1, 0);
  for (size_t k = 0; k < sample.size(); ++k) prefix[k + 1] = prefix[k] + (sample[k] - Min);

  std::vector<double> values(static_cast<size_t>(n), 0);
  for (int64_t k = 0; k < n; ++k) {
    const double lo = Min + step * k;
    const double hi = Min + step * k + width;
    // Items a..b-1 of the sample lie in the window, with both of its ends included.
    const size_t a = std::lower_bound(sample.begin(), sample.end(), lo) - sample.begin();
    const size_t b = std::upper_bound(sample.begin(), sample.end(), hi) - sample.begin();
    const double count = static_cast<double>(b - a);
    // A Mode other than 0 or 1 leaves the values at 0, so no curve is drawn and Out receives n
    // zeros.
    if (Mode == 0) {
      values[k] = count;
    } else if (Mode == 1) {
      // Each item weighs 0.5 + 0.5 (h - |v - c|)/h, c the centre and h the half width.
      const double c = (lo + hi) / 2;
      const double h = std::fabs(lo - hi) / 2;
      // A width tiny beside Min can vanish in rounding, making lo and hi equal; the formula below
      // would then divide by zero.
      if (h == 0) {
        values[k] = 0.5 * count;
        continue;
      }
      // Splits the window at its centre so that the absolute distances become two plain
      // differences of prefix sums, with no loop over the items.
      const size_t mid = std::upper_bound(sample.begin() + a, sample.begin() + b, c) - sample.begin();
      const long double cm = static_cast<long double>(c) - Min;
      const long double below = cm * (mid - a) - (prefix[mid] - prefix[a]);
      const long double above = (prefix[b] - prefix[mid]) - cm * (b - mid);
      // For a window 0..10 with items 5 and 10, c and h are 5, below is 0 and above is 5, giving
      // 0.5 * 2 + 0.5 * (10 - 5) / 5 = 1.5: weight 1 at the centre plus 0.5 at the edge.
      values[k] = static_cast<double>(0.5L * count + 0.5L * (count * h - (below + above)) / h);
    }
  }

  const double top = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
  if (Canvas && top != 0) {
    PolylineRuns line(*Canvas);
    for (int64_t k = 0; k < n; ++k)
      line.Point(ValueToPixel(Rect.Left, Rect.Right, 0, n - 1, k), ValueY(Rect, 0, top, values[k]));
  }
  if (Out) RefillList(*Out, values);
}

// ---------------------------------------------------------------------------------------------
// Lines

void TCorvaDoubleList::DrawLine(QPainter& Canvas, const ScreenRect& Rect) const {
  double lo, hi;
  MinMax(lo, hi);
  DrawItems(*this, Canvas, Rect, 0, Count() - 1, lo, hi);
}

// The caller supplies the scale, so series drawn with the same Min and Max can be compared.
void TCorvaDoubleList::DrawLineScaled(QPainter& Canvas, const ScreenRect& Rect, double Min,
                                      double Max) const {
  DrawItems(*this, Canvas, Rect, 0, Count() - 1, Min, Max);
}

void TCorvaDoubleList::DrawLineRange(QPainter& Canvas, const ScreenRect& Rect, int32_t First,
                                     int32_t Last) const {
  double lo, hi;
  MinMaxInRange(lo, hi, MissingValue, First, Last);
  DrawItems(*this, Canvas, Rect, First, Last, lo, hi);
}

void TCorvaDoubleList::DrawLineRangeScaled(QPainter& Canvas, const ScreenRect& Rect,
                                           int32_t First, int32_t Last, double Min,
                                           double Max) const {
  DrawItems(*this, Canvas, Rect, First, Last, Min, Max);
}

void TCorvaDoubleList::DrawLineSkipping(QPainter& Canvas, const ScreenRect& Rect,
                                        double Excluded, int32_t First, int32_t Last) const {
  if (Last < First) return;
  double lo, hi;
  MinMaxInRange(lo, hi, MissingValue, First, Last);
  if (!(hi > lo)) return;
  PolylineRuns line(Canvas);
  for (int32_t i = First; i <= Last; ++i) {
    const double v = Get(i);
    // Skipped items do not break the line, unlike in DrawItems: with Excluded = 0, the items 10,
    // 0, 12 are joined straight from 10 to 12.
    if (Present(v) && v != Excluded) line.Point(IndexX(Rect, First, Last, i), ValueY(Rect, lo, hi, v));
  }
}

void TCorvaDoubleList::DrawSignedLine(QPainter& Canvas, const ScreenRect& Rect, int32_t NegColor,
                                      int32_t PosColor, double Min, double Max, int32_t First,
                                      int32_t Last) const {
  if (!(Max > Min)) return;
  const QPen saved = Canvas.pen();
  QPen pen = saved;
  {
    // The inner block destroys runs before the saved pen is restored, so whatever it still draws
    // at that point uses the colour of its last run.
    PolylineRuns runs(Canvas);
    bool open = false;
    int32_t current = 0;
    for (int32_t i = First; i < Last; ++i) {
      const double a = Get(i), b = Get(i + 1);
      // Clearing open makes the next complete segment supply its own starting point.
      if (!Present(a) || !Present(b)) {
        runs.Break();
        open = false;
        continue;
      }
      int32_t colour;
      // When the signs differ or an end is 0, the end with the larger magnitude decides: -3 and 2
      // give NegColor. On equal magnitudes b decides, and two zeros give PosColor.
      if (a > 0 && b > 0)
        colour = PosColor;
      else if (a < 0 && b < 0)
        colour = NegColor;
      else
        colour = (std::fabs(a) > std::fabs(b) ? a : b) >= 0 ? PosColor : NegColor;
      // The old run ends before the pen changes, and item i is added again as the first point of
      // the new one, so the two colours meet without a gap.
      if (!open || colour != current) {
        runs.Break();
        pen.setColor(BgrToQColor(colour));
        Canvas.setPen(pen);
        runs.Point(IndexX(Rect, First, Last, i), ValueY(Rect, Min, Max, a));
        current = colour;
        open = true;
      }
      runs.Point(IndexX(Rect, First, Last, i + 1), ValueY(Rect, Min, Max, b));
    }
  }
  Canvas.setPen(saved);
}

// ---------------------------------------------------------------------------------------------
// Colour bands and bars

void TCorvaDoubleList::DrawColorBand(QPainter& Canvas, const ScreenRect& Rect, int32_t NegColor,
                                     int32_t PosColor, int32_t First, int32_t Last,
                                     int32_t BaseColor) const {
  DrawBands(*this, Canvas, Rect, NegColor, PosColor, First, Last, BaseColor,
            [&](int32_t i, int32_t& x) {
              x = IndexX(Rect, First, Last, i);
              return true;
            });
}

void TCorvaDoubleList::DrawColorBandAll(QPainter& Canvas, const ScreenRect& Rect,
                                        int32_t NegColor, int32_t PosColor,
                                        int32_t BaseColor) const {
  // An empty list gives a last index of -1, and the band loop does not run.
  DrawColorBand(Canvas, Rect, NegColor, PosColor, 0, Count() - 1, BaseColor);
}

void TCorvaDoubleList::DrawColorBandAt(QPainter& Canvas, const ScreenRect& Rect,
                                       int32_t NegColor, int32_t PosColor, int32_t First,
                                       int32_t Last, double XMin, double XMax,
                                       const TCorvaDoubleList& XList, int32_t BaseColor) const {
  DrawBands(*this, Canvas, Rect, NegColor, PosColor, First, Last, BaseColor,
            [&](int32_t i, int32_t& x) {
              // Item i of XList positions item i of this list; a missing position drops the
              // segments on both sides of it.
              const double at = XList.Get(i);
              if (!Present(at)) return false;  // no column for this item
              x = ValueToPixel(Rect.Left, Rect.Right, XMin, XMax, at);
              return true;
            });
}

void TCorvaDoubleList::DrawColorBars(QPainter& Canvas, const ScreenRect& Rect, int32_t First,
                                     int32_t Last, int32_t UpColor, int32_t DownColor,
                                     int32_t BaseColor) const {
  double lo, hi;
  MinMaxInRange(lo, hi, MissingValue, First, Last);
  if (!(hi > lo)) return;
  // Bars start at 0 unless all values share one sign, and then at the minimum: 2..8 gives base 2,
  // -8..-2 gives -8, -3..5 gives 0.
  const double base = lo * hi > 0 ? lo : 0;
  ColorBarsPainter painter;
  if (!ColorBarsInit(painter, First, Last, lo, hi, base, Rect, BaseColor, UpColor, BaseColor,
                     DownColor, 27))
    return;
  // items_ is indexed directly, so the loop is clamped to the list; the painter was still set up
  // with the unclamped First..Last.
  for (int32_t i = std::max(First, 0); i <= std::min(Last, Count() - 1); ++i)
    if (Present(items_[i])) ColorBarsDrawColumn(painter, Canvas, i, 0, items_[i], 100);
}

}  // namespace foundation
