/*
 * Drives the window in which the user chooses where a table goes: a file, the clipboard or the
 * printer. A TableDestination proposes the choice and a TableSource supplies the lines to preview;
 * the window is built from both, fills its captions, file list and preview when shown, and gives
 * the edited destination back through Value. The fixture makes the window only when it is first
 * needed, so a test changes the value or source before that. EditTableDestination wraps the same
 * window as a modal question that yields nothing on Cancel.
 */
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
#include <memory>

#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "foundation/windows/table_window.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using foundation::TableDestination;
using foundation::TableSource;
using foundation::TWW_TabInf;
using testing_support::Click;
using testing_support::Find;
using testing_support::TestHome;
using testing_support::WriteHomeFile;

// Cleaned the way Qt does it, without doubled or trailing slashes, so that it compares equal to
// the folder the window reports.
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
    for (const char* line : {"first", "second", "third"}) list.addItem(line);
    // The source refers to the list by pointer, so the list has to stay alive as long as the
    // window uses it.
    source.Lines = &list;
    source.Header = "Heading";
    // This file is never created: only its folder exists, and the name is a proposal.
    value.FileName = TestHome() + "Tables/old.txt";
  }

  // The window for the value and source as set up; made on first use.
  TWW_TabInf& W() {
    // Built from value and source as they are at this moment, so both must be set before the first
    // call of W, C or Files.
    if (!window) window = std::make_unique<TWW_TabInf>(value, source);
    return *window;
  }
  template <class Control>
  Control* C(const char* name) {
    return Find<Control>(&W(), name);
  }
  QStringList Files() {
    auto* files = C<QListWidget>("FileListBox1");
    QStringList names;
    for (int i = 0; i < files->count(); ++i) names << files->item(i)->text();
    return names;
  }

  QListWidget list;
  TableDestination value;
  TableSource source;
  // Declared last and therefore destroyed first, while the list it was given still exists.
  std::unique_ptr<TWW_TabInf> window;
};

TEST_F(TableWindowTest, ShowingSetsCaptionsFileAndFolder) {
  // Before show the window still has its initial title and choices; the Russian captions, the file
  // name and the folder appear only after it.
  EXPECT_EQ(W().windowTitle(), "Table");
  EXPECT_TRUE(C<QRadioButton>("RadioButton2")->isChecked());  // "Windows File"
  EXPECT_TRUE(C<QRadioButton>("RadioButton3")->isChecked());  // "File"
  EXPECT_TRUE(C<QFrame>("Panel1")->isHidden());
  EXPECT_EQ(C<QSpinBox>("SpinEdit1")->value(), 10);
  EXPECT_EQ(C<QSpinBox>("SpinEdit1")->minimum(), 5);
  EXPECT_EQ(C<QSpinBox>("SpinEdit1")->maximum(), 25);
  W().show();
  EXPECT_EQ(W().windowTitle(), "Сохраняем Таблицу ...");
  EXPECT_EQ(C<QGroupBox>("GroupBox2")->title(), "Просмотр");
  EXPECT_EQ(C<QCheckBox>("CheckBox2")->text(), "Текст");
  EXPECT_EQ(C<QLabel>("Label1")->text(), "файл");
  EXPECT_EQ(C<QCheckBox>("CheckBox1")->text(), "Табуляция");
  EXPECT_EQ(C<QLineEdit>("Edit1")->text(), "old.txt");
  EXPECT_EQ(QString::fromStdString(W().Directory()), HomeFolder("Tables"));
  // The files come sorted, though b.csv was written first, and the subfolder Old is not among
  // them.
  EXPECT_EQ(Files(), QStringList({"A.txt", "b.csv"}));
}

TEST_F(TableWindowTest, ChoosingAFileAndTheClipboard) {
  value.TabSeparated = true;
  W().show();
  EXPECT_TRUE(C<QCheckBox>("CheckBox1")->isChecked());
  // Row 1 of the sorted list is b.csv, and selecting it replaces the proposed name in the edit.
  C<QListWidget>("FileListBox1")->setCurrentRow(1);
  EXPECT_EQ(C<QLineEdit>("Edit1")->text(), "b.csv");
  Click(C<QRadioButton>("RadioButton4"));
  EXPECT_TRUE(C<QFrame>("Panel1")->isHidden());
  Click(C<QPushButton>("BitBtn1"));
  EXPECT_EQ(W().result(), QDialog::Accepted);
  const TableDestination chosen = W().Value();
  EXPECT_EQ(QString::fromStdString(chosen.FileName), HomeFolder("Tables") + "/b.csv");
  EXPECT_TRUE(chosen.AnsiFile);
  // Destination follows the radio buttons: 0 for the file, 1 for the clipboard, 2 for the printer.
  // The file name is filled in even though the clipboard was chosen.
  EXPECT_EQ(chosen.Destination, 1);
  EXPECT_TRUE(chosen.TabSeparated);
}

