// The help window, the program's HTML viewer: local pages with their links and pictures, web
// addresses handed to the desktop, printing to a file, and the "Do not show me anymore" box
// kept in KQStat_HelpIni.ini.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/help_window.h"
#include "foundation/windows/html_page.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using foundation::TWW_Html_Help;
using testing_support::Click;
using testing_support::Find;

// Stands in for the desktop's browser.
class Desktop : public QObject {
  Q_OBJECT
 public:
  // Routes four URL schemes to the open slot, so an address handed to QDesktopServices during a
  // test lands in urls and no real browser or mail program starts. The registration holds for the
  // whole process, not just for one window.
  Desktop() {
    for (const char* s : {"https", "http", "mailto", "file"}) QDesktopServices::setUrlHandler(s, this, "open");
  }
  // Takes the registrations back so that later tests do not reach this object. The list has to
  // name the same schemes as the constructor's, or one of them stays registered.
  ~Desktop() override {
    for (const char* s : {"https", "http", "mailto", "file"}) QDesktopServices::unsetUrlHandler(s);
  }
  std::vector<QUrl> urls;
 public slots:
  // QDesktopServices calls this slot by the name given as a string to setUrlHandler, so renaming
  // it means changing that string too; the compiler does not notice a mismatch.
  void open(const QUrl& url) { urls.push_back(url); }
};

// Brings a file name into the form ShownFile is compared in. A relative name is completed from the
// current directory, and an absolute one keeps its place.
QString Absolute(const std::string& File) { return QFileInfo(QString::fromStdString(File)).absoluteFilePath(); }

TEST(HelpWindow, WebAddressesGoToTheDesktopAndFilesStayHere) {
  const struct {
    const char* address;
    bool web;
  } cases[] = {
      {"https://quarvel.example.org/support", true}, {"http://x.org", true}, {"mailto:a@b.org", true},
      {"www.example.org", true},  {"/home/u/Help/qv_qv.htm", false}, {"file:///home/u/a.htm", false},
      {"C:\\Help\\qv_qv.htm", false}, {"Help/qv.htm#top", false},
  };
  for (const auto& c : cases) EXPECT_EQ(foundation::IsWebAddress(c.address), c.web) << c.address;
}

// One window goes through all the steps, and each step starts from the page the previous one left,
// so their order matters.
TEST(HelpWindow, ShowsTheLocalPageFollowsItsLinksAndTheEditedAddress) {
  const std::string first = testing_support::WriteHomeFile(
      "Help/first.htm",
      "<html><body><p>First page</p><a href=\"second.htm\">next</a> <a href=\"https://quarvel.example.org/x\">web</a>"
      "<script>document.write('script ran')</script></body></html>");
  const std::string second = testing_support::WriteHomeFile("Help/second.htm", "<html><body>Second page</body></html>");
  // Has to exist before the web link is followed below, otherwise the address would go to the real
  // desktop.
  Desktop desktop;
  // The QPointer becomes null if closing deletes the window, which lets the last check accept both
  // a deleted and a hidden window.
  QPointer<TWW_Html_Help> w = new TWW_Html_Help(first, false);
  w->show();
  auto* address = Find<QLineEdit>(w, "Edit1");
  auto* browser = Find<QTextBrowser>(w, "WebBrowser1");
  // The edit shows the name exactly as it was passed, while ShownFile gives the absolute one.
  EXPECT_EQ(address->text().toStdString(), first);
  EXPECT_EQ(w->ShownFile(), Absolute(first));
  EXPECT_NE(browser->toPlainText().indexOf("First page"), -1);
  // No script runs in the viewer.
  EXPECT_EQ(browser->toPlainText().indexOf("script ran"), -1);
  EXPECT_FALSE(Find<QCheckBox>(w, "CheckBox1")->isVisible());

  // Emitting the signal stands in for a mouse click. The link is relative, so the window has to
  // resolve it against the folder of first.htm to arrive at Help/second.htm.
  emit browser->anchorClicked(QUrl("second.htm"));
  EXPECT_EQ(w->ShownFile(), Absolute(second));
  EXPECT_NE(browser->toPlainText().indexOf("Second page"), -1);

  // A web link adds one entry to urls and leaves the second page in place. The ASSERT on the count
  // protects the indexing after it.
  emit browser->anchorClicked(QUrl("https://quarvel.example.org/x"));
  ASSERT_EQ(desktop.urls.size(), 1u);
  EXPECT_EQ(desktop.urls[0], QUrl("https://quarvel.example.org/x"));
  EXPECT_EQ(w->ShownFile(), Absolute(second));

  address->setText(QString::fromStdString(first));
  Click(w, "SpeedButton1");
  EXPECT_EQ(w->ShownFile(), Absolute(first));

  // A page that is not there says so instead of an empty pane.
  address->setText(QString::fromStdString(testing_support::TestHome() + "Help/none.htm"));
  Click(w, "SpeedButton1");
  // The first page was shown just before, so the empty name also proves that a failed load does
  // not leave the old file name behind.
  EXPECT_EQ(w->ShownFile(), "");
  EXPECT_NE(browser->toPlainText().indexOf("cannot be found"), -1);

  w->close();
  EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST(HelpWindow, PicturesOfAReportShowBesideThePage) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const std::string folder = testing_support::TestHome() + "Reports/";
  // The pictures are saved before WriteHomeFile writes the page, and QImage::save does not create
  // folders, so the folder must be made here.
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder + "a_0.jpg"), "JPEG"));
  ASSERT_TRUE(picture.save(QString::fromStdString(folder + "a_1.bmp"), "BMP"));
  const std::string page = testing_support::WriteHomeFile(
      "Reports/a.htm", "<html><body><img src=\"a_0.jpg\"><img src=\"a_1.bmp\"></body></html>");
  TWW_Html_Help w(page, false);
  auto* browser = Find<QTextBrowser>(&w, "WebBrowser1");
  for (const char* name : {"a_0.jpg", "a_1.bmp"}) {
    // The bare name has to be found in the folder of the page, although the window has not been
    // shown yet.
    const QVariant image = browser->loadResource(QTextDocument::ImageResource, QUrl(name));
    // The browser may answer with a decoded image or with the raw bytes of the file, and both are
    // accepted. Bytes that do not decode give a null image of size 0 x 0, which fails the check
    // below.
    const QImage loaded = image.typeId() == QMetaType::QImage ? image.value<QImage>()
                                                             : QImage::fromData(image.toByteArray());
    EXPECT_EQ(loaded.size(), QSize(40, 30)) << name;
  }
}

