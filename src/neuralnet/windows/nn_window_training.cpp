// The training loop of the neural-net window, its forecasts over the whole axis and over the
// viewed range with the correlation grid, the stop test and the randomize commands.

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>

#include <algorithm>

#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/predictor_form.h"
#include "models/find_dynamic.h"
#include "neuralnet/training_picks.h"
#include "neuralnet/windows/auto_break_inspector.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/nn_window.h"

#include "neuralnet/buy_sell_signals.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/windows/number_input.h"

namespace neuralnet {

using foundation::MissingValue;

namespace {

// Keeps a loop counted while it runs.
struct LoopScope {
  // The destructor takes the count back on every way out of the caller, early returns and
  // exceptions included. The counter is held by reference, so it must outlive the scope.
  explicit LoopScope(int& Loops) : loops(Loops) { ++loops; }
  ~LoopScope() { --loops; }
  int& loops;
};

// Shows Text in a label that changes many times a second: the label only grows, so that a
// narrower text does not lay the whole window out and repaint it anew.
void SetRunningText(QLabel& Label, const QString& Text) {
  // An unchanged text leaves at once and costs neither a repaint nor a new layout.
  if (Label.text() == Text) return;
  Label.setText(Text);
  // The hint is read after setText, so it measures the new text. Going from "999" to "1000" raises
  // the minimum; falling back to "1" in the next run leaves it as it is.
  const int width = Label.sizeHint().width();
  if (width > Label.minimumWidth()) Label.setMinimumWidth(width);
}

}  // namespace

// Holds the training loop while the pause button is down. Messages are handled on each turn, since
// the click that releases the button, Stop or the closing could not arrive otherwise; the short
// sleep keeps the wait from using a whole processor core. The caller must test the stop flags
// afterwards, because they end the wait too.
void TTQV_NN_Window::WaitWhilePaused() {
  while (speed_button25_->isChecked() && !CloseRequested && !StopRequested) {
    platform::ProcessMessagesNow();
    QThread::msleep(5);
  }
}

// Runs a whole training and returns only when it has ended. Clicks are handled inside the loop, so
// a second start can arrive while the first is still on the stack; training_ turns it away.
void TTQV_NN_Window::SpeedButton1Click(bool FromCode) {
  if (!ws_ || training_) return;
  LoopScope scope(loops_);
  // A new run forgets an earlier Stop, or script trainings after it would do nothing.
  StopRequested = false;
  speed_button18_->setEnabled(!FromCode);
  ClearStopHistory();
  std::fill(ws_->BarHits.begin(), ws_->BarHits.end(), 0);
  // A run started by hand has a step count so high that in practice Stop or the stop test ends it.
  // Runs from code and back tests make exactly DefaultSteps steps unless they are stopped.
  const int64_t count = FromCode || BackTesting ? DefaultSteps : 100000000;
  const TrainingRunKind kind{FromCode, BackTesting};
  training_ = true;
  last_run_steps_ = last_run_refreshes_ = 0;
  if (!ws_->EventsReady) CalculateEvents();
  speed_button1_->hide();
  speed_button2_->show();
  Timer1Timer();  // Stop answers from the first step on
  // Both ways out, the early return below and the end of the loop, go through this lambda, so
  // buttons, pause state and Cancel are put back alike. A new exit after training_ is set must
  // call it too, or the test at the top would refuse each later run.
  auto finish = [this] {
    training_ = false;
    Cancel = false;
    speed_button9_->setEnabled(true);
    speed_button1_->show();
    speed_button2_->hide();
    panel11_->hide();
    speed_button25_->setChecked(false);
    speed_button25_->hide();
    RepaintChart();
    RepaintViews();
    speed_button18_->setEnabled(true);
    Timer1Timer();
  };
  // Reached with the events still not ready, a Cancel or a closing window, the run ends before its
  // first step. The mask does not exist yet, so finish() is all the clearing up needed.
  if (Cancel || !ws_->EventsReady || CloseRequested) {
    finish();
    return;
  }
  panel11_->show();
  StopRequested = false;
  // One mask serves all steps of the run and is freed after the loop. Its size is the number of
  // inputs but at least 64000: 1000 inputs give 64000, 70000 inputs give 70000.
  mask_ = std::make_unique<foundation::TCorvaBits>(std::max(ws_->Inputs->Count(), 64000));

  // Only this window's results are shown: the others give the panel up.
  foundation::BroadcastToForms(foundation::MsgResultsPanelToggled, 1, reinterpret_cast<intptr_t>(speed_button9_));
  speed_button9_->setChecked(true);
  platform::ProcessMessages();
  speed_button9_->setEnabled(false);
  SpeedButton9Click();
  if (links_.ResultsPanel) {
    TQV_NN_InfoWindow& panel = *links_.ResultsPanel;
    // The panel outlives a run, so the connection made by an earlier run is dropped first.
    // Otherwise one click would call the handler once for each run made so far.
    panel.SpeedButton2()->disconnect(this);
    connect(panel.SpeedButton2(), &QToolButton::clicked, this, [this] { Interval_Manipulation_Set_All_Testing_Points(); });
    panel.Shape1()->SetBrushColor(shape1_->BrushColor());
  }
  RepaintChart();
  RepaintViews();

  ws_->BeginTraining();
  // Remembers on which side of 500 steps the chart's note stands, so that the refresh can tell
  // when it changes. A net that already has 500 steps starts with true.
  chart_note_trained_ = ws_->StepsSinceBuild > 499;
  const NNTrainingSettings& training = *links_.Training;
  const NNOrbOptions& orbs = *links_.Orbs;
  // Copied once, so turning the spin box during a run changes the refresh interval only from the
  // next run on. The two settings objects above are references and are passed to each step as they
  // then stand.
  const int32_t every = spin_edit1_->value();
  qint64 lastLabel = 0;
  for (int64_t step = 1; step <= count; ++step) {
    // Messages and the pause come before the test of the flags, so a Stop that arrives in either
    // ends the run without another step.
    platform::ProcessMessages();
    WaitWhilePaused();
    if (StopRequested || CloseRequested || (BackTesting && BackTestStop)) break;
    // Looked up anew at each step, because the messages just handled may have changed what Lbc()
    // returns.
    const int32_t L = ws_->LbcIndexOf(Lbc());
    ws_->TrainStep(L, *mask_, training, orbs, &step_status_);
    // Set after the step, so it counts finished steps only; a break at the top of the loop leaves
    // the number of the step before.
    last_run_steps_ = step;
    if (CloseRequested) break;
    ReportTrainingProfit(*this, step);
    // The counter is shown as often as the screen can follow it.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // At most one update in 30 ms. lastLabel starts at 0, so the first step shows at once, and the
    // last step of a full run is shown whatever the time.
    if (now - lastLabel >= 30 || step == count) {
      lastLabel = now;
      SetRunningText(*panel11_, QString::number(step));
      if (!step_status_.empty()) SetRunningText(*panel5_, QString::fromStdString(step_status_));
      if (ProgressLabel) ProgressLabel->setText(panel1_->text());
    }
    if (RefreshDue(step, count, every, kind)) {
      ++last_run_refreshes_;
      if (RefreshDuringTraining()) break;
    }
    // The spin box counts thousands of steps: 5 saves at steps 5000, 10000 and so on. The product
    // is formed in 64 bits, as the step counter is.
    if (check_box4_->isChecked() && !BackTesting && step % (int64_t{spin_edit7_->value()} * 1000) == 0)
      AutoSaveNet();
  }
  // The label may lag behind by the steps of the last 30 ms, so the final count is written once
  // more.
  panel11_->setText(QString::number(last_run_steps_));
  mask_.reset();
  finish();
}

// True when the stop test ends the run.
bool TTQV_NN_Window::RefreshDuringTraining() {
  // While a drag is under way the refresh waits, and training waits with it, because this runs
  // inside the training loop. Handling messages here is what lets the release of the mouse arrive.
  while (drag_x0_ != foundation::NoTrackLine && !CloseRequested) {
    platform::ProcessMessagesNow();
    QThread::msleep(2);
  }
  WaitForViewCalculation();
  CalculateViewForecast(ws_->View, SeriesNNView, SeriesLinView, true);
  // The main chart shows the forecast of the whole axis, which training leaves as it is: it is
  // drawn anew only when its note changes (after 500 steps "Press ..." follows "Wait ...").
  const bool trained = ws_->StepsSinceBuild > 499;
  if (trained != chart_note_trained_) {
    chart_note_trained_ = trained;
    RepaintChart();
  }
  // Of the results charts only the forecast changes.
  if (links_.ResultsPanel && links_.ResultsPanel->OwnerButton == speed_button9_) {
    foundation::ResetTrackLine(links_.ResultsPanel->ForecastTrackX);
    links_.ResultsPanel->PaintBox2()->Invalidate();
  }
  bool stop = false;
  if (!BackTesting && check_box2_->isChecked()) {
    // The correlations are recorded before the test, so that the history it is asked about already
    // includes this refresh.
    RecordStopCorrelations();
    paint_box1_->Invalidate();
    if (std::optional<std::string> message = ws_->StopConditionMet(num_inp1_->Value())) {
      platform::MessageBox(*message, "");
      stop = true;
    }
  }
  RefreshInputList();
  return stop;
}

// Only sets flags. The step under way is completed, and the loop ends when it next tests them.
// Cancel also breaks off a view forecast that runs outside training.
void TTQV_NN_Window::SpeedButton2Click() {
  Cancel = true;
  StopRequested = true;
  if (BackTesting) BackTestStop = true;
}

// Also sets CalcBreak, which ends the forecast over the whole axis; BackTestStop is left alone,
// unlike with Stop.
void TTQV_NN_Window::SpeedButton18Click() {
  Cancel = true;
  CalcBreak = true;
  StopRequested = true;
}

// Waits for ViewBusy to fall, but for about seven seconds at most. It returns without telling
// which of the two happened, so a caller cannot take the end of the wait as proof that the view is
// free.
void TTQV_NN_Window::WaitForViewCalculation() {
  const qint64 start = QDateTime::currentMSecsSinceEpoch();
  while (ViewBusy && QDateTime::currentMSecsSinceEpoch() - start < 7001)
    for (int k = 0; k < 5; ++k) platform::ProcessMessagesNow();
}

// Resets the orbs and their learning, and with NetToo the weights and the count of linear resets
// as well, then forecasts the view again from the new values.
void TTQV_NN_Window::RandomizeParameters(bool NetToo) {
  if (Calculating() || !ws_) return;
  if (NetToo) ws_->LinearResets = 0;
  WaitForViewCalculation();
  // Marks the view as busy while inputs and net are changed one after the other. The flag must
  // fall before the second wait below, which would otherwise run to its full time limit.
  ViewBusy = true;
  ws_->Inputs->ResetOrbs(1);
  ws_->Net->ResetOrbLearning();
  if (NetToo) ws_->Net->Randomize();
  ViewBusy = false;
  WaitForViewCalculation();
  CalculateViewForecast(ws_->View, SeriesNNView, SeriesLinView, true);
  RefreshInputList();
  RepaintChart();
  RepaintViews();
}

void TTQV_NN_Window::SpeedButton19Click() { RandomizeParameters(true); }

void TTQV_NN_Window::SpeedButton8Click() {
  // Hidden for the duration, because messages are handled during the forecast and a second click
  // could come in.
  speed_button8_->hide();
  RandomizeParameters(false);
  speed_button8_->show();
}

// ---------------------------------------------------------------------------------------------
// Forecasts

void TTQV_NN_Window::CalculateFullForecast() {
  // The refusals stand before the scope, so a refused call is never counted as a loop and leaves
  // the window as it was.
  if (!ws_) return;
  if (Calculating()) return;
  LoopScope scope(loops_);
  ShowProgressPanel(true);
  panel4_->show();
  CalcBreak = false;
  bit_btn1_->hide();
  bit_btn3_->hide();
  // The work lines hold whatever an earlier swap left in them, so they are cleared before use. The
  // view forecast uses the same two, so the two calculations must not overlap.
  ws_->ResetLines(work_nn_);
  ws_->ResetLines(work_lin_);
  // Cleared even when the zones are switched off, so that zones from an earlier forecast do not
  // remain.
  ws_->Line(SeriesZones, 0).assign(static_cast<size_t>(ws_->TimeAxis.Count()), MissingValue);
  ws_->LbcIndex = ws_->LbcIndexOf(Lbc());
  const std::string kept = foundation::CutToChars(Status(2), 70);
  SetStatus(2, CalculatingResultText);
  const int32_t last = ws_->TimeAxis.Count() - 1;
  // Returning false asks the calculation to break off. The percentage is formed in 64 bits so that
  // a long axis cannot overflow: point 100 with last 400 gives 25. An axis of one point shows 100
  // instead of dividing by zero.
  auto progress = [this, last](int32_t i) {
    Progress(last > 0 ? static_cast<int>(int64_t{i} * 100 / last) : 100);
    platform::ProcessMessages();
    return !CalcBreak && !CloseRequested;
  };
  ws_->ForecastRange(0, last, ws_->LbcIndex, &work_nn_, &work_lin_, true, *links_.Training, progress);
  // Put in place whole: the projection never draws half a forecast.
  std::swap(ws_->Series[SeriesNNAxis], work_nn_);
  std::swap(ws_->Series[SeriesLinAxis], work_lin_);
  if (check_box3_->isChecked())
    ws_->ComputePredictableZones(spin_edit4_->value(), spin_edit5_->value(), num_inp2_->Value());
  ShowProgressPanel(false);
  bit_btn1_->show();
  bit_btn3_->show();
  SetStatus(2, kept);
  RecalcSignals(SignalsWhole);
  platform::ProcessMessages();
  // The messages handled just before may have begun the closing of the window, so the flag is
  // tested only now.
  if (!Closing)
    foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorRepaintCharts, 0);
  RepaintChart();
}

