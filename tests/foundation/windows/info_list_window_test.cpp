// The list window: the caption and every line given, shown without waiting, freed when closed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPointer>

#include "foundation/windows/info_list_window.h"
#include "support/window_test_support.h"

namespace {

TEST(InfoListWindow, ShowsTheLinesUnderItsCaptionAndGoesWhenClosed) {
  QWidget owner;
  QFont font = owner.font();
  // A size set on the owner alone, so finding 13 in the list window shows that it took over the
  // owner's font.
  font.setPointSize(13);
  owner.setFont(font);
  foundation::ShowInfoList("Buy/Sell Prices", {"Buy 1.2000", "Sell 1.2500", ""}, &owner);
  QPointer<foundation::TWW_Info_Univerial> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<foundation::TWW_Info_Univerial*>(w); l && l->isVisible()) shown = l;
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown->windowTitle().toStdString(), "Buy/Sell Prices");
  EXPECT_EQ(shown->font().pointSize(), 13);
  auto* list = testing_support::Find<QListWidget>(shown, "ListBox1");
  // The empty third line counts as an item too.
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text().toStdString(), "Sell 1.2500");
  shown->close();
  // A deferred delete waits for the event loop, which does not run here, so the event is sent by
  // hand before the pointer is checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());
}

}  // namespace
