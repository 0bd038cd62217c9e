#pragma once
// Ready solutions: a forecasting scenario written as a text script (Solutions/*.QV) that drives
// the analysis windows through macro commands, as a skilled user would work them, and leaves a
// forecast projection on the main chart.
//
// A script line is split into fields on "@" (the variant markers on ":"), a run of separators
// counting as one, so an empty field is written as one blank:
//   "RunMacro@SPECTRUM_EXTRACT_CYCLES@ @Extracting the Cycles"
//   field 1 RUNMACRO, field 2 the command, field 3 its argument, field 4 the stage caption.
// Keywords are compared in upper case. Variant blocks make lines depend on the variant chosen:
//   "VARIANT:n"                 lines for variant n and above (a from-block)
//   "EXCLUDE_VARIANT:n"         lines for variant n alone (an only-block)
//   "MULTISELECTION_VARIANT:n"  lines for checked item n (a checked-block)
//   "VARIANT_END:"              every variant again
// "USE_QV_STYLE:<style text>" replaces the solution style for the rest of the run.
// "RunMacro@MACRO_SPECTRUM_NN_MODEL" and "..._PZ" run the built-in macros below.
//
// What lives here has no widgets: the line forms, the variant blocks, the built-in macros, the
// stage list, the table of commands every windows library fills in its install function, the
// run's context and the run's second pass over an abstract progress window. The progress window
// and the run with its window are in strategies/windows/solution_script_runner.h.

#include <QPointer>
#include <bitset>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/missing_value.h"
#include "foundation/outcome.h"
#include "foundation/solution_style.h"

class QObject;

namespace foundation {
class MainWindowHost;
class TPredictorProfile;
}  // namespace foundation

namespace strategies {

// ---- Lines and fields ----

// The checked items of a multiselection menu: 0..207.
inline constexpr int32_t MaxCheckedVariant = 207;
using CheckedVariantSet = std::bitset<MaxCheckedVariant + 1>;

// Only the first 255 characters of a line count where a field is cut out.
inline constexpr size_t ScriptLineLimit = 255;

// Field K (counted from 1) of Line split on any character of Separators, a run of separators
// counting as one (leading separators too); empty past the last field.
std::string ScriptField(std::string_view Line, int K, std::string_view Separators = "@");
// Text in upper case (ASCII letters; the rest as it is).
std::string ScriptUpper(std::string_view Text);
// Whether the line starts with Keyword, compared in upper case.
bool ScriptLineStarts(std::string_view Line, std::string_view Keyword);
// The number of the argument's word K split on Separators, Default when it is not an integer.
int32_t ScriptArgumentInt(std::string_view Argument, int K, std::string_view Separators,
                          int32_t Default);

// ---- Variant blocks ----

enum class VariantBlockKind { From, Only, Checked };

struct VariantBlock {
  int32_t Number = -1;  // -1: no block open, every variant
  VariantBlockKind Kind = VariantBlockKind::From;
};

// A variant marker on Line opens or closes a block (tested in the order "VARIANT:",
// "EXCLUDE_VARIANT:", "MULTISELECTION_VARIANT:", "VARIANT_END:"); any other line leaves Block.
// A number that is not an integer gives -1 (the block is then active for every variant).
void ReadVariantMarker(std::string_view Line, VariantBlock& Block);
// Whether the lines of Block run for Variant and the checked items.
bool BlockActive(const VariantBlock& Block, int32_t Variant, const CheckedVariantSet& Checked);

// ---- Built-in macros ----

inline constexpr const char* MacroSpectrumNNModel = "MACRO_SPECTRUM_NN_MODEL";
inline constexpr const char* MacroSpectrumNNModelPZ = "MACRO_SPECTRUM_NN_MODEL_PZ";

// The command lines of a built-in macro by its name; none for any other name.
std::optional<std::vector<std::string>> BuiltInMacroList(std::string_view Name);
// The built-in macro Line runs ("RUNMACRO@MACRO_SPECTRUM_NN_MODEL_PZ" tested first), or "".
std::string_view BuiltInMacroOfLine(std::string_view Line);

// ---- Reading a script ----

// The script's lines, or the failure of reading it (a missing file among them).
foundation::Result<std::vector<std::string>> ReadScriptLines(const std::string& FileName);

// The first pass: the stage captions of the script and of the built-in macros it runs, in the
// order the second pass marks them (variant blocks play no part).
std::vector<std::string> StageList(const std::vector<std::string>& Lines);

// What a portfolio run reads of a script before running it: "USE_VERIFY" anywhere (a comment
// line too) and the report line of "HTML_HEADER@<line>", at most MaxLength characters.
struct ScriptReportOptions {
  bool UseVerify = false;
  std::string Header;
};
ScriptReportOptions ScanScriptReportOptions(const std::vector<std::string>& Lines,
                                            size_t MaxLength = ScriptLineLimit);
// A script that asks for it (UseVerify): the profile fits its verifying interval to at least
// 15 price bars, whole in a final forecast, halved in back testing.
void FitScriptVerifyingBars(foundation::TPredictorProfile& Profile, bool UseVerify,
                            bool FinalForecast);

// A file argument of a command: a bare file name (trimmed) inside the Solutions folder; a name
// with a folder part or ".." is refused (the message names it).
foundation::Result<std::string> SolutionFile(std::string_view Argument);

// A refusal that stops the script (a file name with a folder part); any other failure of a
// command leaves its line without effect (a missing file, a number that does not read).
foundation::Outcome ScriptRefusal(const foundation::Outcome& Done);

// How the open neural nets are drawn after a run ranked them by the correlation each measured
// over its verifying bars (foundation::MissingValue: not rated): the best rated one (above 0,
// with at least two rated) thick with its buy/sell signals, the worst thin, the others normal;
// with a single rated net every net is drawn as the best.
struct NetRank {
  int32_t Thickness = 2;
  bool Best = false;
};
std::vector<NetRank> RankNetsByQuality(const std::vector<double>& Correlations);

// ---- The run ----

// What the caller of a run passes.
struct SolutionRunArguments {
  // Macro commands may write HTML tables into it (the portfolio run's report); null for none.
  std::ostream* Report = nullptr;
  std::string ScriptFile;        // full path
  bool StepByStep = false;       // pause after each module for the user's settings
  bool FinalForecast = false;    // at the last price bar; false: back testing
  bool Advisor = false;          // in step-by-step mode, the pointer shows the controls
  bool PredictableZones = false; // the net draws its predictable zones
  int32_t Variant = -1;          // the chosen variant item from 0; -1 when the caller has none
  CheckedVariantSet CheckedVariants;
};

// What a step-by-step pause shows: the help page (in Help/) and the advisor's path from the
// start control to the end control with the module's tip.
struct ModulePauseRequest {
  std::string HelpPage;
  std::string Tip;
  QObject* StartControl = nullptr;
  QObject* EndControl = nullptr;
};

// The progress window as the run and the commands see it.
class SolutionProgress {
 public:
  virtual ~SolutionProgress() = default;
  // The status line (a QLabel) that a linked module writes its progress into.
  virtual QObject* StatusLabel() = 0;
  virtual void SetStatus(const std::string& Text) = 0;
  // Break then also stops the module working now; Unlink forgets it.
  virtual void LinkModuleStop(std::function<void()> Stop) = 0;
  virtual void UnlinkModuleStop() = 0;
  // The next stage marked when Caption is not empty; the list repainted in any case.
  virtual void MarkStep(const std::string& Caption) = 0;
  // The step-by-step pause: help page, advisor path, wait for Continue (or Break).
  virtual void ModulePause(const ModulePauseRequest& Request) = 0;
  // Lets pending window messages run (Break and the window's timer work through these).
  virtual void Pump(int Times) = 0;
};

// The main window's services a run needs, implemented by the main window.
class SolutionScriptHost {
 public:
  virtual ~SolutionScriptHost() = default;
  // The main window (parent and font of the module windows), null when none is open.
  virtual foundation::MainWindowHost* Main() = 0;
  // "Set LBC to Last Price Point (Final Forecast)".
  virtual void SetLbcToLastPricePoint() = 0;
  // Opens a price history file as the main window's open road does; false when it did not
  // (the main window that opens no file by name answers false).
  virtual bool OpenPriceFile(const std::string& FileName) { return false; }
};

// The run state kept between runs: set by Break, cleared by the next run.
struct SolutionRunState {
  bool SolutionBreak = false;
  std::string BestModelName;  // the best neural net's title (at most 255 characters)
};

// Everything a command sees while a script runs.
struct SolutionRunContext {
  SolutionRunArguments Arguments;
  SolutionScriptHost* Host = nullptr;
  SolutionRunState* State = nullptr;
  SolutionProgress* Progress = nullptr;
  // The style in force (USE_QV_STYLE replaces it for the rest of the run).
  foundation::T_QV_All_Options* Style = nullptr;
  // The module windows the run opened (the spectrum analyzer, the neural-net window); each
  // library's commands cast them to their own class. Null when none is open.
  QPointer<QObject> SpectrumWindow;
  QPointer<QObject> NNWindow;
  // The 1-based number and text of the line running now (for messages that name it).
  int32_t LineNumber = 0;
  std::string Line;

