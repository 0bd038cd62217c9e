// The day events' search: 30 days at 600 steps a day with the window's default event set (the
// five event kinds over the Sun to Pluto, the natal objects of chart 1), on one thread and on the
// cores the process may use (real time).

#include <benchmark/benchmark.h>

#include "app/program_state.h"
#include "astro/astro_context.h"
#include "events/events_context.h"
#include "mainwin/day_events.h"

namespace {

void BM_DayEventsOfThirtyDays(benchmark::State& state) {
  app::ProgramState program;
  const foundation::ChartRecord& natal = program.astro.charts[foundation::ChartNatal];
  mainwin::DayEventsSettings s;
  for (int i = 0; i < foundation::NumObjectSlots; ++i)
    if (natal.ObjectFlags[i] == 1) s.RadixSet.Include(i);
  s.Days = 30;
  const astro::ChartSettings charts = astro::QuietChartSettingsOf(program.astro);
  const events::ScanSettings scan = events::ScanSettingsOf(program.events);
  const mainwin::DayEventsInput in{natal, program.astro.charts[foundation::ChartEvent], charts,
                                   scan};
  int32_t found = 0;
  for (auto _ : state) {
    events::TSingleEventsList list;
    mainwin::SearchDayEvents(s, {{2024, 4, 1}, 2, 55.75, 37.62}, in, 600, list, {},
                             static_cast<int>(state.range(0)));
    found = list.Count();
  }
  state.counters["events"] = found;
}
BENCHMARK(BM_DayEventsOfThirtyDays)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
