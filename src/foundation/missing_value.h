#pragma once
// The marker of an absent value and the rounding rules every subsystem shares.

#include <cmath>
#include <cstdint>

namespace foundation {

// An absent value in every series, list, bin and position (bit pattern 0x4202A05F20000000).
inline constexpr double MissingValue = 1e10;

inline bool IsMissing(double x) { return x == MissingValue; }

// Round to the nearest integer, halves to the even integer.
inline double RoundEven(double x) { return std::nearbyint(x); }
inline int64_t Round(double x) { return static_cast<int64_t>(std::nearbyint(x)); }
// Cut toward zero.
inline int64_t Trunc(double x) { return static_cast<int64_t>(x); }

}  // namespace foundation
