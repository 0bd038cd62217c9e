/*
 * Fits sine waves of given periods to the target samples, in two forms. HarmonicFit writes Fourier
 * sums into the weights of the grouped cycle-box events and rebuilds that model's group texts,
 * while ExtractedHarmonics returns separate phased sines that HarmonicValue and HarmonicsSum
 * evaluate. Both pass the target a frequency in degrees per sample and the angle at its first
 * sample, which moves the phase origin from that sample to T = 0.
 */
#include "spectrum/harmonic_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "models/events_model_list.h"
#include "spectrum/cycle_box.h"
#include "spectrum/periodogram.h"

namespace spectrum {

namespace {

// The angle of moment T in a cycle of Period (same unit), degrees 0..360.
double OriginPhase(double T, double Period) { return foundation::RealMod(360, T * 360 / Period); }

}  // namespace

double PhasedSine(double PeriodDays, double PhaseDegrees, double T) {
  return std::sin(2 * std::numbers::pi * (T / DayInCenturies) / PeriodDays +
                  PhaseDegrees * std::numbers::pi / 180);
}

std::string GroupHeader(double Period) {
  if (Period > 0) return foundation::TrimRightShort(foundation::PeriodToText(0, Period)) + "@";
  return foundation::FormatFixed(std::fabs(Period), 7, 3) + " bars@";
}

void HarmonicFit(CycleBoxGroups& Groups, const HarmonicFitInput& Input) {
  const foundation::TCorvaSpectrum& s = *Input.Target;
  const int32_t count = s.Count();
  int32_t groups = 0;
  for (int32_t e = 0; e < Groups.CycleBoxEvents.Count(); ++e) {
    models::ModelEventItem& item = Groups.CycleBoxEvents.ItemRef(e);
    const events::StaticCycleParams& wave = item.Event.StaticCycle;
    const double period = wave.NEV3;
    // Groups are counted before the skip below, so an event that gets no new weight still has its
    // group in the header and weight lists.
    groups = std::max(groups, static_cast<int32_t>(item.Event.GrInd) + 1);
    if (period == 0 || count == 0) continue;
    double frequency, origin, length;
    if (period > 0) {
      const double centuries = period * DayInCenturies;
      // Degrees per sample: a tick of one day and a period of 30 days give 12. A first sample 45
      // days after T = 0 then starts at 540 mod 360, or 180 degrees.
      frequency = 360 * Input.Tick / centuries;
      origin = OriginPhase(Input.FirstMoment, centuries);
      length = centuries;
    } else {
      frequency = 360 / std::fabs(period);
      // Bar 1 has angle 0, so a period of -20 with FirstBar 11 starts at 180 degrees.
      origin = foundation::RealMod(360, 360.0 * (Input.FirstBar - 1) / std::fabs(period));
      length = std::fabs(period);
    }
    double sinSum = 0, cosSum = 0;
    if (Input.ByPeriod) {
      // Over the last Cycles periods before the end of the axis.
      const double x = Input.LastX - length * Input.Cycles;
      const double span = Input.LastX - Input.FirstX;
      int32_t h = span > 0 ? static_cast<int32_t>(foundation::Round((x - Input.FirstX) / span * (count - 1)))
                           : 0;
      // Keeps at least 10 samples in a target that has them, and starts at 0 when the periods
      // reach back before the axis. For 101 samples on bars 1..101, 12 cycles of 5 bars start at
      // bar 41, sample 40.
      h = std::clamp(h, 0, std::max(count - 10, 0));
      s.Get_Sin_Cos1(h, count - 1, frequency, origin, sinSum, cosSum);
    } else {
      s.Get_Sin_Cos(sinSum, cosSum, frequency, origin);
    }
    // The sine and cosine events of one period together carry its amplitude and phase, so neither
    // needs a phase of its own.
    item.Weight = wave.NEV4 == 90 ? cosSum : sinSum;
  }


  models::TEvList& model = Groups.CycleBoxEvents;
  model.Brad_CountGroups = std::max(groups, 1);
  // The texts are built by appending, so without clearing them a second fit would list every group
  // twice. Group g takes its header from entry g of CycleBoxPeriods, which must therefore follow
  // the group numbers of the events.
  model.Brad_Headers.clear();
  model.Brad_Weights.clear();
  model.Brad_UseWeights.clear();
  model.Brad_WeightsMin.clear();
  model.Brad_WeightsMax.clear();
  for (int32_t g = 0; g < model.Brad_CountGroups; ++g) {
    model.Brad_Headers += GroupHeader(Groups.CycleBoxPeriods.Get(g));
    model.Brad_Weights += "1;";
    model.Brad_UseWeights += "1;";
    model.Brad_WeightsMin += "-10;";
    model.Brad_WeightsMax += "+10;";
  }
}

double CyclePhase(const foundation::TCorvaSpectrum& Target, double PeriodDays, double FirstMoment,
                  double Tick) {
  const double centuries = PeriodDays * DayInCenturies;
  return Target.Get_Phase(360 * Tick / centuries, OriginPhase(FirstMoment, centuries));
}

std::vector<PhasedHarmonic> ExtractedHarmonics(const foundation::TCorvaSpectrum& Target,
                                               const std::vector<double>& PeriodsDays,
                                               double FirstMoment, double Tick, bool Covariance) {
  std::vector<PhasedHarmonic> harmonics;
  std::vector<double> amplitudes;
  double total = 0;
  for (double days : PeriodsDays) {
    const double frequency = 360 * Tick / (days * DayInCenturies);
    const double a = Covariance ? Target.Spectrum_Covariation_Fourie(frequency)
                                : Target.Spectrum_Simple_Fourie(frequency);
    harmonics.push_back({days, CyclePhase(Target, days, FirstMoment, Tick), 0});
    amplitudes.push_back(a);
    total += std::fabs(a);
  }
  if (total == 0) total = 1;
  // Amplitudes 3 and -1 become 75 and -25: the sign stays and the absolute weights add up to 100.
  // This needs the finished total, hence the second pass.
  for (size_t i = 0; i < harmonics.size(); ++i) harmonics[i].Weight = amplitudes[i] * 100 / total;
  return harmonics;
}

double HarmonicValue(const PhasedHarmonic& H, double T) {
  return H.Weight * PhasedSine(H.PeriodDays, H.Phase, T);
}

double HarmonicsSum(const std::vector<PhasedHarmonic>& Harmonics, double T) {
  double sum = 0;
  for (const PhasedHarmonic& h : Harmonics) sum += HarmonicValue(h, T);
  return sum;
}

}  // namespace spectrum
