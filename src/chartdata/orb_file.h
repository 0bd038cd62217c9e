#pragma once
// The orbs and aspects file (*.OR3, by default "Corvane.or3" in the program folder): the added
// aspects 25..MaxNumAspects with their names, angles, glyphs and colours, the orb table, columns
// 0..4 of the orb vectors and the declination orb. Also the edits of the aspect definitions that
// the Orbs dialog makes (adding aspects, the equidistant series), on the OrbSettings it edits.

#include <array>
#include <cstdint>
#include <string>

#include "astro/aspect_definitions.h"
#include "chartdata/option_arrays.h"
#include "foundation/glyphs.h"
#include "foundation/outcome.h"

namespace chartdata {

inline constexpr const char* DefaultOrbFileName = "Corvane.or3";
// The largest orb a cell of the orb table holds (a byte of tenths of a degree).
inline constexpr double MaxOrbDegrees = 25.5;

// Everything the orbs file and the Orbs dialog move: the aspect definitions (the count, the
// table and the orb table), the glyph fonts and glyphs of the aspects, the orb vectors and the
// declination orb. The program state keeps these in several records (OrbSettingsOf and
// ApplyOrbSettings move them).
struct OrbSettings {
  astro::AspectDefinitionsRecord Definitions;
  std::array<foundation::FontSpec, foundation::MaxAspects + 1> Fonts;
  std::array<uint8_t, foundation::MaxAspects + 1> Glyphs{};
  OrbVectorsRecord Vectors;
  double DeclinationOrbis = 0;
};
OrbSettings OrbSettingsOf(const OptionRecords& Records);
void ApplyOrbSettings(const OrbSettings& Settings, const OptionRecords& Records);

// Reads the file into the settings; a missing key keeps the value in memory (ADD_ORB and
// ADD_NAME default to 0 and empty). A count of aspects outside 24..84 is brought into that range
// and answered with OrbCountOutOfRangeCode and its warning, which the caller shows in a warning
// box captioned OrbFileCaption; the file is read all the same.
inline constexpr int OrbCountOutOfRangeCode = 1;
inline constexpr const char* OrbFileCaption = "Orbs";
foundation::Outcome LoadOrbFile(const std::string& FileName, OrbSettings& Settings);
foundation::Outcome LoadOrbFile(const std::string& FileName, const OptionRecords& Records);
// Writes the same keys; the file's other keys stay (so the keys of aspects beyond the current
// count survive). The failure when the file cannot be written.
foundation::Outcome SaveOrbFile(const std::string& FileName, const OrbSettings& Settings);
foundation::Outcome SaveOrbFile(const std::string& FileName, const OptionRecords& Records);

// True when X equals the angle of one of the built-in aspects 1..24 other than the special ones
// (19, 20, 22, 23).
bool IsBuiltInAngle(double X);

// An orb in degrees as the byte of the orb table: X × 10 rounded, held to 0..255. Clamped is set
// when X lay outside 0..25.5.
uint8_t OrbToByte(double X, bool& Clamped);

// Appends aspect MaxNumAspects + 1 (when the tables have room): its definition, its glyph font
// (the character also into the glyph table) and an orb row of Orb degrees. Clamped as in
// OrbToByte. False when all 84 entries are in use.
bool AppendAspect(OrbSettings& Settings, const astro::AspectDefinition& Definition,
                  const foundation::FontSpec& Font, double Orb, bool& Clamped);

// Replaces the added aspects by the multiples of Step below 180 that are no built-in angle
// (at most 100 of them), named by their value and "°", with the glyph characters 65, 66, ...
// and orb rows of zeros.
void MakeEquidistantAspects(OrbSettings& Settings, double Step);

}  // namespace chartdata
