#pragma once
// The astronomical engine's part of the program's state: the calculation options, the aspect
// definitions, the planetary picture and the trading calendar, and the run-time objects of the
// whole run (the six chart records, the aspect lists, the high-latitude rule, the outside
// library's entry table, the planetary-time tables, the zone history, the user objects). It
// reaches the foundation's context. The views below bundle what astro's routines take.

#include <array>
#include <memory>

#include "astro/aspect_definitions.h"
#include "astro/aspects.h"
#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/extra_bodies.h"
#include "astro/houses.h"
#include "astro/planetary_time.h"
#include "astro/swiss_ephemeris.h"
#include "astro/time_axis.h"
#include "astro/time_zones.h"
#include "astro/user_objects.h"
#include "foundation/chart_record.h"
#include "foundation/foundation_context.h"
#include "foundation/point_formula.h"

namespace astro {

struct AstroContext {
  explicit AstroContext(foundation::FoundationContext& Foundation);
  AstroContext(const AstroContext&) = delete;
  AstroContext& operator=(const AstroContext&) = delete;
  ~AstroContext();

  foundation::FoundationContext& foundation;

  // ---- Settings ----
  // The calculation options, with the sidereal and the eclipse mode (the option arrays' group 1).
  CalcOptionsRecord calc;
  // The aspect definitions: the table, the orb table and the count (the orbs file).
  AspectDefinitionsRecord aspects;
  // The planetary picture of chart slot 34.
  foundation::PlanetaryPictureRecord picture;
  // The trading calendar and holidays (the trader-coordinates file).
  TradingTimeSettings trading;

  // ---- Run-time objects ----
  // The six chart records of the run (charts 1..3 natal, second and event; 6 the scratch chart).
  foundation::ChartTableArray charts;
  // The four aspect lists; list 0 holds the aspects of chart 1 (and of charts 1 and 2 at start).
  std::array<AspectList, 4> aspect_lists;
  // The rule for high latitudes and the answer the user gave this session.
  PolarHouseRule polar;
  // The outside ephemeris library's entry points (none are bound), and the routine of the extra
  // bodies (none is installed: they stay missing).
  SwissFunctionTableRecord swiss;
  ExtraBodyProvider* extra_bodies = nullptr;
  // The planetary-time tables of the program folder, loaded when first used.
  std::unique_ptr<TPlanetary_T> planetary_time;
  // The time-zone history of the program folder.
  T_TZ zone_history;
  // The user-defined objects (the registry keeps none).
  UserObjectRegistry user_objects;
  // The glyph the next asteroid chosen in the asteroid list gets.
  GlyphRecord next_asteroid_glyph;
};

// What a chart computation reads: the options, the picture, the high-latitude rule, the library
// and the extra bodies.
ChartSettings ChartSettingsOf(AstroContext& Context);
// The same without the high-latitude question (computations on worker threads ask nothing).
ChartSettings QuietChartSettingsOf(const AstroContext& Context);
AspectSettings AspectSettingsOf(const AstroContext& Context);
TimeAxisSettings TimeAxisSettingsOf(const AstroContext& Context);
UserObjectSettings UserObjectSettingsOf(const AstroContext& Context);

}  // namespace astro
