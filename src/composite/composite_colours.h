#pragma once
// CompositeColors: the eleven colours of the composite pictures (the ramps of the diagram's
// positive and negative columns, the special-point marks, the active-zone columns and the
// predictable-zones strip) and their file CompositeIni.ini in the program folder. The program
// state owns one record for the whole run; the colour legend edits it.
//
// Colours are blue-green-red values (red in the low byte), written in decimal.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/outcome.h"

namespace foundation {
class TDistribution;
}

namespace composite {

struct CompositeColors {
  int32_t CompositeMinHotColor = 0x770077;
  int32_t CompositeMaxHotColor = 0xFF10FF;
  int32_t CompositeMinColdColor = 0x007300;
  int32_t CompositeMaxColdColor = 0x00FF00;
  int32_t SpecPointsTopColor = 0x0000FF;
  int32_t SpecPointsBottomColor = 0xFF0000;
  int32_t ClusteringHighColor = 0x6566FF;
  int32_t ClusteringLowColor = 0xFF6666;
  int32_t PredictableZonesLowColor = 0xFFFFFF;
  int32_t PredictableZonesHighColor = 0x0000FF;
  int32_t InactiveZonesColor = 0xC0C0C0;

  friend bool operator==(const CompositeColors&, const CompositeColors&) = default;
};

// The settings with their keys in the file's order.
struct CompositeColorKey {
  const char* Key;
  int32_t CompositeColors::*Field;
};
const std::array<CompositeColorKey, 11>& CompositeColorKeys();

// "<program folder>/CompositeIni.ini".
std::string CompositeColorsFile();
// Each key of section "COLORS" over the record's current value; a missing file or key changes
// nothing.
void ReadCompositeColors(CompositeColors& Colors, const std::string& FileName = CompositeColorsFile());
// The eleven keys in order; the failure when the file cannot be written.
foundation::Outcome WriteCompositeColors(const CompositeColors& Colors,
                                         const std::string& FileName = CompositeColorsFile());

// The diagram colours on the composite (small and big positive, small and big negative), and the
// clustering colours on an active-zone distribution (their base colours stay).
void ApplyDiagramColors(const CompositeColors& Colors, foundation::TDistribution& Composite);
void ApplyClusteringColors(const CompositeColors& Colors, foundation::TDistribution& Zones);

}  // namespace composite
