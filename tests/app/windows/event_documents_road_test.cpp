// The event model's documents as a user reaches them from the "VazidAdezod" page: the document
// designer over the calculated model (its data set, a list file and a picture chosen in their
// dialogs).

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

#include "eventtests/windows/document_designer_window.h"
#include "events_hands.h"
#include "mainwin/windows/main_form.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

TEST(EventDocumentsRoad, TheDesignerListsWhenTheModelsEventHoldsAndWritesItsFiles) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/h.csv", 400));
  run.Calculate();
  AddEventAsUser(run, false);  // a body in a sign: an event that lasts
  Press(testing_support::Find<QWidget>(&run.Form(), "TabSheet2"), "Вычислить");
  ASSERT_TRUE(run.Form().EventsCalculated());

  const std::string list = testing_support::TestHome() + "Temp/model list.txt";
  const std::string picture = testing_support::TestHome() + "Temp/model item";
  testing_support::ScriptedPrompts prompts;
  prompts.Input(list).Input(picture);
  size_t lines = 0;
  WhenModal<eventtests::TSS_S16>([&](eventtests::TSS_S16& designer) {
    lines = designer.Lines().size();
    const QString memo = designer.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    EXPECT_TRUE(memo.contains(" - ")) << memo.left(200).toStdString();
    EXPECT_EQ(designer.findChild<QLabel*>("Panel7")->text().toStdString(),
              std::to_string(lines) + " lines");
    Press(&designer, "Создаем Файл");
    ClickOn(testing_support::Find<QPushButton>(&designer, "BitBtn3"));  // the item's "BMP Файл"
    Key(Qt::Key_Escape);
    if (designer.isVisible()) designer.reject();
  });
  Press(&run.Form(), "Документ");
  EXPECT_GE(lines, 2u);
  EXPECT_FALSE(testing_support::ReadFileBytes(list).empty());
  EXPECT_EQ(testing_support::ReadFileBytes(picture + ".BMP").substr(0, 2), "BM");
}

}  // namespace
