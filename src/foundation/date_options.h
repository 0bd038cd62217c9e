#pragma once
// The two program-wide options that shape every date text and time-axis label. The options
// files load and save them; the date and time routines read them.

#include <cstdint>

namespace foundation {

// 0 day before month (dd.mm), 1 month before day (mm.dd).
inline uint8_t DateOrder = 0;
// 1: 12-hour clock with " AM" / " PM"; any other value: 24-hour clock.
inline uint8_t AmPmClock = 0;

}  // namespace foundation
