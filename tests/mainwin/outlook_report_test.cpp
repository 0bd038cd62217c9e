// The Outlook report's run: the file names of the page and its pictures, when OK may start it,
// and the page written over the LBC positions and styles, each style in force for its pass only.

#include "mainwin/outlook_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <sstream>

#include "foundation/file_replace.h"
#include "foundation/program_files.h"

namespace {

using namespace mainwin;

TEST(OutlookReport, FileNames) {
  struct Case {
    std::string Chosen, Report, Picture3;
  };
  for (const Case& c : {
           Case{"/home/Trader/Reports/My Outlook.HTM", "/home/Trader/Reports/my outlook.htm",
                "/home/Trader/Reports/my outlook3.jpg"},
           Case{"/data/v1.2/Week.Report.txt", "/data/v1.2/week.report.htm", "/data/v1.2/week.report3.jpg"},
           Case{"/data/V1.2/plain", "/data/V1.2/plain.htm", "/data/V1.2/plain3.jpg"},
       }) {
    const std::string report = OutlookReportFile(c.Chosen);
    EXPECT_EQ(report, c.Report);
    EXPECT_EQ(OutlookPictureFile(report, 3), c.Picture3);
  }
}

TEST(OutlookReport, OkNeedsAScenarioAStyleAndFiveBarsPerPosition) {
  struct Case {
    bool Selected;
    int32_t Styles;
    bool BackTested;
    int32_t Bars, Positions;
    bool Ok;
  };
  for (const Case c : {Case{true, 1, false, 50, 10, true}, Case{true, 1, false, 49, 10, false},
                       Case{true, 0, false, 500, 10, false}, Case{true, 0, true, 500, 10, true},
                       Case{false, 2, true, 500, 10, false}, Case{true, 1, false, 4, 0, false},
                       Case{true, 1, false, 5, 0, true}}) {
    EXPECT_EQ(OutlookCanRun(c.Selected, c.Styles, c.BackTested, c.Bars, c.Positions), c.Ok)
        << c.Selected << " " << c.Styles << " " << c.BackTested << " " << c.Bars << "/" << c.Positions;
  }
  EXPECT_EQ(StyleDisplayName("Fast\x02 \x02..."), "Fast");
  EXPECT_EQ(StyleDisplayName(""), " ");
}

// Records what the run asks of the main window.
struct Steps : OutlookSteps {
  explicit Steps(foundation::T_QV_All_Options& S) : style(S) {}
  void SetLbc(double T) override { lbcs.push_back(T); }
  std::string LbcText(double T) override { return "day <" + std::to_string(static_cast<int>(T)) + ">"; }
  void RunScript(const OutlookValues&) override { runs.push_back(style.StyleName); }
  bool SavePicture(const std::string& File, int32_t W, int32_t H) override {
    pictures.push_back(File);
    EXPECT_EQ(W, 300);
    EXPECT_EQ(H, 200);
    return pictures.size() != 2;  // the second picture cannot be written
  }
  void CloseRun() override { ++closed; }
  bool Stopped() override { return static_cast<int>(runs.size()) == stopAfter; }
  foundation::T_QV_All_Options& style;
  std::vector<double> lbcs;
  std::vector<std::string> runs, pictures;
  int closed = 0, stopAfter = -1;
};

struct OutlookRun : testing::Test {
  OutlookRun() {
    const std::string folder = foundation::ProgramFolder("Solutions");
    QDir().mkpath(QString::fromStdString(folder));
    for (const char* name : {"A&B", "Slow"}) {
      foundation::T_QV_All_Options s;
      s.StyleName = name;
      EXPECT_TRUE(foundation::WriteFileReplacing(folder + name + ".qvo", foundation::AllOptionsToText(s) + "\r\n"));
    }
    values.Script = folder + "Mine<1>.QV";
    values.Styles = {{"A&B.qvo", "A&B"}, {"Slow.qvo", "Slow"}};
    values.Positions = 2;
    values.PictureWidth = 300;
    values.PictureHeight = 200;
    style.StyleName = "In force";
  }
  std::string Run(Steps& S) {
    std::ostringstream page;
    RunOutlookReport(values, "/r/out.htm", 100, 200, style, S, page);
    return page.str();
  }
  OutlookValues values;
  foundation::T_QV_All_Options style;
};

TEST_F(OutlookRun, EveryPositionRunsEveryStyleAndThePageLinksThePictures) {
  Steps s(style);
  const std::string page = Run(s);
  EXPECT_EQ(s.lbcs, (std::vector<double>{100, 150, 100}));
  EXPECT_EQ(s.runs, (std::vector<std::string>{"A&B", "Slow", "A&B", "Slow"}));
  EXPECT_EQ(s.pictures, (std::vector<std::string>{"/r/out1.jpg", "/r/out2.jpg", "/r/out3.jpg", "/r/out4.jpg"}));
  EXPECT_EQ(s.closed, 4);
  EXPECT_EQ(style.StyleName, "In force") << "the style in force is put back";
  for (const char* part : {"Solution: Mine&lt;1&gt;.QV</font>", "<b>LBC: day &lt;150&gt;</b>",
                           "Style: A&amp;B  (A&amp;B.qvo)<br><img border=\"0\" src=\"out1.jpg\"><br>",
                           "Style: Slow  (Slow.qvo)<br>picture not saved<br>", "src=\"out4.jpg\""})
    EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;
  EXPECT_EQ(page.find("out2.jpg"), std::string::npos) << "a picture not written is not linked";
}

TEST_F(OutlookRun, ABackTestedScenarioRunsOncePerPositionWithItsOwnStyle) {
  values.BackTested = true;
  values.Styles.clear();
  Steps s(style);
  const std::string page = Run(s);
  EXPECT_EQ(s.runs, (std::vector<std::string>{"In force", "In force"}));
  EXPECT_EQ(page.find("Style: "), std::string::npos);
}

TEST_F(OutlookRun, ABreakEndsTheReport) {
  Steps s(style);
  s.stopAfter = 3;
  const std::string page = Run(s);
  EXPECT_EQ(s.runs.size(), 3u);
  EXPECT_EQ(s.lbcs.back(), 100) << "the LBC goes back";
  EXPECT_EQ(style.StyleName, "In force");
  EXPECT_NE(page.find(foundation::ProductWebAddress), std::string::npos) << "the report's heading closes it";
  EXPECT_EQ(page.find("<hr>"), page.rfind("<hr>")) << "only the first position was finished";
}

}  // namespace
