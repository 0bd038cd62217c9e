/*
 * Lets the user draw one line over the main chart with the mouse and keeps its colour, width and
 * place. The mouse handlers hold the drag in pixels, UpdateLinePoints turns these into the line's
 * own points through the chart mapping of that moment, and DrawProjection draws the line with the
 * mapping valid at painting. Both rely on price_area_, which DrawProjection stores, so pixels are
 * read in the rectangle last drawn. An x of -1000 in press_ means that no line is in progress.
 */
#include "strategies/windows/resistance_lines_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/message_codes.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/colour_grid.h"
#include "foundation/windows/window_builder.h"
#include "foundation/windows/main_window_host.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "prices/windows/serve_panel_wiring.h"

namespace strategies {

TSS_Resist_Lines::TSS_Resist_Lines(const ResistanceLinesInputs& Inputs, QWidget* parent)
    : foundation::TPredictorFormActiveMouse(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      in_(Inputs) {
  setObjectName("SS_Resist_Lines");
  // Closing frees the window, and its destructor then removes the serve panel and gives back the
  // mouse.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Line");
  // Made before the colour and width signals are connected, because their handlers dereference it.
  // Model must not be null here.
  line_ = std::make_unique<TResistanceLineElement>(*in_.Model, "");
  take_mouse_ = foundation::MakeControl<QToolButton>(this, "BitBtn2", "Draw");
  take_mouse_->setToolTip("Draw the line on the main chart with the mouse");
  take_mouse_->setFixedSize(48, 25);
  colours_ = foundation::MakeControl<foundation::ColourGrid>(this, "ColorGrid1");
  colours_->setToolTip("Line colour");
  width_ = foundation::MakeControl<QSpinBox>(this, "SpinEdit1");
  width_->setRange(1, 10);
  width_->setValue(1);
  width_->setToolTip("Line width");
  auto* row = new QHBoxLayout(this);
  row->addWidget(take_mouse_);
  row->addWidget(colours_, 1);
  row->addWidget(new QLabel("W=", this));
  row->addWidget(width_);
  resize(320, 81);

  // The window's address travels as an integer. It is cast to QObject* first, so a receiver has to
  // turn it back into exactly that type.
  connect(take_mouse_, &QToolButton::clicked, this, [this] {
    foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorRouteMouse,
                                 reinterpret_cast<intptr_t>(static_cast<QObject*>(this)));
  });
  connect(colours_, &foundation::ColourGrid::Chosen, this, [this](int32_t Colour) {
    line_->Color = Colour;
    RepaintChart();
  });
  connect(width_, &QSpinBox::valueChanged, this, [this](int W) {
    line_->Width = W;
    RepaintChart();
  });

  // The panel is created in the main window's box, not in this window, so the destructor deletes
  // it explicitly. Without a box panel_ stays null and IsUsed answers false.
  if (in_.PanelBox) {
    panel_ = new foundation::TEEServePanel(in_.PanelBox);
    panel_->SetTitle(windowTitle());
    panel_->UseCheckBox()->setChecked(true);
    prices::ConnectServePanel(*this, *panel_, foundation::ServePanelGlyph(0), foundation::ServePanelGlyph(1));
    panel_->show();
  }
  prices::StackPanelsAndRepaint();
}

// Whether the mouse is routed here is read first, and the release is sent only then, so closing
// this window does not take the mouse from another one. The panel is deleted before the
// restacking, so the remaining panels are laid out without it.
TSS_Resist_Lines::~TSS_Resist_Lines() {
  const bool routed = foundation::ChartMouseWindow() == this;
  SetTag(foundation::ClosingPredictorTag);
  delete panel_.data();
  prices::StackPanelsAndRepaint();
  if (routed) foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorReleaseMouse, 0);
}

bool TSS_Resist_Lines::IsUsed() { return panel_ && panel_->UseCheckBox()->isChecked(); }

ChartMapping TSS_Resist_Lines::ChartNow() const {
  ChartMapping m = in_.Chart ? in_.Chart() : ChartMapping{};
  m.Rect = price_area_;
  return m;
}

void TSS_Resist_Lines::DrawProjection(QPainter& Canvas, const foundation::ScreenRect& Rect, uint8_t) {
  // The main chart hands its price area: the rectangle the mouse's pixels are read in.
  price_area_ = Rect;
  if (!in_.Model || !in_.Chart) return;
  line_->DrawLine(Canvas, ChartNow());
}

void TSS_Resist_Lines::OnMessage(int msg, int wparam, intptr_t lparam) {
  if (IsClosing()) return;
  // A replaced price history leaves the line: it is held in moments and prices.
  if (msg == foundation::MsgPredictorCommand) WMClosePredictors(wparam, lparam);
}

void TSS_Resist_Lines::RepaintChart() {
  if (in_.ChartBox) in_.ChartBox->update();
}

// Does nothing without a press or a chart. A press at (100, 50) with the end at (300, 80) hands
// over these four numbers together with the current mapping.
void TSS_Resist_Lines::UpdateLinePoints() {
  if (press_.x() == -1000 || !in_.Chart) return;
  line_->SetFromPixels(ChartNow(), press_.x(), press_.y(), end_.x(), end_.y());
}

void TSS_Resist_Lines::ChartMouseDown(int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers) {
  if (Button == Qt::LeftButton) {
    // Both ends start on the same pixel, so the new line has no length until the mouse moves.
    press_ = end_ = QPoint(X, Y);
    dragging_ = true;
    UpdateLinePoints();
    RepaintChart();
  } else if (press_.x() != -1000) {
    dragging_ = true;
    move_start_ = QPoint(X, Y);
    move_press_ = press_;
  }
}

void TSS_Resist_Lines::ChartMouseMove(int X, int Y, Qt::MouseButtons Buttons, Qt::KeyboardModifiers) {
  if (!dragging_) return;
  if (Buttons & Qt::LeftButton) {
    if (press_.x() == -1000) return;
    end_ = QPoint(X, Y);
  } else {
    const QPoint span = end_ - press_;
    press_ = move_press_ + QPoint(X, Y) - move_start_;
    end_ = press_ + span;
  }
  UpdateLinePoints();
  RepaintChart();
}

void TSS_Resist_Lines::ChartMouseUp(int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers) {
  if (press_.x() == -1000) return;
  if (Button == Qt::LeftButton) {
    end_ = QPoint(X, Y);
    // update() only schedules a paint, so the chart is drawn after the final points are set below.
    RepaintChart();
  }
  // Any release ends the drag: a line shifted with another button stays where it was let go.
  dragging_ = false;
  // Must come before press_ is reset, since UpdateLinePoints returns at once when it finds -1000
  // there.
  UpdateLinePoints();
  press_.setX(-1000);
}

}  // namespace strategies

namespace strategies {

// Time and price edges are taken from the same choice, whole grid or viewed part, or the line
// would be scaled wrongly on one axis. Rect is not set here; ChartNow fills it in.
ChartMapping PriceChartMapping(const models::TFindDynamic& Grid, foundation::MainWindowHost& Host) {
  const prices::TTime_Set& prices = Grid.Prices();
  ChartMapping m;
  const bool whole = Host.WholeGridViewed();
  m.TimeLeft = whole ? Grid.GridStart() : Host.View().Start;
  m.TimeRight = whole ? Grid.GridEnd() : Host.View().End;
  m.PriceBottom = (whole ? prices.Min : prices.WinMin)[prices::ColClose];
  m.PriceTop = (whole ? prices.Max : prices.WinMax)[prices::ColClose];
  return m;
}

}  // namespace strategies
