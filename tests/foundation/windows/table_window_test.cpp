#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "foundation/windows/table_window.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace {

using foundation::TWW_TabInf;
using testing_support::TestHome;
using testing_support::WriteHomeFile;

QString HomeFolder(const std::string& sub) {
  return QDir::cleanPath(QString::fromStdString(TestHome() + sub));
}

// A folder Tables with two files and a subfolder, and a list of three lines.
class TableWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteHomeFile("Tables/b.csv", "x");
    WriteHomeFile("Tables/A.txt", "x");
    WriteHomeFile("Tables/Old/inner.txt", "x");
    for (const char* line : {"first", "second", "third"}) source.addItem(line);
    w.Source = &source;
    w.Header = "Heading";
    w.FileName = TestHome() + "Tables/old.txt";
  }

  // On the indicator: a radio button or check box takes clicks on its indicator and label only.
  static void Click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  QStringList Files() const {
    QStringList names;
    for (int i = 0; i < w.FileListBox1->count(); ++i) names << w.FileListBox1->item(i)->text();
    return names;
  }

  QListWidget source;
  TWW_TabInf w;
};

TEST_F(TableWindowTest, ShowingSetsCaptionsFileAndFolder) {
  EXPECT_EQ(w.windowTitle(), "Table");
  EXPECT_TRUE(w.RadioButton2->isChecked());  // "Windows File"
  EXPECT_TRUE(w.RadioButton3->isChecked());  // "File"
  EXPECT_TRUE(w.Panel1->isHidden());
  EXPECT_EQ(w.SpinEdit1->value(), 10);
  EXPECT_EQ(w.SpinEdit1->minimum(), 5);
  EXPECT_EQ(w.SpinEdit1->maximum(), 25);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Сохраняем Таблицу ...");
  EXPECT_EQ(w.GroupBox2->title(), "Просмотр");
  EXPECT_EQ(w.CheckBox2->text(), "Текст");
  EXPECT_EQ(w.Label1->text(), "файл");
  EXPECT_EQ(w.CheckBox1->text(), "Табуляция");
  EXPECT_EQ(w.Edit1->text(), "old.txt");
  EXPECT_EQ(QString::fromStdString(w.Directory()), HomeFolder("Tables"));
  EXPECT_EQ(Files(), QStringList({"A.txt", "b.csv"}));
}

TEST_F(TableWindowTest, ChoosingAFileAndTheClipboard) {
  w.TabSeparated = true;
  w.show();
  EXPECT_TRUE(w.CheckBox1->isChecked());
  w.FileListBox1->setCurrentRow(1);
  EXPECT_EQ(w.Edit1->text(), "b.csv");
  Click(w.RadioButton4);
  EXPECT_TRUE(w.Panel1->isHidden());
  Click(w.BitBtn1);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(QString::fromStdString(w.FileName), HomeFolder("Tables") + "/b.csv");
  EXPECT_TRUE(w.AnsiFile);
  EXPECT_EQ(w.Destination, 1);
  EXPECT_TRUE(w.TabSeparated);
}

TEST_F(TableWindowTest, DosFileTakesNoTabsAndPrintShowsThePrinterPanel) {
  w.TabSeparated = true;
  w.show();
  Click(w.RadioButton1);  // "Dos File"
  EXPECT_FALSE(w.CheckBox1->isEnabled());
  Click(w.RadioButton5);  // "Print"
  EXPECT_TRUE(w.Panel1->isVisible());
  w.Edit1->setText("sub\\typed.prn");  // only the file-name part counts
  Click(w.BitBtn1);
  EXPECT_EQ(QString::fromStdString(w.FileName), HomeFolder("Tables") + "/typed.prn");
  EXPECT_FALSE(w.AnsiFile);
  EXPECT_EQ(w.Destination, 2);
  EXPECT_FALSE(w.TabSeparated);  // checked but disabled
}

TEST_F(TableWindowTest, TabCheckBoxFollowsTheCodePageAndTabAllowed) {
  struct Case {
    bool tabAllowed, dos, enabled;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "allowed " << c.tabAllowed << " dos " << c.dos);
    TWW_TabInf t;
    t.TabAllowed = c.tabAllowed;
    t.show();
    Click(c.dos ? t.RadioButton1 : t.RadioButton2);
    EXPECT_EQ(t.CheckBox1->isEnabled(), c.enabled);
    if (c.dos) {
      Click(t.RadioButton2);  // back to a Windows file
      EXPECT_EQ(t.CheckBox1->isEnabled(), c.tabAllowed);
    }
  }
}

