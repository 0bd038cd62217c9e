#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "chartdata/option_arrays.h"
#include "chartdata/orb_file.h"
#include "chartdata/windows/add_aspect_dialog.h"
#include "chartdata/windows/orbs_dialog.h"
#include "chartdata_test_support.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "foundation/windows/edit_mask.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace chartdata;
using testing_support::Click;
using testing_support::Find;
using testing_support::ScriptedPrompts;
using testing_support::TestHome;

QTableWidget* OrbGrid(QWidget* d) { return Find<QTableWidget>(d, "StringGrid1"); }
QTableWidget* NatalGrid(QWidget* d) { return Find<QTableWidget>(d, "StringGrid2"); }
QTableWidget* SynastryGrid(QWidget* d) { return Find<QTableWidget>(d, "StringGrid3"); }

std::string Text(QTableWidget* grid, int row, int column) {
  return grid->item(row, column)->text().toStdString();
}
void SetText(QTableWidget* grid, int row, int column, const QString& text) {
  grid->item(row, column)->setText(text);
}

TEST(OrbCells, TextsAndTheirReading) {
  EXPECT_EQ(OrbCellText(2), " 2.0°");
  EXPECT_EQ(OrbCellText(25.5), "25.5°");
  EXPECT_EQ(OrbCellText(0.1), " 0.1°");
  struct Case {
    const char* text;
    double value;
  } cases[] = {{" 2.0°", 2}, {"3,5", 3.5}, {" 1 2.5 °", 12.5}, {"\t4.5\x01°", 4.5},
               {"abc", 2},   {"", 2},     {"°", 2},           {"-1", -1}};
  for (const Case& c : cases) EXPECT_EQ(ReadOrbCellText(c.text), c.value) << c.text;
}

// The dialog works on a copy of the settings the records give.
class OrbsDialog : public ::testing::Test {
 protected:
  OrbSettings Settings() { return OrbSettingsOf(s.Records()); }
  chartdata::OptionRecordSet s;
};

TEST_F(OrbsDialog, ShowsTheTablesAndOkGivesTheEdits) {
  OrbSettings shown = Settings();
  shown.Definitions.AspectOrbTable[3][4] = 35;
  shown.Vectors.Synastry[1][3] = 0.25;
  shown.DeclinationOrbis = 0.25;
  TDD_Orb dialog(shown, s.glyphs);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Установка орбисов");

  QTableWidget* orbs = OrbGrid(&dialog);
  ASSERT_EQ(orbs->rowCount(), 24);
  ASSERT_EQ(orbs->columnCount(), 40);
  EXPECT_EQ(orbs->horizontalHeaderItem(0)->text(), "Солнце");
  EXPECT_EQ(orbs->verticalHeaderItem(0)->text(), "  0°");
  EXPECT_EQ(orbs->verticalHeaderItem(18)->text(), "Антис");
  EXPECT_EQ(Text(orbs, 2, 4), " 3.5°");
  QTableWidget* natal = NatalGrid(&dialog);
  ASSERT_EQ(natal->rowCount(), 11);
  EXPECT_EQ(natal->verticalHeaderItem(0)->text(), "Гео");
  EXPECT_EQ(natal->horizontalHeaderItem(1)->text(), "H>1");
  EXPECT_EQ(Text(natal, 0, 0), "**");
  EXPECT_EQ(Text(natal, 1, 0), " 0.1°");
  EXPECT_EQ(Text(SynastryGrid(&dialog), 3, 1), " 0.3°");

  SetText(orbs, 0, 0, "5,5");
  SetText(orbs, 23, 39, "не число");
  SetText(natal, 2, 1, "7.5");
  Click(&dialog, "BitBtn1");
  const OrbSettings& edited = dialog.Value();
  EXPECT_EQ(edited.Definitions.AspectOrbTable[1][0], 55);
  EXPECT_EQ(edited.Definitions.AspectOrbTable[24][39], 20);  // no number reads as 2°
  EXPECT_EQ(edited.Definitions.AspectOrbTable[3][4], 35);
  EXPECT_EQ(edited.Vectors.Natal[1][2], 7.5);
  EXPECT_EQ(edited.Vectors.Natal[0][0], -1);       // still "**"
  EXPECT_EQ(edited.Vectors.Synastry[1][3], 0.25);  // unchanged cells keep their exact value
  EXPECT_EQ(edited.DeclinationOrbis, 0.25);
}

