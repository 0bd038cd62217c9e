// The neural-net window's training regime, learning rate, options and output colours commands.

#include "neuralnet/windows/nn_window.h"

#include <QCheckBox>
#include <QListWidget>

#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/windows/broadcast.h"
#include "neuralnet/windows/learning_rate_dialog.h"
#include "neuralnet/windows/nn_options_window.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/training_regime_window.h"

namespace neuralnet {

void TTQV_NN_Window::TrainingRegimeCommand() {
  if (!ws_ || !links_.Model) return;
  RegimeWindowLinks l;
  l.Model = links_.Model;
  l.BarTimes = &ws_->TimeAxis;
  // Without a profile there is no cursor to show, which MissingValue stands for.
  l.Lbc = links_.Profile ? links_.Profile->TrainingEnd() : foundation::MissingValue;
  l.TimeToText = links_.TimeToText;
  l.DrawTimeAxis = links_.DrawTimeAxis;
  // The moment is stored before the broadcast, because the message itself carries only zeros and
  // its receivers have to find the value already in place. While the window is closing, nothing is
  // sent.
  l.PointerMoved = [this](double T) {
    if (links_.SetPointerMoment) links_.SetPointerMoment(T);
    if (!Closing) foundation::BroadcastToForms(foundation::MsgPointerMoved, 0, 0);
  };
  if (ShowTrainingRegime(l, ws_->Regime, this)) RepaintViews();
}

void TTQV_NN_Window::LearningRateCommand() {
  if (links_.Training) ShowLearningRateDialog(links_.Training->NNLearningRate, this);
}

void TTQV_NN_Window::NNOptionsCommand() {
  if (!ws_ || !links_.Training || !links_.Orbs) return;
  // The dialog works on copies, so leaving it without acceptance changes none of the settings.
  NetOptions o{*links_.Training, ws_->Net->Header, *links_.Orbs, ws_->Regime.ErrorKind};
  const bool allowed = !training_ && !check_box1_->isChecked();
  bool rebuild = false;
  if (!ShowNetOptions(o, allowed, ws_->Criteria.Count(), ws_->OutputCount(), rebuild, this)) return;
  *links_.Training = o.Training;
  ws_->Net->Header = o.Header;
  ws_->Regime.ErrorKind = o.ErrorKind;
  // OrbsEdited runs only when the orbs really differ, so an unchanged record is not stored again.
  if (!(o.Orbs == *links_.Orbs)) {
    *links_.Orbs = o.Orbs;
    if (links_.OrbsEdited) links_.OrbsEdited();
  }
  // Comes after the new header is in place, so that the net is rebuilt with the accepted options.
  if (rebuild) RebuildNet();
  ShowTopology();
}

void TTQV_NN_Window::OutputColoursCommand() {
  const int row = check_list_box1_->currentRow();
  if (!ws_ || row < 0 || row >= ws_->OutputCount()) return;
  if (!ShowOutputColours(*ws_->Outputs[static_cast<size_t>(row)], QString(), this)) return;
  // ShowOutputColor belongs to the first output, as in SetOutputColors; changes to other rows need
  // only the repaints below.
  if (row == 0) ShowOutputColor();
  check_list_box1_->viewport()->update();
  RepaintChart();
  RepaintViews();
}

}  // namespace neuralnet
