/*
 * Shows one step of a tour as a modal balloon that closes by its own clock, a button or a key.
 * ShowTourBalloon works out the time and the place, then blocks in exec() until the balloon
 * closes. Tick counts elapsed_ up to show_time_ and hands over to TimeIsUp, which either closes
 * the balloon or, while the pause button is down, leaves expired_ for PauseToggled to act on. A
 * stop is passed to the caller through the global BreakKeyFlag, not through a return value.
 */
#include "foundation/windows/tour_balloon.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "foundation/break_key.h"

namespace foundation {

namespace {

constexpr int BalloonWidth = 360;
constexpr int ClockStep = 100;  // ms
const QColor PanelColour(255, 255, 128);

}  // namespace

// The limits are exclusive: 150 characters give 5000 ms and 151 give 7000.
int TourBalloonBaseTime(int Length) {
  if (Length > 150) return 7000;
  if (Length > 100) return 5000;
  if (Length > 70) return 4000;
  if (Length > 14) return 3000;
  return 2000;
}

// Cursor is relative to the screen's top-left corner. On a 1280 x 1024 screen, a balloon of 360 x
// 100 at (1000, 500) would end at x = 1360, so its left becomes 1000 - 360 = 640, while its top
// stays at 500.
QPoint TourBalloonPosition(QPoint Cursor, QSize Balloon, QSize Screen) {
  const int left = Cursor.x() + Balloon.width() < Screen.width() ? Cursor.x() : Cursor.x() - Balloon.width();
  const int top = Cursor.y() + Balloon.height() < Screen.height() ? Cursor.y() : Cursor.y() - Balloon.height();
  return {left, top};
}

TWW_InfoHelp::TWW_InfoHelp(const QString& Text, int ShowTime, QWidget* Parent)
    : TCorvaFontForm(Parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      text_(Text),
      show_time_(ShowTime) {
  setObjectName("WW_InfoHelp");
  setWindowTitle(QString::fromUtf8("Ваш Помощник"));
  if (Parent) setFont(Parent->font());
  pause_ = new QPushButton(QString::fromUtf8("Пауза"), this);
  pause_->setObjectName("BitBtnPause");
  pause_->setCheckable(true);
  auto* stop = new QPushButton(QString::fromUtf8("Прервать(X)"), this);
  stop->setObjectName("BitBtnBreak");
  auto* next = new QPushButton(QString::fromUtf8("Пропуск(N)"), this);
  next->setObjectName("BitBtnNext");
  // Without focus on the buttons, typed keys go to keyPressEvent of the balloon, and the space bar
  // cannot press a button by accident.
  for (QPushButton* b : {pause_, stop, next}) b->setFocusPolicy(Qt::NoFocus);
  connect(pause_, &QPushButton::toggled, this, &TWW_InfoHelp::PauseToggled);
  connect(stop, &QPushButton::clicked, this, [this] {
    // Set before the close, so that the flag already stands when exec() returns to the tour.
    BreakKeyFlag = 1;
    close();
  });
  connect(next, &QPushButton::clicked, this, &TWW_InfoHelp::close);

  // With a width of 360 the corner is 36, which leaves 324 for the text. The height measured here
  // holds only while paintEvent draws with the same bold font, width and word wrap.
  corner_ = BalloonWidth / 10;
  QFont bold = font();
  bold.setBold(true);
  text_height_ = QFontMetrics(bold)
                     .boundingRect(QRect(0, 0, BalloonWidth - corner_, 100000), Qt::TextWordWrap, text_)
                     .height();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(pause_);
  buttons->addStretch(1);
  buttons->addWidget(stop);
  buttons->addWidget(next);
  auto* layout = new QVBoxLayout(this);
  // The text is painted, not laid out, so the top margin reserves its height and the buttons come
  // below it.
  layout->setContentsMargins(corner_ / 2, corner_ / 2 + text_height_, corner_ / 2, corner_ / 2);
  layout->addLayout(buttons);
  const int height = corner_ + buttons->sizeHint().height() + text_height_;
  setFixedSize(BalloonWidth, height);
  QPainterPath outline;
  outline.addRoundedRect(QRectF(0, 0, BalloonWidth, height), corner_ / 2.0, corner_ / 2.0);
  // The offscreen platform of the tests has no window shapes.
  if (QGuiApplication::platformName() != QLatin1String("offscreen"))
    setMask(QRegion(outline.toFillPolygon().toPolygon()));

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  connect(timer_, &QTimer::timeout, this, &TWW_InfoHelp::Tick);
  timer_->start(ClockStep);
}

void TWW_InfoHelp::Tick() {
  // -1 marks a balloon already closed by its time; a further call must not start the count again.
  if (elapsed_ == -1) return;
  elapsed_ += ClockStep;
  // Time is checked in steps of 100 ms, so a show time of 250 ends at the third tick, at 300.
  if (elapsed_ >= show_time_) TimeIsUp();
}

void TWW_InfoHelp::HoldClock() { timer_->stop(); }

void TWW_InfoHelp::TimeIsUp() {
  // The clock runs on during a pause; only the closing is put off. The toggled signal comes after
  // the button's state has changed, so the call from PauseToggled on release passes this test and
  // closes.
  if (pause_->isChecked()) {
    expired_ = true;
    return;
  }
  elapsed_ = -1;
  timer_->stop();
  close();
}

void TWW_InfoHelp::PauseToggled(bool Down) {
  pause_->setText(QString::fromUtf8(Down ? "Продолжить" : "Пауза"));
  if (!Down && expired_) TimeIsUp();
}

void TWW_InfoHelp::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), PanelColour);
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  p.setPen(Qt::red);
  p.drawText(QRect(corner_ / 2, corner_ / 2, width() - corner_, text_height_), Qt::TextWordWrap, text_);
}

void TWW_InfoHelp::keyPressEvent(QKeyEvent* e) {
  // Keys that type nothing, such as the arrows, give an empty text and fall through to the base
  // class.
  const QList<uint> typed = e->text().toUcs4();
  if (!typed.isEmpty() && IsBreakKey(static_cast<char32_t>(typed.front()))) {
    // The tour stops; the balloon goes at the next tick of its clock.
    BreakKeyFlag = 1;
    // Raising the count to the full show time makes the next tick see it as run out; a count
    // already past it is kept.
    if (elapsed_ != -1) elapsed_ = std::max(elapsed_, show_time_);
    return;
  }
  if (!typed.isEmpty() && (typed.front() == U'n' || typed.front() == U'N')) {
    close();
    return;
  }
  TCorvaFontForm::keyPressEvent(e);
}

void ShowTourBalloon(const std::string& Text, double Factor, QWidget* Parent) {
  const QString text = QString::fromStdString(Text);
  // The length is counted in code points, so a character stored as two UTF-16 units counts once. A
  // text of 20 characters with a factor of 1.5 stays for 3000 * 1.5 = 4500 ms.
  const int time = static_cast<int>(std::lrint(TourBalloonBaseTime(static_cast<int>(text.toUcs4().size())) * Factor));
  TWW_InfoHelp balloon(text, time, Parent);
  const QPoint cursor = QCursor::pos();
  QScreen* screen = QGuiApplication::screenAt(cursor);
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
  // The position is computed relative to the screen and then shifted back, which keeps the edge
  // tests right on a second screen whose origin is not (0, 0).
  balloon.move(area.topLeft() + TourBalloonPosition(cursor - area.topLeft(), balloon.size(), area.size()));
  balloon.exec();
}

}  // namespace foundation
