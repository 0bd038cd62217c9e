/*
 * Builds and runs the control panel of one group of terms: a header, a weight display, a use box,
 * a view box and a slider with two step buttons. The slider has 1001 positions, and two conversion
 * functions map them to the weight range given at construction. SetParam loads a state without
 * raising signals and GetParam reads it back from the controls, while user actions go to
 * BoxClicked and SliderMoved.
 */
#include "bradley/windows/term_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QSlider>
#include <QToolButton>

#include "foundation/colour.h"
#include "foundation/screen_mapping.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/window_builder.h"

namespace bradley {

int32_t TermColor(int32_t Group) {
  static constexpr int32_t colours[5] = {foundation::Rgb(255, 172, 173), foundation::Rgb(171, 172, 255),
                                         foundation::Rgb(171, 255, 170), foundation::Rgb(0, 255, 255),
                                         foundation::Rgb(255, 255, 0)};
  // Groups repeat after five colours. Adding 5 handles negative numbers, whose remainder is
  // negative in C++: group -1 gives -1, then 4, the last colour.
  return colours[((Group % 5) + 5) % 5];
}

// Maps Min to 0 and Max to 1000 in a straight line: with a range of -1 to 1, weight 0 is position
// 500. Min and Max must differ.
int32_t WeightToPosition(double Weight, double Min, double Max) {
  return foundation::ValueToPixel(0, 1000, Min, Max, Weight);
}

// The reverse mapping: in the range -1 to 1, position 750 gives 0.5 and one step is worth 0.002.
double PositionToWeight(int32_t Position, double Min, double Max) {
  return static_cast<double>(foundation::LinearInterp(Min, Max, 0, 1000, Position));
}

TTermPanel::TTermPanel(QWidget* ScrollBox, int32_t Group, const std::string& Header, double Min,
                       double Max)
    : QObject(ScrollBox), group_(Group), color_(TermColor(Group)), min_(Min), max_(Max) {
  panel_ = new QFrame(ScrollBox);
  panel_->setObjectName(QString("Panel1_%1").arg(Group));
  panel_->setFixedHeight(80);
  panel_->setMinimumWidth(266);
  panel_->setFrameShape(QFrame::StyledPanel);
  // Without this the frame would not paint the group colour set in the palette below.
  panel_->setAutoFillBackground(true);
  QPalette pal = panel_->palette();
  pal.setColor(QPalette::Window, foundation::BgrToQColor(color_));
  panel_->setPalette(pal);

  info_ = foundation::MakeControl<QLabel>(panel_, "InfoPanel", QString::fromStdString(Header));
  info_->setGeometry(3, 4, 258, 22);
  info_->setFrameShape(QFrame::Panel);
  // The indent keeps the header clear of the symbol and the view box, which lie on this label and
  // end at about 37 pixels.
  info_->setIndent(40);
  value_ = foundation::MakeControl<QLabel>(panel_, "ValuePanel");
  value_->setGeometry(3, 28, 258, 21);
  value_->setFrameShape(QFrame::Panel);
  value_->setIndent(24);
  slider_ = foundation::MakeControl<QSlider>(panel_, "ScrollBar1");
  slider_->setOrientation(Qt::Horizontal);
  slider_->setRange(0, 1000);
  slider_->setGeometry(31, 52, 230, 23);
  use_ = foundation::MakeControl<QCheckBox>(panel_, "CheckBox1");
  use_->setGeometry(19, 54, 17, 17);
  view_ = foundation::MakeControl<QCheckBox>(info_, "CheckBoxView");
  view_->setGeometry(20, 3, 17, 17);
  shape_ = foundation::MakeControl<QLabel>(value_, "Shape1");
  shape_->setGeometry(3, 1, 18, 18);
  shape_->setStyleSheet("QLabel { background: red; border-radius: 9px; }");
  shape_->hide();
  auto* imageView = foundation::MakeControl<QLabel>(info_, "ImageView");
  imageView->setGeometry(2, 3, 16, 16);
  imageView->setText(QStringLiteral("\u25CE"));
  auto* imageSum = foundation::MakeControl<QLabel>(panel_, "ImageSum");
  imageSum->setGeometry(1, 54, 16, 16);
  imageSum->setText(QStringLiteral("\u03A3"));
  QFont arrows("Arial");
  arrows.setPixelSize(13);
  arrows.setBold(true);
  up_ = foundation::MakeControl<QToolButton>(value_, "BitBtnUp", ">>");
  down_ = foundation::MakeControl<QToolButton>(value_, "BitBtnDown", "<<");
  for (QToolButton* b : {up_, down_}) {
    b->setFont(arrows);
    b->setFixedSize(18, 18);
  }
  foundation::SetTextColour(up_, Qt::red);
  foundation::SetTextColour(down_, Qt::blue);
  // Positions count from the left edge of the 258-pixel value label: the 18-pixel buttons start at
  // 237 and 218 and so sit side by side at its right end.
  up_->move(258 - 21, 1);
  down_->move(258 - 40, 1);
  if (ScrollBox->layout()) ScrollBox->layout()->addWidget(panel_);
  panel_->show();

  // clicked is raised by the user but not by setChecked, so SetParam does not reach BoxClicked.
  // The slider's valueChanged also fires for changes made in code, which lets the step buttons go
  // through SliderMoved.
  connect(use_, &QCheckBox::clicked, this, &TTermPanel::BoxClicked);
  connect(view_, &QCheckBox::clicked, this, &TTermPanel::BoxClicked);
  connect(slider_, &QSlider::valueChanged, this, &TTermPanel::SliderMoved);
  connect(up_, &QToolButton::clicked, this, [this] {
    if (slider_->value() < 1000) slider_->setValue(slider_->value() + 1);
  });
  connect(down_, &QToolButton::clicked, this, [this] {
    if (slider_->value() > 0) slider_->setValue(slider_->value() - 1);
  });
}

// The frame is a child of the scroll box, which may have deleted it first; the pointer is then
// null and the delete does nothing.
TTermPanel::~TTermPanel() { delete panel_.data(); }

void TTermPanel::SetParam(bool Use, double Weight) {
  // Holds back valueChanged until the end of the method, so loading a weight is not taken for a
  // user's move.
  const QSignalBlocker quietUse(use_), quietSlider(slider_);
  use_->setChecked(Use);
  slider_->setValue(WeightToPosition(Weight, min_, max_));
  weight_ = Weight;
  ShowWeight(Weight);
}

void TTermPanel::GetParam(bool& Use, double& Weight) {
  Use = use_->isChecked();
  // Reads the weight from the slider, so it comes back in whole steps: in the range 0 to 1, a
  // weight of 0.12345 loaded by SetParam sits at position 123 and returns as 0.123.
  weight_ = PositionToWeight(slider_->value(), min_, max_);
  Weight = weight_;
}

void TTermPanel::ShowWeight(double Weight) {
  // The red dot marks a negative weight; zero and above hide it.
  shape_->setVisible(Weight < 0);
  value_->setText(QString::fromStdString("Weight = " + foundation::FormatGeneral(Weight)));
}

void TTermPanel::ShowSlider(bool Shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{slider_, up_, down_}) w->setVisible(Shown);
}

// isHidden looks at the slider's own state; isVisible would also be false whenever a parent is not
// on screen.
bool TTermPanel::SliderShown() const { return !slider_->isHidden(); }

}  // namespace bradley
