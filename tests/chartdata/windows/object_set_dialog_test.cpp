#include <gtest/gtest.h>

#include <QListWidget>

#include "chartdata/windows/object_set_dialog.h"
#include "astro/aspect_definitions.h"
#include "foundation/glyphs.h"
#include "foundation/object_set.h"
#include "support/window_test_support.h"

namespace {

using chartdata::TDD_ObjSet;
using testing_support::Click;
using testing_support::Find;
using foundation::ObjectSet;

const foundation::GlyphSettings kGlyphs;
const astro::AspectDefinitionsRecord kAspects;
const chartdata::ObjectSetNames kNames{kGlyphs, kAspects};

void Tick(QListWidget* list, int row, bool on) {
  list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

TEST(ObjectSetDialog, OffersTheMembersOfItsKind) {
  struct Case {
    int kind;
    int count;
    const char* first;
  } cases[] = {{0, 40, "Солнце"}, {1, 24, "  0°"}, {2, 12, "Овен"}};
  for (const Case& c : cases) {
    TDD_ObjSet dialog({}, ObjectSet::Range(0, 207), "Выбор", c.kind, 100, kNames);
    auto* list = Find<QListWidget>(&dialog, "CheckListBox1");
    ASSERT_EQ(list->count(), c.count) << c.kind;
    EXPECT_EQ(list->item(0)->text().toStdString(), c.first);
    EXPECT_EQ(dialog.windowTitle(), "Выбор");
  }
}

TEST(ObjectSetDialog, OnlyAllowedMembersUpToTheLargestCount) {
  TDD_ObjSet dialog(ObjectSet{2}, ObjectSet::Range(0, 9), "", 0, 3, kNames);
  dialog.show();
  auto* list = Find<QListWidget>(&dialog, "CheckListBox1");
  EXPECT_FALSE(list->item(12)->flags() & Qt::ItemIsUserCheckable);
  Tick(list, 0, true);
  Tick(list, 5, true);
  Tick(list, 7, true);  // a fourth member is taken back
  EXPECT_EQ(dialog.Value(), (ObjectSet{0, 2, 5}));

  Click(&dialog, "BitBtn3");  // Clear
  EXPECT_TRUE(dialog.Value().IsEmpty());
  Click(&dialog, "BitBtn2");  // All: the first allowed members up to the count
  EXPECT_EQ(dialog.Value(), (ObjectSet{0, 1, 2}));
}

TEST(ObjectSetDialog, SingleChoiceHasNoAllOrClear) {
  TDD_ObjSet dialog(ObjectSet{4}, ObjectSet::Range(0, 9), "", 0, 1, kNames);
  dialog.show();
  EXPECT_FALSE(Find<QPushButton>(&dialog, "BitBtn2")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(&dialog, "BitBtn3")->isEnabled());
  auto* list = Find<QListWidget>(&dialog, "CheckListBox1");
  Tick(list, 6, true);
  EXPECT_EQ(dialog.Value(), ObjectSet{4});
  Tick(list, 4, false);
  Tick(list, 6, true);
  EXPECT_EQ(dialog.Value(), ObjectSet{6});
}

}  // namespace
