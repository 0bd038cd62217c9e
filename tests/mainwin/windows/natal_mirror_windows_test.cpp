#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "mainwin/windows/mirror_list_window.h"
#include "mainwin/windows/natal_window.h"
#include "support/window_test_support.h"

namespace {

using testing_support::Click;
using testing_support::Find;

TEST(NatalWindow, TheNameAndDateTakeAThirtySecondOfTheWheelWithin5To11Points) {
  struct Case {
    int height, points;
  };
  for (const Case& c : {Case{96, 5}, Case{214, 5}, Case{320, 7}, Case{448, 10}, Case{480, 11},
                        Case{3200, 11}}) {
    SCOPED_TRACE(c.height);
    EXPECT_EQ(mainwin::NatalTextPoints(c.height), c.points);
  }
}

QImage Filled(int W, int H) {
  QImage i(W, H, QImage::Format_RGB32);
  i.fill(Qt::red);
  return i;
}

TEST(MirrorWindow, ShowsTheLastPictureAndDeletesTheChosenOne) {
  mainwin::MirrorList list = {{Filled(30, 20), "first"}, {Filled(50, 40), "second"},
                              {Filled(70, 60), "third"}};
  mainwin::TSS_Mirror w(list);
  w.show();
  auto* names = Find<QComboBox>(&w, "ComboBox1");
  auto* picture = Find<QLabel>(&w, "PaintBox1");
  EXPECT_TRUE(names->isVisible());
  EXPECT_EQ(names->currentText().toStdString(), "third");
  EXPECT_EQ(picture->size(), QSize(70, 60));

  names->setCurrentIndex(0);
  EXPECT_EQ(picture->size(), QSize(30, 20));
  Click(&w, "BitBtn1");  // Del
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Name, "second");
  EXPECT_EQ(names->count(), 2);
  EXPECT_EQ(names->currentText().toStdString(), "third");

  Click(&w, "BitBtn2");  // Clear
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(names->isVisible());
  EXPECT_TRUE(picture->pixmap().isNull());
}

TEST(MirrorWindow, AnEmptyListShowsNeitherNamesNorAPictureAndDelDoesNothing) {
  mainwin::MirrorList list;
  mainwin::TSS_Mirror w(list);
  w.show();
  EXPECT_FALSE(Find<QComboBox>(&w, "ComboBox1")->isVisible());
  EXPECT_TRUE(Find<QLabel>(&w, "PaintBox1")->pixmap().isNull());
  Click(&w, "BitBtn1");
  EXPECT_TRUE(list.empty());
}

}  // namespace