TEST_F(TableWindowTest, DosFileTakesNoTabsAndPrintShowsThePrinterPanel) {
  value.TabSeparated = true;
  W().show();
  Click(C<QRadioButton>("RadioButton1"));  // "Dos File"
  EXPECT_FALSE(C<QCheckBox>("CheckBox1")->isEnabled());
  Click(C<QRadioButton>("RadioButton5"));  // "Print"
  EXPECT_TRUE(C<QFrame>("Panel1")->isVisible());
  C<QSpinBox>("SpinEdit1")->setValue(14);
  // The folder comes from the folder list and not from the edit, so the typed sub is dropped and
  // the result is Tables/typed.prn.
  C<QLineEdit>("Edit1")->setText("sub\\typed.prn");  // only the file-name part counts
  Click(C<QPushButton>("BitBtn1"));
  const TableDestination chosen = W().Value();
  EXPECT_EQ(QString::fromStdString(chosen.FileName), HomeFolder("Tables") + "/typed.prn");
  EXPECT_FALSE(chosen.AnsiFile);
  EXPECT_EQ(chosen.Destination, 2);
  EXPECT_FALSE(chosen.TabSeparated);  // checked but disabled
  EXPECT_EQ(chosen.PrinterFontSize, 14);
}

TEST_F(TableWindowTest, TabCheckBoxFollowsTheCodePageAndTabAllowed) {
  struct Case {
    bool tabAllowed, dos, enabled;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
  // Tabs can be chosen only when the source allows them and the file is a Windows one, so just one
  // of the four combinations enables the box. Each case has a window of its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "allowed " << c.tabAllowed << " dos " << c.dos);
    TableSource s = source;
    s.TabAllowed = c.tabAllowed;
    TWW_TabInf t(value, s);
    t.show();
    Click(Find<QRadioButton>(&t, c.dos ? "RadioButton1" : "RadioButton2"));
    EXPECT_EQ(Find<QCheckBox>(&t, "CheckBox1")->isEnabled(), c.enabled);
    if (c.dos) {
      Click(Find<QRadioButton>(&t, "RadioButton2"));  // back to a Windows file
      // Going back to a Windows file must restore what the source allows, not simply enable the
      // box.
      EXPECT_EQ(Find<QCheckBox>(&t, "CheckBox1")->isEnabled(), c.tabAllowed);
    }
  }
}

TEST_F(TableWindowTest, WindowsOnlyOffersNoDosFile) {
  // Set before the first use of W, which builds the window from the source.
  source.WindowsOnly = true;
  W().show();
  EXPECT_TRUE(C<QRadioButton>("RadioButton2")->isChecked());
  EXPECT_FALSE(C<QRadioButton>("RadioButton1")->isChecked());
  EXPECT_FALSE(C<QGroupBox>("GroupBox1")->isEnabled());
  EXPECT_FALSE(C<QRadioButton>("RadioButton1")->isEnabled());
  EXPECT_FALSE(C<QRadioButton>("RadioButton2")->isEnabled());
  Click(C<QPushButton>("BitBtn1"));
  EXPECT_TRUE(W().Value().AnsiFile);
  EXPECT_EQ(W().Value().Destination, 0);
}

TEST_F(TableWindowTest, CancelGivesNothing) {
  // The answer is arranged before the call, because EditTableDestination returns only when the
  // dialog has closed.
  testing_support::AnswerModal<TWW_TabInf>([](TWW_TabInf& t) {
    // A file is selected before Cancel, so the empty result shows that a choice already made is
    // discarded too.
    Find<QListWidget>(&t, "FileListBox1")->setCurrentRow(0);
    Click(Find<QPushButton>(&t, "BitBtn2"));
  });
  EXPECT_EQ(foundation::EditTableDestination(nullptr, value, source), std::nullopt);

  testing_support::AnswerModal<TWW_TabInf>([](TWW_TabInf& t) {
    Find<QListWidget>(&t, "FileListBox1")->setCurrentRow(0);
    Click(Find<QPushButton>(&t, "BitBtn1"));
  });
  const std::optional<TableDestination> chosen =
      foundation::EditTableDestination(nullptr, value, source);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QString::fromStdString(chosen->FileName), HomeFolder("Tables") + "/A.txt");
}

