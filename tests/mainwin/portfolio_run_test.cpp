// The portfolio run over stand-in services: the report's blocks, skipped securities, pictures
// that could not be saved, the end on a model that is not calculated, the style put back.

#include <gtest/gtest.h>

#include <QDir>
#include <fstream>
#include <set>

#include "foundation/line_reader.h"
#include "mainwin/portfolio_run.h"
#include "support/test_support.h"

namespace {

using mainwin::PortfolioRunServices;

class FakeServices final : public PortfolioRunServices {
 public:
  std::set<std::string> unopenable, unsaved;
  bool calculates = true;
  std::string opened;
  std::vector<std::string> pictures;
  std::vector<int32_t> shown;
  std::string runLine = "<tr>" + std::string(300, 'r') + "</tr>";

  foundation::Outcome WriteTarget(const prices::IndexDefinition&) override { return {}; }
  void CloseAnalysisWindows() override {}
  foundation::Outcome OpenPriceFileByName(const std::string& Entry) override {
    if (unopenable.count(Entry)) return foundation::Outcome::Fail(1, "The file is gone.");
    opened = Entry;
    return {};
  }
  void SetLbcToLastPricePoint() override {}
  void ShowLastBars(int32_t Count) override { shown.push_back(Count); }
  bool Calculate() override { return calculates; }
  mainwin::PortfolioScriptOptions ReadScriptOptions(const std::string&) override { return {}; }
  void FitVerifyingBars(bool) override {}
  bool RunScript(const std::string&, bool, bool, std::ostream& Report) override {
    Report << runLine << "\r\n";
    return true;
  }
  void RaiseNeuralNetDrawButtons() override {}
  bool SaveChartAsJpeg(int32_t, int32_t, int32_t, const std::string& FileName) override {
    pictures.push_back(FileName);
    return !unsaved.count(opened);
  }
  std::string LbcDateText() override { return "LBC"; }
  std::string ModelEndDateText() override { return "END"; }
  std::string BestModelName() override { return ""; }
  void Pump(int) override {}
  void Finish() override {}
};

struct RunFolder {
  std::string root = testing_support::TestHome() + "portfolio_run/";
  mainwin::PortfolioRunFiles files;
  strategies::PortfolioOutputStruct options;
  RunFolder() {
    QDir().mkpath(QString::fromStdString(root + "Solutions"));
    QDir().mkpath(QString::fromStdString(root + "Reports"));
    files = {.Solutions = root + "Solutions/", .RunReport = root + "run.$$$", .Explanation = root + "expl.htm"};
    options.ReportFile = root + "Reports/week.htm";
    Write(files.Solutions + "A.QV", "RUNMACRO@X@\r\n");
    Write(files.Solutions + "Trend.QVO", "Trend style\x02\r\n");
    Write(files.Explanation, "<p>How to read it</p>\r\n");
  }
  static void Write(const std::string& File, const std::string& Text) {
    std::ofstream(File, std::ios::binary) << Text;
  }
  std::vector<std::string> Report() const {
    std::vector<std::string> lines;
    strategies::AppendTextFileLines(options.ReportFile, lines);
    return lines;
  }
};

strategies::PortfolioSecurity Item(const std::string& Name, const std::string& Script, const std::string& Style) {
  return {.Security = "/d/" + Name + ".csv*/d/*0", .Solution = Script, .Style = Style, .Target = {},
          .Header = "", .Name = Name};
}

std::string Block(const std::string& Name) {
  return "<p align=\"center\"></b>Instrument: <b>" + Name + "<br></b>Forecast: <b>LBC - END";
}

TEST(PortfolioRun, WritesABlockPerSecurityAndNotesOneThatDoesNotOpen) {
  RunFolder f;
  FakeServices s;
  s.unopenable = {"/d/Silver.csv*/d/*0"};
  s.unsaved = {"/d/Oil.csv*/d/*0"};
  foundation::T_QV_All_Options style;
  style.StyleName = "in force";
  const strategies::PortfolioList items = {Item("Gold", "A.QV", "Trend.QVO"), Item("Silver", "A.QV", ""),
                                           Item("Oil", "A.QV", "")};
  const mainwin::PortfolioRunSummary sum = mainwin::RunPortfolio(items, f.options, f.files, "10:20:30", style, s);
  EXPECT_TRUE(sum.Written);
  EXPECT_EQ(sum.Reported, 2);
  EXPECT_EQ(sum.Skipped, 1);
  EXPECT_EQ(style.StyleName, "in force");  // the item's style was for its run only
  EXPECT_EQ(s.pictures, (std::vector<std::string>{f.root + "Reports/week1.jpg", f.root + "Reports/week2.jpg"}));
  EXPECT_EQ(s.shown, (std::vector<int32_t>{125, 125, 125, 125}));
  std::vector<std::string> expected = strategies::PortfolioReportOpening("10:20:30");
  expected.push_back("<p>How to read it</p>");
  for (const std::string& l : {Block("Gold"), std::string("</p>"),
                               std::string("<p align=\"center\"><img border=\"0\" src=\"week1.jpg\"></p>"),
                               std::string("<br><br>"), s.runLine})
    expected.push_back(l);
  expected.push_back(strategies::PortfolioSkippedLine(items[1].Security, "The file is gone."));
  // Oil's picture could not be saved: its block has no picture.
  for (const std::string& l : {Block("Oil"), std::string("</p>"), std::string("<br><br>"), s.runLine})
    expected.push_back(l);
  const std::vector<std::string> report = f.Report();
  ASSERT_EQ(report.size(), expected.size() + 1);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(report[i], expected[i]) << i;
  EXPECT_NE(report.back().find("Quarvel"), std::string::npos);  // the closing line
}

TEST(PortfolioRun, MissingScriptOrStyleSkipsWithoutBlockAndAnUncalculatedModelEndsTheRun) {
  struct Case {
    strategies::PortfolioList items;
    bool calculates;
    int32_t reported, skipped;
    bool ended;
  };
  const Case cases[] = {
      {{Item("Gold", "Missing.QV", "")}, true, 0, 1, false},
      {{Item("Gold", "A.QV", "Missing.QVO"), Item("Oil", "A.QV", "")}, true, 1, 1, false},
      {{Item("Gold", "A.QV", ""), Item("Oil", "A.QV", "")}, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    RunFolder f;
    FakeServices s;
    s.calculates = c.calculates;
    foundation::T_QV_All_Options style;
    const mainwin::PortfolioRunSummary sum = mainwin::RunPortfolio(c.items, f.options, f.files, "t", style, s);
    EXPECT_EQ(sum.Reported, c.reported);
    EXPECT_EQ(sum.Skipped, c.skipped);
    EXPECT_EQ(sum.Ended, c.ended);
    const std::vector<std::string> report = f.Report();
    // The opening lines, the explanation, the blocks of 5 lines and the closing line.
    EXPECT_EQ(report.size(), 2u + 1u + 5u * static_cast<size_t>(c.reported) + 1u);
  }
}

}  // namespace
