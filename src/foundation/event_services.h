#pragma once
// The routine of the event engine that the bar metric and the planetary-time tables call. The
// event engine lives above them and registers it at start-up; until it does, SynodicPeriod
// answers MissingValue (no period).

#include <cstdint>

namespace foundation {

// The period in Julian centuries after which the angle between the two bodies in coordinate
// kind Kind (0 geocentric, 2 heliocentric longitude) repeats; the body's own period when both
// are the same; MissingValue when undefined.
using SynodicPeriodRoutine = double (*)(uint8_t Body1, uint8_t Body2, int32_t Kind);

// Registers the event engine's routine (nullptr: none). Returns the previous one.
SynodicPeriodRoutine SetSynodicPeriodRoutine(SynodicPeriodRoutine Routine);

double SynodicPeriod(uint8_t Body1, uint8_t Body2, int32_t Kind);

}  // namespace foundation
