#pragma once
// The time axis of a neural-net window and the index arithmetic around it: every price bar's
// moment followed by future moments one bar step apart up to the end of the model's grid; the
// indices of the learning-bound cursor, the verifying end and the last price on it; the viewed
// range of grid points with the moves of the view buttons; and the index span that covers a
// range of moments.

#include <cstdint>
#include <functional>
#include <optional>

#include "foundation/double_list.h"

namespace prices {
class TTime_Set;
}

namespace neuralnet {

// The most future moments an axis gets, whatever the step and the grid's end.
inline constexpr int32_t MaxFutureBars = 500000;

// Times := the moment of every bar of Prices, then moments Step apart after the last bar while
// they lie at or before GridEnd. With NonTrading, a future moment it marks is left out (but
// counted on). A step that is not positive or not finite, or too small to move a moment, gives
// no future moment; at most MaxFutureBars are added.
void BuildForecastTimeAxis(const prices::TTime_Set& Prices, double Step, double GridEnd,
                           const std::function<bool(double T)>& NonTrading,
                           foundation::TCorvaDoubleList& Times);

// The last index whose moment is at or before M; -1 when none is (Times ascending).
int32_t LastIndexAtOrBefore(const foundation::TCorvaDoubleList& Times, double M);
// The same with 0 (the learning-bound cursor) or the last index (verifying end, last price)
// when none is.
int32_t LbcIndexOf(const foundation::TCorvaDoubleList& Times, double Lbc);
int32_t LastIndexOrEnd(const foundation::TCorvaDoubleList& Times, double M);

// The indices that cover the moments From..To: First the last i (0..Count - 2) with
// t(i) <= From <= t(i + 1), else 0; Last the last i + 1 with t(i) <= To <= t(i + 1), else
// Count - 1.
void CoveringIndices(const foundation::TCorvaDoubleList& Times, double From, double To,
                     int32_t& First, int32_t& Last);

// A range of grid points 1..N.
struct GridRange {
  int32_t From = 1;
  int32_t To = 1;
  friend bool operator==(const GridRange&, const GridRange&) = default;
};

// Centred on the cursor's grid point L: half-width (N - L) div 2 held within 20..365, each end
// held within 1..N.
GridRange InitialViewRange(int32_t L, int32_t N);
// The view buttons; nothing when the move is refused.
std::optional<GridRange> ExpandView(GridRange R, int32_t N);
std::optional<GridRange> NarrowView(GridRange R, int32_t N);
std::optional<GridRange> ShiftViewRight(GridRange R, int32_t N);
std::optional<GridRange> ShiftViewLeft(GridRange R, int32_t N);
// "View All Test Points": L..N, or the last 10 grid points when fewer than 5 follow L.
GridRange AllTestPointsView(int32_t L, int32_t N);
// A dragged range from grid point E to D: ordered and held within 1..N.
GridRange DraggedView(int32_t E, int32_t D, int32_t N);

}  // namespace neuralnet
