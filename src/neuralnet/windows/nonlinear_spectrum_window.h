#pragma once
// "NonLinear Spectrum" (TWWQV_NN_NonLinSpectr): the nonlinear spectrum of a trained net, its
// amplitude per cycle period against the period; a drag over the picture zooms to the dragged
// periods, "Full Range" shows them all again, "Smooth Factor" smooths the curve. Free (not
// modal); freed when closed.

#include "foundation/screen_mapping.h"
#include "foundation/windows/base_windows.h"
#include "neuralnet/nonlinear_spectrum.h"

class QLabel;
class QSpinBox;
class QToolButton;

namespace foundation {
class DrawBox;
}

namespace neuralnet {

class TWWQV_NN_NonLinSpectr : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWWQV_NN_NonLinSpectr(NonLinearSpectrum Spectrum, QWidget* parent = nullptr);

  const NonLinearSpectrum& Spectrum() const { return spectrum_; }
  // The period (days) under the picture's column X.
  double PeriodAt(int X) const;
  // The unit letter of the period axis: "d" or "y".
  std::string AxisUnit() const;
  // The axis area of a picture W x H; the curve lies above it.
  static foundation::ScreenRect AxisRect(int W, int H);

 private:
  void Paint(QPainter& P, int W, int H);
  void Zoom(int X0, int X1);

  NonLinearSpectrum spectrum_;
  foundation::DrawBox* box_ = nullptr;
  QLabel* panel2_ = nullptr;
  QSpinBox* smooth_ = nullptr;
  QToolButton* full_ = nullptr;
  int drag_start_ = -10000;
  int drag_now_ = -10000;
};

}  // namespace neuralnet
