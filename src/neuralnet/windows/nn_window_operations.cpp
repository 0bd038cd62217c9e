// The neural-net window's operations that scripts and training runs call without the user.

#include "neuralnet/windows/nn_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <algorithm>

#include "models/find_dynamic.h"
#include "neuralnet/regime_editing.h"

namespace neuralnet {

bool TTQV_NN_Window::LoadCriteriaFile(const std::string& FileName) {
  // A file that is not there keeps the criteria (reading it would give an empty list).
  if (!QFileInfo::exists(QString::fromStdString(FileName))) return false;
  models::TEvList read;
  if (!read.LoadFromFile(FileName, "")) return false;
  TakeCriteria(read);
  return true;
}

bool TTQV_NN_Window::LoadCriteriaText(const std::string& Text) {
  models::TEvList read;
  if (!read.LoadFromText(Text, "")) return false;
  TakeCriteria(read);
  return true;
}

bool TTQV_NN_Window::LoadOutputsFile(const std::string& FileName) {
  if (!ws_ || !links_.Model || !QFileInfo::exists(QString::fromStdString(FileName))) return false;
  if (!ReadOutputsFile(FileName, links_.Model->Prices(), ws_->TimeAxis, ws_->Outputs)) return false;
  if (!ws_->Outputs.empty() && FrameColor >= 0) ws_->Outputs[0]->NNColor = FrameColor;
  OutputsChanged();
  return true;
}

void TTQV_NN_Window::SetCheckedItems(const std::vector<int32_t>& Items) {
  for (int i = 0; i < check_list_box1_->count(); ++i) {
    const bool on = i <= 207 && std::find(Items.begin(), Items.end(), i) != Items.end();
    check_list_box1_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
}

void TTQV_NN_Window::SetOutputColors(int32_t NNColor, int32_t LinColor) {
  if (!ws_ || ws_->Outputs.empty()) return;
  TStockEventStruct& out = *ws_->Outputs[0];
  if (NNColor != -1) out.NNColor = NNColor;
  if (LinColor != -1) out.LinColor = LinColor;
  ShowOutputColor();
}

void TTQV_NN_Window::SetAllBarsRegime() {
  if (!ws_) return;
  neuralnet::SetAllBarsRegime(ws_->Regime);
  RepaintViews();
}

void TTQV_NN_Window::SetLastBarsRegime(int32_t N, int32_t Fallback) {
  if (!ws_) return;
  neuralnet::SetLastBarsRegime(ws_->Regime, N, Fallback, ws_->LbcIndexOf(Lbc()));
  RepaintViews();
}

void TTQV_NN_Window::SetMultiframeRegime(double Memory) {
  if (!ws_) return;
  neuralnet::SetMultiframeRegime(ws_->Regime, Memory);
  RepaintViews();
}

void TTQV_NN_Window::SetRegime(int32_t Kind, int32_t Bars, double Memory, int32_t HiddenUnits) {
  if (!ws_) return;
  SetHiddenUnits(HiddenUnits);
  ws_->Regime.RegimeKind = static_cast<uint8_t>(Kind);
  ws_->Regime.RegimeBars = Bars;
  ws_->Regime.Smoothing = Memory;
  RepaintViews();
}

void TTQV_NN_Window::UseLinearModelOnly() {
  if (!ws_) return;
  ws_->Net->Header.TrainNet = 0;
  ws_->Net->Header.TrainLinear = 1;
  check_box_show_nn_->setChecked(false);
  check_box_show_bb_->setChecked(true);
}

}  // namespace neuralnet
