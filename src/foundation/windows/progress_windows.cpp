#include "foundation/windows/progress_windows.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QCoreApplication>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/window_builder.h"
#include "platform/message_loop.h"

namespace foundation {
namespace {

// On top, a title without buttons, a fixed border.
constexpr Qt::WindowFlags ProgressWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint |
                                                Qt::WindowStaysOnTopHint;

void MoveToScreenCentre(QWidget* w) {
  QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = w->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  w->move(frame.topLeft());
}

QString ShortQString(std::string_view text) {
  return QString::fromStdString(CutToChars(text));
}

// What waits while a loop polls Break: input, closing and timers, unless aimed at Window.
class OnlyWindowInput : public QObject {
 public:
  explicit OnlyWindowInput(const QWidget& Window) : window_(Window) {}

  bool eventFilter(QObject* Target, QEvent* Event) override {
    return Withheld(Event->type()) && !Inside(Target);
  }

 private:
  static bool Withheld(QEvent::Type Type) {
    switch (Type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::NonClientAreaMouseButtonPress:
      case QEvent::NonClientAreaMouseButtonRelease:
      case QEvent::NonClientAreaMouseButtonDblClick:
      case QEvent::NonClientAreaMouseMove:
      case QEvent::Wheel:
      case QEvent::HoverEnter:
      case QEvent::HoverMove:
      case QEvent::HoverLeave:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::ContextMenu:
      case QEvent::InputMethod:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TouchCancel:
      case QEvent::TabletPress:
      case QEvent::TabletMove:
      case QEvent::TabletRelease:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::Close:
      case QEvent::Timer: return true;
      default: return false;
    }
  }

  bool Inside(QObject* Target) const {
    if (auto* widget = qobject_cast<QWidget*>(Target)) return widget->window() == &window_;
    if (auto* window = qobject_cast<QWindow*>(Target)) return window == window_.windowHandle();
    for (QObject* o = Target->parent(); o; o = o->parent())
      if (o == &window_) return true;
    return false;
  }

  const QWidget& window_;
};

QPointer<TProgressPicture> shared_picture;
QPointer<TTT_Progr> shared_progress;

}  // namespace

// ---------------------------------------------------------------------------------------------
// What both windows share

ProgressWindowBase::ProgressWindowBase(const char* GaugeBackground, QWidget* parent)
    : QDialog(parent, ProgressWindowFlags) {
  Gauge1 = MakeControl<QProgressBar>(this, "Gauge1");
  Gauge1->setRange(0, 100);
  Gauge1->setValue(0);
  Gauge1->setAlignment(Qt::AlignCenter);
  Gauge1->setStyleSheet(QStringLiteral("QProgressBar { background-color: %1; border: 1px solid "
                                       "black; text-align: center; }"
                                       "QProgressBar::chunk { background-color: red; }")
                            .arg(QLatin1String(GaugeBackground)));
}

void ProgressWindowBase::SetGauge(int Percent) { Gauge1->setValue(std::clamp(Percent, 0, 100)); }

void ProgressWindowBase::OnMessage(int msg, int wparam, intptr_t) {
  if (msg == MsgSetProgress) SetGauge(wparam);
}

void ProgressWindowBase::showEvent(QShowEvent* e) {
  MoveToScreenCentre(this);
  QDialog::showEvent(e);
}

void ProgressWindowBase::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------
// TProgressPicture

TProgressPicture::TProgressPicture(QWidget* parent) : ProgressWindowBase("aqua", parent) {
  setObjectName(QStringLiteral("ProgressPicture"));
  setWindowTitle(QStringLiteral("...."));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Gauge1);
  Gauge1->setMinimumSize(280, 24);
  setFixedSize(sizeHint());
}

TProgressPicture::~TProgressPicture() {
  ProgressPictureDisplay* previous = SetProgressPictureDisplay(nullptr);
  if (previous != this) SetProgressPictureDisplay(previous);
}

void TProgressPicture::SetProgress(uint8_t Percent) {
  if (!isVisible()) show();
  SetGauge(Percent);
}

void TProgressPicture::CloseProgress() { close(); }

void TProgressPicture::showEvent(QShowEvent* e) {
  SetGauge(0);
  ProgressWindowBase::showEvent(e);
}

// ---------------------------------------------------------------------------------------------
// TTT_Progr

