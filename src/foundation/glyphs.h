#pragma once
// The glyphs of objects, signs, aspects and houses in the symbol font "CorvaFont", the display
// settings (FontSpec) from which they are taken, and the names the object slots are spelt with.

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

// The initial FontSpec of each slot, sign and aspect.
FontSpec DefaultObjectFontSpec(int slot);
FontSpec DefaultSignFontSpec(int sign);
FontSpec DefaultAspectFontSpec(int aspect);

// The built-in names of the object slots (at most 14 characters each).
std::array<std::string, NumObjectSlots> DefaultObjectSlotNames();

// How objects, signs, aspects and houses are shown: one FontSpec per object slot, sign (index
// 1..12; 0 unused) and aspect (index 1..84; 0 unused), the glyph character codes built from them,
// and the word of each object slot. The font settings file fills the FontSpecs; a default record
// holds the defaults with its glyph tables built.
struct GlyphSettings {
  std::array<FontSpec, NumObjectSlots> ObjectFontSpecs;
  std::array<FontSpec, NumSigns + 1> SignFontSpecs;
  std::array<FontSpec, MaxAspects + 1> AspectFontSpecs;
  // Built by InitGlyphTables: objects 0..39, signs 1..12, houses 1..12 (the glyph of object slot
  // 17 + h), aspects 1..84.
  std::array<uint8_t, NumObjectSlots> ObjectGlyph{};
  std::array<uint8_t, NumSigns + 1> SignGlyph{};
  std::array<uint8_t, 13> HouseGlyph{};
  std::array<uint8_t, MaxAspects + 1> AspectGlyph{};
  // The object words of the glyph spelling and the object lists; they may be edited.
  std::array<std::string, NumObjectSlots> ObjectSlotNames = DefaultObjectSlotNames();

  GlyphSettings();
  // Puts the default FontSpecs back (the glyph tables stay until InitGlyphTables).
  void ResetFontSpecs();
  // Rebuilds the glyph tables from the FontSpecs.
  void InitGlyphTables();
};

// A glyph byte as UTF-8 text (the glyph's code point equals its character code).
std::string GlyphText(uint8_t ch);

}  // namespace foundation
