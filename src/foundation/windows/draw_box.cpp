#include "foundation/windows/draw_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace foundation {

DrawBox::DrawBox(const char* Name, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Name));
  setMouseTracking(true);
}

void DrawBox::paintEvent(QPaintEvent*) {
  if (!OnPaint) return;
  QPainter p(this);
  OnPaint(p, width(), height());
}

void DrawBox::mousePressEvent(QMouseEvent* e) {
  if (OnPress) OnPress(e->pos().x(), e->pos().y(), width(), height(), e->button());
}

void DrawBox::mouseMoveEvent(QMouseEvent* e) {
  if (OnMove) OnMove(e->pos().x(), e->pos().y(), width(), height(), e->button());
}

void DrawBox::mouseReleaseEvent(QMouseEvent* e) {
  if (OnRelease) OnRelease(e->pos().x(), e->pos().y(), width(), height(), e->button());
}

}  // namespace foundation
