#include "prices/windows/price_preview_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "prices/windows/price_open_dialog.h"

namespace prices {

PricePreviewBox::PricePreviewBox(TFF_Open& Dialog) : QWidget(&Dialog), dialog_(Dialog) {
  setObjectName("PaintBox1");
  setCursor(Qt::CrossCursor);
  setMouseTracking(true);
  setToolTip("Drag mouse to extract any time interval");
  setMinimumSize(200, 120);
}

void PricePreviewBox::Invalidate() {
  picture_ = QPixmap();
  update();
}

void PricePreviewBox::paintEvent(QPaintEvent*) {
  if (picture_.size() != size()) {
    picture_ = QPixmap(size());
    QPainter p(&picture_);
    dialog_.PaintPreview(p, rect());
  }
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);
  if (dragging_) {
    QPen pen(Qt::black, 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(from_, to_).normalized());
  }
}

void PricePreviewBox::resizeEvent(QResizeEvent*) { picture_ = QPixmap(); }

void PricePreviewBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = true;
  from_ = to_ = e->position().toPoint();
}

void PricePreviewBox::mouseMoveEvent(QMouseEvent* e) {
  dialog_.PreviewMouseMove(e->position().toPoint(), dragging_);
  if (!dragging_) return;
  to_ = e->position().toPoint();
  update();
}

void PricePreviewBox::mouseReleaseEvent(QMouseEvent* e) {
  if (!dragging_ || e->button() != Qt::LeftButton) return;
  dragging_ = false;
  to_ = e->position().toPoint();
  dialog_.CutInterval(from_, to_);
  Invalidate();
}

}  // namespace prices
