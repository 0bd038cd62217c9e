#include "prices/swing_height_range.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace prices {

double SwingSliderStep(int32_t Range) {
  constexpr double kFactor[] = {1, 0.5, 0.1, 0.025};
  return kFactor[std::clamp(Range, 0, 3)] / 20;
}

int32_t SwingRangeFor(double Change) {
  if (Change <= 0.25) return 3;
  if (Change <= 1) return 2;
  if (Change <= 5) return 1;
  return 0;
}

int32_t SwingSliderPosition(double Change, int32_t Range) {
  const double position = std::nearbyint(Change / SwingSliderStep(Range));
  return static_cast<int32_t>(std::clamp(position, double{SwingSliderMin}, double{SwingSliderMax}));
}

double SwingChangeAt(int32_t Position, int32_t Range) {
  return Position * SwingSliderStep(Range);
}

bool MoveMagnifyInterval(int32_t Move, double Start, double End, double Step, double& A,
                         double& B) {
  const double w = 0.06 * (B - A);
  double a = A, b = B;
  switch (Move) {
    case ZoomOut: a -= w, b += w; break;
    case ZoomIn: a += w, b -= w; break;
    case ShiftRight: a += w, b += w; break;
    case ShiftLeft: a -= w, b -= w; break;
    default: return false;
  }
  a = std::clamp(a, Start, End);
  b = std::clamp(b, Start, End);
  if (b - a < 3 * Step) return false;
  A = a;
  B = b;
  return true;
}

std::string SwingChangeText(double Change) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.3f%%", Change);
  return text;
}

}  // namespace prices
