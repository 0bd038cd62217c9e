/*
 * Asks the outside ephemeris library for positions through its table of functions and hands them
 * on with MissingValue where there is none. The position functions share one path: mark the
 * outputs missing, check that the needed entries are bound, set the data folder, convert T to an
 * ephemeris-time Julian day and call. Body and star positions also retry with a second folder and
 * then make a separate heliocentric call. T counts Julian centuries from Julian day 2415020, and
 * exceptions end as a false return.
 */
#include "astro/swiss_ephemeris.h"

#include <cmath>
#include <string>

#include "astro/houses.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace astro {

using foundation::MissingValue;

namespace {

// Only the entries shared by body and star calls; the callers test BodyPosition or StarPosition
// themselves.
bool PositionEntriesBound(const SwissFunctionTableRecord& t) {
  return t.Available && t.SetEphemerisPath && t.JulianDay && t.DeltaT;
}

// The ephemeris-time Julian day of T through the library.
double LibraryJulianDayEt(const SwissFunctionTableRecord& lib, double T) {
  int32_t year, month, day;
  double hours, packed;
  JdToDate(T, year, month, day, hours, packed);
  // The 1 selects the Gregorian calendar, which JdToDate applies to all dates; the two must agree
  // for the day to survive the round trip.
  const double jd = lib.JulianDay(year, month, day, hours, 1);
  // DeltaT is in days, so it adds directly to the Julian day.
  return jd + lib.DeltaT(jd);
}

// One position call, retried once with the second data folder when the first fails.
template <class Call>
bool CallWithRetry(const SwissFunctionTableRecord& lib, const CalcOptionsRecord& calc,
                   const Call& call) {
  // Only -1 means failure; other results are flags of a successful call.
  if (call() != -1) return true;
  const std::string& second = calc.Swess_Path_Add;
  if (second.empty()) return false;
  // The second folder stays set after this, so a heliocentric call that follows uses it too. The
  // next public function starts from the first folder again.
  lib.SetEphemerisPath(second.c_str());
  return call() != -1;
}

}  // namespace

bool SwissAvailable(const SwissFunctionTableRecord& Library) {
  return PositionEntriesBound(Library) && Library.BodyPosition;
}

