/*
 * Draws a set of harmonics, the sum of the checked ones, the target and the price over one range
 * of bars. AddHarmonic stores a series and its list row, RecomputeSum makes HarmonicSum from the
 * checked rows, and Paint draws from these without changing them. The visible range is FirstBar to
 * LastBar, which the zoom buttons and a dragged rectangle alter before asking for a repaint. A
 * harmonic's index in harmonics_ is also its row in the list, so the two must grow together and in
 * the same order.
 */
#include "spectrum/windows/harmonics_box_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/time_scale.h"
#include "foundation/typed_lists.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "spectrum/windows/spectrum_paint_box.h"

namespace spectrum {

using foundation::ScreenRect;

namespace {

int32_t Part(int32_t Size, double Share) { return static_cast<int32_t>(std::lround(Size * Share)); }

}  // namespace

// Works on copies and writes First and Last at the very end, so a refused step leaves the caller's
// range whole. For 100 to 300 of 1000 bars, wider gives 87 to 313, narrower 112 to 288 and later
// 112 to 312.
void ZoomHarmonicsRange(int Button, int32_t N, int32_t& First, int32_t& Last) {
  const int32_t w = Last - First;
  int32_t f = First, l = Last;
  switch (Button) {
    case ZoomWider: {
      // At least one bar on either side, since for a short range the share would round to 0 and
      // the button would do nothing.
      const int32_t d = std::max<int32_t>(static_cast<int32_t>(std::lround(0.065 * w)), 1);
      f -= d, l += d;
      break;
    }
    case ZoomNarrower: {
      const int32_t c = static_cast<int32_t>(std::lround(0.06 * w));
      f += c, l -= c;
      break;
    }
    case ZoomLater:
    case ZoomEarlier: {
      if (w == 0) return;
      const int32_t c = std::max<int32_t>(static_cast<int32_t>(std::lround(0.06 * w)), 1);
      const int32_t s = Button == ZoomLater ? c : -c;
      f += s, l += s;
      break;
    }
    case ZoomFull:
      f = 0, l = N - 1;
      break;
    default:
      return;
  }
  // The ends are clamped separately, so a shift against the edge shortens the range: 795 to 995 of
  // 1000 bars moved later becomes 807 to 999.
  f = std::max(f, 0);
  l = std::min(l, N - 1);
  // The ends must stay at least 5 bars apart. This holds for the full range too, which is refused
  // when there are fewer than 6 bars.
  if (l - f < 5) return;
  First = f, Last = l;
}

TSS_S29NN_Gr::TSS_S29NN_Gr(const HarmonicsBoxContext& Context, QWidget* parent)
    : foundation::TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), context_(Context) {
  setObjectName("SS_S29NN_Gr");
  setWindowTitle("Harmonics Box");
  // The window deletes itself when closed, so it must be created with new, and pointers to it are
  // invalid afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  using foundation::MakeControl;
  list_ = MakeControl<QListWidget>(this, "CheckListBox1");
  list_->setMaximumWidth(260);
  list_->setStyleSheet("QListWidget::item:selected { background: rgb(165, 255, 255); }");
  show_harmonics_ = MakeControl<QCheckBox>(this, "CheckBox1", "Show Harmonics");
  show_target_ = MakeControl<QCheckBox>(this, "CheckBox2", "Target Function");
  show_price_ = MakeControl<QCheckBox>(this, "CheckBox3", "Price Chart");
  show_harmonics_->setChecked(true);
  show_target_->setChecked(true);
  box_ = new SpectrumPaintBox("PaintBox1", this);
  box_->setMinimumSize(480, 300);
  box_->setCursor(Qt::CrossCursor);

  auto* buttons = new QHBoxLayout;
  const struct {
    const char* name;
    const char* text;
    const char* hint;
    int zoom;
  } zooms[] = {{"SpeedButton7", "<->", "Wider", ZoomWider},
               {"SpeedButton9", ">-<", "Narrower", ZoomNarrower},
               {"SpeedButton11", "<<", "Earlier", ZoomEarlier},
               {"SpeedButton10", ">>", "Later", ZoomLater},
               {"SpeedButton8", "[ ]", "Full Range", ZoomFull}};
  for (const auto& z : zooms) {
    auto* b = MakeControl<QToolButton>(this, z.name, z.text);
    b->setToolTip(z.hint);
    // The button's code is copied into the lambda because z is gone once the loop ends.
    connect(b, &QToolButton::clicked, this, [this, zoom = z.zoom] { Zoom(zoom); });
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  for (QCheckBox* c : {show_harmonics_, show_target_, show_price_}) {
    buttons->addWidget(c);
    connect(c, &QCheckBox::toggled, this, [this] { Repaint(); });
  }
  auto* right = new QVBoxLayout;
  right->addLayout(buttons);
  right->addWidget(box_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(right, 1);
  resize(900, 520);

  // Checking a row alters the sum, so it is recomputed before the repaint. Selecting a row, below,
  // changes just the line width and needs the repaint alone.
  connect(list_, &QListWidget::itemChanged, this, [this] {
    RecomputeSum();
    Repaint();
  });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { Repaint(); });
  box_->OnPaint = [this](QPainter& p, int w, int h) { Paint(p, w, h); };
  // A press sets both corners, so the rectangle starts empty. A drag_x0_ of -10000 means that no
  // drag is going on; the move, release and overlay code test for it.
  box_->OnPress = [this](int x, int y, Qt::MouseButton) {
    drag_x0_ = drag_x1_ = x;
    drag_y0_ = drag_y1_ = y;
  };
  box_->OnMove = [this](int x, int y, Qt::MouseButton) {
    if (drag_x0_ == -10000) return;
    drag_x1_ = x, drag_y1_ = y;
    box_->update();
  };
  box_->OnRelease = [this](int x, int, Qt::MouseButton) { DragEnd(x); };
  box_->OnOverlay = [this](QPainter& p, int, int) {
    if (drag_x0_ == -10000) return;
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(drag_x0_, drag_y0_), QPoint(drag_x1_, drag_y1_)).normalized());
  };
  CompleteCreation();
}

