#include "models/windows/angle_grid_preview_box.h"

#include <QPainter>

namespace models {

AngleGridPreviewBox::AngleGridPreviewBox(QWidget* parent, std::function<AngleGridPreview()> Compute)
    : QWidget(parent), compute_(std::move(Compute)) {
  setObjectName("PaintBox1");
  setMinimumSize(300, 90);
}

void AngleGridPreviewBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const AngleGridPreview p = compute_();
  const double w = width(), h = height();
  const double left = 0.02 * w, right = 0.98 * w, top = 0.03 * h, base = 0.70 * h;
  const auto x = [&](int k) { return left + (right - left) * k / (AngleGridPreview::Points - 1); };
  painter.setPen(Qt::black);
  painter.drawLine(QPointF(left, base), QPointF(right, base));
  static const QColor Colours[] = {Qt::red, Qt::blue, QColor(0, 255, 0), QColor(0, 255, 255)};
  for (int i = 0; i < AngleGridPreview::Intervals; ++i) {
    painter.setPen(i < 4 ? Colours[i] : QColor(255, 0, 255));
    const auto& strength = p.Strength[static_cast<size_t>(i)];
    for (int k = 1; k < AngleGridPreview::Points; ++k) {
      const double a = strength[static_cast<size_t>(k - 1)], b = strength[static_cast<size_t>(k)];
      if (a == 0 && b == 0) continue;
      painter.drawLine(QPointF(x(k - 1), base - (base - top) * a),
                       QPointF(x(k), base - (base - top) * b));
    }
  }
  // Where the intervals leave the circle thinly covered, away from the ends.
  const double low = 0.71 * h;
  painter.setPen(Qt::gray);
  for (int k = 21; k < AngleGridPreview::Points - 21; ++k) {
    const double sum = p.Sum[static_cast<size_t>(k)];
    if (sum <= 0.4) painter.drawLine(QPointF(x(k), h), QPointF(x(k), h - (h - low) * sum));
  }
}

}  // namespace models
