/*
 * Builds the modal dialog that moves the training end and the verifying share of a profile, and
 * shows how many bars fall into each interval. The constructor saves both starting values, then
 * connects the inputs so that an edit writes to the profile or its options at once. Each handler
 * ends in Refresh, which recounts the bars from the profile, decides whether OK is allowed and
 * repaints the strip. Since the profile is already changed when the dialog closes, accepting needs
 * no further step, while rejecting runs Restore to put the saved values back.
 */
#include "neuralnet/windows/intervals_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/colour.h"
#include "foundation/predictor_profile.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "prices/windows/number_input.h"

namespace neuralnet {

namespace {

using foundation::MakeControl;

// A colour square beside an interval's label.
QLabel* Swatch(QWidget* parent, const char* name) {
  auto* s = MakeControl<QLabel>(parent, name);
  s->setFixedSize(16, 16);
  // The colour that Paint sets is the palette's Window role, which shows on a plain label only
  // when the background is filled automatically.
  s->setAutoFillBackground(true);
  return s;
}

void Paint(QLabel* Swatch, int32_t Bgr) {
  QPalette p = Swatch->palette();
  p.setColor(QPalette::Window, foundation::BgrToQColor(Bgr));
  Swatch->setPalette(p);
}

// The number of price bars of the profile's prices.
int32_t PriceBars(const foundation::TPredictorProfile& Profile) {
  // A profile without a model, or a model without prices, counts as 0 bars, and that keeps the
  // Auto button disabled.
  const foundation::ModelGridView* model = Profile.Model();
  const foundation::PriceSeriesView* prices = model ? model->PriceSet() : nullptr;
  return prices ? prices->Count() : 0;
}

}  // namespace

// The two saved values are taken in the initialiser list, before any control exists that could
// change them. Profile and Options are kept as references, so both must outlive the dialog.
TWW_TestVerify::TWW_TestVerify(int32_t TestBars, int32_t MinVerifying, foundation::TPredictorProfile& Profile,
                               foundation::PredictorProfileOptions& Options, QWidget* parent)
    : TCorvaFontForm(parent),
      test_bars_(TestBars),
      min_verifying_(MinVerifying),
      profile_(Profile),
      options_(Options),
      saved_percent_(Options.VerifyingPercent),
      saved_end_(Profile.TrainingEnd()) {
  setObjectName("WW_TestVerify");
  setWindowTitle("Set Training/Verifying/Testing Intervals");
  auto* layout = new QVBoxLayout(this);

  auto* counts = new QGridLayout;
  auto* shape1 = Swatch(this, "Shape1");
  auto* shape2 = Swatch(this, "Shape2");
  auto* shape3 = Swatch(this, "Shape3");
  Paint(shape1, options_.TrainingColor());
  Paint(shape2, options_.VerifyingColor());
  Paint(shape3, options_.TestingColor());
  label1_ = MakeControl<QLabel>(this, "Label1", "Training");
  label2_ = MakeControl<QLabel>(this, "Label2", "Verifying");
  label3_ = MakeControl<QLabel>(this, "Label3", "Testing");
  counts->addWidget(shape1, 0, 0);
  counts->addWidget(label1_, 0, 1);
  counts->addWidget(shape2, 1, 0);
  counts->addWidget(label2_, 1, 1);
  counts->addWidget(shape3, 2, 0);
  counts->addWidget(label3_, 2, 1);
  layout->addLayout(counts);

  auto* edits = new QGridLayout;
  edits->addWidget(MakeControl<QLabel>(this, "Label13", "Verifying Interval"), 0, 0);
  spin_edit6_ = MakeControl<QSpinBox>(this, "SpinEdit6");
  spin_edit6_->setRange(0, 100);
  // Set before valueChanged is connected, so filling the box does not write to the options. A
  // stored share outside 0 to 100 is clamped in the box only.
  spin_edit6_->setValue(options_.VerifyingPercent);
  edits->addWidget(spin_edit6_, 0, 1);
  edits->addWidget(new QLabel("%", this), 0, 2);
  edits->addWidget(MakeControl<QLabel>(this, "Label5", "LBC Position"), 1, 0);
  const double percent = profile_.TrainingPercent();
  // While the profile has no training percent, the field starts at 100 instead of showing the
  // missing-value marker.
  num_inp1_ = new prices::NumberInput("NumInp1", 10.0, 100.0, 3,
                                      percent == foundation::MissingValue ? 100.0 : percent, this);
  edits->addWidget(num_inp1_, 1, 1);
  edits->addWidget(new QLabel("%", this), 1, 2);
  auto* apply = MakeControl<QPushButton>(this, "BitBtn3", "OK");
  bit_btn4_ = MakeControl<QPushButton>(this, "BitBtn4", "Auto");
  bit_btn4_->setToolTip("Reserve the last bars for testing");
  // Auto needs a test length and more than 1.2 times that many price bars, so some are left in
  // front of the test: 100 test bars need more than 120 bars.
  bit_btn4_->setEnabled(test_bars_ != -1 && test_bars_ * 1.2 < PriceBars(profile_));
  edits->addWidget(apply, 1, 3);
  edits->addWidget(bit_btn4_, 1, 4);
  layout->addLayout(edits);

  auto* group = MakeControl<QGroupBox>(this, "GroupBox1", "All Available Price Points");
  auto* gv = new QVBoxLayout(group);
  strip_ = MakeControl<NNPaintBox>(group, "PaintBox1");
  strip_->setFixedHeight(28);
  // The strip is drawn from the profile's current state at each repaint, so invalidating it is
  // enough to show a moved border.
  strip_->Paint = [this](QPainter& p, const QRect& r) {
    p.fillRect(r, Qt::white);
    profile_.DrawStrip(p, {r.left(), r.top(), r.right(), r.bottom()});
  };
  gv->addWidget(strip_);
  layout->addWidget(group);

  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  bit_btn1_ = buttons.ok;
  layout->addLayout(buttons.row);

  // The share has to be in the options before UpdateVerifyingEnd runs, and the recount in Refresh
  // comes after both.
  connect(spin_edit6_, &QSpinBox::valueChanged, this, [this](int Value) {
    options_.VerifyingPercent = Value;
    profile_.UpdateVerifyingEnd();
    Refresh();
  });
  // This OK sits beside the position field and only applies it; the dialog stays open. A typed
  // position reaches the profile here, not while typing.
  connect(apply, &QPushButton::clicked, this, [this] {
    profile_.SetTrainingPercent(num_inp1_->Value());
    profile_.UpdateVerifyingEnd();
    Refresh();
  });
  connect(bit_btn4_, &QPushButton::clicked, this, [this] {
    // Here the profile sets the training end from the bar count, so the percent is read back to
    // keep the field in step. If it is missing, the field keeps its old number.
    profile_.SetTestingLastBars(test_bars_);
    const double at = profile_.TrainingPercent();
    if (at != foundation::MissingValue) num_inp1_->SetValue(at);
    Refresh();
  });
  // Bound to rejected rather than to a button, so Escape and closing the window also restore the
  // values.
  connect(this, &QDialog::rejected, this, [this] { Restore(); });
  resize(420, 230);
  // Must follow the creation of the labels, OK button and strip, whose pointers have no initial
  // value. It can disable OK from the start if the verifying interval is already too short.
  Refresh();
  CompleteCreation();
}

void TWW_TestVerify::Refresh() {
  const int32_t verifying = profile_.CountBarsIn(foundation::IntervalVerifying);
  label1_->setText(QString::number(profile_.CountBarsIn(foundation::IntervalTraining)) + " Training Points");
  label2_->setText(QString::number(verifying) + " Verifying Points");
  label3_->setText(QString::number(profile_.CountBarsIn(foundation::IntervalTesting)) + " Testing Points");
  // With a minimum of 50, 49 verifying bars are short and 50 are enough. A minimum of -1 switches
  // the check off, so OK stays enabled and the label keeps its plain look.
  verifying_short_ = min_verifying_ != -1 && verifying < min_verifying_;
  if (min_verifying_ != -1) {
    QFont f = label2_->font();
    f.setBold(true);
    f.setUnderline(verifying_short_);
    label2_->setFont(f);
    foundation::SetTextColour(label2_, verifying_short_ ? Qt::red : Qt::black);
    label2_->setToolTip(verifying_short_ ? QString("At least %1 verifying points are needed").arg(min_verifying_)
                                         : QString());
  }
  bit_btn1_->setEnabled(!verifying_short_);
  strip_->Invalidate();
}

// Both saved values go back before UpdateVerifyingEnd, so the verifying end is worked out from the
// restored pair and not from a mix of old and new.
void TWW_TestVerify::Restore() {
  options_.VerifyingPercent = saved_percent_;
  profile_.SetTrainingEnd(saved_end_);
  profile_.UpdateVerifyingEnd();
}

// Blocks until the dialog closes. A true result means the profile and options already hold the new
// values, so the caller has nothing to copy.
bool ShowIntervalsDialog(int32_t TestBars, int32_t MinVerifying, foundation::TPredictorProfile& Profile,
                         foundation::PredictorProfileOptions& Options, QWidget* parent) {
  TWW_TestVerify dialog(TestBars, MinVerifying, Profile, Options, parent);
  if (parent) dialog.setFont(parent->font());
  foundation::PlaceNearCursor(&dialog, true, true);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace neuralnet
