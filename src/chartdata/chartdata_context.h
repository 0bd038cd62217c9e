#pragma once
// The chart-data subsystem's part of the program's state: the option arrays' display and system
// options, the price and workbench options of the options window, the wheel styles and the
// object-use switches, and the run-time objects (the database records of the current charts, the
// wheel contexts). It reaches the astro and foundation contexts.

#include <array>

#include "astro/astro_context.h"
#include "chartdata/chart_db_file.h"
#include "chartdata/object_use.h"
#include "chartdata/option_arrays.h"
#include "chartdata/price_options.h"
#include "chartdata/wheel_context.h"
#include "chartdata/wheel_drawing.h"
#include "chartdata/wheel_style.h"
#include "chartdata/workbench_options.h"

namespace chartdata {

struct ChartDataContext {
  explicit ChartDataContext(astro::AstroContext& Astro);
  ChartDataContext(const ChartDataContext&) = delete;
  ChartDataContext& operator=(const ChartDataContext&) = delete;

  foundation::FoundationContext& foundation;
  astro::AstroContext& astro;

  // ---- Settings ----
  // The display options of the wheels and the orb vectors (the option arrays' group 0).
  DisplayOptionsRecord display;
  // The system options: window scale, the chart-data dialog's place, the orb figure, the
  // computer's location (the system file).
  SystemOptionsRecord system;
  // The price options of the options window.
  PriceOptionsRecord price_options;
  // The experience level, the use of astronomy and the transparency of the analysis windows.
  WorkbenchOptionsRecord workbench;
  // The two wheel styles of the style file (read at start-up, never written).
  WheelStylesRecord wheel_styles;
  // Whether asteroids and eclipse points take part in the event search (the object-use window).
  ObjectUseRecord object_use;

  // ---- Run-time objects ----
  // The database records mirroring charts 1..3 (the chart data dialog refreshes them on OK).
  TOperating_BD current_charts_db;
  // The working records of the windows that draw chart wheels, one each, and the longitudes of
  // the chart last drawn as a wheel.
  std::array<WheelContext, NumWheelContexts> wheel_contexts;
  foundation::ObjectArray last_wheel_positions{};
};

// The records the option files, the orb file and the font file move.
OptionRecords OptionRecordsOf(ChartDataContext& Context);
WheelSettings WheelSettingsOf(ChartDataContext& Context);

}  // namespace chartdata
