/*
 * Collects values or Gaussian-weighted spreads in fine cells over a range, gathers the cells into
 * groups and draws the groups as columns or curves with axes. The order of calls is SetRange, the
 * adding methods, Regroup, then JoinEnds or SetScale if wanted, then the queries and drawing.
 * Queries and drawing work from the groups and the scale, so values added after Regroup stay
 * unseen until it runs again. MissingValue marks an empty cell or group and is kept apart from a
 * true 0. DrawLabelledBars stands alone and draws straight from its arrays.
 */
#include "foundation/distribution.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/double_list.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/parallel_pieces.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/typed_lists.h"

namespace foundation {

namespace {


QRect ToQRect(const ScreenRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

const GlyphSettings& DefaultGlyphs() {
  // The glyph tables are built once, at the first call, and the reference stays valid for later
  // calls.
  static const GlyphSettings glyphs = [] {
    GlyphSettings g;
    g.InitGlyphTables();
    return g;
  }();
  return glyphs;
}

void StartDrawing(QPainter& Canvas) {
  Canvas.setBrush(Qt::white);
  Canvas.setPen(QPen(Qt::black, 1));
}

}  // namespace

TDistribution::TDistribution() { sums_.fill(MissingValue); group_values_.fill(MissingValue); }

void TDistribution::SetColors(int32_t C1, int32_t C2, int32_t C3, int32_t C4) {
  // -1 leaves that colour as it was, so a caller can change one of the four alone.
  if (C1 != -1) color1_ = C1;
  if (C2 != -1) color2_ = C2;
  if (C3 != -1) color3_ = C3;
  if (C4 != -1) color4_ = C4;
}

void TDistribution::SetColorSteps(int32_t N) { color_steps_ = N; }

void TDistribution::SetCaption(std::string_view S) { caption_ = CutToChars(S, DistributionCaptionMax); }

void TDistribution::SetRange(double Min, double Max) {
  range_min_ = Min;
  range_max_ = Max;
  // The stored cells stand for positions in the old range, so they are dropped with it.
  Clear();
}

// Empties the fine cells only. The groups and the scale keep their last state until Regroup, so a
// drawing made in between still shows the old data.
void TDistribution::Clear() {
  sums_.fill(MissingValue);
  counts_.fill(0);
}

bool TDistribution::AddValue(double Position, double Value) {
  const int32_t k = ValueToPixel(0, DistributionLastCell, range_min_, range_max_, Position);
  if (k < 0 || k > DistributionLastCell) return false;
  const auto i = static_cast<size_t>(k);
  // MissingValue is an ordinary number, so an empty cell must become 0 before the first addition
  // or the mark itself would be added in.
  if (sums_[i] == MissingValue) sums_[i] = 0;
  sums_[i] += Value;
  counts_[i] += 1;
  return true;
}

namespace {

// The cells one spread touches: Lo..Hi about the centre cell C (before wrapping).
struct SpreadCells {
  int32_t Lo, Hi, C;
};

SpreadCells CellsOfSpread(double RangeMin, double RangeMax, double Position, double HalfWidth) {
  return {ValueToCell(DistributionCells, false, RangeMin, RangeMax, Position - HalfWidth),
          ValueToCell(DistributionCells, false, RangeMin, RangeMax, Position + HalfWidth),
          ValueToCell(DistributionCells, false, RangeMin, RangeMax, Position)};
}

// The cell of window cell K, or -1 when it lies beyond the cells and does not wrap.
int32_t WrappedCell(bool Wrap, int32_t K) {
  // Shifts by one full turn at most: cell -1 becomes the last cell and cell DistributionCells
  // becomes 0. A cell still outside after that is reported as -1, which callers skip.
  if (Wrap) {
    if (K > DistributionLastCell) K -= DistributionCells;
    if (K < 0) K += DistributionCells;
  }
  return K < 0 || K > DistributionLastCell ? -1 : K;
}

// The Gaussian weight of the cell M cells from the centre of a window reaching D cells past it:
// exp(-(M 2.7/D)^2), one table per D, so that a run of spreads computes each weight once. The
// argument is formed as AddSpread forms it; its square does not depend on the side.
class SpreadWeights {
 public:
  // The weights of M' = 0..M cells from the centre.
  const double* Table(int32_t M, int32_t D) {
    if (D != d_ || static_cast<size_t>(M) >= table_.size()) Fill(M, D);
    return table_.data();
  }

