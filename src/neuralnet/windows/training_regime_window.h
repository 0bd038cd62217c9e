#pragma once
// "Training Regime" (TMM_NN_DistrLearn): the kind of a net's training regime, the bar count of
// the "last bars" kinds, the memory of multiframe training, and for "Manually" a weight per bar
// painted with the mouse over the price picture. The window edits a copy: OK hands back the
// kind, the counts and the weights; Cancel changes nothing.

#include <functional>
#include <string>

#include "foundation/double_list.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/base_windows.h"
#include "neuralnet/regime_editing.h"
#include "neuralnet/training_regime.h"

class QComboBox;
class QLabel;
class QPainter;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace models {
class TFindDynamic;
}
namespace prices {
class NumberInput;
}

namespace neuralnet {

class NNPaintBox;

// What the window draws on: the model (its grid 1..N and its price series), the bar times the
// weights belong to, the learning-bound cursor, and the model's texts and time axis.
struct RegimeWindowLinks {
  const models::TFindDynamic* Model = nullptr;
  const foundation::TCorvaDoubleList* BarTimes = nullptr;
  double Lbc = 0;
  std::function<std::string(double T)> TimeToText;
  std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> DrawTimeAxis;
  // Told the moment under the pointer (the program's pointer moment).
  std::function<void(double T)> PointerMoved;
};

// The weight colours (blue-green-red) by weight 0, 1, 2.
int32_t RegimeWeightColour(int32_t Weight);

class TMM_NN_DistrLearn : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TMM_NN_DistrLearn(const RegimeWindowLinks& Links, const TTrainingRegime& Regime, QWidget* parent = nullptr);

  // The regime as edited (the stored fields of the given one with the window's kind, counts and
  // weights).
  TTrainingRegime Edited() const;
  const RegimeView& View() const { return view_; }
  const foundation::TCorvaIntegerList& Weights() const { return weights_; }

 private:
  void ChooseKind(int Kind);
  void Step(RegimeViewStep S);
  int32_t ChosenWeight() const;
  void PaintPicture(QPainter& P, const QRect& R);
  double TimeOfBar(int32_t Bar) const;
  double TimeAtX(int X) const;
  int32_t BarAtX(int X) const;
  void MouseUp(int X);

  RegimeWindowLinks links_;
  TTrainingRegime regime_;
  foundation::TCorvaIntegerList weights_;
  RegimeView view_;
  int32_t n_ = 1;
  int drag_x_ = -1000, drag_now_ = -1000;
  QComboBox* combo_box1_;
  QTabWidget* pages_;
  QWidget* panel_bars_;
  QWidget* panel_memory_;
  QSpinBox* spin_edit1_;
  prices::NumberInput* num_inp1_;
  QRadioButton* weight_buttons_[3];
  QToolButton *paint_tool_, *zoom_tool_;
  QLabel* static_text1_;
  NNPaintBox* picture_;
};

// Shows the window modally over Regime; on OK the regime takes the edits and true is returned.
bool ShowTrainingRegime(const RegimeWindowLinks& Links, TTrainingRegime& Regime, QWidget* parent = nullptr);

}  // namespace neuralnet
