/*
 * Provides a blank white canvas whose picture and mouse handling come from callbacks set by its
 * owner. Either callback may be left empty.
 */
#include "strategies/windows/chart_box.h"

namespace strategies {

ChartBox::ChartBox(const char* Name, QWidget* Parent) : QWidget(Parent) {
  setObjectName(Name);
  // Qt then does not clear the background before painting, so paintEvent has to fill the whole box
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
}

void ChartBox::SetFocusRect(const QRect& Rect) {
  if (Rect == focus_) return;
  focus_ = Rect;
  update();
}

void ChartBox::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  canvas.fillRect(rect(), Qt::white);
  if (OnPaint) OnPaint(canvas, rect());
  if (!focus_.isEmpty()) {
    // XOR with white inverts the pixels beneath, which keeps the dots visible on light and dark
    // parts alike.
    canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    canvas.setPen(QPen(Qt::white, 1, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(focus_.normalized());
  }
}

void ChartBox::mousePressEvent(QMouseEvent* e) {
  if (OnMouse) OnMouse(0, *e);
}
void ChartBox::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouse) OnMouse(1, *e);
}
void ChartBox::mouseReleaseEvent(QMouseEvent* e) {
  if (OnMouse) OnMouse(2, *e);
}

}  // namespace strategies
