/*
 * Reads a script into lines, finds its stage captions and report options, and runs it line by
 * line. ScriptField and ScriptLineStarts do the parsing for nearly everything else. StageList and
 * RunScriptLines walk the same lines, the first collecting captions and the second marking them,
 * so a change to the order of captions in one has to be made in the other. Commands are looked up
 * in a SolutionCommandTable, which has to be filled before the run, and share the
 * SolutionRunContext; a failed outcome from one ends the run.
 */
#include "strategies/solution_script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "foundation/bare_file_name.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "platform/codepage.h"

namespace strategies {

namespace {

constexpr std::string_view RunMacroKey = "RUNMACRO@";
constexpr std::string_view UseStyleKey = "USE_QV_STYLE:";

// The result is a view into S and lives no longer than the text behind it. A carriage return is
// dropped at the end only.
std::string_view Trimmed(std::string_view S) {
  while (!S.empty() && (S.front() == ' ' || S.front() == '\t')) S.remove_prefix(1);
  while (!S.empty() && (S.back() == ' ' || S.back() == '\t' || S.back() == '\r')) S.remove_suffix(1);
  return S;
}

// The whole trimmed text has to be one int32_t: "12a", an empty text and an overflowing number all
// give none. The plus sign is removed by hand because std::from_chars does not accept it.
std::optional<int32_t> IntegerOf(std::string_view Text) {
  Text = Trimmed(Text);
  if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), v);
  if (Text.empty() || ec != std::errc() || end != Text.data() + Text.size()) return std::nullopt;
  return v;
}

// The number after a variant marker, -1 when it is not an integer.
int32_t MarkerNumber(std::string_view Line) {
  return IntegerOf(ScriptField(Line, 2, ":")).value_or(-1);
}

// Field 4 of the first 255 characters: the stage caption of a line.
std::string StageCaption(std::string_view Line) {
  // The cut comes before the split, so a caption that crosses character 255 is shortened and one
  // that starts beyond it is empty.
  return ScriptField(Line.substr(0, std::min(Line.size(), ScriptLineLimit)), 4);
}

}  // namespace

// In "RunMacro@X@ @Caption" field 3 is the blank and field 4 the caption. Without the blank,
// "RunMacro@X@@Caption" has the caption as field 3 and no field 4.
std::string ScriptField(std::string_view Line, int K, std::string_view Separators) {
  size_t pos = 0;
  for (int field = 1; pos < Line.size(); ++field) {
    while (pos < Line.size() && Separators.find(Line[pos]) != std::string_view::npos) ++pos;
    if (pos >= Line.size()) break;
    size_t end = pos;
    while (end < Line.size() && Separators.find(Line[end]) == std::string_view::npos) ++end;
    if (field == K) return std::string(Line.substr(pos, end - pos));
    pos = end;
  }
  return {};
}

