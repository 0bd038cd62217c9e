/*
 * Keeps one file-local routine pointer that period queries are forwarded through; the setter swaps
 * it and hands back the old one for later restoring.
 */
#include "foundation/event_services.h"

#include <utility>

#include "foundation/missing_value.h"

namespace foundation {
namespace {

SynodicPeriodRoutine synodic_period = nullptr;

}  // namespace

SynodicPeriodRoutine SetSynodicPeriodRoutine(SynodicPeriodRoutine Routine) {
  return std::exchange(synodic_period, Routine);
}

double SynodicPeriod(uint8_t Body1, uint8_t Body2, int32_t Kind) {
  return synodic_period ? synodic_period(Body1, Body2, Kind) : MissingValue;
}

}  // namespace foundation
