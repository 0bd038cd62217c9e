/*
 * Shows the running profit of another window's computation and can stop it. On the training side,
 * ReportTrainingProfit looks up the window's inspector, recalculates the forecast when a report is
 * due, stores the profit in the inspector's owner record and then broadcasts a message. The
 * inspector recognises its owner by the address in that message, adds a line and calls the owner's
 * Stop if the limit is reached. A shared list of inspectors, kept by constructor and destructor,
 * makes the lookup possible.
 */
#include "neuralnet/windows/auto_break_inspector.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <vector>

#include "foundation/message_codes.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/neural_net.h"
#include "neuralnet/windows/nn_window.h"

namespace neuralnet {

using foundation::MakeControl;

namespace {
// The open inspectors: the training asks at every step, so the answer must be cheap.
std::vector<TWBRD_Auto*>& OpenInspectors() {
  // A local static is built on first use, so it exists before the first inspector registers. The
  // pointers do not own the inspectors.
  static std::vector<TWBRD_Auto*> open;
  return open;
}
}  // namespace

// Settings is held by reference and written by the Ok button, so it has to outlive the inspector.
// Owner is taken over by value.
TWBRD_Auto::TWBRD_Auto(AutoBreakOwner Owner, AutoBreakSettings& Settings, QWidget* parent)
    : foundation::TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      owner_(std::move(Owner)),
      settings_(Settings) {
  setObjectName("WBRD_Auto");
  setWindowTitle(AutoBreakCaption);
  // Closing deletes the object, so pointers to an inspector should not be kept past its close.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(330, 300);
  auto* column = new QVBoxLayout(this);
  label1_ = MakeControl<QLabel>(this, "Label1", "Model profit");
  label1_->setAlignment(Qt::AlignCenter);
  list_box1_ = MakeControl<QListWidget>(this, "ListBox1");
  // A fixed-pitch font keeps the characters of successive report lines under each other.
  QFont fixed = list_box1_->font();
  fixed.setFamily("Courier New");
  fixed.setStyleHint(QFont::TypeWriter);
  list_box1_->setFont(fixed);
  column->addWidget(label1_);
  column->addWidget(list_box1_, 1);

  auto* panel1 = MakeControl<QWidget>(this, "Panel1");
  auto* rows = new QVBoxLayout(panel1);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* row1 = new QHBoxLayout;
  label2_ = MakeControl<QLabel>(panel1, "Label2", "Recalculate after");
  long_edit_mask1_ = MakeControl<QSpinBox>(panel1, "LongEditMask1");
  long_edit_mask1_->setRange(MinRecalcAfter, MaxRecalcAfter);
  long_edit_mask1_->setToolTip("Training steps between two reports");
  bit_btn1_ = MakeControl<QPushButton>(panel1, "BitBtn1", "Ok");
  bit_btn1_->setToolTip("Take the number of steps");
  bit_btn2_ = MakeControl<QPushButton>(panel1, "BitBtn2", "Clear");
  bit_btn2_->setToolTip("Empty the list");
  row1->addWidget(label2_);
  row1->addWidget(long_edit_mask1_);
  row1->addWidget(bit_btn1_);
  row1->addWidget(bit_btn2_);
  rows->addLayout(row1);
  auto* row2 = new QHBoxLayout;
  check_box1_ = MakeControl<QCheckBox>(panel1, "CheckBox1", "Auto Break");
  check_box1_->setToolTip("Stop the computation when the profit reaches the limit");
  panel2_ = MakeControl<QWidget>(panel1, "Panel2");
  auto* limit = new QHBoxLayout(panel2_);
  limit->setContentsMargins(0, 0, 0, 0);
  label3_ = MakeControl<QLabel>(panel2_, "Label3", "Break if profit>");
  spin_edit1_ = MakeControl<QSpinBox>(panel2_, "SpinEdit1");
  spin_edit1_->setRange(1, 10000);
  spin_edit1_->setValue(DefaultBreakProfit);
  label4_ = MakeControl<QLabel>(panel2_, "Label4", "%");
  limit->addWidget(label3_);
  limit->addWidget(spin_edit1_);
  limit->addWidget(label4_);
  // The limit appears once the check box is ticked; Report ignores the limit until then.
  panel2_->hide();
  row2->addWidget(check_box1_);
  row2->addWidget(panel2_, 1);
  row2->addStretch(0);
  rows->addLayout(row2);
  column->addWidget(panel1);

  connect(bit_btn1_, &QPushButton::clicked, this, [this] {
    // A typed number takes effect here, not while it is edited. The broadcast carries 100, and
    // OnMessage reloads the box for 10 alone, so inspectors do not react to this one.
    settings_.RecalcAfter = long_edit_mask1_->value();
    foundation::BroadcastToForms(foundation::MsgAutoBreakRefresh, 100, 0);
  });
  connect(bit_btn2_, &QPushButton::clicked, list_box1_, &QListWidget::clear);
  connect(check_box1_, &QCheckBox::clicked, panel2_, [this] { panel2_->setVisible(check_box1_->isChecked()); });
  // Covers an owner that is destroyed without sending MsgAutoBreakClose.
  if (owner_.Window) connect(owner_.Window.data(), &QObject::destroyed, this, &QWidget::close);
  OpenInspectors().push_back(this);
  CompleteCreation();
}

// Without this the lookup would return a dangling pointer at the next training step.
TWBRD_Auto::~TWBRD_Auto() { std::erase(OpenInspectors(), this); }

// The captions set here replace those of the constructor at every show, so a changed caption has
// to be changed here. The step count is reloaded as well, since the settings may have changed in
// between.
void TWBRD_Auto::showEvent(QShowEvent* e) {
  label1_->setText("Доходность модели");
  label2_->setText("Пересчет после");
  bit_btn1_->setText("Ok");
  bit_btn2_->setText("Очистка");
  check_box1_->setText("Auto Stop");
  label3_->setText("Прервать при доходности>");
  label4_->setText("%");
  long_edit_mask1_->setValue(settings_.RecalcAfter);
  foundation::TCorvaFontForm::showEvent(e);
}

void TWBRD_Auto::OnMessage(int msg, int wparam, intptr_t lparam) {
  // Broadcasts reach the other inspectors too. Close and profit messages are therefore tested
  // against the owner's address, while refresh and clear apply to each inspector. Once the owner
  // is gone the QPointer is null and nothing matches.
  const bool mine = owner_.Window && lparam == reinterpret_cast<intptr_t>(owner_.Window.data());
  switch (msg) {
    case foundation::MsgAutoBreakClose:
      if (mine) close();
      break;
    case foundation::MsgAutoBreakRefresh:
      if (wparam == 10) long_edit_mask1_->setValue(settings_.RecalcAfter);
      break;
    case foundation::MsgAutoBreakClear:
      list_box1_->clear();
      break;
    case foundation::MsgAutoBreakProfit:
      if (mine) Report();
      break;
    default:
      break;
  }
}

// Expects owner_.Profit to be set already, because the message carries no number.
void TWBRD_Auto::Report() {
  const std::string caption = owner_.Caption ? owner_.Caption() : std::string();
  list_box1_->addItem(QString::fromStdString(AutoBreakReportLine(caption, owner_.Profit)));
  // Making the new line current scrolls the list down to it.
  list_box1_->setCurrentRow(list_box1_->count() - 1);
  if (check_box1_->isChecked() && AutoBreakLimitReached(owner_.Profit, spin_edit1_->value())) {
    if (owner_.Stop) owner_.Stop();
    QApplication::beep();
  }
}

TWBRD_Auto* AutoBreakInspectorOf(const QObject* Owner) {
  // A null Owner would otherwise match an inspector whose own window has been destroyed, as its
  // QPointer is null too.
  if (!Owner) return nullptr;
  // A closed inspector stays in the list until Qt's deferred delete runs; the hidden test keeps it
  // from being found in that time.
  for (TWBRD_Auto* inspector : OpenInspectors())
    if (inspector->Owner().Window == Owner && !inspector->isHidden()) return inspector;
  return nullptr;
}

// If the owner already has a visible inspector, the Owner and Settings passed in are dropped and
// the existing ones stay in use.
TWBRD_Auto* ShowAutoBreakInspector(QWidget* Parent, AutoBreakOwner Owner, AutoBreakSettings& Settings) {
  TWBRD_Auto* inspector = AutoBreakInspectorOf(Owner.Window.data());
  if (!inspector) {
    inspector = new TWBRD_Auto(std::move(Owner), Settings, Parent);
    if (Parent) inspector->setFont(Parent->font());
  }
  inspector->show();
  inspector->raise();
  return inspector;
}

AutoBreakOwner NeuralNetOwner(TTQV_NN_Window& Window) {
  // The callbacks capture a QPointer rather than the reference, so after the window is destroyed
  // the caption is empty and Stop does nothing.
  QPointer<TTQV_NN_Window> w(&Window);
  AutoBreakOwner owner;
  owner.Window = &Window;
  owner.Caption = [w] { return w ? w->window()->windowTitle().toStdString() : std::string(); };
  owner.Stop = [w] {
    if (w) w->SpeedButton2Click();
  };
  return owner;
}

void AskForAutoBreakInspector(TTQV_NN_Window& Window) {
  foundation::BroadcastToForms(foundation::MsgShowBreakInspector, 0, reinterpret_cast<intptr_t>(&Window));
}

void ReportTrainingProfit(TTQV_NN_Window& Window, int64_t Step) {
  TWBRD_Auto* inspector = AutoBreakInspectorOf(&Window);
  // These two cheap tests come before the forecast, so a training run without an inspector, or
  // between two due steps, does not pay for it.
  if (!inspector || !AutoBreakReportDue(Step, inspector->Settings().RecalcAfter)) return;
  NNWorkspace& ws = Window.Workspace();
  // The profit is taken from the view's forecast, so that has to be recalculated with the current
  // net first.
  Window.CalculateViewForecast(ws.View, SeriesNNView, SeriesLinView, true);
  const std::optional<double> profit = ViewSignalProfit(ws, ws.Net->Header.TrainNet != 0);
  // Without a profit value the step is passed over and the list gets no line.
  if (!profit) return;
  // Has to precede the broadcast: Report reads the profit from this record.
  inspector->Owner().Profit = *profit;
  foundation::BroadcastToForms(foundation::MsgAutoBreakProfit, 0, reinterpret_cast<intptr_t>(&Window));
}

}  // namespace neuralnet
