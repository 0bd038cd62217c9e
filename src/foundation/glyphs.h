#pragma once
// The glyphs of objects, signs, aspects and houses in the symbol font "CorvaFont", and the
// display settings (FontSpec) from which they are taken.

#include <array>
#include <cstdint>
#include <string>

namespace foundation {

inline constexpr int NumObjectSlots = 40;
inline constexpr int NumSigns = 12;
inline constexpr int MaxAspects = 84;

// Display settings of one glyph.
struct FontSpec {
  uint16_t Ch = 0;            // character code of the glyph
  std::string Name = "CorvaFont";  // font face, at most 39 characters
  uint16_t Size = 12;
  uint8_t Style = 0;          // bit 0 bold, bit 1 italic
  int32_t Color = 0;
};

// The program's glyph settings: one per object slot, sign (index 1..12; 0 unused) and aspect
// (index 1..84; 0 unused). Loaded from the font settings file; start with the defaults.
extern std::array<FontSpec, NumObjectSlots> ObjectFontSpecs;
extern std::array<FontSpec, NumSigns + 1> SignFontSpecs;
extern std::array<FontSpec, MaxAspects + 1> AspectFontSpecs;

// The glyph character codes built from the FontSpecs by InitGlyphTables: objects 0..39,
// signs 1..12, houses 1..12 (the glyph of object slot 17 + h), aspects 1..84.
extern std::array<uint8_t, NumObjectSlots> ObjectGlyph;
extern std::array<uint8_t, NumSigns + 1> SignGlyph;
extern std::array<uint8_t, 13> HouseGlyph;
extern std::array<uint8_t, MaxAspects + 1> AspectGlyph;

// The initial FontSpec of each slot, sign and aspect.
FontSpec DefaultObjectFontSpec(int slot);
FontSpec DefaultSignFontSpec(int sign);
FontSpec DefaultAspectFontSpec(int aspect);

// Resets the FontSpecs to their defaults.
void ResetFontSpecs();
// Rebuilds the glyph tables from the FontSpecs.
void InitGlyphTables();

// A glyph byte as UTF-8 text (the glyph's code point equals its character code).
std::string GlyphText(uint8_t ch);

}  // namespace foundation
