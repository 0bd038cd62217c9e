#include "chartdata/orb_file.h"

#include <algorithm>
#include <cmath>

#include "chartdata/ini_binder.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"

namespace chartdata {
namespace {

using astro::BuiltInAspectCount;
using astro::MaxAspectEntries;

constexpr int kNameChars = 10;
// Columns of the orb vectors kept in the orb file.
constexpr int kFileVectorColumns = 5;

std::string Num(int n) { return std::to_string(n); }

// Brings a count read from a file into the range the tables hold; a count outside it is
// answered with the warning.
int CheckedAspectCount(int n, const std::string& fileName, foundation::Outcome& warning) {
  const int kept = std::clamp(n, BuiltInAspectCount, MaxAspectEntries);
  if (kept != n)
    warning = foundation::Outcome::Fail(OrbCountOutOfRangeCode,
                                        "The orb file " + fileName + " defines " + Num(n) +
                                            " aspects; " + Num(kept) + " are used.");
  return kept;
}

foundation::Outcome BindOrbFile(IniBinder& io, const std::string& fileName, OrbSettings& s) {
  foundation::Outcome warning;
  astro::AspectDefinitionsRecord& d = s.Definitions;
  int32_t count = d.MaxNumAspects;
  io.Integer("OPTIONS", "MaxNumAspects", count, 24);
  if (io.Reading()) d.MaxNumAspects = CheckedAspectCount(count, fileName, warning);

  for (int k = BuiltInAspectCount + 1; k <= d.MaxNumAspects; ++k) {
    foundation::FontSpec& font = s.Fonts[k];
    io.Real("ADDITIONAL", "ADD_ORB" + Num(k), d.AspectTable[k].Angle, 0.0);
    io.String("ADDITIONAL", "ADD_NAME" + Num(k), d.AspectTable[k].Name, kNameChars,
              std::string());
    io.Integer("ADDITIONAL", "ADD_CH" + Num(k), font.Ch);
    io.Integer("ADDITIONAL", "ADD_COLOR" + Num(k), font.Color);
    if (io.Reading()) s.Glyphs[k] = static_cast<uint8_t>(font.Ch);
  }
  for (int k = 1; k <= d.MaxNumAspects; ++k)
    io.Bytes("GEO_ASPECTS", "ASPVector_" + Num(k), d.AspectOrbTable[k]);
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < kFileVectorColumns; ++i)
      io.Real("Natal_OrbV", "N_" + Num(r) + "_" + Num(i), s.Vectors.Natal[r][i]);
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < kFileVectorColumns; ++i)
      io.Real("Synastry_OrbV", "S_" + Num(r) + "_" + Num(i), s.Vectors.Synastry[r][i]);
  io.Real("GEO_ASPECTS", "DeclinationOrbis", s.DeclinationOrbis);
  return warning;
}

}  // namespace

OrbSettings OrbSettingsOf(const OptionRecords& Records) {
  OrbSettings s;
  s.Definitions = Records.Aspects;
  s.Fonts = Records.Glyphs.AspectFontSpecs;
  s.Glyphs = Records.Glyphs.AspectGlyph;
  s.Vectors = Records.Display.OrbVectors;
  s.DeclinationOrbis = Records.Calc.DeclinationOrbis;
  return s;
}

void ApplyOrbSettings(const OrbSettings& Settings, const OptionRecords& Records) {
  Records.Aspects = Settings.Definitions;
  Records.Glyphs.AspectFontSpecs = Settings.Fonts;
  Records.Glyphs.AspectGlyph = Settings.Glyphs;
  Records.Display.OrbVectors = Settings.Vectors;
  Records.Calc.DeclinationOrbis = Settings.DeclinationOrbis;
}

foundation::Outcome LoadOrbFile(const std::string& FileName, OrbSettings& Settings) {
  foundation::TSpecIniFile ini(FileName);
  IniBinder io(ini, IniBinder::Mode::Read);
  return BindOrbFile(io, FileName, Settings);
}

foundation::Outcome LoadOrbFile(const std::string& FileName, const OptionRecords& Records) {
  OrbSettings settings = OrbSettingsOf(Records);
  foundation::Outcome warning = LoadOrbFile(FileName, settings);
  ApplyOrbSettings(settings, Records);
  return warning;
}

foundation::Outcome SaveOrbFile(const std::string& FileName, const OrbSettings& Settings) {
  foundation::TSpecIniFile ini(FileName);
  IniBinder io(ini, IniBinder::Mode::Write);
  OrbSettings written = Settings;
  // Its outcome warns of a read count out of range, which writing never meets.
  (void)BindOrbFile(io, FileName, written);
  return io.Finish();
}

foundation::Outcome SaveOrbFile(const std::string& FileName, const OptionRecords& Records) {
  return SaveOrbFile(FileName, OrbSettingsOf(Records));
}

bool IsBuiltInAngle(double X) {
  for (int k = 1; k <= BuiltInAspectCount; ++k) {
    if (k == 19 || k == 20 || k == 22 || k == 23) continue;
    if (astro::DefaultAspectDefinition(k).Angle == X) return true;
  }
  return false;
}

uint8_t OrbToByte(double X, bool& Clamped) {
  double tenths = foundation::RoundEven(X * 10);
  if (!(tenths >= 0 && tenths <= 255)) {  // also catches NaN
    Clamped = true;
    tenths = tenths > 255 ? 255 : 0;
  }
  return static_cast<uint8_t>(tenths);
}

bool AppendAspect(OrbSettings& Settings, const astro::AspectDefinition& Definition,
                  const foundation::FontSpec& Font, double Orb, bool& Clamped) {
  astro::AspectDefinitionsRecord& d = Settings.Definitions;
  if (d.MaxNumAspects >= MaxAspectEntries) return false;
  const int k = ++d.MaxNumAspects;
  d.AspectTable[k] = {foundation::CutToChars(Definition.Name, kNameChars), Definition.Angle};
  Settings.Fonts[k] = Font;
  Settings.Glyphs[k] = static_cast<uint8_t>(Font.Ch);
  d.AspectOrbTable[k].fill(OrbToByte(Orb, Clamped));
  return true;
}

void MakeEquidistantAspects(OrbSettings& Settings, double Step) {
  int& count = Settings.Definitions.MaxNumAspects;
  count = BuiltInAspectCount;
  uint16_t glyph = 'A';
  for (int i = 1; Step * i < 180 && i <= 100 && count < MaxAspectEntries; ++i) {
    const double angle = Step * i;
    if (IsBuiltInAngle(angle)) continue;
    foundation::FontSpec font = Settings.Fonts[count + 1];
    font.Ch = glyph++;
    bool clamped = false;
    AppendAspect(Settings, {foundation::FormatGeneral(angle) + "°", angle}, font, 0, clamped);
  }
}

}  // namespace chartdata
