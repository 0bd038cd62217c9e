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

#include "chartdata/option_arrays.h"
#include "events/orb_strength.h"
#include "foundation/axes.h"
#include "foundation/screen_mapping.h"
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

// A rectangle given in percent of the paint box (a 1..100 frame) in pixels.
foundation::ScreenRect PercentRect(int width, int height, int left, int top, int right,
                                   int bottom) {
  foundation::ScreenRect out;
  foundation::MapRect({1, 1, 100, 100}, {left, top, right, bottom}, {0, 0, width, height}, out);
  return out;
}

}  // namespace

TDD_OrbisFigure::TDD_OrbisFigure(QWidget* parent)
    : TCorvaFontForm(parent), remembered_exp_eq_zero_(chartdata::OrbFigure_ForExpEqZero) {
  setObjectName("DD_OrbisFigure");
  setWindowTitle("Orb Figure");

  PaintBox1 = new OrbFigurePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setFixedSize(409, 296);

  Label1 = foundation::MakeControl<QLabel>(this, "Label1", "Kind");
  ComboBox1 = foundation::MakeControl<QComboBox>(this, "ComboBox1");
  for (const char* name : OrbShapeNames) ComboBox1->addItem(QString::fromLatin1(name));
  Label2 = foundation::MakeControl<QLabel>(this, "Label2", "Sigmoid Coof=");
  NumInp1 = foundation::MakeControl<QDoubleSpinBox>(this, "NumInp1");
  NumInp1->setDecimals(2);
  NumInp1->setRange(1, 10);
  NumInp1->setSingleStep(0.1);
  BitBtn3 = foundation::MakeControl<QPushButton>(this, "BitBtn3", "OK");
  CheckBox1 = foundation::MakeControl<QCheckBox>(this, "CheckBox1", "Strength(Orb)=0");

  auto* fields = new QGridLayout;
  fields->addWidget(Label1, 0, 0);
  fields->addWidget(ComboBox1, 0, 1, 1, 2);
  fields->addWidget(Label2, 1, 0);
  fields->addWidget(NumInp1, 1, 1);
  fields->addWidget(BitBtn3, 1, 2);
  fields->addWidget(CheckBox1, 2, 1, 1, 2);

  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  BitBtn1 = buttons.ok;
  BitBtn2 = buttons.cancel;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PaintBox1, 0, Qt::AlignHCenter);
  layout->addLayout(fields);
  layout->addStretch(1);
  layout->addLayout(buttons.row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  resize(424, 446);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(300);

  // Form creation: the controls show the settings in force.
  ComboBox1->setCurrentIndex(std::clamp<int>(chartdata::OrbFifure_Kind, 0, NumOrbShapes - 1));
  NumInp1->setValue(chartdata::OrbFifure_DefaultExpCoof);
  CheckBox1->setChecked(chartdata::OrbFigure_ForExpEqZero);
  FillCurves();
  Timer1Timer();

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Click(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { ApplyExpEqZero(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { ApplyExpEqZero(); });
  // The standard row accepts and rejects; the settings are taken first.
  BitBtn1->disconnect(this);
  BitBtn2->disconnect(this);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  CompleteCreation();
}

void TDD_OrbisFigure::FillCurves() {
  const int chosen = std::max(0, ComboBox1->currentIndex());
  shapes_[0] = chosen;
  int next = 1;
  for (int s = 0; s <= OrbShapeMexicanHat && next < 5; ++s)
    if (s != chosen) shapes_[next++] = s;
  const double k = NumInp1->value();
  for (int c = 0; c < 5; ++c) {
    foundation::TCorvaDoubleList& curve = curves_[c];
    curve.Clear();
    for (int i = -100; i <= 100; ++i)
      curve.Add(OrbStrength(static_cast<uint8_t>(shapes_[c]), kCurveOrb, 0, k, i / 10.0));
  }
}

void TDD_OrbisFigure::ComboBox1Click() {
  FillCurves();
  PaintBox1->update();
}

void TDD_OrbisFigure::ApplyExpEqZero() {
  chartdata::OrbFigure_ForExpEqZero = CheckBox1->isChecked();
  FillCurves();
  PaintBox1->update();
}

void TDD_OrbisFigure::Timer1Timer() {
  const bool steep = OrbShapeUsesSteepness(ComboBox1->currentIndex());
  Label2->setEnabled(steep);
  NumInp1->setEnabled(Label2->isEnabled());
  CheckBox1->setEnabled(Label2->isEnabled());
}

void TDD_OrbisFigure::BitBtn1Click() {
  chartdata::OrbFifure_Kind =
      static_cast<uint8_t>(std::clamp(ComboBox1->currentIndex(), 0, NumOrbShapes - 1));
  chartdata::OrbFifure_DefaultExpCoof = NumInp1->value();
  chartdata::OrbFigure_ForExpEqZero = CheckBox1->isChecked();
  accept();
}

void TDD_OrbisFigure::BitBtn2Click() {
  chartdata::OrbFigure_ForExpEqZero = remembered_exp_eq_zero_;
  reject();
}

void TDD_OrbisFigure::PaintBox1Paint(QPainter& Canvas, int Width, int Height) const {
  using foundation::ScreenRect;
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  const ScreenRect plot = PercentRect(Width, Height, 5, 12, 95, 65);
  const ScreenRect top = PercentRect(Width, Height, 1, 1, 100, 100);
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
  foundation::DrawScaleAxis(Canvas, PercentRect(Width, Height, 5, 65, 95, 98), "°", -10, 10);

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

void ShowOrbFigureDialog(QWidget* Parent) {
  const bool remembered = chartdata::OrbFigure_ForExpEqZero;
  TDD_OrbisFigure dialog(Parent);
  dialog.setFont(Parent ? Parent->font() : QApplication::font());
  foundation::PlaceNearCursor(&dialog, true, true);
  if (dialog.exec() != QDialog::Accepted) chartdata::OrbFigure_ForExpEqZero = remembered;
}

}  // namespace events
