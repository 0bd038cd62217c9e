#pragma once
// "Harmonics Box": the harmonics the analyzer fitted, each a curve over the model's time grid,
// their sum against the target function and the price chart. Harmonics are switched on and off in
// the check list and the sum follows; the chart zooms with its buttons or a drag. Always on top;
// it frees itself when closed, and closes when the price data are replaced.

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/base_windows.h"

class QCheckBox;
class QListWidget;
class QPainter;
class QToolButton;

namespace foundation {
class TPredictorProfile;
}
namespace models {
class TFindDynamic;
}

namespace spectrum {

class SpectrumPaintBox;

// What the opener hands the window; everything outlives it.
struct HarmonicsBoxContext {
  models::TFindDynamic* Model = nullptr;
  foundation::TPredictorProfile* Profile = nullptr;
  // The model's time axis between two moments (none: no axis).
  std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> DrawTimeAxis;
};

// The zoom buttons: wider, narrower, later, earlier, the full range.
enum HarmonicsZoom : int { ZoomWider, ZoomNarrower, ZoomLater, ZoomEarlier, ZoomFull };

// The shown range [First, Last] of N bars after a zoom button (unchanged when fewer than 5 bars
// would remain between them, or for a shift of an empty range).
void ZoomHarmonicsRange(int Button, int32_t N, int32_t& First, int32_t& Last);

class TSS_S29NN_Gr : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_S29NN_Gr(const HarmonicsBoxContext& Context, QWidget* parent = nullptr);

  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // ---- Filled by the opener ----
  // A harmonic: its colour (blue-green-red), its checked line and one value per grid bar.
  void AddHarmonic(int32_t Color, const std::string& Text, std::vector<double> Values);
  foundation::TCorvaDoubleList TargetValues;
  foundation::TCorvaDoubleList HarmonicSum;

  // The shown grid-bar range, 0-based.
  int32_t FirstBar = 0;
  int32_t LastBar = 0;
  int32_t BarCount() const { return TargetValues.Count(); }
  // HarmonicSum := the sum of the checked harmonics at every bar.
  void RecomputeSum();
  void Zoom(int Button);
  const std::vector<foundation::TCorvaDoubleList>& Harmonics() const { return harmonics_; }

  void Paint(QPainter& Canvas, int Width, int Height);
  // The chart of the last paint.
  foundation::ScreenRect ChartRect() const { return chart_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Repaint();
  void DragEnd(int X);
  bool Checked(int I) const;

  HarmonicsBoxContext context_;
  std::vector<foundation::TCorvaDoubleList> harmonics_;
  foundation::ScreenRect chart_{};
  int drag_x0_ = -10000, drag_x1_ = 0, drag_y0_ = 0, drag_y1_ = 0;

  QListWidget* list_;          // CheckListBox1
  QCheckBox* show_harmonics_;  // "Show Harmonics"
  QCheckBox* show_target_;     // "Target Function"
  QCheckBox* show_price_;      // "Price Chart"
  SpectrumPaintBox* box_;      // PaintBox1
};

}  // namespace spectrum
