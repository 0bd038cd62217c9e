/*
 * Default display settings come from constant tables, and the compact glyph tables are derived
 * from them. GlyphSettings first fills its FontSpecs, then copies their character codes into byte
 * tables that GlyphText can turn into UTF-8. Whoever changes a FontSpec later must call
 * InitGlyphTables again, or the byte tables keep the old codes.
 */
#include "foundation/glyphs.h"

#include "foundation/colour.h"

namespace foundation {
namespace {

// Indexed by object slot, in the same order as DefaultObjectSlotNames; reordering one without the
// other pairs names with the wrong glyphs.
constexpr uint16_t kObjectCh[NumObjectSlots] = {
    91,  95,  97,  99,  103, 106, 109, 111, 114, 119, 120, 122, 123, 124,
    125, 252, 248, 250, 132, 235, 236, 237, 238, 171, 139, 147, 149, 155,
    239, 240, 241, 242, 121, 160, 243, 255, 166, 126, 162, 161};
constexpr uint16_t kSignCh[NumSigns] = {165, 167, 170, 174, 177, 180,
                                        182, 184, 190, 191, 195, 198};
constexpr uint16_t kAspectCh[24] = {201, 204, 205, 207, 210, 211, 213, 215,
                                    216, 218, 219, 220, 223, 225, 226, 227,
                                    228, 229, 230, 231, 232, 233, 234, 215};


FontSpec Glyph(uint16_t ch, uint16_t size, uint8_t style = 0, int32_t color = 0) {
  FontSpec f;
  f.Ch = ch;
  f.Size = size;
  f.Style = style;
  f.Color = color;
  return f;
}

// Sign colours by element: fire, earth, air, water.
constexpr int32_t kElementColor[4] = {Rgb(145, 0, 0), Rgb(0, 0, 0), Rgb(0, 0, 128),
                                      Rgb(0, 128, 0)};

}  // namespace

FontSpec DefaultObjectFontSpec(int slot) {
  if (slot < 0 || slot >= NumObjectSlots) return Glyph(0, 20);
  if (slot == 0) return Glyph(kObjectCh[0], 34, 0, Rgb(255, 144, 0));
  if (slot <= 9) return Glyph(kObjectCh[slot], slot == 3 ? 30 : 27);
  return Glyph(kObjectCh[slot], 20);
}

FontSpec DefaultSignFontSpec(int sign) {
  if (sign < 1 || sign > NumSigns) return Glyph(0, 20);
  // Signs count from 1 and the elements repeat every four: sign 6 takes kSignCh[5] and colour (6 -
  // 1) % 4 = 1, earth.
  return Glyph(kSignCh[sign - 1], 20, 0, kElementColor[(sign - 1) % 4]);
}

FontSpec DefaultAspectFontSpec(int aspect) {
  constexpr uint8_t kBold = 1;
  if (aspect >= 1 && aspect <= 24) return Glyph(kAspectCh[aspect - 1], 20, kBold);
  // Aspects past the 24 tabled ones share the first aspect's glyph, 201, told apart from it by
  // red.
  if (aspect >= 25 && aspect <= MaxAspects) return Glyph(201, 20, kBold, Rgb(255, 0, 0));
  return Glyph(0, 20, kBold);
}

std::array<std::string, NumObjectSlots> DefaultObjectSlotNames() {
  return {
      "Солнце",      "Луна",         "Меркурий",     "Венера",      "Марс",
      "Юпитер",      "Сатурн",       "Уран",         "Нептун",      "Плутон",
      "Хирон",       "Церера",       "Юнона",        "Паллада",     "Веста",
      "Затмение-",   "Затмение+",    "Лунация",      "ASC",         "2-Дом",
      "3- Дом",      "IC",           "5- Дом",       "6- Дом",      "DSC",
      "8- Дом",      "9- Дом",       "MC",           "11- Дом",     "12- Дом",
      "Восх Узел",   "Нисх Узел",    "Белая Луна ",  "Черная Луна ", "Фигура",
      "Тчк Фортуны", "Крест Судьбы", "Прозерпина ",  "Ep",          "Vx",
  };
}

GlyphSettings::GlyphSettings() {
  // The order matters, since the glyph tables are copied from the FontSpecs.
  ResetFontSpecs();
  InitGlyphTables();
}

void GlyphSettings::ResetFontSpecs() {
  for (int i = 0; i < NumObjectSlots; ++i) ObjectFontSpecs[i] = DefaultObjectFontSpec(i);
  // Entry 0 is out of range for signs and aspects, so it gets the fallback spec with character 0.
  for (int i = 0; i <= NumSigns; ++i) SignFontSpecs[i] = DefaultSignFontSpec(i);
  for (int i = 0; i <= MaxAspects; ++i) AspectFontSpecs[i] = DefaultAspectFontSpec(i);
}

void GlyphSettings::InitGlyphTables() {
  // The cast keeps only the low byte of Ch, so codes must stay within 0..255.
  for (int i = 0; i < NumObjectSlots; ++i) ObjectGlyph[i] = static_cast<uint8_t>(ObjectFontSpecs[i].Ch);
  for (int i = 1; i <= NumSigns; ++i) SignGlyph[i] = static_cast<uint8_t>(SignFontSpecs[i].Ch);
  // Needs ObjectGlyph already filled by the loop above. House 1 takes slot 18 (ASC), house 10 slot
  // 27 (MC).
  for (int h = 1; h <= 12; ++h) HouseGlyph[h] = ObjectGlyph[17 + h];
  for (int i = 1; i <= MaxAspects; ++i) AspectGlyph[i] = static_cast<uint8_t>(AspectFontSpecs[i].Ch);
}

std::string GlyphText(uint8_t ch) {
  // Codes below 0x80 are one byte in UTF-8, the rest two: 201 (0xC9) becomes 0xC3 0x89.
  if (ch < 0x80) return std::string(1, static_cast<char>(ch));
  std::string s;
  s += static_cast<char>(0xC0 | (ch >> 6));
  s += static_cast<char>(0x80 | (ch & 0x3F));
  return s;
}

}  // namespace foundation
