#include "events/windows/orb_figure_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "events/orb_strength.h"
#include "foundation/axes.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"

namespace events {

namespace {

constexpr double kCurveOrb = 10;
constexpr int32_t kRed = 0x0000FF;  // blue-green-red values
constexpr int32_t kBlue = 0xFF0000;

// The paint box calls its dialog back to draw.
class OrbFigurePaintBox : public QWidget {
 public:
  OrbFigurePaintBox(TDD_OrbisFigure* dialog) : QWidget(dialog), dialog_(dialog) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    dialog_->PaintBox1Paint(canvas, width(), height());
  }

 private:
  TDD_OrbisFigure* dialog_;
};

}  // namespace

TDD_OrbisFigure::TDD_OrbisFigure(const chartdata::OrbFigureRecord& Value, QWidget* parent)
    : TCorvaFontForm(parent), exp_eq_zero_(Value.OrbFigureExpEqZero) {
  setObjectName("DD_OrbisFigure");
  setWindowTitle("Orb Figure");

  paint_box_ = new OrbFigurePaintBox(this);
  paint_box_->setObjectName("PaintBox1");
  paint_box_->setFixedSize(409, 296);

  shape_label_ = foundation::MakeControl<QLabel>(this, "Label1", "Kind");
  shape_box_ = foundation::MakeControl<QComboBox>(this, "ComboBox1");
  for (const char* name : OrbShapeNames) shape_box_->addItem(QString::fromLatin1(name));
  steepness_label_ = foundation::MakeControl<QLabel>(this, "Label2", "Sigmoid Coof=");
  steepness_input_ = foundation::MakeControl<QDoubleSpinBox>(this, "NumInp1");
  steepness_input_->setDecimals(2);
  steepness_input_->setRange(1, 10);
  steepness_input_->setSingleStep(0.1);
  apply_button_ = foundation::MakeControl<QPushButton>(this, "BitBtn3", "OK");
  exp_eq_zero_check_ = foundation::MakeControl<QCheckBox>(this, "CheckBox1", "Strength(Orb)=0");

  auto* fields = new QGridLayout;
  fields->addWidget(shape_label_, 0, 0);
  fields->addWidget(shape_box_, 0, 1, 1, 2);
  fields->addWidget(steepness_label_, 1, 0);
  fields->addWidget(steepness_input_, 1, 1);
  fields->addWidget(apply_button_, 1, 2);
  fields->addWidget(exp_eq_zero_check_, 2, 1, 1, 2);

  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(paint_box_, 0, Qt::AlignHCenter);
  layout->addLayout(fields);
  layout->addStretch(1);
  layout->addLayout(buttons.row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  resize(424, 446);

  steepness_timer_ = new QTimer(this);
  steepness_timer_->setObjectName("Timer1");
  steepness_timer_->setInterval(300);

  // Form creation: the controls show the settings.
  shape_box_->setCurrentIndex(std::clamp<int>(Value.OrbFigureKind, 0, NumOrbShapes - 1));
  steepness_input_->setValue(Value.OrbFigureExpCoef);
  exp_eq_zero_check_->setChecked(Value.OrbFigureExpEqZero);
  FillCurves();
  Timer1Timer();

  connect(shape_box_, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Click(); });
  connect(exp_eq_zero_check_, &QCheckBox::clicked, this, [this] { ApplyExpEqZero(); });
  connect(apply_button_, &QPushButton::clicked, this, [this] { ApplyExpEqZero(); });
  connect(steepness_timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  steepness_timer_->start();
  CompleteCreation();
}

void TDD_OrbisFigure::FillCurves() {
  const int chosen = std::max(0, shape_box_->currentIndex());
  shapes_[0] = chosen;
  int next = 1;
  for (int s = 0; s <= OrbShapeMexicanHat && next < 5; ++s)
    if (s != chosen) shapes_[next++] = s;
  const double k = steepness_input_->value();
  for (int c = 0; c < 5; ++c) {
    foundation::TCorvaDoubleList& curve = curves_[c];
    curve.Clear();
    for (int i = -100; i <= 100; ++i)
      curve.Add(
          OrbStrength(static_cast<uint8_t>(shapes_[c]), kCurveOrb, 0, k, i / 10.0, exp_eq_zero_));
  }
}

void TDD_OrbisFigure::ComboBox1Click() {
  FillCurves();
  paint_box_->update();
}

void TDD_OrbisFigure::ApplyExpEqZero() {
  exp_eq_zero_ = exp_eq_zero_check_->isChecked();
  FillCurves();
  paint_box_->update();
}

void TDD_OrbisFigure::Timer1Timer() {
  const bool steep = OrbShapeUsesSteepness(shape_box_->currentIndex());
  steepness_label_->setEnabled(steep);
  steepness_input_->setEnabled(steepness_label_->isEnabled());
  exp_eq_zero_check_->setEnabled(steepness_label_->isEnabled());
}

chartdata::OrbFigureRecord TDD_OrbisFigure::Value() const {
  chartdata::OrbFigureRecord v;
  v.OrbFigureKind =
      static_cast<uint8_t>(std::clamp(shape_box_->currentIndex(), 0, NumOrbShapes - 1));
  v.OrbFigureExpCoef = steepness_input_->value();
  v.OrbFigureExpEqZero = exp_eq_zero_check_->isChecked();
  return v;
}

void TDD_OrbisFigure::PaintBox1Paint(QPainter& Canvas, int Width, int Height) const {
  using foundation::ScreenRect;
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  const ScreenRect box{0, 0, Width, Height};
  const ScreenRect plot = foundation::PercentRect(box, 5, 12, 95, 65);
  const ScreenRect top = foundation::PercentRect(box, 1, 1, 100, 100);
  const int middle = (plot.Left + plot.Right) / 2;

  // Base line and the vertical arrow from its middle to the top of the box.
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.drawLine(plot.Left, plot.Bottom, plot.Right, plot.Bottom);
  foundation::DrawArrowAngle(Canvas, middle, plot.Bottom, middle, top.Top, 0.08, 12);

  // The strength scale, right of the arrow.
  {
    Canvas.save();
    Canvas.setPen(QPen(Qt::red, 1));
    QFont font = Canvas.font();
    font.setBold(true);
    Canvas.setFont(font);
    foundation::DrawValueAxis(Canvas, {middle, plot.Top, middle + 51, plot.Bottom}, 0, 0, 1.00001,
                              "");
    Canvas.restore();
  }

  // The chosen shape in red (blue below 0), then the others in grey.
  Canvas.setPen(QPen(Qt::red, 3));
  curves_[0].DrawSignedLine(Canvas, plot, kBlue, kRed, 0, 1, 0, CurvePoints - 1);
  Canvas.setPen(QPen(Qt::gray, 1));
  for (int c = 1; c < 5; ++c)
    curves_[c].DrawLineRangeScaled(Canvas, plot, 0, CurvePoints - 1, 0, 1);

  // Title.
  {
    Canvas.save();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    font.setBold(true);
    font.setItalic(true);
    Canvas.setFont(font);
    Canvas.setPen(Qt::blue);
    Canvas.setBackgroundMode(Qt::TransparentMode);
    const int ascent = Canvas.fontMetrics().ascent();
    Canvas.drawText(Width / 2 + 4, 3 + ascent, QStringLiteral("Aspect's Strength"));
    Canvas.restore();
  }

  // The degree scale under the plot.
  foundation::DrawScaleAxis(Canvas, foundation::PercentRect(box, 5, 65, 95, 98), "°", -10, 10);

  // Grid.
  QPen grid(QColor(192, 192, 192), 1, Qt::DashDotLine);
  Canvas.setPen(grid);
  for (int deg = -10; deg <= 10; ++deg) {
    const int x = foundation::ValueToPixel(plot.Left, plot.Right, -10, 10, deg);
    Canvas.drawLine(x, plot.Top, x, plot.Bottom);
  }
  for (int q = 1; q <= 4; ++q) {
    const int y = plot.Bottom - (plot.Bottom - plot.Top) * q / 4;
    Canvas.drawLine(plot.Left, y, plot.Right, y);
  }
  grid.setStyle(Qt::SolidLine);
  Canvas.setPen(grid);
}

std::optional<chartdata::OrbFigureRecord> EditOrbFigure(QWidget* Parent,
                                                        const chartdata::OrbFigureRecord& Value) {
  TDD_OrbisFigure dialog(Value, Parent);
  dialog.setFont(Parent ? Parent->font() : QApplication::font());
  foundation::PlaceNearCursor(&dialog, true, true);
  return foundation::ShowModal(dialog);
}

}  // namespace events
