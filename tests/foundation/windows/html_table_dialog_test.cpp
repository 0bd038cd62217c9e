// The "HTML Document" dialog: a list saved as an HTML table with its texts escaped, the file
// name made ".htm", the browser opened only when the dialog asks for it, nothing on Cancel.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QListWidget>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/windows/html_table_dialog.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using foundation::TDHTML_PrintTable;

class Desktop : public QObject {
  Q_OBJECT
 public:
  // Only the "file" scheme is caught, since the dialog hands over the page it has just saved as a
  // local file.
  Desktop() { QDesktopServices::setUrlHandler("file", this, "open"); }
  ~Desktop() override { QDesktopServices::unsetUrlHandler("file"); }
  std::vector<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so the searches
// for the cells fail instead of the test crashing.
std::string Read(const std::string& File) {
  std::ifstream in(File, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(HtmlTableDialog, SavesTheListEscapedAndOpensTheBrowserWhenAsked) {
  QListWidget list;
  list.addItems({"Sun <conj> Moon", "A & B", "\"quoted\""});
  // Choice 1 saves and opens the browser, choice 0 only saves. The names cover both ways to
  // ".htm": "table.txt" has its extension replaced, "plain" gets one added.
  const struct {
    int choice;
    const char* chosen;
    const char* written;
    bool browsed;
  } cases[] = {
      {1, "table.txt", "table.htm", true},
      {0, "plain", "plain.htm", false},
  };
  for (const auto& c : cases) {
    // Created anew in each round, so the count of opened addresses starts from zero.
    Desktop desktop;
    // Set up before PrintListBoxAsHtml, which opens the dialog and waits; the lambda then answers
    // it. A failed ASSERT in the lambda leaves the lambda alone, before BitBtn1 is pressed.
    testing_support::AnswerModal<TDHTML_PrintTable>([&](TDHTML_PrintTable& d) {
      auto* combo = testing_support::Find<QComboBox>(&d, "ComboBox1");
      EXPECT_EQ(d.windowTitle().toStdString(), "HTML-документ");
      ASSERT_EQ(combo->count(), 2);
      EXPECT_EQ(combo->itemText(0).toStdString(), "Создать HTML-файл");
      EXPECT_EQ(combo->itemText(1).toStdString(), "Создать HTML-файл и запустить браузер");
      EXPECT_EQ(combo->currentIndex(), 1);
      combo->setCurrentIndex(c.choice);
      testing_support::Click(&d, "BitBtn1");
    });
    testing_support::ScriptedPrompts prompts;
    prompts.Input(testing_support::TestHome() + c.chosen);
    foundation::PrintListBoxAsHtml(list);
    const std::string file = testing_support::TestHome() + c.written;
    const std::string text = Read(file);
    for (const char* cell : {"<td>Sun &lt;conj&gt; Moon</td>", "<td>A &amp; B</td>", "<td>&quot;quoted&quot;</td>"})
      EXPECT_NE(text.find(cell), std::string::npos) << cell;
    EXPECT_EQ(desktop.urls.size(), c.browsed ? 1u : 0u);
    // The size check above does not stop the test, so the index is used only when an address has
    // arrived.
    if (c.browsed && !desktop.urls.empty())
      EXPECT_EQ(desktop.urls[0], QUrl::fromLocalFile(QFileInfo(QString::fromStdString(file)).absoluteFilePath()));
  }
}

TEST(HtmlTableDialog, CancelWritesNothing) {
  QListWidget list;
  list.addItem("line");
  testing_support::AnswerModal<TDHTML_PrintTable>([](TDHTML_PrintTable& d) { testing_support::Click(&d, "BitBtn2"); });
  testing_support::ScriptedPrompts prompts;
  foundation::PrintListBoxAsHtml(list);
  // No file name was asked for, so Cancel ends the run before there is any place to write to.
  EXPECT_TRUE(prompts.Asked().empty());
}

}  // namespace

#include "html_table_dialog_test.moc"
