#pragma once
// The program-wide break key: pressing x (X, or the Cyrillic letter on that key) in a window
// that honours it sets BreakKeyFlag; long operations and guided tours poll it and clear it.
// The flag is atomic, so the worker threads of a long computation may poll it too.

#include <atomic>
#include <cstdint>

namespace foundation {

extern std::atomic<uint8_t> BreakKeyFlag;

// The characters of the break key: x, X and the Cyrillic letters on the same key.
constexpr bool IsBreakKey(char32_t c) {
  return c == U'x' || c == U'X' || c == U'\u0447' || c == U'\u0427';
}

}  // namespace foundation
