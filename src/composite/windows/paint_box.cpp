#include "composite/windows/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace composite {

PaintBox::PaintBox(const char* Name, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Name));
  setMouseTracking(true);
}

void PaintBox::paintEvent(QPaintEvent*) {
  if (!OnPaint) return;
  QPainter p(this);
  OnPaint(p, width(), height());
}

void PaintBox::mousePressEvent(QMouseEvent* e) {
  if (OnPress) OnPress(e->pos().x(), e->pos().y(), width(), height(), e->button());
}

void PaintBox::mouseMoveEvent(QMouseEvent* e) {
  if (OnMove) OnMove(e->pos().x(), e->pos().y(), width(), height(), e->button());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* e) {
  if (OnRelease) OnRelease(e->pos().x(), e->pos().y(), width(), height(), e->button());
}

}  // namespace composite
