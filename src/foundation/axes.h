#pragma once
// The drawing and export toolbox of the program's charts and tables: lines with blended colours,
// the small drawing context of the chart wheel, arrows, text that shrinks to fit a box, text
// with embedded colour codes, an interval bar, the value, label, scale, zodiac and period axes,
// and the HTML tables of grids and lists.
//
// Rectangles follow the platform's convention (foundation/screen_mapping.h). Colours are
// blue-green-red values (red in the low byte). Font "heights" are pixel sizes. Every axis draws
// with the painter's pen and font on a transparent background and draws nothing for an empty
// range (Max <= Min).
//
// The time axis, which needs the calendar and zone history, is astro/time_axis.h; the list-box
// and grid forms of the export and the table window call are in foundation/windows/axes_export.h.

#include "foundation/colour.h"
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/outcome.h"
#include "foundation/screen_mapping.h"

class QPaintDevice;

namespace foundation {

class TCorvaDoubleAndStringList;
class TCorvaIntegerList;
struct GlyphSettings;

// ---------------------------------------------------------------------------------------------
// Basics shared by the axes

// The font of chart scales.
inline constexpr const char* ChartFontName = "Arial";


// Sets the font's pixel size (at least 1).
void SetFontHeight(QFont& Font, int Height);
// Lowers the font to MaxPoints points on Device when it is larger.
void CapFontPoints(QFont& Font, int MaxPoints, const QPaintDevice* Device);
// The largest size of axis labels, in points: the labels follow their area's size up to it.
inline constexpr int AxisLabelPoints = 12;
// Height (pixels) lowered to AxisLabelPoints on Device.
int CapAxisLabelHeight(int Height, const QPaintDevice* Device);
// A font of Family Height pixels high whose average character is Width pixels wide (0: the
// natural width), for the rotated labels of the axes.
QFont MakeAxisFont(const QString& Family, int Height, int Width);
// Text whose unrotated top left corner is (X, Y), turned Degrees counterclockwise about it.
void DrawRotatedText(QPainter& Canvas, int X, int Y, double Degrees, const QString& Text);

// ---------------------------------------------------------------------------------------------
// Lines and the wheel's drawing context

// Steps segments from From to To whose colours run from ColorStart to ColorEnd.
void DrawBlendedLine(QPainter& Canvas, QPoint From, QPoint To, int32_t ColorStart,
                     int32_t ColorEnd, int Steps);

struct CanvasCtx {
  QPainter* Canvas = nullptr;
  int32_t AspectX = 36;   // relative width and height of a device pixel (equal when square)
  int32_t AspectY = 36;
  int32_t NumColors = -1; // 2 on a monochrome device, -1 with more colours than a palette
};
// Reads the pixel aspect and colour depth of the context's device.
void CanvasCtxInit(CanvasCtx& Ctx);
// Style and width; the colour only on a device that is not monochrome (which keeps black).
void CanvasCtxSetPen(CanvasCtx& Ctx, Qt::PenStyle Style, int Width, int32_t Color);
void CanvasCtxLine(CanvasCtx& Ctx, int X1, int Y1, int X2, int Y2);
void CanvasCtxStyledLine(CanvasCtx& Ctx, int X1, int Y1, int X2, int Y2, Qt::PenStyle Style,
                         int Width, int32_t Color);
// The outline of the ellipse in the box (X - RX, Y - RY) .. (X + RX, Y + RY).
void CanvasCtxEllipse(CanvasCtx& Ctx, int X, int Y, int RX, int RY);

// A plus sign of half-length Size around (X, Y).
void DrawCross(QPainter& Canvas, int X, int Y, int Size);

// The head angle of DrawArrow, degrees.
inline constexpr double ArrowHeadAngle = 30.0;
// An arrow from (X1, Y1) towards (X2, Y2) with its tip 95 % of the way: head strokes of length
// HeadLength times the distance to the tip (HeadLength >= 0) or |HeadLength| pixels, at
// HeadAngle degrees to the shaft.
void DrawArrowAngle(QPainter& Canvas, int X1, int Y1, int X2, int Y2, double HeadLength,
                    double HeadAngle);
// The same with ArrowHeadAngle, the head one pixel wide and the shaft three (the pen stays 3).
void DrawArrow(QPainter& Canvas, int X1, int Y1, int X2, int Y2, double HeadLength);

// Rect filled light blue and the part From..To of the range Min..Max as a yellow bar with a
// red frame. Nothing when Min >= Max or From or To is missing.
void DrawIntervalBar(QPainter& Canvas, const ScreenRect& Rect, double From, double To, double Min,
                     double Max);

// ---------------------------------------------------------------------------------------------
// Text

// Text clipped to Rect and centred both ways.
void TextRectCentred(QPainter& Canvas, const ScreenRect& Rect, const std::string& Text);
// Text centred vertically; Align 1 at Left + 1, 2 ending at Right - 1, 0 centred (at Left + 1
// when wider than Rect).
void TextOutAligned(QPainter& Canvas, const ScreenRect& Rect, const std::string& Text, int Align);

// Colour codes inside texts.
inline constexpr char CodeRestore = 0;
inline constexpr char CodeBlue = 1;
inline constexpr char CodeRed = 2;
inline constexpr char CodeLime = 3;
inline constexpr char CodeGreen = 4;
inline constexpr char CodeBlack = 5;
inline constexpr char CodeUnderline = 20;
inline constexpr char CodeBold = 21;
// Text with colour codes from (X, Y) (top left), one character at a time one pixel apart; a run
// of codes accumulates, the first code after text starts again from the painter's font and
// colour, which are restored at the end.
void TextOutCoded(QPainter& Canvas, int X, int Y, const std::string& Text);

// Text split into lines at "&" fits MaxWidth x MaxHeight in the painter's font.
bool TextFits(const std::string& Text, QPainter& Canvas, int MaxWidth, int MaxHeight);
// The greatest height of the 256 single characters in the painter's font.
int MaxCharHeight(QPainter& Canvas);
// Sets the font to |H| pixels and answers H * H / MaxCharHeight rounded: the height whose
// tallest character is about H pixels. 1 when |H| <= 1.
int FontHeightForCell(int H, QPainter& Canvas);
// From 300 down, dividing by Factor, the first font height at which Text fits (at least 1).
int FitFontHeight(int MaxHeight, int MaxWidth, const std::string& Text, QPainter& Canvas,
                  double Factor);
// Font style bits of DrawFittedText.
enum FittedTextStyle : int { FittedBold = 1, FittedItalic = 2, FittedUnderline = 4 };
// Text ("&" separates lines) in the chart font shrunk until it fits Rect, each line centred.
// Size <= 0 caps the font at |Size| points; a Size above 0 below the character height sets it.
void DrawFittedText(QPainter& Canvas, const ScreenRect& Rect, int Size, const std::string& Text,
                    int Style);

// ---------------------------------------------------------------------------------------------
// Axes

// A vertical scale at the left (Side 0) or right (Side 1) edge, Min at the bottom; labels a
// fifteenth of the height (at most AxisLabelPoints).
void DrawValueAxis(QPainter& Canvas, const ScreenRect& Rect, int Side, double Min, double Max,
                   const std::string& UnitText);
// A horizontal axis along the top edge with each label's text written upwards at its value
// (labels at most AxisLabelPoints).
void DrawLabelledAxis(QPainter& Canvas, const ScreenRect& Rect,
                      const TCorvaDoubleAndStringList& Labels, double Min, double Max);
// The label height (font pixels) of DrawScaleAxis in Rect: the share of the area the axis
// takes (a third or a fifth of its height, a tenth of its width), at most AxisLabelPoints on
// the painter's device, and small enough that the longest label with its tick fits the
// area's height. At least 1.
int ScaleAxisLabelHeight(QPainter& Canvas, const ScreenRect& Rect, const std::string& UnitText,
                         double Min, double Max);
// A horizontal numeric axis along the top edge with upward labels and minor ticks.
void DrawScaleAxis(QPainter& Canvas, const ScreenRect& Rect, const std::string& UnitText,
                   double Min, double Max);
// The first k of 1, 2, 3, 6, 12 for which Pixels >= (Max - Min) / (Unit k); otherwise (and for
// a Unit that is not positive) 24.
int ChooseZodiacStep(double Pixels, double Min, double Max, double Unit);
// A longitude axis (Min, Max may run beyond 360) labelled with the sign glyphs of Glyphs (their
// fonts and colours); the pixel of every labelled sign goes into Ticks (cleared first) when given.
void DrawZodiacAxis(QPainter& Canvas, const ScreenRect& Rect, double Min, double Max,
                    const GlyphSettings& Glyphs, TCorvaIntegerList* Ticks);
// The ticks of the period axis over Left..Right: the table rows inside Min..Max in table order
// (at most 25) at their logarithmic pixel, the first 11 labelled (Kind 1: label + UnitText), the
// others " " (a tick only). Empty unless 0 < Min < Max.
void PeriodAxisLabels(int Kind, double Min, double Max, const std::string& UnitText, int Left,
                      int Right, TCorvaDoubleAndStringList& Labels);
// A logarithmic axis of periods in days (Kind 0) or of numbers (Kind 1) over Min..Max (Min > 0).
void DrawPeriodAxis(QPainter& Canvas, const ScreenRect& Rect, int Kind, double Min, double Max,
                    const std::string& UnitText);

// The tick values of the value and scale axes: v / Q for v from First to Last.
struct TickSteps {
  bool Valid = false;  // false when no step could be found
  double Q = 1;
  int64_t First = 0;
  int64_t Last = 0;
};
// The step search of the value and scale axes for the range Min..Max.
TickSteps FindTickSteps(double Min, double Max);

// One row of the period and number label tables.
struct AxisLabelRow {
  double Value;
  const char* Label;
};
extern const std::array<AxisLabelRow, 34> PeriodLabelTable;  // values in days
extern const std::array<AxisLabelRow, 21> NumberLabelTable;

// ---------------------------------------------------------------------------------------------
// Lists and HTML export

// The lines, each followed by CR LF, as the clipboard text; nothing for no lines.
void CopyStringsToClipboard(const std::vector<std::string>& Lines);

// The file name the table window proposes before one was chosen.
inline constexpr const char* DefaultTableFileName = "Info.txt";

// A cell of a table by column and row (both from 0).
using CellText = std::function<std::string(int Col, int Row)>;

// Text with every character that HTML gives a meaning (& < > ") written as an entity.
std::string HtmlEscape(std::string_view Text);
// Each piece of the export below is one line appended to F.
void CellsToHtmlTable(const CellText& Cells, int Cols, int Rows, std::vector<std::string>& F);
// Text with colour codes as HTML: 0 "</font>", 1 blue and 2 red font tags, other control
// characters dropped, the rest escaped.
void CodedTextToHtml(std::string_view S, std::string& D);
// A table with column widths; cells in the first FixedRows rows or FixedCols columns get the
// attribute text FixedAttr (markup of the caller, such as bgcolor="#C0C0C0").
void GridCellsToHtmlTable(const CellText& Cells, int Cols, int Rows,
                          const std::vector<int>& ColWidths, std::vector<std::string>& F,
                          int FixedCols, int FixedRows, const std::string& FixedAttr);
// A list as a one-column table in the given font face.
void LinesToHtml(const std::string& FontName, const std::vector<std::string>& Lines,
                 std::vector<std::string>& F);
// The head of every exported page: UTF-8 with its charset line (symbol-font texts are UTF-8 of
// their glyph code points too).
void WriteSymbolHtmlHead(std::vector<std::string>& F);
// Head and list as an HTML file; the outcome of WriteFileReplacing.
Outcome SaveLinesAsHtml(const std::string& FontName, const std::vector<std::string>& Lines,
                        const std::string& FileName);

}  // namespace foundation
