#pragma once
// Driving windows in tests: controls found by their names (their objectName), clicks, nested
// dialogs, and modal dialogs answered once they are shown.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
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

// Answers the next modal dialog of class Dialog once it is shown: Act works on it (and closes it,
// usually by clicking its OK or Cancel button). A dialog of another class fails the test and is
// rejected.
template <class Dialog>
void AnswerModal(std::function<void(Dialog&)> Act) {
  QTimer::singleShot(0, [Act] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<Dialog*>(modal);
    EXPECT_NE(dialog, nullptr) << "no dialog of the expected class is shown";
    if (!dialog) {
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
      return;
    }
    Act(*dialog);
  });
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
