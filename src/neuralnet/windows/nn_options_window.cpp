/*
 * Runs two modal dialogs over a net's settings. The options dialog fills its controls from a copy
 * of the options; a driver, activation or layer count outside its list leaves that list
 * unselected, and on OK the controls are laid over the copy again, so such values and fields
 * without a control survive. Topology edits go through a flag of their own, because they count
 * only when allowed and touched. The colour dialog works the other way round: a picked colour goes
 * straight into the caller's output, and rejecting the dialog writes the three saved colours back.
 */
#include "neuralnet/windows/nn_options_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/colour.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/net_outputs.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "platform/prompts.h"
#include "prices/windows/number_input.h"

namespace neuralnet {

namespace {

using foundation::MakeControl;

// The first item added to an empty combo box becomes current by itself, so the index is set last.
// A current of -1 then clears the selection, which Edited() takes as "keep the stored value".
QComboBox* Combo(QWidget* parent, const char* name, std::initializer_list<const char*> items, int current) {
  auto* c = MakeControl<QComboBox>(parent, name);
  for (const char* i : items) c->addItem(i);
  c->setCurrentIndex(current);
  return c;
}

// The range goes in before the value: a new spin box allows only 0 to 99 and would cut a larger
// value, such as 150 hidden units, to 99.
QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi, int value) {
  auto* s = MakeControl<QSpinBox>(parent, name);
  s->setRange(lo, hi);
  s->setValue(std::clamp(value, lo, hi));
  return s;
}

// A stored value outside the limits is moved to the nearer one before it is shown. A learning rate
// of 0.5 with limits 0.01 to 0.3 enters the field as 0.3.
prices::NumberInput* Number(QWidget* parent, const char* name, double lo, double hi, int decimals, double value) {
  return new prices::NumberInput(name, lo, hi, decimals, std::clamp(value, lo, hi), parent);
}

}  // namespace

