#include "foundation/windows/advisor_popup.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegion>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/break_key.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"

namespace foundation {

int64_t AdvisorTipDuration(const std::string& Text) {
  return QString::fromStdString(Text).size() > 14 ? 9000 : 4000;
}

QPolygon AdvisorOutline(QSize Size) {
  const int w = Size.width(), h = Size.height();
  return QPolygon({QPoint(0, 5), QPoint(5, 0), QPoint(w - 6, 0), QPoint(w - 1, 5), QPoint(w - 1, h - 6),
                   QPoint(w - 6, h - 1), QPoint(5, h - 1), QPoint(0, h - 6)});
}

TWW_MergeText1::TWW_MergeText1(const std::string& Text, std::atomic<uint8_t>* BreakFlag, QWidget* parent)
    : TCorvaFontForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      break_flag_(BreakFlag),
      duration_(AdvisorTipDuration(Text)) {
  setObjectName("WW_MergeText1");
  setWindowTitle("Quarvel Advisor");
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  QPalette yellow = palette();
  yellow.setColor(QPalette::Window, QColor(255, 255, 128));
  setPalette(yellow);
  text_ = MakeControl<QLabel>(this, "Label1", QString::fromStdString(Text));
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignCenter);
  QFont bold = text_->font();
  bold.setBold(true);
  text_->setFont(bold);
  auto* bottom = MakeControl<QLabel>(this, "Panel1", "Press any key to continue or X to break");
  bottom->setAlignment(Qt::AlignCenter);
  bottom->setAutoFillBackground(true);
  QPalette pale = bottom->palette();
  pale.setColor(QPalette::Window, QColor(255, 255, 204));
  bottom->setPalette(pale);
  bottom->setFrameShape(QFrame::Panel);
  for (QWidget* w : {static_cast<QWidget*>(text_), static_cast<QWidget*>(bottom)}) w->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->addWidget(text_, 1);
  layout->addWidget(bottom);
  setFixedSize(347, 109);
  timer_ = new QTimer(this);
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, [this] { CheckTime(shown_.elapsed()); });
  CompleteCreation();
}

void TWW_MergeText1::CheckTime(int64_t ElapsedMs) {
  if (ElapsedMs >= duration_) close();
}

void TWW_MergeText1::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  shown_.start();
  timer_->start();
}

void TWW_MergeText1::resizeEvent(QResizeEvent* e) {
  TCorvaFontForm::resizeEvent(e);
  setMask(QRegion(AdvisorOutline(size())));
}

void TWW_MergeText1::keyPressEvent(QKeyEvent* e) {
  const QString text = e->text();
  if (break_flag_ && text.size() == 1 && IsBreakKey(text.at(0).unicode())) break_flag_->store(1);
  close();
}

void TWW_MergeText1::mousePressEvent(QMouseEvent*) { close(); }

bool TWW_MergeText1::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    close();
    return true;
  }
  return TCorvaFontForm::eventFilter(watched, e);
}

void ShowAdvisorTip(const std::string& Text, std::atomic<uint8_t>* BreakFlag, QWidget* Parent) {
  auto* tip = new TWW_MergeText1(Text, BreakFlag, Parent);
  PlaceNearCursor(tip, true, true);
  tip->exec();
}

}  // namespace foundation
