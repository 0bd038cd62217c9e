#include "events/metric_wave_event.h"

#include <utility>

namespace events {
namespace {

MetricWaveEventRoutine metric_wave_event = nullptr;

}  // namespace

MetricWaveEventRoutine SetMetricWaveEventRoutine(MetricWaveEventRoutine Routine) {
  return std::exchange(metric_wave_event, Routine);
}

uint8_t MakeMetricWaveEvent(uint8_t Body1, uint8_t Body2, uint8_t Metric, double PeriodDays,
                            uint8_t WaveKind, uint8_t Algorithm, EventRecord& Event) {
  if (!metric_wave_event) return Algorithm;
  return metric_wave_event(Body1, Body2, Metric, PeriodDays, WaveKind, Algorithm, Event);
}

void MakeWaveEvent(const foundation::TMetric& Metric, uint8_t WaveKind, int32_t Algorithm,
                   double PeriodDays, EventRecord& Event) {
  // The metric code carries the coordinate kind, so a heliocentric metric gives heliocentric
  // waves.
  const foundation::MetricOptions& o = Metric.Options;
  const uint8_t code = o.Kind == foundation::MetricPlanetaryTime && o.CoordKind == 1 ? 1 : 0;
  MakeMetricWaveEvent(static_cast<uint8_t>(o.FirstBody), static_cast<uint8_t>(o.SecondBody), code,
                      PeriodDays, WaveKind, static_cast<uint8_t>(Algorithm), Event);
}

}  // namespace events
