/*
 * Draws columns of stacked colour steps around a base line, and gradient bars whose filled length
 * follows a value. ColorBarsInit must succeed first: it works out the scale, the base line and the
 * two colour ramps, and the column functions draw nothing while Valid is off. They differ only in
 * the pixel span they hand to DrawSteps. The gradient fills need no painter and share one routine
 * for both axes. All rectangles end up in Fill, which accepts corners in either order.
 */
#include "foundation/colour_bars.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "foundation/colour.h"

namespace foundation {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;
// Pixel extents beyond any surface; keeps absurd values from overflowing the arithmetic.
constexpr int64_t kPixelLimit = 1 << 24;


int32_t RoundPixels(double x) {
  // A non-finite value cannot be converted to an integer, so it counts as 0 pixels.
  if (!std::isfinite(x)) return 0;
  return static_cast<int32_t>(std::clamp<double>(std::nearbyint(x), -kPixelLimit, kPixelLimit));
}

// Fills the rectangle between two corners (right and bottom edges excluded); nothing when empty.
void Fill(QPainter& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
          bool combine) {
  // Steps above the base and bars growing from the right or bottom arrive with their corners
  // reversed.
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1) return;
  const QRect r(x1, y1, x2 - x1, y2 - y1);
  if (combine) {
    canvas.save();
    // This mode ANDs the colour with the pixels already there, so on white the colour comes out
    // unchanged and overlapping columns darken each other. save and restore keep the mode from
    // leaking into later drawing.
    canvas.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    canvas.fillRect(r, BgrToQColor(colour));
    canvas.restore();
  } else {
    canvas.fillRect(r, BgrToQColor(colour));
  }
}

int32_t ColumnX(const ColorBarsPainter& p, int32_t index) {
  // First falls on Left and Last on Right: with First 0, Last 10, Left 100 and Right 300, index 3
  // gives 160. The division relies on ColorBarsInit having refused last <= first.
  return p.Left + RoundPixels(static_cast<double>(index - p.First) * (p.Right - p.Left) /
                              (p.Last - p.First));
}

int32_t HalfWidth(const ColorBarsPainter& p) {
  // A full column is one and a half times ColumnWidth, so neighbours may overlap. The minimum of 1
  // keeps it visible.
  return std::max(1, RoundPixels(p.ColumnWidth * 1.5 / 2));
}

// The stacked steps of one column between the pixel columns x1 and x2.
void DrawSteps(const ColorBarsPainter& p, QPainter& canvas, int32_t x1, int32_t x2, double value,
               bool combine, double percent) {
  if (!p.Valid || !std::isfinite(value)) return;
  // A value equal to the base takes the downward path, gets height 0 and draws nothing.
  const bool up = value > p.Base;
  if (up && !(p.Max > p.Base)) return;     // no room above the base
  if (!up && !(p.Base != p.Min)) return;   // nothing below a base at the minimum
  const double span = up ? p.Max - p.Base : std::fabs(p.Min - p.Base);
  // The factor 1.001 keeps a value exactly at the limit inside the last step: with Steps 9 it
  // gives 10 / 1.001 = 9.99, so k is 9.
  const double ratio = std::fabs(value - p.Base) / (span * 1.001) * (p.Steps + 1);
  // Values beyond the scale would ask for steps past the ramp: the last step takes the rest.
  const int32_t k = static_cast<int32_t>(std::min<double>(std::trunc(ratio), p.Steps));
  const int32_t height =
      up ? RoundPixels((value - p.Base) * (p.BaseY - p.Top) / (p.Max - p.Base))
         : std::abs(RoundPixels((value - p.Base) * (p.Bottom - p.BaseY) / (p.Min - p.Base)));
  // Whole pixels only; the last step takes the remainder. Height 47 with k = 4 gives steps of 9
  // pixels and a last one of 11. When height is below k + 1 the step is 0 and only the last colour
  // shows.
  const int32_t step = height / (k + 1);
  const int32_t dir = up ? -1 : 1;
  for (int32_t i = 0; i <= k; ++i) {
    int32_t colour = up ? p.UpRamp[i] : p.DownRamp[i];
    if (percent != 100) colour = BlendColor(kWhite, colour, 0, 100, percent);
    const int32_t y1 = p.BaseY + dir * i * step;
    const int32_t y2 = i == k ? p.BaseY + dir * height : p.BaseY + dir * (i + 1) * step;
    Fill(canvas, x1, y1, x2, y2, colour, combine);
  }
}

int32_t StepColour(int32_t c1, int32_t c2, int32_t i, int32_t steps) {
  int32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = (c1 >> shift) & 0xFF;
    const int b = (c2 >> shift) & 0xFF;
    // Each colour byte is interpolated on its own: from 0 to 255, step 1 of 4 gives 63.75, rounded
    // to 64.
    const int v = a + static_cast<int>(std::nearbyint(static_cast<double>(i) * (b - a) / steps));
    out |= std::clamp(v, 0, 255) << shift;
  }
  return out;
}

