#pragma once
// Portfolios: lists of securities, each with the ready solution (script), the solution style and
// the target it is forecast with, a name and a comment for the report; the price data list
// ("*.pdl", one price-history entry a line) the items are composed from; the report options of
// a portfolio run; and the pieces of the run's HTML report.
//
// A price-history entry is what the price open dialog writes: the price file's full name, "*",
// its folder, "*" and the dialog's page (0 text file, 1 CSI, 2 MetaStock).
//
// A portfolio file ("*.qv_portfolio", an ini file):
//   [QV_OPTIONS1]        PORTFOLIO_COUNT_ITEMS=n
//   [PORTFOLIO_ITEM_<i>] QV_Security, QV_Solution, QV_Style, QV_Header, QV_Name and the target's
//                        index keys, for i = 0 .. n-1.
// It is written over an existing file without clearing it: sections of an earlier, longer
// portfolio stay and are not read, because the count decides.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/outcome.h"
#include "foundation/spec_ini_file.h"
#include "prices/index_definition.h"

namespace strategies {

inline constexpr const char* PortfolioFileExtension = ".qv_portfolio";
inline constexpr const char* PriceDataListExtension = ".pdl";
inline constexpr const char* PortfolioFileFilter = "Portfolio Info (*.qv_portfolio)";
inline constexpr const char* PriceDataListFilter = "Price Data List (*.pdl)";
// Texts of fixed capacity in the file and the report.
inline constexpr size_t PortfolioTextLimit = 255;

// One portfolio item.
struct PortfolioSecurity {
  std::string Security;  // the price-history entry
  std::string Solution;  // the script's file name in Solutions
  std::string Style;     // the style's file name in Solutions; may be empty
  prices::IndexDefinition Target;
  std::string Header;    // the comment in the report
  std::string Name;      // the instrument's name in the report

  void SaveToIni(foundation::TSpecIniFile& Ini, const std::string& Section) const;
  // The five keys (empty when absent) and the target (the default definition read over with
  // the section's index keys); true only when Security and Solution are both given.
  bool LoadFromIni(const foundation::TSpecIniFile& Ini, const std::string& Section);
  // "<price file> ; <script> ; <style> ; <target's short name>", at most 255 characters.
  std::string Describe() const;
};

using PortfolioList = std::vector<PortfolioSecurity>;

// The price file of an entry: the part before the first "*".
std::string EntryPriceFile(std::string_view Entry);
// The price file without its folder.
std::string EntryShortName(std::string_view Entry);

foundation::Outcome SavePortfolioFile(const PortfolioList& Items, const std::string& FileName);
// The items of the file in order; items without security or script are dropped. A missing
// file reads as an empty portfolio; a file that cannot be read is a failure.
foundation::Result<PortfolioList> LoadPortfolioFile(const std::string& FileName);

// The data list as a text file, one entry a line.
foundation::Outcome SavePriceDataList(const std::vector<std::string>& Entries,
                                      const std::string& FileName);
foundation::Result<std::vector<std::string>> LoadPriceDataList(const std::string& FileName);

// FileName with its extension replaced by Extension (".pdl"), or Extension added.
std::string WithExtension(const std::string& FileName, std::string_view Extension);

// The report options of a portfolio run (kept for the run of the program, not stored).
struct PortfolioOutputStruct {
  std::string ReportFile;  // set from the program folder by DefaultPortfolioOutput
  int32_t BarsAhead = 100;
  bool FinalForecast = true;
  bool PredictableZones = false;
  int32_t PictureWidth = 600;
  int32_t PictureHeight = 350;
  int32_t JpegQuality = 100;
};
inline constexpr int32_t MinBarsAhead = 5;
inline constexpr int32_t MaxBarsAhead = 100000;
// The initial options: the report "<program folder>/Portfolio_Reports/qv_portfolio_report.htm".
PortfolioOutputStruct DefaultPortfolioOutput();

// The grid points the chart shows before its picture is taken: BarsAhead x 1.25, the fraction
// dropped.
int32_t PortfolioShownBars(int32_t BarsAhead);
// The N-th picture's file name (no folder): the report file's name before its first ".", in
// lower case, followed by N and ".jpg".
std::string PortfolioPictureName(const std::string& ReportFile, int32_t N);

// ---- The report ----

// What the report says of one security that was run to the end.
struct PortfolioReportBlock {
  std::string Name;
  std::string Header;
  std::string ForecastFrom;   // the date text of the learning-bound cursor
  std::string ForecastTo;     // the date text of the model's end
  std::string ScriptHeader;   // the script's "HTML_HEADER" text
  std::string BestModelName;
  std::string Picture;        // the picture's file name; empty when it could not be saved
};

// Lines 1 and 2: "<html><body>" and the "Update: <time of day>" line.
std::vector<std::string> PortfolioReportOpening(const std::string& TimeOfDay);
// The block of one security, up to the "<br><br>" before the run report's lines.
std::vector<std::string> PortfolioReportBlockLines(const PortfolioReportBlock& Block);
// The note of a security that was skipped, and why.
std::string PortfolioSkippedLine(const std::string& Security, const std::string& Why);

// Lines as a text file (CR LF), replacing the file.
foundation::Outcome WriteTextFileLines(const std::vector<std::string>& Lines, const std::string& FileName);
// Appends the lines of the text file Source, whole, to Lines; a missing file adds nothing.
void AppendTextFileLines(const std::string& Source, std::vector<std::string>& Lines);

}  // namespace strategies
