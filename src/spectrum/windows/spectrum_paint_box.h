#pragma once
// A box the spectrum windows draw themselves: its picture and its mouse handed to the window that
// owns it. The picture is drawn into a cached image, so a rubber rectangle or a cursor line can
// go over it without drawing it again.

#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

namespace spectrum {

class SpectrumPaintBox : public QWidget {
  Q_OBJECT
 public:
  using Paint = std::function<void(QPainter&, int Width, int Height)>;
  using Mouse = std::function<void(int X, int Y, Qt::MouseButton Button)>;

  SpectrumPaintBox(const char* Name, QWidget* parent);

  Paint OnPaint;
  // Drawn over the cached picture at every paint (a rubber rectangle, a cursor line).
  Paint OnOverlay;
  Mouse OnPress, OnMove, OnRelease;

  // The picture is drawn again at the next paint.
  void Invalidate();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QImage cache_;
  bool dirty_ = true;
};

}  // namespace spectrum
