/*
 * Holds one process-wide pointer to the planetary-time tables; setting it returns the previous
 * one, and nothing here deletes either.
 */
#include "foundation/planetary_time_source.h"

namespace foundation {
namespace {

PlanetaryTimeSource* source_in_use = nullptr;

}  // namespace

PlanetaryTimeSource* PlanetaryTimeTablesSource() { return source_in_use; }

PlanetaryTimeSource* SetPlanetaryTimeTablesSource(PlanetaryTimeSource* Source) {
  PlanetaryTimeSource* previous = source_in_use;
  source_in_use = Source;
  return previous;
}

}  // namespace foundation
