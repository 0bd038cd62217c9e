/*
 * Draws two stacked boxes for a range of grid bars: signed balance bars above and a time axis
 * below. SetRange stores the range and asks both boxes to repaint; Qt later calls their
 * paintEvent, which hands the painter and the box size back to PaintBars or PaintAxis. PaintBars
 * sums the weights anew at each painting, so a weight change needs no more than a repaint, and
 * leaves the sums in balance_. Grid and weights are read through pointers in inputs_, which must
 * stay valid while the window can paint.
 */
#include "mainwin/windows/magnifying_window.h"

#include <QPaintEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "foundation/colour.h"
#include "foundation/message_codes.h"

namespace mainwin {

namespace {

// A box that paints through its window.
class PaintBox : public QWidget {
 public:
  PaintBox(QWidget* parent, std::function<void(QPainter&, int, int)> Paint)
      : QWidget(parent), paint_(std::move(Paint)) {}

 protected:
  // The size is read at painting time, so after a resize the drawing is laid out for the new box.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p, width(), height());
  }

 private:
  std::function<void(QPainter&, int, int)> paint_;
};

}  // namespace

TSS_S2::TSS_S2(MagnifyingInputs Inputs, QWidget* parent)
    : foundation::TCorvaFontForm(parent), inputs_(std::move(Inputs)) {
  setObjectName("SS_S2");
  setWindowTitle("Magnifying Window");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bars_ = new PaintBox(this, [this](QPainter& P, int W, int H) { PaintBars(P, W, H); });
  bars_->setObjectName("PaintBox2");
  axis_ = new PaintBox(this, [this](QPainter& P, int W, int H) { PaintAxis(P, W, H); });
  axis_->setObjectName("PaintBox1");
  // The axis keeps 60 pixels; the bar box has the stretch and takes the rest of the height.
  axis_->setFixedHeight(60);
  layout->addWidget(bars_, 1);
  layout->addWidget(axis_);
  resize(640, 320);
}

void TSS_S2::showEvent(QShowEvent* e) {
  setWindowTitle(QStringLiteral("Увеличение"));
  foundation::TCorvaFontForm::showEvent(e);
}

// update() queues a repaint, so several calls in a row can end in one painting of the last range.
void TSS_S2::SetRange(int32_t First, int32_t Last, bool Active) {
  first_ = First;
  last_ = Last;
  active_ = Active;
  bars_->update();
  axis_->update();
}

void TSS_S2::OnMessage(int msg, int wparam, intptr_t lparam) {
  if (msg == foundation::MsgDynamicWeightsChanged) {
    bars_->update();
    axis_->update();
  }
  foundation::TCorvaFontForm::OnMessage(msg, wparam, lparam);
}

void TSS_S2::PaintBars(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, foundation::BgrToQColor(MagnifyBackground));
  if (!Drawn() || !inputs_.Grid || !inputs_.Weights || Width <= 0) return;
  const int32_t n = inputs_.Grid->GridCount();
  // Without a mode pointer the own aspect weights are used; with one, the mode is read afresh at
  // each painting.
  const uint8_t mode = inputs_.WeightMode ? *inputs_.WeightMode : uint8_t{models::OwnAspectWeights};
  // The sums cover the whole grid, not just the range, and are made before the single-bar return,
  // so Balance() is current even when no bars are drawn.
  ComputeMagnifyBalance(n, inputs_.Hits, *inputs_.Weights, mode, balance_);
  if (last_ == first_) return;
  const int32_t left = 0, right = Width - 1, top = 0, bottom = Height - 1;
  // When the highest balance does not exceed the lowest, the span is set to 1 so that ValueToPixel
  // has no empty range to map.
  const double low = balance_.MinBalance, high = balance_.MaxBalance > low ? balance_.MaxBalance : low + 1;
  const auto y = [&](double V) { return foundation::ValueToPixel(bottom, top, low, high, V); };
  // Many bars share a pixel column: each column keeps the highest and the lowest balance that
  // covers it, so a repaint costs one pass over the bars and one over the columns.
  column_high_.assign(static_cast<size_t>(Width), 0.0f);
  column_low_.assign(static_cast<size_t>(Width), 0.0f);
  // The two end bars of the range are left out, and the rest is held within 1..n, the indices read
  // from Balance.
  const int32_t from = std::max(first_ + 1, 1), to = std::min(last_ - 1, n);
  // The bars' edges by the linear map of the range onto the box (first bar at the left edge).
  const double scale = static_cast<double>(right - left) / (last_ - first_);
  // With Width 640 and the range 100..110 the scale is 63.9: bar 101 covers columns 32 to 96 and
  // bar 102 columns 96 to 160, so neighbours share an edge column and leave no gap.
  const auto x = [&](double V) { return left + static_cast<int32_t>(std::nearbyint((V - first_) * scale)); };
  for (int32_t i = from; i <= to; ++i) {
    const float b = balance_.Balance[static_cast<size_t>(i)];
    if (b == 0) continue;
    int32_t x0 = x(i - 0.5), x1 = x(i + 0.5);
    if (x0 > x1) std::swap(x0, x1);
    x0 = std::max(x0, left);
    x1 = std::min(x1, right);
    for (int32_t x = x0; x <= x1; ++x) {
      float& high = column_high_[static_cast<size_t>(x)];
      float& lowest = column_low_[static_cast<size_t>(x)];
      if (b > 0) high = std::max(high, b);
      else lowest = std::min(lowest, b);
    }
  }
  if (std::none_of(column_high_.begin(), column_high_.end(), [](float V) { return V > 0; }) &&
      std::none_of(column_low_.begin(), column_low_.end(), [](float V) { return V < 0; })) {
    Canvas.setPen(Qt::darkGray);
    Canvas.drawText(QRect(0, 0, Width, Height), Qt::AlignCenter, NoHitsText);
    return;
  }
  // Bars grow from this line. The 1 added to a height takes in both end rows: from row 40 to a
  // zero line at 100 gives 61 rows.
  const int32_t zero = y(0);
  const QColor plus = foundation::BgrToQColor(MagnifyPlusColour), minus = foundation::BgrToQColor(MagnifyMinusColour);
  for (int x = 0; x < Width; ++x) {
    const float h = column_high_[static_cast<size_t>(x)], l = column_low_[static_cast<size_t>(x)];
    if (h > 0) {
      const int32_t t = y(h);
      Canvas.fillRect(x, std::min(t, zero), 1, std::abs(zero - t) + 1, plus);
    }
    if (l < 0) {
      const int32_t b = y(l);
      Canvas.fillRect(x, std::min(b, zero), 1, std::abs(zero - b) + 1, minus);
    }
  }
}

void TSS_S2::PaintAxis(QPainter& Canvas, int Width, int Height) {
  if (!Drawn() || !inputs_.Grid) return;
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (!inputs_.DrawTimeAxis) return;
  inputs_.DrawTimeAxis(Canvas, {0, 0, Width - 1, Height - 1}, inputs_.Grid->BarTime(first_),
                       inputs_.Grid->BarTime(last_));
}

}  // namespace mainwin