TEST_F(TableWindowTest, FoldersAndDrives) {
  W().show();
  // The subfolder is listed below the folder; opening it shows its files.
  auto* folders = C<QListWidget>("DirectoryListBox1");
  QListWidgetItem* old = nullptr;
  // Names are trimmed before comparing, as an entry may be indented to show its depth.
  for (int i = 0; i < folders->count(); ++i)
    if (folders->item(i)->text().trimmed() == "Old") old = folders->item(i);
  ASSERT_NE(old, nullptr);
  // Emits the signal of an activated entry directly, so the test does not depend on how the
  // platform activates one.
  emit folders->itemActivated(old);
  EXPECT_EQ(QString::fromStdString(W().Directory()), HomeFolder("Tables/Old"));
  EXPECT_EQ(Files(), QStringList({"inner.txt"}));
  EXPECT_EQ(C<QLineEdit>("Edit1")->text(), "old.txt");  // a new folder does not pick a file

  // A proposed file in a folder that does not exist opens the program folder.
  TableDestination nowhere;
  nowhere.FileName = TestHome() + "Nowhere/x.txt";
  // A second window, because the proposed folder is taken from the value it is built with. The
  // file name is kept although its folder is missing.
  TWW_TabInf other(nowhere, source);
  other.show();
  EXPECT_EQ(QString::fromStdString(other.Directory()),
            QDir::cleanPath(QString::fromStdString(foundation::ProgramFolder(""))));
  EXPECT_EQ(Find<QLineEdit>(&other, "Edit1")->text(), "x.txt");

  auto* drives = C<QComboBox>("DriveComboBox1");
  ASSERT_GT(drives->count(), 0);
  drives->setCurrentIndex(drives->count() - 1);
  // Emitted by hand because setCurrentIndex stays silent when the index does not change, as with a
  // single drive that is already current.
  emit drives->currentIndexChanged(drives->currentIndex());
  EXPECT_EQ(QString::fromStdString(W().Directory()), QDir::cleanPath(drives->currentText()));
}

TEST_F(TableWindowTest, PreviewOfAPlainList) {
  W().show();
  EXPECT_TRUE(C<QCheckBox>("CheckBox2")->isHidden());
  // A list in an ordinary font needs no translation, so the box for words is hidden and the
  // heading is followed by the lines as they are.
  EXPECT_EQ(C<QPlainTextEdit>("RichEdit1")->toPlainText(), "Heading\nfirst\nsecond\nthird");
}

TEST_F(TableWindowTest, PreviewOfAListInTheSymbolFont) {
  const foundation::GlyphSettings glyphs;
  QFont symbol = list.font();
  // This font family, together with the glyph settings in the source, marks the lines as symbols
  // that can be shown as words.
  symbol.setFamily("CorvaFont");
  list.clear();
  list.setFont(symbol);
  // The Sun in Aries, in glyphs.
  list.addItem(QString::fromStdString(foundation::GlyphText(glyphs.ObjectGlyph[0]) +
                                      foundation::GlyphText(glyphs.SignGlyph[1])));
  source.Glyphs = &glyphs;
  W().show();
  auto* words = C<QCheckBox>("CheckBox2");
  auto* preview = C<QPlainTextEdit>("RichEdit1");
  EXPECT_FALSE(words->isHidden());
  ASSERT_TRUE(words->isChecked());
  // Each glyph becomes its word followed by a space, hence the space at the end: object 0 gives
  // Солнце and sign 1 gives Овен.
  EXPECT_EQ(preview->toPlainText(), "Heading\nСолнце Овен ");
  Click(words);
  EXPECT_EQ(preview->toPlainText(), list.item(0)->text());  // the glyphs, no heading
  EXPECT_EQ(preview->font().family(), "CorvaFont");
}

TEST_F(TableWindowTest, PrinterSetUp) {
  testing_support::ScriptedPrompts prompts;
  // Queued before the click, which asks for the printer at once.
  prompts.Answer(platform::PromptAnswer::Ok);
  W().show();
  Click(C<QRadioButton>("RadioButton5"));
  Click(C<QToolButton>("SpeedButton1"));
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].kind, platform::PromptKind::Printer);
  // Addresses are compared: the set-up must work on the window's own printer object, so that what
  // the user sets there is what PrinterInUse returns.
  EXPECT_EQ(prompts.Asked()[0].printer, &W().PrinterInUse());
}

}  // namespace
