#include "prices/windows/ratio_statistic_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

#include "foundation/axes.h"
#include "prices/standard_ratios.h"

namespace prices {

namespace {

const QColor kFibColor = Qt::magenta;  // fuchsia

// A paint box that hands its painting and its pointer moves to the window.
class StatPaintBox final : public QWidget {
 public:
  StatPaintBox(QWidget* parent, std::function<void(QPainter&, int, int)> paint,
               std::function<void(int)> move)
      : QWidget(parent), paint_(std::move(paint)), move_(std::move(move)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(200, 120);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    paint_(canvas, width(), height());
  }
  void mouseMoveEvent(QMouseEvent* e) override { move_(e->position().toPoint().x()); }

 private:
  std::function<void(QPainter&, int, int)> paint_;
  std::function<void(int)> move_;
};

}  // namespace

TWW_Zigzag_Stat::TWW_Zigzag_Stat(const StandardRatioRecord& Ratios, QWidget* parent)
    : TCorvaFontForm(parent), ratios_(Ratios) {
  setObjectName("WW_Zigzag_Stat");
  setWindowTitle("Ratio Statistic");
  setWindowFlag(Qt::WindowStaysOnTopHint);

  auto* priceGroup = new QGroupBox("Price Ratio Distribution");
  priceGroup->setObjectName("GroupBox1");
  auto* top = new QHBoxLayout;
  fib_check_ = new QCheckBox("Fib");
  fib_check_->setObjectName("CheckBox6");
  QPalette fibPalette = fib_check_->palette();
  fibPalette.setColor(QPalette::WindowText, kFibColor);
  fib_check_->setPalette(fibPalette);
  read_out_ = new QLabel("....");
  read_out_->setObjectName("Panel2");
  read_out_->setAutoFillBackground(true);
  QPalette yellow = read_out_->palette();
  yellow.setColor(QPalette::Window, QColor(255, 255, 224));
  read_out_->setPalette(yellow);
  read_out_->setFrameShape(QFrame::Panel);
  clear_button_ = new QPushButton("Clear");
  clear_button_->setObjectName("BitBtn1");
  top->addWidget(fib_check_);
  top->addWidget(read_out_, 1);
  top->addWidget(clear_button_);
  price_box_ = new StatPaintBox(
      priceGroup, [this](QPainter& c, int w, int h) { PaintPlot(c, w, h, true); },
      [this](int x) { PlotMouseMove(true, x); });
  price_box_->setObjectName("PaintBox1");
  auto* priceLayout = new QVBoxLayout(priceGroup);
  priceLayout->addLayout(top);
  priceLayout->addWidget(price_box_, 1);

  auto* timeGroup = new QGroupBox("Time Ratio Distribution");
  timeGroup->setObjectName("GroupBox2");
  time_box_ = new StatPaintBox(
      timeGroup, [this](QPainter& c, int w, int h) { PaintPlot(c, w, h, false); },
      [this](int x) { PlotMouseMove(false, x); });
  time_box_->setObjectName("PaintBox2");
  auto* timeLayout = new QVBoxLayout(timeGroup);
  timeLayout->addWidget(time_box_, 1);

  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->addWidget(priceGroup);
  splitter->addWidget(timeGroup);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  resize(520, 520);

  connect(fib_check_, &QCheckBox::toggled, this, [this] { RepaintPlots(); });
  connect(clear_button_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  CompleteCreation();
}

void TWW_Zigzag_Stat::PaintPlot(QPainter& Canvas, int Width, int Height, bool Price) {
  const foundation::TCorvaDoubleList& list = Price ? PriceRatios : TimeRatios;
  double& lo = Price ? PriceRatioMin : TimeRatioMin;
  double& hi = Price ? PriceRatioMax : TimeRatioMax;
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  list.MinMaxTrimmed(85, 100, lo, hi);
  if (!(lo < hi)) {
    lo = foundation::MissingValue;
    return;
  }
  const foundation::ScreenRect box{0, 0, Width, Height};
  const foundation::ScreenRect axis = foundation::PercentRect0(box, 3, 75, 97, 100);
  const foundation::ScreenRect plot = foundation::PercentRect0(box, 3, 3, 97, 70);
  Canvas.setPen(QPen(Qt::black, 1));
  foundation::DrawScaleAxis(Canvas, axis, "", lo, hi);
  Canvas.setPen(QPen(Qt::red, 2));
  list.DrawDensity(&Canvas, plot, 10, 70, lo, hi, 1, nullptr);
  if (fib_check_->isChecked()) {
    Canvas.setPen(QPen(kFibColor, 1));
    for (const double v : ratios_.Marks()) {
      if (v < lo || v > hi) continue;
      const int x = foundation::ValueToPixel(plot.Left, plot.Right, lo, hi, v);
      Canvas.drawLine(x, plot.Top, x, plot.Bottom);
    }
  }
  QFont font("Arial");
  font.setPointSize(8);
  Canvas.setFont(font);
  Canvas.setPen(QColor(0, 128, 128));
  const QString size =
      Price ? QString("Sample Size=%1 TP, %2 zigzags").arg(PriceRatios.Count()).arg(ZigzagCount)
            : QString("Sample Size=%1").arg(TimeRatios.Count());
  Canvas.drawText(1, 1 + Canvas.fontMetrics().ascent(), size);
  (Price ? price_plot_ : time_plot_) = plot;
}

void TWW_Zigzag_Stat::PlotMouseMove(bool Price, int X) {
  const double lo = Price ? PriceRatioMin : TimeRatioMin;
  const double hi = Price ? PriceRatioMax : TimeRatioMax;
  const foundation::ScreenRect& plot = Price ? price_plot_ : time_plot_;
  if (foundation::IsMissing(lo) || plot.Right == plot.Left) return;
  const double v = lo + (X - plot.Left) * (hi - lo) / (plot.Right - plot.Left);
  char text[64];
  std::snprintf(text, sizeof text, "%6.4f", v);
  read_out_->setText(QString(Price ? "Price Ratio=" : "Time Ratio=") + text);
}

void TWW_Zigzag_Stat::BitBtn1Click() {
  PriceRatios.Clear();
  TimeRatios.Clear();
  ZigzagCount = 0;
  RepaintPlots();
}

void TWW_Zigzag_Stat::RepaintPlots() {
  price_box_->update();
  time_box_->update();
}

QString TWW_Zigzag_Stat::ReadOut() const { return read_out_->text(); }

void ShowRatioStatistic(TWW_Zigzag_Stat& Window, const QFont& Font) {
  Window.setFont(Font);
  Window.show();
  Window.raise();
}

}  // namespace prices
