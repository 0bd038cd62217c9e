// The Outlook report as a trader makes it: Инструментарий > "Quarvel Outlook", the report's file
// chosen in the save dialog, the shipped back-tested scenario run at two positions of the
// learning-bound cursor. The report, with one picture a pass, opens in the user's browser and in
// the program's own viewer.

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QListWidget>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/program_files.h"
#include "foundation/windows/help_window.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/outlook_report_window.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "user_hands.h"

namespace {

using namespace program_test;

// Stands in for the desktop's browser.
class BrowserStandIn : public QObject {
  Q_OBJECT
 public:
  BrowserStandIn() { QDesktopServices::setUrlHandler("file", this, "open"); }
  ~BrowserStandIn() override { QDesktopServices::unsetUrlHandler("file"); }
  std::vector<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

TEST(OutlookReportRoad, TwoPassesOfABackTestedScenarioMakeAPageWithTwoPicturesShownInTheBrowserAndTheViewer) {
  ProgramRun run;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/outlook.csv", 300));
  run.Calculate();
  BrowserStandIn browser;
  testing_support::ScriptedPrompts prompts;
  prompts.AllowAny();
  const std::string chosen = foundation::ProgramFolder("Reports") + "My Outlook.htm";
  prompts.Input(chosen);
  bool shown = false;
  WhenModal<mainwin::TWWQV_T_Solutions_Preview>([&](mainwin::TWWQV_T_Solutions_Preview& w) {
    shown = true;
    ChooseItem(w.findChild<QListWidget*>("ListBox1"), "Two Spectrum Nets.QV");
    TypeInto(w.findChild<QWidget*>("SpinEdit1"), "2");
    Wait(350);  // OK comes with the window's tick
    Press(&w, "OK");
  });
  ChooseMenu(&run.Form(), {"Инструментарий", "Quarvel Outlook"});
  ASSERT_TRUE(shown);

  const std::string report = foundation::ProgramFolder("Reports") + "my outlook.htm";
  ASSERT_TRUE(std::filesystem::exists(report));
  QFile page(QString::fromStdString(report));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(page.readAll());
  for (const char* picture : {"my outlook1.jpg", "my outlook2.jpg"}) {
    EXPECT_TRUE(std::filesystem::exists(foundation::ProgramFolder("Reports") + picture)) << picture;
    EXPECT_TRUE(html.contains(QString("src=\"%1\"").arg(picture))) << picture;
  }
  ASSERT_EQ(browser.urls.size(), 1u);
  EXPECT_EQ(browser.urls.front().toLocalFile().toStdString(), report);
  bool inViewer = false;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<foundation::TWW_Html_Help*>(top); h && h->isVisible()) inViewer = true;
  EXPECT_TRUE(inViewer);
}

}  // namespace

#include "outlook_report_road_test.moc"
