#pragma once
// "Autocorrelation": the autocovariance list of the analyzer's target, lag 0 first, as a line
// over the lag axis in days or in 365-day years. Always on top; it frees itself when closed.

#include <cstdint>

#include "foundation/double_list.h"
#include "foundation/windows/base_windows.h"

class QPainter;

namespace spectrum {

class SpectrumPaintBox;

class TSS29N_AutoCorr : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS29N_AutoCorr(QWidget* parent = nullptr);

  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  foundation::TCorvaDoubleList Values;
  // The lag axis in Julian centuries, and its unit: 0 days, 1 years.
  double AxisMin = 0;
  double AxisMax = 0;
  int32_t AxisUnit = 0;

  // The whole box: cleared, the line in its upper part and the lag axis below.
  void Paint(QPainter& Canvas, int Width, int Height);
  void Repaint();

 private:
  SpectrumPaintBox* box_;  // PaintBox1
};

}  // namespace spectrum
