#pragma once
// Helpers of the spectrum tests: an analysis over a synthetic target series with the
// analyzer's settings, one sample per day.

#include <functional>
#include <vector>

#include "spectrum/periodogram.h"

namespace spectrum_test {

// Samples j = 0..N-1 of F(j) as the target of one day per tick, the basic interval's axis from
// 0 to (N - 1) days, prepared and computed with Settings (the metric's time unless it says).
void Compute(spectrum::SpectrumAnalysis& Analysis, const spectrum::PeriodogramSettings& Settings,
             int N, const std::function<double(int)>& F);

// sin(2 pi j / Period).
std::function<double(int)> Sine(double Period, double Amplitude = 1);

// The index of the largest value of the list (the first of equal ones).
int ArgMax(const foundation::TCorvaDoubleList& List);

// Settings of a grid from 6 to MaxDays days.
spectrum::PeriodogramSettings DaySettings(int MaxDays, int Quality = 1800);

}  // namespace spectrum_test
