#pragma once
// The binding of the optional outside ephemeris library: a table of entry points that
// BindSwissEphemeris fills from the system's Swiss Ephemeris library when one is installed
// (loaded at run time). Unfilled, the library counts as unavailable and every operation that
// needs it reports failure and leaves its values missing. The operations below are written
// against the table (the program block owns the program's one). They read the data folders and
// Use_V_Light of the calculation options.

#include <cstdint>
#include <string_view>

#include "astro/calc_options.h"
#include "foundation/chart_record.h"

namespace astro {

// Results of the library's position entries: longitude, latitude, distance and their speeds.
using SwissValues = double[6];

struct SwissFunctionTableRecord {
  bool Available = false;
  // The body's name into Name (at most NameSize bytes, zero-terminated).
  void (*BodyName)(int32_t Body, char* Name, int32_t NameSize) = nullptr;
  // The Julian day of a calendar date (Gregorian when Gregorian is 1).
  double (*JulianDay)(int32_t Year, int32_t Month, int32_t Day, double Hours,
                      int32_t Gregorian) = nullptr;
  // Position of a body at an ephemeris-time Julian day; -1 on failure.
  int32_t (*BodyPosition)(double JulianDayEt, int32_t Body, int32_t Flags, SwissValues& Values,
                          char* Error) = nullptr;
  void (*Close)() = nullptr;
  void (*SetEphemerisPath)(const char* Path) = nullptr;
  // Position of a fixed star ("name,constellation"); -1 on failure.
  int32_t (*StarPosition)(const char* Star, double JulianDayEt, int32_t Flags, SwissValues& Values,
                          char* Error) = nullptr;
  // Delta T in days at a universal-time Julian day.
  double (*DeltaT)(double JulianDay) = nullptr;
  void* LibraryHandle = nullptr;
};

// Fills Library from the system's Swiss Ephemeris shared library ("libswe.so.2", else
// "libswe.so") when it loads with every entry a chart needs; false, Library unchanged, when it
// does not. The entries answer from any thread. A data folder that does not exist leaves the
// library at its own data folders (those of the system's data files).
bool BindSwissEphemeris(SwissFunctionTableRecord& Library);

// Flags of the position entries.
inline constexpr int32_t SwissHeliocentric = 8;
inline constexpr int32_t SwissTrueGeometric = 16;
inline constexpr int32_t SwissNoNutation = 64;  // the mean equinox of date
inline constexpr int32_t SwissSpeed = 256;      // the speeds as well, in the same call
// The body whose "position" is the nutation: Values[2] the nutation in longitude, degrees.
inline constexpr int32_t SwissNutationBody = -1;

// Whether the table is filled (the availability flag and the entries a chart needs).
bool SwissAvailable(const SwissFunctionTableRecord& Library);

// A body through the library: geocentric and heliocentric ecliptic position, right ascension and
// declination with the obliquity of date, distances. Every output starts as MissingValue; false
// when the library is not bound or the body cannot be computed.
bool SwissBodyPosition(const SwissFunctionTableRecord& Library, const CalcOptionsRecord& Calc,
                       int32_t Body, double T, double& GeoLon, double& GeoLat, double& HelioLon,
                       double& HelioLat, double& RightAscension, double& Declination,
                       double& HelioDistance, double& GeoDistance);
// What SwissBodyPosition reads of a body, before the equatorial conversion: each MissingValue
// when the library does not give it (a geocentric longitude or distance of exactly 0 counts as
// not given).
struct SwissBodyValues {
  double GeoLon, GeoLat, GeoDistance;
  double GeoLonSpeed;  // degrees per day; MissingValue unless asked for with SwissSpeed
  double HelioLon, HelioLat, HelioDistance;
};
// One body's values at T with Flags added to those SwissBodyPosition uses (SwissSpeed,
// SwissNoNutation); false, every value missing, when the library is not bound or the geocentric
// position fails. A failed heliocentric position leaves only its values missing.
bool SwissBodyValuesAt(const SwissFunctionTableRecord& Library, const CalcOptionsRecord& Calc,
                       int32_t Body, double T, int32_t Flags, SwissBodyValues& Values);
// The nutation in longitude (degrees) that the library adds to its positions at T.
bool SwissNutationInLongitude(const SwissFunctionTableRecord& Library,
                              const CalcOptionsRecord& Calc, double T, double& Psi);

// SwissBodyPosition into object slot Slot of a chart (only its geocentric longitude for slots
// above 14): each present output replaces the stored value. True when the body was computed with a
// longitude.
bool SwissBodyIntoChart(const SwissFunctionTableRecord& Library, const CalcOptionsRecord& Calc,
                        foundation::ChartRecord& Chart, int32_t Body, int Slot);
// A fixed star ("name,constellation") the same way.
bool SwissStarPosition(const SwissFunctionTableRecord& Library, const CalcOptionsRecord& Calc,
                       std::string_view Star, bool TrueGeometric, double T, double& Lon,
                       double& Lat, double& RightAscension, double& Declination, double& HelioLon,
                       double& HelioLat);

// The calendar date of a moment for the library's calls: JD = 36525·T + 2415020 + 0.5 split into
// days and fraction, the Gregorian calendar for every date, years below 0 one lower still.
void JdToDate(double T, int32_t& Year, int32_t& Month, int32_t& Day, double& Hours,
              double& PackedHours);

// Calls the library's close entry when it is bound (at exit).
void CloseSwissEphemeris(const SwissFunctionTableRecord& Library);

}  // namespace astro
