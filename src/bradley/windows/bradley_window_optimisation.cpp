// The Bradley window's "Optimization" panel: the run that teaches the events their weights
// against the price target, its stop rules, the correlations of the training and the test part
// and their histories.

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "bradley/windows/bradley_window.h"
#include "foundation/axes.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "platform/message_loop.h"
#include "strategies/windows/chart_box.h"

namespace bradley {

using foundation::MissingValue;

namespace {

// The box of the correlation histories.
class CorrelationBox final : public QWidget {
 public:
  // The painting is handed in as a function, so the box needs no access to the window's histories.
  // The function refers to the window, which owns the box through its parents and so outlives it.
  CorrelationBox(QWidget* Parent, std::function<void(QPainter&, const QRect&)> Paint)
      : QWidget(Parent), paint_(std::move(Paint)) {
    setObjectName("PaintBox1");
    setMinimumHeight(90);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p, rect());
  }

 private:
  std::function<void(QPainter&, const QRect&)> paint_;
};

void SetButtonText(QPushButton* B, const char* Text, Qt::GlobalColor Colour) {
  B->setText(Text);
  foundation::SetTextColour(B, Colour);
}

}  // namespace

// The returned box is a child of the window, and the caller places it. The controls made here are
// read again by StartOrBreak and Correlations, so the panel must be built before either runs.
QWidget* TBradley_New_QV::BuildOptimisationPanel() {
  auto* box = foundation::MakeControl<QGroupBox>(this, "GroupBox4", "Optimization");
  target_box_ = foundation::MakeControl<QComboBox>(box, "ComboBoxPrice");
  // The position in this list is cast to OptimisationTarget, so the entries must keep the order of
  // that enumeration.
  target_box_->addItems({"Close", "Detrended Oscillator (W=50)"});
  stop_rule_ = foundation::MakeControl<QComboBox>(box, "ComboBox1");
  // The position matters here too: StartOrBreak treats index 1 as the correlation goal and passes
  // the index on to OptimisationStepLimit.
  stop_rule_->addItems({"After % steps", "Correlation reaches"});
  steps_ = foundation::MakeControl<QSpinBox>(box, "SpinEdit5");
  steps_->setRange(1000, MaxOptimisationSteps);
  steps_->setValue(50000);
  goal_ = foundation::MakeControl<QSpinBox>(box, "SpinEdit6");
  goal_->setRange(10, 99);
  goal_->setValue(75);
  steps_label_ = new QLabel("N Steps", box);
  goal_label_ = new QLabel("Correlation", box);
  start_ = foundation::MakeControl<QPushButton>(box, "BitBtnOpt");
  SetButtonText(start_, "Start", Qt::red);
  randomize_ = foundation::MakeControl<QPushButton>(box, "BitBtnRandomize", "Randomize");
  train_label_ = foundation::MakeControl<QLabel>(box, "Label7", "...");
  test_label_ = foundation::MakeControl<QLabel>(box, "Label12", "...");
  auto* history = foundation::MakeControl<QGroupBox>(box, "GroupBox5", "Correlation");
  correlation_box_ = new CorrelationBox(history, [this](QPainter& p, const QRect& r) {
    PaintCorrelations(p, r);
  });
  auto* historyLayout = new QVBoxLayout(history);
  historyLayout->setContentsMargins(2, 2, 2, 2);
  historyLayout->addWidget(correlation_box_);
  progress_ = foundation::MakeControl<QProgressBar>(box, "ProgressBar1");
  progress_->setRange(0, 100);
  progress_->setTextVisible(false);
  progress_->setMaximumHeight(8);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Target", box), 0, 0);
  grid->addWidget(target_box_, 0, 1, 1, 2);
  grid->addWidget(new QLabel("Stop criterious", box), 1, 0);
  grid->addWidget(stop_rule_, 1, 1, 1, 2);
  grid->addWidget(steps_label_, 2, 0);
  grid->addWidget(steps_, 2, 1);
  grid->addWidget(goal_label_, 3, 0);
  grid->addWidget(goal_, 3, 1);
  grid->addWidget(new QLabel("%", box), 3, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(randomize_);
  auto* layout = new QVBoxLayout(box);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->addWidget(train_label_);
  layout->addWidget(test_label_);
  layout->addWidget(history);
  layout->addWidget(progress_);
  connect(start_, &QPushButton::clicked, this, &TBradley_New_QV::StartOrBreak);
  connect(randomize_, &QPushButton::clicked, this, &TBradley_New_QV::Randomize);
  return box;
}

// The panel and the top panel take turns in the window. Hiding the panel also asks a running
// optimisation to stop.
void TBradley_New_QV::OptimisationToggled(bool Down) {
  if (Down) {
    optimisation_->show();
    top_panel_->hide();
    break_requested_ = false;
  } else {
    optimisation_->hide();
    top_panel_->show();
    // The loop in StartOrBreak reads this flag after its own message processing, so the run ends
    // once control is back there, not at this line.
    break_requested_ = true;
    for (int k = 0; k < 4; ++k) platform::ProcessMessagesNow();
  }
}

void TBradley_New_QV::Randomize() {
  if (!model_) return;
  // The count tells StartOrBreak that the weights have been prepared. A later Start therefore goes
  // on from the weights learned so far, and pressing Randomize begins anew.
  ++randomize_count_;
  ZeroEventWeights(*model_);
  training_history_.Clear();
  test_history_.Clear();
  // Without this, the correlation goal could end the next run at once on the result of the
  // previous weights.
  training_correlation_ = MissingValue;
}

void TBradley_New_QV::Correlations() {
  // The training end splits the points: with 1000 points and an end at 800, training covers 1 to
  // 800 and the test 801 to 1000. Without a profile all points are training and the test range
  // starts past the last one.
  const int32_t e = in_.Profile ? in_.Profile->TrainingEndBar() : model_->PointCount();
  const auto show = [](double C, QLabel* Label, const char* Text,
                       foundation::TCorvaDoubleList& History) {
    // A missing correlation clears the label and adds nothing to the history, so the two histories
    // can differ in length; PaintCorrelations checks for that.
    if (C == MissingValue) {
      Label->clear();
      return;
    }
    Label->setText(QString::fromStdString(Text + foundation::FormatFixed(C, 7, 2) + "%"));
    History.Add(C);
  };
  training_correlation_ = CorrelationPercent(*model_, target_, 1, e);
  show(training_correlation_, train_label_, "Corr. Optimize=", training_history_);
  test_correlation_ = CorrelationPercent(*model_, target_, e + 1, model_->PointCount());
  show(test_correlation_, test_label_, "Corr. Test=", test_history_);
}

// One button starts and stops. During a run the second click arrives through the loop's message
// processing, re-enters this method, sets the flag and returns; the outer call then leaves its
// loop.
void TBradley_New_QV::StartOrBreak() {
  if (!model_) return;
  if (optimizing_) {
    break_requested_ = true;
    return;
  }
  break_requested_ = false;
  correlation_box_->update();
  SetButtonText(start_, "Break", Qt::blue);
  // The user's value is kept and put back at the end. The large value must be set before
  // ApplyTermPanels, which brings the panels' settings into the model for the run.
  const int kept = use_last_->value();
  use_last_->setValue(1000000);
  ApplyTermPanels();
  if (randomize_count_ == 0) Randomize();
  // A combo box with nothing selected gives index -1, which is raised to the first target.
  target_ = TargetSeries(*in_.Dynamic, static_cast<OptimisationTarget>(std::max(target_box_->currentIndex(), 0)));
  optimizing_ = true;
  // The limit is fixed here, so changing the number of steps during a run has no effect on it,
  // while the stop rule and the goal are read anew at each step.
  const int32_t limit = OptimisationStepLimit(stop_rule_->currentIndex(), steps_->value());
  const int32_t refresh = OptimisationRefreshInterval(in_.Dynamic->Prices().Count());
  // The end is held at 1 or more so that StepPoint has a point to choose from.
  const int32_t e = in_.Profile ? std::max(in_.Profile->TrainingEndBar(), 1) : model_->PointCount();
  // The events that learn are those with a hit in the chart's visible range.
  status_->showMessage(QString::fromStdString(
      "Training up to the training end on the events with a hit between " +
      in_.Dynamic->TimeToTextPlain(first_time_, in_.Chart.Texts()) + " and " +
      in_.Dynamic->TimeToTextPlain(last_time_, in_.Chart.Texts())));
  foundation::RandomGenerator& random = in_.Random ? *in_.Random : own_random_;
  const intptr_t self = reinterpret_cast<intptr_t>(this);
  // The loop has no condition of its own and ends through the breaks below, so the clean-up after
  // it follows a stopped run as well as a finished one.
  for (int64_t k = 1;; ++k) {
    // One learning step at a random point of the training part; the test part stays out of the
    // choice, so its correlation shows how the weights do on other data.
    OptimizeStepAt(*model_, StepPoint(e, random.Unit()), target_, *in_.OrbFigure,
                   inverse_->isChecked());
    // Step 50 gives an early first read-out: with an interval of 400 the refreshes come at 50,
    // 400, 800 and so on. The resum message goes out before Correlations measures the model.
    if (k == 50 || k % refresh == 0) {
      foundation::BroadcastToForms(foundation::MsgBradleyModelChanged, foundation::BradleyResum, self);
      Correlations();
      correlation_box_->update();
      // The Edit Model grid shows the weights learned so far.
      if (edit_window_) edit_window_->Refresh();
    }
    platform::ProcessMessages();
    // Handlers run by the message processing can request the break or take the model away, so both
    // are checked before anything else is done.
    if (break_requested_ || !model_) break;
    optimisation_->setTitle(QString("Optimization, Step=%1").arg(k));
    if (k >= limit) break;
    // The correlation changes at the refreshes, not at each step. A value kept from an earlier run
    // counts until then: 80 against a goal of 75 ends a new run right after its first step, if no
    // refresh falls on it.
    if (stop_rule_->currentIndex() == 1 && training_correlation_ != MissingValue &&
        training_correlation_ >= goal_->value())
      break;
  }
  // The loop can end between two refreshes, so the model is summed and measured once more with the
  // last weights.
  foundation::BroadcastToForms(foundation::MsgBradleyModelChanged, foundation::BradleyResum, self);
  optimizing_ = false;
  optimisation_->setTitle("Optimization, Finished");
  Correlations();
  if (edit_window_) edit_window_->Refresh();
  SetButtonText(start_, "Start", Qt::red);
  use_last_->setValue(kept);
}

void TBradley_New_QV::PaintCorrelations(QPainter& Canvas, const QRect& Rect) {
  Canvas.fillRect(Rect, Qt::white);
  double lo = 0, hi = 0;
  training_history_.MinMax(lo, hi);
  // Fewer than three values, or values that are all equal, give no usable scale, and the box stays
  // white.
  if (training_history_.Count() < 3 || !(lo < hi)) return;
  // The test curve is drawn just when it has as many values as the training curve, since otherwise
  // the points of the two would not belong to the same refreshes.
  const bool both = test_history_.Count() == training_history_.Count();
  if (both) {
    double tlo = 0, thi = 0;
    test_history_.MinMax(tlo, thi);
    if (thi > tlo) {
      // Both curves share one scale: training from 10 to 60 and test from -20 to 30 give -20 to
      // 60.
      lo = std::min(lo, tlo);
      hi = std::max(hi, thi);
    }
  }
  const foundation::ScreenRect all{Rect.left(), Rect.top(), Rect.right(), Rect.bottom()};
  const foundation::ScreenRect plot = foundation::PercentRect0(all, 20, 5, 98, 90);
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.drawLine(plot.Left, plot.Top, plot.Left, plot.Bottom);
  Canvas.drawLine(plot.Left, plot.Bottom, plot.Right, plot.Bottom);
  Canvas.setPen(QPen(Qt::black, 2));
  training_history_.DrawLineScaled(Canvas, plot, lo, hi);
  if (both) {
    Canvas.setPen(QPen(Qt::red, 2));
    test_history_.DrawLineScaled(Canvas, plot, lo, hi);
  }
  Canvas.setPen(QPen(Qt::black, 1));
  // The axis takes the left fifth that the plot leaves free, with the same top and bottom
  // percentages, so that its values line up with the curves.
  foundation::DrawValueAxis(Canvas, foundation::PercentRect0(all, 1, 5, 20, 90), 0, lo, hi, "");
}

}  // namespace bradley
