#pragma once
// The colour-bar painter: stacked colour columns for bar charts (each column climbs from a base
// value in steps whose colours run from a base colour to an end colour), and the two gradient
// fills. Colours are blue-green-red values (red in the low byte) as everywhere in the program.
// Rectangles follow the platform's convention: Right and Bottom are the first pixels outside.

#include <array>
#include <cstdint>

#include "foundation/screen_mapping.h"

class QPainter;

namespace foundation {

inline constexpr int32_t ColorBarsMaxSteps = 73;

// Set up by ColorBarsInit, read by the drawing calls.
struct ColorBarsPainter {
  std::array<int32_t, ColorBarsMaxSteps + 1> UpRamp{};    // steps above the base, 0..Steps
  std::array<int32_t, ColorBarsMaxSteps + 1> DownRamp{};  // steps below the base
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  double Min = 0;
  double Max = 1;
  int32_t First = 0;  // the bar range mapped onto Left..Right
  int32_t Last = 1;
  int32_t ColumnWidth = 1;
  int32_t BaseY = 0;  // pixel row of Base
  int32_t Steps = 3;
  double Base = 0;
  bool Valid = false;  // false until an init succeeded: the drawing calls then draw nothing
};

// Prepares the painter for bars first..last in rect over the values min..max (max := min + 1
// when equal) with columns starting at base. Steps is kept within 3..73; the ramps run from
// up_base_colour at the base line to up_colour at full height (down alike). Draws nothing.
// False, and a painter that draws nothing, when last <= first (no column width can be found).
bool ColorBarsInit(ColorBarsPainter& painter, int32_t first, int32_t last, double min, double max,
                   double base, const ScreenRect& rect, int32_t up_base_colour, int32_t up_colour,
                   int32_t down_base_colour, int32_t down_colour, int32_t steps);

// A full column for bar index from the base towards value. percent below 100 fades every colour
// towards white. Mode 0 fills; any other mode combines the colours with the picture below by
// AND, so overlapping columns mix (the painter's device must support raster operations, as
// QImage does). A value beyond the scale climbs past the rectangle in at most Steps + 1 steps,
// the last in the end colour; a value that is not finite draws nothing.
void ColorBarsDrawColumn(const ColorBarsPainter& painter, QPainter& canvas, int32_t index,
                         int32_t mode, double value, double percent);
// The right half (side -1, also stored as 255) or the left half (side 1) of a column; filled,
// full colours. Other sides draw nothing.
void ColorBarsDrawHalfColumn(const ColorBarsPainter& painter, QPainter& canvas, int32_t index,
                             int32_t side, double value);
// A column one column width wide starting at the bar's pixel; filled, full colours.
void ColorBarsDrawTwoSided(const ColorBarsPainter& painter, QPainter& canvas, int32_t index,
                           double value);

// The part of rect that value takes of min..max, filled in steps from colour1 to colour2.
// Horizontal mode 0 grows from the left edge; mode 1 from the right edge, with min and max
// exchanged. Steps is limited to the width. Nothing is drawn when max = min or for other modes.
void GradientFillHorizontal(QPainter& canvas, const ScreenRect& rect, int32_t colour1,
                            int32_t colour2, int32_t steps, double min, double max, double value,
                            int32_t mode);
// The same vertically: mode 0 grows from the bottom edge, mode 1 from the top edge (min and max
// exchanged). Steps is limited to half the height.
void GradientFillVertical(QPainter& canvas, const ScreenRect& rect, int32_t colour1,
                          int32_t colour2, int32_t steps, double min, double max, double value,
                          int32_t mode);

}  // namespace foundation
