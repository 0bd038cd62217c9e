// The file manager as a user reaches it: the "VazidAdezod" page's button, the price files of
// the program folder, a preview, the kinds whose folder list is fixed, and a deletion answered
// in its question.

#include <QComboBox>
#include <QListWidget>
#include <QTextEdit>
#include <filesystem>
#include <gtest/gtest.h>

#include "eventtests/windows/file_manager_window.h"
#include "mainwin/windows/main_form.h"
#include "events_hands.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "user_hands.h"

namespace {

using namespace program_test;

// Copies the row texts in list order as UTF-8 strings; the result is a snapshot, so it has to be
// taken again after the list changes.
std::vector<std::string> Items(QListWidget* List) {
  std::vector<std::string> out;
  for (int i = 0; i < List->count(); ++i) out.push_back(List->item(i)->text().toStdString());
  return out;
}

TEST(FileManagerRoad, PreviewsAPriceFileAndDeletesItAfterTheQuestion) {
  ProgramRun run;
  // Written after the program has started: a price folder that already exists at the start gets no
  // sample history, and the count below would be 1 instead of 2.
  const std::string mine = WriteDailyHistory("TIME_SET/mine.csv", 50);
  ChoosePage(run, "VazidAdezod");
  Press(&run.Form(), "Диспетчер файлов");
  auto* manager = TopWindow<eventtests::TSS_S36>();
  auto* files = manager->findChild<QListWidget*>("FileListBox1");
  auto* folders = manager->findChild<QListWidget*>("DirectoryListBox1");
  auto* kinds = manager->findChild<QComboBox*>("ComboBox2");
  const std::vector<std::string> listed = Items(files);
  ASSERT_NE(std::find(listed.begin(), listed.end(), "mine.csv"), listed.end());
  EXPECT_EQ(listed.size(), 2u) << "the first start's sample history and the user's own";
  EXPECT_FALSE(folders->isEnabled());

  ChooseItem(files, "mine.csv");
  const QString preview = manager->findChild<QTextEdit*>("RichEdit1")->toPlainText();
  EXPECT_TRUE(preview.startsWith("Date,")) << preview.left(80).toStdString();

  // This kind has a fixed folder and no files here, so the list empties and the earlier selection
  // goes with it.
  ChooseItem(kinds, "D.Evazuv Models");
  EXPECT_FALSE(folders->isEnabled());
  EXPECT_TRUE(Items(files).empty());
  // Lists mine.csv again, which the deletion below needs, and this time the folder can be chosen.
  ChooseItem(kinds, "Stock Charts");
  EXPECT_TRUE(folders->isEnabled());

  ChooseItem(files, "mine.csv");
  // The answer is queued before the press because the question comes up while the press is being
  // handled.
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Yes);
  Press(manager, "Удалить");
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Do you want delete 1 files"});
  EXPECT_FALSE(std::filesystem::exists(mine));
  // The list follows the deletion without reopening the window: 2 files less 1 leaves the sample.
  EXPECT_EQ(Items(files).size(), 1u);
  manager->close();
}

}  // namespace
