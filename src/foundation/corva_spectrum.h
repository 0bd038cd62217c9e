#pragma once
// TCorvaSpectrum: the numeric core of the spectrum windows. The list holds the target series, one
// value per bar; AutoCovariances holds its autocovariances by lag. For a trial frequency it
// gives the amplitude of a Fourier sum over the bars or over the autocovariances (plain or with
// a Hanning lag taper), the Morlet wavelet transform, and the phase and raw sine and cosine sums
// the harmonics fitting needs.
//
// Conventions of every operation:
// - A frequency F is in degrees per bar (a cycle of P bars has F = 360 / P).
// - The angle of bar i is RealMod(360, ...) degrees, then turned into radians.
// - Bar indices are absolute positions in the series, also when a range First..Last is given.
// - Missing items (1e10) take no part in any sum.
//
// Sines and cosines are not evaluated per bar: the angles of a block of bars are composed from
// a table of block starts and a table of offsets inside a block, and the Morlet kernel is
// tabulated once per layer, so the results agree with the per-bar formulas up to rounding.

#include <cstdint>
#include <functional>

#include "foundation/double_list.h"

namespace foundation {

class TCorvaSpectrum : public TCorvaDoubleList {
 public:
  TCorvaSpectrum() = default;
  ~TCorvaSpectrum() override = default;
  TCorvaSpectrum(TCorvaSpectrum&&) = default;
  TCorvaSpectrum& operator=(TCorvaSpectrum&&) = default;

  // Empties the series and the autocovariances.
  void Clear() override;

  // Item k is the autocovariance at lag k (filled by Init_AutoCovariation).
  TCorvaDoubleList AutoCovariances;

  // Amplitude Hypot(C, S) of C = sum v(i) cos(F i), S = sum v(i) sin(F i); 0 for an empty series.
  double Spectrum_Simple_Fourie(double Frequency) const;
  // The same over bars First..Last (each clamped into the series); 0 when the series is empty
  // or the span Last - First holds fewer than MinCycles periods.
  double Spectrum_Simple_Fourie1(int32_t First, int32_t Last, double Frequency,
                                 double MinCycles) const;

  // AutoCovariances := AutoCovariance(k, Mode) for lags k = 0 .. Count div 2 (Mode 0 about zero,
  // 1 about the mean). Above 2000 items it shows the progress picture and lets pending window
  // messages run while it works.
  void Init_AutoCovariation(int32_t Mode);
  // Amplitude of the Fourier sum over the autocovariances; 0 when there are none.
  double Spectrum_Covariation_Fourie(double Frequency) const;
  // R(0) + sum over k = 1 .. M-1 of (1 + cos(pi k / M)) R(k) cos(F k), M at most the number of
  // lags held; 0 when there are no autocovariances.
  double Covariation_Hanning_Algorithm(int32_t M, double Frequency) const;

  // SinSum and CosSum of v(i) at the angle PhaseOffset + F i; untouched for an empty series.
  void Get_Sin_Cos(double& SinSum, double& CosSum, double Frequency, double PhaseOffset) const;
  // The same over bars First..Last (each clamped into the series).
  void Get_Sin_Cos1(int32_t First, int32_t Last, double Frequency, double PhaseOffset,
                    double& SinSum, double& CosSum) const;
  // The direction in degrees 0..360 of the point (SinSum, CosSum); 0 for an empty series.
  double Get_Phase(double Frequency, double PhaseOffset) const;

  // The Morlet transform of the series at one frequency, for every bar. Amplitudes and Phases
  // (either may be null) receive one value per bar, 1e10 where the layer did not get to or, with
  // MarkEdges, where the window of a bar is cut by an end of the series. Total is the amplitude
  // of the sums over all bars done. Pending window messages run after every bar; the layer ends
  // at once when *Stop (when given) is set. Repaint (when given) is called whenever another
  // 100000 kernel terms have been added, so the owner can draw the partial result.
  void Morlet_Wavelet_Layer(bool MarkEdges, TCorvaDoubleList* Amplitudes, double Frequency,
                            TCorvaDoubleList* Phases, const bool* Stop, double& Total,
                            const std::function<void()>& Repaint = {}) const;
  // Mean of the wavelet amplitudes over all bars.
  double Spectrum_MorletWavelet(double Frequency) const;
  // Mean of the wavelet amplitudes over bars First..Last (MeanInRange).
  double Spectrum_MorletWavelet1(int32_t First, int32_t Last, double Frequency) const;
  // 1.2 Value / sqrt(50).
  static double Morlet_Wavelet_Dispersion(double Value);
};

}  // namespace foundation