// Range is in bars and is turned into the axis points that cover it. The two group numbers choose
// the series that receive the result, so the stop test can use its own series and leave the viewed
// ones alone.
void TTQV_NN_Window::CalculateViewForecast(GridRange Range, int NNGroup, int LinGroup, bool WithGrid) {
  if (!ws_ || ws_->TimeAxis.Count() == 0) return;
  // A computation under way below this call could never end while it waited: it is refused.
  if (Calculating()) return;
  LoopScope scope(loops_);
  ViewBusy = true;
  // Clearing Cancel here does not lose a Stop pressed during training: the training loop tests
  // StopRequested, which stays set.
  Cancel = false;
  // The refresh of the training loop keeps Stop and the view commands answering.
  const bool refresh = training_;
  // Counted by the remembered value and not by training_ itself, so that raising and lowering
  // match.
  if (refresh) ++training_refreshes_;
  ShowProgressPanel(true);
  const models::TFindDynamic& model = *links_.Model;
  ws_->ResetLines(work_nn_);
  ws_->ResetLines(work_lin_);
  int32_t first = 0, last = 0;
  CoveringIndices(ws_->TimeAxis, model.BarTime(Range.From), model.BarTime(Range.To), first, last);
  ws_->LbcIndex = ws_->LbcIndexOf(Lbc());
  const std::string kept = foundation::CutToChars(Status(2), 70);
  SetStatus(2, CalculatingResultText);
  // Inside a training run "Stop" ends the run after this refresh: the view is finished, not
  // left half drawn.
  auto progress = [this, first, last](int32_t i) {
    // The share is taken within the range: with first 200 and last 300, point 250 gives 50.
    Progress(last > first ? static_cast<int>(int64_t{i - first} * 100 / (last - first)) : 100);
    platform::ProcessMessages();
    return !(Cancel && !training_) && !CloseRequested;
  };
  ws_->ForecastRange(first, last, ws_->LbcIndex, &work_nn_, &work_lin_, false, *links_.Training, progress);
  std::swap(ws_->Series[static_cast<size_t>(NNGroup)], work_nn_);
  std::swap(ws_->Series[static_cast<size_t>(LinGroup)], work_lin_);
  // Only the viewed forecast moves these bounds; the one for the stop test covers another interval
  // and must not.
  if (NNGroup == SeriesNNView) {
    ws_->ViewFirst = first;
    ws_->ViewLast = last;
  }
  ShowProgressPanel(false);
  if (refresh) --training_refreshes_;
  SetStatus(2, kept);
  // Must follow the swaps, because the grid reads the view series and would otherwise show the
  // correlations of the previous forecast.
  if (WithGrid) FillCorrelationGrid(first, last);
  if (NNGroup == SeriesNNView && check_box_show_buysell_->isChecked()) RecalcSignals(SignalsView);
  ViewBusy = false;
  ApplyPendingView();
}

