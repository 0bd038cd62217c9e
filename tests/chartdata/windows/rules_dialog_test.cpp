#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QListWidget>

#include "chartdata/rulership_file.h"
#include "chartdata/windows/object_set_dialog.h"
#include "chartdata/windows/rules_dialog.h"
#include "chartdata_test_support.h"
#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "foundation/rulerships.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace chartdata;
using testing_support::Click;
using testing_support::Find;
using testing_support::Nested;
using foundation::ObjectSet;
using foundation::RulershipTablesRecord;
using testing_support::ScriptedPrompts;
using testing_support::TestHome;

const foundation::GlyphSettings kGlyphs;
const astro::AspectDefinitionsRecord kAspects;
const ObjectSetNames kNames{kGlyphs, kAspects};
const RulershipTablesRecord kModern;

QString SetText(const ObjectSet& s) {
  return QString::fromStdString(
      foundation::ObjectSetToText(s, foundation::SetOfObjects, kGlyphs, kAspects.MaxNumAspects));
}
QString Caption(QWidget* d, const char* button) { return Find<QPushButton>(d, button)->text(); }

void SelectSign(QWidget* d, int sign) { Find<QListWidget>(d, "ListBox1")->setCurrentRow(sign - 1); }

// Ticks exactly the given members in the open object-set dialog and closes it.
void ChooseInNested(QWidget* parent, const ObjectSet& members) {
  auto* chooser = Nested<TDD_ObjSet>(parent);
  ASSERT_NE(chooser, nullptr);
  auto* list = Find<QListWidget>(chooser, "CheckListBox1");
  for (int i = 0; i < list->count(); ++i)
    if (!members.Contains(i)) list->item(i)->setCheckState(Qt::Unchecked);
  for (int i = 0; i < list->count(); ++i)
    if (members.Contains(i)) list->item(i)->setCheckState(Qt::Checked);
  Click(chooser, "BitBtn1");
  testing_support::Settle();
}

TEST(RulesDialog, ShowsTheTablesOfTheSelectedSign) {
  TDD_Rules dialog(kModern, kNames);
  dialog.show();
  auto* signs = Find<QListWidget>(&dialog, "ListBox1");
  ASSERT_EQ(signs->count(), 12);
  EXPECT_EQ(signs->item(0)->text(), QString(QChar(kGlyphs.SignGlyph[1])));
  EXPECT_EQ(signs->currentRow(), 0);
  EXPECT_EQ(Find<QLabel>(&dialog, "Label5")->text(), "Главный Управитель");
  EXPECT_EQ(Caption(&dialog, "Button1"), SetText({4}));
  EXPECT_EQ(Caption(&dialog, "Button4"), SetText({6}));
  SelectSign(&dialog, 4);
  EXPECT_EQ(Caption(&dialog, "Button2"), SetText({5, 8}));
  EXPECT_EQ(Caption(&dialog, "Button5"), SetText({1}));
}

TEST(RulesDialog, OkGivesTheEditedTablesAndCancelNothing) {
  for (bool ok : {true, false}) {
    testing_support::AnswerModal<TDD_Rules>([ok](TDD_Rules& dialog) {
      SelectSign(&dialog, 2);
      Click(&dialog, "Button1");
      ChooseInNested(&dialog, {3, 9});
      EXPECT_EQ(Caption(&dialog, "Button1"), SetText({3, 9}));
      Click(&dialog, "Button5");  // the dominant planet
      ChooseInNested(&dialog, {9});
      EXPECT_EQ(dialog.Value().Dominant[2], 9);
      Click(&dialog, ok ? "BitBtn1" : "BitBtn2");
    });
    const std::optional<RulershipTablesRecord> edited = EditRulerships(nullptr, kModern, kNames);
    ASSERT_EQ(edited.has_value(), ok);
    if (!ok) continue;
    EXPECT_EQ(edited->Rules[2], (ObjectSet{3, 9}));
    EXPECT_EQ(edited->Dominant[2], 9);
  }
}

TEST(RulesDialog, DominantStaysWhenNoPlanetIsChosen) {
  TDD_Rules dialog(kModern, kNames);
  dialog.show();
  Click(&dialog, "Button5");
  ChooseInNested(&dialog, {});
  EXPECT_EQ(dialog.Value().Dominant[1], 4);
  EXPECT_EQ(Caption(&dialog, "Button5"), SetText({4}));
}

TEST(RulesDialog, PresetsLoadIntoTheWorkingCopy) {
  TDD_Rules dialog(kModern, kNames);
  dialog.show();
  SelectSign(&dialog, 8);
  Click(&dialog, "Button6");  // Classical
  EXPECT_EQ(dialog.Value(), foundation::ClassicalRulerships());
  EXPECT_EQ(Caption(&dialog, "Button1"), SetText({4}));
  Click(&dialog, "Button7");  // Modern
  EXPECT_EQ(dialog.Value(), foundation::ModernRulerships());
  EXPECT_EQ(Caption(&dialog, "Button1"), SetText({9}));
}

TEST(RulesDialog, ReadWriteAndSaveAsDefault) {
  TDD_Rules dialog(kModern, kNames);
  dialog.show();
  Click(&dialog, "Button6");  // Classical
  ScriptedPrompts prompts;
  prompts.Input(TestHome() + "mine.txt");
  Click(&dialog, "Button9");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(TestHome() + "mine.txt")));
  foundation::RulershipTablesRecord written = foundation::ModernRulerships();
  LoadRulershipFile(TestHome() + "mine.rlsh", written);
  EXPECT_EQ(written, foundation::ClassicalRulerships());

  // The fixture lacks sign 12: the working copy keeps its own (Classical) row.
  Click(&dialog, "Button7");  // Modern
  Click(&dialog, "Button6");  // Classical again
  prompts.Input(chartdata_test::CopyFixture("Corvane.rlsh", "rules/Corvane.rlsh"));
  Click(&dialog, "Button8");
  EXPECT_EQ(dialog.Value().Rules[11], ObjectSet{1});
  EXPECT_EQ(dialog.Value().Rules[12], foundation::ClassicalRulerships().Rules[12]);

  Click(&dialog, "Button10");
  foundation::RulershipTablesRecord saved = foundation::ModernRulerships();
  LoadRulershipFile(foundation::ProgramFolder() + "Corvane.rlsh", saved);
  EXPECT_EQ(saved, dialog.Value());
}

}  // namespace
