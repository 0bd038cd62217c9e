#pragma once
// The wavelet map of the spectrum analysis: the Morlet transform of a target series at a range
// of trial periods, one layer per period and one cell per bar, with the amplitude and the phase
// of each cell, the amplitude's ridges across periods, the phase's peaks along time and their
// count per bar; the view over the map (bar and layer ranges) with its zooms, and the text of
// the peak counts.
//
// Units: moments and periods in Julian centuries, the bar step is the tick. The transform of a
// layer is the one of foundation::TCorvaSpectrum::Morlet_Wavelet_Layer (kernel
// exp(-T^2/50) e^(iT) over a half window of Round(20 / omega) bars, amplitude omega |z|, phase
// omega sin of the direction of (sin sum, cos sum)), computed here as a correlation through
// the fast Fourier transform, the layers at once on the program's worker threads.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "foundation/missing_value.h"
#include "foundation/outcome.h"

namespace spectrum {

// A cell the calculation did not get to.
inline constexpr float WaveletMissing = 1e10f;
// The most the two grids of a map may take together.
inline constexpr int64_t WaveletGridLimitBytes = int64_t{512} << 20;

// What the period-frame controls give.
struct WaveletFrameSettings {
  int32_t Quality = 100;     // "Quality", the layers, 50..10000
  int32_t MinTicks = 10;     // "Min=" in ticks, 1..10000
  int32_t Max = 10;          // "Max=", 1..1000000
  bool MaxInYears = false;   // "y" chosen beside it (365-day years), else "d"
};

// The period frame: PeriodMin = "Min=" ticks, PeriodMax = "Max=" days or 365-day years, at
// least one day or year.
struct WaveletFrame {
  double PeriodMin = 0;
  double PeriodMax = 0;
  int32_t Layers = 0;
  // "Calculate" is offered only for a frame whose maximum lies above its minimum.
  bool Valid() const { return PeriodMax > PeriodMin && Layers >= 3; }
};
WaveletFrame WaveletFrameOf(const WaveletFrameSettings& Settings, double Tick);
// The period of layer I, linear from PeriodMin (layer 0) to PeriodMax (layer Layers - 1).
double LayerPeriod(const WaveletFrame& Frame, double Layer);

// The period axis is in years (TropicalYearDays) once its upper period passes one and a half of
// them, else in days. Periods in centuries.
bool WaveletAxisInYears(double UpperPeriod);

// A point of a ridge or a peak: its moment and its period.
struct WaveletPoint {
  double Time = 0;
  double Period = 0;
};

// The computed map. Grids are kept bar by bar: the cell of bar J and layer K is
// [J * Layers + K].
struct WaveletMap {
  int32_t Count = 0;
  int32_t Layers = 0;
  std::vector<float> Amplitude, Phase;
  double AmplitudeMin = 1e31, AmplitudeMax = -1e31;
  double PhaseMin = 1e31, PhaseMax = -1e31;
  // The filter thresholds; missing until a calculation completed.
  double AmplitudeThreshold = foundation::MissingValue;
  double PhaseThreshold = foundation::MissingValue;
  std::vector<WaveletPoint> AmplitudeRidges, PhasePeaks;
  // One count of phase peaks per bar.
  std::vector<double> PeakCounts;
  // The frame and the moments of the first and last bar of the calculation.
  WaveletFrame Frame;
  double SeriesStart = 0, SeriesEnd = 0;
  bool Calculated = false;

  float AmplitudeAt(int32_t Bar, int32_t Layer) const {
    return Amplitude[static_cast<size_t>(Bar) * static_cast<size_t>(Layers) + static_cast<size_t>(Layer)];
  }
  float PhaseAt(int32_t Bar, int32_t Layer) const {
    return Phase[static_cast<size_t>(Bar) * static_cast<size_t>(Layers) + static_cast<size_t>(Layer)];
  }
  // The moment of a (fractional) bar.
  double TimeOfBar(double Bar) const;
};

// The bytes of the two grids of Count bars and Layers layers.
int64_t WaveletGridBytes(int64_t Count, int64_t Layers);

struct WaveletRequest {
  // The target, one value per bar (missing values take no part).
  std::span<const double> Series;
  double Tick = 0;
  WaveletFrame Frame;
  double SeriesStart = 0, SeriesEnd = 0;
  // Asked between layers with the share done (0..100); it may let window messages run, which
  // must not touch the map. False stops the calculation after the layers under way.
  std::function<bool(int Percent)> Between;
};

enum class WaveletRun { Done, Stopped, Refused };
struct WaveletResult {
  WaveletRun Run = WaveletRun::Refused;
  // Why a calculation was refused (the grids too large, no memory for them), or, done, why its
  // ridges and peaks are left out (no memory for them).
  std::string Message;
};

// Calculates the map. Refused (the map untouched, nothing allocated) when the grids would take
// more than WaveletGridLimitBytes or cannot be had. Done: the whole map with its ranges,
// thresholds (the middle of each range), ridges and peaks. Stopped: the new grids with the
// layers done (the rest missing) and their ranges; the thresholds, ridges, peaks and the
// Calculated flag stay as they were.
WaveletResult CalculateWavelet(const WaveletRequest& Request, WaveletMap& Map);

// The amplitude ridges across periods and the phase peaks along time of a whole map.
void FindWaveletRidges(WaveletMap& Map);

// The shown part of the map, in bar and layer indices.
struct WaveletView {
  int32_t FirstBar = 0, LastBar = 0;
  int32_t FirstLayer = 0, LastLayer = 0;
};
WaveletView FullWaveletView(const WaveletMap& Map);
// The zoom buttons (time only): wider, narrower, later, earlier.
enum class WaveletZoom { Wider, Narrower, Later, Earlier };
// False (the view unchanged) when fewer than five bars would remain.
bool ZoomWaveletView(WaveletView& View, WaveletZoom Zoom, int32_t Count);
// A dragged rectangle from bar B0, layer L0 to bar B1, layer L1 (in any order): the view
// becomes it when both spans exceed four; false otherwise.
bool DragWaveletView(WaveletView& View, int32_t B0, int32_t B1, int32_t L0, int32_t L1);

// The text export: for each bar 1..Count - 2 the moment's text, four blanks and the bar's peak
// count.
std::vector<std::string> PeakCountLines(const WaveletMap& Map,
                                        const std::function<std::string(double T)>& TimeText);

}  // namespace spectrum
