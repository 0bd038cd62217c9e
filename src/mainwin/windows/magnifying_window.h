#pragma once
// TSS_S2 "Magnifying Window": for a range of grid bars, the balance of the black-box weights of
// the aspects found at each bar as green (positive) and red (negative) bars, above the time
// axis of the range. One window for the run; the main window shows it over its viewed
// interval.

#include <QPainter>
#include <cstdint>
#include <functional>

#include "foundation/model_views.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/base_windows.h"
#include "mainwin/magnify_balance.h"

namespace mainwin {

struct MagnifyingInputs {
  const foundation::ModelGridView* Grid = nullptr;
  const models::TBlackBoxVeights* Weights = nullptr;
  const uint8_t* WeightMode = nullptr;  // models::OwnAspectWeights or ConjunctionWeights
  MagnifyHitSource Hits;
  std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> DrawTimeAxis;
};

// The bar box's background (blue-green-red) and the bars' colours.
inline constexpr int32_t MagnifyBackground = 0xFFFFDC;
inline constexpr int32_t MagnifyPlusColour = 0x008000;
inline constexpr int32_t MagnifyMinusColour = 0x0000FF;
// Shown over the background when no bar of the range has a weighted aspect.
inline constexpr const char* NoHitsText = "No weighted aspects at the bars of this interval";

class TSS_S2 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_S2(MagnifyingInputs Inputs, QWidget* parent = nullptr);

  const MagnifyingInputs& Inputs() const { return inputs_; }
  // The range drawn (grid bars) and whether it is drawn at all.
  void SetRange(int32_t First, int32_t Last, bool Active);
  // MsgDynamicWeightsChanged repaints both boxes.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // The bars over a box of the given size (PaintBox2) and the time axis (PaintBox1).
  void PaintBars(QPainter& Canvas, int Width, int Height);
  void PaintAxis(QPainter& Canvas, int Width, int Height);
  // The sums of the last painting.
  const MagnifyBalance& Balance() const { return balance_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool Drawn() const { return active_ && first_ + last_ != 0; }

  MagnifyingInputs inputs_;
  int32_t first_ = 0, last_ = 0;
  bool active_ = false;
  MagnifyBalance balance_;
  std::vector<float> column_high_, column_low_;
  QWidget* bars_;  // PaintBox2
  QWidget* axis_;  // PaintBox1
};

}  // namespace mainwin
