#pragma once
// The paint box of a chart that is drawn once into a cached picture: a paint shows the picture
// and draws the overlays over it (the cross-hair and the rubber band), so moving the mouse
// repaints only the strips the overlays leave and enter. The picture is drawn again only after
// Invalidate (the chart changed) or a resize.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "foundation/screen_mapping.h"

namespace mainwin {

class ChartPaintBox : public QWidget {
  Q_OBJECT
 public:
  // Draws the chart into the picture (the painter covers the whole box).
  using ChartPainter = std::function<void(QPainter& Canvas, const QRect& Rect)>;

  explicit ChartPaintBox(QWidget* parent = nullptr);

  void SetChartPainter(ChartPainter Painter) { painter_ = std::move(Painter); }
  // The chart changed: the picture is drawn anew at the next paint.
  void Invalidate();
  // How often the picture was drawn.
  int64_t ChartRenders() const { return renders_; }

  // The cross-hair over Area (the tracking-line option On): moved to (X, Y), or removed.
  void MoveCross(bool On, int32_t X, int32_t Y, const foundation::ScreenRect& Area);
  void RemoveCross();
  bool CrossShown() const { return cross_on_; }
  // The rubber band (a normalised rectangle), or none.
  void SetBand(std::optional<QRect> Band);
  const std::optional<QRect>& Band() const { return band_; }

 signals:
  void MousePressed(QMouseEvent* e);
  void MouseMoved(QMouseEvent* e);
  void MouseReleased(QMouseEvent* e);
  void DoubleClicked(QMouseEvent* e);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void RenderPicture();
  static QRegion BandRegion(const QRect& R);

  ChartPainter painter_;
  QImage picture_;
  bool stale_ = true;
  int64_t renders_ = 0;
  bool cross_on_ = false;
  QPoint cross_{foundation::NoTrackLine, 0};
  foundation::ScreenRect cross_area_;
  std::optional<QRect> band_;
};

// A strip drawn in full on every paint (small, cheap pictures such as the interval bar).
class PaintStrip : public QWidget {
  Q_OBJECT
 public:
  using StripPainter = std::function<void(QPainter& Canvas, const QRect& Rect)>;
  explicit PaintStrip(QWidget* parent = nullptr) : QWidget(parent) {}
  void SetPainter(StripPainter Painter) { painter_ = std::move(Painter); }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  StripPainter painter_;
};

}  // namespace mainwin
