#pragma once
// The span buttons of the composite's charts (the time chart's bars and the spectrum viewer's
// indices): the whole range, zoom out, zoom in, forward and back, each moving the ends by a
// share of the shown span.

#include <cstdint>

namespace composite {

enum class SpanButton { Whole, Out, In, Forward, Back };

// The rules of one chart: the smallest span (last - first) a zoom out and the other buttons may
// leave, and whether zoom out and the moves go at least one step (a zoom in by a step of 0
// changes nothing).
struct SpanRules {
  int32_t MinOutDifference;
  int32_t MinDifference;
};
// The time chart: out refused below 3, the others below 5.
inline constexpr SpanRules TimeChartSpans{3, 5};
// The spectrum viewer: at least 5 indices shown.
inline constexpr SpanRules SpectrumSpans{4, 4};

// First..Last within Lo..Hi after the button: Out widens by Round(0.065 span) (at least 1) at
// each end, In narrows by Round(0.06 span), Forward and Back move both ends by Round(0.06 span)
// (at least 1), the end that meets Lo or Hi staying there. False, nothing changed, when the
// result is refused or the same.
bool MoveSpan(SpanButton Button, const SpanRules& Rules, int32_t Lo, int32_t Hi, int32_t& First,
              int32_t& Last);

}  // namespace composite
