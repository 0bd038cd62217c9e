/*
 * Draws a slice of a spectrum and turns the mouse and buttons into a new slice or a request to the
 * owner. FirstIndex and LastIndex bound the slice, and zooming or moving changes these two and
 * leaves the data alone. Painting stores the plot rectangle and the shown frequencies, and the
 * mouse handlers convert columns with them, so a mouse position is read against the last picture
 * painted. A press starts a drag; the release either marks a frequency, when a click mode is on,
 * or zooms to the dragged part.
 */
#include "composite/windows/composite_spectrum_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

#include "composite/span_zoom.h"
#include "foundation/axes.h"
#include "foundation/message_codes.h"
#include "foundation/time_scale.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/window_builder.h"
#include "prices/windows/number_input.h"

namespace composite {

using foundation::MakeControl;
using foundation::ScreenRect;

namespace {

// The paint box: the viewer draws it and follows its mouse.
class SpectrumBox final : public QWidget {
 public:
  SpectrumBox(TSS_S22_New_Spectrum* Owner, QWidget* parent) : QWidget(parent), owner_(Owner) {
    // Without tracking, Qt reports moves only while a button is held, and the period would not
    // follow a free mouse.
    setMouseTracking(true);
    setMinimumSize(300, 200);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    owner_->PaintSpectrum(p, width(), height());
  }
  void mouseMoveEvent(QMouseEvent* e) override { owner_->PlotMouseMove(e->pos().x(), e->pos().y()); }
  void mousePressEvent(QMouseEvent* e) override { owner_->PlotMouseDown(e->pos().x(), e->pos().y()); }
  void mouseReleaseEvent(QMouseEvent* e) override { owner_->PlotMouseUp(e->pos().x(), e->pos().y()); }

