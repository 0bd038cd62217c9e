#pragma once
// Driving windows in tests: controls found by their names (their objectName), clicks, nested
// dialogs, and modal dialogs answered once they are shown.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <gtest/gtest.h>
#include <vector>

#include "platform/window_messages.h"

namespace testing_support {

// The control of class Control named name inside window; a failure when there is none.
template <class Control = QWidget>
Control* Find(const QWidget* window, const char* name) {
  auto* c = window->findChild<Control*>(QString::fromLatin1(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// Clicks the button named name (on its indicator for radio buttons and check boxes, which take
// clicks on their indicator and label only).
inline void Click(QAbstractButton* b) {
  if (b) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}
inline void Click(const QWidget* window, const char* name) {
  Click(Find<QAbstractButton>(window, name));
}

// Clicks the item of List whose text is Text, as a user does; a failure when there is not
// exactly one.
inline void ClickItem(QListWidget* List, const char* Text) {
  ASSERT_NE(List, nullptr);
  const QList<QListWidgetItem*> items = List->findItems(Text, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << Text;
  List->scrollToItem(items.front());
  QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                    List->visualItemRect(items.front()).center());
}

// A double click at At in W (an item view's viewport, say): a click, then the double-click event
// a second quick press brings.
inline void DoubleClick(QWidget* w, QPoint at) {
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &twice);
}

// Lets the windows closed meanwhile go away.
inline void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The one dialog of class Dialog that Parent opened.
template <class Dialog>
Dialog* Nested(QWidget* parent) {
  Settle();
  const QList<Dialog*> open = parent->findChildren<Dialog*>();
  EXPECT_EQ(open.size(), 1);
  return open.isEmpty() ? nullptr : open.front();
}

// Dialogs a test waits for. Each waiter polls for its dialog while the test lets messages run
// (a modal dialog's own loop does); a waiter whose dialog never opened fails the test at its end
// (CheckModalWaiters, called by the test main), so a check written inside its callback cannot
// pass by never running.
struct ModalWaiter {
  std::string what;
  std::function<bool(QWidget*)> matches;
  std::function<void(QWidget&)> act;
  QTimer* timer = nullptr;
  bool done = false;
};

inline std::vector<std::shared_ptr<ModalWaiter>>& ModalWaiters() {
  static std::vector<std::shared_ptr<ModalWaiter>> waiters;
  return waiters;
}

// The dialogs waiters answered (and may be closing later, or still acting on): a dialog of
// another class shown meanwhile is theirs.
inline std::vector<QPointer<QWidget>>& ModalsBeingAnswered() {
  static std::vector<QPointer<QWidget>> open;
  return open;
}

// Waits for the next modal dialog that Matches and lets Act work on it (Act closes it, usually by
// clicking its OK or Cancel button). A modal dialog that no waiter expects fails the test and is
// rejected.
inline void WaitForModal(std::string What, std::function<bool(QWidget*)> Matches,
                         std::function<void(QWidget&)> Act) {
  auto waiter = std::make_shared<ModalWaiter>();
  waiter->what = std::move(What);
  waiter->matches = std::move(Matches);
  waiter->act = std::move(Act);
  waiter->timer = new QTimer;
  waiter->timer->setInterval(5);
  ModalWaiters().push_back(waiter);
  std::weak_ptr<ModalWaiter> weak = waiter;
  QObject::connect(waiter->timer, &QTimer::timeout, [weak] {
    std::shared_ptr<ModalWaiter> w = weak.lock();
    if (!w || w->done) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    std::vector<QPointer<QWidget>>& answering = ModalsBeingAnswered();
    // A dialog answered and closed since may be shown again for another waiter.
    answering.erase(std::remove_if(answering.begin(), answering.end(),
                                   [](const QPointer<QWidget>& a) { return !a || !a->isVisible(); }),
                    answering.end());
    for (const QPointer<QWidget>& a : answering)
      if (a.data() == modal) return;
    // Only the first waiter still waiting answers (waiters answer in the order they were set).
    for (const std::shared_ptr<ModalWaiter>& other : ModalWaiters()) {
      if (other->done) continue;
      if (other != w) return;
      break;
    }
    if (!w->matches(modal)) {
      ADD_FAILURE() << "waiting for " << w->what << ", another dialog is shown: "
                    << modal->metaObject()->className() << " \""
                    << modal->windowTitle().toStdString() << "\"";
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
      return;
    }
    w->done = true;
    w->timer->stop();
    answering.emplace_back(modal);
    // Act runs from a posted event, not inside this timer's slot: the dialog's own timers must
    // go on firing while Act waits for them.
    QPointer<QWidget> dialog = modal;
    QMetaObject::invokeMethod(
        qApp,
        [w, dialog] {
          if (dialog) w->act(*dialog);
          std::vector<QPointer<QWidget>>& open = ModalsBeingAnswered();
          if (!dialog || !dialog->isVisible())
            open.erase(std::remove(open.begin(), open.end(), dialog), open.end());
        },
        Qt::QueuedConnection);
  });
  waiter->timer->start();
}

// At a test's end: every dialog waited for must have opened.
inline void CheckModalWaiters() {
  for (const std::shared_ptr<ModalWaiter>& w : ModalWaiters()) {
    if (!w->done) ADD_FAILURE() << "the dialog waited for never opened: " << w->what;
    delete w->timer;
  }
  ModalWaiters().clear();
  ModalsBeingAnswered().clear();
}

// Answers the next modal dialog of class Dialog once it is shown: Act works on it (and closes it).
// The test fails when no such dialog opens before it ends.
template <class Dialog>
void AnswerModal(std::function<void(Dialog&)> Act) {
  WaitForModal(std::string("a dialog of class ") + Dialog::staticMetaObject.className(),
               [](QWidget* w) { return qobject_cast<Dialog*>(w) != nullptr; },
               [Act](QWidget& w) { Act(*qobject_cast<Dialog*>(&w)); });
}

// A window that records the WParam of every message of one code it gets.
class MessageProbe final : public QWidget, public platform::MessageTarget {
 public:
  explicit MessageProbe(int Code) : code_(Code) {}
  void OnMessage(int msg, int wparam, intptr_t) override {
    if (msg == code_) wparams.push_back(wparam);
  }
  std::vector<int> wparams;

 private:
  int code_;
};

}  // namespace testing_support
