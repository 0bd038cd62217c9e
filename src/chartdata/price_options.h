#pragma once
// Options of the price side that the "Options" window edits and the price subsystem reads.

#include <cstdint>

namespace chartdata {

struct PriceOptionsRecord {
  // The form of the bar's body ratio: 0 the body against the bar's range, 1 against its Close.
  int32_t BodyRatioMode = 0;

  friend bool operator==(const PriceOptionsRecord&, const PriceOptionsRecord&) = default;
};

}  // namespace chartdata
