#pragma once
// The paint box of the strategy and Bradley charts: it hands its painting and its mouse to the
// window that owns it, and draws a dotted focus rectangle (the drag under way) over what the
// window painted.

#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <functional>

namespace strategies {

class ChartBox final : public QWidget {
 public:
  ChartBox(const char* Name, QWidget* Parent);

  // The window's picture of the whole box.
  std::function<void(QPainter&, const QRect&)> OnPaint;
  // The mouse as received (kind: 0 press, 1 move, 2 release).
  std::function<void(int Kind, QMouseEvent&)> OnMouse;

  // The dotted rectangle drawn over the picture; an empty one draws nothing.
  void SetFocusRect(const QRect& Rect);
  QRect FocusRect() const { return focus_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QRect focus_;
};

}  // namespace strategies
