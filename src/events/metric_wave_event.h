#pragma once
// The wave event of a planetary-time metric (foundation/bar_metric.h): a sine or cosine wave
// (kind 33) on the metric's bodies with a chosen period. The spectrum window asks for two per
// cycle. The event comes from the events-model editor's current kind-33 record, which lives
// above this layer: the editor registers the routine that fills it; until it does, the event is
// left as it is.

#include <cstdint>

#include "events/event_record.h"
#include "foundation/bar_metric.h"

namespace events {

// Event := the default template as a wave (WaveKind 0 sine, 1 cosine) on planetary-time metric
// Metric of the two bodies with frequency 360 / PeriodDays and the algorithm code; answers the
// algorithm code.
using MetricWaveEventRoutine = uint8_t (*)(uint8_t Body1, uint8_t Body2, uint8_t Metric,
                                           double PeriodDays, uint8_t WaveKind, uint8_t Algorithm,
                                           EventRecord& Event);

// Registers the routine (nullptr: none). Returns the previous one.
MetricWaveEventRoutine SetMetricWaveEventRoutine(MetricWaveEventRoutine Routine);

// The registered routine's event; without one the event stays and the answer is Algorithm.
uint8_t MakeMetricWaveEvent(uint8_t Body1, uint8_t Body2, uint8_t Metric, double PeriodDays,
                            uint8_t WaveKind, uint8_t Algorithm, EventRecord& Event);

// Fills Event as the wave of the metric's bodies with the period: MakeMetricWaveEvent with the
// metric's first and second body, metric code 1 for a heliocentric planetary-time metric (else
// 0), the period, the wave kind and the algorithm.
void MakeWaveEvent(const foundation::TMetric& Metric, uint8_t WaveKind, int32_t Algorithm,
                   double PeriodDays, EventRecord& Event);

}  // namespace events
