/*
 * Paints one combo-box item at a time: a background, a text and a small picture in the strip at
 * the left. Each public painter saves the canvas, lets the shared helper fill the whole rectangle
 * and write the text, then draws its picture and restores the canvas. The background has to come
 * first, since its fill would wipe out the picture. The helpers change pen and font freely and
 * rely on that closing restore.
 */
#include "foundation/combo_item_painters.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "foundation/colour_bars.h"

namespace foundation {
namespace {

// Only the gradient fill takes these; read as a Qt RGB value, 0xFF0000 would be red.
constexpr int32_t kBlue = 0xFF0000;  // blue-green-red values
constexpr int32_t kRed = 0x0000FF;

// The item rectangle by its edges, right and bottom being the first pixels outside.
struct Edges {
  int L, T, R, B;
  // QRect::right() and bottom() give the last pixel inside, so the edges are summed here: y 0 and
  // height 16 give B = 16.
  explicit Edges(const QRect& r) : L(r.x()), T(r.y()), R(r.x() + r.width()), B(r.y() + r.height()) {}
};

void Line(QPainter& c, const QColor& colour, int x1, int y1, int x2, int y2) {
  c.setPen(QPen(colour, 1));
  c.drawLine(x1, y1, x2, y2);
}

// Background and text common to all items; the text starts 17 pixels right of the left edge.
void ItemBackgroundAndText(QPainter& c, const QRect& rect, const QFont& font, int text_top,
                           const QString& text, bool highlighted) {
  c.fillRect(rect, highlighted ? QColor(0x28, 0xA1, 0xFF) : QColor(Qt::white));
  c.setFont(font);
  c.setPen(Qt::black);
  c.drawText(QRect(rect.x() + 17, text_top, std::max(0, rect.width() - 17), rect.height()),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

QFont ItemFont(int pixel_height) {
  QFont f("Arial");
  f.setBold(true);
  // Qt rejects pixel sizes below 1, which an item one pixel high would otherwise ask for.
  f.setPixelSize(std::max(1, pixel_height));
  return f;
}

// The blue-to-red picture of marker and range items.
void Gradient(QPainter& c, int left, int top, int right, int bottom) {
  // Value 1 on the scale 0..1 fills the whole width.
  GradientFillHorizontal(c, ScreenRect{left, top, right, bottom}, kBlue, kRed, 100, 0, 1, 1, 0);
}

}  // namespace

void DrawArrowComboItem(QPainter& c, const QRect& rect, int index, const std::string& text,
                        bool highlighted) {
  c.save();
  ItemBackgroundAndText(c, rect, ItemFont(rect.height() - 1), rect.y(),
                        QString::fromStdString(text), highlighted);
  const Edges e(rect);
  Line(c, Qt::black, e.L, e.B - 2, e.L + 15, e.B - 2);
  if (index == 0) {
    // A QRect made from two points includes both corners, so this covers columns L+3 to L+11.
    c.fillRect(QRect(QPoint(e.L + 3, e.T + 3), QPoint(e.L + 11, e.B - 4)), Qt::yellow);
  } else {
    Line(c, Qt::red, e.L + 10, e.B - 3, e.L + 10, e.T + 1);
    Line(c, Qt::red, e.L + 1, e.B - 9, e.L + 10, e.B - 9);
    Line(c, Qt::red, e.L + 10, e.B - 9, e.L + 5, e.B - 13);
    Line(c, Qt::red, e.L + 10, e.B - 9, e.L + 5, e.B - 5);
  }
  c.restore();
}

void DrawMarkerComboItem(QPainter& c, const QRect& rect, int index, const std::string& text,
                         bool highlighted) {
  c.save();
  ItemBackgroundAndText(c, rect, ItemFont(rect.height() - 1), rect.y(),
                        QString::fromStdString(text), highlighted);
  const Edges e(rect);
  if (index == 0) {
    c.fillRect(QRect(QPoint(e.L, e.T), QPoint(e.L + 14, e.B - 1)), Qt::yellow);
    c.setPen(QPen(Qt::red, 1));
    // An inherited brush would fill the ellipse and hide the yellow block.
    c.setBrush(Qt::NoBrush);
    c.drawEllipse(QRect(QPoint(e.L + 1, e.T + 2), QPoint(e.L + 13, e.B - 3)));
  } else {
    Gradient(c, e.L, e.T, e.L + 15, e.B);
    Line(c, Qt::white, e.L + 1, e.T + 8, e.L + 14, e.T + 8);
    Line(c, Qt::white, e.L + 14, e.T + 8, e.L + 5, e.T + 4);
    Line(c, Qt::white, e.L + 14, e.T + 8, e.L + 5, e.T + 12);
  }
  c.restore();
}

void DrawRangeComboItem(QPainter& c, const QRect& rect, int index, bool highlighted) {
  c.save();
  QFont font("Arial");
  font.setBold(true);
  font.setPointSize(8);
  const QFontMetrics metrics(font);
  QString text;
  if (index == 0) {
    text = "All Points";
  } else if (index == 1) {
    text = "Last Cycles (Multi Frame)";
    // The 20 covers the text's 17 pixel offset plus 3 spare.
    if (rect.width() < metrics.horizontalAdvance(text) + 20) text = "Last Cycles";
  } else if (index == 2) {
    text = "Last Bars";
  }
  // Centres the text in a 17 pixel row: a font height of 13 starts it 2 pixels down.
  ItemBackgroundAndText(c, rect, font, rect.y() + (17 - metrics.height()) / 2, text, highlighted);
  const Edges e(rect);
  if (index == 0 || index == 2) {
    c.fillRect(QRect(QPoint(e.L + 2, e.T + 1), QPoint(e.L + 13, e.B - 5)), Qt::red);
    if (index == 2) {
      // Covers the left of the red block; red stays visible right of the divider at L+7.
      c.fillRect(QRect(QPoint(e.L + 2, e.T + 1), QPoint(e.L + 6, e.B - 5)), Qt::yellow);
      Line(c, Qt::black, e.L + 7, e.B - 4, e.L + 7, e.T + 1);
    }
  } else {
    // Right and bottom are exclusive here, so the last column is L+13, as in the red block.
    Gradient(c, e.L + 2, e.T, e.L + 14, e.B - 4);
  }
  Line(c, Qt::black, e.L + 2, e.B - 4, e.L + 2, e.T);
  Line(c, Qt::black, e.L + 14, e.B - 4, e.L + 14, e.T);
  Line(c, Qt::black, e.L, e.B - 4, e.L + 16, e.B - 4);
  c.restore();
}

}  // namespace foundation
