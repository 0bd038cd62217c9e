/*
 * Moves the composite's colours between a CompositeColors record, an ini file and the
 * distributions painted with them. One table pairs each ini key with a pointer to a record member,
 * and reading and writing both loop over it, so a new colour needs one row here besides its
 * member. Two helpers then pass four of the colours, or two of them, to a distribution.
 */
#include "composite/composite_colours.h"

#include "foundation/distribution.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"

namespace composite {

namespace {
constexpr const char* Section = "COLORS";
}

// The key strings are the file format: a respelled key would no longer find the value in files
// already written, and the record's current colour would stand instead.
const std::array<CompositeColorKey, 11>& CompositeColorKeys() {
  static const std::array<CompositeColorKey, 11> keys = {{
      {"Composite_Min_Hot_Color", &CompositeColors::CompositeMinHotColor},
      {"Composite_Max_Hot_Color", &CompositeColors::CompositeMaxHotColor},
      {"Composite_Min_Cold_Color", &CompositeColors::CompositeMinColdColor},
      {"Composite_Max_Cold_Color", &CompositeColors::CompositeMaxColdColor},
      {"SpecPoints_Top_Color", &CompositeColors::SpecPointsTopColor},
      {"SpecPoints_Bottom_Color", &CompositeColors::SpecPointsBottomColor},
      {"SpecPoints_Cluseting_Probab_High", &CompositeColors::ClusteringHighColor},
      {"SpecPoints_Cluseting_Probab_Low", &CompositeColors::ClusteringLowColor},
      {"Predictable_Zones_Low", &CompositeColors::PredictableZonesLowColor},
      {"Predictable_Zones_High", &CompositeColors::PredictableZonesHighColor},
      {"Predictable_Zones_Inactive_Zones", &CompositeColors::InactiveZonesColor},
  }};
  return keys;
}

std::string CompositeColorsFile() { return foundation::ProgramFolder() + "CompositeIni.ini"; }

void ReadCompositeColors(CompositeColors& Colors, const std::string& FileName) {
  // The current member value is passed as the default, so the record must hold usable colours
  // before the call.
  const foundation::TSpecIniFile ini(FileName);
  for (const CompositeColorKey& k : CompositeColorKeys())
    Colors.*k.Field = ini.ReadInteger(Section, k.Key, Colors.*k.Field);
}

foundation::Outcome WriteCompositeColors(const CompositeColors& Colors, const std::string& FileName) {
  foundation::TSpecIniFile ini(FileName);
  for (const CompositeColorKey& k : CompositeColorKeys()) ini.WriteInteger(Section, k.Key, Colors.*k.Field);
  return ini.UpdateFile();
}

void ApplyDiagramColors(const CompositeColors& Colors, foundation::TDistribution& Composite) {
  Composite.SetColors(Colors.CompositeMinHotColor, Colors.CompositeMaxHotColor,
                      Colors.CompositeMinColdColor, Colors.CompositeMaxColdColor);
}

void ApplyClusteringColors(const CompositeColors& Colors, foundation::TDistribution& Zones) {
  // The slots run as in ApplyDiagramColors, so the high colour becomes the hot maximum and the low
  // one the cold maximum.
  Zones.SetColors(-1, Colors.ClusteringHighColor, -1, Colors.ClusteringLowColor);
}

}  // namespace composite
