/*
 * Turns values into pixels, cells, rectangles and colours, and keeps the state of the tracking
 * line and cross. ValueToPixel is the core: MapRect calls it for each edge and BlendColor for each
 * channel, so its rounding and its fallback to P1 reach both. The Draw functions change the
 * tracking state and return a region without painting; the Toggle functions paint from that state
 * without changing it.
 */
#include "foundation/screen_mapping.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/missing_value.h"

namespace foundation {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;

bool FitsInt32(long double x) {
  return x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max();
}

int32_t Channel(int32_t color, int shift) { return (color >> shift) & 0xFF; }

// The strip a one-pixel line occupies, with a pixel to spare on each side.
QRect VerticalStrip(int32_t x, const ScreenRect& r) {
  // QRect takes both corners as inclusive, so x = 50 covers columns 49..51. Without min and max, a
  // rectangle with Top greater than Bottom would give an empty strip.
  return QRect(QPoint(x - 1, std::min(r.Top, r.Bottom)), QPoint(x + 1, std::max(r.Top, r.Bottom)));
}
QRect HorizontalStrip(int32_t y, const ScreenRect& r) {
  return QRect(QPoint(std::min(r.Left, r.Right), y - 1), QPoint(std::max(r.Left, r.Right), y + 1));
}

// Dash-dot, one pixel, inverting what lies beneath; no fill.
void SetInvertingPen(QPainter& p) {
  // The raster operation set below ignores the pen's colour, so black has no effect. A cosmetic
  // pen stays one pixel wide under a scaled painter. Nothing is undone here, so callers save and
  // restore the painter.
  QPen pen(Qt::black, 1, Qt::DashDotLine);
  pen.setCosmetic(true);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::RasterOp_NotDestination);
}

}  // namespace

int32_t ValueToPixel(int32_t P1, int32_t P2, double V1, double V2, long double V) {
  // Charts map hundreds of thousands of values at a time. The quotient in double differs from
  // the one in long double by a few units in its last place, so both round to the same pixel
  // unless it lies that near a half; there the long double form decides.
  const double v = static_cast<double>(V);
  // The shortcut needs V to fit a double exactly; NaN fails this test and ends as P1 below. For P1
  // = 200, P2 = 0, V1 = 10, V2 = 20 and V = 12.5, q is -50 and the pixel 150.
  if (v == V && V1 != V2) {
    const double q = (v - V1) * (static_cast<double>(P2) - P1) / (V2 - V1);
    if (std::fabs(q) < 1e9) {
      const double r = std::nearbyint(q);
      const double pixel = P1 + r;
      // For q = 2.5 the distance from a half is 0, so the shortcut declines; for q = 2.3 it is 0.2
      // and the pixel is returned.
      if (std::fabs(std::fabs(q - r) - 0.5) > 1e-13 * (1 + std::fabs(q)) && FitsInt32(pixel))
        return static_cast<int32_t>(pixel);
    }
  }
  const long double span = static_cast<long double>(V2) - V1;
  if (span == 0) return P1;
  const long double q = (V - V1) * (static_cast<long double>(P2) - P1) / span;
  if (!std::isfinite(q)) return P1;
  // rint rounds as nearbyint does (to nearest, ties to even) without saving the FP state.
  const long double pixel = P1 + std::rint(q);
  return FitsInt32(pixel) ? static_cast<int32_t>(pixel) : P1;
}

int32_t ValueToCell(int32_t Count, bool Clamp, double Lo, double Hi, double V) {
  if (Hi == Lo) return 0;
  const long double q = (static_cast<long double>(V) - Lo) / (static_cast<long double>(Hi) - Lo) * Count;
  if (!std::isfinite(q)) return 0;
  // V = Hi gives q = Count, one past the last cell: with Count 10 over 0..50, V = 50 gives 10 and
  // the clamp makes it 9. Without Clamp the caller must check the range itself.
  if (Clamp) {
    const long double limited = std::max<long double>(0, std::min<long double>(q, Count - 1.0L));
    return static_cast<int32_t>(std::trunc(limited));
  }
  const long double cell = std::trunc(q);
  return FitsInt32(cell) ? static_cast<int32_t>(cell) : 0;
}

