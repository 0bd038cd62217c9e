// The neural-net window's training regime and learning rate commands.

#include "neuralnet/windows/nn_window.h"

#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/windows/broadcast.h"
#include "neuralnet/windows/learning_rate_dialog.h"
#include "neuralnet/windows/training_regime_window.h"

namespace neuralnet {

void TTQV_NN_Window::TrainingRegimeCommand() {
  if (!ws_ || !links_.Model) return;
  RegimeWindowLinks l;
  l.Model = links_.Model;
  l.BarTimes = &ws_->TimeAxis;
  l.Lbc = links_.Profile ? links_.Profile->TrainingEnd() : foundation::MissingValue;
  l.TimeToText = links_.TimeToText;
  l.DrawTimeAxis = links_.DrawTimeAxis;
  l.PointerMoved = [this](double T) {
    if (links_.SetPointerMoment) links_.SetPointerMoment(T);
    if (!Closing) foundation::BroadcastToForms(foundation::MsgPointerMoved, 0, 0);
  };
  if (ShowTrainingRegime(l, ws_->Regime, this)) RepaintViews();
}

void TTQV_NN_Window::LearningRateCommand() {
  if (links_.Training) ShowLearningRateDialog(links_.Training->NNLearningRate, this);
}

}  // namespace neuralnet
