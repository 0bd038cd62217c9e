// The "Bayer Criteria" window over a folder of rule models: what OK hands back, the description
// of a clicked line, and the line it opens on again.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "eventtests/windows/bayer_window.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using eventtests::TWW_Bayer;
using testing_support::Find;

class BayerWindow : public testing::Test {
 protected:
  // The closing slash matters: the expected paths are made by putting the file name straight after
  // the folder.
  std::string folder = testing_support::TestHome() + "rules/";
  void SetUp() override {
    std::filesystem::create_directories(folder);
    testing_support::WriteHomeFile("rules/R1.LMD", "[OPTIONS]\nUSERNAME=Rule A\n");
    testing_support::WriteHomeFile("rules/R1.INF", "Buy on the new moon");
    // This model has no description file, unlike R1, and its name contains a colon; both are used
    // below.
    testing_support::WriteHomeFile("rules/R2.LMD", "[OPTIONS]\nUSERNAME=Rule: B\n");
  }
  // Shows the window, lets Act work on it, then presses Button; the chosen file.
  std::string Run(const std::function<void(TWW_Bayer&)>& Act, const char* Button) {
    TWW_Bayer w(nullptr, folder);
    // Stays as it is unless the dialog is accepted, so Cancel can be told from OK without a
    // current line, which gives an empty path.
    std::string chosen = "not closed";
    // exec() does not return until the dialog closes, so the work is queued first and runs inside
    // the dialog's own event loop. The button pressed at its end is what lets exec() return.
    QTimer::singleShot(0, &w, [&] {
      Act(w);
      testing_support::Click(&w, Button);
    });
    if (w.exec() == QDialog::Accepted) chosen = w.ChosenModelFile();
    return chosen;
  }
};

TEST_F(BayerWindow, OkHandsBackTheFullPathOfTheCurrentLine) {
  struct Case {
    int Row;  // -1: no current line
    std::string Chosen;
  };
  for (const Case& c : std::vector<Case>{{0, "R1.LMD"}, {1, "R2.LMD"}, {-1, ""}}) {
    const std::string chosen = Run([&](TWW_Bayer& w) {
      auto* list = Find<QListWidget>(&w, "ListBox1");
      EXPECT_EQ(list->item(0)->text().toStdString(), "Rule A  file:R1.LMD");
      EXPECT_EQ(list->item(1)->text().toStdString(), "Rule: B  file:R2.LMD");
      list->setCurrentRow(c.Row);
    }, "BitBtn1");
    EXPECT_EQ(chosen, c.Chosen.empty() ? "" : folder + c.Chosen) << c.Row;
  }
  EXPECT_EQ(Run([](TWW_Bayer&) {}, "BitBtn2"), "not closed") << "Cancel";
}

TEST_F(BayerWindow, AClickedLineShowsItsDescriptionAndTheLastLineIsCurrentAtTheNextShowing) {
  Run([](TWW_Bayer& w) {
    auto* list = Find<QListWidget>(&w, "ListBox1");
    EXPECT_EQ(w.windowTitle().toStdString(), "Правила Бейера");
    // The click goes to the viewport, because that is the widget of a list that receives the
    // mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(Find<QPlainTextEdit>(&w, "Memo1")->toPlainText().toStdString(), "Buy on the new moon");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    // The second model has no description, so the text of the first must be cleared, not left
    // standing.
    EXPECT_TRUE(Find<QPlainTextEdit>(&w, "Memo1")->toPlainText().isEmpty());
  }, "BitBtn2");
  // This is a new window object, and the one before was cancelled: the line is remembered outside
  // the window and does not depend on OK.
  Run([](TWW_Bayer& w) { EXPECT_EQ(Find<QListWidget>(&w, "ListBox1")->currentRow(), 1); }, "BitBtn2");
}

}  // namespace
