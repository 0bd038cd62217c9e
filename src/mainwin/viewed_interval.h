#pragma once
// The viewed interval of the main chart: the first and last grid bar it shows, and the commands
// that widen, narrow, shift and zoom it. Each command answers the new pair, or nothing when it
// refuses (the interval would leave the grid or become too short); a pair equal to the old one
// is still an answer, so the caller records the old pair in its zoom history all the same.

#include <cstdint>
#include <optional>

namespace mainwin {

struct ViewedBars {
  int32_t First = 1;
  int32_t Last = 1;

  friend bool operator==(const ViewedBars&, const ViewedBars&) = default;
};

// V is the whole grid of N bars.
inline bool WholeGridView(const ViewedBars& V, int32_t N) { return V.First == 1 && V.Last == N; }

// Every command takes the viewed pair and N, the number of grid bars.

// The whole grid, always.
ViewedBars MaximizeView(int32_t N);
// 6 % of the span off each end; refused when fewer than 5 bars would remain between the ends.
std::optional<ViewedBars> NarrowView(const ViewedBars& V, int32_t N);
// 6 % of the span to the left (at least one bar); refused when it would pass bar 1 or leave
// fewer than 5 bars between the ends.
std::optional<ViewedBars> ShiftViewLeft(const ViewedBars& V, int32_t N);
// 6 % of the span to the right (at least one bar); refused when it would pass bar N or leave
// fewer than 5 bars between the ends.
std::optional<ViewedBars> ShiftViewRight(const ViewedBars& V, int32_t N);
// 6.5 % of the span onto each end (at least one bar each), held inside the grid; refused when
// fewer than 3 bars would remain between the ends.
std::optional<ViewedBars> ExpandView(const ViewedBars& V, int32_t N);
// The bars A..B in either order, held inside the grid; refused unless B - A > 1.
std::optional<ViewedBars> ZoomView(int32_t A, int32_t B, int32_t N);

}  // namespace mainwin
