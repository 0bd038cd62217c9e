#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "mainwin/windows/main_form.h"

TEST(MainForm, OpensAndClosesCleanly) {
  auto* form = new mainwin::TForm1;
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  EXPECT_EQ(form->objectName(), "Form1");
  QPointer<mainwin::TForm1> guard(form);
  EXPECT_TRUE(form->close());
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}
