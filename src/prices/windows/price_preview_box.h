#pragma once
// The preview box of the open dialog ("PaintBox1"): the series over the viewed interval, drawn
// once into a picture that the dialog paints (TFF_Open::PaintPreview); a drag draws its
// rectangle over the picture and cuts that interval out of the series when released.

#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace prices {

class TFF_Open;

class PricePreviewBox final : public QWidget {
 public:
  explicit PricePreviewBox(TFF_Open& Dialog);
  // The picture is drawn again at the next paint.
  void Invalidate();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  TFF_Open& dialog_;
  QPixmap picture_;
  bool dragging_ = false;
  QPoint from_, to_;
};

}  // namespace prices
