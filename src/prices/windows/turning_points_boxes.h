#pragma once
// The analyzer's paint boxes: each hands its painting and its mouse to the window. A box with an
// overlay keeps its picture cached and draws the overlay over it, so the mouse moving over it
// repaints no more than the overlay; Invalidate draws the picture anew at the next paint.

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>

namespace prices {

class TurningPaintBox final : public QWidget {
 public:
  TurningPaintBox(const char* Name, std::function<void(QPainter&, int, int)> Paint)
      : paint_(std::move(Paint)) {
    setObjectName(Name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
  }
  // Kind 0 down, 1 move, 2 up; Held while the left or the right button is down.
  std::function<void(int Kind, int X, int Y, bool Held)> OnMouse;
  // Drawn over the cached picture at every paint.
  std::function<void(QPainter&, int, int)> Overlay;

  void Invalidate() {
    stale_ = true;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    if (!Overlay) {
      paint_(canvas, width(), height());
      return;
    }
    if (stale_ || picture_.size() != size()) {
      picture_ = QImage(size(), QImage::Format_RGB32);
      QPainter p(&picture_);
      paint_(p, width(), height());
      stale_ = false;
    }
    canvas.drawImage(0, 0, picture_);
    Overlay(canvas, width(), height());
  }
  void mousePressEvent(QMouseEvent* e) override { Mouse(0, e); }
  void mouseMoveEvent(QMouseEvent* e) override { Mouse(1, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { Mouse(2, e); }

 private:
  void Mouse(int Kind, QMouseEvent* e) {
    if (!OnMouse) return;
    const QPoint p = e->position().toPoint();
    OnMouse(Kind, p.x(), p.y(), (e->buttons() & (Qt::LeftButton | Qt::RightButton)) != 0);
  }
  std::function<void(QPainter&, int, int)> paint_;
  QImage picture_;
  bool stale_ = true;
};

}  // namespace prices
