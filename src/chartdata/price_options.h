#pragma once
// Options of the price side that the "Options" window edits and the price subsystem reads.

#include <cstdint>

namespace chartdata {

// The form of the bar's body ratio: 0 the body against the bar's range, 1 against its Close.
inline int32_t BodyRatioMode = 0;

}  // namespace chartdata
