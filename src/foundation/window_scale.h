#pragma once
// The window-scale option (the system options' WindowScalePercent, key Scale_Font_To): windows
// derived from the scaling base windows open this many percent of their designed size.

namespace foundation {

// A designed length at scale percent: unchanged up to 100, else length × (percent + 1) div 100
// (so 101 % makes 400 pixels 408).
constexpr int ScaledLength(int length, int percent) {
  return percent > 100 ? length * (percent + 1) / 100 : length;
}

}  // namespace foundation
