#include "chartdata/windows/ephemeris_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "ephemeris_test_support.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using chartdata::EphemerisSettings;
using chartdata::TWW_Swess;
using testing_support::Click;
using testing_support::Find;

astro::CalcOptionsRecord Calc() {
  astro::CalcOptionsRecord calc;
  calc.Use_Swiss_Ephem_Status = 1;
  calc.Swess_Path = "/old/ephe";
  calc.Swess_Path_Add = "/old/more";
  return calc;
}

TEST(EphemerisDialog, WithoutTheLibraryNothingCanBeSetOrTested) {
  const astro::CalcOptionsRecord calc = Calc();
  const astro::SwissFunctionTableRecord none;
  TWW_Swess dialog(calc, none);
  EXPECT_EQ(Find<QLabel>(&dialog, "Panel1")->text(), "It's impossible to use Swiss Ephemeris");
  for (const char* name : {"Edit1", "ComboBox1", "BitBtn1", "BitBtn3", "BitBtn4", "BitBtn6",
                           "BitBtn8"})
    EXPECT_FALSE(Find<QWidget>(&dialog, name)->isEnabled()) << name;
  EXPECT_EQ(dialog.Value(), (EphemerisSettings{1, "/old/ephe", "/old/more"}));
}

TEST(EphemerisDialog, FoldersAreTestedFoundAndSet) {
  const std::string disk = testing_support::TestHome() + "disk";
  std::filesystem::create_directories(disk + "/data/ephe");
  std::filesystem::create_directories(disk + "/other");
  const astro::CalcOptionsRecord calc = Calc();
  const astro::SwissFunctionTableRecord library = chartdata_test::StandInEphemerisLibrary();
  TWW_Swess dialog(calc, library);
  dialog.show();
  EXPECT_TRUE(Find<QPushButton>(&dialog, "BitBtn6")->isEnabled());

  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok).Answer(platform::PromptAnswer::Ok);
  prompts.Answer(platform::PromptAnswer::Ok);
  auto* folder = Find<QLineEdit>(&dialog, "Edit1");
  folder->setText(QString::fromStdString(disk + "/data/ephe"));
  Click(&dialog, "BitBtn3");
  Click(&dialog, "BitBtn4");  // /old/more
  folder->setText("/old/ephe");  // the library would answer, but there is no such folder
  Click(&dialog, "BitBtn3");
  EXPECT_EQ(prompts.Messages(),
            (std::vector<std::string>{"Директория задана верно!", "Директория задана неверно!",
                                      "Директория задана неверно!"}));

  auto* drive = Find<QComboBox>(&dialog, "DriveComboBox1");
  drive->addItem(QString::fromStdString(disk));
  drive->setCurrentIndex(drive->count() - 1);
  Click(&dialog, "BitBtn6");
  auto* found = Find<QListWidget>(&dialog, "ListBox1");
  ASSERT_EQ(found->count(), 1);
  EXPECT_EQ(found->item(0)->text().toStdString(), disk + "/data/ephe");
  EXPECT_FALSE(Find<QPushButton>(&dialog, "BitBtn9")->isVisible());
  found->setCurrentRow(0);
  EXPECT_TRUE(Find<QPushButton>(&dialog, "BitBtn9")->isVisible());
  Click(&dialog, "BitBtn10");
  EXPECT_EQ(Find<QLineEdit>(&dialog, "Edit2")->text().toStdString(), disk + "/data/ephe");
  prompts.Answer(platform::PromptAnswer::Ok);
  Click(&dialog, "BitBtn9");
  EXPECT_EQ(prompts.Messages().back(),
            "Restart the program now !\nThese options will be enabled after restarting.");
  Click(&dialog, "BitBtn5");
  Find<QComboBox>(&dialog, "ComboBox1")->setCurrentIndex(2);
  EXPECT_EQ(dialog.Value(), (EphemerisSettings{2, disk + "/data/ephe", ""}));
  // The settings themselves are untouched until the caller stores the result.
  EXPECT_EQ(calc.Swess_Path, "/old/ephe");
}

}  // namespace
