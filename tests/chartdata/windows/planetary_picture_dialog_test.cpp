#include "chartdata/windows/planetary_picture_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <set>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "chartdata/picture_formula_editing.h"
#include "foundation/chart_accessors.h"
#include "foundation/windows/edit_mask.h"
#include "support/window_test_support.h"

namespace {

using chartdata::PictureMomentSource;
using chartdata::TDD_Planetary_Picture;
using foundation::PointFormula;
using testing_support::Click;
using testing_support::Find;

PointFormula Codes(std::initializer_list<int> codes) {
  PointFormula f;
  for (int c : codes) f += static_cast<char>(c);
  return f;
}

void ChooseSlot(const QWidget* dialog, int slot) {
  auto* list = Find<QListWidget>(dialog, "ListBox1");
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->data(Qt::UserRole).toInt() == slot) list->setCurrentRow(i);
}

TEST(PlanetaryPictureDialog, TheButtonsBuildTheFormulaShownAsGlyphs) {
  const foundation::GlyphSettings glyphs;
  TDD_Planetary_Picture dialog(Codes({0, 250, 1}), glyphs, {});
  EXPECT_EQ(dialog.windowTitle(), "Радакция Планетарных Фигур");
  std::string shown;
  foundation::FormulaToGlyphs(Codes({0, 250, 1}), shown, glyphs);
  EXPECT_EQ(Find<QLineEdit>(&dialog, "Edit1")->text().toStdString(), shown);
  // The object list leaves out the eclipse slots and the picture itself.
  auto* objects = Find<QListWidget>(&dialog, "ListBox1");
  EXPECT_EQ(objects->count(), foundation::NumObjectSlots - 3);
  for (int i = 0; i < objects->count(); ++i)
    EXPECT_TRUE(std::set<int>({15, 16, 34}).count(objects->item(i)->data(Qt::UserRole).toInt()) == 0);

  Click(&dialog, "BitBtnClear");
  EXPECT_EQ(dialog.Value(), "");
  ChooseSlot(&dialog, 4);
  Click(&dialog, "BitBtnMinus");
  ChooseSlot(&dialog, 35);
  Click(&dialog, "BitBtnPlus");
  Find<QComboBox>(&dialog, "ComboBox1")->setCurrentIndex(2);
  Find<foundation::THEditMask>(&dialog, "HEditMask2")->SetValue(10.15);
  Click(&dialog, "BitBtnFixed");
  Click(&dialog, "BitBtnMotionMinus");
  PointFormula expected = Codes({251, 4, 250, 35});
  chartdata::AddFixedPoint(expected, 2, 10.15);
  chartdata::AddUniformMotion(expected, 100, true);
  EXPECT_EQ(dialog.Value(), expected);
  foundation::FormulaToGlyphs(expected, shown, glyphs);
  EXPECT_EQ(Find<QLineEdit>(&dialog, "Edit1")->text().toStdString(), shown);
}

TEST(PlanetaryPictureDialog, TheCircleCalculatorNeedsTwoDifferentMoments) {
  const foundation::GlyphSettings glyphs;
  foundation::ChartRecord start;
  start.Year = 2001;
  start.Month = 1;
  start.Day = 1;
  std::vector<std::string> titles;
  std::vector<std::string> startNames;
  int year = 2001;
  PictureMomentSource moments{
      start, [&](const std::string& title, const foundation::ChartRecord& given) {
        titles.push_back(title);
        startNames.push_back(given.Name.str());
        foundation::ChartRecord c = given;
        c.Year = static_cast<int16_t>(year);
        return std::optional<foundation::ChartRecord>(c);
      }};
  TDD_Planetary_Picture dialog({}, glyphs, moments);
  auto* calculate = Find<QPushButton>(&dialog, "BitBtnCalculate");
  EXPECT_FALSE(calculate->isEnabled());
  Click(&dialog, "BitBtnT1");
  Click(&dialog, "BitBtnT2");
  EXPECT_EQ(titles, (std::vector<std::string>{"TMin", "TMax"}));
  EXPECT_EQ(startNames, (std::vector<std::string>{"TMin", "TMax"}));
  EXPECT_FALSE(calculate->isEnabled());  // T1 = T2
  year = 2003;
  Click(&dialog, "BitBtnT2");
  ASSERT_TRUE(calculate->isEnabled());

  Find<foundation::THEditMask>(&dialog, "HEditMaskL1")->SetValue(350);
  Find<foundation::THEditMask>(&dialog, "HEditMaskL2")->SetValue(10);
  Click(calculate);
  start.Year = 2001;
  foundation::ChartRecord later = start;
  later.Year = 2003;
  const auto motion = chartdata::CircleCalculation(foundation::ChartT(start),
                                                   foundation::ChartT(later), 350, 10);
  ASSERT_TRUE(motion);
  EXPECT_GT(motion->Rate, 0);
  EXPECT_EQ(dialog.Value(), chartdata::UniformMotionFormula(*motion));
  EXPECT_DOUBLE_EQ(Find<foundation::THEditMask>(&dialog, "HEditMask1")->GetRealValue(),
                   foundation::DmsToDeg(foundation::DegToDms(motion->Rate)));
}

TEST(PlanetaryPictureDialog, OkHandsBackTheFormulaAndCancelNothing) {
  const foundation::GlyphSettings glyphs;
  testing_support::AnswerModal<TDD_Planetary_Picture>([](TDD_Planetary_Picture& d) {
    ChooseSlot(&d, 2);
    Click(&d, "BitBtnPlus");
    Click(&d, "BitBtn1");
  });
  EXPECT_EQ(chartdata::ShowPlanetaryPictureDialog(nullptr, Codes({0}), glyphs, {}),
            Codes({0, 250, 2}));
  testing_support::AnswerModal<TDD_Planetary_Picture>([](TDD_Planetary_Picture& d) {
    Click(&d, "BitBtnClear");
    Click(&d, "BitBtn2");
  });
  EXPECT_EQ(chartdata::ShowPlanetaryPictureDialog(nullptr, Codes({0}), glyphs, {}), std::nullopt);
}

}  // namespace
