// Price files a user opens through the running program: the open dialog's load tells how many
// bars each rule left out, and the dialog comes back on the chosen file recognised, so that it
// loads again at once; "Add Data" after a Friday proposes the Monday.

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "mainwin/windows/main_form.h"
#include "prices/windows/add_price_dialog.h"
#include "prices/windows/price_open_dialog.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

// Clicks the file Name in the dialog's file list as a user does.
void ClickFile(prices::TFF_Open& d, const char* Name) {
  testing_support::ClickItem(Find<QListWidget>(&d, "FileListBox1"), Name);
}

// The program whose open dialog starts in the folder of File.
void StartIn(program_test::ProgramRun& Run, const std::string& File) {
  Run.State().prices.open_dialog.LastOpenDirectory =
      QFileInfo(QString::fromStdString(File)).absolutePath().toStdString() + "/";
}

TEST(PriceImportFlows, TheOpenDialogTellsWhatItLeftOutAndComesBackOnTheFileRecognised) {
  // A repeat under "Исключить выходные" (on at the first start), a Saturday the trading-day
  // filter leaves out and a second bar of one moment.
  const std::string file = testing_support::WriteHomeFile(
      "TIME_SET/dups.txt", "Date Open High Low Close\n"
                           "01/03/2000 10 11 9 10\n01/03/2000 12 13 11 12\n"
                           "01/04/2000 10 11 9 10\n01/05/2000 13 14 12 13\n"
                           "01/08/2000 14 15 13 14\n01/10/2000 14 15 13 14.5\n"
                           "01/11/2000 15 16 14 15\n");
  program_test::ProgramRun run;
  StartIn(run, file);
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  prompts.Answer(platform::PromptAnswer::Ok);
  AnswerModal<prices::TFF_Open>([](prices::TFF_Open& d) {
    [&] {
      ClickFile(d, "dups.txt");
      ASSERT_TRUE(Find<QPushButton>(&d, "BitBtn1")->isEnabled());
      Click(&d, "CheckBox3");  // the trading-day filter
      program_test::ConfirmPlaceDialogWhenShown();
      Click(&d, "BitBtn1");
    }();
    d.RequestClose();
  });
  run.Click("SpeedButton1");
  EXPECT_EQ(run.Model().Prices().Count(), 4);
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].text,
            "Загружено записей: 4\r\nПропущено повторов (\"Исключить выходные\"): 1\r\n"
            "Пропущено вне торговых дней (\"Filter\"): 1\r\n"
            "Пропущено записей с тем же моментом: 1");

  // Opened again, the dialog is on the file, recognised: its Load button loads it as before.
  bool reopened = false;
  AnswerModal<prices::TFF_Open>([&](prices::TFF_Open& d) {
    reopened = true;
    [&] {
      auto* list = Find<QListWidget>(&d, "FileListBox1");
      ASSERT_NE(list->currentItem(), nullptr);
      EXPECT_EQ(list->currentItem()->text(), "dups.txt");
      EXPECT_NE(Find<QLabel>(&d, "Label6")->text(), "Неизвестный формат !");
      ASSERT_TRUE(Find<QPushButton>(&d, "BitBtn1")->isEnabled());
      if (!Find<QCheckBox>(&d, "CheckBox3")->isChecked()) Click(&d, "CheckBox3");
      program_test::ConfirmPlaceDialogWhenShown();
      Click(&d, "BitBtn1");
    }();
    d.RequestClose();
  });
  run.Click("SpeedButton1");
  EXPECT_TRUE(reopened);
  EXPECT_EQ(run.Model().Prices().Count(), 4);
  EXPECT_EQ(prompts.Asked().size(), 2u);
}

TEST(PriceImportFlows, AddDataAfterAFridayProposesTheMonday) {
  // Two weeks of weekdays, the last one Friday 14 January 2000.
  std::string text = "Date,Open,High,Low,Close\n";
  for (int day : {3, 4, 5, 6, 7, 10, 11, 12, 13, 14})
    text += "2000-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "," +
            std::to_string(day) + ",30,1," + std::to_string(day) + ".5\n";
  program_test::ProgramRun run;
  run.OpenHistory(testing_support::WriteHomeFile("TIME_SET/weeks.csv", text));
  ASSERT_EQ(run.Model().Prices().Count(), 10);
  bool shown = false;
  AnswerModal<prices::TFF_Add>([&](prices::TFF_Add& d) {
    shown = true;
    const QString next = Find<QTableWidget>(&d, "StringGrid2")->item(0, 0)->text();
    EXPECT_TRUE(next.startsWith("17.01.2000")) << next.toStdString();
    d.close();
  });
  run.Click("SpeedButton2");
  EXPECT_TRUE(shown);
}

}  // namespace
