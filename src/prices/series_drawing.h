#pragma once
// The price series drawn onto a painter's rectangle for a time interval: the price as a close
// line, bars or candles, the value columns as points, lines or histograms, a value scale, a
// legend and a vertical time marker. The operations are members of TTime_Set (declared in
// price_series.h):
//
//   DrawPrice (Canvas, Rect, LineColor, TFrom, TTo)
//     The price in ChartStyle (0 close line in LineColor, 1 bars, 2 candles), scaled to the
//     range of Close.
//   DrawColumn (Canvas, Rect, Col, Color, Type, TFrom, TTo)
//     One column (ColumnDrawType). Lines join neighbouring bars less than 5 ticks apart, in the
//     segment blend of Color across a segment change; a range spanning zero gets a dash-dot
//     zero line (points and lines).
//   DrawColumns (Canvas, Rect, Columns, Colors, Type, TFrom, TTo)
//     The named columns of the set: volume first, as a histogram, then the others in Type.
//   DrawScale (Canvas, Rect, Columns)
//     The value scale at the right edge of the first named column of the set with the fixed
//     range 0..100, else of the first named column.
//   DrawLegend (Canvas, Rect, ActiveRects, Columns)
//     One line per named column of the set, in its colour: the short name of its definition
//     (at most 14 characters) behind a small red marker; ActiveRects (when given) is refilled
//     with the rectangle of each line so that a caller finds the column under the mouse.
//   ColumnLabelFormat (Col)
//     The format of the numbers of column Col by its whole-series range: "%7.4f" below 200,
//     "%9.2f" below 12000, else "%f".
//
// Each drawing operation exists twice: scaled to the whole-series ranges (Min, Max) and, in the
// "InWindow" form, to the ranges over the viewed interval (WinMin, WinMax; the caller computes
// them with ComputeWindowRanges). Time runs from TFrom at the left edge to TTo at the right,
// values from the column's minimum at the bottom to its maximum at the top. Missing values are
// not drawn. Colours are blue-green-red values. The painter's pen is left solid, width 1, black.

#include <cstdint>

class QPainter;

namespace foundation {
struct ScreenRect;
}

namespace prices {

// The drawing colours and the segment blend are fields of PriceSettings (prices/price_settings.h),
// which the series' environment gives.

enum ColumnDrawType : int { DrawPoints = 0, DrawLine = 1, DrawHistogram = 2 };

// A legend entry's rectangle and the column it names.
struct TActive_Rect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Column = 0;
};

// A vertical line at moment T across Rect, in the given pen width and colour.
void DrawTimeMarker(QPainter& Canvas, const foundation::ScreenRect& Rect, double TFrom, double TTo,
                    double T, int Width, int32_t Color);
// A turning point's dot at (X, Y): radius 4, a red rim, yellow for a top and lime for a bottom;
// the pen is left red and the brush empty.
void DrawTurnDot(QPainter& Canvas, int32_t X, int32_t Y, bool Top);

}  // namespace prices
