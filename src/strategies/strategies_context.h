#pragma once
// The strategies' part of the program's state: the strategy table that every analysis window
// hands its curves to, the colour the "Strategy" dialog offers next and the picture size of the
// strategy window's clipboard copies. Nothing here is stored; all of it lasts for the run.

#include <cstdint>

#include "strategies/strategy_table.h"
#include "strategies/strategy_view.h"

namespace strategies {

struct StrategiesContext {
  StrategiesContext() = default;
  StrategiesContext(const StrategiesContext&) = delete;
  StrategiesContext& operator=(const StrategiesContext&) = delete;

  // ---- Run-time objects ----
  StrategyElementTable table;
  // The grid index (0..15) of the colour the next "Strategy" dialog offers.
  uint8_t next_strategy_color = 1;
  // "-> Clipboard": the picture size and the sizes chosen before.
  BitmapSizeChoice bitmap_size;
};

}  // namespace strategies