 private:
  TSS_S22_New_Spectrum* owner_;
};

}  // namespace

TSS_S22_New_Spectrum::TSS_S22_New_Spectrum(platform::MessageTarget* Owner, QWidget* parent)
    : TCorvaFontForm(parent), owner_(Owner) {
  setObjectName("SS_S22_New_Spectrum");
  setWindowTitle("Spectrum");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  min_ = new prices::NumberInput("NumInp1", 0.01, 1e7, 2, 5, this);
  max_ = new prices::NumberInput("NumInp2", 0.01, 1e7, 2, 400, this);
  quality_ = MakeControl<foundation::TLongEditMask>(this, "LongEditMask1");
  quality_->SetMinValue(10);
  quality_->SetMaxValue(10000);
  quality_->SetValue(300);
  auto* calculate = MakeControl<QPushButton>(this, "BitBtn1", "Calculate");
  period_ = MakeControl<QLabel>(this, "Panel2");
  period_->setMinimumWidth(140);
  top->addWidget(MakeControl<QLabel>(this, "Label1", "Min="));
  top->addWidget(min_);
  top->addWidget(MakeControl<QLabel>(this, "Label2", "Max="));
  top->addWidget(max_);
  top->addWidget(MakeControl<QLabel>(this, "Label5", "Quality="));
  top->addWidget(quality_);
  top->addWidget(calculate);
  top->addWidget(period_);
  top->addStretch(1);
  layout->addLayout(top);
  auto* buttons = new QHBoxLayout;
  const struct {
    const char* name;
    const char* text;
    int button;
  } nav[] = {{"SpeedButton8", "[ ]", 8}, {"SpeedButton7", "< >", 7}, {"SpeedButton9", "> <", 9},
             {"SpeedButton10", ">>", 10}, {"SpeedButton11", "<<", 11}};
  for (const auto& n : nav) {
    auto* b = MakeControl<QToolButton>(this, n.name, n.text);
    // The number is copied into the handler, since the table is gone once the constructor returns.
    connect(b, &QToolButton::clicked, this, [this, k = n.button] { Navigate(k); });
    buttons->addWidget(b);
  }
  mark_mode_ = MakeControl<QToolButton>(this, "SpeedButton5", "|");
  mark_mode2_ = MakeControl<QToolButton>(this, "SpeedButton1", "||");
  // The two modes exclude each other, yet both may be off, and then a drag zooms. Switching one
  // off fires its own toggled signal with false, which the test of On ignores, so the handlers do
  // not chase each other.
  for (QToolButton* b : {mark_mode_, mark_mode2_}) {
    b->setCheckable(true);
    buttons->addWidget(b);
  }
  connect(mark_mode_, &QToolButton::toggled, this, [this](bool On) { if (On) mark_mode2_->setChecked(false); });
  connect(mark_mode2_, &QToolButton::toggled, this, [this](bool On) { if (On) mark_mode_->setChecked(false); });
  buttons->addStretch(1);
  layout->addLayout(buttons);
  auto* group = MakeControl<QGroupBox>(this, "GroupBox1", "Spectrum");
  auto* inner = new QVBoxLayout(group);
  plot_ = new SpectrumBox(this, group);
  plot_->setObjectName("PaintBox1");
  inner->addWidget(plot_);
  layout->addWidget(group, 1);
  connect(calculate, &QPushButton::clicked, this, [this] {
    // Without an owner the button does nothing.
    if (owner_) owner_->OnMessage(foundation::MsgCompositeSpectrum, 0, 0);
  });
  resize(640, 420);
  CompleteCreation();
}

double TSS_S22_New_Spectrum::MinDays() const { return min_->Value(); }
double TSS_S22_New_Spectrum::MaxDays() const { return max_->Value(); }
int32_t TSS_S22_New_Spectrum::Quality() const { return quality_->GetValue(); }

// Even spacing between the two ends: with 101 values from 0 to 0.5, index 50 gives 0.25. K may lie
// between two indexes.
double TSS_S22_New_Spectrum::IndexFrequency(double K) const {
  return static_cast<double>(foundation::LinearInterp(FrequencyLow, FrequencyHigh, 0, Spectrum.Count() - 1, K));
}

// The inverse of the drawing, in terms of the last paint: with columns 100 to 500 showing 0.01 to
// 0.05, column 200 gives 0.02.
double TSS_S22_New_Spectrum::PixelFrequency(int X) const {
  return static_cast<double>(
      foundation::LinearInterp(shown_low_, shown_high_, plot_rect_.Left, plot_rect_.Right, X));
}

void TSS_S22_New_Spectrum::PaintSpectrum(QPainter& Canvas, int Width, int Height) {
  // An empty slice leaves the canvas untouched and keeps the mapping of the previous paint.
  if (FirstIndex >= LastIndex || Spectrum.Count() == 0) return;
  const ScreenRect all{0, 0, Width, Height};
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  // Stored for PixelFrequency as well as for the axis, so they must be set on each paint that
  // draws.
  shown_low_ = IndexFrequency(FirstIndex);
  shown_high_ = IndexFrequency(LastIndex);
  // Percent of the box: at 600 x 400 the curve takes columns 90 to 588 and rows 20 to 280. The two
  // axes below use the same 15, 98, 5 and 70 edges, and must change with them to stay aligned.
  plot_rect_ = foundation::PercentRect0(all, 15, 5, 98, 70);
  Canvas.setPen(QPen(Qt::red, 2));
  Spectrum.DrawLineRange(Canvas, plot_rect_, FirstIndex, LastIndex);
  Canvas.setPen(QPen(Qt::black, 1));
  foundation::DrawScaleAxis(Canvas, foundation::PercentRect0(all, 15, 70, 98, 100), "", shown_low_, shown_high_);
  double lo = 0, hi = 0;
  // Taken over the shown slice, so the value axis follows the zoom.
  Spectrum.MinMaxInRange(lo, hi, foundation::MissingValue, FirstIndex, LastIndex);
  foundation::DrawValueAxis(Canvas, foundation::PercentRect0(all, 1, 5, 15, 70), 1, lo, hi, "");
  // A mark on the very edge or outside the shown frequencies is not drawn.
  if (MarkedFrequency > shown_low_ && MarkedFrequency < shown_high_) {
    const int x = foundation::ValueToPixel(plot_rect_.Left, plot_rect_.Right, shown_low_, shown_high_, MarkedFrequency);
    Canvas.setPen(QPen(QColor(0, 128, 128), 1));
    Canvas.drawLine(x, plot_rect_.Top, x, plot_rect_.Bottom);
  }
  // A start column of -10000 means that no drag is going on. Normalizing keeps the frame valid
  // when the drag runs left or up.
  if (drag_x0_ != -10000) {
    Canvas.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    Canvas.drawRect(QRect(QPoint(drag_x0_, drag_y0_), QPoint(drag_x_, drag_y_)).normalized());
  }
}

void TSS_S22_New_Spectrum::Navigate(int Button) {
  if (LastIndex - FirstIndex == 0) return;
  // A number other than 7 to 10 counts as a move back.
  const SpanButton b = Button == 8 ? SpanButton::Whole : Button == 7 ? SpanButton::Out
                     : Button == 9 ? SpanButton::In : Button == 10 ? SpanButton::Forward : SpanButton::Back;
  // Repaints when MoveSpan reports true.
  if (MoveSpan(b, SpectrumSpans, 0, Spectrum.Count() - 1, FirstIndex, LastIndex)) plot_->update();
}

void TSS_S22_New_Spectrum::PlotMouseMove(int X, int Y) {
  if (FirstIndex >= LastIndex) return;
  const double f = PixelFrequency(X);
  // A frequency of 0 has no period, so the label keeps its last text. Otherwise 0.04 cycles a day
  // reads as 25.00000 days.
  if (f != 0) {
    char text[48];
    std::snprintf(text, sizeof text, "%10.5f days", 1 / f);
    period_->setText(text);
  }
  if (drag_x0_ != -10000) {
    drag_x_ = X;
    drag_y_ = Y;
    plot_->update();
  }
}

void TSS_S22_New_Spectrum::PlotMouseDown(int X, int Y) {
  // Both corners start at the same point, so a click without a move is a drag of no width.
  drag_x0_ = drag_x_ = X;
  drag_y0_ = drag_y_ = Y;
}

void TSS_S22_New_Spectrum::PlotMouseUp(int X, int) {
  // The start is saved and the drag ended before any return, so no path leaves a frame behind for
  // later paints.
  const int x0 = drag_x0_;
  drag_x0_ = -10000;
  if (FirstIndex >= LastIndex) return;
  if (mark_mode_->isChecked() || mark_mode2_->isChecked()) {
    // Set before the owner is told, so the owner can read the new mark while it handles the
    // message.
    MarkedFrequency = PixelFrequency(X);
    if (owner_) owner_->OnMessage(foundation::MsgCompositeSpectrum, mark_mode_->isChecked() ? 1 : 2, 0);
    plot_->update();
    return;
  }
  // A drag over more than one index zooms to it.
  const int32_t n = Spectrum.Count() - 1;
  // The value-to-pixel mapping used the other way round: columns go in as values and indexes come
  // out as whole numbers. With indexes 0 to 200 over columns 100 to 500, column 200 gives 50.
  const auto index = [&](int Px) {
    return foundation::ValueToPixel(FirstIndex, LastIndex, plot_rect_.Left, plot_rect_.Right, Px);
  };
  // Ordering the two ends makes the direction of the drag irrelevant. The clamp is needed because
  // the mouse may be released outside the plot.
  int32_t a = std::clamp(index(std::min(x0, X)), 0, n), b = std::clamp(index(std::max(x0, X)), 0, n);
  // Indexes 50 and 51 change nothing, 50 and 52 zoom. A plain click therefore keeps the slice, and
  // a zoomed one holds at least three values.
  if (b - a > 1) {
    FirstIndex = a;
    LastIndex = b;
  }
  // Needed even without a zoom, to wipe the dotted frame.
  plot_->update();
}

}  // namespace composite
