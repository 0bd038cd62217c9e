#pragma once
// The spelling of glyph texts in words (foundation/point_formula.h) takes the aspect names from
// the aspect definitions, which live in this layer.

namespace astro {

// Makes FormulaCodeToText name aspect glyphs after AspectTable. Called once at start-up.
void InstallAspectWordSource();

}  // namespace astro
