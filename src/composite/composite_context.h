#pragma once
// The composite analysis' part of the program's state: what every composite window of the run
// shares (the colour legend, the picture settings, the "Auto Adjust" share of the period, the
// moment under the mouse on a time chart), the window's settings as last read from or written to
// its settings file, and the drawing and scan settings as they stood when the last window opened
// (the windows keep pointers to them). It reaches the spectrum context (and through it every
// context below) and the strategy table, where the composite's curves go.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "composite/composite_colours.h"
#include "composite/composite_engine.h"
#include "composite/composite_settings.h"
#include "composite/picture_settings.h"
#include "events/event_scan.h"
#include "models/find_dynamic.h"
#include "spectrum/spectrum_context.h"
#include "strategies/strategies_context.h"

namespace composite {

struct CompositeContext {
  CompositeContext(spectrum::SpectrumContext& Spectrum, strategies::StrategiesContext& Strategies);
  CompositeContext(const CompositeContext&) = delete;
  CompositeContext& operator=(const CompositeContext&) = delete;

  foundation::FoundationContext& foundation;
  astro::AstroContext& astro;
  chartdata::ChartDataContext& chartdata;
  prices::PricesContext& prices;
  events::EventsContext& events;
  models::ModelsContext& models;
  spectrum::SpectrumContext& spectrum;
  strategies::StrategiesContext& strategies;

  // ---- Settings ----
  // The colour legend (its file is read and written by the windows).
  CompositeColors colours;
  // The size and background of the saved pictures, for the run.
  PictureSettings picture;
  // The "Auto Adjust" share of the term's period; the target page's "OK" sets it.
  double target_period_factor = DefaultTargetPeriodFactor;
  // The window's settings file as a window last read or wrote it.
  CompositeSettings settings;

  // ---- Run-time objects ----
  // The moment under the mouse on a composite time chart.
  double pointer_moment = 0;
  std::optional<models::ModelDrawSettings> draw;
  std::optional<events::ScanSettings> scan;
  // Reads a settings file into the composite window opened last; empty while none is open.
  std::function<void(const std::string& FileName)> load_into_window;
};

// The ready-solution command COMPOSITE_LOAD_INI with its argument text: the component of that
// bare name in the Solutions folder is read into the composite window opened last. No window, or
// no such file, changes nothing; a name with a folder part is refused with its message.
foundation::Outcome LoadCompositeIni(CompositeContext& Context, std::string_view Argument);

}  // namespace composite
