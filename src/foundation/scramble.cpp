/*
 * Runs the header's byte functions over a copy of a whole text, adding first_position to each
 * index so that unscrambling with the same start restores the text.
 */
#include "foundation/scramble.h"

namespace foundation {

std::string ScrambleText(std::string_view bytes, size_t first_position) {
  std::string out(bytes);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char>(ScrambleByte(static_cast<uint8_t>(out[i]), first_position + i));
  return out;
}

std::string UnscrambleText(std::string_view bytes, size_t first_position) {
  std::string out(bytes);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char>(UnscrambleByte(static_cast<uint8_t>(out[i]), first_position + i));
  return out;
}

}  // namespace foundation
