#pragma once
// The extra bodies Chiron, Ceres, Juno, Pallas and Vesta (chart slots 10..14) come from an
// outside ephemeris routine, reached through a small provider interface that the chart settings
// carry. Without a provider every request is answered "unavailable", and these slots stay
// missing.

#include <array>
#include <cstdint>

#include "astro/swiss_ephemeris.h"
#include "foundation/chart_record.h"

namespace astro {

// Routine codes 10..16; slots 10..14 use codes 16, 11, 14, 12, 13.
inline constexpr int32_t ExtraBodyFirstCode = 10;
inline constexpr int32_t ExtraBodyLastCode = 16;
// The code of slot 10..14, -1 for other slots; the slot of a code, -1 for codes without one.
int32_t ExtraBodyCodeOfSlot(int slot);
int ExtraBodySlotOfCode(int32_t code);

// Modes of a request.
inline constexpr int32_t ExtraBodyGeocentric = 1;
inline constexpr int32_t ExtraBodyHeliocentric = 3;

// The place of the observer: height 0 and the geographic latitude and longitude in radians.
struct ExtraBodyObserver {
  double Height = 0;
  double Latitude = 0;
  double Longitude = 0;
};

// What the routine answers, in radians.
struct ExtraBodyOutput {
  double RightAscension = 0;
  double Declination = 0;
  double Longitude = 0;
  double Latitude = 0;
};

class ExtraBodyProvider {
 public:
  virtual ~ExtraBodyProvider() = default;
  // The position of body Code at Julian day JulianDay (universal time) in Mode for Observer;
  // false when it cannot be given. Charts may be computed on several threads at once, so a
  // provider must answer from any thread.
  virtual bool BodyPosition(int32_t Code, double JulianDay, int32_t Mode,
                            const ExtraBodyObserver& Observer, ExtraBodyOutput& Out) = 0;
};

// Fills the flagged slots 10..14 of a chart being computed (GeoLon, GeoLat, RightAscension,
// Declination, HelioLon, HelioLat): from the outside ephemeris library (Library, when given and
// bound), otherwise, or when it fails, from Provider (none: every body unavailable). What
// neither gives stays as it was.
void ComputeExtraBodies(foundation::ChartRecord& Chart,
                        const std::array<int16_t, foundation::NumObjectSlots>& Flags,
                        const SwissFunctionTableRecord* Library, ExtraBodyProvider* Provider,
                        const CalcOptionsRecord& Calc);

}  // namespace astro
