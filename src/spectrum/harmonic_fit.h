#pragma once
// The analyzer's cycles turned into forecast models. The harmonic fit gives the sine and the
// cosine event of every cycle-box period the weight of its Fourier sum over the basic interval,
// so the grouped model the main window projects continues the fitted cycles beyond the last
// bar. The extracted harmonics are one phased sine per extracted cycle, weighted by its share
// of the amplitudes, whose sum is drawn against the target or saved as a time series.
//
// Phases count from T = 0 (the time-wave events' origin), so a fitted event reproduces the
// fitted curve wherever the event engine evaluates it. Moments are in Julian centuries; periods
// in days for time, negative (minus the bars) for price bars.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/corva_spectrum.h"

namespace spectrum {

struct CycleBoxGroups;

// sin(2 pi T / (Period days) + Phase degrees): a time-wave event of that period and phase at
// moment T.
double PhasedSine(double PeriodDays, double PhaseDegrees, double T);

// What the fit reads: the target over the basic interval (sample 0 at grid or price bar
// FirstBar), the moment of its first sample, the ends of its axis, the tick and, for "Depending
// on Period", the number of cycles before the end that each period is fitted over.
struct HarmonicFitInput {
  const foundation::TCorvaSpectrum* Target = nullptr;
  int32_t FirstBar = 1;
  double FirstMoment = 0;
  double FirstX = 0, LastX = 0;
  double Tick = 0;
  bool ByPeriod = false;
  double Cycles = 12;
};

// Each event of the groups weighted by its sum of value x sine (the cosine for the event of
// phase 90) over the target, and the group texts of the model made anew: a header per group
// from its base period, weight 1, used, limits -10..+10.
void HarmonicFit(CycleBoxGroups& Groups, const HarmonicFitInput& Input);

// The header of a group of base period P: the period text and "@", or |P| with three decimals
// and " bars@" for price bars.
std::string GroupHeader(double Period);

// One phased sine of an extracted cycle.
struct PhasedHarmonic {
  double PeriodDays = 0;
  double Phase = 0;   // degrees, at T = 0
  double Weight = 0;  // percent of the amplitudes' sum
};

// The phase of the cycle of PeriodDays days in Target, whose first sample lies at FirstMoment,
// counted from T = 0.
double CyclePhase(const foundation::TCorvaSpectrum& Target, double PeriodDays, double FirstMoment,
                  double Tick);

// The harmonics of the extracted periods in the order given: phase from the target, weight
// A x 100 / sum |A| with A the Fourier amplitude (over the autocovariances with Covariance);
// weights 0 when every amplitude is 0.
std::vector<PhasedHarmonic> ExtractedHarmonics(const foundation::TCorvaSpectrum& Target,
                                               const std::vector<double>& PeriodsDays,
                                               double FirstMoment, double Tick, bool Covariance);

// The weighted harmonic at moment T, and the sum of the harmonics.
double HarmonicValue(const PhasedHarmonic& H, double T);
double HarmonicsSum(const std::vector<PhasedHarmonic>& Harmonics, double T);

}  // namespace spectrum
