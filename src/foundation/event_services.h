#pragma once
// The two routines of the event engine that the bar metric and the planetary-time tables call.
// The event engine lives above them and registers its routines at start-up; until it does,
// SynodicPeriod answers MissingValue (no period) and MakeMetricWaveEvent leaves the event as it
// is and answers the algorithm code.

#include <cstdint>

namespace events {
struct EventRecord;  // the event definition of the event engine
}

namespace foundation {

// The period in Julian centuries after which the angle between the two bodies in coordinate
// kind Kind (0 geocentric, 2 heliocentric longitude) repeats; the body's own period when both
// are the same; MissingValue when undefined.
using SynodicPeriodRoutine = double (*)(uint8_t Body1, uint8_t Body2, int32_t Kind);
// Event := the default template as a wave (WaveKind 0 sine, 1 cosine) on planetary-time metric
// Metric of the two bodies with frequency 360 / PeriodDays and the algorithm code; answers the
// algorithm code.
using MetricWaveEventRoutine = uint8_t (*)(uint8_t Body1, uint8_t Body2, uint8_t Metric,
                                           double PeriodDays, uint8_t WaveKind, uint8_t Algorithm,
                                           events::EventRecord& Event);

// Register the event engine's routines (nullptr: none). Each returns the previous one.
SynodicPeriodRoutine SetSynodicPeriodRoutine(SynodicPeriodRoutine Routine);
MetricWaveEventRoutine SetMetricWaveEventRoutine(MetricWaveEventRoutine Routine);

double SynodicPeriod(uint8_t Body1, uint8_t Body2, int32_t Kind);
uint8_t MakeMetricWaveEvent(uint8_t Body1, uint8_t Body2, uint8_t Metric, double PeriodDays,
                            uint8_t WaveKind, uint8_t Algorithm, events::EventRecord& Event);

}  // namespace foundation