// Each output takes two rows, the net at 2k and the linear model at 2k + 1, so output 3 has rows 6
// and 7. The same row number picks the stop history, so the order cannot be changed here alone.
void TTQV_NN_Window::FillCorrelationGrid(int32_t First, int32_t Last) {
  if (!links_.ResultsPanel) return;
  TQV_NN_InfoWindow& panel = *links_.ResultsPanel;
  QTableWidget* grid = panel.StringGrid1();
  const int32_t m = ws_->OutputCount();
  grid->setRowCount(2 * m);
  const int h = panel.RowHeight();
  // The box grows with the rows up to a limit, beyond which the grid has to scroll. With a row
  // height of 20, one output gives 2 * 21 + 19 = 61; three would give 145 and are held at 119.
  panel.GroupBox1()->setFixedHeight(std::clamp(2 * m * (h + 1) + 19, h + 19, 5 * h + 19));
  bool anyHistory = false;
  for (int32_t k = 0; k < m; ++k)
    for (int model = 0; model < 2; ++model) {
      const int32_t row = 2 * k + model;
      const SeriesLine& line = ws_->Line(model == 0 ? SeriesNNView : SeriesLinView, k);
      const ForecastFit fit = ws_->FitOf(line, k, First, Last);
      const std::string history = ws_->StopHistoryText(row);
      anyHistory = anyHistory || !history.empty();
      const std::string& name = ws_->Outputs[static_cast<size_t>(k)]->FullName;
      grid->setItem(row, 0, new QTableWidgetItem(QString::fromStdString((model == 0 ? "NN " : "LIN ") + name)));
      grid->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(
                                FitText(fit, check_box5_->isChecked(), check_box6_->isChecked(), history))));
      // The title is shared by all rows: the last row that has a correlation sets it, and rows
      // without one leave it alone.
      if (fit.R != MissingValue)
        panel.GroupBox1()->setTitle(QString("Correlation (%1 points)").arg(fit.Pairs - 1));
    }
  // Box and column grow by the same amounts, so the name column keeps its room. With both boxes
  // checked and no history the width is 338 and the column 180.
  int width = anyHistory ? 365 : 238, column = anyHistory ? 210 : 80;
  if (check_box5_->isChecked()) width += 36, column += 36;
  if (check_box6_->isChecked()) width += 64, column += 64;
  panel.GroupBox1()->setFixedWidth(width);
  grid->setColumnWidth(1, column);
}