bool SameRect(const ScreenRect& A, const ScreenRect& B) {
  return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

void NormalizeRect(const ScreenRect& R, ScreenRect& Out) {
  // Copying first lets R and Out be the same object.
  Out = R;
  if (Out.Right < Out.Left) std::swap(Out.Left, Out.Right);
  if (Out.Bottom < Out.Top) std::swap(Out.Top, Out.Bottom);
}

void MapRect(const ScreenRect& SrcFrame, const ScreenRect& R, const ScreenRect& DstFrame,
             ScreenRect& Out) {
  ScreenRect mapped;
  mapped.Left = ValueToPixel(DstFrame.Left, DstFrame.Right, SrcFrame.Left, SrcFrame.Right, R.Left);
  mapped.Right = ValueToPixel(DstFrame.Left, DstFrame.Right, SrcFrame.Left, SrcFrame.Right, R.Right);
  mapped.Top = ValueToPixel(DstFrame.Top, DstFrame.Bottom, SrcFrame.Top, SrcFrame.Bottom, R.Top);
  mapped.Bottom = ValueToPixel(DstFrame.Top, DstFrame.Bottom, SrcFrame.Top, SrcFrame.Bottom, R.Bottom);
  NormalizeRect(mapped, Out);
}

ScreenRect PercentRect(const ScreenRect& R, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  ScreenRect out;
  // Percentage 1, not 0, is the left edge here: for R spanning 0..990, X1 = 50 gives 49 * 990 / 99
  // = 490.
  MapRect({1, 1, 100, 100}, {X1, Y1, X2, Y2}, R, out);
  return out;
}

ScreenRect PercentRect0(const ScreenRect& R, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  ScreenRect out;
  MapRect({0, 0, 100, 100}, {X1, Y1, X2, Y2}, R, out);
  return out;
}

void GridCellRect(const ScreenRect& Area, int32_t Cols, int32_t Rows, double GapX, double GapY,
                  int32_t Col, int32_t Row, ScreenRect& Out) {
  const double across = (Cols - 1) * GapX + Cols;
  const double down = (Rows - 1) * GapY + Rows;
  if (!(across > 0) || !(down > 0) || !std::isfinite(across) || !std::isfinite(down)) {
    Out = {Area.Left, Area.Top, Area.Left, Area.Top};
    return;
  }
  // Size and gap are cut to whole pixels once, so all cells are equal. A width of 400 with 3
  // columns and GapX 0.5 has divisor 4, hence w = 100, g = 50, and column 3 spans 300..400 from
  // Area.Left.
  const auto w = static_cast<int32_t>(Trunc((Area.Right - Area.Left) / across));
  const auto g = static_cast<int32_t>(Trunc(GapX * w));
  const auto h = static_cast<int32_t>(Trunc((Area.Bottom - Area.Top) / down));
  const auto gv = static_cast<int32_t>(Trunc(GapY * h));
  Out.Left = Area.Left + (w + g) * (Col - 1);
  Out.Top = Area.Top + (h + gv) * (Row - 1);
  Out.Right = Out.Left + w;
  Out.Bottom = Out.Top + h;
}

int32_t BlendColor(int32_t Color1, int32_t Color2, double V1, double V2, double V) {
  if (V1 == V2 || !std::isfinite(V1) || !std::isfinite(V2) || !std::isfinite(V)) return kWhite;
  int32_t out = 0;
  for (int shift : {0, 8, 16}) {
    // V outside V1..V2 extrapolates, and the mask then keeps the low byte: 300 becomes 44.
    const int32_t c = ValueToPixel(Channel(Color1, shift), Channel(Color2, shift), V1, V2, V);
    out |= (c & 0xFF) << shift;
  }
  return out;
}

void ResetTrackLine(int32_t& X) { X = NoTrackLine; }

QRegion DrawTrackLine(bool On, int32_t& X, int32_t NewX, bool Erase, const ScreenRect& R) {
  QRegion dirty;
  if (!On) return dirty;
  // The old strip must be taken before X is overwritten, or the previous line would stay on
  // screen.
  if (X != NoTrackLine) dirty += VerticalStrip(X, R);
  X = Erase ? NoTrackLine : NewX;
  if (X != NoTrackLine) dirty += VerticalStrip(X, R);
  return dirty;
}

void ToggleTrackLine(bool On, int32_t X, QPainter& Canvas, const ScreenRect& R) {
  if (!On || X == NoTrackLine) return;
  Canvas.save();
  SetInvertingPen(Canvas);
  Canvas.drawLine(X, R.Top, X, R.Bottom);
  Canvas.restore();
}

void ResetTrackCross(QPoint& P) { P.setX(NoTrackLine); }

QRegion DrawTrackCross(bool On, QPoint& P, int32_t NewX, int32_t NewY, bool Erase,
                       const ScreenRect& R) {
  QRegion dirty;
  if (!On) return dirty;
  if (P.x() != NoTrackLine) dirty += QRegion(VerticalStrip(P.x(), R)) + HorizontalStrip(P.y(), R);
  // Erasing changes x alone, since x is what the cross routines test for visibility; y keeps its
  // old value.
  if (Erase)
    P.setX(NoTrackLine);
  else
    P = QPoint(NewX, NewY);
  if (P.x() != NoTrackLine) dirty += QRegion(VerticalStrip(P.x(), R)) + HorizontalStrip(P.y(), R);
  return dirty;
}

void ToggleTrackCross(bool On, const QPoint& P, QPainter& Canvas, const ScreenRect& R) {
  if (!On || P.x() == NoTrackLine) return;
  Canvas.save();
  SetInvertingPen(Canvas);
  Canvas.drawLine(P.x(), R.Bottom, P.x(), R.Top);
  // The horizontal line leaves out the crossing pixel, which the vertical one already inverted.
  if (P.x() > R.Left) Canvas.drawLine(R.Left, P.y(), P.x() - 1, P.y());
  if (P.x() < R.Right) Canvas.drawLine(P.x() + 1, P.y(), R.Right, P.y());
  Canvas.restore();
}

}  // namespace foundation
