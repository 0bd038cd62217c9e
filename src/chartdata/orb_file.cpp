#include "chartdata/orb_file.h"

#include <algorithm>
#include <cmath>

#include "astro/calc_options.h"
#include "chartdata/ini_binder.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"

namespace chartdata {
namespace {

using astro::AspectTable;
using astro::BuiltInAspectCount;
using astro::MaxAspectEntries;
using foundation::MaxNumAspects;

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

foundation::Outcome BindOrbFile(IniBinder& io, const std::string& fileName) {
  foundation::Outcome warning;
  int32_t count = MaxNumAspects;
  io.Integer("OPTIONS", "MaxNumAspects", count, 24);
  if (io.Reading()) MaxNumAspects = CheckedAspectCount(count, fileName, warning);

  for (int k = BuiltInAspectCount + 1; k <= MaxNumAspects; ++k) {
    foundation::FontSpec& font = foundation::AspectFontSpecs[k];
    io.Real("ADDITIONAL", "ADD_ORB" + Num(k), AspectTable[k].Angle, 0.0);
    io.String("ADDITIONAL", "ADD_NAME" + Num(k), AspectTable[k].Name, kNameChars, std::string());
    io.Integer("ADDITIONAL", "ADD_CH" + Num(k), font.Ch);
    io.Integer("ADDITIONAL", "ADD_COLOR" + Num(k), font.Color);
    if (io.Reading()) foundation::AspectGlyph[k] = static_cast<uint8_t>(font.Ch);
  }
  for (int k = 1; k <= MaxNumAspects; ++k)
    io.Bytes("GEO_ASPECTS", "ASPVector_" + Num(k), astro::AspectOrbTable[k]);
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < kFileVectorColumns; ++i)
      io.Real("Natal_OrbV", "N_" + Num(r) + "_" + Num(i), OrbVectors.Natal[r][i]);
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < kFileVectorColumns; ++i)
      io.Real("Synastry_OrbV", "S_" + Num(r) + "_" + Num(i), OrbVectors.Synastry[r][i]);
  io.Real("GEO_ASPECTS", "DeclinationOrbis", astro::CalcOptions.DeclinationOrbis);
  return warning;
}

}  // namespace

foundation::Outcome LoadOrbFile(const std::string& FileName) {
  foundation::TSpecIniFile ini(FileName);
  IniBinder io(ini, IniBinder::Mode::Read);
  foundation::Outcome warning = BindOrbFile(io, FileName);
  astro::PublishAspectAngles();
  return warning;
}

foundation::Outcome SaveOrbFile(const std::string& FileName) {
  foundation::TSpecIniFile ini(FileName);
  IniBinder io(ini, IniBinder::Mode::Write);
  BindOrbFile(io, FileName);
  return io.Finish();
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

bool AppendAspect(const astro::AspectDefinition& Definition, const foundation::FontSpec& Font,
                  double Orb, astro::AspectOrbTableArray& Orbs, bool& Clamped) {
  if (MaxNumAspects >= MaxAspectEntries) return false;
  const int k = ++MaxNumAspects;
  AspectTable[k] = {foundation::CutToChars(Definition.Name, kNameChars), Definition.Angle};
  foundation::AspectFontSpecs[k] = Font;
  foundation::AspectGlyph[k] = static_cast<uint8_t>(Font.Ch);
  Orbs[k].fill(OrbToByte(Orb, Clamped));
  foundation::SetAspectAngle(k, Definition.Angle);
  return true;
}

void MakeEquidistantAspects(double Step, astro::AspectOrbTableArray& Orbs) {
  MaxNumAspects = BuiltInAspectCount;
  uint16_t glyph = 'A';
  for (int i = 1; Step * i < 180 && i <= 100 && MaxNumAspects < MaxAspectEntries; ++i) {
    const double angle = Step * i;
    if (IsBuiltInAngle(angle)) continue;
    foundation::FontSpec font = foundation::AspectFontSpecs[MaxNumAspects + 1];
    font.Ch = glyph++;
    bool clamped = false;
    AppendAspect({foundation::FormatGeneral(angle) + "°", angle}, font, 0, Orbs, clamped);
  }
}

OrbSettingsSnapshot CaptureOrbSettings() {
  OrbSettingsSnapshot s;
  s.MaxNumAspects = MaxNumAspects;
  s.Aspects = AspectTable;
  s.Fonts = foundation::AspectFontSpecs;
  s.Glyphs = foundation::AspectGlyph;
  s.ActiveAspects = astro::CalcOptions.Aspects_Set;
  s.Orbs = astro::AspectOrbTable;
  s.Vectors = OrbVectors;
  s.DeclinationOrbis = astro::CalcOptions.DeclinationOrbis;
  return s;
}

void RestoreOrbSettings(const OrbSettingsSnapshot& s) {
  MaxNumAspects = s.MaxNumAspects;
  AspectTable = s.Aspects;
  foundation::AspectFontSpecs = s.Fonts;
  foundation::AspectGlyph = s.Glyphs;
  astro::CalcOptions.Aspects_Set = s.ActiveAspects;
  astro::AspectOrbTable = s.Orbs;
  OrbVectors = s.Vectors;
  astro::CalcOptions.DeclinationOrbis = s.DeclinationOrbis;
  astro::PublishAspectAngles();
}

}  // namespace chartdata
