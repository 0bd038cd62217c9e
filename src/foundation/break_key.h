#pragma once
// The program-wide break key: pressing x (X, or the Cyrillic letter on that key) in a window
// that honours it sets BreakKeyFlag; long operations and guided tours poll it and clear it.

#include <cstdint>

namespace foundation {

inline uint8_t BreakKeyFlag = 0;

// The characters of the break key: x, X and the Cyrillic letters on the same key.
constexpr bool IsBreakKey(char32_t c) {
  return c == U'x' || c == U'X' || c == U'\u0447' || c == U'\u0427';
}

}  // namespace foundation
