/*
 * Shows the committee's spectra as a checkable list beside an overlay chart, and turns mouse drags
 * on the chart into zooms or marked cycles. The data belongs to a SpectrumCommittee held by
 * reference, which must outlive the window; the list is only a copy of it, rebuilt by Refresh
 * after spectra are added or removed. Painting stores the chart rectangle, and the mouse handlers
 * use that rectangle to convert pixels to periods, so they depend on an earlier paint.
 */
#include "spectrum/windows/committee_window.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/colour.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/window_builder.h"

namespace spectrum {

using foundation::MakeControl;

namespace {

// Marks "no drag in progress" when held as the x of drag_start_; it lies far outside real chart
// positions.
constexpr int NoDrag = -10000;

// Holds no state of its own: it passes painting and mouse events to the window and adds the dotted
// drag rectangle on top of the chart.
class ChartBox final : public QWidget {
 public:
  explicit ChartBox(TWSp_Committee* Window) : QWidget(Window), w_(Window) {
    setObjectName("PaintBox1");
    // Qt does not erase the background of an opaque widget, so PaintChart has to cover the whole
    // box.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Delivers moves with no button pressed too, which the period readout needs.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setMinimumSize(480, 260);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    w_->PaintChart(p, width(), height());
    QPoint a, b;
    if (w_->DragRange(a, b)) {
      p.setPen(QPen(Qt::black, 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      // Normalized because a drag may run leftwards or upwards.
      p.drawRect(QRect(a, b).normalized());
    }
  }
  void mousePressEvent(QMouseEvent* e) override { w_->ChartMouseDown(e->position().toPoint()); }
  void mouseMoveEvent(QMouseEvent* e) override {
    w_->ChartMouseMove(e->position().toPoint(), e->buttons() != Qt::NoButton);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // On release button() names the button let go, while buttons() no longer contains it.
    w_->ChartMouseUp(e->position().toPoint(), e->button() == Qt::RightButton);
  }

 private:
  TWSp_Committee* w_;
};

QToolButton* Tool(QWidget* parent, const char* name, const QString& text, const QString& tip) {
  auto* b = MakeControl<QToolButton>(parent, name, text);
  b->setToolTip(tip);
  return b;
}

}  // namespace

TWSp_Committee::TWSp_Committee(SpectrumCommittee& Committee, QWidget* parent)
    : foundation::TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), committee_(Committee) {
  setObjectName("WSp_Committee");
  setWindowTitle("Spectrum Committee");
  list_ = MakeControl<QListWidget>(this, "CheckListBox1");
  list_->setMaximumWidth(220);
  width_ = MakeControl<QSpinBox>(this, "SpinEdit1");
  width_->setRange(1, 7);
  width_->setValue(2);
  readout_ = MakeControl<QLabel>(this, "Panel2");
  readout_->setMinimumWidth(120);
  chart_ = new ChartBox(this);

  auto* clear = Tool(this, "SpeedButton2", "Clear", "Clear");
  auto* del = Tool(this, "SpeedButton1", "Del", "Delete Spectrum Component");
  auto* clearIntervals = Tool(this, "SpeedButton4", "Clear Intervals", "Clear Intervals");
  magnify_ = Tool(this, "SpeedButton5", "Magnify", "Cursor Action - Magnify Mode");
  extract_ = Tool(this, "SpeedButton6", "Mark", "Cursor Action - Extract Nearest Strongest Cycle");
  for (QToolButton* b : {magnify_, extract_}) b->setCheckable(true);
  magnify_->setChecked(true);
  auto* modes = new QButtonGroup(this);
  // One of the two modes is always checked, so ChartMouseUp needs to look at magnify_ alone.
  modes->setExclusive(true);
  modes->addButton(magnify_);
  modes->addButton(extract_);

  auto* tools = new QHBoxLayout;
  tools->addWidget(clear);
  tools->addWidget(del);
  tools->addWidget(clearIntervals);
  tools->addSpacing(8);
  tools->addWidget(magnify_);
  tools->addWidget(extract_);
  tools->addSpacing(8);
  const std::array<std::tuple<const char*, const char*, const char*, SpectrumCommittee::Zoom>, 4> zooms = {
      {{"SpeedButton7", "<->", "Wider", SpectrumCommittee::Zoom::Wider},
       {"SpeedButton9", ">-<", "Narrower", SpectrumCommittee::Zoom::Narrower},
       {"SpeedButton10", ">>", "To longer periods", SpectrumCommittee::Zoom::Longer},
       {"SpeedButton11", "<<", "To shorter periods", SpectrumCommittee::Zoom::Shorter}}};
  auto* all = Tool(this, "SpeedButton8", "All", "Full range");
  tools->addWidget(all);
  connect(all, &QToolButton::clicked, this, &TWSp_Committee::SpeedButton8Click);
  for (const auto& [name, text, tip, zoom] : zooms) {
    QToolButton* b = Tool(this, name, text, tip);
    tools->addWidget(b);
    // A plain copy, because a lambda cannot capture a structured binding before C++20.
    const SpectrumCommittee::Zoom z = zoom;
    connect(b, &QToolButton::clicked, this, [this, z] {
      if (committee_.ZoomView(z)) chart_->update();
    });
  }
  tools->addSpacing(8);
  tools->addWidget(new QLabel("Width", this));
  tools->addWidget(width_);
  tools->addWidget(readout_);
  tools->addStretch(1);

  auto* body = new QHBoxLayout;
  body->addWidget(list_);
  body->addWidget(chart_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addLayout(body, 1);
  resize(820, 420);

  connect(clear, &QToolButton::clicked, this, &TWSp_Committee::ClearSpectra);
  connect(del, &QToolButton::clicked, this, &TWSp_Committee::SpeedButton1Click);
  connect(clearIntervals, &QToolButton::clicked, this, [this] {
    committee_.Intervals.Clear();
    chart_->update();
  });
  connect(width_, &QSpinBox::valueChanged, this, [this] { chart_->update(); });
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int row = list_->row(item);
    // List rows and Spectra share the same order, so the row serves directly as the index.
    if (row >= 0 && row < static_cast<int>(committee_.Spectra.size()))
      committee_.Spectra[static_cast<size_t>(row)].Checked = item->checkState() == Qt::Checked;
    chart_->update();
  });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { chart_->update(); });
  Refresh();
  CompleteCreation();
}

