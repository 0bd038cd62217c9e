/*
 * Hands painting and mouse events to the callbacks of the owning window. Invalidate marks the kept
 * image stale, the next paint event refills it through OnPaint, and OnOverlay then draws on the
 * widget itself, so it never gets into the image.
 */
#include "spectrum/windows/spectrum_paint_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace spectrum {

SpectrumPaintBox::SpectrumPaintBox(const char* Name, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Name));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void SpectrumPaintBox::Invalidate() {
  dirty_ = true;
  update();
}

void SpectrumPaintBox::paintEvent(QPaintEvent*) {
  // A changed size makes the image stale too.
  if (dirty_ || cache_.size() != size()) {
    cache_ = QImage(size(), QImage::Format_RGB32);
    cache_.fill(Qt::white);
    QPainter p(&cache_);
    if (OnPaint) OnPaint(p, width(), height());
    dirty_ = false;
  }
  QPainter canvas(this);
  canvas.drawImage(0, 0, cache_);
  if (OnOverlay) OnOverlay(canvas, width(), height());
}

void SpectrumPaintBox::mousePressEvent(QMouseEvent* e) {
  if (OnPress) OnPress(e->pos().x(), e->pos().y(), e->button());
}

void SpectrumPaintBox::mouseMoveEvent(QMouseEvent* e) {
  // For a move Qt reports NoButton here, even while a button is held.
  if (OnMove) OnMove(e->pos().x(), e->pos().y(), e->button());
}

void SpectrumPaintBox::mouseReleaseEvent(QMouseEvent* e) {
  if (OnRelease) OnRelease(e->pos().x(), e->pos().y(), e->button());
}

}  // namespace spectrum