// Trains a given number of steps from code, with the view set from 50 points before the Lbc()
// index to 100 after it.
void TTQV_NN_Window::TrainSteps(int32_t Steps) {
  if (!ws_) return;
  const int32_t L = ws_->LbcIndexOf(Lbc());
  const int32_t last = ws_->TimeAxis.Count() - 1;
  const models::TFindDynamic& model = *links_.Model;
  // Points beyond the axis are moved to its ends: with L = 30 and last = 100, the bounds -20 and
  // 130 become 0 and 100.
  auto gridPoint = [&](int32_t i) {
    return model.TimeToBarClamped(ws_->TimeAxis.Get(std::clamp(i, 0, std::max(last, 0))));
  };
  ws_->View = {gridPoint(L - 50), gridPoint(L + 100)};
  const int32_t kept = DefaultSteps;
  // The step count is handed over through DefaultSteps. It can be put back right after the call,
  // because the click handler returns only when the run is over.
  DefaultSteps = Steps;
  SpeedButton1Click(true);
  DefaultSteps = kept;
  speed_button9_->setChecked(true);
  if (!StopRequested) SpeedButton9Click();
}

// ---------------------------------------------------------------------------------------------
// The stop test

void TTQV_NN_Window::ClearStopHistory() {
  if (ws_) ws_->ClearStopHistory();
}

