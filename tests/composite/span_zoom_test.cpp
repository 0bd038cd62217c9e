// The span buttons of the composite's time chart and spectrum viewer.

#include <gtest/gtest.h>

#include "composite/span_zoom.h"

namespace {

using namespace composite;

// Runs one button press per row. The step is 6 % of last - first, rounded: 50..90 gives Round(2.4)
// = 2, so Back leads to 48..88.
TEST(CompositeSpans, TheButtonsAndTheirLimits) {
  struct Case {
    const char* what;
    // The rules carry what differs between the two users of the buttons; lo and hi bound the span,
    // first and last are the span before the press.
    SpanButton button;
    SpanRules rules;
    int32_t lo, hi, first, last;
    bool changed;
    int32_t new_first, new_last;
  };
  // An end that would pass a limit stops there: forward from 80..100 moves the first bar to 81 and
  // leaves the last at 100.
  const Case cases[] = {
      {"zoom in by Round(0.6) = 1", SpanButton::In, TimeChartSpans, 1, 100, 1, 11, true, 2, 10},
      // Round(0.3) = 0: the step is 0 and nothing changes.
      {"zoom in by a step of 0", SpanButton::In, TimeChartSpans, 1, 100, 1, 6, false, 1, 6},
      {"zoom out at least one bar", SpanButton::Out, TimeChartSpans, 1, 100, 10, 14, true, 9, 15},
      {"zoom out within the grid", SpanButton::Out, TimeChartSpans, 1, 100, 1, 100, false, 1, 100},
      {"forward at the end keeps the last bar", SpanButton::Forward, TimeChartSpans, 1, 100, 80, 100, true, 81, 100},
      {"forward refused below 5", SpanButton::Forward, TimeChartSpans, 1, 100, 96, 100, false, 96, 100},
      {"back", SpanButton::Back, TimeChartSpans, 1, 100, 50, 90, true, 48, 88},
      {"whole", SpanButton::Whole, TimeChartSpans, 1, 100, 50, 90, true, 1, 100},
      // The spectrum viewer: 60 indices (0..59) move each end by Round(3.54) = 4.
      {"spectrum zoom in", SpanButton::In, SpectrumSpans, 0, 299, 0, 59, true, 4, 55},
      {"spectrum keeps 5 indices", SpanButton::In, SpectrumSpans, 0, 299, 0, 5, false, 0, 5},
  };
  for (const Case& c : cases) {
    // Copies, because MoveSpan writes the new ends into its arguments.
    int32_t f = c.first, l = c.last;
    // The ends are checked after a refusal as well: 96..100 must come back untouched.
    EXPECT_EQ(MoveSpan(c.button, c.rules, c.lo, c.hi, f, l), c.changed) << c.what;
    EXPECT_EQ(f, c.new_first) << c.what;
    EXPECT_EQ(l, c.new_last) << c.what;
  }
}

}  // namespace
