#pragma once
// "Spectrum" (TSS_S22_New_Spectrum): draws a spectrum its owner holds, amplitudes over an evenly
// spaced frequency axis, with zooming, the period under the mouse and a marked frequency. It
// computes nothing: "Calculate" and the clicks of its two click modes ask the owner with
// MsgCompositeSpectrum (WParam 0 compute, 1 and 2 a click), and the owner fills the spectrum
// and repaints.

#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "foundation/double_list.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/base_windows.h"

class QLabel;
class QToolButton;

namespace foundation {
class TLongEditMask;
}
namespace prices {
class NumberInput;
}

namespace composite {

class TSS_S22_New_Spectrum : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Owner receives the requests (not owned; it outlives the viewer or closes it first).
  explicit TSS_S22_New_Spectrum(platform::MessageTarget* Owner, QWidget* parent = nullptr);

  // What the owner reads when it computes.
  double MinDays() const;
  double MaxDays() const;
  int32_t Quality() const;

  // Set by the owner.
  foundation::TCorvaDoubleList Spectrum;
  double FrequencyLow = 0, FrequencyHigh = 0;  // cycles a day at index 0 and the last index
  int32_t FirstIndex = 0, LastIndex = 0;
  double MarkedFrequency = foundation::MissingValue;

  // The frequency of an index and of a pixel column of the last plot.
  double IndexFrequency(double K) const;
  double PixelFrequency(int X) const;
  // The spectrum's picture over Width x Height.
  void PaintSpectrum(QPainter& Canvas, int Width, int Height);
  // The navigation buttons: 8 whole, 7 zoom out, 9 zoom in, 10 forward, 11 back.
  void Navigate(int Button);
  // The mouse over the plot.
  void PlotMouseMove(int X, int Y);
  void PlotMouseDown(int X, int Y);
  void PlotMouseUp(int X, int Y);
  QWidget* Plot() const { return plot_; }

 private:
  platform::MessageTarget* owner_;
  double shown_low_ = 0, shown_high_ = 0;
  foundation::ScreenRect plot_rect_{};
  int32_t drag_x0_ = -10000, drag_y0_ = 0, drag_x_ = 0, drag_y_ = 0;

  prices::NumberInput* min_;           // NumInp1
  prices::NumberInput* max_;           // NumInp2
  foundation::TLongEditMask* quality_;  // LongEditMask1
  QLabel* period_;                     // Panel2
  QWidget* plot_;                      // PaintBox1
  QToolButton* mark_mode_;             // SpeedButton5
  QToolButton* mark_mode2_;            // SpeedButton1
};

}  // namespace composite
