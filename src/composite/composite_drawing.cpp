/*
 * Draws labelled vertical markers over a plot whose axis runs from 0 to 360. The aspect marks and
 * the phase numbers both turn degrees into a pixel column and leave the line and its label to
 * DrawAspectMarker, so a change there shows in both.
 */
#include "composite/composite_drawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <array>

#include "foundation/colour.h"
#include "foundation/glyphs.h"

namespace composite {

namespace {

constexpr int32_t Green = 0x008000;
constexpr int32_t Red = 0x0000FF;

QColor Colour(int32_t Bgr) { return QColor(Bgr & 0xFF, (Bgr >> 8) & 0xFF, (Bgr >> 16) & 0xFF); }

struct AspectMark {
  double Angle;
  int Code;  // the aspect's code in the glyph settings
  int32_t Color;
};
// Apart from 180 each angle is paired with 360 minus itself under the same code and colour, as 60
// with 300; a new aspect needs both rows.
constexpr std::array<AspectMark, 7> Marks = {{{180, 5, Red},
                                              {60, 2, Green},
                                              {300, 2, Green},
                                              {90, 3, Red},
                                              {270, 3, Red},
                                              {120, 4, Green},
                                              {240, 4, Green}}};

}  // namespace

const char* LabelFontFamily() { return "DejaVu Sans"; }

void DrawAspectMarker(QPainter& Canvas, int X, const foundation::ScreenRect& Rect,
                      const std::string& Glyph, int32_t Color, const char* Family) {
  // Saving and restoring keeps the pen and font of one marker from leaking into the caller's
  // drawing.
  Canvas.save();
  Canvas.setPen(QPen(Colour(Color), 1, Qt::DashDotLine));
  Canvas.drawLine(X, Rect.Bottom, X, Rect.Top);
  QFont font(Family);
  font.setPointSize(13);
  font.setBold(true);
  Canvas.setFont(font);
  Canvas.setPen(QPen(Colour(Color), 1, Qt::SolidLine));
  const QString text = QString::fromStdString(Glyph);
  const QFontMetrics metrics(font);
  // Half the text's width is taken off to centre it, and the ascent is added because drawText
  // expects the baseline.
  Canvas.drawText(X - metrics.horizontalAdvance(text) / 2, Rect.Top + 1 + metrics.ascent(), text);
  Canvas.restore();
}

void DrawAspectMarks(QPainter& Canvas, const foundation::ScreenRect& Plot,
                     const foundation::GlyphSettings& Glyphs) {
  for (const AspectMark& m : Marks)
    DrawAspectMarker(Canvas, foundation::ValueToPixel(Plot.Left, Plot.Right, 0, 360, m.Angle), Plot,
                     foundation::GlyphText(Glyphs.AspectGlyph[static_cast<size_t>(m.Code)]), m.Color);
}

void DrawPhaseNumbers(QPainter& Canvas, const foundation::ScreenRect& Plot) {
  // A number n stands at 45 * (n - 1) degrees; 1 would fall on the plot's left edge and gets no
  // marker.
  for (int n = 2; n <= 8; ++n)
    DrawAspectMarker(Canvas, foundation::ValueToPixel(Plot.Left, Plot.Right, 0, 360, 45.0 * (n - 1)),
                     Plot, std::to_string(n), 0, LabelFontFamily());
}

}  // namespace composite
