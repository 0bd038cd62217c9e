#pragma once
// The window-scale option: windows derived from the scaling base windows open this many percent
// of their designed size. The options module sets it when it loads the system options
// (OPTIONS / Scale_Font_To); a change counts for windows created afterwards.

#include <cstdint>

namespace foundation {

inline uint8_t WindowScalePercent = 100;

// A designed length at scale percent: unchanged up to 100, else length × (percent + 1) div 100
// (so 101 % makes 400 pixels 408).
constexpr int ScaledLength(int length, int percent) {
  return percent > 100 ? length * (percent + 1) / 100 : length;
}

}  // namespace foundation
