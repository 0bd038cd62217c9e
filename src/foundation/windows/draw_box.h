#pragma once
// A box a window draws itself: its picture and its mouse handed to the window
// that owns it.

#include <QWidget>
#include <functional>

class QPainter;

namespace foundation {

class DrawBox : public QWidget {
  Q_OBJECT
 public:
  using Paint = std::function<void(QPainter&, int Width, int Height)>;
  using Mouse = std::function<void(int X, int Y, int Width, int Height, Qt::MouseButton Button)>;

  DrawBox(const char* Name, QWidget* parent);

  Paint OnPaint;
  Mouse OnPress, OnMove, OnRelease;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace foundation
