#pragma once
// The activity of one cycle along the history: the Morlet wavelet amplitude of the analyzer's
// target at the cycle's period, sample by sample. Its own spectrum over a linear period grid
// shows the periods at which the cycle's strength waxes and wanes (the W cycles), which are
// picked from that spectrum's peaks. Periods of the grid are in the metric's unit (centuries for
// time), the picked W periods in days.

#include <cstdint>
#include <functional>

#include "foundation/corva_spectrum.h"
#include "foundation/double_list.h"

namespace prices {
class TTempArray;
}

namespace spectrum {

// The number of periods of the activity spectrum.
inline constexpr int32_t ActivityPeriodCount = 400;

// The Morlet amplitude of Target at the period of PeriodDays days for each sample (the bar step
// is Tick centuries), 1e10 where the layer did not get to. Stop (when given) ends the layer at
// once and leaves the rest missing; Repaint (when given) is called as the layer goes.
foundation::TCorvaDoubleList CycleActivity(const foundation::TCorvaSpectrum& Target, double PeriodDays,
                                           double Tick, const bool* Stop = nullptr,
                                           const std::function<void()>& Repaint = {});

// The period of index I of the activity spectrum's grid: MinPeriod .. MaxPeriod linearly.
double ActivityGridPeriod(int32_t I, double MinPeriod, double MaxPeriod);

// The plain Fourier amplitude of Activity at each of the 400 periods of the grid (the frequency
// Scale x 360 / P: Scale is the tick for time, 1 for the other metrics), smoothed by 3 points.
// Progress (when given) receives the share done, 0..100.
foundation::TCorvaDoubleList ActivitySpectrum(const foundation::TCorvaSpectrum& Activity, double MinPeriod,
                                              double MaxPeriod, double Scale,
                                              const std::function<void(int)>& Progress = {});

// The refined index of the peak nearest to index B of the activity spectrum: B, B+1, B-1, ...,
// up to 30 away; 1e10 when there is none.
double NearestActivityPeak(const foundation::TCorvaDoubleList& Spectrum, int32_t B);

// The activity series on the model's grid: sample i of Activity at grid bar FirstBar + i (the
// bar of the target sample it was computed from), every other of the Size positions 0 (no
// activity), position 0 unused. So the series and the grid's positions stay together whichever
// basic interval the target was taken over.
void ActivityOnGrid(const foundation::TCorvaDoubleList& Activity, int32_t FirstBar, int32_t Size,
                    prices::TTempArray& Out);

}  // namespace spectrum
