// "Read Black Box Index": the model files of a folder by mask, their header words and
// information lines, the typed confirmation before a file is deleted, and what OK and Cancel
// return.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include "bradley/windows/black_box_index_window.h"
#include "models_test_support.h"
#include "strategies/windows/ask_type_yes.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using testing_support::Click;
using testing_support::Find;

// Writes the smallest file the index can read. The header's words are parted by "@": tradable,
// style digit with description, information lines parted by "^", and time of creation.
std::string Model(const std::string& Name, const std::string& Header) {
  return testing_support::WriteHomeFile("DYN/" + Name, "[OPTIONS]\r\nHEADER=" + Header + "\r\n");
}

// The folder mixes files with a header, one that is no model and one that the masks used here do
// not match. The folder's path ends in a slash because file names are appended to it directly.
class BlackBoxIndexTest : public testing::Test {
 protected:
  void SetUp() override {
    Model("zeta.brd", "SPX@3Slow planets@Jupiter^Saturn@10:00:00");
    Model("Alpha.Old.BRD", "Custom@4 @Custom model@11:12:13");
    Model("first.legend", "DJI@7Seventh style@x@12:00:00");
    testing_support::WriteHomeFile("DYN/plain.brd", std::string("\x01\x02no model", 10));
    // Its header is well formed, so its absence from the list shows that the mask keeps it out.
    testing_support::WriteHomeFile("DYN/other.hyp", "[OPTIONS]\r\nHEADER=a@b@c@d\r\n");
    folder = testing_support::TestHome() + "DYN/";
  }
  std::string folder;
};

// Files are ordered by name within a mask, not across the whole list: first.legend comes after
// zeta.brd because its mask is second. The mask *.brd also takes the ending .BRD.
TEST_F(BlackBoxIndexTest, ListsEveryMaskInTurnWithTheHeaderWords) {
  bradley::TMM_BB_Read window("*.brd;*.legend", folder);
  window.show();
  const auto& e = window.Entries();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].FileName, "Alpha.Old.BRD");
  EXPECT_EQ(e[1].FileName, "plain.brd");
  EXPECT_EQ(e[2].FileName, "zeta.brd");
  EXPECT_EQ(e[3].FileName, "first.legend");
  auto* grid = Find<QTableWidget>(&window, "StringGrid1");
  // Row 0 is the heading, so entry i stands in row i + 1.
  ASSERT_EQ(grid->rowCount(), 5);
  const std::vector<QString> heading = {"File", "Tradable", "Description", "Created"};
  // The name is shown in small letters and cut at the first dot, while the entry keeps
  // Alpha.Old.BRD for opening. The description keeps its style digit and trailing blank.
  const std::vector<QString> custom = {"alpha", "Custom", "4 ", "11:12:13"};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(grid->item(0, c)->text(), heading[static_cast<size_t>(c)]);
    EXPECT_EQ(grid->item(1, c)->text(), custom[static_cast<size_t>(c)]);
  }
  // A file that is no events file lists with an empty header.
  EXPECT_EQ(grid->item(2, 1)->text(), "");
  EXPECT_EQ(e[2].InformationLines(), (std::vector<std::string>{"Jupiter", "Saturn"}));
  // Moving the current cell is what fills the memo and sets the chosen file; row 3 is entry 2.
  grid->setCurrentCell(3, 0);
  EXPECT_EQ(Find<QTextEdit>(&window, "Memo1")->toPlainText(), "Jupiter\nSaturn");
  EXPECT_EQ(window.ChosenFile(), folder + "zeta.brd");

  // Styles 1..5 have pictures of their own, 6..8 the default one.
  const struct {
    const char* description;
    int picture;
  } pictures[] = {{"4 ", 3}, {"1a", 0}, {"7Seventh", bradley::DefaultStylePicture}, {"9x", -1}, {"5", -1}};
  // The picture is the leading digit less one, so "4 " gives 3. A digit outside 1 to 8 gives -1,
  // and so does "5" alone, since the digit needs text after it, if just a blank.
  for (const auto& p : pictures)
    EXPECT_EQ(bradley::StylePictureIndex(p.description), p.picture) << p.description;
  window.resize(700, 360);
  models_test::SavePicture(window.grab().toImage(), "black_box_index.png");
}

TEST_F(BlackBoxIndexTest, DeletesAFileOnlyAfterYESIsTyped) {
  bradley::TMM_BB_Read window("*.brd", folder);
  window.show();
  auto* grid = Find<QTableWidget>(&window, "StringGrid1");
  grid->setCurrentCell(3, 0);
  // The answer is set up before the delete button is clicked, because the confirmation is modal
  // and holds up the click until it closes. The same button ends it for "no" and "YES", so the
  // typed word alone decides.
  auto answer = [](const char* Typed) {
    testing_support::AnswerModal<strategies::TWWAsk_Yes>([Typed](strategies::TWWAsk_Yes& d) {
      QTest::keyClicks(Find<QLineEdit>(&d, "Edit1"), Typed);
      Click(&d, "BitBtn1");
    });
  };
  answer("no");
  Click(&window, "BitBtn3");
  EXPECT_EQ(window.Entries().size(), 3u);
  grid->setCurrentCell(3, 0);
  answer("YES");
  Click(&window, "BitBtn3");
  // The entry leaves the list as well as the disk, so the rows keep matching the entries.
  ASSERT_EQ(window.Entries().size(), 2u);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "zeta.brd")));

  // On the header row neither OK nor Delete can be pressed.
  grid->setCurrentCell(0, 0);
  // The buttons get 350 ms to follow the row; a check straight after the move could still see
  // their former state.
  QTest::qWait(350);
  EXPECT_FALSE(Find<QPushButton>(&window, "BitBtn1")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(&window, "BitBtn3")->isEnabled());
}

TEST_F(BlackBoxIndexTest, OkReturnsTheChosenFileAndCancelNothing) {
  // Set up first, since the call below does not return until the window is closed. Row 1 is the
  // one file that the mask finds.
  testing_support::AnswerModal<bradley::TMM_BB_Read>([](bradley::TMM_BB_Read& d) {
    Find<QTableWidget>(&d, "StringGrid1")->setCurrentCell(1, 0);
    Click(&d, "BitBtn1");
  });
  EXPECT_EQ(bradley::ReadBlackBoxIndex(nullptr, "*.legend", folder, ""), folder + "first.legend");
  testing_support::AnswerModal<bradley::TMM_BB_Read>([](bradley::TMM_BB_Read& d) {
    EXPECT_EQ(d.windowTitle(), "Read Black Box Index");
    Click(&d, "BitBtn2");
  });
  // Cancel gives no file although the list has one to offer, so callers must test the result
  // before they open it.
  EXPECT_EQ(bradley::ReadBlackBoxIndex(nullptr, "*.legend", folder, ""), "");
}

}  // namespace
