// The neural-net window's operations that scripts and training runs call without the user.

#include "neuralnet/windows/nn_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QToolButton>
#include <algorithm>

#include "foundation/pair_lists.h"
#include "foundation/predictor_profile.h"
#include "models/find_dynamic.h"
#include "neuralnet/regime_editing.h"

namespace neuralnet {

// Reads into a list of its own and hands it to TakeCriteria only on success, so a file that cannot
// be read leaves the present criteria alone.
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
  // A FrameColor of zero or more overrides the first output's colour from the file; it is set
  // before OutputsChanged so that the refresh already finds it.
  if (!ws_->Outputs.empty() && FrameColor >= 0) ws_->Outputs[0]->NNColor = FrameColor;
  OutputsChanged();
  return true;
}

// Items holds zero-based rows, and rows not named are unchecked. Rows above 207 are never checked:
// {0, 3, 250} in a list of 300 checks only 0 and 3.
void TTQV_NN_Window::SetCheckedItems(const std::vector<int32_t>& Items) {
  for (int i = 0; i < check_list_box1_->count(); ++i) {
    const bool on = i <= 207 && std::find(Items.begin(), Items.end(), i) != Items.end();
    check_list_box1_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
}

// Concerns the first output alone; -1 keeps the colour it has.
void TTQV_NN_Window::SetOutputColors(int32_t NNColor, int32_t LinColor) {
  if (!ws_ || ws_->Outputs.empty()) return;
  TStockEventStruct& out = *ws_->Outputs[0];
  if (NNColor != -1) out.NNColor = NNColor;
  if (LinColor != -1) out.LinColor = LinColor;
  ShowOutputColor();
}

void TTQV_NN_Window::SetAllBarsRegime() {
  if (!ws_) return;
  // The qualified name is needed, because the member of the same name hides the free function.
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
  // Narrowed to eight bits, so Kind has to lie in 0..255; 256 would arrive as 0.
  ws_->Regime.RegimeKind = static_cast<uint8_t>(Kind);
  ws_->Regime.RegimeBars = Bars;
  ws_->Regime.Smoothing = Memory;
  RepaintViews();
}

void TTQV_NN_Window::UseLinearModelOnly() {
  if (!ws_) return;
  // These flags also steer the exports: with TrainNet zero, SpeedButton22Click and
  // SpeedButton27Click take the linear line.
  ws_->Net->Header.TrainNet = 0;
  ws_->Net->Header.TrainLinear = 1;
  check_box_show_nn_->setChecked(false);
  check_box_show_bb_->setChecked(true);
}

// Trains up to an earlier bar, measures the forecast on the bars held back, then trains up to the
// original cursor. With the cursor at 1000 and BarsBack 100, the first run ends at 900 and bars
// 900 to 1000, both included, are compared.
void TTQV_NN_Window::TrainVerifyRetrain(int32_t Steps1, int32_t BarsBack, int32_t Steps2) {
  if (!ws_ || !links_.Profile || ws_->TimeAxis.Count() == 0) return;
  const int32_t d = ws_->LbcIndexOf(Lbc());
  const int32_t e = std::max(1, d - BarsBack);
  // DefaultSteps is borrowed for both runs. No path returns early after this line, so even a stop
  // restores it and the cursor.
  const int32_t kept = DefaultSteps;
  // The view over the moved-back cursor, as a script training sets it.
  const int32_t last = ws_->TimeAxis.Count() - 1;
  const models::TFindDynamic& model = *links_.Model;
  // Clamped to the axis: with d at 30, d - 50 gives -20 and becomes index 0.
  auto gridPoint = [&](int32_t i) { return model.TimeToBarClamped(ws_->TimeAxis.Get(std::clamp(i, 0, last))); };
  ws_->View = {gridPoint(d - 50), gridPoint(d + 100)};
  // The training end in the profile and the index in the workspace are moved as a pair.
  links_.Profile->SetTrainingEnd(ws_->TimeAxis.Get(e));
  ws_->LbcIndex = e;
  DefaultSteps = Steps1;
  if (!StopRequested) SpeedButton1Click(true);
  if (!StopRequested) CalculateFullForecast();
  if (!StopRequested && !ws_->Outputs.empty()) {
    const SeriesLine& forecast = ws_->Line(0, 0);
    const TStockEventStruct& out = *ws_->Outputs[0];
    foundation::TCorvaDoubleAndDoubleList pairs;
    for (int32_t b = e; b <= d && b < static_cast<int32_t>(forecast.size()); ++b)
      pairs.Add(forecast[static_cast<size_t>(b)], out.TargetAt(b));
    VerifyCorrelation = pairs.Correlation(0);
  }
  links_.Profile->SetTrainingEnd(ws_->TimeAxis.Get(d));
  ws_->LbcIndex = d;
  DefaultSteps = Steps2;
  if (!StopRequested) SpeedButton1Click(true);
  DefaultSteps = kept;
  // setChecked emits no clicked signal, so the handler is called directly.
  speed_button9_->setChecked(true);
  if (!StopRequested) SpeedButton9Click();
}

}  // namespace neuralnet