TEST(HelpWindow, TheBoxIsKeptOnlyWhenShown) {
  const std::string page = testing_support::WriteHomeFile("Help/a.htm", "<html>a</html>");
  const std::string ini = foundation::ProgramFolder() + foundation::HelpIniFileName;
  // The ticked round runs first, so the second round must overwrite the stored 1 with 0 and cannot
  // pass on a missing entry: the default of -1 would show that.
  for (const bool ticked : {true, false}) {
    auto* w = new TWW_Html_Help(page, true);
    w->show();
    auto* box = Find<QCheckBox>(w, "CheckBox1");
    EXPECT_TRUE(box->isVisible());
    box->setChecked(ticked);
    w->close();
    // Opened after the close in each round, so it reads what the window has written by then.
    foundation::IniFile file(ini);
    EXPECT_EQ(file.ReadInteger("OPTIONS", "CheckBox1", -1), ticked ? 1 : 0);
  }
  // The rounds above left the file behind. With it removed, its existence at the end could only
  // come from the window without the box.
  std::filesystem::remove(ini);
  auto* w = new TWW_Html_Help(page, false);
  w->show();
  w->close();
  EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST(HelpWindow, PrintsThePageToTheChosenFile) {
  const std::string page = testing_support::WriteHomeFile("Help/a.htm", "<html><body>Printed page</body></html>");
  const std::string pdf = testing_support::TestHome() + "page.pdf";
  TWW_Html_Help w(page, false);
  testing_support::ScriptedPrompts prompts;
  // The answer is queued before the click, because the file name is asked for while the click is
  // being handled.
  prompts.Input(pdf);
  Click(&w, "SpeedButton2");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // The size tells a written document from an empty file; the text on the page is not compared.
  EXPECT_GT(std::filesystem::file_size(pdf), 200u);
}

TEST(HelpWindow, ShowHtmlPageOpensTheOwnWindowOrTheDesktop) {
  const std::string page = testing_support::WriteHomeFile("Help/a.htm", "<html>a</html>");
  Desktop desktop;
  // With the second argument false the page goes to the desktop as a file URL; with it true, as
  // below, the program's own window opens, and the third argument shows the box.
  foundation::ShowHtmlPage(page, false, false);
  ASSERT_EQ(desktop.urls.size(), 1u);
  EXPECT_EQ(desktop.urls[0], QUrl::fromLocalFile(Absolute(page)));
  foundation::ShowHtmlPage(page, true, true);
  // The window is looked up among the top-level widgets. The visibility test passes over windows
  // that are closed but not yet deleted.
  TWW_Html_Help* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<TWW_Html_Help*>(w); h && h->isVisible()) shown = h;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->ShownFile(), Absolute(page));
  EXPECT_TRUE(Find<QCheckBox>(shown, "CheckBox1")->isVisible());
  // Still one address: the page shown in the own window was not handed to the desktop as well.
  EXPECT_EQ(desktop.urls.size(), 1u);
  shown->close();
  // A web address never opens an empty help window.
  foundation::ShowHtmlPage("https://quarvel.example.org", false, true);
  ASSERT_EQ(desktop.urls.size(), 2u);
  EXPECT_EQ(desktop.urls[1], QUrl("https://quarvel.example.org"));
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<TWW_Html_Help*>(w) && w->isVisible());
}

}  // namespace

#include "help_window_test.moc"