// Forecasts the interval chosen in the combo box into the stop series and adds its correlations to
// the history. The bounds start at 1 and are held there, so an interval beginning at 0 is taken
// from bar 1.
void TTQV_NN_Window::RecordStopCorrelations() {
  if (!links_.Profile) return;
  int32_t from = 1, to = 1;
  links_.Profile->IntervalBars(static_cast<uint8_t>(combo_box2_->currentIndex()), 0, 0, 0, 0, from, to);
  CalculateViewForecast({std::max(from, 1), std::max(to, 1)}, SeriesNNStop, SeriesLinStop, false);
  int32_t first = 0, last = 0;
  const models::TFindDynamic& model = *links_.Model;
  // The forecast keeps its axis points to itself for this group, so they are worked out again.
  // Both calls must be given the same bars, or the correlations would cover points that were not
  // forecast.
  CoveringIndices(ws_->TimeAxis, model.BarTime(std::max(from, 1)), model.BarTime(std::max(to, 1)), first, last);
  ws_->AppendStopCorrelations(first, last);
}

void TTQV_NN_Window::FillStopCheckList() {
  // Clearing the list and setting the check marks would otherwise send signals while the list is
  // half filled.
  const QSignalBlocker block(check_list_box2_);
  check_list_box2_->clear();
  for (const auto& out : ws_->Outputs)
    for (int model = 0; model < 2; ++model) {
      // Giving the list as parent both inserts the item and hands over its ownership. The order,
      // net before linear model for each output, is that of the correlation grid's rows.
      auto* item = new QListWidgetItem(QString::fromStdString((model == 0 ? "NN " : "LIN ") + out->ShortName),
                                       check_list_box2_);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
      item->setForeground(foundation::BgrToQColor(model == 0 ? out->NNColor : out->LinColor));
    }
}

}  // namespace neuralnet
