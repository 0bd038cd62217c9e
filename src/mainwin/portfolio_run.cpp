#include "mainwin/portfolio_run.h"

#include <filesystem>
#include <fstream>

#include "foundation/program_files.h"

namespace mainwin {

namespace {

bool Exists(const std::string& File) {
  std::error_code e;
  return std::filesystem::is_regular_file(std::filesystem::u8path(File), e);
}

std::string FolderOf(const std::string& File) {
  const size_t slash = File.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : File.substr(0, slash + 1);
}

}  // namespace

PortfolioRunFiles DefaultPortfolioRunFiles() {
  return {.Solutions = foundation::ProgramFolder(foundation::SolutionsFolder),
          .RunReport = foundation::ProgramFolder() + "$$$Temp1234.$$$",
          .Explanation = foundation::ProgramFolder(foundation::UtilsFolder) + "qv_forecast_expl.htm"};
}

PortfolioRunSummary RunPortfolio(const strategies::PortfolioList& Items,
                                 const strategies::PortfolioOutputStruct& Options,
                                 const PortfolioRunFiles& Files, const std::string& TimeOfDay,
                                 foundation::T_QV_All_Options& Style, PortfolioRunServices& Services) {
  PortfolioRunSummary summary;
  const foundation::T_QV_All_Options kept = Style;
  std::vector<std::string> report = strategies::PortfolioReportOpening(TimeOfDay);
  Services.Pump(1);
  strategies::AppendTextFileLines(Files.Explanation, report);
  Services.Pump(1);
  const std::string pictureFolder = FolderOf(Options.ReportFile);
  const int32_t shown = strategies::PortfolioShownBars(Options.BarsAhead);
  int32_t pictures = 0;
  for (const strategies::PortfolioSecurity& item : Items) {
    (void)Services.WriteTarget(item.Target);
    Services.CloseAnalysisWindows();
    if (const foundation::Outcome opened = Services.OpenPriceFileByName(item.Security); !opened) {
      report.push_back(strategies::PortfolioSkippedLine(item.Security, opened.message()));
      ++summary.Skipped;
      continue;
    }
    const std::string script = Files.Solutions + item.Solution;
    const std::string style = Files.Solutions + item.Style;
    if (!Exists(script) || (!item.Style.empty() && !Exists(style))) {
      ++summary.Skipped;
      continue;
    }
    if (!item.Style.empty()) foundation::LoadAllOptionsFromFile(Style, style);
    Services.SetLbcToLastPricePoint();
    Services.ShowLastBars(shown);
    if (!Services.Calculate()) {
      summary.Ended = true;
      break;
    }
    const PortfolioScriptOptions scriptOptions = Services.ReadScriptOptions(script);
    if (scriptOptions.UseVerify) Services.FitVerifyingBars(Options.FinalForecast);
    bool goOn = true;
    {
      std::ofstream runReport(std::filesystem::u8path(Files.RunReport), std::ios::binary | std::ios::trunc);
      Services.Pump(3);
      goOn = Services.RunScript(script, Options.FinalForecast, Options.PredictableZones, runReport);
    }
    Services.Pump(2);
    if (!goOn) {
      summary.Ended = true;
      break;
    }
    ++pictures;
    const std::string picture = strategies::PortfolioPictureName(Options.ReportFile, pictures);
    Services.RaiseNeuralNetDrawButtons();
    Services.ShowLastBars(shown);
    Services.Pump(2);
    const bool saved = Services.SaveChartAsJpeg(Options.PictureWidth, Options.PictureHeight,
                                                Options.JpegQuality, pictureFolder + picture);
    const std::vector<std::string> block = strategies::PortfolioReportBlockLines(
        {.Name = item.Name,
         .Header = item.Header,
         .ForecastFrom = Services.LbcDateText(),
         .ForecastTo = Services.ModelEndDateText(),
         .ScriptHeader = scriptOptions.Header,
         .BestModelName = Services.BestModelName(),
         .Picture = saved ? picture : std::string()});
    report.insert(report.end(), block.begin(), block.end());
    Services.Pump(1);
    strategies::AppendTextFileLines(Files.RunReport, report);
    Services.Pump(1);
    ++summary.Reported;
  }
  report.push_back(foundation::HtmlReportHeader());
  summary.Written = strategies::WriteTextFileLines(report, Options.ReportFile);
  Services.Finish();
  Style = kept;
  return summary;
}

}  // namespace mainwin