TTT_Progr::TTT_Progr(QWidget* parent) : ProgressWindowBase("white", parent) {
  setObjectName(QStringLiteral("TT_Progr"));
  Panel2 = MakeControl<QFrame>(this, "Panel2");
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label1 = MakeControl<QLabel>(Panel2, "Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Label1->setStyleSheet(QStringLiteral("color: red;"));
  auto* panelLayout = new QVBoxLayout(Panel2);
  panelLayout->setContentsMargins(2, 2, 2, 2);
  panelLayout->addWidget(Label1);

  Panel1 = MakeControl<QLabel>(this, "Panel1");
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  QSizePolicy keepRoom = Panel1->sizePolicy();
  keepRoom.setRetainSizeWhenHidden(true);
  Panel1->setSizePolicy(keepRoom);
  Panel1->hide();
  BitBtn1 = MakeControl<QPushButton>(this, "BitBtn1", QStringLiteral("Break"));
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel2, 1);
  layout->addWidget(Gauge1);
  layout->addWidget(Panel1);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(BitBtn1);
  buttonRow->addStretch(1);
  layout->addLayout(buttonRow);
  Panel2->setMinimumHeight(48);
  Gauge1->setMinimumSize(320, 22);
  Panel1->setMinimumHeight(20);
  setFixedSize(sizeHint());
}

TTT_Progr::~TTT_Progr() {
  ProgressDisplay* previous = SetProgressDisplay(nullptr);
  if (previous != this) SetProgressDisplay(previous);
}

void TTT_Progr::ShowProgress(std::string_view Caption, std::string_view LabelText,
                             bool CanBreak) {
  BreakFlag = false;
  // Over a modal window (a modal window that runs a long loop) the window system hands no click
  // or key to another window: the progress window is modal over it while shown, so its Break
  // can be pressed.
  // Shown again while it is the modal window itself, it stays so.
  QWidget* modal = QApplication::activeModalWidget();
  const Qt::WindowModality modality = modal == this ? windowModality()
                                      : modal       ? Qt::ApplicationModal
                                                    : Qt::NonModal;
  if (windowModality() != modality) {
    if (isVisible()) hide();
    setWindowModality(modality);
  }
  setWindowTitle(ShortQString(Caption));
  Label1->setText(ShortQString(LabelText));
  BitBtn1->setVisible(CanBreak);
  BitBtn1->setText(QStringLiteral("Прервать"));
  SetGauge(0);
  StartMs = 0;
  Panel1->hide();
  Panel1->clear();
  show();
  raise();
  // Space presses Break: over a modal window the keys come here.
  if (windowModality() == Qt::ApplicationModal) activateWindow();
}

void TTT_Progr::StartClock(int32_t From, int32_t To) {
  RangeFrom = From;
  RangeTo = To;
  StartMs = NowMs();
  Panel1->show();
}

void TTT_Progr::UpdateEstimate(int32_t Current) {
  Panel1->setText(QString::fromStdString(
      RemainingTimeText(StartMs, NowMs(), RangeFrom, RangeTo, Current)));
}

void TTT_Progr::SetPercent(uint8_t Percent) {
  if (!isVisible()) ShowProgress("", "", true);
  SetGauge(Percent);
  Gauge1->repaint();
}

void TTT_Progr::HideProgress() { close(); }

void ProcessMessagesFor(const QWidget& Window) {
  OnlyWindowInput filter(Window);
  QCoreApplication::instance()->installEventFilter(&filter);
  platform::ProcessMessages();
  QCoreApplication::instance()->removeEventFilter(&filter);
}

void TTT_Progr::LetBreakThrough() {
  if (!isVisible() || QThread::currentThread() != thread()) return;
  ProcessMessagesFor(*this);
}

void TTT_Progr::BitBtn1Click() {
  BroadcastToForms(MsgBreakPressed, 0, 0);
  SetGauge(0);
  BreakFlag = true;
}

void TTT_Progr::showEvent(QShowEvent* e) {
  ProgressWindowBase::showEvent(e);
  if (!BitBtn1->isHidden()) BitBtn1->setFocus();
}

// ---------------------------------------------------------------------------------------------

void CreateProgressWindows() {
  // The progress window first, then the picture: the order of the program's start-up windows.
  if (!shared_progress) shared_progress = new TTT_Progr;
  if (!shared_picture) shared_picture = new TProgressPicture;
}

TProgressPicture* ProgressPictureWindow() { return shared_picture; }
TTT_Progr* ProgressWindow() { return shared_progress; }

}  // namespace foundation