TTQV_NN_Opt::TTQV_NN_Opt(const NetOptions& Current, bool TopologyAllowed, int32_t Inputs, int32_t Outputs,
                         QWidget* parent)
    : TCorvaFontForm(parent), current_(Current), allowed_(TopologyAllowed), inputs_(Inputs), outputs_(Outputs) {
  setObjectName("TQV_NN_Opt");
  setWindowTitle("Neural Net Options");
  // Refers into the caller's Current, not into current_, so it is good only during construction.
  const NeuralNetHeader& h = Current.Header;
  auto* layout = new QVBoxLayout(this);
  auto* pages = MakeControl<QTabWidget>(this, "PageControl1");
  layout->addWidget(pages, 1);

  // ---- Training ----
  auto* training = MakeControl<QWidget>(pages, "TabSheet1");
  auto* tv = new QHBoxLayout(training);
  auto* process = MakeControl<QGroupBox>(training, "GroupBox1", "Training Process");
  auto* pf = new QFormLayout(process);
  rate_ = Number(process, "NumInp1", 0.01, 0.3, 3, Current.Training.NNLearningRate);
  momentum_ = Number(process, "NumInp2", 0, 1, 3, Current.Training.NNMomentum);
  noise_ = Number(process, "NumInp3", 0, 0.1, 5, Current.Training.NNInputJitter);
  pf->addRow("Learning Rate", rate_);
  pf->addRow("Momentum", momentum_);
  pf->addRow("Noise", noise_);
  train_net_ = MakeControl<QCheckBox>(process, "CheckBox1", "Train Neural Net");
  train_net_->setChecked(h.TrainNet != 0);
  train_linear_ = MakeControl<QCheckBox>(process, "CheckBox2", "Train Simple Linear Model");
  train_linear_->setChecked(h.TrainLinear != 0);
  pf->addRow(train_net_);
  pf->addRow(train_linear_);
  driver_ = Combo(process, "ComboBox5", {"NN SubOptimization", "Simple Linear SubOptimization", "No SubOptimization"},
                  h.OrbDriver <= OrbDriverNone ? h.OrbDriver : -1);
  // Unlike the lists with a -1 case, an error kind other than 1 shows as the first item, and
  // Edited() then stores 0.
  error_kind_ = Combo(process, "ComboBox6", {"Minimize absolute Error", "Inversions Scheme"},
                      Current.ErrorKind == 1 ? 1 : 0);
  pf->addRow(driver_);
  pf->addRow(error_kind_);
  tv->addWidget(process);
  auto* activation = MakeControl<QGroupBox>(training, "GroupBox2", "Activation");
  auto* af = new QFormLayout(activation);
  const char* names[] = {"ComboBox1", "ComboBox2", "ComboBox3"};
  const char* captions[] = {"Layer 1-Layer 2", "Layer 2- Layer 3", "Layer 3- Layer 4( 4L)"};
  for (int i = 0; i < 3; ++i) {
    // One activation per gap between layers. The third gap exists only in a four-layer net, so its
    // label is kept for ShowLayers() to grey out with the list.
    const uint8_t kind = h.Activation[static_cast<size_t>(i)];
    activation_[i] = Combo(activation, names[i], {"Sigmoid", "Linear", "Sigmoid-Linear"}, kind <= 2 ? kind : -1);
    auto* label = new QLabel(captions[i], activation);
    af->addRow(label, activation_[i]);
    if (i == 2) activation3_label_ = label;
  }
  gain_ = Number(activation, "NumInp4", 0.01, 100, 4, Current.Training.NNSigmoidGain);
  af->addRow("Sigmoid Coof.=", gain_);
  tv->addWidget(activation);
  pages->addTab(training, "NN Training");

  // ---- Topology ----
  auto* topology = MakeControl<QWidget>(pages, "TabSheet2");
  auto* th = new QHBoxLayout(topology);
  auto* group = MakeControl<QGroupBox>(topology, "GroupBox3", "Topology");
  auto* gf = new QFormLayout(group);
  // The list index is the layer count less 3: 3 layers (one hidden) give index 0, 4 layers give 1.
  // Other counts select nothing.
  layers_ = Combo(group, "ComboBox4", {"1 Hidden Layer", "2 Hidden Layers"},
                  h.LayerCount == 3 || h.LayerCount == 4 ? h.LayerCount - 3 : -1);
  gf->addRow(layers_);
  // Both spin boxes start at 2, so a stored Hidden2 of 0 shows as 2. That display value reaches
  // the header only after a topology edit.
  hidden1_ = Spin(group, "SpinEdit1", 2, 10000, h.Hidden1);
  hidden2_ = Spin(group, "SpinEdit9", 2, 10000, h.Hidden2);
  gf->addRow("2nd Layer: Number of Hidden Units", hidden1_);
  hidden2_label_ = new QLabel("3rd Layer: Number of Hidden Units", group);
  gf->addRow(hidden2_label_, hidden2_);
  // Disabling the group also covers its children: ShowLayers() may enable the second hidden
  // layer's field, but a widget inside a disabled parent stays disabled.
  group->setEnabled(allowed_);
  if (!allowed_) group->setToolTip("The topology cannot change while the net trains or is locked");
  th->addWidget(group);
  picture_ = MakeControl<NNPaintBox>(topology, "PaintBox1");
  picture_->setMinimumSize(220, 160);
  // The callback reads the topology controls and not the stored header, so the picture follows
  // edits that are not yet confirmed. The layer list and both spin boxes must exist before the
  // first paint.
  picture_->Paint = [this](QPainter& p, const QRect& r) { PaintTopology(p, r); };
  th->addWidget(picture_, 1);
  pages->addTab(topology, "NN Topology");

  // ---- Advanced ----
  auto* advanced = MakeControl<QWidget>(pages, "TabSheet3");
  auto* av = new QVBoxLayout(advanced);
  auto* warning = new QLabel("Do not change these options !", advanced);
  warning->setStyleSheet("color: red; font-weight: bold;");
  av->addWidget(warning);
  auto* sub = MakeControl<QGroupBox>(advanced, "GroupBox4", "Suboptimization");
  auto* sf = new QFormLayout(sub);
  av_sum_ = Number(sub, "NumInp5", 0.001, 10, 3, Current.Orbs.OrbOptAvSum);
  shift_ratio_ = Number(sub, "NumInp6", 0.001, 10, 3, Current.Orbs.OrbShiftRatio);
  recalc_ = Spin(sub, "SpinEdit2", 100, 10000000, Current.Orbs.OrbRecalcSteps);
  sf->addRow("OrbOpt_AvSum", av_sum_);
  sf->addRow("Shift_orb_ratio", shift_ratio_);
  sf->addRow("Recalcualte_LR_After_Global_Step", recalc_);
  av->addWidget(sub);
  av->addStretch(1);
  pages->addTab(advanced, "NN Advanced Options");

  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(buttons.row);
  // Connected after the controls have their start values, since valueChanged also fires for values
  // set by code and would mark an untouched topology as changed. The combo's activated signal
  // fires only for the user's choice.
  connect(layers_, &QComboBox::activated, this, [this] { TopologyEdited(); });
  connect(hidden1_, &QSpinBox::valueChanged, this, [this] { TopologyEdited(); });
  connect(hidden2_, &QSpinBox::valueChanged, this, [this] { TopologyEdited(); });
  ShowLayers();
  loading_ = false;
  resize(560, 300);
  CompleteCreation();
}

