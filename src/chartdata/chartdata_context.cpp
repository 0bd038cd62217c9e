#include "chartdata/chartdata_context.h"

namespace chartdata {

ChartDataContext::ChartDataContext(astro::AstroContext& Astro)
    : foundation(Astro.foundation), astro(Astro) {}

OptionRecords OptionRecordsOf(ChartDataContext& Context) {
  astro::AstroContext& a = Context.astro;
  foundation::FoundationContext& f = Context.foundation;
  return {a.calc, a.aspects, f.rulerships, f.glyphs, f.dates, Context.display, Context.system,
          a.charts};
}

WheelSettings WheelSettingsOf(ChartDataContext& Context) {
  return {Context.wheel_styles, Context.display, Context.foundation.glyphs,
          Context.foundation.random};
}

}  // namespace chartdata