bool SwissBodyPosition(const SwissFunctionTableRecord& Library, const CalcOptionsRecord& Calc,
                       int32_t Body, double T, double& GeoLon, double& GeoLat, double& HelioLon,
                       double& HelioLat, double& RightAscension, double& Declination,
                       double& HelioDistance, double& GeoDistance) {
  // Done before any check, so that the early returns leave no stale values behind.
  GeoLon = GeoLat = HelioLon = HelioLat = RightAscension = Declination = HelioDistance =
      GeoDistance = MissingValue;
  if (!SwissAvailable(Library)) return false;
  try {
    const SwissFunctionTableRecord& lib = Library;
    lib.SetEphemerisPath(Calc.Swess_Path.c_str());
    const double jd = LibraryJulianDayEt(lib, T);
    const int32_t flags = Calc.Use_V_Light ? 0 : SwissTrueGeometric;
    SwissValues xx{};
    // The bound functions copy up to 256 bytes of error text into this buffer; a smaller one would
    // be overrun.
    char error[256] = {};
    if (!CallWithRetry(lib, Calc, [&] { return lib.BodyPosition(jd, Body, flags, xx, error); }))
      return false;
    // Exactly 0 counts as no value for longitude and distance. A latitude of 0 is ordinary and is
    // taken as it is.
    if (xx[0] != 0) GeoLon = xx[0];
    GeoLat = xx[1];
    if (xx[2] != 0) GeoDistance = xx[2];
    // Right ascension and declination are computed here from the ecliptic position, not asked of
    // the library, so they stay missing without a longitude.
    if (!foundation::IsMissing(GeoLon))
      EclipticToEquatorial(T, GeoLon, GeoLat, RightAscension, Declination);
    SwissValues helio{};
    // The heliocentric part is optional: if it fails, its three outputs stay missing and the
    // function still returns true.
    if (lib.BodyPosition(jd, Body, flags | SwissHeliocentric, helio, error) != -1) {
      HelioLon = helio[0];
      HelioLat = helio[1];
      HelioDistance = helio[2];
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool SwissBodyValuesAt(const SwissFunctionTableRecord& Library, const CalcOptionsRecord& Calc,
                       int32_t Body, double T, int32_t Flags, SwissBodyValues& Values) {
  Values = {MissingValue, MissingValue, MissingValue, MissingValue,
            MissingValue, MissingValue, MissingValue};
  if (!SwissAvailable(Library)) return false;
  try {
    const SwissFunctionTableRecord& lib = Library;
    lib.SetEphemerisPath(Calc.Swess_Path.c_str());
    const double jd = LibraryJulianDayEt(lib, T);
    // The caller's flags are added to the light-time choice, for example SwissSpeed to get a rate.
    const int32_t flags = (Calc.Use_V_Light ? 0 : SwissTrueGeometric) | Flags;
    SwissValues xx{};
    char error[256] = {};
    if (!CallWithRetry(lib, Calc, [&] { return lib.BodyPosition(jd, Body, flags, xx, error); }))
      return false;
    if (xx[0] != 0) Values.GeoLon = xx[0];
    Values.GeoLat = xx[1];
    if (xx[2] != 0) Values.GeoDistance = xx[2];
    // Without the speed flag the field stays missing, so it can't be mistaken for a rate of 0.
    if (flags & SwissSpeed) Values.GeoLonSpeed = xx[3];
    SwissValues helio{};
    // No heliocentric speed is kept, so the flag is taken out for this call.
    if (lib.BodyPosition(jd, Body, (flags & ~SwissSpeed) | SwissHeliocentric, helio, error) != -1) {
      Values.HelioLon = helio[0];
      Values.HelioLat = helio[1];
      Values.HelioDistance = helio[2];
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool SwissNutationInLongitude(const SwissFunctionTableRecord& Library,
                              const CalcOptionsRecord& Calc, double T, double& Psi) {
  Psi = MissingValue;
  if (!SwissAvailable(Library)) return false;
  try {
    Library.SetEphemerisPath(Calc.Swess_Path.c_str());
    SwissValues xx{};
    char error[256] = {};
    if (Library.BodyPosition(LibraryJulianDayEt(Library, T), SwissNutationBody, 0, xx, error) ==
        -1)
      return false;
    // For the nutation body the library returns obliquities in the first two places and the
    // nutation in longitude, in degrees, in the third.
    Psi = xx[2];
    return true;
  } catch (...) {
    return false;
  }
}

namespace {

// A missing value leaves what the chart already holds.
void KeepPresent(double& target, double value) {
  if (!foundation::IsMissing(value)) target = value;
}

}  // namespace

// Slot must be a valid index of GeoLon; it is not checked here. The result is false when the call
// fails or gives no longitude, though in the second case the other values have been stored.
bool SwissBodyIntoChart(const SwissFunctionTableRecord& Library, const CalcOptionsRecord& Calc,
                        foundation::ChartRecord& Chart, int32_t Body, int Slot) {
  double lon, lat, hlon, hlat, ra, decl, hdist, dist;
  if (!SwissBodyPosition(Library, Calc, Body, Chart.T, lon, lat, hlon, hlat, ra, decl, hdist,
                         dist))
    return false;
  foundation::ChartRecord& c = Chart;
  KeepPresent(c.GeoLon[Slot], lon);
  // Slots from NumBodySlots up receive a longitude only.
  if (Slot < foundation::NumBodySlots) {
    KeepPresent(c.HelioLon[Slot], hlon);
    KeepPresent(c.GeoLat[Slot], lat);
    KeepPresent(c.HelioLat[Slot], hlat);
    KeepPresent(c.RightAscension[Slot], ra);
    KeepPresent(c.Declination[Slot], decl);
    KeepPresent(c.HelioDistance[Slot], hdist);
    KeepPresent(c.GeoDistance[Slot], dist);
  }
  return !foundation::IsMissing(lon);
}

bool SwissStarPosition(const SwissFunctionTableRecord& Library, const CalcOptionsRecord& Calc,
                       std::string_view Star, bool TrueGeometric, double T, double& Lon,
                       double& Lat, double& RightAscension, double& Declination, double& HelioLon,
                       double& HelioLat) {
  Lon = Lat = RightAscension = Declination = HelioLon = HelioLat = MissingValue;
  // SwissAvailable would ask for BodyPosition, which a star does not need.
  if (!PositionEntriesBound(Library) || !Library.StarPosition) return false;
  try {
    const SwissFunctionTableRecord& lib = Library;
    lib.SetEphemerisPath(Calc.Swess_Path.c_str());
    const double jd = LibraryJulianDayEt(lib, T);
    const int32_t flags = TrueGeometric ? SwissTrueGeometric : 0;
    // A string_view need not end in a zero byte, while the library entry takes a C string.
    std::string star(Star);
    SwissValues xx{};
    char error[256] = {};
    if (!CallWithRetry(lib, Calc,
                       [&] { return lib.StarPosition(star.c_str(), jd, flags, xx, error); }))
      return false;
    if (xx[0] != 0) Lon = xx[0];
    Lat = xx[1];
    if (!foundation::IsMissing(Lon)) EclipticToEquatorial(T, Lon, Lat, RightAscension, Declination);
    SwissValues helio{};
    if (lib.StarPosition(star.c_str(), jd, flags | SwissHeliocentric, helio, error) != -1) {
      HelioLon = helio[0];
      HelioLat = helio[1];
    }
    return true;
  } catch (...) {
    return false;
  }
}

// Splits T into a Gregorian date and hours by integer steps on the Julian day. T = 1 gives jd =
// 2451545.5, then alpha = 15, b = 2453082, c = 6715, e = 14 and day = 1.5, that is 1 January 2000,
// 12 hours.
void JdToDate(double T, int32_t& Year, int32_t& Month, int32_t& Day, double& Hours,
              double& PackedHours) {
  using Ext = long double;
  // Julian days begin at noon; the added half day makes the whole part change at midnight.
  const Ext jd = static_cast<Ext>(T) * 36525 + 2415020 + 0.5L;
  const Ext z = std::floor(jd);
  const Ext f = jd - z;
  const Ext alpha = std::trunc((z - 1867216.25L) / 36524.25L);
  // Makes up for the leap days the Gregorian calendar drops: in the example above, 1 + 15 - 3 = 13
  // days.
  const Ext a = z + 1 + alpha - std::trunc(alpha / 4);
  const Ext b = a + 1524;
  const Ext c = std::trunc((b - 122.1L) / 365.25L);
  const Ext d = std::trunc(365.25L * c);
  const Ext e = std::trunc((b - d) / 30.6001L);
  const Ext day = b - d - std::trunc(30.6001L * e) + f;
  // The count runs from March, so e = 14 and 15 are January and February, which belong to the next
  // calendar year; the line for Year relies on Month being set first.
  Month = static_cast<int32_t>(e < 14 ? e - 1 : e - 13);
  Year = static_cast<int32_t>(Month > 2 ? c - 4716 : c - 4715);
  if (Year < 0) --Year;
  Day = static_cast<int32_t>(std::trunc(day));
  Hours = static_cast<double>((day - std::trunc(day)) * 24);
  PackedHours = static_cast<double>(foundation::DegToDms(Hours));
}

void CloseSwissEphemeris(const SwissFunctionTableRecord& Library) {
  // An unbound table has no Close entry, and the call then does nothing.
  if (Library.Close) Library.Close();
}

}  // namespace astro
