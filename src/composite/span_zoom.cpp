/*
 * Works out a chart's new ends in local copies and writes them back only when the result is wide
 * enough and differs from the shown range.
 */
#include "composite/span_zoom.h"

#include <algorithm>
#include <cmath>

namespace composite {

bool MoveSpan(SpanButton Button, const SpanRules& Rules, int32_t Lo, int32_t Hi, int32_t& First,
              int32_t& Last) {
  const int32_t span = Last - First;
  const auto step = [&](double Share) { return static_cast<int32_t>(std::nearbyint(Share * span)); };
  int32_t f = First, l = Last;
  int32_t least = Rules.MinDifference;
  switch (Button) {
    case SpanButton::Whole:
      f = Lo;
      l = Hi;
      least = 0;
      break;
    case SpanButton::Out: {
      const int32_t a = std::max(1, step(0.065));
      f = std::max(Lo, f - a);
      l = std::min(Hi, l + a);
      least = Rules.MinOutDifference;
      break;
    }
    case SpanButton::In: {
      const int32_t a = step(0.06);
      f = std::max(Lo, f + a);
      l = std::min(Hi, l - a);
      break;
    }
    case SpanButton::Forward:
    case SpanButton::Back: {
      const int32_t a = std::max(1, step(0.06)) * (Button == SpanButton::Forward ? 1 : -1);
      // Each end is held separately, so a move at the edge shortens the span: in 1..100, 41..98
      // moved forward by 3 becomes 44..100.
      f = std::clamp(f + a, Lo, Hi);
      l = std::clamp(l + a, Lo, Hi);
      break;
    }
  }
  if (l - f < least || (f == First && l == Last)) return false;
  First = f;
  Last = l;
  return true;
}

}  // namespace composite
