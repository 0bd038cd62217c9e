#pragma once
// The spelling of glyph texts in words (foundation/point_formula.h) takes the aspect names from
// the aspect definitions, which live in this layer; astro::InstallWindows registers AspectWord
// as the foundation's aspect name source.

#include <string>

namespace astro {

// The name of aspect 1..84 in AspectTable; empty outside.
std::string AspectWord(int aspect);

}  // namespace astro
