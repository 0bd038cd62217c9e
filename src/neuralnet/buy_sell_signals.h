#pragma once
// The buy/sell signals of a neural-net forecast: the marks on each output's forecast lines, the
// signal text of one line, the searches of the signal editor over the settings of one line, and
// the strategy report's rich text.
//
// The lines of a net are numbered as its signal lists show them: line 2k is output k's net
// forecast, line 2k + 1 its linear one.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "neuralnet/bss_simulator.h"
#include "neuralnet/nn_workspace.h"

namespace neuralnet {

// The ranges whose marks RecalcSignalMarks computes.
enum SignalRange : int {
  SignalsView = 1,   // the viewed range (groups 2 and 6)
  SignalsWhole = 2,  // the whole axis (groups 3 and 7)
};

// The forecast of an output's index carries signals (a price curve or a quantity).
bool OutputCarriesSignals(const TStockEventStruct& Output);
// The view and whole-axis marks of every output that carries signals, by its own settings;
// the marks of the others are left as they are.
void RecalcSignalMarks(NNWorkspace& Ws, int Which);

// What a signal text shows (the window's second signal list).
enum SignalTextKind : int32_t { SignalTextProfile = 0, SignalTextPast = 1, SignalTextFuture = 2 };
// The text of line Line (2k, 2k + 1) over the viewed range; empty for an output that carries no
// signals or a line without a forecast.
ProfileText ViewSignalText(const NNWorkspace& Ws, int32_t Line, int32_t Kind,
                           const models::ModelTextSettings& Texts);

// The time-axis index of the profile's verifying end: the last index at or before it, the last
// index when none is.
int32_t VerifyingEndIndexOf(const NNWorkspace& Ws, double VerifyingEnd);

// ---- The signal editor's searches ----

// One result of a settings search.
struct TAlg_Info {
  BSSSettings Settings;
  double TotalProfit = 0;
  double WinPercent = 0;
  std::string Text;  // "Pofit=12.30%  +4/-2  (66.7% win)"
};

// The settings a search tries, in order: for "Turning Points" MinChange 2, 3, .. 50 (49 runs);
// for the confirmed kinds every MinChange 2 + 4.8 i, LowerLevel 10 + 4 j and UpperLevel 50 + 4 m
// for i, j, m 0..10, outermost first (1,331 runs), Algorithm and Period as in Base.
std::vector<BSSSettings> SearchCandidates(const BSSSettings& Base);
// The result of one run of the simulator, or nothing when it judged no trade.
std::optional<TAlg_Info> ResultOf(const TBSS& Simulator, const BSSSettings& Settings);
// Every candidate simulated on Line over First..Last with Simulator's oscillator (set for Base
// before the call); Step (may be empty) is told each candidate tried, its number from 1, and
// stops the search by answering false. The results sorted by TotalProfit.
std::vector<TAlg_Info> SearchSignalSettings(
    TBSS& Simulator, const TBSS_Proj_Line& Line, const BSSSettings& Base, int32_t First,
    int32_t Last, const std::function<bool(const BSSSettings&, int32_t Done)>& Step);
// The editor's sorts: Count passes over the neighbouring pairs, a pair swapped whenever the
// first is not strictly greater (so equal neighbours change places on every pass).
void SortByProfit(std::vector<TAlg_Info>& Results);
void SortByWinPercent(std::vector<TAlg_Info>& Results);

// ---- The strategy report ----

// The report's intervals ("ALL available points", "TESTING interval only", "VERIFYING
// interval only"): the first and last index simulated.
void ReportRange(int32_t Item, int32_t Lbc, int32_t VerifyEnd, int32_t Count, int32_t& First,
                 int32_t& Last);
// The text as a rich-text document: one paragraph per line in its colour, bold where marked.
std::string ProfileToRtf(const ProfileText& Text);

}  // namespace neuralnet

class QPainter;

namespace neuralnet {

// The arrows at the non-zero marks of Line over First..Last, placed as the line is drawn (x by
// the moment over TLeft..TRight, y by the value over Min..Max); with Label, each arrow carries
// the label's text of its point.
void DrawSignalMarks(QPainter& Canvas, const foundation::ScreenRect& Rect,
                     const foundation::TCorvaDoubleList& Times, const SeriesLine& Line,
                     const SeriesLine& Marks, int32_t First, int32_t Last, double TLeft,
                     double TRight, double Min, double Max,
                     const std::function<std::string(int32_t Point)>& Label);

}  // namespace neuralnet

namespace neuralnet {

// The signal editor's chart buttons: the shown interval after the button, or nothing when the
// result would span fewer than 5 points. The first point is raised to 0, the last lowered to
// AnalysedLast.
enum ChartMove : int { ChartWhole, ChartZoomOut, ChartZoomIn, ChartRight, ChartLeft };
std::optional<std::pair<int32_t, int32_t>> MovedInterval(ChartMove Move, int32_t First, int32_t Last,
                                                         int32_t AnalysedFirst, int32_t AnalysedLast);
// A mouse drag from point A to point B: ordered and limited to the analysed interval; nothing
// when it spans 2 points or fewer.
std::optional<std::pair<int32_t, int32_t>> DraggedInterval(int32_t A, int32_t B, int32_t AnalysedFirst,
                                                           int32_t AnalysedLast);

}  // namespace neuralnet
