/*
 * Moves a back-testing scenario between memory and its ini file, words its models and criteria for
 * display, and derives the figures a run plans with: bars, horizon, training steps and work.
 * Models and criteria are stored one per line as fields split by semicolons, and the writer and
 * reader of a line must agree on field order. Loading collects the checked values in locals and
 * assigns the members after the last check that can refuse the file, so a refused file leaves the
 * scenario in memory unchanged. The planning methods read those members directly, and
 * StepsForCurrentModel also depends on the current model and increment set during a run.
 */
#include "neuralnet/back_testing_scenario.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <optional>

#include "foundation/bare_file_name.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/text_toolbox.h"
#include "models/events_model_list.h"
#include "platform/path_resolver.h"

namespace neuralnet {

namespace {

constexpr const char* Section = "BT_OPTIONS";
// Display codes placed inside the text. They all lie below 32, which is what lets WithoutCodes
// strip them.
constexpr char CodeRed = 2, CodeBold = 21, CodeBlack = 5;

std::string Lower(std::string S) {
  // The cast matters: std::tolower is undefined for a negative char, which bytes above 127 can be.
  for (char& c : S) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return S;
}

bool SameText(std::string_view A, std::string_view B) {
  return A.size() == B.size() && Lower(std::string(A)) == Lower(std::string(B));
}

// The part before "@" decides the kind of model, so a special model may carry more text after its
// name and still be recognised.
std::string FirstAtWord(const TBT_Model_Info& M) { return foundation::ExtractWordStr(1, M.ModelFile, "@"); }

// The file name part of a model's name, lower case.
std::string FileNamePart(const std::string& Name) {
  const size_t slash = Name.find_last_of("\\/");
  return Lower(slash == std::string::npos ? Name : Name.substr(slash + 1));
}

// Lib/<Name>; none for a name that would lead out of Lib.
std::optional<std::string> LibFile(const std::string& Name) {
  foundation::Result<std::string> path = foundation::FileInFolder(foundation::ProgramFolder("Lib"), Name);
  if (!path) return std::nullopt;
  return std::move(*path);
}

// The models that name an events file of Lib/ rather than a model the window makes.
bool NamesAFile(const TBT_Model_Info& M) { return M.ModelFile != CurrentModelName && !IsSpecialModel(M); }

// Removes every byte below 32, tabs and line breaks included. Without the unsigned cast, bytes
// above 127 could compare as negative and be removed too, damaging non-ASCII names.
std::string WithoutCodes(std::string S) {
  S.erase(std::remove_if(S.begin(), S.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }),
          S.end());
  return S;
}

std::string FieldText(std::string_view Word, const char* Field) {
  return "\"" + std::string(Word) + "\" (" + Field + ")";
}

std::string OutsideText(std::string_view Word, const char* Field, ScenarioFieldRange Range) {
  return FieldText(Word, Field) + " is outside " + std::to_string(Range.Min) + ".." + std::to_string(Range.Max);
}

// N changes on success and Failed on failure, so a caller can chain reads and report the first one
// that went wrong. An empty word is refused like any other text that is no number.
bool ReadInt(std::string_view Word, int32_t& N, const char* Field, ScenarioFieldRange Range,
             std::string& Failed) {
  int32_t v = 0;
  if (Word.empty() || !foundation::ShortToInt(Word, v)) {
    Failed = FieldText(Word, Field) + " is not a valid integer value";
    return false;
  }
  if (!Range.Admits(v)) {
    Failed = OutsideText(Word, Field, Range);
    return false;
  }
  N = v;
  return true;
}

// A * B held at the int64 limits.
int64_t SaturatingProduct(int64_t A, int64_t B) {
  int64_t p = 0;
  // The builtin returns true on overflow. The limit is then chosen by the signs of the operands:
  // equal signs give the maximum, different signs the minimum.
  if (!__builtin_mul_overflow(A, B, &p)) return p;
  return (A < 0) != (B < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace

bool IsSpectralModel(const TBT_Model_Info& M) { return FirstAtWord(M) == SpectralModelName; }
bool IsAstroModel(const TBT_Model_Info& M) { return FirstAtWord(M) == AstroModelName; }
bool IsSpecialModel(const TBT_Model_Info& M) { return IsSpectralModel(M) || IsAstroModel(M); }

// Fields are known by position alone: file, regime, bars, steps, hidden units, kind, retraining
// steps, smoothing, spectrum options, training options. ModelFromText reads them by the same
// numbers, so a new field belongs at the end with a default for lines that lack it. No field may
// contain a semicolon, or those after it would shift.
std::string ModelToText(const TBT_Model_Info& M) {
  return M.ModelFile + ";" + std::to_string(M.ModelRegime) + ";" + std::to_string(M.ModelBars) + ";" +
         std::to_string(M.TrainSteps) + ";" + std::to_string(M.HiddenUnits) + ";" +
         std::to_string(M.ModelKind) + ";" + std::to_string(M.RetrainSteps) + ";" +
         foundation::RealToText(M.ModelSmoothing) + ";" + foundation::SpectrumModelToText(M.RangeOptions) +
         ";" + foundation::CompositeCriteriaToText(M.TrainingOptions);
}

// M is filled field by field, so after a false return it can be half changed; LoadScenario passes
// a fresh model and drops it on failure. The six integers are required, while smoothing and both
// option texts may be missing.
bool ModelFromText(TBT_Model_Info& M, std::string_view Text,
                   const foundation::SpectrumModelOptions& Spectrum,
                   const foundation::CompositeCriteria& Astro, std::string& Failed) {
  auto word = [&](int k) { return foundation::ExtractWordStr(k, Text, ";"); };
  M.ModelFile = word(1);
  // The chain stops at the first bad field, which is the one Failed describes.
  if (!ReadInt(word(2), M.ModelRegime, "regime", ModelRegimeRange, Failed) ||
      !ReadInt(word(3), M.ModelBars, "bars", ModelBarsRange, Failed) ||
      !ReadInt(word(4), M.TrainSteps, "steps", TrainStepsRange, Failed) ||
      !ReadInt(word(5), M.HiddenUnits, "hidden units", HiddenUnitsRange, Failed) ||
      !ReadInt(word(6), M.ModelKind, "model kind", ModelKindRange, Failed) ||
      !ReadInt(word(7), M.RetrainSteps, "retraining steps", TrainStepsRange, Failed))
    return false;
  // The name is later joined to the Lib folder, so one that carries a folder is refused at load.
  // The current model and the special models name no file and skip this test.
  if (NamesAFile(M) && !foundation::IsBareFileName(M.ModelFile)) {
    Failed = FieldText(M.ModelFile, "model file") + " is not a file name inside Lib";
    return false;
  }
  M.ModelSmoothing = 5.0;
  foundation::TextToRealDef(word(8), M.ModelSmoothing, 5.0);
  // The caller's options serve as the starting values; words 9 and 10 are applied over them when
  // present, so a shorter line still yields complete options.
  M.RangeOptions = Spectrum;
  M.TrainingOptions = Astro;
  if (const std::string range = word(9); !range.empty()) foundation::SpectrumModelFromText(M.RangeOptions, range);
  if (const std::string training = word(10); !training.empty())
    foundation::CompositeCriteriaFromText(M.TrainingOptions, training);
  return true;
}

std::string CriterionToText(const BTCriterion& C) {
  return std::to_string(C.CriterionKind) + ";" + std::to_string(C.CriterionBars);
}

// The bars field is required for every kind, even for the next-day criterion, whose measuring does
// not use it.
bool CriterionFromText(BTCriterion& C, std::string_view Text, std::string& Failed) {
  return ReadInt(foundation::ExtractWordStr(1, Text, ";"), C.CriterionKind, "criterion kind", CriterionKindRange,
                 Failed) &&
         ReadInt(foundation::ExtractWordStr(2, Text, ";"), C.CriterionBars, "criterion bars", CriterionBarsRange,
                 Failed);
}

// Format selects the wording. 100, 101, 102, 108 and 1001 are separate pieces, some with HTML
// tags; 0 is the full line with display codes and 1 the same line without them; other values from
// 2 up give a compact form, and negative ones give "***".
std::string ModelInfoText(const TBT_Model_Info& M, int Format, const foundation::GlyphSettings& Glyphs) {
  const std::string name = FileNamePart(M.ModelFile);
  // Both summaries stay empty for an ordinary model, so they can be appended below without a test.
  const std::string s1 = IsSpectralModel(M) ? " (" + foundation::SpectrumModelSummary(M.RangeOptions, Glyphs) + ")" : "";
  const std::string s2 = IsAstroModel(M) ? " (" + foundation::CompositeCriteriaSummary(M.TrainingOptions) + ")" : "";
  const std::string steps = std::to_string(M.TrainSteps);
  const std::string hidden = std::to_string(M.HiddenUnits);
  const std::string smoothing = foundation::FormatFixed(M.ModelSmoothing);
  switch (Format) {
    case 100: return name + s1 + s2;
    case 101: return hidden + " hidden";
    case 102: {
      std::string t;
      if (M.ModelRegime == 0) t = " all bars";
      else if (M.ModelRegime == 1) t = " " + std::to_string(M.ModelBars) + " before LBC";
      else if (M.ModelRegime == 2) t = " multiframe sm=" + smoothing;
      return t + "<br> train " + steps + " steps";
    }
    case 108: {
      std::string t = "<b>Topology:</b> " + hidden + " hidden units";
      if (M.ModelRegime == 0) t += "; <b>Training interval:</b> all available points before LBC; ";
      else if (M.ModelRegime == 1)
        t += "; <b>Training interval:</b> last " + std::to_string(M.ModelBars) + " price points before LBC; ";
      else if (M.ModelRegime == 2) t += "; <b>Training interval:</b> multiframe sm=" + smoothing;
      return t + "<b>Train:</b> train " + steps + " steps.";
    }
    case 1001: {
      std::string t = name;
      if (!s1.empty()) t += "<br>" + s1;
      if (!s2.empty()) t += "<br>" + s2;
      return t;
    }
    default: break;
  }
  std::string text = "***";
  // The special formats have returned by now, so this takes the remaining numbers from 2 up. A
  // model "abc" with 8 hidden units and regime 1 over 500 bars reads "abc ;h8;bi=500".
  if (Format >= 2) {
    text = name + s1 + s2 + " ;h" + hidden;
    if (M.ModelRegime == 1) text += ";bi=" + std::to_string(M.ModelBars);
    if (M.ModelRegime == 2) text += ";sm=" + smoothing;
  } else if (Format == 0 || Format == 1) {
    text = std::string{CodeRed, CodeBold} + name + s1 + s2 + std::string{CodeBlack};
    if (M.ModelRegime == 0) text += " (nn train all bars " + steps + " steps)";
    else if (M.ModelRegime == 1)
      text += " (nn train " + std::to_string(M.ModelBars) + " bars before LBC " + steps + " steps)";
    else if (M.ModelRegime == 2) text += " (nn multiframe sm=" + smoothing + " " + steps + " steps)";
    if (M.ModelKind == 0) text += " (" + hidden + " hidden; NN+LIN)";
    else if (M.ModelKind == 1) text += " (" + hidden + " hidden; NN)";
    else if (M.ModelKind == 2) text += " (" + hidden + " hidden; LIN)";
    if (Format == 1) text = WithoutCodes(text);
  }
  return text;
}

// An unknown kind gives an empty text. Plain removes the display codes but keeps the words.
std::string CriterionText(const BTCriterion& C, bool Plain) {
  const std::string on{CodeRed, CodeBold}, off{CodeBlack};
  std::string text;
  switch (C.CriterionKind) {
    case 0: text = on + "Correlation " + off + std::to_string(C.CriterionBars) + " bars after LBC"; break;
    case 1: text = on + "Next trade day" + off + " price movement"; break;
    case 2: text = on + "Coincidence " + off + std::to_string(C.CriterionBars) + " bars after LBC"; break;
    default: break;
  }
  return Plain ? WithoutCodes(text) : text;
}

// ---------------------------------------------------------------------------------------------
// The scenario

void TBack_Testing_Info::Clear() {
  // Only the lists, the description and the file name are emptied; the increment, shift, mode and
  // randomize settings survive.
  Models.clear();
  Criteria.clear();
  Outputs.clear();
  About.clear();
  ScenarioFile.clear();
}

bool TBack_Testing_Info::IsEmpty() const {
  // The product counts the results a run would hold: 2 models, 3 outputs, 4 increments and 2
  // criteria give 2 * 3 * (4 + 1) * 2 = 60. The added 1 is the pass at the starting cursor, so
  // zero increments is still a run. One empty list makes the product zero. The factors are widened
  // to 64 bits before they are multiplied.
  return int64_t{static_cast<int64_t>(Models.size())} * static_cast<int64_t>(Outputs.size()) *
             (int64_t{IncrementLBCTimes} + 1) * static_cast<int64_t>(Criteria.size()) ==
         0;
}

// A file that cannot be read and a field that cannot be used fail with different codes, and the
// second message quotes the whole offending line. Missing counts are read as 0, which gives empty
// lists rather than an error.
foundation::Outcome TBack_Testing_Info::LoadScenario(const std::string& FileName, prices::TTime_Set& Prices,
                                                     const foundation::TCorvaDoubleList& Times,
                                                     const foundation::SpectrumModelOptions& Spectrum,
                                                     const foundation::CompositeCriteria& Astro) {
  const foundation::TSpecIniFile ini(FileName);
  if (ini.ReadFailed())
    return foundation::Outcome::Fail(ScenarioUnreadable, "Cannot read the file " + FileName + ".");
  auto bad = [&](const std::string& Key, const std::string& Value, const std::string& Failed) {
    return foundation::Outcome::Fail(ScenarioBadField,
                                     Failed + " in the line " + Key + "=" + Value + " of " + FileName + ".");
  };
  // A scalar key: missing or no number keeps Current; a number outside Range refuses the file.
  auto scalar = [&](const char* Key, const char* Field, ScenarioFieldRange Range, int32_t Current,
                    int32_t& Value) -> foundation::Outcome {
    // Read as text rather than as an integer so that a missing or unreadable number can be told
    // from one out of range, and so that the message can quote it.
    const std::string text = ini.ReadString(Section, Key, "");
    int32_t n = 0;
    Value = Current;
    if (!foundation::ShortToInt(text, n)) return {};
    if (!Range.Admits(n)) return bad(Key, text, OutsideText(text, Field, Range));
    Value = n;
    return {};
  };
  std::vector<TBT_Model_Info> models;
  std::vector<BTCriterion> criteria;
  std::string failed;
  const int32_t modelCount = ini.ReadInteger(Section, "BT_InputL_Count", 0);
  for (int32_t n = 0; n < modelCount; ++n) {
    const std::string key = "BT_InputL_" + std::to_string(n);
    const std::string value = ini.ReadString(Section, key, "");
    TBT_Model_Info m;
    // A count larger than the numbered keys present refuses the file: the missing key reads as
    // empty text, and its regime field is then no integer.
    if (!ModelFromText(m, value, Spectrum, Astro, failed)) return bad(key, value, failed);
    models.push_back(std::move(m));
  }
  const int32_t criteriaCount = ini.ReadInteger(Section, "BT_Criteria_Count", 0);
  for (int32_t n = 0; n < criteriaCount; ++n) {
    const std::string key = "BT_Test_" + std::to_string(n);
    const std::string value = ini.ReadString(Section, key, "");
    BTCriterion c;
    if (!CriterionFromText(c, value, failed)) return bad(key, value, failed);
    criteria.push_back(c);
  }
  int32_t increments = 0, shift = 0, shiftMode = 0;
  // The present member is passed as the fallback, so an absent key keeps the setting already in
  // memory. The result goes to a local because a later key may still refuse the file.
  if (foundation::Outcome o = scalar("BT_IncrementLBCTimes", "increment LBC times", IncrementLBCTimesRange,
                                     IncrementLBCTimes, increments);
      !o)
    return o;
  if (foundation::Outcome o = scalar("BT_IncrimentShift", "shift LBC bars", IncrementShiftRange, IncrementShift, shift);
      !o)
    return o;
  if (foundation::Outcome o = scalar("BT_Normalize_LBC", "LBC shift mode", LBCShiftModeRange, LBCShiftMode, shiftMode);
      !o)
    return o;
  OutputList outputs;
  ReadOutputsSections(ini, Prices, Times, outputs);

  // From here on no step can refuse the file, so the members change together. A failure return
  // placed below this point would leave a mixed scenario.
  ScenarioFile = FileName;
  Outputs = std::move(outputs);
  Models = std::move(models);
  Criteria = std::move(criteria);
  IncrementLBCTimes = increments;
  IncrementShift = shift;
  RandomizeBeforeTraining = ini.ReadBool(Section, "BT_Randomize", RandomizeBeforeTraining != 0) ? 1 : 0;
  // The narrowing follows the check against LBCShiftModeRange above.
  LBCShiftMode = static_cast<uint8_t>(shiftMode);
  // Cleared first so that no line of the previous description remains when the file has none.
  About.clear();
  ini.ReadStrings(Section, "BT_Info_ABOUT", '~', About);
  return {};
}

// The scenario itself is not changed, so ScenarioFile keeps its old value even after saving under
// another name. A failure in the output sections returns before the options section is touched.
foundation::Outcome TBack_Testing_Info::SaveScenario(const std::string& FileName) const {
  foundation::TSpecIniFile ini(FileName);
  if (foundation::Outcome o = WriteOutputsSections(ini, Outputs); !o) return o;
  // Erasing the section drops numbered keys left from a longer list: after going from five models
  // to three, BT_InputL_3 and BT_InputL_4 would otherwise stay behind.
  ini.EraseSection(Section);
  ini.WriteInteger(Section, "BT_InputL_Count", static_cast<int32_t>(Models.size()));
  for (size_t n = 0; n < Models.size(); ++n)
    ini.WriteString(Section, "BT_InputL_" + std::to_string(n), ModelToText(Models[n]));
  ini.WriteInteger(Section, "BT_Criteria_Count", static_cast<int32_t>(Criteria.size()));
  for (size_t n = 0; n < Criteria.size(); ++n)
    ini.WriteString(Section, "BT_Test_" + std::to_string(n), CriterionToText(Criteria[n]));
  ini.WriteInteger(Section, "BT_IncrementLBCTimes", IncrementLBCTimes);
  // The key must keep the spelling LoadScenario uses. Since a missing scalar is no error there, a
  // change on one side would go unnoticed and the shift in the file would be ignored.
  ini.WriteInteger(Section, "BT_IncrimentShift", IncrementShift);
  ini.WriteBool(Section, "BT_Randomize", RandomizeBeforeTraining != 0);
  ini.WriteInteger(Section, "BT_Normalize_LBC", LBCShiftMode);
  ini.WriteStrings(Section, "BT_Info_ABOUT", '~', About);
  return ini.UpdateFile();
}

// Lists each missing file followed by a semicolon, once per model that names it. A name that leads
// out of Lib has no path and is listed as missing too.
std::string TBack_Testing_Info::MissingModelFiles() const {
  std::string text;
  for (const TBT_Model_Info& m : Models) {
    if (!NamesAFile(m)) continue;
    const std::optional<std::string> file = LibFile(m.ModelFile);
    if (file && std::filesystem::exists(platform::ResolvePath(*file))) continue;
    text += m.ModelFile + ";";
  }
  return foundation::CutToChars(text);
}

// Adds the longest criterion to the distance the cursor may travel. With criteria of 20 bars and
// next day, 4 increments and a constant shift of 20, this is 20 + 4 * 20 = 100; in the other modes
// each increment counts 9 bars, giving 56. The sum is taken in 64 bits and held at the int32
// limits, so large settings cannot wrap round.
int32_t TBack_Testing_Info::BarsNeeded() const {
  int64_t span = 0;
  for (const BTCriterion& c : Criteria) span = std::max<int64_t>(span, c.CriterionKind == 1 ? 1 : c.CriterionBars);
  const int64_t bars = span + int64_t{IncrementLBCTimes} * (LBCShiftMode == 0 ? IncrementShift : 9);
  return static_cast<int32_t>(std::clamp<int64_t>(bars, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Starts at 1, which already covers the next-day criterion and an empty list.
int32_t TBack_Testing_Info::MaxForecastBars() const {
  int32_t bars = 1;
  for (const BTCriterion& c : Criteria)
    if (c.CriterionKind == 0 || c.CriterionKind == 2) bars = std::max(bars, c.CriterionBars);
  return bars;
}

int32_t TBack_Testing_Info::StepsForCurrentModel() const {
  // The negative test must come first, because the cast would turn -1 into a huge index. A bad
  // index gives 0 steps.
  if (CurrentModel < 0 || static_cast<size_t>(CurrentModel) >= Models.size()) return 0;
  const TBT_Model_Info& m = Models[static_cast<size_t>(CurrentModel)];
  // The shorter retraining applies just to later passes of a constant shift without randomizing.
  // The first pass, a randomized net and a cursor placed by mode 1 or 2 take the full step count.
  if (CurrentIncrement == 0 || RandomizeBeforeTraining || LBCShiftMode == 1 || LBCShiftMode == 2)
    return m.TrainSteps;
  return m.RetrainSteps;
}

// Kinds 0 and 1 include the net; kind 2 is the linear model alone, as ModelInfoText words them.
bool TBack_Testing_Info::UsesNet() const {
  return std::any_of(Models.begin(), Models.end(),
                     [](const TBT_Model_Info& m) { return m.ModelKind == 0 || m.ModelKind == 1; });
}

// Multiplies inputs, training steps and hidden units: 500 inputs, 1000 steps and 8 units give
// 4,000,000. It is a relative size, not a time. For a file model the events list is loaded on each
// call to count its inputs, and one that cannot be loaded gives 0.
int64_t TBack_Testing_Info::ModelWorkEstimate(const TBT_Model_Info& M) const {
  int64_t inputs = 0;
  if (SameText(M.ModelFile, SpectralModelName)) {
    inputs = 320;
  } else if (SameText(M.ModelFile, AstroModelName) || SameText(M.ModelFile, CurrentModelName)) {
    inputs = 500;
  } else if (const std::optional<std::string> file = LibFile(M.ModelFile)) {
    models::TEvList list;
    if (list.LoadFromFile(*file, "")) inputs = list.Count();
  }
  // Saturating at each step keeps a very large model at the limit instead of wrapping to a small
  // or negative figure.
  return SaturatingProduct(SaturatingProduct(inputs, M.TrainSteps), M.HiddenUnits);
}

// The value lives in three places, and this keeps them equal. Setting ModelSmoothing alone would
// leave both option sets with the old cycles.
void TBack_Testing_Info::SetModelSmoothing(TBT_Model_Info& M, double X) {
  M.ModelSmoothing = X;
  M.RangeOptions.Cycles = X;
  M.TrainingOptions.CyclesToCompute = X;
}

// The bar count is mirrored in the spectrum options, so both change together.
void TBack_Testing_Info::SetModelBars(TBT_Model_Info& M, int32_t N) {
  M.ModelBars = N;
  M.RangeOptions.LastBars = N;
}

void TBack_Testing_Info::SetModelHidden(TBT_Model_Info& M, int32_t N) { M.HiddenUnits = N; }

}  // namespace neuralnet
