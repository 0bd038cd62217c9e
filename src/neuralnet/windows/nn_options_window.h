#pragma once
// "Neural Net Options" (TTQV_NN_Opt): the program-wide training rates, the net's header switches
// (activations, which models train, the orb-learning driver), its topology with a picture of it,
// the error kind of its regime and the orb-learning options; and "NN Outputs Colors"
// (TWWQV_NN_Out_Col): the three line colours of one output. Both edit copies: the options are
// handed back on OK; the colours go into the output at once and come back on Cancel.

#include <cstdint>

#include "foundation/windows/base_windows.h"
#include "neuralnet/neural_net.h"
#include "neuralnet/nn_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QSpinBox;
class QWidget;

namespace prices {
class NumberInput;
}

namespace neuralnet {

class NNPaintBox;
class TStockEventStruct;

// What the options window edits.
struct NetOptions {
  NNTrainingSettings Training;
  NeuralNetHeader Header;
  NNOrbOptions Orbs;
  int32_t ErrorKind = 0;
};

class TTQV_NN_Opt : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // TopologyAllowed: the net is neither training nor locked. Inputs and Outputs are the counts
  // the topology picture shows (Inputs the criteria's events; none: no picture).
  TTQV_NN_Opt(const NetOptions& Current, bool TopologyAllowed, int32_t Inputs, int32_t Outputs,
              QWidget* parent = nullptr);

  // The options as OK stores them: the topology only when it may change and was changed.
  NetOptions Edited() const;
  bool TopologyChanged() const { return topology_changed_; }

 private:
  void TopologyEdited();
  void ShowLayers();
  void PaintTopology(QPainter& P, const QRect& R) const;

  NetOptions current_;
  bool allowed_;
  int32_t inputs_, outputs_;
  bool loading_ = true;
  bool topology_changed_ = false;
  prices::NumberInput *rate_, *momentum_, *noise_, *gain_, *av_sum_, *shift_ratio_;
  QCheckBox *train_net_, *train_linear_;
  QComboBox *driver_, *error_kind_, *activation_[3], *layers_;
  QSpinBox *hidden1_, *hidden2_, *recalc_;
  QLabel *hidden2_label_, *activation3_label_;
  NNPaintBox* picture_;
};

// Shows the options window; on OK Options takes the edits, TopologyChanged tells whether the net
// must be rebuilt, and true is returned.
bool ShowNetOptions(NetOptions& Options, bool TopologyAllowed, int32_t Inputs, int32_t Outputs, bool& TopologyChanged,
                    QWidget* parent = nullptr);

class TWWQV_NN_Out_Col : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWWQV_NN_Out_Col(TStockEventStruct& Output, QWidget* parent = nullptr);

 private:
  void ShowColours();

  TStockEventStruct& output_;
  int32_t saved_[3];
  QLabel* shapes_[3];
};

// Shows the colours window on Output under Caption; true on OK (Cancel restores the colours).
bool ShowOutputColours(TStockEventStruct& Output, const QString& Caption, QWidget* parent = nullptr);

}  // namespace neuralnet
