// The neural-net window's buy/sell signals: the marks on the forecasts, the signal text of the
// chosen line, the signal editor, the strategy report, and the forecast handed to the strategy
// table.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/predictor_form.h"
#include "prices/price_series.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/buy_sell_signals.h"
#include "neuralnet/windows/buy_sell_editor.h"
#include "neuralnet/windows/buy_sell_report.h"
#include "neuralnet/windows/buy_sell_text.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/nn_window.h"
#include "platform/window_messages.h"
#include "strategies/strategy_elements.h"
#include "strategies/windows/strategy_dialog.h"

namespace neuralnet {

using foundation::MakeControl;

namespace {

models::ModelTextSettings TextSettingsOf(const NNWindowLinks& Links) {
  // Both defaults are static, so they outlive the call, whatever the returned settings keep of
  // them.
  static const astro::T_TZ zones;
  static const foundation::DateOptions dates;
  return Links.TextSettings ? Links.TextSettings() : models::ModelTextSettings{zones, dates};
}

}  // namespace

// View must already have a grid layout, since the cast is not checked, and the two signal buttons
// must exist. The new controls go below the present rows: with five rows in use, the combo box
// takes row 5, the text row 6 and the button row 7.
void TTQV_NN_Window::BuildSignalControls(QWidget* View) {
  auto* grid = static_cast<QGridLayout*>(View->layout());
  int r = grid->rowCount();
  combo_box3_ = MakeControl<QComboBox>(View, "ComboBox3");
  combo_box3_->addItems({"Profit Profile", "Past Buy/Sell Signals", "Future Buy/Sell Signals"});
  combo_box3_->setCurrentIndex(0);
  grid->addWidget(combo_box3_, r++, 0, 1, 4);
  rich_edit_bss_ = MakeControl<QTextEdit>(View, "RichEditBSS");
  rich_edit_bss_->setReadOnly(true);
  rich_edit_bss_->setMinimumHeight(120);
  grid->addWidget(rich_edit_bss_, r++, 0, 1, 4);
  speed_button27_ = MakeControl<QToolButton>(View, "SpeedButton27", "st");
  speed_button27_->setToolTip("to Strategy");
  grid->addWidget(speed_button27_, r++, 0);
  bit_btn_buysell_signals_->setToolTip("Buy/Sell Signals Algorithm Editor");
  bit_btn_buysell_report_->setToolTip("Buy/Sell Strategy Report");
}

void TTQV_NN_Window::ConnectSignalHandlers() {
  // Listens to toggled, not clicked, so that ShowBuySellSignals has the same effect as the user's
  // click. Switching on recalculates first, since choices made while the marks were hidden were
  // not followed; switching off only repaints, which removes the marks.
  connect(check_box_show_buysell_, &QCheckBox::toggled, this, [this](bool On) {
    if (On) RecalcSignals(SignalsView);
    RepaintSignals();
  });
  connect(check_box8_, &QCheckBox::clicked, this, [this] { RepaintSignals(); });
  // Does nothing while the marks are hidden; the recalculation is made up for when the check box
  // is switched on.
  auto lineChosen = [this] {
    if (check_box_show_buysell_->isChecked()) RecalcSignals(SignalsView);
  };
  connect(combo_box_bss_, &QComboBox::activated, this, lineChosen);
  connect(combo_box3_, &QComboBox::activated, this, lineChosen);
  // With one output the chosen line follows the model that is shown.
  connect(combo_box_bss_, &QComboBox::activated, this, [this](int Item) {
    // Two entries mean one output, with the net's line as item 0 and the linear one as item 1. If
    // only the linear model is shown, choosing item 0 moves to item 1, and the reverse holds for
    // the net. With both or neither shown, the choice stands.
    if (combo_box_bss_->count() != 2) return;
    const bool nn = check_box_show_nn_->isChecked(), lin = check_box_show_bb_->isChecked();
    if (Item == 0 && !nn && lin) combo_box_bss_->setCurrentIndex(1);
    else if (Item == 1 && nn && !lin) combo_box_bss_->setCurrentIndex(0);
  });
  connect(speed_button27_, &QToolButton::clicked, this, [this] { SpeedButton27Click(); });
  connect(bit_btn_buysell_signals_, &QPushButton::clicked, this, [this] { BitBtnBuySellSignalsClick(); });
  connect(bit_btn_buysell_report_, &QPushButton::clicked, this, [this] { BitBtnBuySellReportClick(); });
}

void TTQV_NN_Window::RepaintSignals() {
  RepaintChart();
  RepaintViews();
}

// Which is a set of flags passed on to RecalcSignalMarks; the text is written only if SignalsView
// is among them. The old text is cleared before any test, so it cannot outlast the data it
// described.
void TTQV_NN_Window::RecalcSignals(int Which) {
  rich_edit_bss_->clear();
  if (!ws_ || !links_.Model) return;
  RecalcSignalMarks(*ws_, Which);
  if (!(Which & SignalsView)) return;
  ShowProfileText(*rich_edit_bss_, ViewSignalText(*ws_, combo_box_bss_->currentIndex(),
                                                  combo_box3_->currentIndex(), TextSettingsOf(links_)));
}

// Works through the toggled handler, which recalculates and repaints; setting the state the box
// already has emits nothing and so costs nothing.
void TTQV_NN_Window::ShowBuySellSignals(bool On) { check_box_show_buysell_->setChecked(On); }

void TTQV_NN_Window::DrawOutputMarks(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t K,
                                     int Group, int MarksGroup, int32_t First, int32_t Last,
                                     double TLeft, double TRight, double Min, double Max) const {
  if (!check_box_show_buysell_->isChecked() || !ws_) return;
  // Stays empty unless check_box8_ is ticked and a time text is available; the marks are then
  // drawn without a function for their labels. It captures this and is used only within the call
  // below.
  std::function<std::string(int32_t)> label;
  if (check_box8_->isChecked() && links_.TimeToText)
    label = [this](int32_t i) { return links_.TimeToText(ws_->TimeAxis.Get(i)); };
  DrawSignalMarks(Canvas, Rect, ws_->TimeAxis, ws_->Line(Group, K), ws_->Line(MarksGroup, K), First, Last,
                  TLeft, TRight, Min, Max, label);
}

// Sends the selected output's forecast to the strategy table. The place is chosen first, so that a
// cancelled dialog costs no calculation.
void TTQV_NN_Window::SpeedButton27Click() {
  if (!ws_ || !links_.Strategies || !links_.Model) return;
  const int32_t k = check_list_box1_->currentRow();
  if (k < 0 || k >= ws_->OutputCount()) return;
  const std::string name = "Neural Net: " + check_list_box1_->item(k)->text().toStdString();
  strategies::StrategiesContext& context = *links_.Strategies;
  const std::optional<strategies::StrategyChoice> choice = strategies::ChooseStrategyElement(this, context, name);
  if (!choice) return;
  CalculateFullForecast();
  // Tested again because the calculation may have changed the workspace or the number of outputs
  // since k was checked.
  if (!ws_ || k >= ws_->OutputCount()) return;
  auto element = std::make_unique<strategies::TCurveTScaleElement>(*links_.Model, choice->Name);
  const NeuralNetHeader& h = ws_->Net->Header;
  // The net's line comes first, then the linear one. With neither model active there is no line,
  // and the element is put into the table without points.
  const SeriesLine* line = h.TrainNet ? &ws_->Line(SeriesNNAxis, k)
                           : h.TrainLinear ? &ws_->Line(SeriesLinAxis, k)
                                           : nullptr;
  if (line)
    for (int32_t i = 0; i < ws_->TimeAxis.Count() && static_cast<size_t>(i) < line->size(); ++i)
      element->AddPoint(ws_->TimeAxis.Get(i), (*line)[static_cast<size_t>(i)]);
  // The table takes over ownership of the element. A result of -1 means that it was not placed,
  // and then no change is announced.
  if (strategies::PutStrategyElement(context, std::move(element), *choice) != -1 && !Closing)
    strategies::BroadcastStrategyChanged();
}

// Opens the editor on copies of every output's signal settings and lines, and writes the settings
// back only after it is accepted.
void TTQV_NN_Window::BitBtnBuySellSignalsClick() {
  if (!ws_ || !links_.Model || ws_->OutputCount() == 0) return;
  // One missing line of the first output is enough to calculate both. A line may still be empty
  // afterwards, which the loop below allows for.
  if (ws_->Line(SeriesNNAxis, 0).empty() || ws_->Line(SeriesLinAxis, 0).empty()) {
    CalculateFullForecast();
    RepaintChart();
  }
  if (!ws_) return;
  TWWQV_BSS editor(this);
  editor.setFont(font());
  editor.Simulator = std::make_unique<TBSS>(*links_.Model, ws_->TimeAxis);
  for (int32_t k = 0; k < ws_->OutputCount(); ++k) {
    const TStockEventStruct& out = *ws_->Outputs[static_cast<size_t>(k)];
    // One entry for each output, also when it has no lines, so that the position in OutputSettings
    // remains the output's index when the settings are written back.
    editor.OutputSettings.push_back(out.Definition.BSS);
    for (const auto& [group, prefix] : {std::pair{SeriesNNAxis, "NN: "}, std::pair{SeriesLinAxis, "Lin: "}}) {
      const SeriesLine& line = ws_->Line(group, k);
      if (line.empty()) continue;
      foundation::TCorvaDoubleList list;
      for (double v : line) list.Add(v);
      // Each line carries its output's index, because skipped empty lines mean that the position
      // in Lines does not tell it: if output 0 has only a linear line, the net line of output 1
      // stands at position 1.
      editor.Lines.push_back({TBSS_Proj_Line(list, prefix + out.ShortName), k});
    }
  }
  editor.LBCIndex = ws_->LbcIndexOf(Lbc());
  editor.LastIndex = ws_->TimeAxis.Count() - 1;
  editor.VerifyEndIndex =
      links_.Profile ? VerifyingEndIndexOf(*ws_, links_.Profile->VerifyingEnd()) : editor.LastIndex;
  // A verifying interval of fewer than five bars is dropped: with the cursor at 1000, an end at
  // 1004 drops it and one at 1005 keeps it.
  if (std::abs(editor.VerifyEndIndex - editor.LBCIndex) < 5) editor.DropVerifyingInterval();
  const prices::TTime_Set& series = links_.Model->Prices();
  // Bars are counted from 1 here, so Count() is the last one; an empty series gives 0.
  editor.LastPriceMoment = series.Count() > 0 ? series.Bar(series.Count()).Time : 0;
  editor.TextSettings = links_.TextSettings;
  editor.DrawTimeAxis = links_.DrawTimeAxis;
  if (editor.exec() != QDialog::Accepted || !ws_) return;
  // The second bound guards against a settings list shorter than the outputs.
  for (int32_t k = 0; k < ws_->OutputCount() && k < static_cast<int32_t>(editor.OutputSettings.size()); ++k)
    ws_->Outputs[static_cast<size_t>(k)]->Definition.BSS = editor.OutputSettings[static_cast<size_t>(k)];
  // Both flags together renew the view's marks and text as well as the whole-range marks, before
  // the repaint and the message to the other windows draw from them.
  RecalcSignals(SignalsView | SignalsWhole);
  RepaintSignals();
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorRepaintCharts, 0);
}

