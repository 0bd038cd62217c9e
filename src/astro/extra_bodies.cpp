#include "astro/extra_bodies.h"

#include "astro/swiss_ephemeris.h"
#include "foundation/chart_accessors.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace astro {

using foundation::ChartRecord;
using foundation::IsMissing;

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr int kFirstSlot = foundation::SlotChiron;
constexpr int kLastSlot = foundation::SlotVesta;
// Routine codes and library bodies of slots 10..14.
constexpr int32_t kCodeOfSlot[] = {16, 11, 14, 12, 13};
constexpr int32_t kSwissBodyOfSlot[] = {15, 17, 19, 18, 20};

bool Ask(ExtraBodyProvider& provider, int32_t code, double jd, int32_t mode,
         const ExtraBodyObserver& observer, ExtraBodyOutput& out) {
  try {
    return provider.BodyPosition(code, jd, mode, observer, out);
  } catch (...) {
    return false;
  }
}

// The library's bodies for the flagged slots; false when any of them fails.
bool FromLibrary(ChartRecord& c, const std::array<int16_t, foundation::NumObjectSlots>& flags,
                 const SwissFunctionTableRecord& library, const CalcOptionsRecord& calc) {
  bool ok = true;
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
    if (flags[slot] != 0 &&
        !SwissBodyIntoChart(library, calc, c, kSwissBodyOfSlot[slot - kFirstSlot], slot))
      ok = false;
  return ok;
}

void FromProvider(ChartRecord& c, const std::array<int16_t, foundation::NumObjectSlots>& flags,
                  ExtraBodyProvider& provider) {
  bool requested[ExtraBodyLastCode + 1] = {};
  bool any = false;
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
    if (flags[slot] != 0) any = requested[ExtraBodyCodeOfSlot(slot)] = true;
  if (!any) return;

  const ExtraBodyObserver observer{0, foundation::ChartLatitude(c) / kDegPerRad,
                                   foundation::ChartLongitude(c) / kDegPerRad};
  ExtraBodyOutput out;
  // The routine is first asked once at 2049 January 1 for moments in 2049..2051; those answers
  // are not used.
  static const double kFrom2049 = foundation::DateToT(2049, 1, 1, 0);
  static const double kTo2052 = foundation::DateToT(2052, 1, 1, 0);
  if (c.T > kFrom2049 && c.T < kTo2052) {
    const double jd2049 = 36525.0 * kFrom2049 + 2415020;
    for (int32_t code = ExtraBodyFirstCode; code <= ExtraBodyLastCode; ++code)
      if (requested[code]) Ask(provider, code, jd2049, ExtraBodyGeocentric, observer, out);
  }

  const double jd = 36525.0 * c.T + 2415020;
  for (int32_t code = ExtraBodyFirstCode; code <= ExtraBodyLastCode; ++code) {
    if (!requested[code]) continue;
    const int slot = ExtraBodySlotOfCode(code);
    if (Ask(provider, code, jd, ExtraBodyGeocentric, observer, out)) {
      c.GeoLon[slot] = out.Longitude * kDegPerRad;
      c.GeoLat[slot] = out.Latitude * kDegPerRad;
      c.RightAscension[slot] = out.RightAscension * kDegPerRad;
      c.Declination[slot] = out.Declination * kDegPerRad;
    }
    if (Ask(provider, code, jd, ExtraBodyHeliocentric, observer, out)) {
      c.HelioLon[slot] = out.Longitude * kDegPerRad;
      c.HelioLat[slot] = out.Latitude * kDegPerRad;
    }
  }
}

}  // namespace

int32_t ExtraBodyCodeOfSlot(int slot) {
  return slot >= kFirstSlot && slot <= kLastSlot ? kCodeOfSlot[slot - kFirstSlot] : -1;
}

int ExtraBodySlotOfCode(int32_t code) {
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
    if (kCodeOfSlot[slot - kFirstSlot] == code) return slot;
  return -1;
}

void ComputeExtraBodies(ChartRecord& Chart,
                        const std::array<int16_t, foundation::NumObjectSlots>& Flags,
                        const SwissFunctionTableRecord* Library, ExtraBodyProvider* Provider,
                        const CalcOptionsRecord& Calc) {
  bool any = false;
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) any = any || Flags[slot] != 0;
  if (!any) return;
  if (Library && SwissAvailable(*Library) && FromLibrary(Chart, Flags, *Library, Calc)) return;
  if (Provider) FromProvider(Chart, Flags, *Provider);
}

}  // namespace astro