  bool Broken() const { return State && State->SolutionBreak; }
};

// A command of the scripts: gets the argument's text (field 3) and the run's context. A failed
// outcome stops the script; its message is shown with the line (a refused file name). A command
// with nothing to work on (no module window open, a missing file) does nothing and succeeds.
using SolutionCommand =
    std::function<foundation::Outcome(std::string_view Argument, SolutionRunContext& Context)>;

// The commands by name (upper case). Every windows library registers its own in its install
// function; a later registration of a name replaces the earlier one.
class SolutionCommandTable {
 public:
  void Register(std::string_view Name, SolutionCommand Command);
  // The command of Name in any case, or null.
  const SolutionCommand* Find(std::string_view Name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, SolutionCommand, std::less<>> commands_;
};

// The ready solutions' part of the strategies' context: the command table, the run state and
// the main window's services (set by the main window's install function).
struct SolutionScripts {
  SolutionCommandTable Commands;
  SolutionRunState State;
  std::shared_ptr<SolutionScriptHost> Host;
  // The run now going on, null between runs (a run does not start inside another).
  SolutionRunContext* Running = nullptr;
};

// Executes one "RUNMACRO@" line: its command (field 2, upper case) with its argument (field 3)
// from Table; an empty or unknown name does nothing. The status line is cleared first.
foundation::Outcome RunMacroCommand(std::string_view Line, SolutionRunContext& Context,
                                    const SolutionCommandTable& Table);

// How the second pass ended.
struct ScriptPassResult {
  bool Broken = false;          // Break ended it
  foundation::Outcome Stopped;  // a command refused its line: the message names the line
};

// The second pass over Lines: variant blocks, USE_QV_STYLE, built-in macros, commands, stage
// marks and Break, as the run performs them (the progress window given in Context).
ScriptPassResult RunScriptLines(const std::vector<std::string>& Lines, SolutionRunContext& Context,
                                const SolutionCommandTable& Table);

}  // namespace strategies
