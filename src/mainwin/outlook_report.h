#pragma once
// The Outlook report: one ready-solution scenario run at several positions of the
// learning-bound cursor (LBC) between the profile's training end and the last price, once per
// chosen style (or once, for a back-tested scenario, which carries its own style), with a
// picture of the chart after every run, all in one HTML page.
//
// Names: the report file is the chosen name with its file-name part in lower case and the
// extension ".htm"; picture n is the report's file name without its extension, n and ".jpg" in
// the same folder; the page links the pictures by their file names.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/solution_style.h"
#include "strategies/solution_script.h"

namespace mainwin {

// One style of the report: its file in Solutions and its display name (field 1 of its line).
struct OutlookStyle {
  std::string FileName;
  std::string DisplayName = " ";
};

// What the Outlook window hands the report.
struct OutlookValues {
  std::string Script;  // full path
  int32_t Variant = -1;
  strategies::CheckedVariantSet CheckedVariants;
  std::vector<OutlookStyle> Styles;   // the checked styles
  bool BackTested = false;
  int32_t Positions = 10;  // "Shift LBC" ... "times"
  int32_t BarsBefore = 50, BarsAfter = 100;
  int32_t PictureWidth = 450, PictureHeight = 250;
};

// The display name of a style file's first line: its first field (a single blank for none).
std::string StyleDisplayName(const std::string& FirstLine);
// OK of the Outlook window: a scenario, a style or a back-tested scenario, and at least 5 bars
// after the LBC for every position.
bool OutlookCanRun(bool ScenarioSelected, int32_t CheckedStyles, bool BackTested, int32_t BarsAfterLbc,
                   int32_t Positions);

std::string OutlookReportFile(const std::string& Chosen);
std::string OutlookPictureFile(const std::string& ReportFile, int32_t Number);
// Position I of K between T0 and T1.
double OutlookLbc(double T0, double T1, int32_t K, int32_t I);

// What a report run asks of the main window.
class OutlookSteps {
 public:
  virtual ~OutlookSteps() = default;
  virtual void SetLbc(double T) = 0;
  virtual std::string LbcText(double T) = 0;
  // Runs the script with the style in force, then shows the bars around the LBC.
  virtual void RunScript(const OutlookValues& Values) = 0;
  // Writes the chart's picture; false when it could not be written.
  virtual bool SavePicture(const std::string& FileName, int32_t Width, int32_t Height) = 0;
  // Closes the windows the run opened.
  virtual void CloseRun() = 0;
  // Whether the user broke the run.
  virtual bool Stopped() = 0;
};

// The run: the page to Out, the style in force Style changed per pass and put back at the end,
// the LBC at T0 again at the end.
void RunOutlookReport(const OutlookValues& Values, const std::string& ReportFile, double T0, double T1,
                      foundation::T_QV_All_Options& Style, OutlookSteps& Steps, std::ostream& Out);

}  // namespace mainwin
