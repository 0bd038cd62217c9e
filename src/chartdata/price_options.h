#pragma once
// Options of the price side that the "Options" window edits and the price subsystem reads.

#include <cstdint>

#include "foundation/object_set.h"

namespace chartdata {

struct PriceOptionsRecord {
  // The form of the bar's body ratio: 0 the body against the bar's range, 1 against its Close.
  int32_t BodyRatioMode = 0;
  // The relative oscillator (MA1 - MA2) / |MA3| made when a price chart is loaded.
  bool CreateRelativeOscillator = true;
  int32_t OscillatorMA1 = 1;
  int32_t OscillatorMA2 = 10;
  int32_t OscillatorMA3 = 10;
  // The trade days (hours) serve only the neural net's projection line.
  bool TradeDaysOnlyForNeuralNet = true;
  // The price indexes in use (0..87).
  foundation::ObjectSet UsedIndexes = foundation::ObjectSet::Range(0, 9) | foundation::ObjectSet{71};

  friend bool operator==(const PriceOptionsRecord&, const PriceOptionsRecord&) = default;
};

}  // namespace chartdata
