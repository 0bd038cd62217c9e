#pragma once
// The preview of the angle grid: how strongly nine consecutive grid intervals hold across nine
// steps of the circle, so the user sees whether the chosen step and orb factor overlap or leave
// gaps between neighbouring intervals.

#include <array>

#include "chartdata/option_arrays.h"

namespace models {

struct AngleGridPreview {
  static constexpr int Intervals = 9;
  static constexpr int Points = 201;  // point k stands for the angle 9 Step k / 200
  // The strength of interval i (centred at (i + 0.5) Step) at each point.
  std::array<std::array<double, Points>, Intervals> Strength{};
  // The sum of the nine strengths at each point.
  std::array<double, Points> Sum{};
};

// The strengths by the program's orb shape, with the orb Orb around each interval's centre.
AngleGridPreview ComputeAngleGridPreview(double Step, double Orb,
                                         const chartdata::OrbFigureRecord& Figure);

}  // namespace models