// Closing here also deletes the window, because of WA_DeleteOnClose.
void TSS_S29NN_Gr::OnMessage(int msg, int, intptr_t) {
  if (msg == foundation::MsgPriceDataReplaced) close();
}

// The colour travels in the list's Tag, where Paint finds it for the pen. The new harmonic starts
// checked, but HarmonicSum does not include it until RecomputeSum runs.
void TSS_S29NN_Gr::AddHarmonic(int32_t Color, const std::string& Text, std::vector<double> Values) {
  foundation::TCorvaDoubleList list;
  list.Tag = Color;
  list.Reserve(static_cast<int32_t>(Values.size()));
  for (double v : Values) list.Add(v);
  harmonics_.push_back(std::move(list));
  // Setting the flags, check state and colour of an item in the list emits itemChanged, and each
  // signal would recompute the sum and repaint.
  const QSignalBlocker quiet(list_);
  auto* item = new QListWidgetItem(QString::fromStdString(Text), list_);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Checked);
  item->setForeground(foundation::BgrToQColor(Color));
}

// A row that does not exist counts as unchecked.
bool TSS_S29NN_Gr::Checked(int I) const {
  const QListWidgetItem* item = list_->item(I);
  return item && item->checkState() == Qt::Checked;
}

// Gives one value for each bar, with missing values skipped: 2.5, missing and -1 add up to 1.5. A
// bar to which nothing contributes gets 0, not a missing value, so the line has no gaps.
void TSS_S29NN_Gr::RecomputeSum() {
  HarmonicSum.Clear();
  for (int32_t p = 0; p < BarCount(); ++p) {
    double sum = 0;
    for (size_t i = 0; i < harmonics_.size(); ++i) {
      const double v = harmonics_[i].Get(p);
      if (Checked(static_cast<int>(i)) && !foundation::IsMissing(v)) sum += v;
    }
    HarmonicSum.Add(sum);
  }
}

void TSS_S29NN_Gr::Zoom(int Button) {
  ZoomHarmonicsRange(Button, BarCount(), FirstBar, LastBar);
  Repaint();
}

// Showing the window again discards the zoom. The range is taken from the bar count at that
// moment, so the data should be in place before the window is shown.
void TSS_S29NN_Gr::showEvent(QShowEvent* e) {
  foundation::TCorvaFontForm::showEvent(e);
  FirstBar = 0;
  LastBar = std::max(BarCount() - 1, 0);
  Repaint();
}

void TSS_S29NN_Gr::Repaint() { box_->Invalidate(); }

// Uses chart_ as the last Paint left it, so the pixels are read against the picture the user
// dragged over.
void TSS_S29NN_Gr::DragEnd(int X) {
  if (drag_x0_ == -10000) return;
  const int x0 = drag_x0_;
  // Ends the drag before the repaint, otherwise the overlay would still draw the rectangle.
  drag_x0_ = -10000;
  const int32_t n = BarCount();
  const auto bar = [&](int x) {
    // From pixel to bar, the reverse of the usual mapping. The clamp takes care of a release
    // outside the plot, and its max keeps the upper bound from falling below 0 when there are no
    // bars.
    const int32_t b = foundation::ValueToPixel(FirstBar, LastBar, chart_.Left, chart_.Right, x);
    return std::clamp(b, 0, std::max(n - 1, 0));
  };
  int32_t a = bar(x0), b = bar(X);
  if (a > b) std::swap(a, b);
  // A plain click or a short drag keeps the range: bars 20 to 30 are ignored, 20 to 31 are taken.
  // The swap above lets the drag run leftwards.
  if (b - a > 10) FirstBar = a, LastBar = b;
  Repaint();
}

