#include "foundation/event_services.h"

#include "foundation/missing_value.h"

namespace foundation {
namespace {

SynodicPeriodRoutine synodic_period = nullptr;
MetricWaveEventRoutine metric_wave_event = nullptr;

}  // namespace

SynodicPeriodRoutine SetSynodicPeriodRoutine(SynodicPeriodRoutine Routine) {
  const SynodicPeriodRoutine previous = synodic_period;
  synodic_period = Routine;
  return previous;
}

MetricWaveEventRoutine SetMetricWaveEventRoutine(MetricWaveEventRoutine Routine) {
  const MetricWaveEventRoutine previous = metric_wave_event;
  metric_wave_event = Routine;
  return previous;
}

double SynodicPeriod(uint8_t Body1, uint8_t Body2, int32_t Kind) {
  return synodic_period ? synodic_period(Body1, Body2, Kind) : MissingValue;
}

uint8_t MakeMetricWaveEvent(uint8_t Body1, uint8_t Body2, uint8_t Metric, double PeriodDays,
                            uint8_t WaveKind, uint8_t Algorithm, events::EventRecord& Event) {
  if (!metric_wave_event) return Algorithm;
  return metric_wave_event(Body1, Body2, Metric, PeriodDays, WaveKind, Algorithm, Event);
}

}  // namespace foundation
