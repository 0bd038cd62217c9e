#pragma once
// The nonlinear spectrum of a trained net: for every cycle period among the net's wavelet
// inputs, the root mean square of what each input of that period alone moves the first output,
// drawn against the period.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "events/event_record.h"

namespace neuralnet {

// The period of a regular wavelet event (kind 40) in days; 1e10 for any other kind.
double WaveletPeriod(const events::EventRecord& Event);

struct NonLinSpectrInfo {
  explicit NonLinSpectrInfo(double P) : Period(P) {}
  double Period;
  std::vector<std::pair<double, int32_t>> Values;  // (value, input index)
  double Amplitude = 0;
};

// Amplitude := sqrt(sum of the squared values / their count); 0 with no values.
void ComputeAmplitude(NonLinSpectrInfo& Info);

struct NonLinearSpectrum {
  std::vector<NonLinSpectrInfo> Periods;
  std::vector<std::pair<double, double>> Curve;  // (period, smoothed amplitude)
  double FromPeriod = 1e16, ToPeriod = -1e16;
  double MinAmplitude = 1e16, MaxAmplitude = -1e16;

  // Adds the pair to the info of exactly Period, made at the end when there is none.
  void Add(double Period, double Value, int32_t Input);
  // Each amplitude computed; the ranges their extremes.
  void ComputeRanges();
  // The amplitudes in list order smoothed by Smooth passes of a three-point mean (end items
  // kept), one curve point per period.
  void RebuildCurve(int32_t Smooth);
  // The shown and amplitude ranges := the bounds of the curve.
  void ShowWholeCurve();
};

// The days in a year the period axis counts with.
inline constexpr double DaysInYear = 365.24219879;

// The period axis over From..To (days): in days ("d") up to a span of one and a half years,
// else in years ("y").
struct PeriodAxis {
  std::string Unit;
  double From, To;
};
PeriodAxis PeriodAxisOf(double From, double To);

}  // namespace neuralnet
