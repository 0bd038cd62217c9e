#include "foundation/glyphs.h"

namespace foundation {
namespace {

constexpr uint16_t kObjectCh[NumObjectSlots] = {
    91,  95,  97,  99,  103, 106, 109, 111, 114, 119, 120, 122, 123, 124,
    125, 252, 248, 250, 132, 235, 236, 237, 238, 171, 139, 147, 149, 155,
    239, 240, 241, 242, 121, 160, 243, 255, 166, 126, 162, 161};
constexpr uint16_t kSignCh[NumSigns] = {165, 167, 170, 174, 177, 180,
                                        182, 184, 190, 191, 195, 198};
constexpr uint16_t kAspectCh[24] = {201, 204, 205, 207, 210, 211, 213, 215,
                                    216, 218, 219, 220, 223, 225, 226, 227,
                                    228, 229, 230, 231, 232, 233, 234, 215};

FontSpec WithCh(uint16_t ch) {
  FontSpec f;
  f.Ch = ch;
  return f;
}

struct Initialiser {
  Initialiser() {
    ResetFontSpecs();
    InitGlyphTables();
  }
};

}  // namespace

std::array<FontSpec, NumObjectSlots> ObjectFontSpecs;
std::array<FontSpec, NumSigns + 1> SignFontSpecs;
std::array<FontSpec, MaxAspects + 1> AspectFontSpecs;
std::array<uint8_t, NumObjectSlots> ObjectGlyph{};
std::array<uint8_t, NumSigns + 1> SignGlyph{};
std::array<uint8_t, 13> HouseGlyph{};
std::array<uint8_t, MaxAspects + 1> AspectGlyph{};

FontSpec DefaultObjectFontSpec(int slot) {
  return WithCh(slot >= 0 && slot < NumObjectSlots ? kObjectCh[slot] : 0);
}

FontSpec DefaultSignFontSpec(int sign) {
  return WithCh(sign >= 1 && sign <= NumSigns ? kSignCh[sign - 1] : 0);
}

FontSpec DefaultAspectFontSpec(int aspect) {
  if (aspect >= 1 && aspect <= 24) return WithCh(kAspectCh[aspect - 1]);
  return WithCh(aspect >= 25 && aspect <= MaxAspects ? 201 : 0);
}

void ResetFontSpecs() {
  for (int i = 0; i < NumObjectSlots; ++i) ObjectFontSpecs[i] = DefaultObjectFontSpec(i);
  for (int i = 0; i <= NumSigns; ++i) SignFontSpecs[i] = DefaultSignFontSpec(i);
  for (int i = 0; i <= MaxAspects; ++i) AspectFontSpecs[i] = DefaultAspectFontSpec(i);
}

void InitGlyphTables() {
  for (int i = 0; i < NumObjectSlots; ++i) ObjectGlyph[i] = static_cast<uint8_t>(ObjectFontSpecs[i].Ch);
  for (int i = 1; i <= NumSigns; ++i) SignGlyph[i] = static_cast<uint8_t>(SignFontSpecs[i].Ch);
  for (int h = 1; h <= 12; ++h) HouseGlyph[h] = ObjectGlyph[17 + h];
  for (int i = 1; i <= MaxAspects; ++i) AspectGlyph[i] = static_cast<uint8_t>(AspectFontSpecs[i].Ch);
}

std::string GlyphText(uint8_t ch) {
  if (ch < 0x80) return std::string(1, static_cast<char>(ch));
  std::string s;
  s += static_cast<char>(0xC0 | (ch >> 6));
  s += static_cast<char>(0x80 | (ch & 0x3F));
  return s;
}

static Initialiser initialiser;

}  // namespace foundation
