#include "astro/astro_context.h"

namespace astro {

AstroContext::AstroContext(foundation::FoundationContext& Foundation)
    : foundation(Foundation),
      planetary_time(std::make_unique<TPlanetary_T>(PlanetaryTimeFile())) {
  foundation::InitChartTable(charts);
}

AstroContext::~AstroContext() = default;

ChartSettings ChartSettingsOf(AstroContext& Context) {
  return {Context.calc, Context.picture, &Context.polar, &Context.swiss, Context.extra_bodies};
}

ChartSettings QuietChartSettingsOf(const AstroContext& Context) {
  return {Context.calc, Context.picture, nullptr, &Context.swiss, Context.extra_bodies};
}

AspectSettings AspectSettingsOf(const AstroContext& Context) {
  return {Context.aspects, Context.calc, Context.picture.PlanetaryPictureObjects};
}

TimeAxisSettings TimeAxisSettingsOf(const AstroContext& Context) {
  return {Context.foundation.dates, Context.trading};
}

UserObjectSettings UserObjectSettingsOf(const AstroContext& Context) {
  return {Context.swiss, Context.calc};
}

}  // namespace astro
