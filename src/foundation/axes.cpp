/*
 * Draws value, label, logarithmic and zodiac axes through a QPainter, along with the fitted, coded
 * and rotated text, arrows and bars around them, and turns lists and grids into HTML. An axis
 * first finds round tick values, then a label height that suits the area, and maps each value to a
 * pixel before drawing. Helpers measure with whatever font the canvas holds, so a font must be set
 * on the canvas before anything is measured or drawn with it. Several text functions leave their
 * last font on the canvas, while others put the caller's font back. The HTML part appends lines to
 * a list that is joined and written in one go at the end.
 */
#include "foundation/axes.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/file_replace.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/pair_lists.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/typed_lists.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"

namespace foundation {

namespace {

constexpr double DegToRad = std::numbers::pi / 180;

int RoundInt(double x) { return static_cast<int>(Round(x)); }

// The platform rectangle (Right and Bottom outside) as a Qt rectangle.
QRect ToQRect(const ScreenRect& r) {
  // A QRect built from two points contains both corners, hence the minus 1: Left 0 and Right 10
  // become the pixels 0 to 9, a width of 10.
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

// Measuring on the painter's own device keeps the widths in step with what that device draws.
QFontMetrics Metrics(const QPainter& Canvas) { return QFontMetrics(Canvas.font(), Canvas.device()); }

int TextWidth(const QPainter& Canvas, const QString& text) {
  return Metrics(Canvas).horizontalAdvance(text);
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Text with its top left corner at (X, Y).
void TextOutTopLeft(QPainter& Canvas, int X, int Y, const QString& text) {
  // Qt places text by its baseline, so the ascent is added to make Y the top of the letters.
  Canvas.drawText(X, Y + Metrics(Canvas).ascent(), text);
}

// The text of a tick value.
std::string TickLabel(double v, const std::string& unit) {
  return CutToChars(FormatGeneral(v) + unit, 20);
}

// The q of the step search: the power of ten with Lo < R q <= Hi.
bool SearchStep(double R, double Lo, double Hi, double& q) {
  // The bounds used here lie a factor of ten apart, so one power of ten fits. With R = 0.03, Lo =
  // 1 and Hi = 10, q goes 1, 10, 100 and stops because 0.03 * 100 = 3. A range that is zero,
  // negative, infinite or not a number is refused before the search.
  q = 1;
  if (!(R > 0) || !std::isfinite(R)) return false;
  for (int k = 0; k < 500; ++k) {
    const double rq = R * q;
    if (rq > Lo && rq <= Hi) return true;
    if (rq > Hi) q /= 10;
    else q *= 10;
    // Stops before q overflows or has underflowed to zero, from where multiplying could not bring
    // it back.
    if (q > 1e300 || q == 0) return false;
  }
  return false;
}

// The lines of a text that "&" separates.
std::vector<QString> TextLines(const std::string& Text) {
  // The result holds at least one line: an empty text gives one empty line, and a trailing "&"
  // gives an empty last line.
  std::vector<QString> lines;
  size_t start = 0;
  while (true) {
    const size_t amp = Text.find('&', start);
    lines.push_back(Q(Text.substr(start, amp == std::string::npos ? std::string::npos : amp - start)));
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return lines;
}

// A label axis: upward texts on ticks, on a rotated font made for the call.
struct UpwardLabels {
  QPainter& Canvas;
  int P;           // the label height
  double Degrees;  // the slant of the labels, near upright

  void Tick(int x, int top, int length) { Canvas.drawLine(x, top, x, top + length); }
  void Label(int x, int top, const QString& text) {
    const int w = TextWidth(Canvas, text);
    // The text starts at its lower end and runs upward, so its width is added to the top. With P =
    // 12 and a text 40 pixels wide it starts at top + 49 and ends near top + 9, just where a tick
    // of 3 * P / 4 stops.
    DrawRotatedText(Canvas, x - P / 2, top + w + 3 * P / 4, Degrees, text);
  }
};

// The two strokes of an arrow head at the tip, 95 % of the way from (X1, Y1) to (X2, Y2).
void DrawArrowHead(QPainter& Canvas, int X1, int Y1, int X2, int Y2, double HeadLength,
                   double HeadAngle) {
  const int tipX = X1 + RoundInt((X2 - X1) * 0.95);
  const int tipY = Y1 + RoundInt((Y2 - Y1) * 0.95);
  // A HeadLength of zero or more is a share of the distance from the start to the tip, a negative
  // one a length in pixels. For an arrow from (0, 0) to (100, 0) the tip is at 95, so 0.2 gives
  // strokes of 19 pixels and -8 gives 8.
  const double length = HeadLength >= 0 ? HeadLength * std::hypot(tipX - X1, tipY - Y1)
                                        : std::fabs(std::nearbyint(HeadLength));
  // The direction from the tip back to the start; the two strokes leave the tip at HeadAngle
  // degrees on either side of it.
  const double back = std::atan2(Y1 - tipY, X1 - tipX);
  const double a = HeadAngle * DegToRad;
  for (const double w : {back + a, back - a})
    Canvas.drawLine(tipX, tipY, tipX + RoundInt(length * std::cos(w)),
                    tipY + RoundInt(length * std::sin(w)));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Basics

void SetFontHeight(QFont& Font, int Height) { Font.setPixelSize(std::max(1, Height)); }

// Shrinks a font that is larger than MaxPoints and leaves smaller ones alone. At 96 dpi a font of
// 20 pixels is 20 * 72 / 96 = 15 points; with a limit of 13 it becomes 17 pixels. A font set in
// points reports no pixel size, so its point size is used instead. Without a device 96 dpi is
// assumed.
void CapFontPoints(QFont& Font, int MaxPoints, const QPaintDevice* Device) {
  const double dpi = Device ? Device->logicalDpiY() : 96;
  const double points =
      Font.pixelSize() > 0 ? Font.pixelSize() * 72.0 / dpi : Font.pointSizeF();
  if (points > MaxPoints) SetFontHeight(Font, RoundInt(MaxPoints * dpi / 72));
}

// Runs the height through a scratch font to apply the point limit on this device; the result is
// never larger than the height given.
int CapAxisLabelHeight(int Height, const QPaintDevice* Device) {
  if (Height <= 1) return Height;
  QFont font;
  SetFontHeight(font, Height);
  CapFontPoints(font, AxisLabelPoints, Device);
  return std::min(Height, font.pixelSize());
}

QFont MakeAxisFont(const QString& Family, int Height, int Width) {
  QFont font(Family);
  SetFontHeight(font, Height);
  font.setWeight(QFont::Normal);
  if (Width > 0) {
    // Qt takes the stretch in percent and accepts 1 to 4000. A wanted average width of 6 on a font
    // whose natural average is 8 gives 75. The height must be set first, since the natural width
    // depends on it.
    const int natural = QFontMetrics(font).averageCharWidth();
    if (natural > 0) font.setStretch(std::clamp(RoundInt(100.0 * Width / natural), 1, 4000));
  }
  return font;
}

// Turns the text counterclockwise by Degrees about (X, Y), the top left corner of the text before
// turning. Qt's positive angles run clockwise because y grows downward, hence the minus sign. The
// save and restore pair keeps the shift and the turn from reaching later drawing.
void DrawRotatedText(QPainter& Canvas, int X, int Y, double Degrees, const QString& Text) {
  Canvas.save();
  Canvas.translate(X, Y);
  Canvas.rotate(-Degrees);
  Canvas.drawText(0, Metrics(Canvas).ascent(), Text);
  Canvas.restore();
}

// ---------------------------------------------------------------------------------------------
// Lines and the drawing context

void DrawBlendedLine(QPainter& Canvas, QPoint From, QPoint To, int32_t ColorStart,
                     int32_t ColorEnd, int Steps) {
  const QPen saved = Canvas.pen();
  QPen pen = saved;
  QPoint at = From;
  // Each piece starts where the one before it ended, so the line has no gaps. Position and colour
  // both run over 1 to Steps, which keeps the blend in step with the distance covered.
  for (int i = 1; i <= Steps; ++i) {
    const QPoint next(ValueToPixel(From.x(), To.x(), 1, Steps, i),
                      ValueToPixel(From.y(), To.y(), 1, Steps, i));
    pen.setColor(BgrToQColor(BlendColor(ColorStart, ColorEnd, 1, Steps, i)));
    Canvas.setPen(pen);
    Canvas.drawLine(at, next);
    at = next;
  }
  Canvas.setPen(saved);
}

// Leaves the context untouched when there is no canvas or its painter has no device. AspectX is
// the width of a pixel relative to a height of 36: at 600 dpi across and 300 dpi down it is 18.
// The resolutions are held at 1 or more to avoid a division by zero.
void CanvasCtxInit(CanvasCtx& Ctx) {
  const QPaintDevice* device = Ctx.Canvas ? Ctx.Canvas->device() : nullptr;
  if (!device) return;
  const int dpiX = std::max(1, device->logicalDpiX());
  const int dpiY = std::max(1, device->logicalDpiY());
  Ctx.AspectY = 36;
  Ctx.AspectX = RoundInt(36.0 * dpiY / dpiX);
  // A widget has no colour count to tell (asking makes Qt warn); its depth says enough.
  const bool twoColours =
      device->depth() == 1 || (device->devType() != QInternal::Widget && device->colorCount() == 2);
  Ctx.NumColors = twoColours ? 2 : -1;
}

void CanvasCtxSetPen(CanvasCtx& Ctx, Qt::PenStyle Style, int Width, int32_t Color) {
  if (!Ctx.Canvas) return;
  QPen pen = Ctx.Canvas->pen();
  pen.setStyle(Style);
  pen.setWidth(Width);
  // On a device with two colours the pen keeps the colour it has; only style and width change.
  if (Ctx.NumColors != 2) pen.setColor(BgrToQColor(Color));
  Ctx.Canvas->setPen(pen);
}

void CanvasCtxLine(CanvasCtx& Ctx, int X1, int Y1, int X2, int Y2) {
  if (Ctx.Canvas) Ctx.Canvas->drawLine(X1, Y1, X2, Y2);
}

void CanvasCtxStyledLine(CanvasCtx& Ctx, int X1, int Y1, int X2, int Y2, Qt::PenStyle Style,
                         int Width, int32_t Color) {
  CanvasCtxSetPen(Ctx, Style, Width, Color);
  CanvasCtxLine(Ctx, X1, Y1, X2, Y2);
}

void CanvasCtxEllipse(CanvasCtx& Ctx, int X, int Y, int RX, int RY) {
  // Qt counts arc angles in sixteenths of a degree, so 360 * 16 is the full turn. An arc ignores
  // the brush, so the inside stays unfilled.
  if (Ctx.Canvas) Ctx.Canvas->drawArc(QRect(X - RX, Y - RY, 2 * RX, 2 * RY), 0, 360 * 16);
}

void DrawCross(QPainter& Canvas, int X, int Y, int Size) {
  Canvas.drawLine(X - Size, Y, X + Size, Y);
  Canvas.drawLine(X, Y - Size, X, Y + Size);
}

void DrawArrowAngle(QPainter& Canvas, int X1, int Y1, int X2, int Y2, double HeadLength,
                    double HeadAngle) {
  DrawArrowHead(Canvas, X1, Y1, X2, Y2, HeadLength, HeadAngle);
  Canvas.drawLine(X1, Y1, X2, Y2);
}

// Unlike DrawArrowAngle, which uses the pen as it is, this sets the widths itself: 1 for the head,
// then 3 for the shaft. The canvas still has the pen of width 3 on return.
void DrawArrow(QPainter& Canvas, int X1, int Y1, int X2, int Y2, double HeadLength) {
  QPen pen = Canvas.pen();
  pen.setWidth(1);
  Canvas.setPen(pen);
  DrawArrowHead(Canvas, X1, Y1, X2, Y2, HeadLength, ArrowHeadAngle);
  pen.setWidth(3);
  Canvas.setPen(pen);
  Canvas.drawLine(X1, Y1, X2, Y2);
}

void DrawIntervalBar(QPainter& Canvas, const ScreenRect& Rect, double From, double To, double Min,
                     double Max) {
  // Written as a negation so that limits that are not numbers are refused too.
  if (!(Min < Max) || IsMissing(From) || IsMissing(To)) return;
  Canvas.fillRect(ToQRect(Rect), QColor(177, 176, 255));
  const int x1 = ValueToPixel(Rect.Left, Rect.Right, Min, Max, From);
  const int x2 = ValueToPixel(Rect.Left, Rect.Right, Min, Max, To);
  const QPen pen = Canvas.pen();
  const QBrush brush = Canvas.brush();
  Canvas.setPen(QPen(Qt::red, 1));
  Canvas.setBrush(Qt::yellow);
  // The interval may be given in either order; sorting the pixels gives the bar a proper left and
  // right edge.
  ScreenRect bar{std::min(x1, x2), Rect.Top, std::max(x1, x2), Rect.Bottom};
  Canvas.drawRect(ToQRect(bar));
  Canvas.setBrush(brush);
  Canvas.setPen(pen);
}

// ---------------------------------------------------------------------------------------------
// Text

void TextRectCentred(QPainter& Canvas, const ScreenRect& Rect, const std::string& Text) {
  Canvas.drawText(ToQRect(Rect), Qt::AlignCenter, Q(Text));
}

void TextOutAligned(QPainter& Canvas, const ScreenRect& Rect, const std::string& Text, int Align) {
  const QString text = Q(Text);
  const QFontMetrics m = Metrics(Canvas);
  const int w = m.horizontalAdvance(text);
  const int y = Rect.Top + (Rect.Bottom - Rect.Top - m.height()) / 2;
  // The default is flush left with a margin of one pixel, and Align 2 mirrors that on the right.
  // Centring applies only when the text fits: 40 pixels in a width of 100 start at Left + 30. A
  // wider text falls back to the left so that its beginning stays in the area.
  int x = Rect.Left + 1;
  if (Align == 2)
    x = Rect.Right - 1 - w;
  else if (Align == 0 && w <= Rect.Right - Rect.Left)
    x = Rect.Left + (Rect.Right - Rect.Left - w) / 2;
  TextOutTopLeft(Canvas, x, y, text);
}

// Draws character by character; control codes change the pen or font and take no room. Codes that
// follow each other add up, but the first code after a drawn character starts again from the
// caller's font and pen. So bold, red, "ab", blue, "c" gives a bold red "ab" and a "c" that is
// blue but not bold. The caller's font and pen are put back at the end.
void TextOutCoded(QPainter& Canvas, int X, int Y, const std::string& Text) {
  const QFont savedFont = Canvas.font();
  const QPen savedPen = Canvas.pen();
  bool afterCode = false;
  for (size_t pos = 0; pos < Text.size();) {
    const char32_t c = platform::NextUtf8CodePoint(Text, pos);
    const bool isCode = c <= 5 || c == 20 || c == 21;
    if (isCode) {
      if (!afterCode) {
        Canvas.setFont(savedFont);
        Canvas.setPen(savedPen);
      }
      QPen pen = Canvas.pen();
      QFont font = Canvas.font();
      switch (c) {
        case CodeRestore: pen.setColor(savedPen.color()); break;
        case CodeBlue: pen.setColor(Qt::blue); break;
        case CodeRed: pen.setColor(Qt::red); break;
        case CodeLime: pen.setColor(QColor(0, 255, 0)); break;
        case CodeGreen: pen.setColor(QColor(0, 128, 0)); break;
        case CodeBlack: pen.setColor(Qt::black); break;
        case CodeUnderline: font.setUnderline(true); break;
        case CodeBold: font.setBold(true); break;
        default: break;
      }
      Canvas.setPen(pen);
      Canvas.setFont(font);
      afterCode = true;
      continue;
    }
    std::string one;
    platform::AppendUtf8(one, c);
    const QString ch = Q(one);
    TextOutTopLeft(Canvas, X, Y, ch);
    // One extra pixel separates the characters, so a coded text runs wider than the same text
    // drawn in one piece.
    X += TextWidth(Canvas, ch) + 1;
    afterCode = false;
  }
  Canvas.setFont(savedFont);
  Canvas.setPen(savedPen);
}

bool TextFits(const std::string& Text, QPainter& Canvas, int MaxWidth, int MaxHeight) {
  const QFontMetrics m = Metrics(Canvas);
  int widest = 0;
  int tallest = 0;
  const std::vector<QString> lines = TextLines(Text);
  for (const QString& line : lines) {
    const QSize size = m.size(Qt::TextSingleLine, line);
    widest = std::max(widest, size.width());
    tallest = std::max(tallest, size.height());
  }
  // Each line counts with the height of the tallest one, so two lines of at most 14 pixels need
  // 28. The product is taken in 64 bits so that many lines cannot overflow it.
  return widest <= MaxWidth && static_cast<int64_t>(lines.size()) * tallest <= MaxHeight;
}

int MaxCharHeight(QPainter& Canvas) {
  // Every single character has the cell height of the font.
  return Metrics(Canvas).height();
}

// Finds the font height whose cell is about H pixels high. It sets a trial font of that height,
// measures its cell and scales: for H = 50 and a cell of 57 the result is 2500 / 57, rounded to
// 44. The trial font stays on the canvas, so the caller must set the font it wants afterwards.
int FontHeightForCell(int H, QPainter& Canvas) {
  if (std::abs(H) <= 1) return 1;
  QFont font = Canvas.font();
  SetFontHeight(font, std::abs(H));
  Canvas.setFont(font);
  return RoundInt(static_cast<double>(H) * H / std::max(1, MaxCharHeight(Canvas)));
}

int FitFontHeight(int MaxHeight, int MaxWidth, const std::string& Text, QPainter& Canvas,
                  double Factor) {
  QFont font = Canvas.font();
  // Starts at 300 pixels and shrinks until the text fits; with a Factor of 2 the heights run 300,
  // 150, 75. A height of 1 is returned even when the text does not fit. The canvas keeps the font
  // of the returned height.
  int h = 300;
  SetFontHeight(font, h);
  Canvas.setFont(font);
  while (h > 1 && !TextFits(Text, Canvas, MaxWidth, MaxHeight)) {
    // A factor of 1 or less would never shrink the font: go down a pixel at least.
    const int next = std::max(1, RoundInt(h / Factor));
    h = next < h ? next : h - 1;
    SetFontHeight(font, h);
    Canvas.setFont(font);
  }
  return h;
}

// Makes the text as large as the rectangle allows, then applies Size: a negative value is a limit
// in points, a positive one a limit on the cell height in pixels, and zero sets no limit. A Style
// of 0 keeps the canvas font's own bold, italic and underline, while any other value sets all
// three. Lines are centred across but stacked from the top.
void DrawFittedText(QPainter& Canvas, const ScreenRect& Rect, int Size, const std::string& Text,
                    int Style) {
  if (Text.empty()) return;
  ScreenRect r;
  NormalizeRect(Rect, r);
  QFont font = Canvas.font();
  font.setFamily(ChartFontName);
  Canvas.setFont(font);
  SetFontHeight(font, FontHeightForCell(50, Canvas));
  if (Style != 0) {
    font.setBold(Style & FittedBold);
    font.setItalic(Style & FittedItalic);
    font.setUnderline(Style & FittedUnderline);
  }
  Canvas.setFont(font);
  // For a rectangle 32 pixels high this is 60, so the trials run 42, 29, 20 and so on, each 0.7 of
  // the one before. After 20 trials the last height is used, fitting or not.
  int h = (r.Bottom - r.Top - 2) * 2;
  for (int tries = 0; tries < 20; ++tries) {
    h = RoundInt(0.7 * h);
    SetFontHeight(font, h);
    Canvas.setFont(font);
    if (TextFits(Text, Canvas, r.Right - r.Left - 3, r.Bottom - r.Top - 2)) break;
  }
  if (Size < 0) {
    CapFontPoints(font, -Size, Canvas.device());
    Canvas.setFont(font);
  } else if (Size > 0 && Size < MaxCharHeight(Canvas)) {
    SetFontHeight(font, FontHeightForCell(Size, Canvas));
    Canvas.setFont(font);
  }
  const int lineHeight = MaxCharHeight(Canvas);
  const std::vector<QString> lines = TextLines(Text);
  for (size_t k = 0; k < lines.size(); ++k) {
    const int w = TextWidth(Canvas, lines[k]);
    TextOutTopLeft(Canvas, r.Left + (r.Right - r.Left - w) / 2,
                   r.Top + lineHeight * static_cast<int>(k) + 2, lines[k]);
  }
}

// ---------------------------------------------------------------------------------------------
// Axes

TickSteps FindTickSteps(double Min, double Max) {
  TickSteps s;
  double q = 1;
  // Scales the range to more than 1 and at most 10 units; ticks are whole numbers divided by Q.
  // For 0 to 240 q becomes 0.01, which gives the ticks 0 to 2. That is too few, so q is doubled to
  // 0.02 and the ticks run 0 to 5, that is 0, 50, 100, 150, 200 and 250. Callers must check Valid
  // before they use the other fields.
  if (!SearchStep(Max - Min, 1, 10, q)) return s;
  int64_t d = Round(Min * q);
  int64_t e = Round(Max * q);
  if (e - d <= 2) {
    q *= e == d ? 5 : 2;
    d = Round(Min * q);
    e = Round(Max * q);
  }
  s.Valid = true;
  s.Q = q;
  s.First = d;
  s.Last = e;
  return s;
}

void DrawValueAxis(QPainter& Canvas, const ScreenRect& Rect, int Side, double Min, double Max,
                   const std::string& UnitText) {
  if (!(Max > Min)) return;
  int p = (Rect.Bottom - Rect.Top) / 15;
  // In a narrow area the label height comes from the width, as 4 / 15 is 1 / 3.75. An area 40 wide
  // and 300 high starts at 20, needs 75 pixels across, and so drops to 11.
  if (Rect.Right - Rect.Left < RoundInt(3.75 * p)) p = RoundInt((Rect.Right - Rect.Left) * 4 / 15.0);
  p = CapAxisLabelHeight(p, Canvas.device());
  const int base = Side == 0 ? Rect.Left + 1 : Rect.Right - 1;
  Canvas.setBackgroundMode(Qt::TransparentMode);
  Canvas.drawLine(base, Rect.Top, base, Rect.Bottom);
  QFont font = Canvas.font();
  SetFontHeight(font, p);
  Canvas.setFont(font);
  const TickSteps steps = FindTickSteps(Min, Max);
  if (!steps.Valid) return;
  const int tick = 3 * p / 4;
  for (int64_t v = steps.First; v <= steps.Last; ++v) {
    const double value = v / steps.Q;
    // First and Last are rounded and can lie just outside the range. Max itself is left out.
    if (value < Min || value >= Max) continue;
    // Bottom is passed before Top so that larger values lie higher on the screen.
    const int y = ValueToPixel(Rect.Bottom, Rect.Top, Min, Max, value);
    const QString text = Q(TickLabel(value, UnitText));
    if (Side == 0) {
      TextOutTopLeft(Canvas, Rect.Left + p, y - p / 2, text);
      Canvas.drawLine(base, y, base + tick, y);
    } else {
      TextOutTopLeft(Canvas, Rect.Right - p - TextWidth(Canvas, text), y - p / 2, text);
      Canvas.drawLine(base, y, base - tick, y);
    }
  }
}

void DrawLabelledAxis(QPainter& Canvas, const ScreenRect& Rect,
                      const TCorvaDoubleAndStringList& Labels, double Min, double Max) {
  if (!(Max > Min)) return;
  int longest = 4;
  for (int32_t i = 0; i < Labels.Count(); ++i)
    longest = std::max(longest, CharLength(Labels.Items(i).Name));
  const int l = longest + 1;
  // The height divided by the longest label plus one character keeps upright labels inside the
  // area. In an area of 700 by 70 with labels of up to 6 characters this is the smaller of 70 and
  // 10.
  int p = std::min((Rect.Right - Rect.Left) / 10, (Rect.Bottom - Rect.Top) / l);
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.setBackgroundMode(Qt::TransparentMode);
  Canvas.drawLine(Rect.Left, Rect.Top, Rect.Right, Rect.Top);
  if (Rect.Bottom - Rect.Top < RoundInt(3.75 * p))
    p = RoundInt((Rect.Bottom - Rect.Top) * 1.3 * 4 / 15);
  p = CapAxisLabelHeight(std::max(p, 5), Canvas.device());
  const QFont saved = Canvas.font();
  Canvas.setFont(MakeAxisFont(QStringLiteral("Arial"), p, p / 2));
  UpwardLabels axis{Canvas, p, 89.0};
  for (int32_t i = 0; i < Labels.Count(); ++i) {
    const auto& item = Labels.Items(i);
    if (item.Value < Min || item.Value >= Max) continue;
    const int x = ValueToPixel(Rect.Left, Rect.Right, Min, Max, item.Value);
    const std::string text = CutToChars(item.Name, 20);
    // A blank name or a dash means a tick without text, and a shorter one; PeriodAxisLabels relies
    // on this for its surplus entries.
    if (text.empty() || text == " " || text == "-") {
      axis.Tick(x, Rect.Top, p / 2);
    } else {
      axis.Label(x, Rect.Top, Q(text));
      axis.Tick(x, Rect.Top, 3 * p / 4);
    }
  }
  Canvas.setFont(saved);
}

int ScaleAxisLabelHeight(QPainter& Canvas, const ScreenRect& Rect, const std::string& UnitText,
                         double Min, double Max) {
  const int height = Rect.Bottom - Rect.Top;
  // Values of 500 and more have longer labels, so the first guess allows for a smaller height.
  const int f = std::max(std::fabs(Max), std::fabs(Min)) >= 500 ? 5 : 3;
  int g = std::min((Rect.Right - Rect.Left) / 10, height / f);
  if (height < RoundInt(3.75 * g)) g = RoundInt(height * 1.3 * 4 / 15);
  g = std::max(CapAxisLabelHeight(g, Canvas.device()), 1);
  const TickSteps steps = FindTickSteps(Min, Max);
  if (!steps.Valid || !(Max > Min)) return g;
  // The longest label and its tick stay inside the area.
  std::vector<QString> labels;
  for (int64_t v = steps.First; v <= steps.Last; ++v) {
    const double value = v / steps.Q;
    if (value >= Min && value < Max) labels.push_back(Q(TickLabel(value, UnitText)));
  }
  for (int tries = 0; tries < 8 && g > 1; ++tries) {
    const QFont font = MakeAxisFont(QStringLiteral("Arial"), g, g / 2);
    const QFontMetrics metrics(font, Canvas.device());
    int longest = 0;
    for (const QString& label : labels) longest = std::max(longest, metrics.horizontalAdvance(label));
    const int need = longest + 3 * g / 4;
    if (need <= height) break;
    // Scales the height by the room there is, and by one pixel at least so that each trial makes
    // progress. With g = 12, a height of 40 and a longest label of 51, need is 60 and g becomes 8.
    // The labels are measured again, since their width does not shrink exactly with the height.
    g = std::max(1, std::min(g - 1, g * height / std::max(need, 1)));
  }
  return g;
}

void DrawScaleAxis(QPainter& Canvas, const ScreenRect& Rect, const std::string& UnitText,
                   double Min, double Max) {
  if (!(Max > Min)) return;
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.setBackgroundMode(Qt::TransparentMode);
  Canvas.drawLine(Rect.Left, Rect.Top, Rect.Right, Rect.Top);
  const TickSteps steps = FindTickSteps(Min, Max);
  if (!steps.Valid) return;
  const int g = ScaleAxisLabelHeight(Canvas, Rect, UnitText, Min, Max);
  const QFont saved = Canvas.font();
  Canvas.setFont(MakeAxisFont(QStringLiteral("Arial"), g, g / 2));
  UpwardLabels axis{Canvas, g, 89.5};
  for (int64_t v = steps.First; v <= steps.Last; ++v) {
    const double value = v / steps.Q;
    if (value < Min || value >= Max) continue;
    const int x = ValueToPixel(Rect.Left, Rect.Right, Min, Max, value);
    axis.Label(x, Rect.Top, Q(TickLabel(value, UnitText)));
    axis.Tick(x, Rect.Top, 3 * g / 4);
  }
  double fine = 1;
  // Fine ticks appear only when the main ticks are on average more than five label heights apart.
  // For 0 to 240 fine becomes 0.1, which gives a tick every 10. For 0 to 500 it would give 50
  // steps, over the limit below, so none are drawn.
  if (5.0 * g * (steps.Last - steps.First) < std::abs(Rect.Right - Rect.Left) &&
      SearchStep(Max - Min, 10, 100, fine)) {
    const int64_t d = Round(Min * fine);
    const int64_t e = Round(Max * fine);
    if (e - d < 39)
      for (int64_t v = d; v <= e; ++v) {
        const double value = v / fine;
        if (value < Min || value >= Max) continue;
        axis.Tick(ValueToPixel(Rect.Left, Rect.Right, Min, Max, value), Rect.Top, g / 3);
      }
  }
  Canvas.setFont(saved);
}

// Returns the smallest step that leaves at most Pixels units in the range. With 12 and a Unit of
// 30, a span of 360 gives 1, 720 gives 2 and 1000 gives 3. The steps up to 12 divide the twelve
// signs evenly, so each turn of the circle labels the same signs.
int ChooseZodiacStep(double Pixels, double Min, double Max, double Unit) {
  if (!(Unit > 0)) return 24;
  for (const int k : {1, 2, 3, 6, 12})
    if (Pixels >= (Max - Min) / (Unit * k)) return k;
  return 24;
}

void DrawZodiacAxis(QPainter& Canvas, const ScreenRect& Rect, double Min, double Max,
                    const GlyphSettings& Glyphs, TCorvaIntegerList* Ticks) {
  // Cleared before the range is checked, so a refused range leaves an empty list and not old
  // positions. Only the pixels of labelled signs are added later, not those of the finer ticks.
  if (Ticks) Ticks->Clear();
  if (!(Max > Min) || !std::isfinite(Max - Min)) return;
  const QFont saved = Canvas.font();
  const QPen savedPen = Canvas.pen();
  Canvas.setBackgroundMode(Qt::TransparentMode);
  Canvas.drawLine(Rect.Left, Rect.Top, Rect.Right, Rect.Top);
  const int width = Rect.Right - Rect.Left;
  const int u = (Rect.Bottom - Rect.Top) / 20;
  int height = u == 0 ? 10 : 14 * u;
  const double span = Max - Min;
  if (width / (span / 30) < height) height = 9 * u;

  // Signs are counted in steps of 30 degrees from zero, over whole turns. For 400 to 500 the count
  // runs from 12 to 24, and labelled() keeps 14, 15 and 16, which are 420, 450 and 480 degrees.
  const int64_t first = Round(Min) / 360 * 12;
  const int64_t last = (Round(Max) / 360 + 1) * 12;
  const int k = ChooseZodiacStep(12, Min, Max, 30);
  auto labelled = [&](int64_t i) { return i % k == 0 && Min <= 30.0 * i && 30.0 * i <= Max; };
  // Maps any count to 1 to 12, also below zero, where % gives a negative rest: -1 becomes 12.
  auto signOf = [](int64_t i) { return static_cast<int>(((i % 12) + 12) % 12) + 1; };
  auto signFont = [&](int sign) {
    QFont font(Q(Glyphs.SignFontSpecs[sign].Name));
    SetFontHeight(font, height);
    return font;
  };
  auto glyph = [&](int sign) { return QString(QChar(Glyphs.SignFontSpecs[sign].Ch)); };

  // Shrinks the glyphs by 1.3 up to seven times, until their joined width leaves some air between
  // them. signFont holds height by reference, so each pass measures with the new value.
  for (int attempt = 0; attempt < 7; ++attempt) {
    int joined = 0;
    for (int64_t i = first; i <= last; ++i)
      if (labelled(i))
        joined += QFontMetrics(signFont(signOf(i)), Canvas.device()).horizontalAdvance(glyph(signOf(i)));
    if (1.2 * joined < width) break;
    height = RoundInt(height / 1.3);
  }

  bool anyLabel = false;
  for (int64_t i = first; i <= last; ++i) {
    if (!labelled(i)) continue;
    const int sign = signOf(i);
    QFont font = signFont(sign);
    CapFontPoints(font, 13, Canvas.device());
    Canvas.setFont(font);
    Canvas.setPen(BgrToQColor(Glyphs.SignFontSpecs[sign].Color));
    const int x = ValueToPixel(Rect.Left, Rect.Right, Min, Max, 30.0 * i);
    const QString text = glyph(sign);
    TextOutTopLeft(Canvas, x - TextWidth(Canvas, text) / 2, Rect.Top + 3 * u, text);
    Canvas.setPen(savedPen);
    Canvas.drawLine(x, Rect.Top, x, Rect.Top + 3 * u);
    if (Ticks) Ticks->Add(x);
    anyLabel = true;
  }

  // Finer ticks at sign boundaries, every 10 degrees and every odd 5 degrees, as room allows.
  bool anyTick = false;
  auto tickEvery = [&](double stepDegrees, auto&& wanted) {
    for (int64_t j = static_cast<int64_t>(std::ceil(Min / stepDegrees));
         j * stepDegrees <= Max; ++j)
      if (wanted(j)) {
        const int x = ValueToPixel(Rect.Left, Rect.Right, Min, Max, j * stepDegrees);
        Canvas.drawLine(x, Rect.Top, x, Rect.Top + u);
        anyTick = true;
      }
  };
  if (span < 700) tickEvery(30, [](int64_t) { return true; });
  if (span < 240) {
    QFont font(ChartFontName);
    SetFontHeight(font, 3 * u);
    Canvas.setFont(font);
    // Multiples of 30 are skipped here because the pass before drew them; the 5 degree pass skips
    // multiples of 10 for the same reason.
    tickEvery(10, [](int64_t j) { return j % 3 != 0; });
  }
  if (span < 60) tickEvery(5, [](int64_t j) { return j % 2 != 0; });
  // A very short span can miss all of these marks, for example 11 to 14 degrees; plain numbers
  // then take their place.
  if (span < 5 && !anyLabel && !anyTick) DrawScaleAxis(Canvas, Rect, "°", Min, Max);

  Canvas.setFont(saved);
  Canvas.setPen(QPen(Qt::black, savedPen.widthF()));
}

// Values are in days. The order is a ranking and not a sequence: PeriodAxisLabels walks the rows
// from the top and gives text only to the first ones in range, so moving a row changes which
// periods are named.
const std::array<AxisLabelRow, 34> PeriodLabelTable = {{
    {1, "1d"},
    {1.0 / 24, "1h"},
    {1.0 / 1440, "1min"},
    {1.0 / 144, "10min"},
    {0.25, "6h"},
    {0.5, "12h"},
    {10, "10d"},
    {7, "7d"},
    {5, "5d"},
    {15, "15d"},
    {20, "20d"},
    {30, "30d"},
    {50, "50d"},
    {100, "100d"},
    {200, "200d"},
    {1 * TropicalYear, "1y"},
    {10 * TropicalYear, "10y"},
    {20 * TropicalYear, "20y"},
    {30 * TropicalYear, "30y"},
    {50 * TropicalYear, "50y"},
    {100 * TropicalYear, "100y"},
    {5 * TropicalYear, "5y"},
    {2 * TropicalYear, "2y"},
    {3 * TropicalYear, "3y"},
    {4 * TropicalYear, "4y"},
    {6 * TropicalYear, "6y"},
    {7 * TropicalYear, "7y"},
    {8 * TropicalYear, "8y"},
    {9 * TropicalYear, "9y"},
    {15 * TropicalYear, "15y"},
    {40 * TropicalYear, "40y"},
    {60 * TropicalYear, "60y"},
    {70 * TropicalYear, "70y"},
    {80 * TropicalYear, "80y"},
}};

const std::array<AxisLabelRow, 21> NumberLabelTable = {{
    {1, "1"},         {3, "3"},           {5, "5"},          {10, "10"},
    {15, "15"},       {20, "20"},         {30, "30"},        {50, "50"},
    {100, "100"},     {200, "200"},       {500, "500"},      {1000, "1000"},
    {2000, "2000"},   {5000, "5000"},     {10000, "1E+4"},   {50000, "5E+4"},
    {100000, "1E+5"}, {500000, "5E+5"},   {1000000, "1E+6"}, {10000000, "1E+7"},
    {50000000, "5E+7"},
}};

void PeriodAxisLabels(int Kind, double Min, double Max, const std::string& UnitText, int Left,
                      int Right, TCorvaDoubleAndStringList& Labels) {
  Labels.Clear();
  // A logarithmic scale needs a positive range.
  if (!(Min > 0) || !(Max > Min) || !std::isfinite(Max)) return;
  auto take = [&](const auto& table) {
    int taken = 0;
    for (const AxisLabelRow& row : table) {
      if (row.Value < Min || row.Value > Max) continue;
      // Position by logarithm: in a range from 1 to 100 the value 10 falls at 0.5, the middle of
      // the axis.
      const int x =
          ValueToPixel(Left, Right, 0, 1, std::log(row.Value / Min) / std::log(Max / Min));
      std::string text = " ";
      // The first 11 rows in range get their text, those up to the 25th only a blank that is drawn
      // as a tick. This keeps a wide range from crowding the axis.
      if (taken < 11) text = Kind == 1 ? std::string(row.Label) + UnitText : row.Label;
      Labels.Add(text, 0, x);
      if (++taken >= 25) break;
    }
  };
  if (Kind == 0)
    take(PeriodLabelTable);
  else
    take(NumberLabelTable);
}

void DrawPeriodAxis(QPainter& Canvas, const ScreenRect& Rect, int Kind, double Min, double Max,
                    const std::string& UnitText) {
  if (!(Min > 0) || !(Max > Min) || !std::isfinite(Max)) return;
  TCorvaDoubleAndStringList labels;
  PeriodAxisLabels(Kind, Min, Max, UnitText, Rect.Left, Rect.Right, labels);
  // The labels already carry pixel positions, so the pixel edges serve as the value range too. An
  // entry exactly on the right edge is left out, as DrawLabelledAxis excludes its maximum.
  DrawLabelledAxis(Canvas, Rect, labels, Rect.Left, Rect.Right);
}

// ---------------------------------------------------------------------------------------------
// Lists and HTML export

void CopyStringsToClipboard(const std::vector<std::string>& Lines) {
  // An empty list leaves the clipboard as it was.
  if (Lines.empty()) return;
  std::string text;
  for (const std::string& line : Lines) text += line + "\r\n";
  platform::SetClipboardText(text);
}

// Working byte by byte suits UTF-8, since the bytes of longer characters are all above 127 and
// cannot match one of the four escaped signs.
std::string HtmlEscape(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (const char c : Text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c; break;
    }
  }
  return out;
}

void CellsToHtmlTable(const CellText& Cells, int Cols, int Rows, std::vector<std::string>& F) {
  F.push_back("<table border=\"1\" cellspacing=\"1\">");
  for (int row = 0; row < Rows; ++row) {
    F.push_back("<tr>");
    for (int col = 0; col < Cols; ++col) F.push_back("<td>" + HtmlEscape(Cells(col, row)) + "</td>");
    F.push_back("</tr>");
  }
  F.push_back("</table>");
}

void CodedTextToHtml(std::string_view S, std::string& D) {
  D.clear();
  for (const char c : S) {
    // Where char is signed, UTF-8 bytes above 127 would be negative and fail the test below, so
    // the comparison is made unsigned. Control codes without a branch here are dropped.
    const auto b = static_cast<unsigned char>(c);
    if (b > 31) {
      D += HtmlEscape(std::string_view(&c, 1));
    } else if (c == CodeRestore) {
      D += "</font>";
    } else if (c == CodeBlue) {
      D += "<font color=blue>";
    } else if (c == CodeRed) {
      D += "<font color=red>";
    }
  }
}

void GridCellsToHtmlTable(const CellText& Cells, int Cols, int Rows,
                          const std::vector<int>& ColWidths, std::vector<std::string>& F,
                          int FixedCols, int FixedRows, const std::string& FixedAttr) {
  auto widthOf = [&](int col) {
    return col >= 0 && static_cast<size_t>(col) < ColWidths.size() ? ColWidths[col] : 0;
  };
  // Each cell is written one pixel wider than its column, so the total starts with one pixel per
  // column: widths of 50 and 70 give cells of 51 and 71 and a table of 122. Columns without a
  // given width count as 0.
  int64_t total = Cols;
  for (int col = 0; col < Cols; ++col) total += widthOf(col);
  F.push_back("<table border=\"1\" cellspacing=\"1\" width=\"" + std::to_string(total) + "\">");
  std::string cell;
  for (int row = 0; row < Rows; ++row) {
    F.push_back("<tr>");
    for (int col = 0; col < Cols; ++col) {
      CodedTextToHtml(Cells(col, row), cell);
      const bool fixed = row < FixedRows || col < FixedCols;
      // FixedAttr is pasted directly behind the closing quote of the width, so it has to begin
      // with a space.
      F.push_back("<td width=\"" + std::to_string(widthOf(col) + 1) + "\"" +
                  (fixed ? FixedAttr : std::string()) + ">" + cell + "</td>");
    }
    F.push_back("</tr>");
  }
  F.push_back("</table>");
}

void LinesToHtml(const std::string& FontName, const std::vector<std::string>& Lines,
                 std::vector<std::string>& F) {
  F.push_back("<p><font face=\"" + HtmlEscape(FontName) + "\">");
  CellsToHtmlTable([&](int, int row) { return Lines[row]; }, 1, static_cast<int>(Lines.size()), F);
  F.push_back("</p>");
}

void WriteSymbolHtmlHead(std::vector<std::string>& F) {
  F.push_back(
      "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
      "</HEAD><BODY>");
}

// Builds the whole page in memory, with the head first, and passes it on in a single write whose
// outcome is returned to the caller.
Outcome SaveLinesAsHtml(const std::string& FontName, const std::vector<std::string>& Lines,
                        const std::string& FileName) {
  std::vector<std::string> page;
  WriteSymbolHtmlHead(page);
  LinesToHtml(FontName, Lines, page);
  std::string text;
  for (const std::string& line : page) text += line + "\r\n";
  return WriteFileReplacing(FileName, text);
}

}  // namespace foundation
