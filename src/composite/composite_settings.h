#pragma once
// The composite window's settings file: 28 option controls in section OPTIONS, one key per
// control named after it, and the analysed index in section INDEX. The same layout serves the
// window's defaults (Ini/QV_Composite_1.ini) and the composite components (Solutions/*.in1) that
// ready solutions load.
//
// The record holds the controls' values as the file stores them: check boxes as flags, lists as
// their item index (-1: none chosen), spin edits as integers within their bounds, numeric inputs
// as reals and the orbs as packed angles (D.MMSS: 7 degrees 30 minutes is 7.3). Reading starts
// from the record's current values, which stand for keys that are missing or not numbers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/outcome.h"
#include "prices/index_definition.h"

namespace foundation {
class TSpecIniFile;
}

namespace composite {

struct CompositeSettings {
  bool DrawIndex = false;       // CheckBox7 "Draw Index"
  bool DrawTarget = true;       // CheckBox6 "Draw Target"
  int32_t PenWidth = 2;         // SpinEdit1 "W", 1..7
  int32_t ZoneKind = -1;        // ComboBox7 active-zone kind
  bool ZonePoints = false;      // CheckBox10 "Points"
  bool ZoneAreas = false;       // CheckBox11 "AZ"
  int32_t SplitCount = 3;       // SpinEdit2 "Split on", 2..7
  bool Split = true;            // CheckBox1 "Split"
  bool Summary = true;          // CheckBox8 "Summary"
  bool ZonesCalculate = true;   // CheckBox9 predictable zones "Calculate"
  int32_t BasicInterval = 1;    // ComboBox11 "Use All Points" / "Depending on Period"
  double MemoryCycles = 12;     // NumInp8 "Cycles (stock market memory)"
  double OrbMain = 12;          // HEditMask1 packed angles, 0..90 or 0..180
  double OrbDecl = 7;           // HEditMask2
  double OrbLat = 1;            // HEditMask3
  double OrbMoon = 24;          // HEditMask4
  double OrbCircle = 15;        // HEditMask5 "Numeric Circle"
  double OrbMundo = 1;          // HEditMask6
  int32_t Accuracy = -1;        // ComboBox4 bin width item
  double TargetFactor = 0;      // NumInp3 the target's share of the astronomical period
  bool SmoothTarget = false;    // CheckBox17
  bool MidpointTwice = true;    // CheckBox13
  int32_t Alignment = -1;       // ComboBox9 "Min / Max", "0 / Max"
  bool Colored = true;          // CheckBox3 "Colored Style"
  int32_t MinSampleSize = 30;   // SpinEdit3, 5..1000
  double CriticalChi = 2.5;     // NumInp2 "Critical Chi Sq."
  int32_t ControlGroups = 20;   // SpinEdit4 "Amount of Control Groups", 1..30
  bool ZonesProjection = false; // CheckBox12 "Projection"
  // The analysed index: the close until a file says otherwise.
  prices::IndexDefinition AnalysedIndex = prices::QuantityDefinition(3);

  friend bool operator==(const CompositeSettings&, const CompositeSettings&) = default;
};

// How a key is stored and taken back.
enum class SettingsKeyKind : uint8_t { Check, Item, Spin, Real, Angle };

// One key of section OPTIONS: its name (the control's), its kind, the record's field and, for
// lists and spin edits, the range a value read must lie in (a list: 0..items - 1, or -1).
struct SettingsKey {
  const char* Key;
  SettingsKeyKind Kind;
  bool CompositeSettings::*Flag = nullptr;
  int32_t CompositeSettings::*Whole = nullptr;
  double CompositeSettings::*Real = nullptr;
  int32_t Lo = 0, Hi = 0;
};

// The 28 keys in the order they are written.
std::span<const SettingsKey> CompositeSettingsKeys();

inline constexpr const char* CompositeOptionsSection = "OPTIONS";
inline constexpr const char* CompositeIndexSection = "INDEX";

// Section OPTIONS and section INDEX of Ini from the record; other sections and keys stay.
void WriteCompositeSettings(foundation::TSpecIniFile& Ini, const CompositeSettings& Settings);
// The keys present over the record: a check box is set when its integer is not 0, a list index
// outside its list keeps the field, a spin edit's value is brought inside its bounds, a real
// with "," as its decimal point is taken; section INDEX over the record's index.
void ReadCompositeSettings(const foundation::TSpecIniFile& Ini, CompositeSettings& Settings);

// The file written (its folder made when missing); the ini layer's failure otherwise.
foundation::Outcome SaveCompositeSettings(const std::string& FileName, const CompositeSettings& Settings);
// False, with the record untouched, when the file is not there.
bool LoadCompositeSettings(const std::string& FileName, CompositeSettings& Settings);

// Ini/QV_Composite_1.ini of the program folder.
std::string DefaultCompositeSettingsFile();
// Where "Save as QV Component" writes a choice: the chosen file's name with ".in1", in the
// program's Solutions folder, wherever the choice was ("/tmp/my comp.txt" gives
// Solutions/my comp.in1).
std::string CompositeComponentFile(const std::string& Chosen);
// A component a script names: Solutions/Name for a bare file name; a name with a folder part
// is refused with its message.
foundation::Result<std::string> ScriptComponentFile(std::string_view Name);

}  // namespace composite
