// A portfolio as a user makes and runs it: "Инструментарий" > "Portfolio", three price files of
// the user's own folder added to the data list, the list saved and read back, the items made in
// the portfolio maker and saved, one price file removed since, "Run": the report has a picture
// per security that opened and a note for the one that did not, and it opens in the browser
// and in the program's page viewer.

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QListWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/solution_style.h"
#include "foundation/windows/help_window.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/portfolio_maker_window.h"
#include "mainwin/windows/portfolio_options_window.h"
#include "mainwin/windows/portfolio_window.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

// Stands in for the desktop's browser.
class PortfolioBrowser : public QObject {
  Q_OBJECT
 public:
  PortfolioBrowser() { QDesktopServices::setUrlHandler("file", this, "open"); }
  ~PortfolioBrowser() override { QDesktopServices::unsetUrlHandler("file"); }
  std::vector<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

size_t Count(const std::string& Text, const std::string& Part) {
  size_t n = 0;
  for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++n;
  return n;
}

TEST(PortfolioRoad, MadeFromTheUsersFilesAndRunIntoAReportWithAPicturePerSecurity) {
  // What the user has: three daily histories in a folder of their own (and a fourth, removed
  // before the run), a script and a style in Solutions.
  std::vector<std::string> files;
  for (const char* name : {"gold", "oil", "wheat", "copper"})
    files.push_back(QFileInfo(QString::fromStdString(WriteDailyHistory(
                                  std::string("my_prices/") + name + ".csv", 300,
                                  static_cast<unsigned>(files.size() + 3))))
                        .absoluteFilePath()
                        .toStdString());
  testing_support::WriteHomeFile("Solutions/Week.QV", "; a weekly look\r\nHTML_HEADER@Weekly look\r\n");
  foundation::T_QV_All_Options style;
  style.StyleName = "Quiet";
  testing_support::WriteHomeFile("Solutions/Quiet.QVO", foundation::AllOptionsToText(style) + "\r\n");

  testing_support::ScriptedPrompts prompts;
  ProgramRun run;
  PortfolioBrowser browser;
  run.OpenHistoryAsUser(WriteDailyHistory("TIME_SET/start.csv", 300));
  run.Calculate();
  ChooseMenu(&run.Form(), {"Инструментарий", "Portfolio"});
  auto* portfolio = TopWindow<mainwin::TWWPortfolio>();
  ASSERT_NE(portfolio, nullptr);
  for (const std::string& f : files) {
    prompts.Input(f);
    Press(portfolio, "Add Price Files");
  }
  auto* list = portfolio->findChild<QListWidget*>("ListBox1");
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->item(0)->text(), "gold.csv");

  // The data list saved, emptied by a list of one entry's file, and read back.
  const std::string pdl = testing_support::TestHome() + "Portfolio_Data/metals";
  prompts.Input(pdl);
  Press(portfolio, "Save");
  ASSERT_TRUE(QFile::exists(QString::fromStdString(pdl + ".pdl")));
  prompts.Input(pdl + ".pdl");
  Press(portfolio, "Open");
  EXPECT_EQ(list->count(), 4);

  // The maker: every price file checked, the user's script and style chosen, added, saved.
  const std::string saved = testing_support::TestHome() + "Portfolio_Data/week";
  WhenModal<mainwin::TWWPortfolio_Maker>([&](mainwin::TWWPortfolio_Maker& maker) {
    auto* prices = maker.findChild<QListWidget*>("CheckListBox1");
    for (const std::string& f : files) {
      ChooseItem(prices, f);
      Key(Qt::Key_Space);
    }
    auto* scripts = maker.findChild<QListWidget*>("ListBox1");
    auto* styles = maker.findChild<QListWidget*>("ListBox2");
    // Beside the scripts the program comes with, the user's own, chosen by hand.
    ChooseItem(scripts, "Week.QV");
    ChooseItem(styles, "Quiet (Quiet.QVO)");
    TypeInto(maker.findChild<QWidget*>("Edit1"), "Metals");
    Wait(600);
    Press(&maker, "Add");
    auto* content = maker.findChild<QListWidget*>("ListBox3");
    EXPECT_EQ(content->count(), 4);
    if (content->count() > 0) {
      EXPECT_NE(content->item(0)->text().indexOf(" ; Week.QV ; Quiet.QVO ; "), -1);
    }
    prompts.Input(saved);
    Press(&maker, "Save Portfolio");
    Press(&maker, "Close");
  });
  Press(portfolio, "Make Porfolio");
  ASSERT_TRUE(QFile::exists(QString::fromStdString(saved + ".qv_portfolio")));

  // The options: 100 bars ahead, the report in Portfolio_Reports.
  WhenModal<mainwin::TWWPortfolio_Options>([](mainwin::TWWPortfolio_Options& options) {
    EXPECT_TRUE(ShowsText(&options, "qv_portfolio_report.htm"));
    EXPECT_TRUE(ShowsText(&options, "price bars ahead"));
    Press(&options, "OK");
  });
  Press(portfolio, "Porfolio Options");

  QFile::remove(QString::fromStdString(files[1]));  // the user removed a file since
  prompts.Input(saved + ".qv_portfolio");
  Press(portfolio, "Run Portfolio");

  const std::string reports = testing_support::TestHome() + "Portfolio_Reports/";
  const std::string report = testing_support::ReadFileBytes(reports + "qv_portfolio_report.htm");
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.rfind("<html><body>", 0), 0u);
  for (int i = 1; i <= 3; ++i) {
    const std::string picture = "qv_portfolio_report" + std::to_string(i) + ".jpg";
    EXPECT_EQ(Count(report, "src=\"" + picture + "\""), 1u) << picture;
    EXPECT_TRUE(QFile::exists(QString::fromStdString(reports + picture))) << picture;
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(reports + "qv_portfolio_report4.jpg")));
  EXPECT_EQ(Count(report, "Instrument: <b>Metals"), 3u);
  EXPECT_EQ(Count(report, "<br>Weekly look"), 3u);
  EXPECT_EQ(Count(report, "Instrument skipped: <b>" + files[1]), 1u);
  // The last security stays loaded: the chart showed its last 125 grid points.
  const mainwin::ViewedBars viewed = run.Form().Viewed();
  EXPECT_EQ(viewed.Last - viewed.First, 125);

  ASSERT_EQ(browser.urls.size(), 1u);
  EXPECT_EQ(browser.urls[0].toLocalFile().toStdString(),
            QFileInfo(QString::fromStdString(reports + "qv_portfolio_report.htm")).absoluteFilePath().toStdString());
  // The program's page viewer shows the report (another test's viewer may still be open).
  foundation::TWW_Html_Help* viewer = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<foundation::TWW_Html_Help*>(w);
        h && h->isVisible() && h->ShownFile().endsWith("qv_portfolio_report.htm"))
      viewer = h;
  ASSERT_NE(viewer, nullptr);
  viewer->close();
}

}  // namespace

#include "portfolio_road_test.moc"
