// Help as a user meets it: "Справка" in the Help menu opens the help pages in the program's own
// help window, a link of a page leads to the next page, a web address typed into the address
// line and "Онлайн-поддержка" go to the desktop's browser; "Ваш Помощник" shows the adviser.

#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/program_files.h"
#include "foundation/windows/advisor_topics_window.h"
#include "foundation/windows/help_window.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/mainwin_install.h"
#include "program_fixture.h"
#include "support/test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

// Stands in for the desktop's browser.
class Browser : public QObject {
  Q_OBJECT
 public:
  Browser() {
    for (const char* s : {"https", "file"}) QDesktopServices::setUrlHandler(s, this, "open");
  }
  ~Browser() override {
    for (const char* s : {"https", "file"}) QDesktopServices::unsetUrlHandler(s);
  }
  std::vector<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

TEST(HelpRoad, HelpPagesOpenInTheHelpWindowAndWebAddressesInTheBrowser) {
  // The help pages the program is installed with.
  testing_support::WriteHomeFile("Help/qv_qv.htm",
                                 "<html><body><h1>Quarvel</h1><a href=\"qv_charts.htm\">Charts</a></body></html>");
  const std::string charts =
      testing_support::WriteHomeFile("Help/qv_charts.htm", "<html><body><h1>The main chart</h1></body></html>");
  ProgramRun run;
  Browser browser;
  ChooseMenu(&run.Form(), {"Справка", "Справка"});
  auto* help = TopWindow<foundation::TWW_Html_Help>();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->windowTitle(), "Help");
  auto* page = help->findChild<QTextBrowser*>("WebBrowser1");
  EXPECT_NE(page->toPlainText().indexOf("Quarvel"), -1);
  EXPECT_TRUE(ShowsText(help, "Help/qv_qv.htm"));

  // The page's link, taken with the keys.
  ClickOn(page);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Return);
  EXPECT_EQ(help->ShownFile(), QFileInfo(QString::fromStdString(charts)).absoluteFilePath());
  EXPECT_NE(page->toPlainText().indexOf("The main chart"), -1);

  TypeInto(help->findChild<QLineEdit*>("Edit1"), "https://quarvel.example.org/faq");
  Press(help, "OK");
  ASSERT_EQ(browser.urls.size(), 1u);
  EXPECT_EQ(browser.urls[0], QUrl("https://quarvel.example.org/faq"));
  EXPECT_NE(page->toPlainText().indexOf("The main chart"), -1);
  help->close();

  ChooseMenu(&run.Form(), {"Справка", "Онлайн-поддержка"});
  ASSERT_EQ(browser.urls.size(), 2u);
  EXPECT_EQ(browser.urls[1], QUrl(mainwin::SupportPageAddress));
}

TEST(HelpRoad, TheAdviserKeepsTheWishNotToBeShownAgain) {
  ProgramRun run;
  const std::string marker = foundation::ProgramFolder() + foundation::AdvisorMarkerFileName;
  ChooseMenu(&run.Form(), {"Справка", "Ваш Помощник"});
  auto* adviser = TopWindow<foundation::TW_AdvisorKQExp>();
  ASSERT_NE(adviser, nullptr);
  EXPECT_TRUE(ShowsText(adviser, "Ваш Помощник"));
  EXPECT_FALSE(CanPress(adviser, "Как работать с Нейросетью"));
  Tick(adviser, "Не запускать это окно более");
  Press(adviser, "Закрыть");
  EXPECT_FALSE(adviser->isVisible());
  EXPECT_TRUE(std::filesystem::exists(marker));

  ChooseMenu(&run.Form(), {"Справка", "Ваш Помощник"});
  adviser = TopWindow<foundation::TW_AdvisorKQExp>();
  ASSERT_NE(adviser, nullptr);
  Tick(adviser, "Не запускать это окно более", false);
  Press(adviser, "Закрыть");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace

#include "help_road_test.moc"
