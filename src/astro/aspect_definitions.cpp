#include "astro/aspect_definitions.h"

#include "foundation/point_formula.h"
#include "foundation/time_scale.h"

namespace astro {
namespace {

const char* const kBuiltInNames[BuiltInAspectCount] = {
    "  0°", " 60°", " 90°", "120°", "180°", " 30°",        "150°",      " 45°",
    "135°", " 72°", " 36°", "144°", "108°", " 51°",        " 40°",      " 80°",
    " 20°", "100°", "Антис", "КонтрАнтис", " 18°", "Параллель", "КонтрПарал", "22.5°"};
constexpr double kBuiltInAngles[BuiltInAspectCount] = {
    0,  60, 90,  120, 180,  30,   150, 45,   135,  72,  36, 144,
    108, 51.428571, 40, 80, 20, 100, 1000, 2000, 18, 3000, 4000, 22.5};

AspectTableArray DefaultTable() {
  AspectTableArray t;
  for (int k = 1; k <= MaxAspectEntries; ++k) t[k] = DefaultAspectDefinition(k);
  return t;
}

AspectOrbTableArray DefaultOrbs() {
  AspectOrbTableArray t;
  for (AspectOrbRow& row : t) row.fill(20);
  return t;
}

}  // namespace

AspectDefinition DefaultAspectDefinition(int k) {
  if (k >= 1 && k <= BuiltInAspectCount) return {kBuiltInNames[k - 1], kBuiltInAngles[k - 1]};
  if (k > BuiltInAspectCount && k <= MaxAspectEntries) return {"  °", 0};
  return {};
}

AspectTableArray AspectTable = DefaultTable();
AspectOrbTableArray AspectOrbTable = DefaultOrbs();

void ResetAspectDefinitions() {
  foundation::MaxNumAspects = BuiltInAspectCount;
  AspectTable = DefaultTable();
  AspectOrbTable = DefaultOrbs();
  PublishAspectAngles();
}

void PublishAspectAngles() {
  for (int k = 1; k <= MaxAspectEntries; ++k) foundation::SetAspectAngle(k, AspectTable[k].Angle);
}

}  // namespace astro
