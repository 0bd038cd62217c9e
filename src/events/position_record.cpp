/*
 * Packs the positions of a chart into the compact record and reads single values back from either
 * form. A coordinate code goes through ArrayOfCoordinate to an array name, which RecordValue or
 * ChartValue then looks up by slot, so callers can switch between the two sources without other
 * changes. A lookup that has no element to return yields MissingValue instead of reading out of
 * bounds.
 */
#include "events/position_record.h"

namespace events {

void ClearPositionRecord(PositionRecord& R) {
  // The marker is converted once and its six bytes are copied into the nine packed arrays; Phase
  // holds doubles and takes the marker directly.
  const foundation::Real48 missing = foundation::DoubleToReal48(foundation::MissingValue);
  R.GeoLon.fill(missing);
  R.HelioLon.fill(missing);
  R.GeoLat.fill(missing);
  R.RightAsc.fill(missing);
  R.Declination.fill(missing);
  R.GeoDist.fill(missing);
  R.HelioDist.fill(missing);
  R.HelioLat.fill(missing);
  R.Mundane.fill(missing);
  for (int i = 0; i < 10; ++i) R.Phase[i] = foundation::MissingValue;
}

// Six bytes cannot hold every double exactly, so a position read from the record may differ in its
// last digits from the chart's own. Don't compare the two for equality; only the phases are copied
// unchanged.
void FillPositionRecord(const foundation::ChartRecord& Chart, PositionRecord& R) {
  foundation::DoublesToReal48(Chart.GeoLon, R.GeoLon);
  foundation::DoublesToReal48(Chart.HelioLon, R.HelioLon);
  foundation::DoublesToReal48x15(Chart.GeoLat, R.GeoLat);
  foundation::DoublesToReal48x15(Chart.RightAscension, R.RightAsc);
  foundation::DoublesToReal48x15(Chart.Declination, R.Declination);
  foundation::DoublesToReal48x15(Chart.GeoDistance, R.GeoDist);
  foundation::DoublesToReal48x15(Chart.HelioDistance, R.HelioDist);
  foundation::DoublesToReal48x15(Chart.HelioLat, R.HelioLat);
  foundation::DoublesToReal48x15(Chart.MundanePosition, R.Mundane);
  for (int i = 0; i < 10; ++i) R.Phase[i] = Chart.PhaseAngle[i];
}

}  // namespace events

namespace events {

// Codes 0 and 3 share one array, so the code cannot be recovered from the result. Unlisted codes
// give ArrayNone, which both readers answer with MissingValue.
PositionArray ArrayOfCoordinate(int Coordinate) {
  switch (Coordinate) {
    case 0:
    case 3: return ArrayGeoLon;
    case 1: return ArrayRightAsc;
    case 2: return ArrayHelioLon;
    case 4: return ArrayGeoLat;
    case 5: return ArrayDeclination;
    case 6: return ArrayHelioLat;
    case 7: return ArrayPhase;
    case 8: return ArrayMundane;
    default: return ArrayNone;
  }
}

// An array added to the enumeration needs a case here and in ChartValue; without one it falls
// through to MissingValue.
double RecordValue(const PositionRecord& R, PositionArray A, int Slot) {
  switch (A) {
    case ArrayGeoLon: return R48At(R.GeoLon, Slot);
    case ArrayHelioLon: return R48At(R.HelioLon, Slot);
    case ArrayGeoLat: return R48At(R.GeoLat, Slot);
    case ArrayRightAsc: return R48At(R.RightAsc, Slot);
    case ArrayDeclination: return R48At(R.Declination, Slot);
    case ArrayGeoDist: return R48At(R.GeoDist, Slot);
    case ArrayHelioDist: return R48At(R.HelioDist, Slot);
    case ArrayHelioLat: return R48At(R.HelioLat, Slot);
    case ArrayMundane: return R48At(R.Mundane, Slot);
    case ArrayPhase:
      return static_cast<unsigned>(Slot) < 10 ? R.Phase[Slot] : foundation::MissingValue;
    case ArrayNone: break;
  }
  return foundation::MissingValue;
}

namespace {

template <typename Array>
double At(const Array& a, int Slot) {
  // The cast turns a negative slot into a huge number (-1 becomes 4294967295 with 32-bit
  // integers), so one comparison guards both ends.
  return static_cast<unsigned>(Slot) < a.size() ? a[Slot] : foundation::MissingValue;
}

}  // namespace

// The slot limit is the size of the chart's own array, not the fixed sizes of the packed record.
double ChartValue(const foundation::ChartRecord& C, PositionArray A, int Slot) {
  switch (A) {
    case ArrayGeoLon: return At(C.GeoLon, Slot);
    case ArrayHelioLon: return At(C.HelioLon, Slot);
    case ArrayGeoLat: return At(C.GeoLat, Slot);
    case ArrayRightAsc: return At(C.RightAscension, Slot);
    case ArrayDeclination: return At(C.Declination, Slot);
    case ArrayGeoDist: return At(C.GeoDistance, Slot);
    case ArrayHelioDist: return At(C.HelioDistance, Slot);
    case ArrayHelioLat: return At(C.HelioLat, Slot);
    case ArrayMundane: return At(C.MundanePosition, Slot);
    case ArrayPhase: return At(C.PhaseAngle, Slot);
    case ArrayNone: break;
  }
  return foundation::MissingValue;
}

}  // namespace events
