/*
 * Keeps a portfolio in an ini file, keeps price data entries in a plain text list, and builds the
 * lines of an HTML report. In the ini file a count in the options section tells the loader how
 * many numbered item sections to look for, so saving and loading must agree on the section names.
 * The report functions only return lines and write no file; WriteTextFileLines is the routine here
 * that writes lines out. Security entries may carry a tail after an asterisk, which is dropped
 * wherever a file name is shown.
 */
#include "strategies/portfolio.h"

#include <algorithm>
#include <cctype>

#include "foundation/file_replace.h"
#include "foundation/line_reader.h"
#include "foundation/program_files.h"
#include "platform/codepage.h"

namespace strategies {

namespace {

constexpr const char* OptionsSection = "QV_OPTIONS1";
constexpr const char* CountKey = "PORTFOLIO_COUNT_ITEMS";
constexpr const char* ItemSectionPrefix = "PORTFOLIO_ITEM_";

// The limit counts bytes, as std::string does, not characters.
std::string Cut(std::string S, size_t Limit = PortfolioTextLimit) {
  if (S.size() > Limit) S.resize(Limit);
  return S;
}

// Numbering starts at 0, so the first item is in PORTFOLIO_ITEM_0.
std::string ItemSection(size_t I) { return ItemSectionPrefix + std::to_string(I); }

}  // namespace

void PortfolioSecurity::SaveToIni(foundation::TSpecIniFile& Ini, const std::string& Section) const {
  Ini.WriteString(Section, "QV_Security", Security);
  Ini.WriteString(Section, "QV_Solution", Solution);
  Ini.WriteString(Section, "QV_Style", Style);
  Ini.WriteString(Section, "QV_Header", Header);
  Ini.WriteString(Section, "QV_Name", Name);
  prices::WriteIndexDefinition(Ini, Section, Target);
}

bool PortfolioSecurity::LoadFromIni(const foundation::TSpecIniFile& Ini, const std::string& Section) {
  Security = Cut(Ini.ReadString(Section, "QV_Security", ""));
  Solution = Ini.ReadString(Section, "QV_Solution", "");
  Style = Ini.ReadString(Section, "QV_Style", "");
  Header = Ini.ReadString(Section, "QV_Header", "");
  Name = Cut(Ini.ReadString(Section, "QV_Name", ""));
  // Reset first, so that nothing of an earlier target survives when the object is loaded again.
  Target = prices::IndexDefinition{};
  prices::ReadIndexDefinition(Ini, Section, Target);
  // Only the security and the solution are required. The fields have been overwritten even when
  // the answer is false.
  return !Security.empty() && !Solution.empty();
}

std::string PortfolioSecurity::Describe() const {
  std::string target;
  prices::IndexDefinitionShortName(Target, target);
  // The cut applies to the joined text, so a long security or solution can push the target's short
  // name out.
  return Cut(EntryPriceFile(Security) + " ; " + Solution + " ; " + Style + " ; " + target);
}

std::string EntryPriceFile(std::string_view Entry) {
  // Without an asterisk find gives npos and substr returns the whole entry; "data/abc.txt*x" gives
  // "data/abc.txt".
  return std::string(Entry.substr(0, Entry.find('*')));
}

std::string EntryShortName(std::string_view Entry) {
  // The tail goes first, so a slash after the asterisk is not taken for a folder separator.
  std::string file = EntryPriceFile(Entry);
  const size_t slash = file.find_last_of("/\\");
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

foundation::Outcome SavePortfolioFile(const PortfolioList& Items, const std::string& FileName) {
  foundation::TSpecIniFile ini(FileName);
  // The count is also the loader's upper bound: sections numbered at or above it are not read.
  ini.WriteInteger(OptionsSection, CountKey, static_cast<int32_t>(Items.size()));
  for (size_t i = 0; i < Items.size(); ++i) Items[i].SaveToIni(ini, ItemSection(i));
  return ini.UpdateFile();
}

foundation::Result<PortfolioList> LoadPortfolioFile(const std::string& FileName) {
  foundation::TSpecIniFile ini(FileName);
  if (ini.ReadFailed())
    return foundation::Outcome::Fail(foundation::IniNotReadable, "Cannot read the file " + FileName + ".");
  PortfolioList items;
  // A readable file without the count key loads as an empty list, not as a failure.
  const int32_t n = ini.ReadInteger(OptionsSection, CountKey, 0);
  for (int32_t i = 0; i < n; ++i) {
    // A count beyond the sections written ends with the last section there.
    if (!ini.SectionExists(ItemSection(static_cast<size_t>(i)))) continue;
    PortfolioSecurity item;
    // An item lacking its security or solution is dropped, so later items move up and their index
    // may differ from their section number.
    if (item.LoadFromIni(ini, ItemSection(static_cast<size_t>(i)))) items.push_back(std::move(item));
  }
  return items;
}

foundation::Outcome SavePriceDataList(const std::vector<std::string>& Entries,
                                      const std::string& FileName) {
  return WriteTextFileLines(Entries, FileName);
}

foundation::Outcome WriteTextFileLines(const std::vector<std::string>& Lines, const std::string& FileName) {
  std::string text;
  // Every line gets a line break, the last one included; an empty list makes an empty text.
  for (const std::string& l : Lines) text += l + "\r\n";
  return foundation::WriteFileReplacing(FileName, platform::EncodeFileText(text));
}

foundation::Result<std::vector<std::string>> LoadPriceDataList(const std::string& FileName) {
  foundation::LineStreamReader reader;
  if (!foundation::LineStreamOpen(reader, FileName))
    return foundation::Outcome::Fail(1, "Cannot open the file " + FileName + ".");
  std::vector<std::string> entries;
  std::string line;
  while (!foundation::LineStreamEof(reader) &&
         foundation::LineStreamReadLn(reader, line, std::string::npos))
    if (!line.empty()) entries.push_back(line);
  // Blank lines have been left out, unlike in AppendTextFileLines, which keeps them.
  return entries;
}

std::string WithExtension(const std::string& FileName, std::string_view Extension) {
  const size_t slash = FileName.find_last_of("/\\");
  const size_t dot = FileName.rfind('.');
  // A dot counts only after the last slash: "out/a.b/report" with ".htm" becomes
  // "out/a.b/report.htm", since the dot belongs to a folder. An extension already there is
  // replaced, and the new one must bring its own dot.
  const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasDot ? FileName.substr(0, dot) : FileName) + std::string(Extension);
}

PortfolioOutputStruct DefaultPortfolioOutput() {
  PortfolioOutputStruct o;
  // Joined without a separator, so the folder text has to end with one.
  o.ReportFile = foundation::ProgramFolder(foundation::PortfolioReportsFolder) + "qv_portfolio_report.htm";
  return o;
}

int32_t PortfolioShownBars(int32_t BarsAhead) {
  // A quarter more than the bars ahead, rounded down: 100 gives 125, 10 gives 12. The product is
  // taken in 64 bits so that it cannot overflow before the division.
  return static_cast<int32_t>(static_cast<int64_t>(BarsAhead) * 5 / 4);
}

std::string PortfolioPictureName(const std::string& ReportFile, int32_t N) {
  const size_t slash = ReportFile.find_last_of("/\\");
  std::string base = slash == std::string::npos ? ReportFile : ReportFile.substr(slash + 1);
  // Cut at the first dot, not the last: "Out/My.Report.htm" with N = 3 gives "my3.jpg". The folder
  // is gone, so the name is relative.
  base = base.substr(0, base.find('.'));
  std::string name = base + std::to_string(N) + ".jpg";
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

std::vector<std::string> PortfolioReportOpening(const std::string& TimeOfDay) {
  // The html and body elements are left open, so these lines must come first and the closing tags
  // after the last block.
  return {"<html><body>",
          "<p align=\"center\"><b><span style=\"background-color: #FFFF00\"><font color=\"#FF0000\" "
          "size=\"4\">Update: " +
              TimeOfDay + "</font></span></b></p>"};
}

std::vector<std::string> PortfolioReportBlockLines(const PortfolioReportBlock& Block) {
  std::vector<std::string> lines;
  // Labels begin by closing bold and end by opening it, so the value after each label is bold.
  // Text inserted between them takes on that state.
  std::string first = "<p align=\"center\"></b>Instrument: <b>" + Block.Name;
  if (!Block.Header.empty()) first += "<br>" + Block.Header + "<br>";
  first += "<br></b>Forecast: <b>" + Block.ForecastFrom + " - " + Block.ForecastTo;
  lines.push_back(first);
  if (!Block.ScriptHeader.empty()) lines.push_back("<br>" + Block.ScriptHeader);
  if (!Block.BestModelName.empty())
    lines.push_back("<br></b>The Best Model: <b>" + Block.BestModelName);
  lines.push_back("</p>");
  // The picture has a paragraph of its own, after the text paragraph is closed; without a picture
  // the block is text only.
  if (!Block.Picture.empty())
    lines.push_back("<p align=\"center\"><img border=\"0\" src=\"" + Block.Picture + "\"></p>");
  lines.push_back("<br><br>");
  return lines;
}

std::string PortfolioSkippedLine(const std::string& Security, const std::string& Why) {
  return "<p align=\"center\">Instrument skipped: <b>" + EntryPriceFile(Security) + "</b><br>" + Why +
         "</p>";
}

void AppendTextFileLines(const std::string& Source, std::vector<std::string>& Lines) {
  foundation::LineStreamReader reader;
  // A source that cannot be opened adds nothing and is not reported; lines already collected stay.
  if (!foundation::LineStreamOpen(reader, Source)) return;
  std::string line;
  while (!foundation::LineStreamEof(reader) &&
         foundation::LineStreamReadLn(reader, line, std::string::npos))
    Lines.push_back(line);
}

}  // namespace strategies
