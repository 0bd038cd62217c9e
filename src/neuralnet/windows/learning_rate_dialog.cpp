/*
 * Lets the user choose a learning rate with a slider or one of four ready-rate buttons. The
 * slider's integer position is the single store of the choice: the buttons move it, its change
 * signal refreshes the caption, and Rate() converts it back. ShowLearningRateDialog runs the
 * dialog modally and writes the caller's rate only on acceptance.
 */
#include "neuralnet/windows/learning_rate_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"

namespace neuralnet {

// Positions are thousandths: 0.05 gives 10 + 40 = 50. Rounding before the cast keeps a product
// such as 39.9999 from falling to 39, and a rate of 0.5 is clamped from 500 to 300.
int LearningRatePosition(double Rate) {
  return std::clamp(10 + static_cast<int>(std::lround((Rate - 0.01) * 290 / 0.29)), 10, 300);
}

double LearningRateAt(int Position) { return 0.01 + 0.29 * (Position - 10) / 290.0; }

TWWQV_NN_Opt_LR::TWWQV_NN_Opt_LR(double Rate, QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName("WWQV_NN_Opt_LR");
  setWindowTitle("Learning Rate");
  auto* layout = new QVBoxLayout(this);
  panel1_ = foundation::MakeControl<QLabel>(this, "Panel1");
  panel1_->setAlignment(Qt::AlignCenter);
  panel1_->setFrameShape(QFrame::Panel);
  layout->addWidget(panel1_);
  track_bar1_ = foundation::MakeControl<QSlider>(this, "TrackBar1");
  track_bar1_->setOrientation(Qt::Horizontal);
  track_bar1_->setRange(10, 300);
  // Ticks at the ready rates 0.05, 0.1 and 0.2.
  track_bar1_->setTickPosition(QSlider::TicksBelow);
  track_bar1_->setTickInterval(50);
  layout->addWidget(track_bar1_);
  auto* ready = new QHBoxLayout;
  const struct {
    const char* name;
    const char* caption;
    double rate;
  } rates[] = {{"Button1", "Fast", 0.2}, {"Button2", "Regular", 0.1}, {"Button3", "Smooth", 0.05},
               {"Button4", "Gentle", 0.01}};
  for (const auto& r : rates) {
    auto* b = foundation::MakeControl<QPushButton>(this, r.name, r.caption);
    // The rate is copied into the handler because the table is gone once the constructor returns.
    connect(b, &QPushButton::clicked, this, [this, rate = r.rate] { track_bar1_->setValue(LearningRatePosition(rate)); });
    ready->addWidget(b);
  }
  layout->addLayout(ready);
  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(buttons.row);
  auto show = [this] {
    char text[32];
    std::snprintf(text, sizeof text, "%5.3f", this->Rate());
    panel1_->setText(QStringLiteral("Learning Rate=") + QString::fromLatin1(text));
  };
  connect(track_bar1_, &QSlider::valueChanged, this, show);
  track_bar1_->setValue(LearningRatePosition(Rate));
  // Called by hand because a rate of 0.01 leaves the slider at its minimum, 10, and then no change
  // signal comes.
  show();
  resize(320, 130);
  CompleteCreation();
}

double TWWQV_NN_Opt_LR::Rate() const { return LearningRateAt(track_bar1_->value()); }

bool ShowLearningRateDialog(double& Rate, QWidget* parent) {
  TWWQV_NN_Opt_LR dialog(Rate, parent);
  if (parent) dialog.setFont(parent->font());
  foundation::PlaceNearCursor(&dialog, true, true);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The rate comes back in whole thousandths, so 0.1234 returns as 0.123 even if the slider was
  // not touched.
  Rate = dialog.Rate();
  return true;
}

}  // namespace neuralnet
