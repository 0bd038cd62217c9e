#pragma once
// The periodogram of the spectrum analyzer: the amplitude of a target index for each of a few
// thousand trial periods spaced logarithmically between a minimum and a maximum period, over a
// basic interval that ends at the training end (the learning-bound cursor). This holds the
// analyzer's computing settings and state, the period grid and its bounds, the window
// functions with which neighbouring periods are blended below the critical period, the two
// algorithms (Fourier sums over the bars or over the autocovariances), the sub-interval
// ("split") spectra and the normalisation by the square root of the period.
//
// Units: moments and time periods in Julian centuries; the price series' bar step is the tick.
// A period is in the unit of the metric: centuries (time), bars (price bars) or metric units
// (another metric, foundation/bar_metric.h).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/corva_spectrum.h"
#include "foundation/double_list.h"
#include "foundation/missing_value.h"
#include "foundation/pair_lists.h"

namespace foundation {
class TMetric;
class TPredictorProfile;
struct DateOptions;
struct GlyphSettings;
}  // namespace foundation

namespace models {
class TFindDynamic;
}

namespace prices {
class TTempArray;
}

namespace spectrum {

inline constexpr double DayInCenturies = 0.00002737850787;
// The year of the "y" choice of the maximum period, and the one that chooses between days and
// years.
inline constexpr double JulianYearDays = 365.25;
inline constexpr double TropicalYearDays = 365.24219879;

// The time scales (the metric combo).
enum SpectrumMetric : int32_t { MetricTime = 0, MetricPriceBars = 1, MetricOther = 2 };
// The basic interval modes: "Use All Points", "Depending on Period", "Last %x Bars".
enum BasicIntervalMode : int32_t { IntervalAllPoints = 0, IntervalByPeriod = 1, IntervalLastBars = 2 };
// "Fourier", "Fourier (Covariance)".
enum SpectrumAlgorithm : int32_t { AlgorithmFourier = 0, AlgorithmCovariance = 1 };
// The window functions of the smoothing.
enum SpectrumTaper : int32_t {
  TaperRectangular = 0,
  TaperBartlett = 1,
  TaperHanning = 2,
  TaperHamming = 3,
  TaperParzen = 4,
};

inline constexpr int MaxSplits = 5;
inline constexpr int MarkCoordinateCount = 3;  // "Geo", "Helio", "Phase"
inline constexpr int MarkHarmonicCount = 14;   // "1H".."9H", "12H".."16H"
// The harmonic of each harmonic mark item.
inline constexpr std::array<int, MarkHarmonicCount> MarkHarmonics = {1,  2,  3,  4,  5,  6,  7,
                                                                     8,  9,  12, 13, 14, 15, 16};

// What the controls of the analyzer's options give a calculation (the window's defaults).
struct PeriodogramSettings {
  int32_t MinPeriodTicks = 6;         // "Min=" ... "ticks", 2..10000
  int32_t MaxPeriod = 2;              // "Max=", 1..100000, in days or years
  bool MaxPeriodInYears = false;      // "y" chosen beside it
  int32_t Quality = 1800;             // trial periods, 100..50000
  int32_t Metric = MetricTime;
  int32_t IntervalMode = IntervalByPeriod;
  double Cycles = 12;                 // cycles before the training end of "Depending on Period"
  int32_t LastBars = 1000;            // N of "Last %x Bars", 100..1000000
  int32_t Algorithm = AlgorithmCovariance;
  int32_t Taper = TaperBartlett;
  double SmoothingWidth = 1.5;        // half width of the smoothing, grid steps
  int32_t CriticalPeriodTicks = 600;  // below it neighbouring periods are blended, 0..100000
  int32_t TargetSmoothing = 0;        // passes of 3-point smoothing of the target, 0..50
  int32_t PeriodogramSmoothing = 1;   // passes over the autocovariance and the result, 0..100
  bool DoSplit = false;
  int32_t SplitCount = 2;             // 2..5
  std::array<bool, MarkCoordinateCount> MarkCoordinates{true, false, false};
  std::array<bool, MarkHarmonicCount> MarkHarmonicOn{true, true, false, true};
  double ThresholdR = 1.0;            // "R=" of the threshold curve, 0.1..2
};

// The weight of the window function at offset K of a window of half width M.
double WindowWeight(int32_t Taper, double K, double M);
// The smoothing samples each side of a period for a half width W: 1 for W = 0, else 7 from 5,
// 5 from 3, 3 below.
int32_t SmoothingSteps(double W);
// Period I of a grid of N periods from Min to Max: Min (Max / Min)^(I / (N - 1)); Min when Max
// is 0.
double GridPeriod(int32_t I, int32_t N, double Min, double Max);

// The maximum period chosen for an interval of SpanDays days: in years (a third of the span)
// when SpanDays / 4000 rounds to a non-zero number, else in days (a third, at least 2).
struct MaxPeriodChoice {
  int32_t Value = 2;
  bool InYears = false;
};
MaxPeriodChoice ChooseMaxPeriod(double SpanDays);

// The span in days that chooses the maximum period: from the grid start to the training end,
// shortened by LastBars / TrainingEndIndex when "Last %x Bars" asks for fewer bars than lie
// before the training end (LastBars -1: not that mode). MissingValue without a training end.
double MaxPeriodSpanDays(double GridStart, double TrainingEnd, int32_t TrainingEndIndex,
                         int32_t LastBars);

// A prepared target series, its settings and the tick: what the periodogram loop reads. The
// amplitude of another metric comes from MetricAmplitude (called from several threads at
// once).
struct PeriodogramRequest {
  PeriodogramSettings Settings;
  double Tick = DayInCenturies;
  std::function<double(double Period)> MetricAmplitude;
  // Called on the calling thread as the loop goes, with the share done (0..100); it may let
  // window messages run, which must not touch the analysis.
  std::function<void(int Percent)> Progress;
};

// The computing state of the analyzer, field names as the window keeps them.
class SpectrumAnalysis {
 public:
  SpectrumAnalysis() = default;
  SpectrumAnalysis(const SpectrumAnalysis&) = delete;
  SpectrumAnalysis& operator=(const SpectrumAnalysis&) = delete;

