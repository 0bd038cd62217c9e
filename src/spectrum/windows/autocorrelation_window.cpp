/*
 * Draws a list of values as a line above its scale axis in a stay-on-top window. The owner fills
 * Values and the axis fields directly and then calls Repaint, since assigning them redraws
 * nothing; the box answers by calling Paint with its current size. Replaced price data closes the
 * window, which also deletes it.
 */
#include "spectrum/windows/autocorrelation_window.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/axes.h"
#include "foundation/message_codes.h"
#include "spectrum/periodogram.h"
#include "spectrum/windows/spectrum_paint_box.h"

namespace spectrum {

namespace {

int32_t Part(int32_t Size, double Share) { return static_cast<int32_t>(std::lround(Size * Share)); }

}  // namespace

TSS29N_AutoCorr::TSS29N_AutoCorr(QWidget* parent)
    : foundation::TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("SS29N_AutoCorr");
  setWindowTitle("Autocorrelation");
  setAttribute(Qt::WA_DeleteOnClose);
  box_ = new SpectrumPaintBox("PaintBox1", this);
  box_->setMinimumSize(420, 260);
  box_->OnPaint = [this](QPainter& p, int w, int h) { Paint(p, w, h); };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box_);
  resize(640, 360);
  CompleteCreation();
}

void TSS29N_AutoCorr::OnMessage(int msg, int, intptr_t) {
  if (msg == foundation::MsgPriceDataReplaced) close();
}

void TSS29N_AutoCorr::Repaint() { box_->Invalidate(); }

void TSS29N_AutoCorr::Paint(QPainter& Canvas, int Width, int Height) {
  // The box is cleared first: a line of fewer values never leaves the last picture behind.
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  // In a 640 by 360 box the line spans x 19 to 621 and y 11 to 252, and the axis takes y 252 to
  // 359.
  const foundation::ScreenRect line{Part(Width, 0.03), Part(Height, 0.03), Part(Width, 0.97),
                                    Part(Height, 0.70)};
  const foundation::ScreenRect axis{line.Left, line.Bottom, line.Right, Height - 1};
  Canvas.setPen(QPen(Qt::black, 1));
  Values.DrawLine(Canvas, line);
  // An AxisMax of 0.02 Julian centuries is 730.5 days, or about 2.001 years of 365 days.
  const double days = 1 / DayInCenturies;
  if (AxisUnit == 0)
    foundation::DrawScaleAxis(Canvas, axis, "d", AxisMin * days, AxisMax * days);
  else
    foundation::DrawScaleAxis(Canvas, axis, "y", AxisMin * days / 365, AxisMax * days / 365);
}

}  // namespace spectrum