TEST_F(OrbsDialog, DeclinationOrbIsEditedInItsAngleEdit) {
  OrbSettings shown = Settings();
  shown.DeclinationOrbis = 1.0 / 6.0;
  TDD_Orb dialog(shown, s.glyphs);
  dialog.show();
  auto* edit = Find<foundation::THEditMask>(&dialog, "HEditMask1");
  EXPECT_DOUBLE_EQ(edit->GetValue(), 0.1);  // 1/6° is 0° 10'
  edit->setCursorPosition(0);
  QTest::keyClicks(edit, "0030");  // 0° 30'
  Click(&dialog, "BitBtn1");
  EXPECT_DOUBLE_EQ(dialog.Value().DeclinationOrbis, 0.5);
}

TEST_F(OrbsDialog, OrbsBeyondAByteAreClampedWithAWarning) {
  TDD_Orb dialog(Settings(), s.glyphs);
  dialog.show();
  SetText(OrbGrid(&dialog), 1, 1, "30");
  SetText(OrbGrid(&dialog), 1, 2, "-3");
  ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  Click(&dialog, "BitBtn1");
  EXPECT_EQ(dialog.Value().Definitions.AspectOrbTable[2][1], 255);
  EXPECT_EQ(dialog.Value().Definitions.AspectOrbTable[2][2], 0);
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST_F(OrbsDialog, SetSelectedFillsTheSelectedCells) {
  TDD_Orb dialog(Settings(), s.glyphs);
  dialog.show();
  QTableWidget* orbs = OrbGrid(&dialog);
  SetText(orbs, 4, 4, " 7.5°");
  const QRect cell = orbs->visualItemRect(orbs->item(4, 4));
  QTest::mouseClick(orbs->viewport(), Qt::LeftButton, {}, cell.center());
  auto* value = Find<QLineEdit>(&dialog, "Edit1");
  EXPECT_EQ(value->text(), "7.5");

  orbs->clearSelection();
  orbs->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
  value->setText("4,5");
  Click(&dialog, "Button3");
  EXPECT_EQ(Text(orbs, 1, 2), " 4.5°");
  EXPECT_EQ(Text(orbs, 2, 2), " 2.0°");
  value->setText("20.5");  // outside 0..20: nothing happens
  Click(&dialog, "Button3");
  EXPECT_EQ(Text(orbs, 0, 0), " 4.5°");
  Click(&dialog, "BitBtn1");
  EXPECT_EQ(dialog.Value().Definitions.AspectOrbTable[1][0], 45);
  EXPECT_EQ(dialog.Value().Definitions.AspectOrbTable[5][4], 75);
}

TEST_F(OrbsDialog, AddAndDeleteAspects) {
  TDD_Orb dialog(Settings(), s.glyphs);
  dialog.show();
  EXPECT_FALSE(Find<QPushButton>(&dialog, "Button2")->isEnabled());  // nothing to delete
  SetText(OrbGrid(&dialog), 0, 0, "9");  // an edit made before adding stays

  testing_support::AnswerModal<TDD_OrbAdd>([](TDD_OrbAdd& add) {
    Find<QLineEdit>(&add, "Edit1")->setText("Квинтиль2");
    auto* orb = Find<foundation::THEditMask>(&add, "HEditMask2");
    orb->setCursorPosition(0);
    QTest::keyClicks(orb, "000013000");  // 1° 30'
    auto* angle = Find<foundation::THEditMask>(&add, "HEditMask1");
    angle->setCursorPosition(0);
    QTest::keyClicks(angle, "00144");
    Click(&add, "BitBtn1");
  });
  Click(&dialog, "Button1");
  testing_support::Settle();

  QTableWidget* orbs = OrbGrid(&dialog);
  ASSERT_EQ(orbs->rowCount(), 25);
  EXPECT_EQ(orbs->verticalHeaderItem(24)->text(), "Квинтиль2");
  EXPECT_EQ(Text(orbs, 24, 17), " 1.5°");
  EXPECT_EQ(Text(orbs, 0, 0), " 9.0°");
  EXPECT_TRUE(Find<QPushButton>(&dialog, "Button2")->isEnabled());

  Click(&dialog, "BitBtn1");
  const astro::AspectDefinitionsRecord& added = dialog.Value().Definitions;
  EXPECT_EQ(added.MaxNumAspects, 25);
  EXPECT_EQ(added.AspectTable[25].Angle, 144);
  EXPECT_EQ(added.AspectOrbTable[25][0], 15);
  EXPECT_EQ(added.AspectOrbTable[1][0], 90);

  TDD_Orb again(dialog.Value(), s.glyphs);
  again.show();
  Click(&again, "Button2");
  EXPECT_EQ(again.Value().Definitions.MaxNumAspects, 24);
  EXPECT_EQ(OrbGrid(&again)->rowCount(), 24);
  EXPECT_FALSE(Find<QPushButton>(&again, "Button2")->isEnabled());
}

TEST_F(OrbsDialog, AddIsOfferedWhileFewerThan82AspectsAreDefined) {
  OrbSettings shown = Settings();
  bool clamped = false;
  while (shown.Definitions.MaxNumAspects < 82)
    AppendAspect(shown, {"x", 1}, shown.Fonts[25], 2, clamped);
  TDD_Orb dialog(shown, s.glyphs);
  dialog.show();
  EXPECT_FALSE(Find<QPushButton>(&dialog, "Button1")->isEnabled());
  Click(&dialog, "Button2");
  EXPECT_TRUE(Find<QPushButton>(&dialog, "Button1")->isEnabled());
}

TEST_F(OrbsDialog, MakeBuildsTheEquidistantSeries) {
  TDD_Orb dialog(Settings(), s.glyphs);
  dialog.show();
  Click(&dialog, "Button4");  // no step chosen: 10°
  EXPECT_EQ(dialog.Value().Definitions.MaxNumAspects, 32);
  QTableWidget* orbs = OrbGrid(&dialog);
  EXPECT_EQ(orbs->rowCount(), 32);
  EXPECT_EQ(orbs->verticalHeaderItem(24)->text(), "10°");
  EXPECT_EQ(Text(orbs, 31, 0), " 0.0°");

  Find<QComboBox>(&dialog, "ComboBox1")->setCurrentIndex(1);  // 6°
  Click(&dialog, "Button4");
  EXPECT_EQ(dialog.Value().Definitions.MaxNumAspects, 43);
  EXPECT_EQ(orbs->verticalHeaderItem(24)->text(), "6°");
}

// EditOrbs gives nothing on Cancel, whatever was done meanwhile (a file written with the edits
// included), and the edited copy on OK; the records it was given stay as they were.
TEST_F(OrbsDialog, CancelGivesNothingAndOkTheEditedCopy) {
  EXPECT_TRUE(LoadOrbFile(chartdata_test::CopyFixture("Corvane.or3"), s.Records()));
  const OrbSettings before = Settings();
  ScriptedPrompts prompts;
  prompts.Input(TestHome() + "written.OR3");
  testing_support::AnswerModal<TDD_Orb>([](TDD_Orb& d) {
    SetText(OrbGrid(&d), 0, 0, "9");
    Click(&d, "Button4");  // Make replaces the added aspects
    Click(&d, "Button2");
    SetText(NatalGrid(&d), 0, 0, "3");
    Click(&d, "BitBtn4");  // Write applies the values before writing
    Click(&d, "BitBtn2");
  });
  EXPECT_FALSE(EditOrbs(nullptr, before, s.glyphs).has_value());
  OrbSettings written;
  EXPECT_TRUE(LoadOrbFile(TestHome() + "written.OR3", written));
  EXPECT_EQ(written.Definitions.AspectOrbTable[1][0], 90);
  EXPECT_EQ(written.Definitions.MaxNumAspects, 31);

  testing_support::AnswerModal<TDD_Orb>([](TDD_Orb& d) {
    SetText(OrbGrid(&d), 0, 0, "9");
    Click(&d, "BitBtn1");
  });
  const std::optional<OrbSettings> ok = EditOrbs(nullptr, before, s.glyphs);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->Definitions.AspectOrbTable[1][0], 90);
  EXPECT_EQ(ok->Definitions.MaxNumAspects, 26);
  EXPECT_EQ(s.aspects.AspectOrbTable[1][0], before.Definitions.AspectOrbTable[1][0]);
}

