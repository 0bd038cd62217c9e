// Portfolio files, the price data list, the names of the report's pictures and the report's
// blocks.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <fstream>

#include "foundation/spec_ini_file.h"
#include "strategies/portfolio.h"
#include "support/test_support.h"

namespace {

using strategies::PortfolioList;
using strategies::PortfolioSecurity;

// Creating a folder that already exists is no error, so each test may call this. The files in it
// outlive a test, which is why the tests that depend on a fresh file remove it first.
std::string Folder() {
  const std::string f = testing_support::TestHome() + "portfolio_test/";
  QDir().mkpath(QString::fromStdString(f));
  return f;
}

// Security is written as file, folder and a final digit, parted by asterisks. File also goes into
// Header and Name, and Window into the target, so that two items built with different arguments
// can't be mistaken for each other.
PortfolioSecurity Item(const std::string& File, const std::string& Style, int32_t Window) {
  PortfolioSecurity s;
  s.Security = "/data/" + File + "*/data/*0";
  s.Solution = "QV3.QV";
  s.Style = Style;
  s.Target.Kind = prices::IndexKindOscillator;
  s.Target.OscWindow = Window;
  s.Target.OscMethod = 1;
  s.Target.OscField = 3;
  s.Header = "Comment " + File;
  s.Name = "Name " + File;
  return s;
}

// Fields are compared one by one. A field added to PortfolioSecurity has to be added here too, or
// its loss in a round trip would go unnoticed.
bool Same(const PortfolioSecurity& A, const PortfolioSecurity& B) {
  return A.Security == B.Security && A.Solution == B.Solution && A.Style == B.Style &&
         A.Target == B.Target && A.Header == B.Header && A.Name == B.Name;
}

TEST(PortfolioFile, ReadsBackWhatWasSavedAndTheCountDecidesOverOlderSections) {
  const std::string file = Folder() + "round.qv_portfolio";
  // Without the removal, a section left by an earlier run could satisfy the check for
  // PORTFOLIO_ITEM_4 below, even if this run's longer save had not written it.
  QFile::remove(QString::fromStdString(file));
  PortfolioList five;
  // The item at index 2 gets an empty style. It is the last of the three kept in the shorter list,
  // so the empty field is tested after the second save as well.
  for (int i = 0; i < 5; ++i) five.push_back(Item("f" + std::to_string(i) + ".csv", i == 2 ? "" : "A.QVO", 10 + i));
  ASSERT_TRUE(strategies::SavePortfolioFile(five, file));
  const PortfolioList three(five.begin(), five.begin() + 3);
  // Saving over an existing file updates the count and the first items but doesn't delete the
  // sections beyond them. A reader therefore has to stop at the count, 3, and not go by which
  // sections exist.
  ASSERT_TRUE(strategies::SavePortfolioFile(three, file));
  const foundation::TSpecIniFile ini(file);
  EXPECT_EQ(ini.ReadInteger("QV_OPTIONS1", "PORTFOLIO_COUNT_ITEMS", 0), 3);
  EXPECT_TRUE(ini.SectionExists("PORTFOLIO_ITEM_4"));  // left from the longer portfolio
  const foundation::Result<PortfolioList> read = strategies::LoadPortfolioFile(file);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Same((*read)[i], three[i])) << i;
  EXPECT_EQ((*read)[2].Style, "");  // an item without style is kept
}

TEST(PortfolioFile, DropsItemsWithoutSecurityOrScript) {
  const std::string file = Folder() + "gaps.qv_portfolio";
  QFile::remove(QString::fromStdString(file));
  PortfolioList items = {Item("a.csv", "A.QVO", 5), Item("b.csv", "A.QVO", 6), Item("c.csv", "A.QVO", 7)};
  // One required field is cleared in each of the first two items: the script is the Solution
  // field, not Style. The third item is complete and must come back at index 0, so the gaps are
  // closed up.
  items[0].Solution.clear();
  items[1].Security.clear();
  ASSERT_TRUE(strategies::SavePortfolioFile(items, file));
  const foundation::Result<PortfolioList> read = strategies::LoadPortfolioFile(file);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1u);
  EXPECT_TRUE(Same((*read)[0], items[2]));
}

TEST(PriceDataList, ReadsBackEveryEntryInOrder) {
  const std::string file = Folder() + "list.pdl";
  // Entries of the three pages, one with a Cyrillic folder.
  const std::vector<std::string> entries = {"/d/a.csv*/d/*0", "/d/csi/IBM*/d/csi/*1",
                                            "/мои данные/F1*/мои данные/*2"};
  ASSERT_TRUE(strategies::SavePriceDataList(entries, file));
  const foundation::Result<std::vector<std::string>> read = strategies::LoadPriceDataList(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, entries);
  // A file that doesn't exist gives a failed result, which a caller can tell from a list that was
  // read and is empty.
  EXPECT_FALSE(strategies::LoadPriceDataList(Folder() + "missing.pdl"));
}