TEST_F(TableWindowTest, WindowsOnlyOffersNoDosFile) {
  w.WindowsOnly = true;
  w.show();
  EXPECT_TRUE(w.RadioButton2->isChecked());
  EXPECT_FALSE(w.RadioButton1->isChecked());
  EXPECT_FALSE(w.GroupBox1->isEnabled());
  EXPECT_FALSE(w.RadioButton1->isEnabled());
  EXPECT_FALSE(w.RadioButton2->isEnabled());
  Click(w.BitBtn1);
  EXPECT_TRUE(w.AnsiFile);
  EXPECT_EQ(w.Destination, 0);
}

TEST_F(TableWindowTest, CancelLeavesTheFields) {
  w.show();
  w.FileListBox1->setCurrentRow(0);
  Click(w.BitBtn2);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(w.FileName, TestHome() + "Tables/old.txt");
}

TEST_F(TableWindowTest, FoldersAndDrives) {
  w.show();
  // The subfolder is listed below the folder; opening it shows its files.
  QListWidgetItem* old = nullptr;
  for (int i = 0; i < w.DirectoryListBox1->count(); ++i)
    if (w.DirectoryListBox1->item(i)->text().trimmed() == "Old") old = w.DirectoryListBox1->item(i);
  ASSERT_NE(old, nullptr);
  emit w.DirectoryListBox1->itemActivated(old);
  EXPECT_EQ(QString::fromStdString(w.Directory()), HomeFolder("Tables/Old"));
  EXPECT_EQ(Files(), QStringList({"inner.txt"}));
  EXPECT_EQ(w.Edit1->text(), "old.txt");  // a new folder does not pick a file

  // A proposed file in a folder that does not exist opens the program folder.
  TWW_TabInf other;
  other.FileName = TestHome() + "Nowhere/x.txt";
  other.show();
  EXPECT_EQ(QString::fromStdString(other.Directory()),
            QDir::cleanPath(QString::fromStdString(foundation::ProgramFolder(""))));
  EXPECT_EQ(other.Edit1->text(), "x.txt");

  ASSERT_GT(w.DriveComboBox1->count(), 0);
  w.DriveComboBox1->setCurrentIndex(w.DriveComboBox1->count() - 1);
  emit w.DriveComboBox1->currentIndexChanged(w.DriveComboBox1->currentIndex());
  EXPECT_EQ(QString::fromStdString(w.Directory()),
            QDir::cleanPath(w.DriveComboBox1->currentText()));
}

TEST_F(TableWindowTest, PreviewOfAPlainList) {
  w.show();
  EXPECT_TRUE(w.CheckBox2->isHidden());
  EXPECT_EQ(w.RichEdit1->toPlainText(), "Heading\nfirst\nsecond\nthird");
}

TEST_F(TableWindowTest, PreviewOfAListInTheSymbolFont) {
  QFont symbol = source.font();
  symbol.setFamily("CorvaFont");
  source.clear();
  source.setFont(symbol);
  // The Sun in Aries, in glyphs.
  source.addItem(QString::fromStdString(foundation::GlyphText(foundation::ObjectGlyph[0]) +
                                        foundation::GlyphText(foundation::SignGlyph[1])));
  w.show();
  EXPECT_FALSE(w.CheckBox2->isHidden());
  ASSERT_TRUE(w.CheckBox2->isChecked());
  EXPECT_EQ(w.RichEdit1->toPlainText(), "Heading\nСолнце Овен ");
  Click(w.CheckBox2);
  EXPECT_EQ(w.RichEdit1->toPlainText(), source.item(0)->text());  // the glyphs, no heading
  EXPECT_EQ(w.RichEdit1->font().family(), "CorvaFont");
}

TEST_F(TableWindowTest, PrinterSetUp) {
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  w.show();
  Click(w.RadioButton5);
  Click(w.SpeedButton1);
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].kind, platform::PromptKind::Printer);
  EXPECT_EQ(prompts.Asked()[0].printer, &w.PrinterInUse());
}

}  // namespace
