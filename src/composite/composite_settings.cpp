/*
 * A constant table ties each option key to one field of the settings record, and its kind picks
 * the pair of functions that write and read that field. Saving and loading both walk this table,
 * so a new option needs only a table entry, not code on each side. The index definition is handled
 * after the options, in its own section. The file-level functions wrap these walks with opening
 * the ini file and, when saving, flushing it; the last three only work out paths.
 */
#include "composite/composite_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "foundation/bare_file_name.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/text_toolbox.h"

namespace composite {

namespace {

using S = CompositeSettings;
using K = SettingsKeyKind;

// Each builder sets just the member pointer its kind uses and leaves the others null. The read and
// write functions dereference that pointer unchecked, so kind and pointer must match.
constexpr SettingsKey Check(const char* Key, bool S::*Field) { return {Key, K::Check, Field}; }
// A list of Items entries: an index 0..Items - 1, or -1 for none chosen.
constexpr SettingsKey Item(const char* Key, int32_t S::*Field, int32_t Items) {
  // Three items give the range -1..2, so a stored 2 is taken and a stored 3 is not.
  return {Key, K::Item, nullptr, Field, nullptr, -1, Items - 1};
}
constexpr SettingsKey Spin(const char* Key, int32_t S::*Field, int32_t Lo, int32_t Hi) {
  return {Key, K::Spin, nullptr, Field, nullptr, Lo, Hi};
}
// Lo and Hi stay 0 here because the real reader looks at no range; Kind is K::Angle for the orbs.
constexpr SettingsKey Real(const char* Key, double S::*Field, K Kind = K::Real) {
  return {Key, Kind, nullptr, nullptr, Field};
}

// The count is part of the type: more entries than 28 do not compile, while fewer would leave
// trailing entries with null keys that the loops would still visit. Table order is the order of
// writing.
constexpr std::array<SettingsKey, 28> Keys = {{
    Check("CheckBox7", &S::DrawIndex),
    Check("CheckBox6", &S::DrawTarget),
    Spin("SpinEdit1", &S::PenWidth, 1, 7),
    Item("ComboBox7", &S::ZoneKind, 3),
    Check("CheckBox10", &S::ZonePoints),
    Check("CheckBox11", &S::ZoneAreas),
    Spin("SpinEdit2", &S::SplitCount, 2, 7),
    Check("CheckBox1", &S::Split),
    Check("CheckBox8", &S::Summary),
    Check("CheckBox9", &S::ZonesCalculate),
    Item("ComboBox11", &S::BasicInterval, 2),
    Real("NumInp8", &S::MemoryCycles),
    Real("HEditMask1", &S::OrbMain, K::Angle),
    Real("HEditMask2", &S::OrbDecl, K::Angle),
    Real("HEditMask3", &S::OrbLat, K::Angle),
    Real("HEditMask4", &S::OrbMoon, K::Angle),
    Real("HEditMask5", &S::OrbCircle, K::Angle),
    Real("HEditMask6", &S::OrbMundo, K::Angle),
    Item("ComboBox4", &S::Accuracy, 11),
    Real("NumInp3", &S::TargetFactor),
    Check("CheckBox17", &S::SmoothTarget),
    Check("CheckBox13", &S::MidpointTwice),
    Item("ComboBox9", &S::Alignment, 2),
    Check("CheckBox3", &S::Colored),
    Spin("SpinEdit3", &S::MinSampleSize, 5, 1000),
    Real("NumInp2", &S::CriticalChi),
    Spin("SpinEdit4", &S::ControlGroups, 1, 30),
    Check("CheckBox12", &S::ZonesProjection),
}};

// How each kind of key is written and read back.
struct KindOps {
  // Both take the whole record and find their field through the key's member pointer, which lets
  // one function serve every key of its kind.
  void (*Write)(foundation::TSpecIniFile& Ini, const SettingsKey& Key, const S& Settings);
  void (*Read)(const foundation::TSpecIniFile& Ini, const SettingsKey& Key, S& Settings);
};

constexpr const char* Options = CompositeOptionsSection;

void WriteFlag(foundation::TSpecIniFile& Ini, const SettingsKey& Key, const S& Settings) {
  Ini.WriteBool(Options, Key.Key, Settings.*Key.Flag);
}
void ReadFlag(const foundation::TSpecIniFile& Ini, const SettingsKey& Key, S& Settings) {
  // The field's present value goes in as the default, so a missing key leaves it unchanged.
  Settings.*Key.Flag = Ini.ReadBool(Options, Key.Key, Settings.*Key.Flag);
}
void WriteWhole(foundation::TSpecIniFile& Ini, const SettingsKey& Key, const S& Settings) {
  Ini.WriteInteger(Options, Key.Key, Settings.*Key.Whole);
}
// An index that names no entry keeps the one chosen.
void ReadIndex(const foundation::TSpecIniFile& Ini, const SettingsKey& Key, S& Settings) {
  const int32_t v = Ini.ReadInteger(Options, Key.Key, Settings.*Key.Whole);
  // The test guards the assignment only; with the key missing, the field is at most assigned its
  // own value.
  if (v >= Key.Lo && v <= Key.Hi) Settings.*Key.Whole = v;
}
// A spin edit takes the nearer bound of a value outside them.
void ReadBounded(const foundation::TSpecIniFile& Ini, const SettingsKey& Key, S& Settings) {
  // The default passes through the clamp too, so a field already out of bounds is corrected even
  // when its key is missing. A pen width of 9 becomes 7, and 0 becomes 1.
  Settings.*Key.Whole = std::clamp(Ini.ReadInteger(Options, Key.Key, Settings.*Key.Whole), Key.Lo, Key.Hi);
}
void WriteReal(foundation::TSpecIniFile& Ini, const SettingsKey& Key, const S& Settings) {
  Ini.WriteReal(Options, Key.Key, Settings.*Key.Real);
}
// "inf" or "nan" in a file is no number a control can hold.
void ReadReal(const foundation::TSpecIniFile& Ini, const SettingsKey& Key, S& Settings) {
  double x = 0;
  const double v = Ini.ReadReal(Options, Key.Key, x, Settings.*Key.Real);
  if (std::isfinite(v)) Settings.*Key.Real = v;
}

// By SettingsKeyKind: Check, Item, Spin, Real, Angle (a packed angle is stored as a real).
constexpr std::array<KindOps, 5> Ops = {{
    {WriteFlag, ReadFlag},
    {WriteWhole, ReadIndex},
    {WriteWhole, ReadBounded},
    {WriteReal, ReadReal},
    {WriteReal, ReadReal},
}};

// The enum value is the index into Ops, so a reordered or added SettingsKeyKind needs the same
// change there.
const KindOps& OpsOf(const SettingsKey& Key) { return Ops[static_cast<size_t>(Key.Kind)]; }

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const SettingsKey> CompositeSettingsKeys() { return Keys; }

void WriteCompositeSettings(foundation::TSpecIniFile& Ini, const CompositeSettings& Settings) {
  for (const SettingsKey& k : Keys) OpsOf(k).Write(Ini, k, Settings);
  prices::WriteIndexDefinition(Ini, CompositeIndexSection, Settings.AnalysedIndex);
}

void ReadCompositeSettings(const foundation::TSpecIniFile& Ini, CompositeSettings& Settings) {
  for (const SettingsKey& k : Keys) OpsOf(k).Read(Ini, k, Settings);
  // A file without this section leaves the record's index alone, while its options have already
  // been read.
  if (Ini.SectionExists(CompositeIndexSection))
    prices::ReadIndexDefinition(Ini, CompositeIndexSection, Settings.AnalysedIndex);
}

foundation::Outcome SaveCompositeSettings(const std::string& FileName, const CompositeSettings& Settings) {
  std::error_code error;
  // The error code overload reports failure without throwing, and the code is not examined: the
  // caller learns of failure through UpdateFile's outcome.
  std::filesystem::create_directories(std::filesystem::path(FileName).parent_path(), error);
  foundation::TSpecIniFile ini(FileName);
  WriteCompositeSettings(ini, Settings);
  return ini.UpdateFile();
}

bool LoadCompositeSettings(const std::string& FileName, CompositeSettings& Settings) {
  std::error_code error;
  // A folder of that name, or a failed status query, also gives false. True means the file was
  // there, not that it held any of the keys.
  if (!std::filesystem::is_regular_file(FileName, error)) return false;
  const foundation::TSpecIniFile ini(FileName);
  ReadCompositeSettings(ini, Settings);
  return true;
}

std::string DefaultCompositeSettingsFile() {
  return foundation::ProgramFolder(foundation::IniFolder) + "QV_Composite_1.ini";
}

std::string CompositeComponentFile(const std::string& Chosen) {
  std::filesystem::path name = std::filesystem::path(Chosen).filename();
  // Just the last extension is replaced: "a.b.txt" gives "a.b.in1", and a name without one gets
  // ".in1" appended.
  name.replace_extension(".in1");
  return foundation::ProgramFolder(foundation::SolutionsFolder) + name.string();
}

// The name goes through TrimShort before the folder check. Unlike CompositeComponentFile, which
// drops a folder part, this passes the name on whole, so the check can refuse it.
foundation::Result<std::string> ScriptComponentFile(std::string_view Name) {
  return foundation::FileInFolder(foundation::ProgramFolder(foundation::SolutionsFolder),
                                  foundation::TrimShort(Name));
}

}  // namespace composite