  // Normalised amplitude per period index 0..n-1 (empty: no periodogram).
  foundation::TCorvaDoubleList Periodogram;
  std::array<foundation::TCorvaDoubleList, MaxSplits> SplitPeriodograms;
  // Periods of indices 0..n (one more than the periodogram).
  foundation::TCorvaDoubleList PeriodGrid;
  double MinPeriod = 0;
  double MaxPeriod = 0;
  int32_t ViewFirst = 0;
  int32_t ViewLast = 0;
  int32_t FirstBar = 1;
  int32_t LastBar = 1;
  // The last index whose period lies below the critical period; -1 when none does.
  int32_t CriticalIndex = -1;
  int32_t IntervalMode = IntervalByPeriod;
  double FirstX = 0, LastX = 0;
  double FirstMoment = 0, LastMoment = 0;
  int32_t LastBarsN = -1;
  bool DoSplit = false;
  int32_t SplitCount = 0;
  int32_t Metric = MetricTime;
  // The target values over FirstBar..LastBar with their autocovariances.
  foundation::TCorvaSpectrum TargetSpectrum;
  std::vector<std::string> SplitLabels;
  // Astronomical period marks: name and period in centuries.
  foundation::TCorvaDoubleAndStringList AstroMarks;
  // The threshold above which a peak counts as a cycle.
  foundation::TCorvaDoubleList ThresholdCurve;

  // Period of index I: over the periodogram's count, or Quality while it is empty.
  double PeriodAt(int32_t I, int32_t Quality) const;
  int32_t PeriodCount(int32_t Quality) const;

  // MinPeriod and MaxPeriod from the settings in the metric's unit. Metric (another metric's
  // scale) may be null.
  void UpdatePeriodRange(const PeriodogramSettings& Settings, double Tick,
                         const foundation::TMetric* Scale);

  // Steps of a calculation before the target is taken: the lists emptied and filled with Quality
  // zeros, the grid of Quality + 1 periods, the view over all of them, the interval mode and the
  // period range. False (nothing more to do) when MinPeriod > MaxPeriod.
  bool Prepare(const PeriodogramSettings& Settings, double Tick, const foundation::TMetric* Scale);
  // The basic interval on the model's grid (time and other metric) or the price bars, ending at
  // the profile's training end; FirstX..LastX and the moments of its ends.
  void SetBasicInterval(const PeriodogramSettings& Settings, const models::TFindDynamic& Model,
                        const foundation::TPredictorProfile& Profile);
  // TargetSpectrum := Series[FirstBar..LastBar] (missing values kept).
  void TakeTarget(const prices::TTempArray& Series);
  // The date labels of the split sub-intervals (mode 0, daily prices, time metric).
  void BuildSplitLabels(const models::TFindDynamic& Model, const foundation::DateOptions& Dates);
  // The target smoothing, the autocovariance, the periodogram, its smoothing, the threshold
  // and the critical index. A periodogram emptied meanwhile stays empty.
  void ComputeSpectra(const PeriodogramRequest& Request);
  // The astronomical period marks of the checked coordinates and harmonics within the period
  // range.
  void BuildAstroMarks(const PeriodogramSettings& Settings, const foundation::GlyphSettings& Glyphs);

  // The name of the mark nearest to a period in days, when it lies within two grid steps of
  // the shown range; empty otherwise.
  std::string NearestAstroMark(double PeriodDays) const;

  // ThresholdCurve := Periodogram smoothed by 350 passes, times R.
  void UpdateThreshold(double R);

  // The sub-interval boundaries of a split over samples From..To.
  static int32_t SplitBoundary(int32_t J, int32_t K, int32_t From, int32_t To);

  // The amplitude at period P of the plain transform: over the target (Covariance false) or its
  // autocovariances, or over samples First..Last with at least MinCycles whole cycles.
  double PlainAmplitude(double Period, double Tick, bool Covariance) const;
  double RangeAmplitude(int32_t First, int32_t Last, double MinCycles, double Period,
                        double Tick) const;
  // The frequency of period P, degrees per sample.
  double FrequencyOf(double Period, double Tick) const;
};

}  // namespace spectrum
