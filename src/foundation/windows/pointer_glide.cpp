#include "foundation/windows/pointer_glide.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cmath>

#include "foundation/break_key.h"

namespace foundation {
namespace {

constexpr int GlideStepMs = 4;
constexpr int WindowStepMs = 33;

bool glides_on = true;
std::function<void(QPoint)> pointer_mover;

void MovePointer(QPoint P) {
  if (pointer_mover)
    pointer_mover(P);
  else
    QCursor::setPos(P);
}

// The break key pressed in any window during a glide stops it there.
class GlideStopper : public QObject {
 public:
  GlideStopper() { qApp->installEventFilter(this); }
  ~GlideStopper() override { qApp->removeEventFilter(this); }
  bool stopped = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const QString text = static_cast<QKeyEvent*>(e)->text();
      if (text.size() == 1 && IsBreakKey(text.at(0).unicode())) {
        stopped = true;
        return true;
      }
    }
    return QObject::eventFilter(watched, e);
  }
};

int RoundHalfEven(double X) { return static_cast<int>(std::nearbyint(X)); }

QPoint CentreOf(const QWidget& W) { return W.mapToGlobal(W.rect().center()); }

// A red frame around a screen rectangle for Ms milliseconds, in place of the pointer.
void FrameTarget(QPoint Target, const QWidget* Control, int Ms) {
  QRect area = Control ? QRect(Control->mapToGlobal(QPoint(0, 0)), Control->size()) : QRect(Target - QPoint(12, 12), QSize(24, 24));
  area.adjust(-3, -3, 3, 3);
  auto* frame = new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                        Qt::WindowTransparentForInput);
  frame->setObjectName("GlideFrame");
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setAttribute(Qt::WA_TranslucentBackground);
  frame->setStyleSheet("QFrame#GlideFrame { border: 3px solid red; background: transparent; }");
  frame->setGeometry(area);
  frame->show();
  QTimer::singleShot(Ms, frame, &QWidget::close);
}

void Glide(QPoint Start, QPoint Target, int Steps, const QWidget* Control) {
  if (!glides_on) return;
  if (!PlatformMovesPointer()) {
    FrameTarget(Target, Control, Steps * GlideStepMs + 600);
    return;
  }
  GlideStopper stopper;
  QApplication::setOverrideCursor(Qt::WhatsThisCursor);
  const std::vector<QPoint> path = GlidePath(Start, Target, Steps);
  for (size_t i = 0; i < path.size(); ++i) {
    MovePointer(path[i]);
    if (BreakKeyFlag.load() != 0 || stopper.stopped) break;
    QThread::msleep(GlideStepMs);
    if (i % 10 == 0) QApplication::processEvents();
  }
  QApplication::restoreOverrideCursor();
}

QPoint StartOf(const QWidget* From) { return From ? CentreOf(*From) : QCursor::pos(); }

}  // namespace

std::vector<QPoint> GlidePath(QPoint Start, QPoint Target, int Steps) {
  std::vector<QPoint> path;
  if (Steps <= 0) return {Target};
  path.reserve(static_cast<size_t>(Steps) + 1);
  const QPoint d = Target - Start;
  for (int i = 0; i <= Steps; ++i)
    path.push_back(Start + QPoint(RoundHalfEven(double(i) * d.x() / Steps), RoundHalfEven(double(i) * d.y() / Steps)));
  return path;
}

QPoint GlideTarget(const QWidget& Control) {
  if (qobject_cast<const QListWidget*>(&Control))
    return Control.mapToGlobal(QPoint(Control.width() / 2, 5));
  return CentreOf(Control);
}

bool PointerGlidesEnabled() { return glides_on; }
void SetPointerGlidesEnabled(bool On) { glides_on = On; }

bool PlatformMovesPointer() {
  return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void SetPointerMover(std::function<void(QPoint)> Mover) { pointer_mover = std::move(Mover); }

void GlidePointerToControl(const QWidget* From, const QWidget& To) {
  Glide(StartOf(From), GlideTarget(To), GlideSteps, &To);
}

void GlidePointerQuick(const QWidget* From, const QWidget& To) {
  Glide(StartOf(From), GlideTarget(To), QuickGlideSteps, &To);
}

void GlidePointerToPoint(const QWidget* From, QPoint Point) {
  Glide(StartOf(From), Point, GlideSteps, nullptr);
}

void GlidePointerTo(QWidget* Target, QPoint Point) {
  if (!Target) return;
  Glide(QCursor::pos(), Target->mapToGlobal(Point), QuickGlideSteps, Target);
}

void GlideWindowTo(QWidget& Window, int X, int Y) {
  if (!glides_on) {
    Window.move(X, Y);
    return;
  }
  QPointer<QWidget> w(&Window);
  const std::vector<QPoint> path = GlidePath(Window.pos(), QPoint(X, Y), WindowGlideSteps);
  for (size_t i = 0; i < path.size() && w; ++i) {
    w->move(path[i]);
    if (BreakKeyFlag.load() != 0) break;
    QThread::msleep(WindowStepMs);
    if (i % 10 == 0) QApplication::processEvents();
  }
}

}  // namespace foundation
