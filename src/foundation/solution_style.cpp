/*
 * Converts a solution style to one line of text and back, and stores that line in the settings
 * file. AllOptionsToText joins the name, the inputs and the texts of four sub-records;
 * AllOptionsFromText resets the record and then hands each part to the matching reader. A field is
 * known only by its position, so each writer and its reader must list the fields in the same
 * order. Defaults come from DefaultStyle, which makes short or damaged text usable. Loading from
 * the settings file and from a style file both end in AllOptionsFromText.
 */
#include "foundation/solution_style.h"

#include <cmath>

#include "foundation/line_reader.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/text_toolbox.h"

namespace foundation {
namespace {

// These separators are part of the stored format: changing one would make styles already saved
// split in the wrong places.
constexpr char kSubField = '\x01';
constexpr char kPart = '\x02';
constexpr char kLine = '\x03';
constexpr const char* kSection = "QV_OPTIONS_NEW";
constexpr const char* kKey = "INI_STR";
constexpr int kMaxObjectMemberWritten = 200;
constexpr size_t kMaxStyleLineChars = 1 << 20;

CharSet OneChar(char c) { return CharSet(std::string_view(&c, 1)); }

// The separator is left out only while s is empty. The writers start with a number, so a later
// field gets its separator even when the field itself is empty.
void Join(std::string& s, const std::string& field, char sep) {
  if (!s.empty()) s += sep;
  s += field;
}

// The fields of S between Sep characters, empty ones included, so every field keeps its place.
std::vector<std::string_view> Fields(std::string_view s, char sep) {
  // The views point into s, so its text must outlive them. Two separators in a row give an empty
  // field between them, a separator at the end gives a last empty field, and an empty s gives one
  // empty field.
  std::vector<std::string_view> fields;
  size_t begin = 0;
  while (true) {
    const size_t end = s.find(sep, begin);
    fields.push_back(s.substr(begin, end == std::string_view::npos ? s.npos : end - begin));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return fields;
}

// Counts from 1. A position past the end gives an empty view, so text with too few fields reads
// like text with empty ones.
std::string_view FieldAt(const std::vector<std::string_view>& fields, size_t k) {
  return k >= 1 && k <= fields.size() ? fields[k - 1] : std::string_view();
}

std::string ObjectsText(const ObjectSet& s) {
  std::string text;
  // Each member is followed by a star, so the set {0, 2, 3} becomes "0*2*3*". Members above the
  // limit are not written.
  for (int i = 0; i <= kMaxObjectMemberWritten; ++i)
    if (s.Contains(i)) text += std::to_string(i) + "*";
  return text;
}

ObjectSet ObjectsFromText(std::string_view text, const ObjectSet& Default) {
  const CharSet delims("*;");
  // Words that are not numbers or lie outside 0..MaxMember are skipped one by one, so "2*x*5*"
  // still gives {2, 5}. Default is returned only when no word was usable.
  ObjectSet s;
  const int32_t words = WordCountStr(text, delims);
  for (int32_t k = 1; k <= words; ++k) {
    int32_t n = 0;
    if (ShortToInt(ExtractWordStr(k, text, delims), n) && n >= 0 && n <= ObjectSet::MaxMember)
      s.Include(n);
  }
  return s.IsEmpty() ? Default : s;
}

}  // namespace

// The readers below take their fallback values from this record, so changing a member initialiser
// in the header also changes what a missing field is read as.
const T_QV_All_Options DefaultStyle{};

void ResetAllOptions(T_QV_All_Options& Options) { Options = DefaultStyle; }

// ---------------------------------------------------------------------------------------------
// Sub-records

std::string CompositeCriteriaToText(const CompositeCriteria& c) {
  std::string s = std::to_string(c.Algorithm);
  Join(s, RealToTextExact(c.CyclesToCompute), kSubField);
  Join(s, std::to_string(c.Overtones), kSubField);
  Join(s, std::to_string(c.MinimalOvertone), kSubField);
  Join(s, RealToTextExact(c.CyclesToVerify), kSubField);
  Join(s, RealToTextExact(c.CriticalCorrelation), kSubField);
  Join(s, std::to_string(c.VerificationIntervals), kSubField);
  s += kSubField;
  s += ObjectsText(c.InvolvedObjects);
  Join(s, RealToTextExact(c.Orb), kSubField);
  Join(s, RealToTextExact(c.OrbSunMercuryVenus), kSubField);
  Join(s, RealToTextExact(c.OrbMoon), kSubField);
  return s;
}

void CompositeCriteriaFromText(CompositeCriteria& c, std::string_view S) {
  c = DefaultStyle.AstroCriteria;
  // Split with Fields rather than by words because the objects field may be empty. It must still
  // count as field 8, or the three orbs after it would each be read one place too early.
  const auto f = Fields(S, kSubField);
  c.Algorithm = static_cast<uint8_t>(StrToIntDef(FieldAt(f, 1), c.Algorithm));
  c.CyclesToCompute = StrToRealDef(FieldAt(f, 2), c.CyclesToCompute);
  c.Overtones = StrToIntDef(FieldAt(f, 3), c.Overtones);
  c.MinimalOvertone = StrToIntDef(FieldAt(f, 4), c.MinimalOvertone);
  c.CyclesToVerify = StrToRealDef(FieldAt(f, 5), c.CyclesToVerify);
  c.CriticalCorrelation = StrToRealDef(FieldAt(f, 6), c.CriticalCorrelation);
  c.VerificationIntervals = StrToIntDef(FieldAt(f, 7), c.VerificationIntervals);
  c.InvolvedObjects = ObjectsFromText(FieldAt(f, 8), c.InvolvedObjects);
  c.Orb = StrToRealDef(FieldAt(f, 9), c.Orb);
  c.OrbSunMercuryVenus = StrToRealDef(FieldAt(f, 10), c.OrbSunMercuryVenus);
  c.OrbMoon = StrToRealDef(FieldAt(f, 11), c.OrbMoon);
}

std::string CompositeCriteriaSummary(const CompositeCriteria& c) {
  std::string s;
  // For any other algorithm the summary starts with the blank before "verify".
  if (c.Algorithm == 1) s = "sm=" + FormatFixed(c.CyclesToCompute) + ";";
  s += " verify=" + std::to_string(c.VerificationIntervals) + " int " +
       FormatFixed(c.CyclesToVerify) + " cycl.;r=" + FormatFixed(c.CriticalCorrelation) +
       "; ov=" + std::to_string(c.Overtones) + " ;min=" + std::to_string(c.MinimalOvertone);
  return s;
}

std::string TrainingRegimeToText(const TrainingRegimeRecord& r) {
  std::string s = std::to_string(r.Kind);
  Join(s, std::to_string(r.Bars), kSubField);
  Join(s, RealToTextExact(r.StockMarketMemory), kSubField);
  Join(s, std::to_string(r.HiddenUnits), kSubField);
  return s;
}

void TrainingRegimeFromText(TrainingRegimeRecord& r, std::string_view S) {
  // There is no reset here, unlike in the other two sub-record readers: a missing field keeps what
  // r already holds. AllOptionsFromText resets the whole style first, so there that value is the
  // default.
  const CharSet delims = OneChar(kSubField);
  auto word = [&](int k) { return ExtractWordStr(k, S, delims); };
  r.Kind = StrToIntDef(word(1), r.Kind);
  r.Bars = StrToIntDef(word(2), r.Bars);
  r.StockMarketMemory = StrToRealDef(word(3), r.StockMarketMemory);
  r.HiddenUnits = StrToIntDef(word(4), r.HiddenUnits);
}

std::string SpectrumModelToText(const SpectrumModelOptions& o) {
  std::string s = std::to_string(o.BasicIntervalMode);
  Join(s, std::to_string(o.LastBars), kSubField);
  Join(s, RealToTextExact(o.Cycles), kSubField);
  Join(s, std::to_string(o.Overtones), kSubField);
  Join(s, std::to_string(o.MinimalOvertone), kSubField);
  Join(s, std::to_string(o.MinimalPeriod), kSubField);
  Join(s, std::to_string(o.MetricChoice), kSubField);
  // From here the order differs from the struct's: WaveletCycles is field 8, CriticalPeriod 9 and
  // the metric 10. The metric's own fields are joined by #4, so its text stays one field when
  // split at #1.
  Join(s, std::to_string(o.WaveletCycles), kSubField);
  Join(s, std::to_string(o.CriticalPeriod), kSubField);
  Join(s, MetricOptionsToText(o.Metric), kSubField);
  return s;
}

void SpectrumModelFromText(SpectrumModelOptions& o, std::string_view S) {
  o = DefaultStyle.SpectrumModel;
  const CharSet delims = OneChar(kSubField);
  auto word = [&](int k) { return ExtractWordStr(k, S, delims); };
  o.BasicIntervalMode = StrToIntDef(word(1), o.BasicIntervalMode);
  o.LastBars = StrToIntDef(word(2), o.LastBars);
  o.Cycles = StrToRealDef(word(3), o.Cycles);
  o.Overtones = StrToIntDef(word(4), o.Overtones);
  o.MinimalOvertone = StrToIntDef(word(5), o.MinimalOvertone);
  o.MinimalPeriod = StrToIntDef(word(6), o.MinimalPeriod);
  o.MetricChoice = StrToIntDef(word(7), o.MetricChoice);
  o.WaveletCycles = StrToIntDef(word(8), 0);
  o.CriticalPeriod = StrToIntDef(word(9), o.CriticalPeriod);
  MetricOptionsFromText(o.Metric, word(10));
}

std::string SpectrumModelSummary(const SpectrumModelOptions& o, const GlyphSettings& Glyphs) {
  std::string s;
  switch (o.BasicIntervalMode) {
    case 0:
      s = "all bars";
      break;
    case 1:
      s = "sm=" + FormatFixed(o.Cycles);
      break;
    case 2:
      s = "last " + std::to_string(o.LastBars) + " bars";
      break;
    default:
      break;
  }
  // Choice 0 adds nothing. Mode 2 with LastBars 500, choice 1, default overtones and WaveletCycles
  // 3 reads "last 500 bars;metric bar;ov=12;min=7;w cycles=3".
  if (o.MetricChoice == 1)
    s += ";metric bar";
  else if (o.MetricChoice == 2)
    s += ";metric " + MetricOptionsCaption(o.Metric, Glyphs);
  s += ";ov=" + std::to_string(o.Overtones) + ";min=" + std::to_string(o.MinimalOvertone);
  if (o.WaveletCycles != 0) s += ";w cycles=" + std::to_string(o.WaveletCycles);
  return s;
}

// ---------------------------------------------------------------------------------------------
// The whole style

std::string AllOptionsToText(const T_QV_All_Options& o) {
  std::string name = DelCharSetStr(o.StyleName, CharSet("\x01\x02\x03"));
  // The name loses all three separators, but the inputs keep #3, which ends each of their lines. A
  // #1 or #2 left in would disturb the splitting on reading.
  std::string inputs = DelCharSetStr(o.Inputs, CharSet("\x01\x02"));
  std::string s = StrOrBlank(name);
  s += kPart;
  s += StrOrBlank(inputs);
  s += kPart;
  s += CompositeCriteriaToText(o.AstroCriteria);
  s += kPart;
  s += TrainingRegimeToText(o.AstroTraining);
  s += kPart;
  s += SpectrumModelToText(o.SpectrumModel);
  s += kPart;
  s += TrainingRegimeToText(o.SpectrumTraining);
  return s;
}

void AllOptionsFromText(T_QV_All_Options& o, std::string_view S) {
  ResetAllOptions(o);
  const CharSet delims = OneChar(kPart);
  auto part = [&](int k) { return ExtractWordStr(k, S, delims); };
  const std::string name = part(1);
  // The limit counts characters, not bytes. It is applied on reading only; AllOptionsToText writes
  // the name at whatever length it has.
  if (name != " ") o.StyleName = CutToChars(name, StyleNameMaxChars);
  const std::string inputs = part(2);
  if (inputs != " ") o.Inputs = inputs;
  // Text that stops early leaves the later sub-records at the defaults set above: with four parts,
  // both spectrum records stay untouched.
  const int32_t parts = WordCountStr(S, delims);
  if (parts >= 3) CompositeCriteriaFromText(o.AstroCriteria, part(3));
  if (parts >= 4) TrainingRegimeFromText(o.AstroTraining, part(4));
  if (parts >= 5) SpectrumModelFromText(o.SpectrumModel, part(5));
  if (parts >= 6) TrainingRegimeFromText(o.SpectrumTraining, part(6));
}

void AllOptionsInputsToStrings(const T_QV_All_Options& o, std::vector<std::string>& Lines) {
  Lines.clear();
  const CharSet delims = OneChar(kLine);
  const int32_t n = WordCountStr(o.Inputs, delims);
  for (int32_t k = 1; k <= n; ++k) Lines.push_back(ExtractWordStr(k, o.Inputs, delims));
}

void AllOptionsInputsFromStrings(T_QV_All_Options& o, const std::vector<std::string>& Lines) {
  o.Inputs.clear();
  for (const std::string& line : Lines) {
    // Here #3 is removed too, since inside a line it would split that line in two on the way back.
    // The lines "A" and "B" become A#3B#3.
    o.Inputs += DelCharSetStr(line, CharSet("\x01\x02\x03"));
    o.Inputs += kLine;
  }
}

// ---------------------------------------------------------------------------------------------
// Settings file

std::string ProjectionOptionsFile() { return ProgramFolder(IniFolder) + "QV_V1B.ini"; }

Outcome SaveAllOptions(const T_QV_All_Options& Options) {
  TSpecIniFile ini(ProjectionOptionsFile());
  // The style is a single value under one key, so it is replaced as a whole. The result comes from
  // UpdateFile, and a caller that drops it will not learn of a failed save.
  ini.WriteString(kSection, kKey, AllOptionsToText(Options));
  return ini.UpdateFile();
}

void LoadAllOptions(T_QV_All_Options& Options) {
  ResetAllOptions(Options);
  const TSpecIniFile ini(ProjectionOptionsFile());
  AllOptionsFromText(Options, ini.ReadString(kSection, kKey, ""));
}

void LoadAllOptionsFromFile(T_QV_All_Options& Options, const std::string& FileName) {
  ResetAllOptions(Options);
  LineStreamReader reader;
  // The reset comes before this test, so a file that cannot be opened leaves the full defaults,
  // name included, and not the style Options held before.
  if (!LineStreamOpen(reader, FileName)) return;
  std::string line;
  LineStreamReadLn(reader, line, kMaxStyleLineChars);
  AllOptionsFromText(Options, line);
}

}  // namespace foundation
