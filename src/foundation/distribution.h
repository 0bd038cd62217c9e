#pragma once
// TDistribution: a value distribution over a position axis. The range [RangeMin, RangeMax] (a
// circle of 0..360 degrees in most uses) is cut into 3,600 fine cells, each accumulating a sum
// of values and a weight; the fine cells are regrouped into coarser cells of a width in the
// range's units (tenths: Width 10 takes 100 fine cells), optionally averaged, and the grouped
// values are read back by position or drawn as colour columns or a curve under a position axis
// (numeric or zodiac) and a value axis.
//
// Two layers of state: the fine cells (AddValue / AddSpread, emptied by Clear and SetRange) and
// the grouped cells with their scale (rebuilt only by Regroup, adjusted by JoinEnds and
// SetScale). Readers and drawings use only the grouped layer. MissingValue marks an empty cell
// in the sums and grouped values; counts are never missing. Every array lives in the object,
// so a distribution is cleared and refilled without allocating.
//
//   TDistribution d;
//   d.SetRange(0, 360);
//   d.AddValue(position, 1);            // or AddSpread for a Gaussian window
//   d.Regroup({.Width = 10, .Average = false});
//   d.Draw(painter, rect, {});
//
// Colours are blue-green-red values (red in the low byte).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/colour_bars.h"
#include "foundation/screen_mapping.h"

class QPainter;

namespace foundation {

class TCorvaDoubleList;
class TCorvaIntegerList;
struct GlyphSettings;

inline constexpr int32_t DistributionCells = 3600;
inline constexpr int32_t DistributionLastCell = DistributionCells - 1;
inline constexpr int DistributionCaptionMax = 5;

// How the fine cells are regrouped: Width in the range's units (Round(Width x 10) fine cells a
// group, so at least 0.05), and whether each group is the mean of what it holds rather than the
// sum.
struct RegroupOptions {
  double Width = 10;
  bool Average = false;
};

// What a drawing of the distribution shows. Top and Bottom are percentages of each frame's
// height: a drawing uses only that band, so that a caller can stack pictures in one rectangle.
struct DistributionDrawing {
  bool Zodiac = false;  // the position axis in sign glyphs rather than numbers
  bool Fill = true;     // fill the rectangle white first
  int32_t Top = 0;
  int32_t Bottom = 100;
  // The glyphs of the zodiac axis; the default glyph settings when none are given.
  const GlyphSettings* Glyphs = nullptr;
};

class TDistribution {
 public:
  // Colours 0x495452 / red / 0x495452 / blue, 24 colour steps, an empty caption, the background
  // fill allowed; range 0..0 and one grouped cell.
  TDistribution();

  // Color1..Color4 (the base and top colours of the columns above the base line, then those of
  // the columns below it); -1 keeps a colour.
  void SetColors(int32_t C1, int32_t C2, int32_t C3, int32_t C4);
  // The number of colour steps of the column ramps (the painter keeps it within 3..73).
  void SetColorSteps(int32_t N);
  // The unit written after the position labels, cut to 5 characters.
  void SetCaption(std::string_view S);
  void SetFillBackground(bool On) { fill_background_ = On; }

  // The range, then Clear.
  void SetRange(double Min, double Max);
  double GetRangeMin() const { return range_min_; }
  double GetRangeMax() const { return range_max_; }
  // Empties the fine cells; the grouped cells and the scale stay readable until Regroup.
  void Clear();

  // Value with weight 1 into the fine cell nearest Position (cell k stands for RangeMin +
  // k (RangeMax - RangeMin)/3599). False, nothing changed, when Position falls outside.
  bool AddValue(double Position, double Value);
  // Value spread over Position +- HalfWidth (cells by truncation, cell k the interval from
  // RangeMin + k (RangeMax - RangeMin)/3600) with Gaussian weights exp(-((k - c) 2.7/(hi - c))^2)
  // about the centre cell c; cells beyond either end wrap round once with Wrap and are skipped
  // without. A window that does not reach past its centre cell (a half width below one cell)
  // puts Value with weight 1 into the centre cell, as AddValue would.
  void AddSpread(bool Wrap, double Position, double HalfWidth, double Value);
  // AddSpread(Wrap, Positions[j], HalfWidth, Values[j]) for every j in order, on several cores
  // for long runs, with the sums and weights AddSpread's calls would give, bit for bit.
  void AddSpreads(bool Wrap, double HalfWidth, std::span<const double> Positions,
                  std::span<const double> Values);

  // The grouped cells 0..LastCell and the scale (the smallest and largest grouped value; equal
  // positive ends make the minimum 0; with no value the scale stays 1e20 / -1e20).
  void Regroup(const RegroupOptions& Options);
  // Tilts the grouped values so that both ends meet (each gets the sum of the first and the
  // last value), then recomputes the scale.
  void JoinEnds();
  // ScaleMin := Min and ScaleMax := Max, each unless it is MissingValue.
  void SetScale(double Min, double Max);

  // The grouped value at position X (the grouped cells taken as LastCell + 1 equal intervals of
  // the range); MissingValue for an empty cell, or when Mask (indexed by grouped cell) holds
  // MissingValue for the cell.
  double GetValue(const TCorvaDoubleList* Mask, double X) const;
  // Some non-empty grouped value has a magnitude of at least X.
  bool HasLevel(double X) const;
  // The entropy of the non-empty grouped values (of their magnitudes when the scale reaches
  // below 0); MissingValue when it cannot be computed.
  double Entropy() const;