// An unselected list (index -1) counts as one hidden layer here, so the second layer's controls
// are off for it too.
void TTQV_NN_Opt::ShowLayers() {
  const bool two = layers_->currentIndex() == 1;
  for (QWidget* w : {static_cast<QWidget*>(hidden2_), static_cast<QWidget*>(hidden2_label_),
                     static_cast<QWidget*>(activation_[2]), static_cast<QWidget*>(activation3_label_)})
    w->setEnabled(two);
}

// The flag is never taken back: going from 10 hidden units to 11 and back to 10 still counts as a
// change, and ShowNetOptions() reports it to its caller.
void TTQV_NN_Opt::TopologyEdited() {
  ShowLayers();
  if (loading_) return;
  if (allowed_) topology_changed_ = true;
  picture_->Invalidate();
}

// Starts from the copy taken at construction and overwrites only what has a control. It changes no
// state, so it can be called at any time before the window is destroyed.
NetOptions TTQV_NN_Opt::Edited() const {
  NetOptions o = current_;
  o.Training.NNLearningRate = rate_->Value();
  o.Training.NNMomentum = momentum_->Value();
  o.Training.NNInputJitter = noise_->Value();
  o.Training.NNSigmoidGain = gain_->Value();
  for (int i = 0; i < 3; ++i)
    if (activation_[i]->currentIndex() >= 0)
      o.Header.Activation[static_cast<size_t>(i)] = static_cast<uint8_t>(activation_[i]->currentIndex());
  o.Header.TrainNet = train_net_->isChecked() ? 1 : 0;
  o.Header.TrainLinear = train_linear_->isChecked() ? 1 : 0;
  if (driver_->currentIndex() >= 0) o.Header.OrbDriver = static_cast<uint8_t>(driver_->currentIndex());
  o.ErrorKind = error_kind_->currentIndex();
  // Without this test the limits of the spin boxes would leak into an untouched net: a stored
  // Hidden2 of 0 would come back as 2. Once one topology control was edited, both unit counts are
  // taken over.
  if (allowed_ && topology_changed_) {
    if (layers_->currentIndex() >= 0) o.Header.LayerCount = layers_->currentIndex() + 3;
    o.Header.Hidden1 = hidden1_->value();
    o.Header.Hidden2 = hidden2_->value();
  }
  o.Orbs.OrbOptAvSum = av_sum_->Value();
  o.Orbs.OrbShiftRatio = shift_ratio_->Value();
  o.Orbs.OrbRecalcSteps = recalc_->value();
  return o;
}

// Draws one column per layer, with the dots at the column's right edge. The column with the most
// units fills the height and the others shrink in proportion around the middle. The output column
// ignores that scale and has a fixed span.
void TTQV_NN_Opt::PaintTopology(QPainter& P, const QRect& R) const {
  P.fillRect(R, Qt::white);
  if (inputs_ <= 0) return;
  std::vector<int32_t> counts = {inputs_, hidden1_->value()};
  if (layers_->currentIndex() == 1) counts.push_back(hidden2_->value());
  counts.push_back(outputs_);
  // The maximum includes the outputs, although their own column is not scaled by it.
  const int32_t m = *std::max_element(counts.begin(), counts.end());
  const QRect box = R.adjusted(10, 10, -10, -10);
  const int cells = static_cast<int>(counts.size());
  const int cellWidth = box.width() / cells;
  QFont font("Arial");
  font.setPixelSize(10);
  P.setFont(font);
  int prevLow = 0, prevHigh = 0, prevX = 0;
  for (int c = 0; c < cells; ++c) {
    const int left = box.left() + c * cellWidth, right = left + cellWidth - 1;
    const int top = box.top(), bottom = box.bottom();
    const int32_t n = counts[static_cast<size_t>(c)];
    int low, high;
    // On a scale of 1 at the bottom to 100 at the top the outputs span 29 to 60, however many
    // there are.
    if (c == cells - 1) {
      low = foundation::ValueToPixel(bottom, top, 1, 100, 29);
      high = foundation::ValueToPixel(bottom, top, 1, 100, 60);
    } else {
      // With 21 inputs as the largest layer and a height of 200, 11 neurons get 200 * 10 / 20 =
      // 100 pixels, 50 on each side of the middle. The product is taken in 64 bits so that a large
      // unit count cannot overflow it.
      const int h = m > 1 ? static_cast<int>(static_cast<int64_t>(bottom - top) * (n - 1) / (m - 1)) : 0;
      const int mid = (top + bottom) / 2;
      low = mid + h / 2;
      high = mid - h / 2;
    }
    const char* unit = c == 0 ? " inputs" : (c == cells - 1 ? " outs" : " neurons");
    P.setPen(Qt::black);
    P.drawText(QRect(left, top + 5 - 10, cellWidth, 14), Qt::AlignCenter, QString::number(n) + unit);
    P.setPen(Qt::blue);
    P.setBrush(Qt::yellow);
    const int32_t shown = std::min<int32_t>(n, 200);  // a large layer is drawn as a band
    for (int32_t k = 1; k <= shown; ++k) {
      // A single dot has no range to spread over (1 to 1), so it goes midway between the ends.
      const int y = shown == 1 ? (low + high) / 2 : foundation::ValueToPixel(low, high, 1, shown, k);
      P.drawEllipse(QPoint(right, y), 2, 2);
    }
    // Only the outer ends of neighbouring columns are joined, as an outline of the connections.
    // The first column has no predecessor, so its zeroed prev values are not used.
    if (c > 0) {
      P.setPen(Qt::red);
      P.drawLine(prevX, prevLow, right, low);
      P.drawLine(prevX, prevHigh, right, high);
    }
    prevLow = low;
    prevHigh = high;
    prevX = right;
  }
}

