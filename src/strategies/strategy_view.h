#pragma once
// The viewed bars of the strategy windows and how their view buttons change them, the picture
// size the strategy window copies to the clipboard with its history, and the layout of their
// price chart.

#include <array>
#include <cstdint>
#include <optional>

#include "foundation/screen_mapping.h"

namespace strategies {

struct BarView {
  int32_t First = 1;
  int32_t Last = 1;
  friend bool operator==(const BarView&, const BarView&) = default;
};

// The view buttons: SpeedButton8 whole grid, 7 widen, 9 narrow, 10 later, 11 earlier.
enum class ViewStep { Whole, Widen, Narrow, Later, Earlier };

// The new view of N bars after Step, d = round(6 % of Last - First) (at least 1 for widening and
// the shifts); the bars held within 1..N. None when the new view would span 4 bars or fewer.
std::optional<BarView> StepStrategyView(ViewStep Step, const BarView& View, int32_t N);

// The bars at the two ends of a drag across Area over the view (first + round((x - Left)(Last -
// First)/(Right - Left))), ordered and held within 1..N.
BarView DraggedBars(const BarView& View, const foundation::ScreenRect& Area, int32_t X1,
                    int32_t X2, int32_t N);

// The picture size of "-> Clipboard" for the run, with the sizes chosen before, newest first.
struct BitmapSize {
  int32_t Width = 200;
  int32_t Height = 200;
  friend bool operator==(const BitmapSize&, const BitmapSize&) = default;
};
inline constexpr int MaxBitmapSizeHistory = 25;
struct BitmapSizeChoice {
  BitmapSize Current;
  std::array<BitmapSize, MaxBitmapSizeHistory> History{};
  uint8_t Count = 0;
  // Takes Size as the current one; a size not in the history goes first (the oldest dropped
  // from a full history), one already there stays where it is.
  void Choose(const BitmapSize& Size);
};

// The areas of the strategy charts within R (percent rectangles of a 0..100 frame): without
// the left 10 % with the scale; the price area the rows 0..75 % (0..50 % with the volume, which
// takes 50..75 %), the time axis 75..100 %; the scale margins left of the price and volume
// areas.
struct StrategyChartLayout {
  foundation::ScreenRect Price, Volume, TimeAxis, PriceMargin, VolumeMargin;
  bool HasVolume = false;
  bool HasMargins = false;
};
StrategyChartLayout LayoutStrategyChart(const foundation::ScreenRect& R, bool ViewScale,
                                        bool WithVolume);

}  // namespace strategies
