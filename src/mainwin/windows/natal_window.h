#pragma once
// "Natal Chart": the wheel of chart 1 (the chart of the security's first trade date) with the
// list of its object positions and of its aspects. One window, shown by the main window's
// "Natal Wheel" and refreshed after chart 1 was edited; it stays on top.

#include <functional>

#include "astro/aspects.h"
#include "chartdata/wheel_context.h"
#include "chartdata/wheel_drawing.h"
#include "foundation/chart_record.h"
#include "foundation/date_options.h"
#include "foundation/picture_output.h"
#include "foundation/windows/base_windows.h"

class QListWidget;

namespace mainwin {

class NatalPaintBox;

// What the window shows and draws with; every record outlives it.
struct NatalWindowInputs {
  const foundation::ChartRecord* Chart = nullptr;
  const astro::AspectList* Aspects = nullptr;
  chartdata::WheelContext* Wheel = nullptr;
  std::function<chartdata::WheelSettings()> Settings;
  foundation::ObjectArray* LastDrawn = nullptr;
  foundation::PictureOutputSettings* Picture = nullptr;  // the picture dialog's settings
  const foundation::DateOptions* Dates = nullptr;
};

// The point size of the chart's name and date over a wheel Height pixels high: a 32nd of the
// height, held within 5..11 points.
int NatalTextPoints(int Height);

class TSS_Natal : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_Natal(const NatalWindowInputs& Inputs, QWidget* parent = nullptr);
  // What the opener handed the window.
  const NatalWindowInputs& Inputs() const { return in_; }

  // The lists refilled from chart 1 and its aspects, and the wheel repainted.
  void Refresh();
  // The wheel into Rect of Canvas.
  void DrawWheel(QPainter& Canvas, const foundation::ScreenRect& Rect);
  // "Save, copy or print": the wheel as a picture file, on the clipboard or on the printer.
  void SpeedButton1Click();

 private:
  NatalWindowInputs in_;
  NatalPaintBox* wheel_;
  QListWidget* positions_;
  QListWidget* aspects_;
};

}  // namespace mainwin
