#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QListWidget>

#include "chartdata/rulership_file.h"
#include "chartdata/windows/object_set_dialog.h"
#include "chartdata/windows/rules_dialog.h"
#include "chartdata_test_support.h"
#include "dialog_test_support.h"
#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "foundation/rulerships.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace {

using namespace chartdata;
using chartdata_test::Click;
using chartdata_test::Find;
using chartdata_test::Nested;
using foundation::ObjectSet;
using testing_support::ScriptedPrompts;
using testing_support::TestHome;

QString SetText(const ObjectSet& s) {
  return QString::fromStdString(foundation::ObjectSetToText(s, foundation::SetOfObjects));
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
  chartdata_test::Settle();
}

TEST(RulesDialog, ShowsTheTablesOfTheSelectedSign) {
  TDD_Rules dialog;
  dialog.show();
  auto* signs = Find<QListWidget>(&dialog, "ListBox1");
  ASSERT_EQ(signs->count(), 12);
  EXPECT_EQ(signs->item(0)->text(), QString(QChar(foundation::SignGlyph[1])));
  EXPECT_EQ(signs->currentRow(), 0);
  EXPECT_EQ(Find<QLabel>(&dialog, "Label5")->text(), "Главный Управитель");
  EXPECT_EQ(Caption(&dialog, "Button1"), SetText({4}));
  EXPECT_EQ(Caption(&dialog, "Button4"), SetText({6}));
  SelectSign(&dialog, 4);
  EXPECT_EQ(Caption(&dialog, "Button2"), SetText({5, 8}));
  EXPECT_EQ(Caption(&dialog, "Button5"), SetText({1}));
}

TEST(RulesDialog, OkStoresTheEditedTablesAndCancelDiscardsThem) {
  for (bool ok : {true, false}) {
    foundation::RulershipTables = foundation::ModernRulerships();
    TDD_Rules dialog;
    dialog.show();
    SelectSign(&dialog, 2);
    Click(&dialog, "Button1");
    ChooseInNested(&dialog, {3, 9});
    EXPECT_EQ(Caption(&dialog, "Button1"), SetText({3, 9}));
    Click(&dialog, "Button5");  // the dominant planet
    ChooseInNested(&dialog, {9});
    EXPECT_EQ(dialog.WorkingCopy().Dominant[2], 9);
    Click(&dialog, ok ? "BitBtn1" : "BitBtn2");
    EXPECT_EQ(foundation::RulershipTables.Rules[2], ok ? (ObjectSet{3, 9}) : ObjectSet{3});
    EXPECT_EQ(foundation::RulershipTables.Dominant[2], ok ? 9 : 3);
  }
}

TEST(RulesDialog, DominantStaysWhenNoPlanetIsChosen) {
  TDD_Rules dialog;
  dialog.show();
  Click(&dialog, "Button5");
  ChooseInNested(&dialog, {});
  EXPECT_EQ(dialog.WorkingCopy().Dominant[1], 4);
  EXPECT_EQ(Caption(&dialog, "Button5"), SetText({4}));
}

TEST(RulesDialog, PresetsLoadIntoTheWorkingCopy) {
  TDD_Rules dialog;
  dialog.show();
  SelectSign(&dialog, 8);
  Click(&dialog, "Button6");  // Classical
  EXPECT_EQ(dialog.WorkingCopy(), foundation::ClassicalRulerships());
  EXPECT_EQ(Caption(&dialog, "Button1"), SetText({4}));
  EXPECT_EQ(foundation::RulershipTables, foundation::ModernRulerships());
  Click(&dialog, "Button7");  // Modern
  EXPECT_EQ(dialog.WorkingCopy(), foundation::ModernRulerships());
  EXPECT_EQ(Caption(&dialog, "Button1"), SetText({9}));
}

TEST(RulesDialog, ReadWriteAndSaveAsDefault) {
  TDD_Rules dialog;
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
  EXPECT_EQ(dialog.WorkingCopy().Rules[11], ObjectSet{1});
  EXPECT_EQ(dialog.WorkingCopy().Rules[12], foundation::ClassicalRulerships().Rules[12]);

  Click(&dialog, "Button10");
  foundation::RulershipTablesRecord saved = foundation::ModernRulerships();
  LoadRulershipFile(foundation::ProgramFolder() + "Corvane.rlsh", saved);
  EXPECT_EQ(saved, dialog.WorkingCopy());
}

}  // namespace
