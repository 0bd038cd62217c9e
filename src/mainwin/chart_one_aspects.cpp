#include "mainwin/chart_one_aspects.h"

namespace mainwin {

void RefreshChart1Aspects(MainWinContext& Context) {
  astro::AstroContext& a = Context.astro;
  foundation::ChartRecord& chart = a.charts[foundation::ChartNatal];
  const auto kept = chart.ObjectFlags;
  chart.ObjectFlags.fill(foundation::ObjectPrimary);
  const astro::ChartSettings settings = astro::ChartSettingsOf(a);
  astro::ComputeChartWithSpeeds(chart, 0, 1, settings);
  chart.ObjectFlags.fill(foundation::ObjectNotWanted);
  for (int slot = 0; slot < foundation::NumObjectSlots; ++slot)
    if (Context.settings.AspectObjects.Contains(slot))
      chart.ObjectFlags[static_cast<size_t>(slot)] = 1;
  astro::FindAspectsBetweenArrays(chart.GeoLon, chart.ObjectFlags, a.aspect_lists[0],
                                  Context.settings.AspectOrb, astro::AspectSettingsOf(a));
  chart.ObjectFlags = kept;
}

}  // namespace mainwin