// Both gradient fills: the filled length grows from one edge of rect (its start) along one axis.
void GradientFill(QPainter& canvas, const ScreenRect& rect, bool vertical, int32_t colour1,
                  int32_t colour2, int32_t steps, double min, double max, double value,
                  int32_t mode) {
  if (max == min || (mode != 0 && mode != 1) || !std::isfinite(value)) return;
  // With the ends swapped, the same formulas measure from the maximum: for 0..10 and value 8, mode
  // 1 fills about a fifth of the length.
  if (mode == 1) std::swap(min, max);
  const int32_t length = vertical ? rect.Bottom - rect.Top : rect.Right - rect.Left;
  // The inner maximum keeps the upper limit at 1 or more even for an empty rectangle, which
  // std::clamp needs, and steps is later a divisor in StepColour.
  steps = std::clamp(steps, 1, std::max(1, vertical ? length / 2 : length));
  const int32_t filled = RoundPixels((value - min) * (length + 1) / (max - min));
  if (filled <= 0) return;
  const double ratio = (steps + 1) * (value - min) / ((max - min) * 1.001);
  // The clamp holds values past the far end at the last colour. Halfway with 4 steps, 5 * 0.5 /
  // 1.001 = 2.49 gives k = 2.
  const int32_t k = static_cast<int32_t>(std::clamp<double>(std::trunc(ratio), 0, steps));
  const int32_t step = filled / (k + 1);
  // Mode 0 grows from the left (bottom) edge, mode 1 from the right (top) edge.
  const bool from_low_edge = vertical ? mode == 1 : mode == 0;
  const int32_t start = vertical ? (from_low_edge ? rect.Top : rect.Bottom)
                                 : (from_low_edge ? rect.Left : rect.Right);
  // Pixel coordinates grow right and down, so a bar starting at the right or bottom edge runs
  // backwards.
  const int32_t dir = from_low_edge ? 1 : -1;
  for (int32_t i = 0; i <= k; ++i) {
    const int32_t a = start + dir * i * step;
    const int32_t b = i == k ? start + dir * filled : start + dir * (i + 1) * step;
    const int32_t colour = StepColour(colour1, colour2, i, steps);
    if (vertical)
      Fill(canvas, rect.Left, a, rect.Right, b, colour, false);
    else
      Fill(canvas, a, rect.Top, b, rect.Bottom, colour, false);
  }
}

}  // namespace

bool ColorBarsInit(ColorBarsPainter& painter, int32_t first, int32_t last, double min, double max,
                   double base, const ScreenRect& rect, int32_t up_base_colour, int32_t up_colour,
                   int32_t down_base_colour, int32_t down_colour, int32_t steps) {
  ColorBarsPainter& p = painter;
  // The reset also turns Valid off, so a failed call leaves a painter that draws nothing, even if
  // it worked before.
  p = ColorBarsPainter{};
  p.Left = rect.Left;
  p.Top = rect.Top;
  p.Right = rect.Right;
  p.Bottom = rect.Bottom;
  p.First = first;
  p.Last = last;
  p.Min = min;
  // Equal limits are widened by 1 so that the divisions by Max - Min below have a divisor.
  p.Max = max == min ? min + 1 : max;
  p.Base = base;
  if (last <= first || !std::isfinite(p.Min) || !std::isfinite(p.Max) || !std::isfinite(base))
    return false;
  p.ColumnWidth = RoundPixels(static_cast<double>(p.Right - p.Left) / (last - first));
  if (p.ColumnWidth == 0) p.ColumnWidth = 1;
  if (p.ColumnWidth > 2) ++p.ColumnWidth;
  // Top - Bottom is negative because y grows downwards. With Min -10, Max 30, base 0, Top 0 and
  // Bottom 200, BaseY is 150.
  p.BaseY = p.Bottom + RoundPixels((base - p.Min) * (p.Top - p.Bottom) / (p.Max - p.Min));
  p.Steps = std::clamp(steps, 3, ColorBarsMaxSteps);
  // The ramps run from 0 to Steps inclusive, one entry more than Steps, matching the highest k in
  // DrawSteps.
  for (int32_t k = 0; k <= p.Steps; ++k) {
    p.UpRamp[k] = BlendColor(up_base_colour, up_colour, 0, p.Steps, k);
    p.DownRamp[k] = BlendColor(down_base_colour, down_colour, 0, p.Steps, k);
  }
  p.Valid = true;
  return true;
}

void ColorBarsDrawColumn(const ColorBarsPainter& painter, QPainter& canvas, int32_t index,
                         int32_t mode, double value, double percent) {
  if (!painter.Valid) return;
  const int32_t x = ColumnX(painter, index);
  const int32_t w = HalfWidth(painter);
  DrawSteps(painter, canvas, x - w, x + w, value, mode != 0, percent);
}

void ColorBarsDrawHalfColumn(const ColorBarsPainter& painter, QPainter& canvas, int32_t index,
                             int32_t side, double value) {
  if (!painter.Valid) return;
  const int32_t x = ColumnX(painter, index);
  const int32_t w = HalfWidth(painter);
  // -1 may also arrive as the unsigned byte 255. It selects the half to the right of the column's
  // centre, and 1 the half to the left.
  if (side == -1 || side == 255)
    DrawSteps(painter, canvas, x, x + w, value, false, 100);
  else if (side == 1)
    DrawSteps(painter, canvas, x - w, x, value, false, 100);
}

void ColorBarsDrawTwoSided(const ColorBarsPainter& painter, QPainter& canvas, int32_t index,
                           double value) {
  if (!painter.Valid) return;
  const int32_t x = ColumnX(painter, index);
  // The span starts at the index position instead of being centred on it, and is ColumnWidth wide
  // without the factor of HalfWidth.
  DrawSteps(painter, canvas, x, x + painter.ColumnWidth, value, false, 100);
}

void GradientFillHorizontal(QPainter& canvas, const ScreenRect& rect, int32_t colour1,
                            int32_t colour2, int32_t steps, double min, double max, double value,
                            int32_t mode) {
  GradientFill(canvas, rect, false, colour1, colour2, steps, min, max, value, mode);
}

void GradientFillVertical(QPainter& canvas, const ScreenRect& rect, int32_t colour1,
                          int32_t colour2, int32_t steps, double min, double max, double value,
                          int32_t mode) {
  GradientFill(canvas, rect, true, colour1, colour2, steps, min, max, value, mode);
}

}  // namespace foundation