void TWSp_Committee::Refresh() {
  // Without the blocker, setFlags would fire itemChanged while the new item is still unchecked,
  // and the handler would clear the spectrum's Checked before setCheckState reads it.
  const QSignalBlocker block(list_);
  const int row = list_->currentRow();
  list_->clear();
  for (size_t i = 0; i < committee_.Spectra.size(); ++i) {
    const CommitteeSpectrum& s = committee_.Spectra[i];
    auto* item = new QListWidgetItem(QString::fromStdString(s.Name), list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(s.Checked ? Qt::Checked : Qt::Unchecked);
    // Colours go by position and wrap around at the palette's end, so deleting a spectrum shifts
    // the list colours of those after it.
    item->setForeground(foundation::BgrToQColor(CommitteePalette[i % CommitteePalette.size()]));
  }
  // The selection is restored by row number, not by spectrum: after deleting row 2 of 5 the next
  // spectrum is selected, and after deleting the last row none is.
  if (row >= 0 && row < list_->count()) list_->setCurrentRow(row);
  chart_->update();
}

void TWSp_Committee::AddSpectrum(const foundation::TCorvaDoubleAndDoubleList& Pairs, const std::string& Name) {
  committee_.AddSpectrum(Pairs, Name);
  Refresh();
}

void TWSp_Committee::ClearSpectra() {
  committee_.ClearSpectra();
  Refresh();
}

void TWSp_Committee::SpeedButton1Click() {
  const int row = list_->currentRow();
  if (row < 0) return;
  committee_.DeleteSpectrum(row);
  Refresh();
}

void TWSp_Committee::SpeedButton8Click() {
  committee_.ShowFullRange();
  chart_->update();
}

void TWSp_Committee::PaintChart(QPainter& Canvas, int Width, int Height) {
  // The rectangle's edges are inclusive, so a box 480 wide is drawn from 0 to 479.
  chart_rect_ = DrawCommitteeOverlay(Canvas, {0, 0, Width - 1, Height - 1}, committee_, width_->value(),
                                     list_->currentRow());
}

// Updates the readout on each move and the drag rectangle only while a drag is open. A period
// beyond the data is clamped, so with a full range of 10 to 400 a pointer at 430 reads 400; a
// period of zero or less clears the text.
void TWSp_Committee::ChartMouseMove(QPoint P, bool Dragging) {
  if (!committee_.HasRange()) return;
  const double p = committee_.PixelToPeriod(chart_rect_.Left, chart_rect_.Right, P.x());
  readout_->setText(p > 0 ? QString::fromStdString(foundation::PeriodToText(
                                0, std::clamp(p, committee_.FullMin, committee_.FullMax)))
                          : QString());
  if (drag_start_.x() != NoDrag) {
    // A move without buttons during an open drag means the release never arrived, so the drag is
    // dropped instead of following the pointer.
    if (!Dragging)
      drag_start_ = drag_end_ = {NoDrag, 0};
    else
      drag_end_ = P;
    chart_->update();
  }
}

void TWSp_Committee::ChartMouseDown(QPoint P) {
  if (!committee_.HasRange()) return;
  // Start and end begin at the same point, so the rectangle has no stale corner before the first
  // move.
  drag_start_ = drag_end_ = P;
}

// Ends the drag at the release point itself, not at the last move. A press at x 100 released at
// 180 hands Drag 100 and 180, and a leftward drag hands them in falling order. The right button
// turns magnifying off for this one drag, even in Magnify mode. A release without a recorded press
// does nothing.
void TWSp_Committee::ChartMouseUp(QPoint P, bool RightButton) {
  if (!committee_.HasRange() || drag_start_.x() == NoDrag) return;
  committee_.Drag(chart_rect_.Left, chart_rect_.Right, drag_start_.x(), P.x(), magnify_->isChecked() && !RightButton);
  drag_start_ = drag_end_ = {NoDrag, 0};
  chart_->update();
}

// From and To are left untouched when the result is false.
bool TWSp_Committee::DragRange(QPoint& From, QPoint& To) const {
  if (drag_start_.x() == NoDrag) return false;
  From = drag_start_;
  To = drag_end_;
  return true;
}

}  // namespace spectrum
