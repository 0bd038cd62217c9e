#pragma once
// What the neural-net road tests share: a criteria file as a user is given one.

#include <string>

#include "foundation/glyphs.h"

namespace nn_road {

// The Moon within 90 degrees of the Sun, and the constant, saved at Path; the path.
std::string WriteMoonSunCriteria(const std::string& Path, const foundation::GlyphSettings& Glyphs);

}  // namespace nn_road
