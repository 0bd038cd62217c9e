/*
 * Computes which bars a chart shows, which picture sizes are remembered and where the parts of a
 * chart lie, with no drawing of its own. The view functions take a view and return a new one,
 * leaving it to the caller to keep it. Only the size history changes state in place.
 */
#include "strategies/strategy_view.h"

#include <algorithm>
#include <cmath>

namespace strategies {

std::optional<BarView> StepStrategyView(ViewStep Step, const BarView& View, int32_t N) {
  if (Step == ViewStep::Whole) return BarView{1, N};
  // A view 1..101 has a span of 100 and so a step of 6. A span of 8 gives 0.48, rounded to 0, and
  // narrowing then returns the same view.
  const int32_t d = static_cast<int32_t>(std::nearbyint(0.06 * (View.Last - View.First)));
  const int32_t atLeastOne = d == 0 ? 1 : d;
  BarView v = View;
  switch (Step) {
    case ViewStep::Widen:
      v = {View.First - atLeastOne, View.Last + atLeastOne};
      break;
    case ViewStep::Narrow:
      v = {View.First + d, View.Last - d};
      break;
    case ViewStep::Later:
      v = {View.First + atLeastOne, View.Last + atLeastOne};
      break;
    case ViewStep::Earlier:
      v = {View.First - atLeastOne, View.Last - atLeastOne};
      break;
    case ViewStep::Whole:
      break;
  }
  // Each end is held separately, so a shift against the edge shortens the view: 3..103 moved
  // earlier by 6 becomes -3..97 and then 1..97.
  v.First = std::max(v.First, 1);
  v.Last = std::min(v.Last, N);
  if (v.Last - v.First <= 4) return std::nullopt;
  return v;
}

BarView DraggedBars(const BarView& View, const foundation::ScreenRect& Area, int32_t X1,
                    int32_t X2, int32_t N) {
  auto bar = [&](int32_t x) {
    const int32_t w = Area.Right - Area.Left;
    if (w == 0) return View.First;
    return View.First + static_cast<int32_t>(std::nearbyint(static_cast<double>(x - Area.Left) *
                                                            (View.Last - View.First) / w));
  };
  // With an area 500 pixels wide and the view 1..101, the pixel 250 from the left gives bar 51.
  int32_t b1 = bar(X1), b2 = bar(X2);
  if (b2 < b1) std::swap(b1, b2);
  return {std::max(b1, 1), std::min(b2, N)};
}

void BitmapSizeChoice::Choose(const BitmapSize& Size) {
  Current = Size;
  const auto end = History.begin() + Count;
  // Only the first Count entries are searched, because the unused ones hold the default 200 by 200
  // and would match it.
  if (std::find(History.begin(), end, Size) != end) return;
  if (Count < MaxBitmapSizeHistory) ++Count;
  // Count has already grown here unless the history is full; when it is, entries 0..23 move to
  // 1..24 and the last one is overwritten.
  std::move_backward(History.begin(), History.begin() + Count - 1, History.begin() + Count);
  History[0] = Size;
}

StrategyChartLayout LayoutStrategyChart(const foundation::ScreenRect& R, bool ViewScale,
                                        bool WithVolume) {
  StrategyChartLayout l;
  const foundation::ScreenRect d = ViewScale ? foundation::PercentRect0(R, 10, 0, 100, 100) : R;
  l.HasVolume = WithVolume;
  l.HasMargins = ViewScale;
  if (WithVolume) {
    l.Price = foundation::PercentRect0(d, 0, 0, 100, 50);
    l.Volume = foundation::PercentRect0(d, 0, 50, 100, 75);
  } else {
    l.Price = foundation::PercentRect0(d, 0, 0, 100, 75);
  }
  l.TimeAxis = foundation::PercentRect0(d, 0, 75, 100, 100);
  if (ViewScale) {
    l.PriceMargin = {R.Left, R.Top, l.Price.Left, l.Price.Bottom};
    if (WithVolume) l.VolumeMargin = {R.Left, l.Volume.Top, l.Volume.Left, l.Volume.Bottom};
  }
  return l;
}

}  // namespace strategies
