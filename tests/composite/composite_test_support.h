#pragma once
// Helpers of the composite tests: a daily history over a model grid whose positions follow
// simple regular motions (so that a test knows the angle of every bar), with the profile's
// training end at 85 % of the history, and the records the composite window reads.

#include <functional>
#include <memory>

#include "astro/aspect_definitions.h"
#include "astro/time_axis.h"
#include "astro/time_zones.h"
#include "composite/picture_settings.h"
#include "composite/windows/composite_spectrum_window.h"
#include "composite/windows/composite_window.h"
#include "events/event_kinds.h"
#include "foundation/windows/picture_dialog.h"
#include "models/marked_moment.h"
#include "models/model_drawing.h"
#include "composite/composite_analysis.h"
#include "composite/composite_colours.h"
#include "foundation/chart_record.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/predictor_profile.h"
#include "foundation/random_generator.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "prices/price_series_view.h"
#include "prices/price_settings.h"
#include "spectrum_test_support.h"

namespace composite_test {

using spectrum_test::MoonSunAngle;
using spectrum_test::RegularSky;
using spectrum_test::SynodicMonthDays;

// The spectrum tests' history (a close of 0 spread, 60 days ahead, the regular sky by default)
// with what the composite window reads besides.
struct CompositeFixture : spectrum_test::HistoryFixture {
  CompositeFixture(int Bars, const std::function<double(double)>& Close, bool WeekdaysOnly = false,
                   int AheadDays = 60,
                   const std::function<void(double, events::PositionRecord&)>& Sky = RegularSky);

  foundation::RandomGenerator random{7};
  composite::CompositeColors colours;
  astro::AspectDefinitionsRecord aspects;
  astro::TradingTimeSettings trading;
  events::EventOptions eventOptions;
  models::ModelViewOptions viewOptions;
  std::unique_ptr<models::ModelDrawSettings> draw;
  models::MarkedMoment clicked;
  double pointer = 0;
  double factor = composite::DefaultTargetPeriodFactor;
  composite::PictureSettings picture;
  foundation::PictureOutputSettings pictureOutput;

  composite::CompositeWorld World();
  composite::CompositeWindowContext Context();
};

// 100 (1 + 0.05 cos(MoonSunAngle(t) - Phase)): a price that peaks when the Moon stands Phase
// degrees ahead of the Sun.
std::function<double(double)> LunarCloses(double Phase);

// Options of a composite of A and B in coordinate Code, harmonic item Item, with the close as
// the analysed index and Algorithm.
composite::CompositeOptions Options(int A, int B, uint8_t Code, int Item, int Algorithm);

}  // namespace composite_test
