#pragma once
// TFFr_Training_Regime: the frame that edits a training regime inside other settings windows
// (the solution style, the back-testing scenarios): the kind, the bar count of the "last bars"
// kinds, the stock-market memory of multiframe training and the hidden units, with the small
// picture of the kind.

#include <QWidget>

#include "foundation/solution_style.h"

class QComboBox;
class QSpinBox;

namespace foundation {
class DrawBox;
}
namespace prices {
class NumberInput;
}

namespace neuralnet {

class TFFr_Training_Regime : public QWidget {
  Q_OBJECT
 public:
  explicit TFFr_Training_Regime(QWidget* parent = nullptr);

  // The four fields into the controls (each held to its control's range).
  void SetRegime(const foundation::TrainingRegimeRecord& Regime);
  foundation::TrainingRegimeRecord GetRegime() const;

 private:
  void ComboBox1Change();

  QComboBox* combo_box1_;
  QWidget* panel5_;
  QSpinBox* spin_edit1_;
  QWidget* panel10_;
  prices::NumberInput* num_inp1_;
  QSpinBox* spin_edit2_;
  foundation::DrawBox* picture_;
};

}  // namespace neuralnet
