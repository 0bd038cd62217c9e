#include "chartdata/windows/options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

namespace {

using chartdata::OptionsCommands;
using chartdata::OptionsValues;
using chartdata::TSS_KQOptions;
using testing_support::Click;
using testing_support::Find;

OptionsValues Opened() {
  OptionsValues v;
  v.FontName = QFontDatabase::families().value(0).toStdString();
  v.IndexNames = {"Close", "Volume", "Open Interest"};
  v.UsedIndexes = {true, false, true};
  return v;
}

// Changes every setting that takes effect at once.
void ChangeEveryAtOnceSetting(TSS_KQOptions& dialog) {
  auto* fonts = Find<QListWidget>(&dialog, "ListBox1");
  if (fonts->count() > 1) fonts->setCurrentRow(fonts->currentRow() == 0 ? 1 : 0);
  Find<QSpinBox>(&dialog, "SpinEdit5")->setValue(14);
  Find<QCheckBox>(&dialog, "CheckBox7")->setChecked(true);
  Find<QRadioButton>(&dialog, "RadioButton1")->setChecked(true);
  Find<QCheckBox>(&dialog, "CheckBox1")->setChecked(false);
  Find<QComboBox>(&dialog, "ComboBox6")->setCurrentIndex(0);
  Find<QComboBox>(&dialog, "ComboBox7")->setCurrentIndex(0);
  Find<QScrollBar>(&dialog, "ScrollBar2")->setValue(120);
  Find<QScrollBar>(&dialog, "ScrollBar1")->setValue(80);
  QTest::mouseClick(Find<QWidget>(&dialog, "FlickerFreePaintBox1"), Qt::LeftButton, {},
                    QPoint(64, 10));
  QTest::mouseClick(Find<QWidget>(&dialog, "FlickerFreePaintBox2"), Qt::LeftButton, {},
                    QPoint(3, 100));
}

TEST(OptionsDialog, AtOnceSettingsArePreviewedAndCancelRestoresEveryOne) {
  std::vector<OptionsValues> previewed;
  const OptionsValues opened = Opened();
  TSS_KQOptions dialog(opened, {.Preview = [&](const OptionsValues& v) { previewed.push_back(v); }});
  dialog.show();
  EXPECT_TRUE(previewed.empty());
  ChangeEveryAtOnceSetting(dialog);
  ASSERT_FALSE(previewed.empty());
  const OptionsValues& shown = previewed.back();
  if (QFontDatabase::families().size() > 1) {
    EXPECT_NE(shown.FontName, opened.FontName);
  }
  EXPECT_EQ(shown.FontSize, 14);
  EXPECT_TRUE(shown.FontBold);
  EXPECT_EQ(shown.TimeStyle, 1);
  EXPECT_FALSE(shown.ShowPriceChartHeader);
  EXPECT_EQ(shown.ExperienceLevel, 0);
  EXPECT_FALSE(shown.UseAstronomy);
  EXPECT_EQ(shown.Transparency, 120);
  EXPECT_EQ(shown.VerifyingBlendPercent, 80);
  // A click at (64, 10) of the first palette: red 128, green 20 (blue 255).
  EXPECT_EQ(shown.TrainingColorRed, 128);
  EXPECT_EQ(shown.TrainingColorGreen, 20);
  EXPECT_EQ(shown.TestingColorBlue, 6);
  EXPECT_EQ(shown.TestingColorGreen, 200);

  Click(&dialog, "BitBtn2");
  EXPECT_EQ(previewed.back(), opened);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(OptionsDialog, OkReportsWhetherTheCalculationChanged) {
  struct Case {
    const char* what;
    std::function<void(TSS_KQOptions&)> change;
    bool calcChanged;
    bool restartMessage;
  } cases[] = {
      {"nothing", [](TSS_KQOptions&) {}, false, false},
      {"the font scale",
       [](TSS_KQOptions& d) { Find<QSpinBox>(&d, "SpinEdit1")->setValue(120); }, false, true},
      {"the node kind",
       [](TSS_KQOptions& d) { Find<QComboBox>(&d, "ComboBox2")->setCurrentIndex(1); }, true, false},
      {"the house system",
       [](TSS_KQOptions& d) { Find<QComboBox>(&d, "ComboBox1")->setCurrentIndex(4); }, true, false},
      {"planetary hours",
       [](TSS_KQOptions& d) { Find<QCheckBox>(&d, "CheckBox8")->setChecked(true); }, true, false},
      {"the Rulership button", [](TSS_KQOptions& d) { Click(&d, "BitBtn3"); }, true, false},
      {"the Orbis button", [](TSS_KQOptions& d) { Click(&d, "BitBtn7"); }, false, false},
      {"the cross-hair",
       [](TSS_KQOptions& d) { Find<QCheckBox>(&d, "CheckBox11")->setChecked(false); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int rulership = 0, orbs = 0;
    testing_support::ScriptedPrompts prompts;
    if (c.restartMessage) prompts.Answer(platform::PromptAnswer::Ok);
    TSS_KQOptions dialog(Opened(), {.Rulership = [&] { ++rulership; }, .Orbs = [&] { ++orbs; }});
    dialog.show();
    c.change(dialog);
    Click(&dialog, "BitBtn1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.CalcChanged(), c.calcChanged);
    EXPECT_EQ(prompts.Asked().size(), c.restartMessage ? 1u : 0u);
  }
}

TEST(OptionsDialog, OkHandsBackTheEditedSettingsAndButtonsWithoutCommandsAreDisabled) {
  TSS_KQOptions dialog(Opened(), {});
  dialog.show();
  EXPECT_FALSE(Find<QPushButton>(&dialog, "BitBtn3")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(&dialog, "BitBtn10")->isVisible());
  Find<QCheckBox>(&dialog, "CheckBox3")->setChecked(false);
  Find<QCheckBox>(&dialog, "CheckBox2")->setChecked(true);
  Find<QSpinBox>(&dialog, "SpinEdit3")->setValue(33);
  Find<QComboBox>(&dialog, "ComboBox5")->setCurrentIndex(3);
  Click(&dialog, "BitBtn15");
  Find<QListWidget>(&dialog, "CheckListBox1")->item(1)->setCheckState(Qt::Checked);
  Find<QComboBox>(&dialog, "ComboBox10")->setCurrentIndex(1);
  const OptionsValues v = dialog.Value();
  EXPECT_EQ(v.TimeGridOption, 0);
  EXPECT_TRUE(v.CreateRelativeOscillator);
  EXPECT_EQ(v.MovingAverage2, 33);
  EXPECT_EQ(v.SiderealMode, 3);
  EXPECT_EQ(v.UsedIndexes, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(v.FastSolutionKind, 1);
  EXPECT_TRUE(dialog.CalcChanged());
}

}  // namespace
