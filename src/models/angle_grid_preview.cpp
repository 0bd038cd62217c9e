#include "models/angle_grid_preview.h"

#include <cmath>

#include "events/orb_strength.h"
#include "foundation/missing_value.h"

namespace models {

AngleGridPreview ComputeAngleGridPreview(double Step, double Orb,
                                         const chartdata::OrbFigureRecord& Figure) {
  AngleGridPreview p;
  for (int k = 0; k < AngleGridPreview::Points; ++k) {
    const double angle = AngleGridPreview::Intervals * Step * k / (AngleGridPreview::Points - 1);
    double sum = 0;
    for (int i = 0; i < AngleGridPreview::Intervals; ++i) {
      // The distance on the circle: steps of 40° and more take the nine intervals round it.
      double d = std::fmod(std::fabs(angle - (i + 0.5) * Step), 360.0);
      if (d > 180) d = 360 - d;
      const double s = events::OrbStrength(Figure.OrbFigureKind, Orb, foundation::MissingValue,
                                           Figure.OrbFigureExpCoef, d, Figure.OrbFigureExpEqZero);
      p.Strength[static_cast<size_t>(i)][static_cast<size_t>(k)] = s;
      sum += s;
    }
    p.Sum[static_cast<size_t>(k)] = sum;
  }
  return p;
}

}  // namespace models
