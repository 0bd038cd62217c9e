#include "mainwin/outlook_report.h"

#include <algorithm>
#include <filesystem>

#include "foundation/axes.h"
#include "foundation/line_reader.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"

namespace mainwin {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string S) {
  std::transform(S.begin(), S.end(), S.begin(), [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return S;
}

std::string FirstLineOf(const std::string& FileName) {
  foundation::LineStreamReader reader;
  std::string line;
  if (foundation::LineStreamOpen(reader, FileName)) foundation::LineStreamReadLn(reader, line, 1 << 16);
  return line;
}

}  // namespace

std::string StyleDisplayName(const std::string& FirstLine) {
  const std::string name = FirstLine.substr(0, FirstLine.find('\x02'));
  return name.empty() ? " " : name;
}

bool OutlookCanRun(bool ScenarioSelected, int32_t CheckedStyles, bool BackTested, int32_t BarsAfterLbc,
                   int32_t Positions) {
  const int32_t n = BackTested ? 100 : CheckedStyles;
  return ScenarioSelected && n > 0 && BarsAfterLbc / std::max(1, Positions) >= 5;
}

std::string OutlookReportFile(const std::string& Chosen) {
  fs::path p(Chosen);
  p.replace_filename(Lower(p.filename().string()));
  p.replace_extension(".htm");
  return p.string();
}

std::string OutlookPictureFile(const std::string& ReportFile, int32_t Number) {
  fs::path p(ReportFile);
  p.replace_filename(Lower(p.stem().string()) + std::to_string(Number) + ".jpg");
  return p.string();
}

double OutlookLbc(double T0, double T1, int32_t K, int32_t I) {
  return static_cast<double>(foundation::LinearInterp(T0, T1, 0, K, I));
}

void RunOutlookReport(const OutlookValues& Values, const std::string& ReportFile, double T0, double T1,
                      foundation::T_QV_All_Options& Style, OutlookSteps& Steps, std::ostream& Out) {
  const foundation::T_QV_All_Options saved = Style;
  const std::string script = fs::path(Values.Script).filename().string();
  Out << "<html><body><p align=\"center\"><b><font color=\"#FF0000\" size=\"4\">Quarvel Report</font></b></p>\n";
  Out << "<p align=\"center\"><b><font color=\"#FF0000\" size=\"3\">Solution: " << foundation::HtmlEscape(script)
      << "</font></b></p>\n";
  const size_t passes = Values.BackTested ? 1 : Values.Styles.size();
  int32_t picture = 0;
  bool stopped = false;
  for (int32_t i = 0; i < Values.Positions && !stopped; ++i) {
    const double lbc = OutlookLbc(T0, T1, Values.Positions, i);
    Steps.SetLbc(lbc);
    Out << "<p>&nbsp;</p><p align=\"center\"><b>LBC: " << foundation::HtmlEscape(Steps.LbcText(lbc)) << "</b><br>\n";
    for (size_t s = 0; s < passes; ++s) {
      if (!Values.BackTested)
        foundation::AllOptionsFromText(
            Style, FirstLineOf(foundation::ProgramFolder("Solutions") + Values.Styles[s].FileName));
      Steps.RunScript(Values);
      const std::string file = OutlookPictureFile(ReportFile, ++picture);
      const bool saved_picture = Steps.SavePicture(file, Values.PictureWidth, Values.PictureHeight);
      if (!Values.BackTested)
        Out << "Style: " << foundation::HtmlEscape(Values.Styles[s].DisplayName) << "  ("
            << foundation::HtmlEscape(Values.Styles[s].FileName) << ")";
      if (saved_picture)
        Out << "<br><img border=\"0\" src=\"" << foundation::HtmlEscape(fs::path(file).filename().string())
            << "\"><br>\n";
      else
        Out << "<br>picture not saved<br>\n";
      Steps.CloseRun();
      if (Steps.Stopped()) {
        stopped = true;
        break;
      }
    }
    if (!stopped) Out << "<hr>\n";
  }
  Out << foundation::HtmlReportHeader() << "\n";
  Steps.SetLbc(T0);
  Style = saved;
}

}  // namespace mainwin
