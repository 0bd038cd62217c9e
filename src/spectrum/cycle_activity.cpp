/*
 * Measures how strong one cycle is along the history, then analyses that strength as a series of
 * its own. CycleActivity produces the amplitudes, ActivitySpectrum scans a series for periods, and
 * NearestActivityPeak finds the peak around a chosen index. ActivityOnGrid instead lays the
 * amplitudes on the model's bars.
 */
#include "spectrum/cycle_activity.h"

#include <algorithm>

#include "foundation/missing_value.h"
#include "prices/work_column.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/periodogram.h"

namespace spectrum {

foundation::TCorvaDoubleList CycleActivity(const foundation::TCorvaSpectrum& Target, double PeriodDays,
                                           double Tick, const bool* Stop,
                                           const std::function<void()>& Repaint) {
  foundation::TCorvaDoubleList amplitudes;
  double total = 0;
  // Degrees per bar: a 30-day period with a tick of one day gives 12. PeriodDays must not be 0.
  const double frequency = 360 * Tick / (PeriodDays * DayInCenturies);
  Target.Morlet_Wavelet_Layer(false, &amplitudes, frequency, nullptr, Stop, total, Repaint);
  return amplitudes;
}

double ActivityGridPeriod(int32_t I, double MinPeriod, double MaxPeriod) {
  return MinPeriod + (MaxPeriod - MinPeriod) * I / (ActivityPeriodCount - 1);
}

foundation::TCorvaDoubleList ActivitySpectrum(const foundation::TCorvaSpectrum& Activity, double MinPeriod,
                                              double MaxPeriod, double Scale,
                                              const std::function<void(int)>& Progress) {
  foundation::TCorvaDoubleList result;
  result.Reserve(ActivityPeriodCount);
  for (int32_t i = 0; i < ActivityPeriodCount; ++i) {
    if (Progress) Progress(i * 100 / (ActivityPeriodCount - 1));
    const double period = ActivityGridPeriod(i, MinPeriod, MaxPeriod);
    // A period that isn't positive gets 0 instead of a division, so result index and grid index
    // stay equal.
    result.Add(period > 0 ? Activity.Spectrum_Simple_Fourie(Scale * 360 / period) : 0);
  }
  result.Smooth(3, 3);
  return result;
}

double NearestActivityPeak(const foundation::TCorvaDoubleList& Spectrum, int32_t B) {
  const auto refined = [&](int32_t c) {
    return ParabolicVertex(c - 1, c, Spectrum.Get(c - 1), Spectrum.Get(c), Spectrum.Get(c + 1));
  };
  for (int32_t i = 0; i <= 30; ++i) {
    // The higher index is tried first, so it wins when two peaks are equally near.
    if (IsPeak(Spectrum, B + i)) return refined(B + i);
    if (IsPeak(Spectrum, B - i)) return refined(B - i);
  }
  return foundation::MissingValue;
}

void ActivityOnGrid(const foundation::TCorvaDoubleList& Activity, int32_t FirstBar, int32_t Size,
                    prices::TTempArray& Out) {
  Out.SetCount(Size);
  for (int32_t p = 0; p < Size; ++p) Out[p] = 0;
  for (int32_t i = 0; i < Activity.Count(); ++i) {
    const int32_t p = FirstBar + i;
    // With FirstBar -2, samples 0 to 2 are dropped and sample 3 lands on bar 1.
    if (p < 1 || p >= Size) continue;
    const double v = Activity.Get(i);
    Out[p] = foundation::IsMissing(v) ? 0 : v;
  }
}

}  // namespace spectrum
