/*
 * Turns the name and argument text of a script command into calls on the spectrum analyzer window
 * that is open. A table pairs each upper-case name with a handler; RunSpectrumScriptCommand finds
 * the entry, fetches the window and passes both on. Handlers that take an argument check it before
 * they touch the window, so a refusal changes nothing and comes back as a failed Outcome. The
 * loading and setting commands belong before the extraction, which clears Loading and then runs
 * the calculation steps.
 */
#include "spectrum/windows/spectrum_analyzer_script.h"

#include <QFont>

#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "foundation/bare_file_name.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"

namespace spectrum {

namespace {

using foundation::Outcome;

Outcome Refused(std::string Message) { return Outcome::Fail(SpectrumScriptRefused, std::move(Message)); }

// The file of a script's argument in Solutions; a failure when the name leads elsewhere or the
// file is not there.
foundation::Result<std::string> SolutionsFile(std::string_view Argument) {
  const std::string name = foundation::TrimShort(Argument);
  foundation::Result<std::string> file =
      foundation::FileInFolder(foundation::ProgramFolder(foundation::SolutionsFolder), name);
  if (!file.ok()) return file;
  std::error_code error;
  // The error_code overload does not throw: a folder, a missing file or a failed query all count
  // as not found.
  if (!std::filesystem::is_regular_file(*file, error))
    return Refused("\"" + name + "\" is not found in " + foundation::SolutionsFolder);
  return file;
}

Outcome LoadIni(TSS_S29N1& W, std::string_view Argument, bool) {
  const foundation::Result<std::string> file = SolutionsFile(Argument);
  if (!file.ok()) return file.outcome();
  W.LoadSettings(*file);
  return Outcome::Ok();
}

Outcome LoadTarget(TSS_S29N1& W, std::string_view Argument, bool) {
  const foundation::Result<std::string> file = SolutionsFile(Argument);
  if (!file.ok()) return file.outcome();
  W.LoadIndexSettings(*file);
  return Outcome::Ok();
}

Outcome SetLastCycles(TSS_S29N1& W, std::string_view Argument, bool) {
  const std::string text = foundation::TrimShort(Argument);
  double x = 0;
  if (text.empty() || !foundation::ShortToReal(text, x)) return Refused("\"" + text + "\" is not a number");
  W.SetMultiFrame(x);
  return Outcome::Ok();
}

Outcome SetMaxPriceBars(TSS_S29N1& W, std::string_view Argument, bool) {
  const std::string text = foundation::TrimShort(Argument);
  int32_t n = 0;
  // Zero and negative counts are refused too: "0" parses as a number but is no interval.
  if (text.empty() || !foundation::ShortToInt(text, n) || n < 1)
    return Refused("\"" + text + "\" is not a number of bars");
  W.SetLastBars(n);
  return Outcome::Ok();
}

Outcome GetStyleOptions(TSS_S29N1& W, std::string_view, bool StepByStep) {
  if (!StepByStep) W.ApplyStyleOptions();
  return Outcome::Ok();
}

Outcome ExtractCycles(TSS_S29N1& W, std::string_view, bool) {
  // RunSpectrum opens the window with Loading set, and SettingChanged, IntervalModeChanged and
  // MetricChanged return at once while it is. It is cleared before the three buttons' handlers
  // run.
  W.Loading = false;
  W.SpeedButton2Click();
  W.BitBtn1Click();
  W.BitBtn7Click();
  // ApplyStyleOptions takes StyleWCycles from the solution style; zero skips this step.
  if (W.StyleWCycles != 0) W.ExtractAstroWCycles(W.StyleWCycles);
  return Outcome::Ok();
}

Outcome Close(TSS_S29N1& W, std::string_view, bool) {
  W.close();
  // The window has WA_DeleteOnClose, which only schedules the deletion. Deleting it here clears
  // the opener's pointer before the next command looks for a window. W must not be used after this
  // line.
  if (!W.isVisible()) delete &W;  // a calculation still running closes the window when done
  return Outcome::Ok();
}

struct Command {
  const char* Name;
  Outcome (*Run)(TSS_S29N1& Window, std::string_view Argument, bool StepByStep);
};

// Names stay in upper case, because Find raises only the text it is given and then compares
// exactly. The array size must equal the number of entries: a spare one would hold a null Name,
// which Find cannot compare.
constexpr std::array<Command, 7> Commands = {{
    {"SPECTRUM_LOAD_INI", LoadIni},
    {"SPECTRUM_LOAD_TARGET", LoadTarget},
    {"SPECTRUM_SET_LAST_CYCLES", SetLastCycles},
    {"SPECTRUM_SET_MAXPRICEBARS", SetMaxPriceBars},
    {"SPECTRUM_GET_QV_OPTIONS", GetStyleOptions},
    {"SPECTRUM_EXTRACT_CYCLES", ExtractCycles},
    {"SPECTRUM_CLOSE", Close},
}};

// The command of Name, compared in any letter case.
const Command* Find(std::string_view Name) {
  std::string upper = foundation::TrimShort(Name);
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Command& c : Commands)
    if (upper == c.Name) return &c;
  return nullptr;
}

}  // namespace

TSS_S29N1* RunSpectrum(QWidget* Parent, const SpectrumAnalyzerContext& Context, const QFont& Font) {
  return ShowSpectrumAnalyzer(Parent, Context, Font, true);
}

bool IsSpectrumScriptCommand(std::string_view Command) { return Find(Command) != nullptr; }

Outcome RunSpectrumScriptCommand(std::string_view Name, std::string_view Argument, bool StepByStep) {
  const Command* command = Find(Name);
  // An unknown name is refused before a window is looked for, and quoted as the script wrote it.
  if (!command) return Refused("\"" + std::string(Name) + "\" is not a command of the spectrum analyzer");
  TSS_S29N1* window = OpenSpectrumAnalyzer();
  if (!window) return Refused(std::string(command->Name) + ": no spectrum analyzer is open");
  return command->Run(*window, Argument, StepByStep);
}

}  // namespace spectrum
