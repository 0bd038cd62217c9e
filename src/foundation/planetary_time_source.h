#pragma once
// The planetary-time tables as the bar metric reads them. The tables themselves are astronomy
// (astro/planetary_time.h); the program block owns the program's one table object and hands it
// to what reads it.

#include <cstdint>

namespace foundation {

class PlanetaryTimeSource {
 public:
  virtual ~PlanetaryTimeSource() = default;
  // The planetary time in degrees of the pair (either order) in Kind (0 geocentric,
  // 1 heliocentric) at moment T; MissingValue when there is none.
  virtual double PairTime(int32_t Body1, int32_t Body2, int32_t Kind, double T) = 0;
};

}  // namespace foundation