void TTQV_NN_Window::BitBtnBuySellReportClick() {
  if (!ws_ || !links_.Model) return;
  int32_t chosen = -1, item = 0;
  std::string interval;
  {
    TWUQV_BSS_Report_Index chooser(this);
    chooser.setFont(font());
    const NeuralNetHeader& h = ws_->Net->Header;
    for (int32_t k = 0; k < ws_->OutputCount(); ++k) {
      const std::string& name = ws_->Outputs[static_cast<size_t>(k)]->FullName;
      // Two lines are added for each output, even numbers for the net and odd ones for the linear
      // model. The later code relies on this: a choice of 5 means output 5 / 2 = 2 and, as 5 % 2
      // is 1, its linear line. Inactive models are listed too, so that the numbering has no gaps.
      chooser.AddLine((h.TrainNet ? "" : "No active: ") + std::string("Neural Net: ") + name, h.TrainNet != 0);
      chooser.AddLine((h.TrainLinear ? "" : "No active: ") + std::string("Linear Model: ") + name, h.TrainLinear != 0);
    }
    foundation::PlaceNearCursor(&chooser, true, true);
    if (chooser.exec() != QDialog::Accepted) return;
    chosen = chooser.Chosen();
    item = chooser.IntervalItem();
    interval = chooser.IntervalText();
  }
  if (chosen < 0 || chosen / 2 >= ws_->OutputCount()) return;
  CalculateFullForecast();
  RepaintChart();
  // The outputs may have changed during the calculation, so the choice is checked once more before
  // it serves as an index.
  if (!ws_ || chosen / 2 >= ws_->OutputCount()) return;
  const int32_t k = chosen / 2;
  const BSSSettings settings = ws_->Outputs[static_cast<size_t>(k)]->Definition.BSS;
  foundation::TCorvaDoubleList line;
  for (double v : ws_->Line(chosen % 2 == 0 ? SeriesNNAxis : SeriesLinAxis, k)) line.Add(v);
  const int32_t lbc = ws_->LbcIndexOf(Lbc());
  // Without a profile the verifying interval reaches to the last moment of the axis, as in the
  // editor.
  const int32_t verifyEnd =
      links_.Profile ? VerifyingEndIndexOf(*ws_, links_.Profile->VerifyingEnd()) : ws_->TimeAxis.Count() - 1;
  int32_t first = 0, last = 0;
  ReportRange(item, lbc, verifyEnd, ws_->TimeAxis.Count(), first, last);
  TBSS simulator(*links_.Model, ws_->TimeAxis);
  // The simulator's calls build on each other: the oscillator is set, the chosen line is run from
  // first to last, and only then can ProfitProfile write the three texts.
  simulator.SetOscillator(settings);
  simulator.SimulateList(line, settings, first, last);
  ProfileText profile, past, future;
  simulator.ProfitProfile(&profile, &past, &future, nullptr, TextSettingsOf(links_));
  // Owned by the top-level window and not modal, so several reports can stand side by side; the
  // host's title is added to tell them apart.
  auto* report = new TWUQV_BSS_Report(window());
  report->setFont(font());
  if (host_) report->setWindowTitle(report->windowTitle() + " (" + host_->windowTitle() + ")");
  report->Show(profile, past, future, interval, item != 2);
}

}  // namespace neuralnet
