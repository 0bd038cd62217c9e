#pragma once
// "Learning Rate" (TWWQV_NN_Opt_LR): the rate of the net's back-propagation on a track bar of
// thousandths, 0.010 to 0.300, with four ready rates.

#include "foundation/windows/base_windows.h"

class QLabel;
class QSlider;

namespace neuralnet {

// The track-bar position of a rate and the rate of a position.
int LearningRatePosition(double Rate);
double LearningRateAt(int Position);

class TWWQV_NN_Opt_LR : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWQV_NN_Opt_LR(double Rate, QWidget* parent = nullptr);
  double Rate() const;

 private:
  QSlider* track_bar1_;
  QLabel* panel1_;
};

// Shows the dialog on Rate; on OK Rate takes its value and true is returned.
bool ShowLearningRateDialog(double& Rate, QWidget* parent = nullptr);

}  // namespace neuralnet
