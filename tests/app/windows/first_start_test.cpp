// The first start of the program on a fresh program folder: the folders its windows read and
// write are there, and the sample daily history waits in the price folder, which a new user
// opens with the toolbar's open button, loads, calculates and analyses.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/program_block.h"
#include "foundation/program_files.h"
#include "platform/program_folder.h"
#include "prices/price_series.h"
#include "prices/windows/price_open_dialog.h"
#include "program_fixture.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

bool IsFolder(const std::string& Path) { return QFileInfo(QString::fromStdString(Path)).isDir(); }

std::string SampleInPrices() {
  return foundation::ProgramFolder(foundation::TimeSetFolder) + app::SampleHistoryFileName;
}

TEST(FirstStart, AFreshProgramFolderHasItsFoldersAndTheSampleHistoryOpensAndCalculates) {
  program_test::ProgramRun run;
  for (const char* sub : foundation::ProgramDataFolders)
    EXPECT_TRUE(IsFolder(foundation::ProgramFolder(sub))) << sub;
  ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(SampleInPrices())));
  EXPECT_EQ(testing_support::ReadFileBytes(SampleInPrices()),
            testing_support::ReadFileBytes(platform::ResourcesFolder() + "samples/" +
                                           app::SampleHistoryFileName));

  // The open button; the dialog starts in the price folder, where the sample is listed and
  // recognised at once as a daily history with one reading.
  testing_support::ScriptedPrompts prompts;
  prompts.AllowAny(platform::PromptAnswer::Ok);
  bool shown = false;
  AnswerModal<prices::TFF_Open>([&](prices::TFF_Open& d) {
    shown = true;
    [&] {
      auto* files = Find<QListWidget>(&d, "FileListBox1");
      ASSERT_FALSE(files->findItems(app::SampleHistoryFileName, Qt::MatchExactly).isEmpty());
      testing_support::ClickItem(files, app::SampleHistoryFileName);
      EXPECT_EQ(Find<QLabel>(&d, "Label6")->text(), "Содержание");
      EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1")->currentIndex(), 12);  // YYYY/MM/DD
      EXPECT_EQ(Find<QComboBox>(&d, "ComboBox3")->currentIndex(), 0);   // no time
      EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "1 d");
      const QPalette marker = Find<QLabel>(&d, "Panel6")->palette();
      EXPECT_EQ(marker.color(QPalette::Window), marker.color(QPalette::WindowText));
      ASSERT_TRUE(Find<QPushButton>(&d, "BitBtn1")->isEnabled());
      program_test::ConfirmPlaceDialogWhenShown();
      Click(&d, "BitBtn1");  // Load
    }();
    if (d.isVisible()) Click(&d, "BitBtn2");
  });
  run.Click("SpeedButton1");
  ASSERT_TRUE(shown);
  const prices::TTime_Set& bars = run.Model().Prices();
  ASSERT_TRUE(bars.Loaded);
  EXPECT_EQ(bars.Count(), 3775);
  EXPECT_FALSE(bars.CloseOnly);
  run.Calculate();

  // A first analysis: "Спектрум" of the "Solutions" page computes the history's spectrum.
  run.Click("SpeedButton14");
  spectrum::TSS_S29N1* analyzer = spectrum::OpenSpectrumAnalyzer();
  ASSERT_NE(analyzer, nullptr);
  EXPECT_TRUE(analyzer->isVisible());
  analyzer->close();
}

// The sample comes with a new price folder only: a user who deleted it, or whose price folder
// was there before, does not get it back; a settings folder of the other spelling is not made
// twice.
TEST(FirstStart, TheSampleComesOnlyWithANewPriceFolder) {
  { program_test::ProgramRun first; }
  ASSERT_TRUE(QFile::remove(QString::fromStdString(SampleInPrices())));
  { program_test::ProgramRun again; }
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(SampleInPrices())));
  EXPECT_TRUE(IsFolder(foundation::ProgramFolder(foundation::DynFolder)));
}

TEST(FirstStart, FoldersAlreadyThereAreKeptInTheirSpelling) {
  testing_support::WriteHomeFile("TIME_SET/mine.csv", "Date,Open,High,Low,Close\n");
  testing_support::WriteHomeFile("INI/QV.ini", "[A]\r\n");
  { program_test::ProgramRun run; }
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(SampleInPrices())));
  const QStringList ini = QDir(QString::fromStdString(foundation::ProgramFolder()))
                              .entryList({"ini"}, QDir::Dirs | QDir::NoDotAndDotDot);
  EXPECT_EQ(ini, QStringList{"INI"});
}

}  // namespace
