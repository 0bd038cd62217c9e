#include "astro/aspect_definitions.h"

#include "foundation/time_scale.h"

namespace astro {
namespace {

const char* const kBuiltInNames[BuiltInAspectCount] = {
    "  0°", " 60°", " 90°", "120°", "180°", " 30°",        "150°",      " 45°",
    "135°", " 72°", " 36°", "144°", "108°", " 51°",        " 40°",      " 80°",
    " 20°", "100°", "Антис", "КонтрАнтис", " 18°", "Параллель", "КонтрПарал", "22.5°"};

}  // namespace

AspectDefinition DefaultAspectDefinition(int k) {
  if (k >= 1 && k <= BuiltInAspectCount)
    return {kBuiltInNames[k - 1], foundation::BuiltInAspectAngle(k)};
  if (k > BuiltInAspectCount && k <= MaxAspectEntries) return {"  °", 0};
  return {};
}

AspectDefinitionsRecord::AspectDefinitionsRecord() {
  for (int k = 1; k <= MaxAspectEntries; ++k) AspectTable[k] = DefaultAspectDefinition(k);
  for (AspectOrbRow& row : AspectOrbTable) row.fill(20);
}

}  // namespace astro
