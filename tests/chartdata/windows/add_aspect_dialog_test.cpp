#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "chartdata/windows/add_aspect_dialog.h"
#include "foundation/glyphs.h"
#include "foundation/windows/edit_mask.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

namespace {

using chartdata::NewAspectRecord;
using chartdata::TDD_OrbAdd;
using testing_support::Click;
using testing_support::Find;

// Types over an edit from its first position and leaves it, as a user does.
void TypeInto(QLineEdit* e, const QString& keys) {
  e->setFocus();
  e->setCursorPosition(0);
  QTest::keyClicks(e, keys);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(e, &out);
}

TEST(AddAspectDialog, ShowsTheEntryAndReturnsWhatWasEntered) {
  const NewAspectRecord shown{72, 2, foundation::DefaultAspectFontSpec(25), "  °"};
  TDD_OrbAdd dialog(shown, 10);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Добавление Аспекта");
  EXPECT_EQ(Find<QLabel>(&dialog, "Label1")->text(), "Угол");
  auto* angle = Find<foundation::THEditMask>(&dialog, "HEditMask1");
  EXPECT_DOUBLE_EQ(angle->GetValue(), 72);

  TypeInto(angle, "000512543");  // 51° 25' 43"
  TypeInto(Find<foundation::THEditMask>(&dialog, "HEditMask2"), "000031500");  // 3° 15'
  auto* name = Find<QLineEdit>(&dialog, "Edit1");
  name->clear();
  name->setText("Септиль-двойной");
  const NewAspectRecord entered = dialog.Value();
  EXPECT_NEAR(entered.Angle, 51.428611, 1e-6);
  EXPECT_DOUBLE_EQ(entered.Orb, 3.25);
  EXPECT_EQ(entered.Name, "Септиль-дв");
  // Without a click the glyph stays.
  EXPECT_EQ(entered.Glyph.Ch, 201);
}

TEST(AddAspectDialog, GlyphAndColourAreChosenInTheDialog) {
  TDD_OrbAdd dialog({0, 2, foundation::DefaultAspectFontSpec(25), ""}, 10);
  dialog.show();
  auto* grid = Find<QTableWidget>(&dialog, "StringGrid1");
  ASSERT_EQ(grid->rowCount(), 14);
  ASSERT_EQ(grid->columnCount(), 16);
  EXPECT_EQ(grid->item(0, 0)->text(), QString(QChar(32)));
  EXPECT_EQ(grid->item(13, 15)->text(), QString(QChar(255)));

  const QRect cell = grid->visualItemRect(grid->item(2, 1));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(Find<QLabel>(&dialog, "Panel1")->text(), "A");

  testing_support::ScriptedPrompts prompts;
  platform::PromptReply colour;
  colour.colour = QColor(10, 20, 30);
  prompts.Reply(colour);
  Click(&dialog, "Button1");
  const foundation::FontSpec glyph = dialog.Value().Glyph;
  EXPECT_EQ(glyph.Ch, 65);
  EXPECT_EQ(glyph.Color, 10 | 20 << 8 | 30 << 16);
  EXPECT_EQ(glyph.Size, 20);  // the rest of the record stays
  EXPECT_EQ(prompts.Asked().at(0).colour, QColor(255, 0, 0));  // starts at the record's colour
}

}  // namespace
