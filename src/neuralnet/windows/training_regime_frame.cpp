/*
 * Edits the four fields of a training regime record as a frame inside another window. The controls
 * are the only state: SetRegime writes a record into them and GetRegime builds a new one from
 * them. A change of kind goes through ComboBox1Change, which shows the input belonging to that
 * kind and repaints the picture, itself drawn from GetRegime.
 */
#include "neuralnet/windows/training_regime_frame.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>

#include "foundation/screen_mapping.h"
#include "foundation/windows/draw_box.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/training_regime.h"
#include "prices/windows/number_input.h"

namespace neuralnet {

using foundation::MakeControl;

TFFr_Training_Regime::TFFr_Training_Regime(QWidget* parent) : QWidget(parent) {
  setObjectName("FFr_Training_Regime");
  auto* g = new QGridLayout(this);
  g->setContentsMargins(2, 2, 2, 2);
  g->addWidget(MakeControl<QLabel>(this, "Label1", "Kind"), 0, 0);
  combo_box1_ = MakeControl<QComboBox>(this, "ComboBox1");
  // The position of an item is the Kind stored in the record and compared with the Regime
  // constants, so the order must not change.
  combo_box1_->addItems({"All Price Bars", "Use Last %x Price Bars before LBC",
                         "Use Last %x Linear Distributed Price Bars before LBC", "Multiframe Training",
                         "Manually"});
  g->addWidget(combo_box1_, 0, 1);
  picture_ = new foundation::DrawBox("PaintBox1", this);
  picture_->setFixedSize(49, 24);
  g->addWidget(picture_, 0, 2);

  panel5_ = MakeControl<QWidget>(this, "Panel5");
  auto* p5 = new QHBoxLayout(panel5_);
  p5->setContentsMargins(0, 0, 0, 0);
  spin_edit1_ = MakeControl<QSpinBox>(panel5_, "SpinEdit1");
  // The spin box holds values to its range, so a record with 40 bars comes back from GetRegime
  // with 100.
  spin_edit1_->setRange(100, 10000000);
  spin_edit1_->setValue(100);
  p5->addWidget(MakeControl<QLabel>(panel5_, "Label2", "Use Last"));
  p5->addWidget(spin_edit1_);
  p5->addWidget(MakeControl<QLabel>(panel5_, "Label3", "Price Bars"));
  p5->addStretch(1);
  g->addWidget(panel5_, 1, 0, 1, 3);

  panel10_ = MakeControl<QWidget>(this, "Panel10");
  auto* p10 = new QHBoxLayout(panel10_);
  p10->setContentsMargins(0, 0, 0, 0);
  num_inp1_ = new prices::NumberInput("NumInp1", 2.0, 1000.0, 1, 2.0, panel10_);
  p10->addWidget(MakeControl<QLabel>(panel10_, "Label4", "Stock Market Memory"));
  p10->addWidget(num_inp1_);
  p10->addStretch(1);
  g->addWidget(panel10_, 2, 0, 1, 3);

  g->addWidget(MakeControl<QLabel>(this, "Label5", "Hidden Units"), 3, 0);
  spin_edit2_ = MakeControl<QSpinBox>(this, "SpinEdit2");
  spin_edit2_->setRange(1, 10000);
  spin_edit2_->setValue(32);
  g->addWidget(spin_edit2_, 3, 1);
  g->setColumnStretch(1, 1);

  // The picture reads the controls at each paint, so a change only has to ask for a repaint.
  // Hidden units are not passed to the drawing, which is why spin_edit2_ has no connection. The
  // rectangle must match the fixed size of 49 by 24.
  picture_->OnPaint = [this](QPainter& P, int, int) {
    const foundation::TrainingRegimeRecord r = GetRegime();
    TTrainingRegime shown;
    shown.RegimeKind = static_cast<uint8_t>(r.Kind);
    shown.RegimeBars = r.Bars;
    shown.Smoothing = r.StockMarketMemory;
    shown.Draw(P, foundation::ScreenRect{0, 0, 49, 24});
  };
  connect(combo_box1_, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(spin_edit1_, &QSpinBox::valueChanged, picture_, [this] { picture_->update(); });
  connect(num_inp1_, &prices::NumberInput::Changed, picture_, [this] { picture_->update(); });
  // Runs after the connections, so that the panels and the picture already follow this first
  // choice.
  combo_box1_->setCurrentIndex(1);
  ComboBox1Change();
}

// Hiding a panel keeps its value: GetRegime still returns the bars and the memory for kinds that
// do not show them.
void TFFr_Training_Regime::ComboBox1Change() {
  const int kind = combo_box1_->currentIndex();
  panel5_->setVisible(kind == RegimeLastBars || kind == RegimeLinearBars);
  panel10_->setVisible(kind == RegimeMultiframe);
  picture_->update();
}

void TFFr_Training_Regime::SetRegime(const foundation::TrainingRegimeRecord& Regime) {
  // Holds an unknown kind to the list so that an item stays selected: with five items, 7 becomes 4
  // and -3 becomes 0.
  combo_box1_->setCurrentIndex(std::clamp(Regime.Kind, 0, combo_box1_->count() - 1));
  spin_edit1_->setValue(Regime.Bars);
  num_inp1_->SetValue(Regime.StockMarketMemory);
  spin_edit2_->setValue(Regime.HiddenUnits);
  ComboBox1Change();
}

foundation::TrainingRegimeRecord TFFr_Training_Regime::GetRegime() const {
  foundation::TrainingRegimeRecord r;
  // currentIndex is -1 when no item is selected; that is returned as kind 0.
  r.Kind = std::max(0, combo_box1_->currentIndex());
  r.Bars = spin_edit1_->value();
  r.StockMarketMemory = num_inp1_->Value();
  r.HiddenUnits = spin_edit2_->value();
  return r;
}

}  // namespace neuralnet
