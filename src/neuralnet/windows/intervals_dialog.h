#pragma once
// "Set Training/Verifying/Testing Intervals" (TWW_TestVerify): the training end (the learning-
// bound cursor) and the verifying share of one predictor profile, with the number of price
// points in the training, verifying and testing intervals. Every change acts on the profile at
// once; Cancel puts the training end and the verifying share back as they were.

#include <cstdint>

#include "foundation/windows/base_windows.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace foundation {
class TPredictorProfile;
struct PredictorProfileOptions;
}  // namespace foundation
namespace prices {
class NumberInput;
}

namespace neuralnet {

class NNPaintBox;

class TWW_TestVerify : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // TestBars: the last bars "Auto" reserves for testing (-1: none); MinVerifying: the least
  // verifying points OK accepts (-1: no minimum). Options are the profile's own options.
  TWW_TestVerify(int32_t TestBars, int32_t MinVerifying, foundation::TPredictorProfile& Profile,
                 foundation::PredictorProfileOptions& Options, QWidget* parent = nullptr);

  // The verifying interval holds fewer points than asked: OK is refused.
  bool VerifyingShort() const { return verifying_short_; }

 private:
  void Refresh();
  void Restore();

  int32_t test_bars_, min_verifying_;
  foundation::TPredictorProfile& profile_;
  foundation::PredictorProfileOptions& options_;
  int32_t saved_percent_;
  double saved_end_;
  bool verifying_short_ = false;
  QLabel *label1_, *label2_, *label3_;
  QSpinBox* spin_edit6_;
  prices::NumberInput* num_inp1_;
  QPushButton *bit_btn1_, *bit_btn4_;
  NNPaintBox* strip_;
};

// Shows the dialog modally over the profile; true when it was closed with OK.
bool ShowIntervalsDialog(int32_t TestBars, int32_t MinVerifying, foundation::TPredictorProfile& Profile,
                         foundation::PredictorProfileOptions& Options, QWidget* parent = nullptr);

}  // namespace neuralnet
