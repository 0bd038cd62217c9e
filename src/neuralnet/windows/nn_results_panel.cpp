/*
 * Draws the neural net results panel: two charts above each other, a title bar with buttons and a
 * correlations table that can be shown beside the upper chart. NNPaintBox keeps its chart in a
 * pixmap, which the Paint callback fills when it is out of date, and draws the selection band and
 * the tracking line over it at each repaint. Moving those therefore leaves the chart itself alone;
 * changed data needs Invalidate. TQV_NN_InfoWindow builds the controls and holds the tracking
 * positions, which the boxes reach through pointers, while chart drawing and mouse handling come
 * in through callbacks.
 */
#include "neuralnet/windows/nn_results_panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/windows/predictor_form.h"
#include "foundation/windows/window_builder.h"

namespace neuralnet {

using foundation::MakeControl;

namespace {

// A plain widget shows its parent's background unless autoFillBackground is on, so the palette
// colour alone would have no effect.
void FillBackground(QWidget* W, const QColor& Colour) {
  W->setAutoFillBackground(true);
  QPalette p = W->palette();
  p.setColor(QPalette::Window, Colour);
  W->setPalette(p);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// NNPaintBox

NNPaintBox::NNPaintBox(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::CrossCursor);
  // Without tracking, Qt reports moves only while a button is held, and MouseMove could not follow
  // the free cursor.
  setMouseTracking(true);
  // Qt may skip erasing the background, because paintEvent covers the whole box with the cached
  // picture; this avoids flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// The corners are inclusive: a box of 200 by 100 pixels gives 0, 0, 199, 99.
foundation::ScreenRect NNPaintBox::Client() const { return {0, 0, width() - 1, height() - 1}; }

// For changed chart contents. A plain update() would just copy the old pixmap to the screen again.
void NNPaintBox::Invalidate() {
  dirty_ = true;
  update();
}

// Repaints just the area DrawTrackLine returns and does not set dirty_, so following the mouse
// does not redraw the chart. A box without a TrackX has no line and ignores the call.
void NNPaintBox::MoveTrackLine(int32_t X) {
  if (!TrackX) return;
  update(foundation::DrawTrackLine(TrackLines, *TrackX, X, false, Client()));
}

// The corners may come in any order, as when dragging up or to the left. The old band's area is
// repainted together with the new one, otherwise its outline would stay on screen.
void NNPaintBox::SetBand(int X0, int Y0, int X1, int Y1) {
  const QRect old = band_ ? band_rect_ : QRect();
  band_ = true;
  band_rect_ = QRect(QPoint(X0, Y0), QPoint(X1, Y1)).normalized();
  // drawRect with a 1-pixel pen reaches one pixel past the rectangle on the right and bottom: a
  // band from x = 10 to 30 has its right edge at 31. The margins cover that with a pixel to spare.
  update(old.adjusted(-1, -1, 2, 2).united(band_rect_.adjusted(-1, -1, 2, 2)));
}

// band_rect_ keeps its value, but SetBand disregards it while band_ is false.
void NNPaintBox::ClearBand() {
  if (!band_) return;
  band_ = false;
  update(band_rect_.adjusted(-1, -1, 2, 2));
}

void NNPaintBox::resizeEvent(QResizeEvent* e) {
  dirty_ = true;
  QWidget::resizeEvent(e);
}

void NNPaintBox::paintEvent(QPaintEvent*) {
  // The size is compared in device pixels, so a move to a screen with another scale also renews
  // the picture. A box of 400 by 150 at a ratio of 1.5 needs a pixmap of 600 by 225.
  if (dirty_ || cache_.size() != size() * devicePixelRatioF()) {
    cache_ = QPixmap(size() * devicePixelRatioF());
    // Set before the painter is opened, so Paint works in widget coordinates whatever the screen's
    // scale.
    cache_.setDevicePixelRatio(devicePixelRatioF());
    cache_.fill(Qt::white);
    // Without a callback the box stays white. pictures_ counts the charts really drawn, not the
    // repaints.
    if (Paint) {
      QPainter p(&cache_);
      Paint(p, rect());
      ++pictures_;
    }
    dirty_ = false;
  }
  // From here on the painter works on the widget, so the band and the line never get into the
  // cached chart.
  QPainter p(this);
  p.drawPixmap(0, 0, cache_);
  if (band_) {
    // The band inverts what it crosses, as the tracking line does.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(band_rect_);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (TrackX) foundation::ToggleTrackLine(TrackLines, *TrackX, p, Client());
}

void NNPaintBox::mousePressEvent(QMouseEvent* e) {
  if (MouseDown) MouseDown(e->position().toPoint().x(), e->position().toPoint().y(), e->button());
}

// A move passes buttons(), the set of buttons held down, since no single button causes it; press
// and release pass the one button that changed.
void NNPaintBox::mouseMoveEvent(QMouseEvent* e) {
  if (MouseMove) MouseMove(e->position().toPoint().x(), e->position().toPoint().y(), e->buttons());
}

void NNPaintBox::mouseReleaseEvent(QMouseEvent* e) {
  if (MouseUp) MouseUp(e->position().toPoint().x(), e->position().toPoint().y(), e->button());
}

// ---------------------------------------------------------------------------------------------
// TQV_NN_InfoWindow

TQV_NN_InfoWindow::TQV_NN_InfoWindow(QWidget* parent) : QFrame(parent) {
  setObjectName("QV_NN_InfoWindow1");
  resize(605, 460);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* panel1 = MakeControl<QFrame>(this, "Panel1");
  outer->addWidget(panel1);
  auto* body = new QVBoxLayout(panel1);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);

  // The title bar.
  auto* panel2 = MakeControl<QFrame>(panel1, "Panel2");
  panel2->setFixedHeight(23);
  auto* title = new QHBoxLayout(panel2);
  title->setContentsMargins(2, 1, 2, 1);
  title->setSpacing(2);
  shape1_ = new foundation::ServePanelShape(foundation::ServePanelShape::Kind::RoundSquare, panel2);
  shape1_->setObjectName("Shape1");
  shape1_->setFixedSize(18, 18);
  title->addWidget(shape1_);
  auto* panel6 = MakeControl<QFrame>(panel2, "Panel6");
  panel6->setFrameShape(QFrame::Panel);
  panel6->setFrameShadow(QFrame::Sunken);
  auto* panel6Layout = new QHBoxLayout(panel6);
  panel6Layout->setContentsMargins(1, 1, 1, 1);
  speed_button9_ = MakeControl<QToolButton>(panel6, "SpeedButton9", "NN");
  speed_button9_->setToolTip("Enable/Disable Neural Net Results Panel");
  speed_button9_->setCheckable(true);
  panel6Layout->addWidget(speed_button9_);
  title->addWidget(panel6);
  auto* panel4a = MakeControl<QFrame>(panel2, "Panel4A");
  FillBackground(panel4a, QColor(255, 255, 128));
  auto* buttons = new QHBoxLayout(panel4a);
  buttons->setContentsMargins(2, 0, 2, 0);
  speed_button1_ = MakeControl<QToolButton>(panel4a, "SpeedButton1", "r");
  speed_button1_->setToolTip("Correlations Info");
  speed_button1_->setCheckable(true);
  speed_button2_ = MakeControl<QToolButton>(panel4a, "SpeedButton2", "T");
  speed_button2_->setToolTip("View All Test Points");
  buttons->addWidget(speed_button1_);
  buttons->addWidget(speed_button2_);
  buttons->addStretch(1);
  panel7_ = MakeControl<QLabel>(panel4a, "Panel7", "....");
  panel4_ = MakeControl<QLabel>(panel4a, "Panel4");
  panel4_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  buttons->addWidget(panel7_);
  buttons->addWidget(panel4_);
  title->addWidget(panel4a, 1);
  body->addWidget(panel2);

  // The two chart areas on either side of the splitter.
  splitter1_ = MakeControl<QSplitter>(panel1, "Splitter1");
  splitter1_->setOrientation(Qt::Vertical);
  splitter1_->setHandleWidth(3);
  splitter1_->setStyleSheet("QSplitter::handle { background: yellow; }");
  auto* panel3 = MakeControl<QFrame>(splitter1_, "Panel3");
  auto* top = new QHBoxLayout(panel3);
  top->setContentsMargins(0, 0, 0, 0);
  paint_box1_ = MakeControl<NNPaintBox>(panel3, "PaintBox1");
  // The box reads the window's own field, so ResetPanelTrackLines reaches its line without a call
  // to the box. The lower box is tied to ForecastTrackX in the same way.
  paint_box1_->TrackX = &DiagramTrackX;
  top->addWidget(paint_box1_, 1);
  group_box1_ = MakeControl<QGroupBox>(panel3, "GroupBox1", "Correlations");
  FillBackground(group_box1_, QColor(244, 244, 244));
  auto* grid = new QVBoxLayout(group_box1_);
  grid->setContentsMargins(2, 2, 2, 2);
  string_grid1_ = MakeControl<QTableWidget>(group_box1_, "StringGrid1");
  string_grid1_->setColumnCount(2);
  string_grid1_->horizontalHeader()->hide();
  string_grid1_->verticalHeader()->hide();
  string_grid1_->verticalHeader()->setDefaultSectionSize(20);
  string_grid1_->setColumnWidth(0, 120);
  string_grid1_->setColumnWidth(1, 120);
  string_grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->addWidget(string_grid1_);
  group_box1_->setFixedWidth(238);
  group_box1_->hide();
  top->addWidget(group_box1_);
  auto* panel5 = MakeControl<QFrame>(splitter1_, "Panel5");
  auto* bottom = new QHBoxLayout(panel5);
  bottom->setContentsMargins(0, 0, 0, 0);
  paint_box2_ = MakeControl<NNPaintBox>(panel5, "PaintBox2");
  paint_box2_->TrackX = &ForecastTrackX;
  bottom->addWidget(paint_box2_);
  // The order of these two calls puts the diagram above the forecast.
  splitter1_->addWidget(panel3);
  splitter1_->addWidget(panel5);
  // The sizes act as proportions: the splitter scales 150 to 310 to the height left below the
  // title bar.
  splitter1_->setSizes({150, 310});
  body->addWidget(splitter1_, 1);

  connect(speed_button9_, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
  connect(speed_button1_, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  // Stays hidden until shown explicitly, even if its parent becomes visible.
  hide();
}

int TQV_NN_InfoWindow::RowHeight() const { return string_grid1_->verticalHeader()->defaultSectionSize(); }

// The owner's button holds the real state. The click is passed on to it, and this button then
// copies the result, which also corrects it if the owner's handler refused the change. setChecked
// does not emit clicked, so this does not call itself again. OwnerButton is tested anew because
// the handler has run in between.
void TQV_NN_InfoWindow::SpeedButton9Click() {
  if (!OwnerButton) return;  // the button has toggled itself
  OwnerButton->click();      // flips the owner's button and runs its handler
  speed_button9_->setChecked(OwnerButton && OwnerButton->isChecked());
}

// Showing the table takes 238 pixels from the upper chart, whose resizeEvent then has the picture
// redrawn at the new width.
void TQV_NN_InfoWindow::SpeedButton1Click() { group_box1_->setVisible(speed_button1_->isChecked()); }

// Changes the positions alone and asks for no repaint; a line already on screen goes with the next
// one.
void TQV_NN_InfoWindow::ResetPanelTrackLines() {
  foundation::ResetTrackLine(DiagramTrackX);
  foundation::ResetTrackLine(ForecastTrackX);
}

// Nothing is drawn at once: Qt merges the requests, so several calls in a row lead to one new
// picture per box.
void TQV_NN_InfoWindow::RepaintBoxes() {
  paint_box1_->Invalidate();
  paint_box2_->Invalidate();
}

}  // namespace neuralnet
