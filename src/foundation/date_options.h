#pragma once
// The two options that shape every date text and time-axis label. The option files load and
// save them; the date and time routines take them as an argument.

#include <cstdint>

namespace foundation {

struct DateOptions {
  // 0 day before month (dd.mm), 1 month before day (mm.dd).
  uint8_t DateOrder = 0;
  // 1: 12-hour clock with " AM" / " PM"; any other value: 24-hour clock.
  uint8_t AmPmClock = 0;

  friend bool operator==(const DateOptions&, const DateOptions&) = default;
};

}  // namespace foundation
