/*
 * Draws a curve of amplitude against period and lets the user zoom and smooth it. The window keeps
 * its own spectrum object, and the shown range lives in that object's FromPeriod and ToPeriod;
 * zooming, the full-range button and the smoothing box change the object and then ask for a
 * repaint. Mouse columns become periods through the same axis rectangle that the painting uses, so
 * the two must stay in step. A drag is held in two column numbers, with -10000 in the first
 * meaning that none is under way.
 */
#include "neuralnet/windows/nonlinear_spectrum_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/axes.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/draw_box.h"
#include "foundation/windows/window_builder.h"

namespace neuralnet {

using foundation::MakeControl;

TWWQV_NN_NonLinSpectr::TWWQV_NN_NonLinSpectr(NonLinearSpectrum Spectrum, QWidget* parent)
    : foundation::TCorvaFontForm(parent, Qt::Window), spectrum_(std::move(Spectrum)) {
  setObjectName("WWQV_NN_NonLinSpectr");
  setWindowTitle("NonLinear Spectrum");
  setModal(false);
  // The window deletes itself on closing, so it has to be created with new, and a pointer kept
  // elsewhere is dead afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  full_ = MakeControl<QToolButton>(this, "SpeedButton1", "Full Range");
  full_->setToolTip("Show every period");
  row->addWidget(full_);
  row->addWidget(new QLabel("Smooth Factor", this));
  smooth_ = MakeControl<QSpinBox>(this, "SpinEdit1");
  smooth_->setRange(0, 100);
  row->addWidget(smooth_);
  panel2_ = MakeControl<QLabel>(this, "Panel2");
  panel2_->setMinimumWidth(120);
  row->addWidget(panel2_, 1);
  column->addLayout(row);
  box_ = new foundation::DrawBox("PaintBox1", this);
  box_->setMouseTracking(true);
  box_->setMinimumSize(300, 200);
  column->addWidget(box_, 1);
  resize(600, 380);

  box_->OnPaint = [this](QPainter& P, int W, int H) { Paint(P, W, H); };
  box_->OnPress = [this](int X, int, int, int, Qt::MouseButton) { drag_start_ = drag_now_ = X; };
  box_->OnMove = [this](int X, int, int, int, Qt::MouseButton) {
    panel2_->setText(QString::fromStdString(foundation::PeriodToText(0, PeriodAt(X))));
    if (drag_start_ == -10000) return;
    // A release can go missing, for instance when another window takes the mouse. A move without
    // the left button therefore ends the drag without zooming.
    if (!(QApplication::mouseButtons() & Qt::LeftButton)) {
      drag_start_ = -10000;
    } else {
      drag_now_ = X;
    }
    box_->update();
  };
  box_->OnRelease = [this](int X, int, int, int, Qt::MouseButton) {
    if (drag_start_ == -10000) return;
    const int start = drag_start_;
    // Cleared before the zoom, so that the repaint it asks for no longer draws the drag frame.
    drag_start_ = -10000;
    Zoom(start, X);
  };
  connect(full_, &QToolButton::clicked, this, [this] {
    spectrum_.ShowWholeCurve();
    box_->update();
  });
  connect(smooth_, &QSpinBox::valueChanged, this, [this](int Passes) {
    spectrum_.RebuildCurve(Passes);
    box_->update();
  });
}

// Whole-number percentages of the picture: 600 x 380 gives left 18, top 247, right 588, bottom
// 368.
foundation::ScreenRect TWWQV_NN_NonLinSpectr::AxisRect(int W, int H) {
  return {W * 3 / 100, H * 65 / 100, W * 98 / 100, H * 97 / 100};
}

std::string TWWQV_NN_NonLinSpectr::AxisUnit() const {
  return PeriodAxisOf(spectrum_.FromPeriod, spectrum_.ToPeriod).Unit;
}

// Linear between the ends of the axis. Columns outside it give periods beyond the shown range, and
// the width of at least 1 avoids a division by zero in a tiny window.
double TWWQV_NN_NonLinSpectr::PeriodAt(int X) const {
  const foundation::ScreenRect axis_ = AxisRect(box_->width(), box_->height());
  const int width = std::max(1, axis_.Right - axis_.Left);
  return spectrum_.FromPeriod +
         static_cast<double>(X - axis_.Left) / width * (spectrum_.ToPeriod - spectrum_.FromPeriod);
}

void TWWQV_NN_NonLinSpectr::Zoom(int X0, int X1) {
  // Both periods are read before either bound changes, because PeriodAt depends on the bounds. A
  // drag to the left works as well, and a click without movement only removes the frame.
  const double a = PeriodAt(X0), b = PeriodAt(X1);
  if (a == b) {
    box_->update();
    return;
  }
  spectrum_.FromPeriod = std::min(a, b);
  spectrum_.ToPeriod = std::max(a, b);
  box_->update();
}

void TWWQV_NN_NonLinSpectr::Paint(QPainter& P, int W, int H) {
  P.fillRect(0, 0, W, H, Qt::white);
  const PeriodAxis axis = PeriodAxisOf(spectrum_.FromPeriod, spectrum_.ToPeriod);
  const foundation::ScreenRect axisRect = AxisRect(W, H);
  const int left = axisRect.Left, right = axisRect.Right;
  // An empty range leaves the picture white, except for a curve of a single point, which has no
  // width to show.
  if (spectrum_.FromPeriod >= spectrum_.ToPeriod && spectrum_.Curve.size() != 1) return;
  // The curve over the shown periods, scaled to their amplitudes.
  std::vector<std::pair<double, double>> shown;
  for (const auto& point : spectrum_.Curve)
    if (point.first >= spectrum_.FromPeriod && point.first <= spectrum_.ToPeriod) shown.push_back(point);
  const int top = H * 2 / 100, bottom = H * 65 / 100;
  if (!shown.empty()) {
    auto [lo, hi] = std::minmax_element(shown.begin(), shown.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
    // The smallest shown amplitude lies at the bottom and the largest at the top. If all are equal
    // the line runs at half height, and the floor under periods keeps a single point from dividing
    // by zero.
    const double min = lo->second, span = hi->second - lo->second;
    const double periods = std::max(1e-12, spectrum_.ToPeriod - spectrum_.FromPeriod);
    QPolygonF line;
    for (const auto& [period, amplitude] : shown) {
      const double x = left + (period - spectrum_.FromPeriod) / periods * (right - left);
      const double y = span > 0 ? bottom - (amplitude - min) / span * (bottom - top) : (top + bottom) / 2.0;
      line << QPointF(x, y);
    }
    P.setPen(QPen(Qt::red, 1));
    // A polyline through one point would draw nothing, so the point becomes a small circle.
    if (line.size() == 1)
      P.drawEllipse(line.front(), 2, 2);
    else
      P.drawPolyline(line);
  }
  P.setPen(QPen(Qt::black, 1));
  foundation::DrawScaleAxis(P, axisRect, axis.Unit, axis.From, axis.To);
  if (drag_start_ != -10000) {
    P.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    P.drawRect(QRect(QPoint(std::min(drag_start_, drag_now_), top), QPoint(std::max(drag_start_, drag_now_), bottom)));
  }
}

}  // namespace neuralnet
