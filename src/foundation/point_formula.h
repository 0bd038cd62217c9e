#pragma once
// The point formula (the planetary picture of chart slot 34): sums and differences of object
// longitudes, fixed points of the zodiac and points that move uniformly from 2000 January 1;
// its evaluation, the objects it needs, its glyph text, and the spelling of glyph texts in words.
//
// A formula is a string of byte codes: 0..39 an object slot, 250 plus, 251 minus; 254 opens and
// closes a literal whose characters are the text of a packed D.MMSS number; 253 opens and closes
// a period term whose characters are the text of a packed D.MMSS rate in degrees per tropical
// year. Glyph texts are UTF-8 with every glyph byte c as the code point c (GlyphText).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/glyphs.h"
#include "foundation/object_set.h"

namespace foundation {

// A formula: one byte per code.
using PointFormula = std::string;

inline constexpr uint8_t FormulaPlus = 250;
inline constexpr uint8_t FormulaMinus = 251;
inline constexpr uint8_t FormulaPeriod = 253;
inline constexpr uint8_t FormulaLiteral = 254;

// A planetary-picture formula has at most this many codes.
inline constexpr size_t PlanetaryPictureMaxCodes = 50;
// The built-in formula: Sun plus Moon minus Mercury.
inline constexpr std::string_view DefaultPlanetaryPictureFormula{"\x00\xFA\x01\xFB\x02", 5};

// The planetary picture of chart slot 34: its formula and the objects the formula names (which
// the period of slot 34 and the chart computation's needs follow). Change it through
// SetPlanetaryPictureFormula, so that the two agree.
struct PlanetaryPictureRecord {
  PointFormula PlanetaryPictureFormula;
  ObjectSet PlanetaryPictureObjects;

  PlanetaryPictureRecord();
};
// Sets the formula (cut to 50 codes) and its objects.
void SetPlanetaryPictureFormula(PlanetaryPictureRecord& Picture, std::string_view codes);

// The formula's value over 40 positions at moment T, reduced into [0, 360). A missing position
// of an object it names, or an object code outside 0..39, gives MissingValue. A literal or
// period text that is not a number adds nothing.
double EvalPointFormula(std::string_view codes, std::span<const double, NumObjectSlots> positions,
                        double T);

// The object slots (0..39) named outside literal and period parts.
void FormulaObjects(std::string_view codes, ObjectSet& S);

// The formula as the editor shows it: objects as glyphs, "+" and "-", the numbers of literal and
// period parts as their characters (a period ends with " PERIOD").
void FormulaToGlyphs(std::string_view codes, std::string& S, const GlyphSettings& Glyphs);
// "+" for 250, "-" for 251, the object's glyph for a slot 0..39, else the code itself.
uint8_t FormulaCodeGlyph(uint8_t code, const GlyphSettings& Glyphs);

// The names aspect glyphs are spelt with, index 1..84 (the aspect definitions live above this
// layer, astro/formula_words.h gives them); without names aspect glyphs are not spelt.
using AspectNames = std::span<const std::string>;

// Spells one glyph character in words (object names of Glyphs, sign, aspect and house names, a
// few signs of the glyph texts); a character without a word stays itself.
void FormulaCodeToText(uint8_t Ch, std::string& S, const GlyphSettings& Glyphs,
                       AspectNames Aspects = {});
// FormulaCodeToText over every character of a glyph text, joined.
void FormulaToText(std::string_view glyphs, std::string& S, const GlyphSettings& Glyphs,
                   AspectNames Aspects = {});

// Word tables of FormulaCodeToText (the object names are GlyphSettings::ObjectSlotNames).
extern const std::array<const char*, NumSigns + 1> SignNames;  // index 1..12
struct HypotheticalPointName {
  uint8_t Glyph;
  const char* Name;
};
extern const std::array<HypotheticalPointName, 8> HypotheticalPointNames;

}  // namespace foundation
