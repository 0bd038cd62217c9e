#pragma once
// The strategies' part of the program's state: the strategy table that every analysis window
// hands its curves to, the colour the "Strategy" dialog offers next and the picture size of the
// strategy window's clipboard copies. Nothing here is stored; all of it lasts for the run. It
// reaches the event models' context (and through it every context below); the analysis
// subsystems above that have no context of their own take this one.

#include <cstdint>

#include "models/models_context.h"
#include "strategies/solution_script.h"
#include "strategies/strategy_table.h"
#include "strategies/strategy_view.h"

namespace strategies {

struct StrategiesContext {
  explicit StrategiesContext(models::ModelsContext& Models) : models(&Models) {}
  // A table without the program around it, for the windows' own tests.
  StrategiesContext() = default;
  StrategiesContext(const StrategiesContext&) = delete;
  StrategiesContext& operator=(const StrategiesContext&) = delete;

  // The context below; null only in a context made without the program.
  models::ModelsContext* models = nullptr;

  // ---- Run-time objects ----
  StrategyElementTable table;
  // The grid index (0..15) of the colour the next "Strategy" dialog offers.
  uint8_t next_strategy_color = 1;
  // "-> Clipboard": the picture size and the sizes chosen before.
  BitmapSizeChoice bitmap_size;
  // The ready solutions: the script commands every windows library registers, the run state
  // and the main window's services for a run.
  SolutionScripts scripts;
};

}  // namespace strategies
