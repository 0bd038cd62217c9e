/*
 * Evaluates point formulas, strings of one-byte codes, and turns them into object sets and
 * readable text. A code below NumObjectSlots outside number text stands for an object's position,
 * while literal and period codes open and close runs of number text. Display takes two steps:
 * FormulaToGlyphs turns codes into glyph text, and FormulaToText reads such text as UTF-8 and
 * spells out each glyph through FormulaCodeToText.
 */
#include "foundation/point_formula.h"

#include <algorithm>
#include <cmath>

#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "platform/codepage.h"

namespace foundation {
namespace {

// The open text of a literal or period part; a formula has at most 255 codes.
class PartText {
 public:
  // Characters beyond the buffer's 256 are dropped silently.
  void Append(char c) {
    if (size_ < sizeof(chars_)) chars_[size_++] = c;
  }
  std::string_view View() const { return std::string_view(chars_, size_); }
  void Clear() { size_ = 0; }

 private:
  char chars_[256];
  size_t size_ = 0;
};

// The value of a closed part in degrees; false when its text is not a number.
bool PartDegrees(const PartText& text, double& degrees) {
  double packed = 0;
  if (text.View().empty() || !TextToReal(text.View(), packed)) return false;
  degrees = DmsToDeg(packed);
  return true;
}

// Negative before the start of 2000, so a period part then works backwards; the epoch is computed
// once, on the first call.
double TropicalYearsSince2000(double T) {
  static const double kT2000 = DateToT(2000, 1, 1, 0);
  return (T - kT2000) / (TropicalYear * OneDay);
}

void AssignCut(std::string& S, const std::string& word, int max_chars) {
  S = CutToChars(word, max_chars);
}

}  // namespace

PlanetaryPictureRecord::PlanetaryPictureRecord() {
  SetPlanetaryPictureFormula(*this, DefaultPlanetaryPictureFormula);
}

const std::array<const char*, NumSigns + 1> SignNames = {
    "",     "Овен",    "Телец",   "Близнецы", "Рак",     "Лев",    "Дева",
    "Весы", "Скорпион", "Стрелец", "Козерог",  "Водолей", "Рыбы",
};

const std::array<HypotheticalPointName, 8> HypotheticalPointNames = {{
    {101, "Купидон"},
    {104, "Гадес"},
    {107, "Зевс"},
    {112, "Крон"},
    {163, "Аполлон"},
    {172, "Адмет"},
    {178, "Вулкан"},
    {189, "Посейдон"},
}};

// The objects are taken from the stored, shortened formula, so codes cut off at the limit do not
// count.
void SetPlanetaryPictureFormula(PlanetaryPictureRecord& Picture, std::string_view codes) {
  Picture.PlanetaryPictureFormula.assign(codes.substr(0, PlanetaryPictureMaxCodes));
  FormulaObjects(Picture.PlanetaryPictureFormula, Picture.PlanetaryPictureObjects);
}

double EvalPointFormula(std::string_view codes, std::span<const double, NumObjectSlots> positions,
                        double T) {
  double sum = 0;
  // The sign holds until the next sign code: object, minus, object, object subtracts both later
  // ones.
  double sign = 1;
  bool in_literal = false;
  bool in_period = false;
  PartText literal;
  PartText period;
  for (const char ch : codes) {
    const uint8_t c = static_cast<uint8_t>(ch);
    // Sign codes are tested before the open parts, so inside a literal they set the sign instead
    // of joining its text.
    if (c == FormulaPlus) {
      sign = 1;
    } else if (c == FormulaMinus) {
      sign = -1;
    } else if (c == FormulaLiteral) {
      in_literal = !in_literal;
      if (!in_literal) {
        double degrees = 0;
        if (PartDegrees(literal, degrees)) sum += degrees * sign;
        literal.Clear();
      }
    } else if (c == FormulaPeriod) {
      in_period = !in_period;
      if (!in_period) {
        double rate = 0;
        // The rate is in degrees per tropical year: 3 degrees, two years after the epoch, adds 6.
        if (PartDegrees(period, rate)) sum += rate * sign * TropicalYearsSince2000(T);
        period.Clear();
      }
    } else if (in_literal || in_period) {
      if (in_literal) literal.Append(ch);
      if (in_period) period.Append(ch);
    } else {
      // The range test must come first, as it guards the index; a single missing position makes
      // the whole result missing.
      if (c >= NumObjectSlots || IsMissing(positions[c])) return MissingValue;
      sum += sign * positions[c];
    }
  }
  // Brings the sum back to one circle, so 350 + 20 gives 10.
  return RealMod(360, sum);
}

void FormulaObjects(std::string_view codes, ObjectSet& S) {
  S.Clear();
  bool inside = false;
  for (const char ch : codes) {
    const uint8_t c = static_cast<uint8_t>(ch);
    if (c == FormulaLiteral || c == FormulaPeriod)
      inside = !inside;
    else if (!inside && c < NumObjectSlots)
      S.Include(c);
  }
}

// The sign codes are tested first and so win over an object slot; codes that are neither pass
// through unchanged.
uint8_t FormulaCodeGlyph(uint8_t code, const GlyphSettings& Glyphs) {
  if (code == FormulaPlus) return '+';
  if (code == FormulaMinus) return '-';
  if (code < NumObjectSlots) return Glyphs.ObjectGlyph[code];
  return code;
}

void FormulaToGlyphs(std::string_view codes, std::string& S, const GlyphSettings& Glyphs) {
  S.clear();
  bool inside = false;
  for (const char ch : codes) {
    const uint8_t c = static_cast<uint8_t>(ch);
    if (c == FormulaLiteral || c == FormulaPeriod) {
      // Written at the closing code, so the word follows its number: 12 between period codes reads
      // "12 PERIOD".
      if (c == FormulaPeriod && inside) S += " PERIOD";
      inside = !inside;
    } else if (!inside) {
      S += GlyphText(FormulaCodeGlyph(c, Glyphs));
    } else if (c == FormulaPlus) {
      S += '+';
    } else if (c == FormulaMinus) {
      S += '-';
    } else {
      S += GlyphText(c);
    }
  }
}

// Replaces S; the first matching table wins, so the order of the tests decides when a glyph occurs
// in several tables.
void FormulaCodeToText(uint8_t Ch, std::string& S, const GlyphSettings& Glyphs,
                       AspectNames Aspects) {
  if (Ch >= '0' && Ch <= '9') {
    S.assign(1, static_cast<char>(Ch));
    return;
  }
  // Capital letters skip the object glyphs but can still match a sign, aspect or house glyph
  // below.
  if (Ch < 'A' || Ch > 'Z') {
    for (int i = 0; i < NumObjectSlots; ++i)
      if (Glyphs.ObjectGlyph[i] == Ch) return AssignCut(S, Glyphs.ObjectSlotNames[i] + " ", 15);
  }
  for (int i = 1; i <= NumSigns; ++i)
    if (Glyphs.SignGlyph[i] == Ch) return AssignCut(S, std::string(SignNames[i]) + " ", 10);
  if (!Aspects.empty()) {
    // Index 0 is not used, and the shorter of table and names sets the end: five names check
    // glyphs 1 to 4.
    const int last = std::min<int>(MaxAspects, static_cast<int>(Aspects.size()) - 1);
    for (int i = 1; i <= last; ++i)
      if (Glyphs.AspectGlyph[i] == Ch) return AssignCut(S, Aspects[i] + " ", 11);
  }
  if (Ch == '@' || Ch == '?') {
    S.clear();
    return;
  }
  // The longest label, "H12 ", is exactly four characters and keeps its space.
  for (int i = 1; i <= 12; ++i)
    if (Glyphs.HouseGlyph[i] == Ch) return AssignCut(S, "H" + std::to_string(i) + " ", 4);
  switch (Ch) {
    case '<': S = "nat "; return;
    case '=': S = "p "; return;
    case '#': S = "Rx "; return;
    case 254: S = "* "; return;
    case 244:
    case 245: S = " "; return;
    case 247: S = "->"; return;
    case 246: S = " in "; return;
    case 200: S = "<->"; return;
    default: break;
  }
  for (const HypotheticalPointName& p : HypotheticalPointNames)
    if (p.Glyph == Ch) {
      S = std::string(p.Name) + " ";
      return;
    }
  S = GlyphText(Ch);
}

void FormulaToText(std::string_view glyphs, std::string& S, const GlyphSettings& Glyphs,
                   AspectNames Aspects) {
  S.clear();
  std::string word;
  size_t pos = 0;
  while (pos < glyphs.size()) {
    const char32_t cp = platform::NextUtf8CodePoint(glyphs, pos);
    // Only code points up to 0xFF fit a glyph byte; higher ones are copied as they are.
    if (cp <= 0xFF) {
      FormulaCodeToText(static_cast<uint8_t>(cp), word, Glyphs, Aspects);
      S += word;
    } else {
      platform::AppendUtf8(S, cp);
    }
  }
}

}  // namespace foundation
