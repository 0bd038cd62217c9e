#pragma once
// The one reversible scrambling of the program's protected stored text (the lines of sectioned
// files such as the town atlas, protected events files). It works on the stored bytes (after the
// code-page conversion on writing, before it on reading):
//   - bytes below 0x20 (line ends, the #1..#4 field separators, other control characters) stay;
//   - every other byte b at position i (counted from 0 where the caller starts: the start of a
//     line for line-wise files, the start of the file for whole files) becomes
//     0x20 + (b - 0x20 + Key(i)) mod 224, with Key(i) = (17 + 31 i) mod 224.
// So scrambled text keeps its line structure, equal characters look different at different
// places, and unscrambling subtracts the same key.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

inline constexpr uint8_t ScrambleKey(size_t position) {
  return static_cast<uint8_t>((17 + 31 * (position % 224)) % 224);
}

inline constexpr uint8_t ScrambleByte(uint8_t b, size_t position) {
  if (b < 0x20) return b;
  return static_cast<uint8_t>(0x20 + (b - 0x20 + ScrambleKey(position)) % 224);
}

inline constexpr uint8_t UnscrambleByte(uint8_t b, size_t position) {
  if (b < 0x20) return b;
  return static_cast<uint8_t>(0x20 + (b - 0x20 + 224 - ScrambleKey(position)) % 224);
}

// The bytes scrambled (unscrambled), the first byte taken at position first_position.
std::string ScrambleText(std::string_view bytes, size_t first_position = 0);
std::string UnscrambleText(std::string_view bytes, size_t first_position = 0);

}  // namespace foundation