void TSS_S29NN_Gr::Paint(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  chart_ = {Part(Width, 0.03), Part(Height, 0.03), Part(Width, 0.97), Part(Height, 0.75)};
  const ScreenRect axis{chart_.Left, chart_.Bottom, chart_.Right, Height - 1};
  const int32_t n = BarCount();
  if (n == 0) return;
  // The range is limited in local copies, so a bar count that has shrunk cannot lead outside the
  // series, and the stored range stays as it was.
  const int32_t first = std::clamp(FirstBar, 0, n - 1), last = std::clamp(LastBar, first, n - 1);
  const bool harmonics = show_harmonics_->isChecked();
  const int32_t height = chart_.Bottom - chart_.Top;
  ScreenRect upper = chart_;
  if (harmonics) {
    // The harmonics take the lower half and leave a gap: of 100 pixels the upper part gets the
    // first 48 and the lower part starts at 52.
    upper.Bottom = chart_.Top + Part(height, 0.48);
    const ScreenRect lower{chart_.Left, chart_.Top + Part(height, 0.52), chart_.Right, chart_.Bottom};
    std::vector<const foundation::TCorvaDoubleList*> checked;
    for (size_t i = 0; i < harmonics_.size(); ++i)
      if (Checked(static_cast<int>(i))) checked.push_back(&harmonics_[i]);
    if (!checked.empty()) {
      double lo, hi;
      // One common minimum and maximum for the checked harmonics, so that their amplitudes can be
      // compared by eye.
      foundation::MinMaxOfLists(lo, hi, first, last, checked);
      Canvas.fillRect(QRect(QPoint(lower.Left, lower.Top), QPoint(lower.Right, lower.Bottom)),
                      QColor(234, 230, 226));
      for (size_t i = 0; i < harmonics_.size(); ++i) {
        if (!Checked(static_cast<int>(i))) continue;
        const int width = static_cast<int>(i) == list_->currentRow() ? 3 : 1;
        Canvas.setPen(QPen(foundation::BgrToQColor(harmonics_[i].Tag), width));
        harmonics_[i].DrawLineRangeScaled(Canvas, lower, first, last, lo, hi);
      }
      // The zero line is drawn when zero lies strictly inside the scale; otherwise it would fall
      // on or outside the edge.
      if (lo < 0 && hi > 0) {
        const int32_t y = foundation::ValueToPixel(lower.Bottom, lower.Top, lo, hi, 0);
        Canvas.setPen(QPen(Qt::black, 1));
        Canvas.drawLine(lower.Left, y, lower.Right, y);
      }
    }
  }
  const auto moment = [&](int32_t bar) {
    const models::TFindDynamic& m = *context_.Model;
    // Bars are spread evenly between the model's start and end: of 101 bars, bar 50 is the
    // midpoint. The max avoids an interval of length zero when there is a single bar.
    return static_cast<double>(foundation::LinearInterp(m.StartTime, m.EndTime, 0, std::max(n - 1, 1), bar));
  };
  const double t0 = moment(first), t1 = moment(last);
  if (show_target_->isChecked()) {
    // Every present value is drawn, zeros included: a zero is a value of the target.
    Canvas.setPen(QPen(Qt::black, 2));
    TargetValues.DrawLineRange(Canvas, upper, first, last);
  }
  if (show_price_->isChecked() && context_.Model) {
    prices::TTime_Set& series = context_.Model->Prices();
    // The price, the time axis and the training end marker all get the same t0 and t1, which keeps
    // them in line with the bars drawn.
    series.ComputeWindowRanges(t0, t1);
    series.DrawPriceInWindow(Canvas, upper, foundation::ColorTeal, t0, t1);
  }
  // Drawn after the target and the price, so the sum lies on top where they cross.
  Canvas.setPen(QPen(Qt::red, 2));
  HarmonicSum.DrawLineRange(Canvas, upper, first, last);
  if (context_.DrawTimeAxis) context_.DrawTimeAxis(Canvas, axis, t0, t1);
  if (context_.Profile) context_.Profile->DrawTrainingEndMarker(Canvas, chart_, t0, t1);
}

}  // namespace spectrum
