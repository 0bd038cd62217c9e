#include "foundation/windows/predictor_form.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <algorithm>
#include <atomic>

#include "foundation/axes.h"
#include "foundation/program_files.h"
#include "foundation/windows/broadcast.h"

namespace foundation {

namespace {
QPointer<TPredictorForm> chart_mouse_window;
}  // namespace

TPredictorForm* ChartMouseWindow() { return chart_mouse_window.data(); }
void SetChartMouseWindow(TPredictorForm* Window) { chart_mouse_window = Window; }

namespace {

constexpr int kPanelWidth = 165;
constexpr int kPanelHeight = 40;
constexpr int kTitleHeight = 16;
constexpr int kButtonWidth = 27;
constexpr int kButtonHeight = 22;

// Each panel's second button gets a group of its own.
int32_t NextGroupIndex() {
  static std::atomic<int32_t> last{100};
  return ++last;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ServePanelShape

ServePanelShape::ServePanelShape(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {}

void ServePanelShape::SetBrushColor(const QColor& c) {
  brush_ = c;
  update();
}

void ServePanelShape::SetPenColor(const QColor& c) {
  pen_ = c;
  update();
}

void ServePanelShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(pen_, 1));
  p.setBrush(brush_);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (kind_ == Kind::Ellipse)
    p.drawEllipse(r);
  else
    p.drawRoundedRect(r, r.width() / 4, r.height() / 4);
}

// ---------------------------------------------------------------------------------------------
// ServePanelTitle

ServePanelTitle::ServePanelTitle(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QString ServePanelTitle::ShownText() const {
  const int room = contentsRect().width() - 2 * margin() - 2;
  return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(room, 0));
}

void ServePanelTitle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  const QRect r = contentsRect().adjusted(margin() + 1, 0, -margin() - 1, 0);
  const QString shown = ShownText();
  // A cut caption keeps its beginning in view: it starts at the left edge.
  const Qt::Alignment align = shown == text() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(r, static_cast<int>(align), shown);
}

// ---------------------------------------------------------------------------------------------
// TEEServePanel

TEEServePanel::TEEServePanel(QWidget* parent) : QFrame(parent), groupIndex_(NextGroupIndex()) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  resize(kPanelWidth, kPanelHeight);

  title_ = new ServePanelTitle(QStringLiteral("YES"), this);
  title_->setObjectName(QStringLiteral("TitlePanel"));
  title_->setAlignment(Qt::AlignCenter);
  title_->setFrameShape(QFrame::Panel);
  title_->setAutoFillBackground(true);
  QPalette white = title_->palette();
  white.setColor(QPalette::Window, Qt::white);
  title_->setPalette(white);
  title_->setGeometry(0, 0, kPanelWidth, kTitleHeight);

  colour_ = new ServePanelShape(ServePanelShape::Kind::RoundSquare, this);
  colour_->setObjectName(QStringLiteral("ColorShape"));
  colour_->setGeometry(2, kTitleHeight + 5, 15, 15);
  colour_->SetBrushColor(BgrToQColor(panelColor_));
  colour_->SetPenColor(Qt::black);

  lamp_ = new ServePanelShape(ServePanelShape::Kind::Ellipse, this);
  lamp_->setObjectName(QStringLiteral("LampShape"));
  lamp_->setGeometry(colour_->geometry().right() + 2, kTitleHeight + 7, 10, 10);
  lamp_->SetBrushColor(Qt::white);
  lamp_->SetPenColor(Qt::yellow);

  first_ = new QToolButton(this);
  first_->setObjectName(QStringLiteral("FirstSpeedButton"));
  // Clear of the lamp: a button's frame is drawn on its edge, and one without a picture shows
  // nothing else there.
  first_->setGeometry(lamp_->geometry().right() + 3, kTitleHeight + 1, kButtonWidth, kButtonHeight);

  second_ = new QToolButton(this);
  second_->setObjectName(QStringLiteral("SecondSpeedButton"));
  second_->setGeometry(first_->geometry().right() + 1, kTitleHeight + 1, kButtonWidth,
                       kButtonHeight);
  second_->setCheckable(true);  // down and up again by itself: the only member of its group

  use_ = new QCheckBox(QStringLiteral("Use"), this);
  use_->setObjectName(QStringLiteral("UseCheckBox"));
  use_->setGeometry(second_->geometry().right() + 1, kTitleHeight + 1, 100, kButtonHeight);
  use_->setChecked(true);
}

void TEEServePanel::SetTitle(const QString& caption) {
  title_->setText(caption);
  title_->setToolTip(caption);
}

void TEEServePanel::SetPanelColor(int32_t color) {
  panelColor_ = color;
  colour_->SetBrushColor(BgrToQColor(color));
}

// ---------------------------------------------------------------------------------------------
// TPredictorForm

TPredictorForm::TPredictorForm(QWidget* parent, Qt::WindowFlags flags)
    : TAjustXYForm(parent, flags) {}

void TPredictorForm::OnMessage(int msg, int wparam, intptr_t lparam) {
  if (msg == MsgPredictorCommand) WMClosePredictors(wparam, lparam);
}

void TPredictorForm::WMClosePredictors(int wparam, intptr_t) {
  if (wparam != PredictorCloseAll) return;
  tag_ = ClosingPredictorTag;
  closingFlag_ = true;
  if (ChartMouseWindow() == this) BroadcastToForms(MsgPredictorCommand, PredictorReleaseMouse, 0);
  close();
}

void TPredictorFormActiveMouse::ChartMouseDown(int, int, Qt::MouseButton, Qt::KeyboardModifiers) {}
void TPredictorFormActiveMouse::ChartMouseMove(int, int, Qt::MouseButtons, Qt::KeyboardModifiers) {}
void TPredictorFormActiveMouse::ChartMouseUp(int, int, Qt::MouseButton, Qt::KeyboardModifiers) {}

QIcon ServePanelGlyph(int Index) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  if (Index == 0) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 11);
    p.fillRect(2, 3, 12, 3, QColor(0, 0, 128));
  } else {
    p.setPen(QPen(Qt::black, 1));
    p.drawPolyline(QPolygon({QPoint(1, 11), QPoint(4, 7), QPoint(6, 9), QPoint(9, 5)}));
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawLine(9, 1, 9, 14);
    p.setPen(QPen(Qt::red, 2));
    p.drawPolyline(QPolygon({QPoint(9, 5), QPoint(12, 8), QPoint(15, 4)}));
  }
  return QIcon(picture);
}

void StackServePanels() {
  int top = 1;
  QWidget* box = nullptr;
  for (ProjectionWindow* w : ProjectionWindows()) {
    auto* form = dynamic_cast<TPredictorForm*>(w);
    if (!form || form->IsClosing()) continue;
    TEEServePanel* panel = form->ServePanel();
    if (!panel) continue;
    panel->move(1, top);
    top += panel->height();
    box = panel->parentWidget();
  }
  // The box grows to hold every panel whole; the scroll area around it scrolls to the lower ones.
  if (box && box->height() < top + 1) box->resize(std::max(box->width(), kPanelWidth + 2), top + 1);
}

}  // namespace foundation
