#pragma once
// The spelling of glyph texts in words (foundation/point_formula.h) takes the aspect names from
// the aspect definitions, which live in this layer.

#include <string>
#include <vector>

#include "astro/aspect_definitions.h"

namespace astro {

// The names of aspects 0..84 (entry 0 empty) as FormulaCodeToText and FormulaToText take them.
std::vector<std::string> AspectWords(const AspectDefinitionsRecord& Definitions);

}  // namespace astro