  // Frames of a drawing rectangle, in per cent of it: the plot (12..97 across, 3..80 down), the
  // position axis under it (80..100 down) and the value axis left of it (0..12 across).
  static ScreenRect PlotFrame(const ScreenRect& Rect);
  static ScreenRect ScaleFrame(const ScreenRect& Rect);
  static ScreenRect ValueAxisFrame(const ScreenRect& Rect);
  // The part of PlotFrame(Rect) from Y % to 100 % of its height.
  static ScreenRect GetPlotRectBelow(const ScreenRect& Rect, int32_t Y);
  // The band Top..Bottom (per cent of its height) of a frame.
  static ScreenRect Band(const ScreenRect& Frame, int32_t Top, int32_t Bottom);

  // Colour columns with both axes (DrawnRect := Rect). The fill needs both Drawing.Fill and the
  // background switch. Nothing but the fill for a flat scale.
  void Draw(QPainter& Canvas, const ScreenRect& Rect, const DistributionDrawing& Drawing);
  // A red (above 0) and blue polyline of the grouped values with a base line and both axes;
  // with Zodiac silver dash-dot lines at the sign ticks (DrawnRect := the plot band).
  void DrawSignedCurve(QPainter& Canvas, const ScreenRect& Rect,
                       const DistributionDrawing& Drawing);
  // The base line, the axes and the tick lines of DrawSignedCurve, without the curve.
  void DrawFrame(QPainter& Canvas, const ScreenRect& Rect, const DistributionDrawing& Drawing);
  // The polyline alone, with the painter's current pen.
  void DrawCurve(QPainter& Canvas, const ScreenRect& Rect, int32_t Top, int32_t Bottom);
  // Colour columns over the band of Rect itself, no margins or axes; columns below Threshold in
  // magnitude half-way faded towards white. Mode 0 fills, another mode combines the columns
  // with the picture beneath.
  void DrawColumns(QPainter& Canvas, const ScreenRect& Rect, double Threshold, int32_t Mode,
                   int32_t Top, int32_t Bottom);

  // ---- State ----
  const std::array<double, DistributionCells>& Counts() const { return counts_; }
  const std::array<double, DistributionCells>& Sums() const { return sums_; }
  const std::array<double, DistributionCells>& GroupCounts() const { return group_counts_; }
  const std::array<double, DistributionCells>& GroupValues() const { return group_values_; }
  int32_t LastCell() const { return last_cell_; }
  double ScaleMin() const { return scale_min_; }
  double ScaleMax() const { return scale_max_; }
  const ScreenRect& DrawnRect() const { return drawn_rect_; }
  // For a drawing of the caller's own that frames the distribution elsewhere.
  void SetDrawnRect(const ScreenRect& R) { drawn_rect_ = R; }
  const std::string& Caption() const { return caption_; }
  bool FillBackground() const { return fill_background_; }
  int32_t Color1() const { return color1_; }
  int32_t Color2() const { return color2_; }
  int32_t Color3() const { return color3_; }
  int32_t Color4() const { return color4_; }
  int32_t ColorSteps() const { return color_steps_; }
  // The colour-bar painter of the last drawing.
  const ColorBarsPainter& Painter() const { return painter_; }
  // The column base: ScaleMin when the scale has one sign, else 0.
  double Base() const;

 private:
  void ComputeScale();
  bool FlatScale() const { return scale_max_ == scale_min_; }
  void InitPainter(const ScreenRect& Plot);
  // The segments of the curve across Plot with the painter's pen, or in red/blue when Signed.
  void DrawSegments(QPainter& Canvas, const ScreenRect& Plot, bool Signed) const;
  // The position axis in Strip and the value axis in ValueBand, with the fonts of the drawings;
  // ZodiacTicks receives the sign ticks' columns with a zodiac axis.
  void DrawAxes(QPainter& Canvas, const ScreenRect& Strip, const ScreenRect& ValueBand,
                const DistributionDrawing& Drawing, TCorvaIntegerList* ZodiacTicks) const;
  // DrawSignedCurve without (Curve false) or with the curve.
  void DrawCurveFrame(QPainter& Canvas, const ScreenRect& Rect,
                      const DistributionDrawing& Drawing, bool Curve);

  std::array<double, DistributionCells> counts_{};
  std::array<double, DistributionCells> group_counts_{};
  double range_min_ = 0;
  double range_max_ = 0;
  ColorBarsPainter painter_;
  int32_t last_cell_ = 0;
  std::array<double, DistributionCells> sums_{};
  std::array<double, DistributionCells> group_values_{};
  double scale_min_ = 0;
  double scale_max_ = 0;
  ScreenRect drawn_rect_;
  std::string caption_;
  bool fill_background_ = true;
  int32_t color1_ = 0x495452;
  int32_t color2_ = 0x0000FF;
  int32_t color3_ = 0x495452;
  int32_t color4_ = 0xFF0000;
  int32_t color_steps_ = 24;
};

// The distribution the event tests fill and draw with their own drawing.
class TSpecDistribution : public TDistribution {};

inline constexpr int LabelledBarsMax = 40;

// Bars 0..LastIndex (at most 39) of Values as two-sided colour columns (green to yellow above
// the base, dark red to red below) over a grey strip of glyph labels (the low byte of each
// label, in CorvaFont); the base is the smallest value, or 0 with ZeroBase. Missing values are
// skipped.
void DrawLabelledBars(QPainter& Canvas, const ScreenRect& Rect,
                      const std::array<uint16_t, LabelledBarsMax>& Labels,
                      const std::array<double, LabelledBarsMax>& Values, int32_t LastIndex,
                      bool ZeroBase);

}  // namespace foundation
