#pragma once
// Driving the chart-data dialogs in tests: controls found by their names, clicks, nested dialogs.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace chartdata_test {

template <class Control = QWidget>
Control* Find(QWidget* window, const char* name) {
  auto* c = window->findChild<Control*>(QString::fromLatin1(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

inline void Click(QWidget* window, const char* name) {
  if (auto* b = Find<QPushButton>(window, name)) QTest::mouseClick(b, Qt::LeftButton);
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

}  // namespace chartdata_test
