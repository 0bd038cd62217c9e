#include "events/position_record.h"

namespace events {

void ClearPositionRecord(PositionRecord& R) {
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

}  // namespace events
