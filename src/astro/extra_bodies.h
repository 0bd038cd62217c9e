#pragma once
// The extra bodies Chiron, Ceres, Juno, Pallas and Vesta (chart slots 10..14) come from an
// outside ephemeris routine, reached through a small provider interface that the chart settings
// carry. Without a provider every request is answered "unavailable", and these slots stay
// missing.

#include <array>
#include <cstdint>
#include <vector>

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

// The library's values of the flagged slots 10..14 at one moment, read once for a chart with
// speeds and used by both its passes.
struct ExtraBodyReadings {
  bool FromLibrary = false;  // every flagged slot was read with a longitude
  std::array<SwissBodyValues, 5> Values{};
};
// Reads the flagged slots 10..14 at T through the library, each with the speed of its
// geocentric longitude from the same call. FromLibrary is false when the library is not bound,
// no slot is flagged or a body fails.
ExtraBodyReadings ReadExtraBodies(const SwissFunctionTableRecord* Library,
                                  const CalcOptionsRecord& Calc,
                                  const std::array<int16_t, foundation::NumObjectSlots>& Flags,
                                  double T);

// The library's positions of the flagged slots 10..14 at nodes one day apart over a span, from
// which the charts of a grid take these slow bodies by cubic interpolation instead of calling
// the library for every bar (a grid of hourly bars calls it 24 times less often). The
// longitudes are interpolated on the mean equinox of date and given the library's nutation,
// itself interpolated from nodes half a day apart, so that its short periods do not
// spoil the interpolation; the result stays within 0.003" of the library's own positions.
// Where a body stands within 5° of the Sun's longitude the bending of light by the Sun varies
// too fast to interpolate, and where a node failed there are no values: the chart then calls
// the library itself.
class ExtraBodyTable {
 public:
  ExtraBodyTable() = default;
  // Reads the nodes covering [From, To] (moments T) on the program's worker threads; an empty
  // table when the library is not bound or no slot 10..14 is flagged. The table holds for the
  // library and the calculation options it was built with.
  ExtraBodyTable(const SwissFunctionTableRecord& Library, const CalcOptionsRecord& Calc,
                 const std::array<int16_t, foundation::NumObjectSlots>& Flags, double From,
                 double To);
  bool Empty() const { return nodes_ == 0; }
  // The values of Slot at T (its speed missing); false when the table cannot give them there.
  bool At(int Slot, double T, SwissBodyValues& Values) const;
  // The same with the nutation in longitude at T (NutationAt) given, for several slots at once.
  bool At(int Slot, double T, double Psi, SwissBodyValues& Values) const;
  // The library's nutation in longitude at T, interpolated; false outside the table.
  bool NutationAt(double T, double& Psi) const;
  // The number of nodes one day apart that a span needs.
  static int64_t NodesFor(double From, double To);

 private:
  struct Node {
    double GeoLon, GeoLat, GeoDistance, HelioLon, HelioLat, HelioDistance;
    bool Geo = false, Helio = false, NearSun = true;
  };
  const Node& NodeOf(int64_t Index, int SlotIndex) const {
    return values_[static_cast<size_t>(Index) * 5 + static_cast<size_t>(SlotIndex)];
  }

  double first_ = 0;  // T of node 0
  int64_t nodes_ = 0;
  std::array<bool, 5> flagged_{};
  std::vector<Node> values_;      // node-major, five slots a node
  std::vector<double> nutation_;  // at quarter days from first_; MissingValue where it failed
};

// Where a chart takes the extra bodies from besides the library itself and the provider.
struct ExtraBodySources {
  const ExtraBodyTable* Nodes = nullptr;  // a grid's nodes (none: the library at every chart)
  // Read beforehand at the chart's T minus GivenShiftDays: each longitude moves on by its speed.
  const ExtraBodyReadings* Given = nullptr;
  double GivenShiftDays = 0;
};

// Fills the flagged slots 10..14 of a chart being computed (GeoLon, GeoLat, RightAscension,
// Declination, HelioLon, HelioLat, and the distances from the library): from the readings given
// when they came from the library, else from the outside ephemeris library (Library, when given
// and bound; through the nodes where they cover the chart's moment), otherwise, or when it
// fails, from Provider (none: every body unavailable). What neither gives stays as it was.
void ComputeExtraBodies(foundation::ChartRecord& Chart,
                        const std::array<int16_t, foundation::NumObjectSlots>& Flags,
                        const SwissFunctionTableRecord* Library, ExtraBodyProvider* Provider,
                        const CalcOptionsRecord& Calc, const ExtraBodySources& Sources = {});

}  // namespace astro
