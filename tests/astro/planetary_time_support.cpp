/*
 * Every record here passes through Record, which writes three integers, a status byte and four
 * doubles ahead of one double for each table day.
 */
#include "planetary_time_support.h"

#include <cmath>

#include "astro/planetary_time.h"
#include "foundation/binary_io.h"
#include "foundation/missing_value.h"
#include "foundation/object_set.h"

namespace planetary_time_test {

double DayT(double k) { return astro::PlanetaryTimeT0 + k * astro::PlanetaryTimeDay; }

double TableSynodic(uint8_t a, uint8_t b, int32_t) {
  const double p1 = foundation::ObjectPeriodTable[a].Period;
  const double p2 = foundation::ObjectPeriodTable[b].Period;
  if (a == b) return p1;
  // Equal periods would divide by zero, and such bodies never gain on each other, so the answer is
  // missing. Periods of 2 and 3 give |6 / -1| = 6.
  return p1 == p2 ? foundation::MissingValue : std::fabs(p1 * p2 / (p1 - p2));
}

std::string Record(int32_t first, int32_t second, int32_t kind,
                   const std::function<double(int)>& f, uint8_t status) {
  foundation::BinaryWriter w;
  w.WriteI32(first);
  w.WriteI32(second);
  w.WriteI32(kind);
  w.WriteU8(status);
  for (double x : {1.0, 2.0, 3.0, 4.0}) w.WriteF64(x);
  for (int k = 0; k < astro::PlanetaryTimeDays; ++k) w.WriteF64(f(k));
  return w.TakeBytes();
}

std::string LinearRecord(int32_t first, int32_t second, int32_t kind, double perDay) {
  return Record(first, second, kind, [&](int k) { return k * perDay; });
}

}  // namespace planetary_time_test
