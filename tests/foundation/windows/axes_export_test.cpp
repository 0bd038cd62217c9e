/*
 * Checks how lists and grids leave the program: through the table window to a text file, the
 * clipboard or a printer, or directly as HTML. The table window is modal, so a test first queues
 * its answer with AnswerTableWindow and only then calls Show, which opens the window. The
 * fixture's last_file offers the file name and takes back the one the user accepted. Message boxes
 * and file questions are answered by ScriptedPrompts, which also has to be set up before the call
 * that asks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "foundation/axes.h"
#include "foundation/windows/axes_export.h"
#include "foundation/windows/table_window.h"
#include "platform/clipboard.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

using namespace foundation;

namespace {

// Answers the table window once it is shown: Choose sets it up, then OK (or Cancel).
void AnswerTableWindow(std::function<void(TWW_TabInf&)> Choose, bool Ok = true) {
  // The zero timer fires only when an event loop runs, which here is the loop of the modal window,
  // so this must be called before the window opens. The lambda copies Choose and Ok because the
  // function has returned by then.
  QTimer::singleShot(0, [=] {
    auto* window = qobject_cast<TWW_TabInf*>(QApplication::activeModalWidget());
    // A failed assertion leaves only this lambda; the test itself goes on.
    ASSERT_NE(window, nullptr);
    if (Choose) Choose(*window);
    if (Ok)
      testing_support::Find<QPushButton>(window, "BitBtn1")->click();
    else
      window->reject();
  });
}

void FillList(QListWidget& list, std::initializer_list<const char*> lines) {
  for (const char* line : lines) list.addItem(QString::fromUtf8(line));
}

class TableExport : public ::testing::Test {
 protected:
  // Each test starts with the same name, so a name remembered by one test does not reach the next.
  void SetUp() override { last_file = testing_support::TestHome() + "table.txt"; }
  void Show(QListWidget& list, const std::string& title) {
    ShowListInTableWindow(list, title, last_file);
  }
  std::string last_file;
};

template <class Control>
Control* In(TWW_TabInf& w, const char* name) {
  return testing_support::Find<Control>(&w, name);
}

}  // namespace

// With nothing changed in the window, the text goes to a file in code page 1251, where Д is the
// single byte C4. Each line ends with CR LF, the last one too.
TEST_F(TableExport, WindowsFileInItsCodePage) {
  QListWidget list;
  FillList(list, {"Дата 1", "Date 2"});
  AnswerTableWindow({});
  Show(list, "NULL");
  EXPECT_EQ(testing_support::ReadFileBytes(testing_support::TestHome() + "table.txt"),
            "\xC4\xE0\xF2\xE0 1\r\nDate 2\r\n");
}

// The name is typed without a folder. The file lands in the folder of the earlier one, and
// last_file receives the full path.
TEST_F(TableExport, DosFileInCodePage866AndTheNameIsRemembered) {
  QListWidget list;
  FillList(list, {"Дата"});
  AnswerTableWindow([](TWW_TabInf& w) {
    In<QRadioButton>(w, "RadioButton1")->setChecked(true);
    In<QLineEdit>(w, "Edit1")->setText("dos.txt");
  });
  Show(list, "Title");
  const std::string file = testing_support::TestHome() + "dos.txt";
  EXPECT_EQ(testing_support::ReadFileBytes(file), "\x84\xA0\xE2\xA0\r\n");
  EXPECT_EQ(last_file, file);
}

TEST_F(TableExport, ClipboardGetsTheTextWhateverTheCodePage) {
  QListWidget list;
  FillList(list, {"Янв", "x"});
  // The DOS choice is made as well, to show that it does not touch the clipboard text, which stays
  // Unicode.
  AnswerTableWindow([](TWW_TabInf& w) {
    In<QRadioButton>(w, "RadioButton1")->setChecked(true);
    In<QRadioButton>(w, "RadioButton4")->setChecked(true);
  });
  Show(list, "");
  EXPECT_EQ(platform::ClipboardText(), "Янв\r\nx\r\n");
}

TEST_F(TableExport, SymbolFontListKeepsItsGlyphBytesAndWarns) {
  QListWidget list;
  list.setFont(QFont("CorvaFont"));
  // In UTF-8, C2 B0 is U+00B0 and C3 80 is U+00C0. The file must hold the character numbers
  // themselves, B0 and C0, because in a symbol font they select glyphs and are not letters to be
  // converted to a code page.
  list.addItem(QString::fromStdString(std::string("\xC2\xB0\xC3\x80 a")));  // glyphs 0xB0, 0xC0
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  AnswerTableWindow({});
  Show(list, "");
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0],
            "Внимание! Просмотр данной таблицы возможен только в шрифте CorvaFont!");
  EXPECT_EQ(testing_support::ReadFileBytes(testing_support::TestHome() + "table.txt"),
            "\xB0\xC0 a\r\n");
}

TEST_F(TableExport, PrinterGetsEveryLine) {
  QListWidget list;
  FillList(list, {"one", "two"});
  const std::string pdf = testing_support::TestHome() + "table.pdf";
  testing_support::ScriptedPrompts prompts;
  prompts.Input(pdf);
  AnswerTableWindow([](TWW_TabInf& w) {
    In<QRadioButton>(w, "RadioButton5")->setChecked(true);
    In<QToolButton>(w, "SpeedButton1")->click();  // printer set-up: answered with a PDF file
  });
  Show(list, "");
  // Only the size is checked, so this proves that a document was written, not what its pages show.
  EXPECT_GT(testing_support::ReadFileBytes(pdf).size(), 500u);
}

TEST_F(TableExport, CancelWritesNothing) {
  QListWidget list;
  FillList(list, {"a"});
  // The name is changed before cancelling, to show that it is neither written to nor remembered.
  AnswerTableWindow([](TWW_TabInf& w) { In<QLineEdit>(w, "Edit1")->setText("other.txt"); }, false);
  Show(list, "");
  EXPECT_EQ(testing_support::ReadFileBytes(testing_support::TestHome() + "other.txt"), "");
  EXPECT_EQ(last_file, testing_support::TestHome() + "table.txt");
}

// Each cell is one pixel wider than its column, 40 + 1 = 41 and 60 + 1 = 61, and the table is
// their sum, 102. With one fixed row and one fixed column, every cell but the last gets the extra
// attribute. That last cell has no item and must come out empty.
TEST(GridExport, GridCellsWithWidthsAndFixedCells) {
  QTableWidget grid(2, 2);
  grid.setFont(QFont("DejaVu Sans"));
  grid.setColumnWidth(0, 40);
  grid.setColumnWidth(1, 60);
  grid.setItem(0, 0, new QTableWidgetItem("Date"));
  grid.setItem(0, 1, new QTableWidgetItem("Close"));
  grid.setItem(1, 0, new QTableWidgetItem("1 < 2"));
  std::vector<std::string> f;
  StringGridToHtml(grid, f, 1, 1, " bgcolor=silver");
  const std::vector<std::string> expected = {
      "<p><font face=\"DejaVu Sans\">",
      "<table border=\"1\" cellspacing=\"1\" width=\"102\">",
      "<tr>",
      "<td width=\"41\" bgcolor=silver>Date</td>",
      "<td width=\"61\" bgcolor=silver>Close</td>",
      "</tr>",
      "<tr>",
      "<td width=\"41\" bgcolor=silver>1 &lt; 2</td>",
      "<td width=\"61\"></td>",
      "</tr>",
      "</table>",
      "</p>"};
  EXPECT_EQ(f, expected);
}

TEST(GridExport, ListBoxAsHtmlFile) {
  QListWidget list;
  list.setFont(QFont("CorvaFont"));
  FillList(list, {"a&b"});
  const std::string file = testing_support::TestHome() + "list.htm";
  ASSERT_TRUE(SaveListBoxAsHtml(list, file));
  const std::string text = testing_support::ReadFileBytes(file);
  // Searching backwards from position 0 can match only at the very start, so this checks what the
  // file begins with.
  EXPECT_EQ(text.rfind("<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\">", 0), 0u);
  EXPECT_NE(text.find("<p><font face=\"CorvaFont\">"), std::string::npos);
  EXPECT_NE(text.find("<td>a&amp;b</td>"), std::string::npos);

  // A file that cannot be written is reported.
  const std::string folder = testing_support::TestHome() + "taken";
  QDir().mkpath(QString::fromStdString(folder));  // a folder where the file should go
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  EXPECT_FALSE(SaveListBoxAsHtml(list, folder));
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Cannot write the file " + folder + "."});
}

TEST(GridExport, CentreButtonOnPanel) {
  QWidget panel;
  panel.resize(300, 40);
  QPushButton button(&panel);
  button.setGeometry(5, 7, 100, 20);
  // Only the horizontal place changes: (300 - 100) / 2 = 100.
  CentreButtonOnPanel(button, panel);
  EXPECT_EQ(button.x(), 100);
  EXPECT_EQ(button.y(), 7);
}