 private:
  void Fill(int32_t M, int32_t D) {
    // A new D changes every weight, so the table starts over; with the same D only the missing
    // tail up to M is computed.
    if (D != d_) table_.clear();
    d_ = D;
    for (auto m = static_cast<int32_t>(table_.size()); m <= M; ++m) {
      const double x = m * 2.7 / D;
      table_.push_back(std::exp(-x * x));
    }
  }
  int32_t d_ = 0;
  std::vector<double> table_;
};

}  // namespace

// Adds Value to the cells around Position with weights that fall off from the centre. With Hi ten
// cells past C, the centre gets weight 1, a cell five away exp(-1.35 * 1.35), about 0.16, and the
// last one about 0.0007. The weights are not normalised, so a wider window adds a larger total.
void TDistribution::AddSpread(bool Wrap, double Position, double HalfWidth, double Value) {
  const SpreadCells s = CellsOfSpread(range_min_, range_max_, Position, HalfWidth);
  // A window that does not reach past its centre cell is the value itself in that cell.
  if (s.Hi == s.C) {
    const int32_t i = WrappedCell(Wrap, s.C);
    if (i < 0) return;
    const auto u = static_cast<size_t>(i);
    if (sums_[u] == MissingValue) sums_[u] = 0;
    sums_[u] += Value;
    counts_[u] += 1;
    return;
  }
  for (int32_t k = s.Lo; k <= s.Hi; ++k) {
    const double x = (k - s.C) * 2.7 / (s.Hi - s.C);
    const double w = std::exp(-x * x);
    const int32_t i = WrappedCell(Wrap, k);
    if (i < 0) continue;
    const auto u = static_cast<size_t>(i);
    if (sums_[u] == MissingValue) sums_[u] = 0;
    sums_[u] += w * Value;
    // The count grows by the weight and not by 1, so that the sum divided by the count is a
    // weighted mean. Values 4 and 10 with weights 1 and 0.5 give 9 / 1.5 = 6.
    counts_[u] += w;
  }
}

// Gives the result of calling AddSpread for each pair in turn, but splits the work by cells
// instead of by spreads. Two pieces therefore never write the same cell and need no lock. Surplus
// entries of the longer span are ignored.
void TDistribution::AddSpreads(bool Wrap, double HalfWidth, std::span<const double> Positions,
                               std::span<const double> Values) {
  const size_t n = std::min(Positions.size(), Values.size());
  std::vector<SpreadCells> cells(n);
  const double lo = range_min_, hi = range_max_;
  // Each step writes only its own entry of cells, so the pieces can run side by side.
  ForPieces(static_cast<int64_t>(n), static_cast<int64_t>(n) * 3, [&](int64_t First, int64_t Last) {
    for (int64_t j = First; j < Last; ++j)
      cells[static_cast<size_t>(j)] = CellsOfSpread(lo, hi, Positions[static_cast<size_t>(j)], HalfWidth);
  });
  // Each piece owns a run of cells and adds every spread's part in that run, spread by spread
  // in their order: each cell receives its additions in the order AddSpread gives them. A cell
  // that was empty counts from 0 and stays empty unless some window covers it.
  int64_t touched = 0;
  for (const SpreadCells& s : cells) touched += s.Hi - s.Lo + 1;
  const int64_t pieces = ParallelPieces();
  ForPieces(pieces, touched + static_cast<int64_t>(n) * pieces, [&](int64_t First, int64_t Last) {
    // The product is taken before the division, so neighbouring runs meet without gap or overlap:
    // 10 cells in 3 pieces would split at 0, 3, 6 and 10. With more pieces than cells some runs
    // are empty, and those return at once.
    const auto own_from = static_cast<int32_t>(First * DistributionCells / pieces);
    const auto own_to = static_cast<int32_t>(Last * DistributionCells / pieces);  // exclusive
    if (own_to <= own_from) return;
    const auto size = static_cast<size_t>(own_to - own_from);
    std::vector<uint8_t> was_empty(size);
    std::vector<int32_t> cover(size + 1, 0);  // window starts minus ends, summed up at the end
    for (size_t u = 0; u < size; ++u) {
      double& sum = sums_[static_cast<size_t>(own_from) + u];
      // Empty cells are remembered and set to 0 so that the inner loops can add without a test.
      // The cells that no window reached get their mark back at the end.
      was_empty[u] = sum == MissingValue;
      if (was_empty[u]) sum = 0;
    }
    SpreadWeights weights;
    double* sums = sums_.data();
    double* counts = counts_.data();
    // Window cells K0..K1 of a spread (none wrapped within the segment) moved by Shift into the
    // cells, clipped to the own run.
    const auto add = [&](const SpreadCells& S, double V, int32_t K0, int32_t K1, int32_t Shift) {
      // The limits are moved back by Shift because K0 and K1 count window cells while the run
      // counts real cells. For a run 20..29 and Shift 0, a window 15..23 is cut to 20..23; a
      // window 5..9 leaves K0 > K1 and adds nothing.
      K0 = std::max(K0, own_from - Shift);
      K1 = std::min(K1, own_to - 1 - Shift);
      if (K0 > K1) return;
      // Marks the start and the cell after the end, which is why cover has one entry more than the
      // run. In a run of 5, a window on its cells 1..3 gives +1 at 1 and -1 at 4, and the running
      // total reads 0, 1, 1, 1, 0.
      ++cover[static_cast<size_t>(K0 + Shift - own_from)];
      --cover[static_cast<size_t>(K1 + Shift - own_from + 1)];
      const int32_t d = S.Hi - S.C;
      // The greatest distance from the centre within the clipped part, so the table is filled just
      // far enough for both loops. For K0..K1 = 95..98 and centre 100 it is 5.
      const int32_t far = std::max(S.C - K0, K1 - S.C);
      const double* w = weights.Table(std::max(far, 0), d);
      double* sum = sums + (K0 + Shift);  // cell of window cell K0
      double* count = counts + (K0 + Shift);
      // The two loops split at the centre so that the table index, a distance, never goes
      // negative. k runs on from the first loop into the second.
      int32_t k = K0;
      for (; k <= K1 && k < S.C; ++k) {  // left of the centre
        const double x = w[S.C - k];
        sum[k - K0] += x * V;
        count[k - K0] += x;
      }
      for (; k <= K1; ++k) {
        const double x = w[k - S.C];
        sum[k - K0] += x * V;
        count[k - K0] += x;
      }
    };
    for (size_t j = 0; j < n; ++j) {
      const SpreadCells& s = cells[j];
      const double v = Values[j];
      // This case must come before the weights, as the distance from C to Hi is their divisor and
      // would be 0.
      if (s.Hi == s.C) {
        const int32_t i = WrappedCell(Wrap, s.C);
        if (i >= own_from && i < own_to) {
          sums[i] += v;
          counts[i] += 1;
          ++cover[static_cast<size_t>(i - own_from)];
          --cover[static_cast<size_t>(i - own_from + 1)];
        }
        continue;
      }
      if (s.Lo > s.Hi) continue;
      // The window's cells below 0, on the cells, and beyond the last: without wrapping only
      // the middle part counts. The parts keep their order (k rising), as AddSpread walks them.
      if (Wrap && s.Lo < 0) add(s, v, s.Lo, std::min(s.Hi, -1), DistributionCells);
      add(s, v, std::max(s.Lo, 0), std::min(s.Hi, DistributionLastCell), 0);
      if (Wrap && s.Hi > DistributionLastCell)
        add(s, v, std::max(s.Lo, DistributionCells), s.Hi, -DistributionCells);
    }
    int32_t covered = 0;
    for (size_t u = 0; u < size; ++u) {
      covered += cover[u];
      // Coverage decides, not the sum: values 2 and -2 on one cell cancel to 0, and that cell must
      // stay a real 0.
      if (was_empty[u] && covered == 0) sums_[static_cast<size_t>(own_from) + u] = MissingValue;
    }
  });
}

void TDistribution::Regroup(const RegroupOptions& Options) {
  // Width counts ten fine cells to the unit: 2.5 gives groups of 25 cells. Widths that round to 0
  // fall back to one cell per group, which also keeps b from being a zero divisor. The last group
  // can hold fewer cells than the others.
  const auto b = std::max<int64_t>(1, Round(Options.Width * 10));
  last_cell_ = static_cast<int32_t>(DistributionLastCell / b);
  // Resets only the groups now in use. Those past last_cell_ may still hold values of a finer
  // grouping, so readers must stop at last_cell_.
  for (int32_t c = 0; c <= last_cell_; ++c) {
    group_values_[static_cast<size_t>(c)] = MissingValue;
    group_counts_[static_cast<size_t>(c)] = 0;
  }
  for (int32_t i = 0; i < DistributionCells; ++i) {
    const auto fine = static_cast<size_t>(i);
    if (sums_[fine] == MissingValue) continue;
    const auto c = static_cast<size_t>(i / b);
    if (group_values_[c] == MissingValue) group_values_[c] = 0;
    group_values_[c] += sums_[fine];
    group_counts_[c] += counts_[fine];
  }
  // Divides the group's total by its total count, so a fine cell with many values weighs more than
  // one with few. Without Average the groups stay plain sums.
  if (Options.Average)
    for (int32_t c = 0; c <= last_cell_; ++c) {
      double& v = group_values_[static_cast<size_t>(c)];
      const double n = group_counts_[static_cast<size_t>(c)];
      if (v != MissingValue && n != 0) v /= n;
    }
  ComputeScale();
}

// Sets the scale to the extremes of the present groups. When nothing is present the start values
// remain and the minimum lies above the maximum.
void TDistribution::ComputeScale() {
  scale_max_ = -1e20;
  scale_min_ = 1e20;
  for (int32_t c = 0; c <= last_cell_; ++c) {
    const double v = group_values_[static_cast<size_t>(c)];
    if (v == MissingValue) continue;
    if (v > scale_max_) scale_max_ = v;
    if (v < scale_min_) scale_min_ = v;
  }
  // One common positive level would leave the scale without height, so it is measured from 0:
  // groups all at 5 give 0..5. Equal values at or below 0 keep both bounds equal.
  if (scale_min_ == scale_max_ && scale_max_ > 0) scale_min_ = 0;
}

// Adds a ramp from the last present value at group 0 to the first present value at the final
// group, so both ends come to the same height. With ends 2 and 8, the sums 2 + 8 and 8 + 2 are
// both 10. This raises or lowers the whole curve too, hence the new scale.
void TDistribution::JoinEnds() {
  double first = MissingValue, last = MissingValue;
  for (int32_t c = 0; c <= last_cell_ && first == MissingValue; ++c)
    first = group_values_[static_cast<size_t>(c)];
  for (int32_t c = last_cell_; c >= 0 && last == MissingValue; --c)
    last = group_values_[static_cast<size_t>(c)];
  if (first == MissingValue) return;  // nothing grouped: nothing to tilt
  for (int32_t j = 0; j <= last_cell_; ++j) {
    double& v = group_values_[static_cast<size_t>(j)];
    if (v != MissingValue) v += static_cast<double>(LinearInterp(last, first, 0, last_cell_, j));
  }
  ComputeScale();
}

// MissingValue leaves a bound as it is. Regroup and JoinEnds recompute the scale, so a fixed scale
// has to be set after them.
void TDistribution::SetScale(double Min, double Max) {
  if (Min != MissingValue) scale_min_ = Min;
  if (Max != MissingValue) scale_max_ = Max;
}

double TDistribution::GetValue(const TCorvaDoubleList* Mask, double X) const {
  const int32_t c = ValueToCell(last_cell_ + 1, true, range_min_, range_max_, X);
  // A mask entry of MissingValue hides its group. Groups beyond the end of the mask are not
  // hidden.
  if (Mask && c < Mask->Count() && Mask->Get(c) == MissingValue) return MissingValue;
  return group_values_[static_cast<size_t>(c)];
}

bool TDistribution::HasLevel(double X) const {
  for (int32_t c = 0; c <= last_cell_; ++c) {
    const double v = group_values_[static_cast<size_t>(c)];
    if (v != MissingValue && std::abs(v) >= X) return true;
  }
  return false;
}

double TDistribution::Entropy() const {
  TCorvaDoubleList values;
  for (int32_t c = 0; c <= last_cell_; ++c) {
    const double v = group_values_[static_cast<size_t>(c)];
    if (v != MissingValue) values.Add(v);
  }
  // The argument follows the scale and not the values themselves, so a negative bound given to
  // SetScale switches it to 1 even when no group is negative.
  return values.EntropyOf(scale_max_ < 0 || scale_min_ < 0 ? 1 : 0);
}

// The level that columns stand on. Bounds of one sign give the minimum: 3..9 gives 3 and -9..-3
// gives -9. Bounds of opposite sign, such as -4..6, have a negative product and give 0.
double TDistribution::Base() const { return scale_max_ * scale_min_ >= 0 ? scale_min_ : 0; }

// The three frames share the edges at 12 and 80 percent, so the axes touch the plot. A change to
// one of these numbers has to be made in the neighbouring frames too.
ScreenRect TDistribution::PlotFrame(const ScreenRect& Rect) { return PercentRect0(Rect, 12, 3, 97, 80); }
ScreenRect TDistribution::ScaleFrame(const ScreenRect& Rect) { return PercentRect0(Rect, 12, 80, 97, 100); }
ScreenRect TDistribution::ValueAxisFrame(const ScreenRect& Rect) { return PercentRect0(Rect, 0, 3, 12, 80); }

ScreenRect TDistribution::GetPlotRectBelow(const ScreenRect& Rect, int32_t Y) {
  return Band(PlotFrame(Rect), Y, 100);
}

// Cuts a slice of the frame's height in percent from its top and keeps its width: a frame from 0
// to 200 with 25 and 75 gives 50 to 150. Several drawings can thus be stacked in one rectangle.
ScreenRect TDistribution::Band(const ScreenRect& Frame, int32_t Top, int32_t Bottom) {
  ScreenRect r = Frame;
  r.Top = ValueToPixel(Frame.Top, Frame.Bottom, 0, 100, Top);
  r.Bottom = ValueToPixel(Frame.Top, Frame.Bottom, 0, 100, Bottom);
  return r;
}

// The painter takes over the current groups, scale, colours and plot, so it is set up anew for
// every drawing.
void TDistribution::InitPainter(const ScreenRect& Plot) {
  ColorBarsInit(painter_, 0, last_cell_, scale_min_, scale_max_, Base(), Plot, color1_, color2_,
                color3_, color4_, color_steps_);
}

void TDistribution::DrawAxes(QPainter& Canvas, const ScreenRect& Strip, const ScreenRect& ValueBand,
                             const DistributionDrawing& Drawing, TCorvaIntegerList* ZodiacTicks) const {
  const int width = Strip.Right - Strip.Left;
  // Font measures follow the strip's width in whole pixels: 1000 wide gives 20 and 10.
  Canvas.setFont(MakeAxisFont(ChartFontName, width / 50, width / 100));
  Canvas.drawLine(Strip.Left, Strip.Top, Strip.Right, Strip.Top);
  Canvas.setBackgroundMode(Qt::TransparentMode);
  if (Drawing.Zodiac)
    DrawZodiacAxis(Canvas, Strip, range_min_, range_max_,
                   Drawing.Glyphs ? *Drawing.Glyphs : DefaultGlyphs(), ZodiacTicks);
  else
    DrawScaleAxis(Canvas, Strip, caption_, range_min_, range_max_);
  DrawValueAxis(Canvas, ValueBand, 1, scale_min_, scale_max_, "");
}

void TDistribution::Draw(QPainter& Canvas, const ScreenRect& Rect, const DistributionDrawing& Drawing) {
  StartDrawing(Canvas);
  if (fill_background_ && Drawing.Fill) Canvas.fillRect(ToQRect(Rect), Qt::white);
  // Recorded before the flat-scale test, so it is up to date even when no columns or axes follow.
  // Here it is the whole rectangle, while the curve methods store the plot alone.
  drawn_rect_ = Rect;
  const ScreenRect plot = Band(PlotFrame(Rect), Drawing.Top, Drawing.Bottom);
  const ScreenRect strip = Band(ScaleFrame(Rect), Drawing.Top, Drawing.Bottom);
  if (FlatScale()) return;
  InitPainter(plot);
  for (int32_t i = 0; i <= last_cell_; ++i) {
    const double v = group_values_[static_cast<size_t>(i)];
    if (v != MissingValue) ColorBarsDrawColumn(painter_, Canvas, i, 0, v, 100);
  }
  Canvas.setPen(QPen(Qt::black, 1));
  DrawAxes(Canvas, strip, Band(ValueAxisFrame(Rect), Drawing.Top, Drawing.Bottom), Drawing, nullptr);
}

// Joins each group to the next, with group i starting at the left edge of its slot. Next to a gap
// the line falls to the base and later starts afresh: 4, missing, 6 draws 4 down to the base,
// skips a slot and resumes at 6. The loop stops one short because the last group has no successor.
void TDistribution::DrawSegments(QPainter& Canvas, const ScreenRect& Plot, bool Signed) const {
  auto x = [&](int32_t i) { return ValueToPixel(Plot.Left, Plot.Right, 0, last_cell_ + 1, i); };
  auto y = [&](double v) { return ValueToPixel(Plot.Bottom, Plot.Top, scale_min_, scale_max_, v); };
  const int baseY = y(Base());
  for (int32_t i = 0; i < last_cell_; ++i) {
    const double v = group_values_[static_cast<size_t>(i)];
    if (v == MissingValue) continue;
    const double next = group_values_[static_cast<size_t>(i + 1)];
    if (Signed) {
      // Works on a copy of the current pen, so the width set by the caller survives the change of
      // colour. The value at the left end picks it, and 0 counts as blue.
      QPen pen = Canvas.pen();
      pen.setColor(BgrToQColor(v > 0 ? ColorRed : ColorBlue));
      Canvas.setPen(pen);
    }
    Canvas.drawLine(x(i), y(v), x(i + 1), next == MissingValue ? baseY : y(next));
  }
}

void TDistribution::DrawCurveFrame(QPainter& Canvas, const ScreenRect& Rect,
                                   const DistributionDrawing& Drawing, bool Curve) {
  StartDrawing(Canvas);
  if (Drawing.Fill) Canvas.fillRect(ToQRect(Rect), Qt::white);
  const ScreenRect plot = Band(PlotFrame(Rect), Drawing.Top, Drawing.Bottom);
  const ScreenRect strip = Band(ScaleFrame(Rect), Drawing.Top, Drawing.Bottom);
  drawn_rect_ = plot;
  if (FlatScale()) return;
  if (Curve) {
    InitPainter(plot);
    Canvas.setPen(QPen(Qt::black, 2));
    DrawSegments(Canvas, plot, true);
  }
  Canvas.setPen(QPen(Qt::black, 1));
  const int baseY = ValueToPixel(plot.Bottom, plot.Top, scale_min_, scale_max_, Base());
  // Drawn after the curve, so the base line stays visible where the two meet.
  Canvas.drawLine(plot.Left, baseY, plot.Right, baseY);
  TCorvaIntegerList ticks;
  DrawAxes(Canvas, strip, Band(ValueAxisFrame(Rect), Drawing.Top, Drawing.Bottom), Drawing,
           Drawing.Zodiac ? &ticks : nullptr);
  if (Drawing.Zodiac) {
    Canvas.setPen(QPen(BgrToQColor(ColorSilver), 1, Qt::DashDotLine));
    // The tick positions were gathered while the axis was drawn, so these lines stand exactly
    // above its ticks.
    for (const int32_t tx : ticks.Values()) Canvas.drawLine(tx, plot.Bottom, tx, plot.Top);
    Canvas.setPen(QPen(Qt::black, 1));
  }
}

void TDistribution::DrawSignedCurve(QPainter& Canvas, const ScreenRect& Rect,
                                    const DistributionDrawing& Drawing) {
  DrawCurveFrame(Canvas, Rect, Drawing, true);
}

void TDistribution::DrawFrame(QPainter& Canvas, const ScreenRect& Rect, const DistributionDrawing& Drawing) {
  DrawCurveFrame(Canvas, Rect, Drawing, false);
}

// Draws with the pen the caller has set and paints neither background nor axes, so it can lay a
// further curve over a frame already drawn.
void TDistribution::DrawCurve(QPainter& Canvas, const ScreenRect& Rect, int32_t Top, int32_t Bottom) {
  const ScreenRect plot = Band(PlotFrame(Rect), Top, Bottom);
  drawn_rect_ = plot;
  if (FlatScale()) return;
  DrawSegments(Canvas, plot, false);
}

void TDistribution::DrawColumns(QPainter& Canvas, const ScreenRect& Rect, double Threshold,
                                int32_t Mode, int32_t Top, int32_t Bottom) {
  StartDrawing(Canvas);
  if (fill_background_) Canvas.fillRect(ToQRect(Rect), Qt::white);
  drawn_rect_ = Rect;
  // Slices the full rectangle and not PlotFrame, since no axes need room here.
  const ScreenRect plot = Band(Rect, Top, Bottom);
  if (FlatScale()) return;
  InitPainter(plot);
  for (int32_t i = 0; i <= last_cell_; ++i) {
    const double v = group_values_[static_cast<size_t>(i)];
    if (v == MissingValue) continue;
    // The absolute value is compared, so with Threshold 3 a column of -4 gets 100 and one of 2
    // gets 50.
    ColorBarsDrawColumn(painter_, Canvas, i, Mode, v, std::abs(v) >= Threshold ? 100 : 50);
  }
}

void DrawLabelledBars(QPainter& Canvas, const ScreenRect& Rect,
                      const std::array<uint16_t, LabelledBarsMax>& Labels,
                      const std::array<double, LabelledBarsMax>& Values, int32_t LastIndex,
                      bool ZeroBase) {
  // Keeps the index inside both arrays and the divisor LastIndex + 1 at 1 or more.
  LastIndex = std::clamp<int32_t>(LastIndex, 0, LabelledBarsMax - 1);
  ScreenRect r;
  NormalizeRect(Rect, r);
  Canvas.fillRect(ToQRect(r), Qt::white);
  const ScreenRect strip = PercentRect0(r, 0, 80, 100, 100);
  Canvas.fillRect(ToQRect(strip), BgrToQColor(ColorGrey));
  QFont font("CorvaFont");
  SetFontHeight(font, std::abs(strip.Bottom - strip.Top - 4));
  Canvas.setFont(font);
  const int w = (strip.Right - strip.Left) / (LastIndex + 1);
  double min = 1e16, max = -1e16;
  for (int32_t i = 0; i <= LastIndex; ++i) {
    const double v = Values[static_cast<size_t>(i)];
    if (v == MissingValue) continue;
    min = std::min(min, v);
    max = std::max(max, v);
    // Both edges come from the full strip width, so rounding does not build up over the bars as it
    // would by adding w repeatedly. w serves only to centre the label.
    const int x0 = ValueToPixel(strip.Left, strip.Right, 0, LastIndex + 1, i);
    const int x1 = ValueToPixel(strip.Left, strip.Right, 0, LastIndex + 1, i + 1);
    Canvas.setPen(QPen(Qt::black, 1));
    Canvas.setBrush(BgrToQColor(ColorGrey));
    // The outline adds a pixel to the given size, so a cell from 0 to 20 ends at 19 and does not
    // overlap its neighbour.
    Canvas.drawRect(x0, strip.Top, x1 - x0 - 1, strip.Bottom - strip.Top - 1);
    const QString label(QChar(Labels[static_cast<size_t>(i)] & 0xFF));
    Canvas.setPen(BgrToQColor(ColorYellow));
    const int tw = Canvas.fontMetrics().horizontalAdvance(label);
    Canvas.drawText(x0 + (w - tw) / 2, strip.Top + 3 + Canvas.fontMetrics().ascent(), label);
  }
  // The bounds stay crossed only when every value was missing; the empty strip is then all that is
  // shown.
  if (max < min) return;  // no value at all
  if (ZeroBase) min = 0;
  ColorBarsPainter painter;
  ColorBarsInit(painter, 0, LastIndex + 1, min, max, min, PercentRect0(r, 0, 0, 100, 80), ColorLime,
                ColorYellow, ColorDarkRed, ColorRed, 24);
  for (int32_t i = 0; i <= LastIndex; ++i) {
    const double v = Values[static_cast<size_t>(i)];
    if (v != MissingValue) ColorBarsDrawTwoSided(painter, Canvas, i, v);
  }
}

}  // namespace foundation