TEST(PortfolioNames, ItemsEntriesPicturesAndShownBars) {
  PortfolioSecurity s = Item("x.csv", "Trend.QVO", 14);
  // A path with backslashes replaces the one from Item. Describe keeps the whole path up to the
  // first asterisk, while EntryShortName below cuts the folder away as well.
  s.Security = "C:\\MS\\F12*C:\\MS\\*2";
  std::string target;
  prices::IndexDefinitionShortName(s.Target, target);
  EXPECT_EQ(s.Describe(), "C:\\MS\\F12 ; QV3.QV ; Trend.QVO ; " + target);
  EXPECT_EQ(strategies::EntryShortName("/d/sub/a.csv*/d/sub/*0"), "a.csv");

  // The picture's name is the report's file name without its folder, cut at the first dot and put
  // in lower case, then the item number and .jpg. So My.Report.v2.htm with item 3 gives my3.jpg,
  // and both kinds of slash end the folder.
  const std::pair<const char*, const char*> pictures[] = {
      {"/r/qv_portfolio_report.htm", "qv_portfolio_report3.jpg"},
      {"/r/My.Report.v2.htm", "my3.jpg"},
      {"C:\\Reports\\Week.HTM", "week3.jpg"},
  };
  for (auto [report, picture] : pictures) EXPECT_EQ(strategies::PortfolioPictureName(report, 3), picture);

  // The count is the bars ahead plus a quarter, with the fraction dropped: 5 gives 6.25 and so 6,
  // and 7 gives 8.75 and so 8, where rounding would give 9. The last pair shows that a large count
  // isn't capped.
  const std::pair<int32_t, int32_t> shown[] = {{100, 125}, {5, 6}, {7, 8}, {100000, 125000}};
  for (auto [ahead, bars] : shown) EXPECT_EQ(strategies::PortfolioShownBars(ahead), bars) << ahead;

  EXPECT_EQ(strategies::WithExtension("/p/list", ".pdl"), "/p/list.pdl");
  // The extension is looked for in the file name only: the dot in the folder p.d stays, and the
  // existing .txt is replaced, not added to.
  EXPECT_EQ(strategies::WithExtension("/p.d/list.txt", ".pdl"), "/p.d/list.pdl");
}

TEST(PortfolioReport, BlockLines) {
  strategies::PortfolioReportBlock b{.Name = "Gold",
                                     .Header = "",
                                     .ForecastFrom = "01.02.2024",
                                     .ForecastTo = "01.05.2024",
                                     .ScriptHeader = "",
                                     .BestModelName = "",
                                     .Picture = "r1.jpg"};
  // Empty fields leave out their own pieces and add no blank line: without a header, a script
  // header and a model name, the closing of the paragraph follows the forecast directly.
  EXPECT_EQ(strategies::PortfolioReportBlockLines(b),
            (std::vector<std::string>{
                "<p align=\"center\"></b>Instrument: <b>Gold<br></b>Forecast: <b>01.02.2024 - 01.05.2024",
                "</p>", "<p align=\"center\"><img border=\"0\" src=\"r1.jpg\"></p>", "<br><br>"}));
  // With the texts filled in, the header joins the instrument's line, while the script header and
  // the best model each become a separate element ahead of the paragraph's end.
  b.Header = "Daily";
  b.ScriptHeader = "Spectrum";
  b.BestModelName = "Net 3";
  b.Picture.clear();  // not saved: not linked
  EXPECT_EQ(strategies::PortfolioReportBlockLines(b),
            (std::vector<std::string>{"<p align=\"center\"></b>Instrument: <b>Gold<br>Daily<br><br></b>Forecast: "
                                      "<b>01.02.2024 - 01.05.2024",
                                      "<br>Spectrum", "<br></b>The Best Model: <b>Net 3", "</p>", "<br><br>"}));
}

TEST(PortfolioReport, RunReportLinesAreCopiedWhole) {
  const std::string file = Folder() + "run.txt";
  // At 409 characters the line is longer than a 255-character buffer would hold, so a reader that
  // cuts or splits long lines fails here.
  const std::string longLine = "<tr>" + std::string(400, 'x') + "</tr>";
  {
    // Binary mode keeps the carriage returns exactly as written on every platform, and the lines
    // read back must not contain them. The inner block closes the stream, so the text is in the
    // file before it is read.
    std::ofstream out(file, std::ios::binary);
    out << "<table>\r\n" << longLine << "\r\n</table>\r\n";
  }
  std::vector<std::string> lines = {"first"};
  strategies::AppendTextFileLines(file, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "<table>", longLine, "</table>"}));
  strategies::AppendTextFileLines(Folder() + "none.txt", lines);
  // A missing file adds nothing and keeps what was there: "first" and the three lines of the run
  // report.
  EXPECT_EQ(lines.size(), 4u);
}

}  // namespace