// The length never changes and bytes outside a-z are kept, so multi-byte characters survive and
// prefix lengths still fit the original text.
std::string ScriptUpper(std::string_view Text) {
  std::string s(Text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool ScriptLineStarts(std::string_view Line, std::string_view Keyword) {
  if (Line.size() < Keyword.size()) return false;
  return ScriptUpper(Line.substr(0, Keyword.size())) == ScriptUpper(Keyword);
}

// For "10000,60,5000" split on ",", K = 2 gives 60; K = 4 is past the last field and gives
// Default.
int32_t ScriptArgumentInt(std::string_view Argument, int K, std::string_view Separators,
                          int32_t Default) {
  return IntegerOf(ScriptField(Argument, K, Separators)).value_or(Default);
}

// A new marker replaces the open block, so blocks do not nest. VARIANT_END leaves Kind as it was,
// which has no effect because BlockActive returns on -1 before reading it.
void ReadVariantMarker(std::string_view Line, VariantBlock& Block) {
  if (ScriptLineStarts(Line, "VARIANT:")) {
    Block = {MarkerNumber(Line), VariantBlockKind::From};
  } else if (ScriptLineStarts(Line, "EXCLUDE_VARIANT:")) {
    Block = {MarkerNumber(Line), VariantBlockKind::Only};
  } else if (ScriptLineStarts(Line, "MULTISELECTION_VARIANT:")) {
    Block = {MarkerNumber(Line), VariantBlockKind::Checked};
  } else if (ScriptLineStarts(Line, "VARIANT_END:")) {
    Block.Number = -1;
  }
}

// With Number 2 and Variant 3 a From block runs and an Only block does not. With Variant -1
// neither kind runs for a Number of 0 or more.
bool BlockActive(const VariantBlock& Block, int32_t Variant, const CheckedVariantSet& Checked) {
  const int32_t n = Block.Number;
  if (n == -1) return true;
  switch (Block.Kind) {
    case VariantBlockKind::From: return n <= Variant;
    case VariantBlockKind::Only: return n == Variant;
    // The range is tested first because std::bitset::test throws for a position outside the set.
    case VariantBlockKind::Checked: return n >= 0 && n <= MaxCheckedVariant && Checked.test(n);
  }
  return false;
}

std::optional<std::vector<std::string>> BuiltInMacroList(std::string_view Name) {
  const std::string name = ScriptUpper(Trimmed(Name));
  const bool pz = name == MacroSpectrumNNModelPZ;
  if (!pz && name != MacroSpectrumNNModel) return std::nullopt;
  std::vector<std::string> lines = {
      "RunMacro@Run_Spectrum",
      "RunMacro@SPECTRUM_GET_QV_OPTIONS",
      "RunMacro@SPECTRUM_LOAD_TARGET@Target.out",
      "RunMacro@SPECTRUM_EXTRACT_CYCLES@ @Extracting the Cycles",
      "RunMacro@SPECTRUM_CLOSE",
      "RunMacro@RUN_NN@32",
      "RunMacro@NN_MODEL_FROM_CLIPBOARD",
      "RunMacro@NN_GET_OUTPUTS@Target.out@",
      "RunMacro@NN_SET_VISIBLE_TARGETS@",
      "RunMacro@NN_SET_CAPTION@Spectrum Model",
      "RunMacro@NN_GET_QV_OPTIONS_SPECTRUM",
  };
  if (pz) {
    lines.push_back("RunMacro@NN_HIGHLIGHT_FIRST_BARS@50");
    lines.push_back("RunMacro@NN_TRAIN_WITH_PZ@10000,60,5000@Training Neural Net. Please wait.");
  } else {
    lines.push_back("RunMacro@NN_TRAIN@10000@Training Neural Net. Please wait.");
  }
  lines.push_back("RunMacro@NN_HIDE_INFO_PANEL");
  lines.push_back("RunMacro@NN_TO_MAIN_WINDOW@ @Calculating the projection line");
  lines.push_back("RunMacro@NN_MINIMIZE");
  return lines;
}

// The plain name is a prefix of the PZ name, so testing it first would take every PZ line for the
// plain macro. The views returned point to constants and stay valid.
std::string_view BuiltInMacroOfLine(std::string_view Line) {
  if (ScriptLineStarts(Line, "RUNMACRO@MACRO_SPECTRUM_NN_MODEL_PZ")) return MacroSpectrumNNModelPZ;
  if (ScriptLineStarts(Line, "RUNMACRO@MACRO_SPECTRUM_NN_MODEL")) return MacroSpectrumNNModel;
  return {};
}

// Blank lines are kept, so that index + 1 is the line number shown in messages. A final line break
// adds no empty line: "a\r\n\r\nb\n" gives "a", "" and "b".
foundation::Result<std::vector<std::string>> ReadScriptLines(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  if (!in) return foundation::Outcome::Fail(1, "Cannot read the script " + FileName);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string text = platform::DecodeFileText(all.str());
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

// A line's own caption goes before those of the macro it runs, the order in which RunScriptLines
// marks them.
std::vector<std::string> StageList(const std::vector<std::string>& Lines) {
  std::vector<std::string> stages;
  for (const std::string& line : Lines) {
    std::string caption = StageCaption(line);
    if (!caption.empty()) stages.push_back(std::move(caption));
    const std::string_view macro = BuiltInMacroOfLine(line);
    if (macro.empty()) continue;
    const std::vector<std::string> macro_lines = BuiltInMacroList(macro).value_or(std::vector<std::string>{});
    for (const std::string& m : macro_lines) {
      std::string c = StageCaption(m);
      if (!c.empty()) stages.push_back(std::move(c));
    }
  }
  return stages;
}

// When several lines contain HTML_HEADER, the last one decides, even if its field 2 is empty. Both
// words are looked for within the first ScriptLineLimit characters only.
ScriptReportOptions ScanScriptReportOptions(const std::vector<std::string>& Lines,
                                            size_t MaxLength) {
  ScriptReportOptions o;
  for (const std::string& full : Lines) {
    const std::string_view line = std::string_view(full).substr(0, std::min(full.size(), ScriptLineLimit));
    const std::string upper = ScriptUpper(line);
    if (upper.find("USE_VERIFY") != std::string::npos) o.UseVerify = true;
    if (upper.find("HTML_HEADER") != std::string::npos)
      o.Header = ScriptField(line, 2).substr(0, MaxLength);
  }
  return o;
}

void FitScriptVerifyingBars(foundation::TPredictorProfile& Profile, bool UseVerify,
                            bool FinalForecast) {
  if (UseVerify) Profile.FitVerifyingBars(15, FinalForecast ? 1 : 0, 10);
}

foundation::Result<std::string> SolutionFile(std::string_view Argument) {
  const std::string_view name = Trimmed(Argument);
  // Nothing named: no file, which the commands take as a missing file.
  if (name.empty()) return std::string();
  return foundation::FileInFolder(foundation::ProgramFolder("Solutions"), name);
}

// RunScriptLines stops on any failed outcome, so every failure except the refused file name is
// turned into success here to let the script go on.
foundation::Outcome ScriptRefusal(const foundation::Outcome& Done) {
  return Done.code() == foundation::NotBareFileNameCode ? Done : foundation::Outcome::Ok();
}

// Correlations 0.4, missing, -0.2 and 0.1 give thicknesses 3, 2, 1 and 2, the first net being the
// best. If no rated net is above 0, there is no best one but still a worst. With nothing rated,
// all are normal.
std::vector<NetRank> RankNetsByQuality(const std::vector<double>& Correlations) {
  std::vector<std::pair<double, size_t>> rated;
  for (size_t i = 0; i < Correlations.size(); ++i)
    if (Correlations[i] != foundation::MissingValue) rated.emplace_back(Correlations[i], i);
  // The stable sort keeps equal values in net order: the earliest of equal leaders becomes the
  // best, the latest of equal trailers the worst.
  std::stable_sort(rated.begin(), rated.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // The largest size_t can never equal an index in the loop below, so it stands for no net.
  constexpr size_t none = static_cast<size_t>(-1);
  size_t best = none, worst = none;
  if (rated.size() >= 2) {
    if (rated.front().first > 0) best = rated.front().second;
    worst = rated.back().second;
  }
  std::vector<NetRank> ranks(Correlations.size());
  for (size_t i = 0; i < ranks.size(); ++i) {
    if (i == best || rated.size() == 1)
      ranks[i] = {3, true};
    else
      ranks[i] = {i == worst ? 1 : 2, false};
  }
  return ranks;
}

void SolutionCommandTable::Register(std::string_view Name, SolutionCommand Command) {
  commands_[ScriptUpper(Name)] = std::move(Command);
}

// The pointer leads into the map and stays valid while the table lives, but a later Register of
// the same name changes the command behind it.
const SolutionCommand* SolutionCommandTable::Find(std::string_view Name) const {
  const auto it = commands_.find(ScriptUpper(Name));
  return it == commands_.end() ? nullptr : &it->second;
}

std::vector<std::string> SolutionCommandTable::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, command] : commands_) names.push_back(name);
  return names;
}

// The argument is passed untrimmed, so a blank field arrives as " ". It views a local string: a
// command that needs it after returning has to copy it. An unknown command still clears the status
// line, an empty one does not.
foundation::Outcome RunMacroCommand(std::string_view Line, SolutionRunContext& Context,
                                    const SolutionCommandTable& Table) {
  const std::string command = ScriptUpper(ScriptField(Line, 2));
  if (command.empty()) return {};
  const std::string argument = ScriptField(Line, 3);
  if (Context.Progress) Context.Progress->SetStatus("");
  const SolutionCommand* run = Table.Find(command);
  if (!run) return {};
  return (*run)(argument, Context);
}

namespace {

// Keeps the refusal's code and puts the script line in front of its message. For a command inside
// a built-in macro, that is the line which called the macro, since Context.Line is set per script
// line.
foundation::Outcome NamedLine(const foundation::Outcome& Refused, const SolutionRunContext& C) {
  return foundation::Outcome::Fail(
      Refused.code(), "Script line " + std::to_string(C.LineNumber) + ": \"" + C.Line + "\"\n" +
                          Refused.message());
}

void MarkStep(SolutionRunContext& C, std::string_view Line) {
  if (C.Progress) C.Progress->MarkStep(StageCaption(Line));
}

void Pump(SolutionRunContext& C, int Times) {
  if (C.Progress) C.Progress->Pump(Times);
}

}  // namespace

// Stopped and Broken are separate endings: a refused command returns at once with Broken still
// false. The break flag is only read here, so it has to be cleared before the call.
ScriptPassResult RunScriptLines(const std::vector<std::string>& Lines, SolutionRunContext& Context,
                                const SolutionCommandTable& Table) {
  ScriptPassResult result;
  VariantBlock block;
  const SolutionRunArguments& args = Context.Arguments;
  for (size_t i = 0; i < Lines.size(); ++i) {
    const std::string& line = Lines[i];
    Context.LineNumber = static_cast<int32_t>(i + 1);
    Context.Line = line;
    // Read before BlockActive, so a marker already governs its own line.
    ReadVariantMarker(line, block);
    const bool active = BlockActive(block, args.Variant, args.CheckedVariants);
    if (active && ScriptLineStarts(line, UseStyleKey)) {
      if (Context.Style) {
        // The caller's style object is changed in place. Resetting it first means the text is read
        // over reset options and not over the previous style.
        foundation::ResetAllOptions(*Context.Style);
        foundation::AllOptionsFromText(*Context.Style, std::string_view(line).substr(UseStyleKey.size()));
      }
      continue;
    }
    const std::string_view macro = BuiltInMacroOfLine(line);
    if (!macro.empty()) {
      const std::vector<std::string> macro_lines =
          BuiltInMacroList(macro).value_or(std::vector<std::string>{});
      // The stage list holds the macro's captions whether its line runs or not: the marker
      // passes over them either way, so that list and marker stay in step.
      MarkStep(Context, line);
      for (const std::string& m : macro_lines) {
        MarkStep(Context, m);
        // An inactive macro only has its captions marked; its commands, pumping and break test are
        // passed over.
        if (!active) continue;
        if (ScriptLineStarts(m, RunMacroKey)) {
          const foundation::Outcome o = RunMacroCommand(m, Context, Table);
          if (!o) {
            result.Stopped = NamedLine(o, Context);
            return result;
          }
        }
        Pump(Context, 2);
        if (Context.Broken()) break;
      }
      // The break test waits for the next line, which still runs when active.
      continue;
    }
    MarkStep(Context, line);
    if (active && ScriptLineStarts(line, RunMacroKey)) {
      const foundation::Outcome o = RunMacroCommand(line, Context, Table);
      if (!o) {
        result.Stopped = NamedLine(o, Context);
        return result;
      }
    }
    // Pumping comes before the break test because a click on Break is handled only while window
    // messages run.
    Pump(Context, 5);
    if (Context.Broken()) {
      result.Broken = true;
      return result;
    }
  }
  // A macro or style line at the end of the script leaves the loop without a break test, so the
  // flag is read once more.
  result.Broken = Context.Broken();
  return result;
}

}  // namespace strategies
