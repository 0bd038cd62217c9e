#pragma once
// Values to pixels and back, histogram cells, rectangles between frames, the cells of a grid of
// sub-charts, colour blending along a value range, and the tracking line and cross-hair that
// follow the mouse over a chart.
//
// Tracking lines are overlays: a chart keeps its picture cached and paints it, then paints the
// line or cross over it with ToggleTrackLine / ToggleTrackCross at the end of every paint. A
// mouse move calls DrawTrackLine / DrawTrackCross, which move the state and return the strips to
// repaint (old and new position), so the chart itself is never redrawn for a move. The overlay
// inverts the pixels under it, dash-dot, one pixel wide.

#include <QPoint>
#include <QRegion>
#include <cstdint>

class QPainter;

namespace foundation {

// A rectangle by its edges.
struct ScreenRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

// P1 + Round((V - V1)(P2 - P1)/(V2 - V1)), halves to even. P1 when V1 = V2 or the arithmetic
// faults (a result outside 32 bits included). With P1 > P2 upward values map onto downward
// screen coordinates. The inverse is LinearInterp (foundation/time_scale.h).
int32_t ValueToPixel(int32_t P1, int32_t P2, double V1, double V2, long double V);
// Trunc((V - Lo)/(Hi - Lo) Count), limited to 0..Count - 1 when Clamp is set; 0 on a fault.
int32_t ValueToCell(int32_t Count, bool Clamp, double Lo, double Hi, double V);

// All four edges equal.
bool SameRect(const ScreenRect& A, const ScreenRect& B);
// Left and Right exchanged when Right < Left, Top and Bottom when Bottom < Top.
void NormalizeRect(const ScreenRect& R, ScreenRect& Out);
// R given in SrcFrame mapped edge by edge into DstFrame, then normalised.
void MapRect(const ScreenRect& SrcFrame, const ScreenRect& R, const ScreenRect& DstFrame,
             ScreenRect& Out);
// The part of R at the percentages X1..X2, Y1..Y2 (MapRect from a 1..100 frame), and the same
// from a 0..100 frame (PercentRect0: 0 is R's edge).
ScreenRect PercentRect(const ScreenRect& R, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
ScreenRect PercentRect0(const ScreenRect& R, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
// Cell (Col, Row), both from 1, of a grid of Cols x Rows cells over Area whose gaps are the
// fractions GapX and GapY of the cell size. A grid whose divisor is not positive (no cells)
// gives an empty rectangle at Area's top left.
void GridCellRect(const ScreenRect& Area, int32_t Cols, int32_t Rows, double GapX, double GapY,
                  int32_t Col, int32_t Row, ScreenRect& Out);
// Colours as blue-green-red values (red in the low byte). Each channel is ValueToPixel of the two
// channels along V1..V2, cut to its low byte; white when V1 = V2 or a value is not finite.
int32_t BlendColor(int32_t Color1, int32_t Color2, double V1, double V2, double V);

// The state of a line or cross that is not drawn.
inline constexpr int32_t NoTrackLine = -10000;

// The tracking routines take the program's tracking-line option (On): when off no tracking
// routine draws anything and the states stay as they are.

// X := NoTrackLine.
void ResetTrackLine(int32_t& X);
// With Erase: the line goes (X := NoTrackLine). Without: the line moves to NewX. Returns the area
// to repaint; nothing happens with the option off.
QRegion DrawTrackLine(bool On, int32_t& X, int32_t NewX, bool Erase, const ScreenRect& R);
// Paints the line at X from R.Top to R.Bottom over what is painted, unless X is NoTrackLine or
// the option is off. The painter's state is left as it was.
void ToggleTrackLine(bool On, int32_t X, QPainter& Canvas, const ScreenRect& R);

// P.X := NoTrackLine.
void ResetTrackCross(QPoint& P);
// The cross-hair: a vertical line at P.X from R.Bottom to R.Top and a horizontal one at P.Y from
// R.Left to R.Right; otherwise as the tracking line.
QRegion DrawTrackCross(bool On, QPoint& P, int32_t NewX, int32_t NewY, bool Erase,
                       const ScreenRect& R);
void ToggleTrackCross(bool On, const QPoint& P, QPainter& Canvas, const ScreenRect& R);

}  // namespace foundation
