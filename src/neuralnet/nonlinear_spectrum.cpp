/*
 * Groups values by cycle period, reduces each group to one amplitude and builds a smoothed curve
 * over the periods. Pairs enter through Add; ComputeRanges must run before RebuildCurve, which
 * reads the stored amplitudes. ShowWholeCurve then overwrites the same four range fields with the
 * curve's bounds.
 */
#include "neuralnet/nonlinear_spectrum.h"

#include <algorithm>
#include <cmath>

#include "foundation/double_list.h"

namespace neuralnet {

double WaveletPeriod(const events::EventRecord& Event) {
  return Event._T == events::KindWavelet ? Event.Wavelet.INTERACT_1 : 1e10;
}

void ComputeAmplitude(NonLinSpectrInfo& Info) {
  if (Info.Values.empty()) {
    Info.Amplitude = 0;
    return;
  }
  // Squaring keeps opposite signs from cancelling: 3 and -4 give sqrt(25 / 2), about 3.54.
  double sum = 0;
  for (const auto& [value, input] : Info.Values) sum += value * value;
  Info.Amplitude = std::sqrt(sum / static_cast<double>(Info.Values.size()));
}

void NonLinearSpectrum::Add(double Period, double Value, int32_t Input) {
  // The match is exact, so periods differing in the last bit get separate entries, kept in order
  // of first arrival.
  auto it = std::find_if(Periods.begin(), Periods.end(), [Period](const NonLinSpectrInfo& i) { return i.Period == Period; });
  if (it == Periods.end()) it = Periods.insert(Periods.end(), NonLinSpectrInfo(Period));
  it->Values.emplace_back(Value, Input);
}

void NonLinearSpectrum::ComputeRanges() {
  // With no periods these inverted bounds remain, From above To.
  FromPeriod = MinAmplitude = 1e16;
  ToPeriod = MaxAmplitude = -1e16;
  for (NonLinSpectrInfo& info : Periods) {
    ComputeAmplitude(info);
    FromPeriod = std::min(FromPeriod, info.Period);
    ToPeriod = std::max(ToPeriod, info.Period);
    MinAmplitude = std::min(MinAmplitude, info.Amplitude);
    MaxAmplitude = std::max(MaxAmplitude, info.Amplitude);
  }
}

void NonLinearSpectrum::RebuildCurve(int32_t Smooth) {
  foundation::TCorvaDoubleList amplitudes;
  for (const NonLinSpectrInfo& info : Periods) amplitudes.Add(info.Amplitude);
  amplitudes.Smooth(Smooth, 3);
  Curve.clear();
  for (size_t i = 0; i < Periods.size(); ++i)
    Curve.emplace_back(Periods[i].Period, amplitudes.Get(static_cast<int32_t>(i)));
}

void NonLinearSpectrum::ShowWholeCurve() {
  if (Curve.empty()) return;
  FromPeriod = MinAmplitude = 1e16;
  ToPeriod = MaxAmplitude = -1e16;
  for (const auto& [period, amplitude] : Curve) {
    FromPeriod = std::min(FromPeriod, period);
    ToPeriod = std::max(ToPeriod, period);
    MinAmplitude = std::min(MinAmplitude, amplitude);
    MaxAmplitude = std::max(MaxAmplitude, amplitude);
  }
}

PeriodAxis PeriodAxisOf(double From, double To) {
  // The limit is about 547.86 days: a span of 547 stays in days, 548 turns to years.
  if (To - From <= 1.5 * DaysInYear) return {"d", From, To};
  return {"y", From / DaysInYear, To / DaysInYear};
}

}  // namespace neuralnet
