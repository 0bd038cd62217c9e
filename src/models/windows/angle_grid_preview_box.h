#pragma once
// The angle grid's preview PaintBox1 of "Choices of Criteria": the strength of nine neighbouring
// grid intervals above, their sum where it is weak below.

#include <QWidget>
#include <functional>

#include "models/angle_grid_preview.h"

namespace models {

class AngleGridPreviewBox final : public QWidget {
 public:
  // Compute gives the preview of the step and orb factor chosen now.
  AngleGridPreviewBox(QWidget* parent, std::function<AngleGridPreview()> Compute);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::function<AngleGridPreview()> compute_;
};

}  // namespace models