// Options is written only after OK. TopologyChanged is cleared before the window runs, so a
// cancelled call leaves it false whatever the caller passed in.
bool ShowNetOptions(NetOptions& Options, bool TopologyAllowed, int32_t Inputs, int32_t Outputs, bool& TopologyChanged,
                    QWidget* parent) {
  TTQV_NN_Opt window(Options, TopologyAllowed, Inputs, Outputs, parent);
  if (parent) window.setFont(parent->font());
  foundation::PlaceNearCursor(&window, true, true);
  TopologyChanged = false;
  if (window.exec() != QDialog::Accepted) return false;
  Options = window.Edited();
  TopologyChanged = TopologyAllowed && window.TopologyChanged();
  return true;
}

// ---------------------------------------------------------------------------------------------
// The output's colours

TWWQV_NN_Out_Col::TWWQV_NN_Out_Col(TStockEventStruct& Output, QWidget* parent)
    : TCorvaFontForm(parent), output_(Output), saved_{Output.NNColor, Output.LinColor, Output.TargetColor} {
  setObjectName("WWQV_NN_Out_Col");
  setWindowTitle("NN Outputs Colors");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* captions[] = {"NN Results Line", "Linear Model Line", "Target Line"};
  const char* shapeNames[] = {"Shape1", "Shape2", "Shape3"};
  const char* buttonNames[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3"};
  // Row i stands for the same line colour in the captions, the swatches, the click handler's
  // array, saved_ and ShowColours(); the order must agree in all of them.
  for (int i = 0; i < 3; ++i) {
    shapes_[i] = MakeControl<QLabel>(this, shapeNames[i]);
    shapes_[i]->setFixedSize(40, 16);
    shapes_[i]->setAutoFillBackground(true);
    auto* pick = MakeControl<QToolButton>(this, buttonNames[i], "...");
    pick->setToolTip(QString("Choose the colour of the ") + captions[i]);
    grid->addWidget(new QLabel(captions[i], this), i, 0);
    grid->addWidget(shapes_[i], i, 1);
    grid->addWidget(pick, i, 2);
    connect(pick, &QToolButton::clicked, this, [this, i] {
      int32_t* colours[] = {&output_.NNColor, &output_.LinColor, &output_.TargetColor};
      // An empty result means no colour was picked, and the output keeps the one it has.
      if (const std::optional<QColor> c = platform::ChooseColour(foundation::BgrToQColor(*colours[i]))) {
        *colours[i] = foundation::QColorToBgr(*c);
        ShowColours();
      }
    });
  }
  layout->addLayout(grid);
  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn2", "BitBtn3");
  layout->addLayout(buttons.row);
  // The rejected signal also comes from Escape and from closing the window, so these restore the
  // colours like Cancel. The output is held by reference and must outlive the dialog.
  connect(this, &QDialog::rejected, this, [this] {
    output_.NNColor = saved_[0];
    output_.LinColor = saved_[1];
    output_.TargetColor = saved_[2];
  });
  ShowColours();
  CompleteCreation();
}

// Reads the colours from the output itself, so the swatches show what is stored now. The palette
// colour is visible only because the constructor turned on autoFillBackground for the labels.
void TWWQV_NN_Out_Col::ShowColours() {
  const int32_t colours[] = {output_.NNColor, output_.LinColor, output_.TargetColor};
  for (int i = 0; i < 3; ++i) {
    QPalette p = shapes_[i]->palette();
    p.setColor(QPalette::Window, foundation::BgrToQColor(colours[i]));
    shapes_[i]->setPalette(p);
  }
}

// An empty Caption keeps the window's own title. True means OK was pressed, even if no colour was
// changed.
bool ShowOutputColours(TStockEventStruct& Output, const QString& Caption, QWidget* parent) {
  TWWQV_NN_Out_Col window(Output, parent);
  if (!Caption.isEmpty()) window.setWindowTitle(Caption);
  if (parent) window.setFont(parent->font());
  foundation::PlaceNearCursor(&window, true, true);
  return window.exec() == QDialog::Accepted;
}

}  // namespace neuralnet