TEST_F(OrbsDialog, ReadWriteAndAsDefault) {
  TDD_Orb dialog(Settings(), s.glyphs);
  dialog.show();
  SetText(OrbGrid(&dialog), 2, 3, "4");
  ScriptedPrompts prompts;
  prompts.Input(TestHome() + "mine.txt");
  Click(&dialog, "BitBtn4");
  {
    chartdata::OptionRecordSet fresh;
    EXPECT_TRUE(LoadOrbFile(TestHome() + "mine.OR3", fresh.Records()));
    EXPECT_EQ(fresh.aspects.AspectOrbTable[3][3], 40);
  }

  chartdata_test::CopyFixture("Corvane.or3", "orbs/Corvane.or3");
  prompts.Input(TestHome() + "orbs/Corvane");  // the extension is added
  Click(&dialog, "BitBtn3");
  EXPECT_EQ(dialog.Value().Definitions.MaxNumAspects, 26);
  EXPECT_EQ(OrbGrid(&dialog)->rowCount(), 26);
  EXPECT_EQ(Text(OrbGrid(&dialog), 0, 5), " 0.5°");
  EXPECT_EQ(Text(NatalGrid(&dialog), 1, 0), " 0.3°");

  Click(&dialog, "BitBtn5");
  chartdata::OptionRecordSet fresh;
  EXPECT_TRUE(LoadOrbFile(foundation::ProgramFolder() + "Corvane.or3", fresh.Records()));
  EXPECT_EQ(fresh.aspects.MaxNumAspects, 26);
  EXPECT_EQ(fresh.aspects.AspectOrbTable[1][5], 5);
}

TEST_F(OrbsDialog, ReadWarnsOfAnAspectCountOutsideTheTables) {
  TDD_Orb dialog(Settings(), s.glyphs);
  dialog.show();
  testing_support::WriteHomeFile("count.OR3", "[OPTIONS]\r\nMaxNumAspects=90\r\n");
  ScriptedPrompts prompts;
  prompts.Input(TestHome() + "count.OR3").Answer(platform::PromptAnswer::Ok);
  Click(&dialog, "BitBtn3");
  ASSERT_EQ(prompts.Asked().size(), 2u);
  EXPECT_EQ(prompts.Asked()[1].text,
            "The orb file " + TestHome() + "count.OR3 defines 90 aspects; 84 are used.");
  EXPECT_EQ(prompts.Asked()[1].caption, "Orbs");
  EXPECT_EQ(prompts.Asked()[1].icon, platform::PromptIcon::Warning);
  EXPECT_EQ(dialog.Value().Definitions.MaxNumAspects, 84);
  EXPECT_EQ(OrbGrid(&dialog)->rowCount(), 84);
}

}  // namespace
