#pragma once
// The critical-change slider of the filtered-wave window and the turning-points analyzer: four
// ranges of one 1..400 slider, and the interval buttons of their magnified charts.

#include <array>
#include <cstdint>
#include <string>

namespace prices {

inline constexpr std::array<const char*, 4> SwingRangeNames = {"0% - 20%", "0% - 10%", "0% - 2% ",
                                                               "0%- 0.5%"};
inline constexpr int32_t SwingSliderMin = 1, SwingSliderMax = 400;

// The percent one slider step is worth in range Range: 0.05, 0.025, 0.005, 0.00125.
double SwingSliderStep(int32_t Range);
// The narrowest range showing Change percent: up to 0.25 "0%- 0.5%", up to 1 "0% - 2% ", up to
// 5 "0% - 10%", above "0% - 20%".
int32_t SwingRangeFor(double Change);
// The slider position of Change in Range, rounded (halves to even) and kept to 1..400.
int32_t SwingSliderPosition(double Change, int32_t Range);
// The change the position stands for in Range.
double SwingChangeAt(int32_t Position, int32_t Range);
// Change as the windows show it beside the slider: "%6.3f" and a percent sign (" 5.000%").
std::string SwingChangeText(double Change);

// The magnify interval's buttons: zoom out [a - 0.06 w, b + 0.06 w], zoom in [a + 0.06 w,
// b - 0.06 w], shift right [a + 0.06 w, b + 0.06 w], shift left [a - 0.06 w, b - 0.06 w], each
// bound kept to Start..End. False (the interval unchanged) when the result is narrower than
// 3 bar steps of Step.
enum IntervalMove : int32_t { ZoomOut = 0, ZoomIn = 1, ShiftRight = 2, ShiftLeft = 3 };
bool MoveMagnifyInterval(int32_t Move, double Start, double End, double Step, double& A,
                         double& B);

}  // namespace prices
