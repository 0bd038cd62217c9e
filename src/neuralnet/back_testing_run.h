#pragma once
// The widget-free parts of a back-testing run: the program-wide report settings, the report's
// file and picture names, the lines of the HTML report, the placing of the learning-bound cursor
// for each pass, and the measuring of the criteria after a pass. The neural-net window's run
// (neuralnet/windows/back_testing_run_window.h) drives these with its own training.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/random_generator.h"
#include "neuralnet/back_testing_results.h"
#include "neuralnet/back_testing_scenario.h"

namespace neuralnet {

// The report settings every run uses; kept while the program runs, not saved.
struct BTReportSettings {
  std::string ReportName = "qv_bt_report";  // at most 100 characters
  int32_t PictureWidth = 400;               // 10 .. 2000
  int32_t PictureHeight = 300;              // 10 .. 2000
  int32_t PictureQuality = 85;              // 50 .. 100
};
inline constexpr int BTReportNameMaxChars = 100;

// The report name without the characters a file name in a report link cannot carry: blanks and
// ! " # % & ( ) * + , - . : ; @ ^ and the folder separators / and \.
std::string CleanReportName(const std::string& Name);
// The report file: Reports/<clean name>.htm in the program folder.
std::string ReportFileOf(const BTReportSettings& Settings);
// The results report beside it: Reports/<clean name>_results.htm.
std::string ResultsReportFileOf(const BTReportSettings& Settings);
// The picture of pass Pass (from 1): the report's name without folder up to its first ".", "_",
// the pass and ".jpg".
std::string PictureNameOf(const std::string& ReportFile, int32_t Pass);

// ---- Report lines ----
std::string ReportTitleLine();
std::string ReportModelHeadLine(const std::string& ModelLabel);
std::string ReportModelDescriptionLine(const std::string& Description);
std::string ReportSkippedLine(const std::string& ModelTitle);
std::string ReportPictureLine(const std::string& PictureName);
// In place of the picture when it could not be saved.
std::string ReportPictureNotSavedLine(const std::string& PictureName);
std::string ReportLbcLine(const std::string& LbcLabel);
std::string ReportIntervalLine(const std::string& IntervalText);
std::string ReportPerformanceLine(const std::string& Performance);
// The closing rule with the common report heading, no line break.
std::string ReportEndText();

// ---- Cursor placement ----
inline constexpr const char* LbcOutOfRangeText = "LBC out of range!";
inline constexpr const char* NotEnoughPointsText = "not enought points";
inline constexpr int32_t CursorDraws = 10000;

struct CursorRequest {
  int32_t Mode = 0;           // LBCShiftMode
  int32_t StartLbc = 0;       // the cursor's index at the start of the run
  int32_t Position = 0;       // i
  int32_t Shift = 20;         // IncrementShift
  int32_t LastPriceIndex = 0; // of the price series
  int32_t AxisCount = 0;      // of the time axis
  int32_t Horizon = 1;        // MaxForecastBars
  // Mode 1: the oscillator at price bar B (from 1), MissingValue when it has none there.
  std::function<double(int32_t B)> Oscillator;
};

struct CursorPlace {
  int32_t Index = -1;     // the cursor's new axis index, -1 when it does not move
  std::string ErrorText;  // empty, LbcOutOfRangeText or NotEnoughPointsText
};

// The cursor's index for position i: the constant shift, or a random (mode 2) or zero-crossing
// (mode 1) bar at least 3 bars from every index of Used. A random range under one bar, or 10,000
// draws without a candidate, give NotEnoughPointsText and no move; an index at or beyond the
// axis' second-to-last gives LbcOutOfRangeText. A placed index is added to Used.
CursorPlace PlaceCursor(const CursorRequest& Request, std::vector<int32_t>& Used,
                        foundation::RandomGenerator& Random);

// ---- Measuring a pass ----

// The forecast and target values of one output around the cursor, MissingValue where absent;
// the evaluator asks for the forecast of [L, E] before it reads.
struct PassSeries {
  int32_t Lbc = 0;
  int32_t Count = 0;  // the time axis' count
  std::function<void(int32_t First, int32_t Last)> Forecast;
  std::function<double(int32_t Output, int32_t B)> Target;
  std::function<double(int32_t Output, int32_t Side, int32_t B)> Value;  // side 0 net, 1 linear
};

// Writes the results of model Model at position Position for every criterion, output and side
// into Results and returns the performance lines of the report (separated by "<br>", empty
// when no value is present).
std::string EvaluateCriteria(const TBack_Testing_Info& Scenario, int32_t Model, int32_t Position,
                             const PassSeries& Series, BackTestResults& Results);

}  // namespace neuralnet
