/*
 * Turns a series into a map of amplitude and phase over bars and periods, one layer per period,
 * and finds the ridges and peaks in it. CalculateWavelet transforms the series once, then lets
 * pieces of layers run in parallel, each multiplying that shared spectrum by its own kernel and
 * writing its own column of cells. The layer ranges are merged afterwards, and they give the
 * thresholds. The ridge search needs the filled grids, so it comes last. The view and text helpers
 * at the end only work on bar and layer indices of a map.
 */
#include "spectrum/wavelet.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <mutex>
#include <memory>
#include <new>
#include <numbers>

#include "foundation/parallel_pieces.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "spectrum/periodogram.h"

namespace spectrum {

using foundation::IsMissing;

namespace {

// Memory from fftw_malloc has to go back through fftw_free; the default delete[] of unique_ptr
// would not match it.
struct FftwFree {
  void operator()(void* p) const { fftw_free(p); }
};
using ComplexBuffer = std::unique_ptr<fftw_complex[], FftwFree>;

// Gives a null buffer when memory runs out instead of throwing, so callers test the result.
ComplexBuffer AllocateComplex(int64_t n) {
  return ComplexBuffer(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<size_t>(n))));
}

// The smallest 2^a 3^b 5^c at or above N: a length the transform handles fast.
int64_t FastLength(int64_t N) {
  // For N = 14 the factor 7 remains, so 14 is passed over; 15 = 3 * 5 reduces to 1 and is
  // returned.
  for (int64_t m = std::max<int64_t>(N, 1);; ++m) {
    int64_t r = m;
    for (int64_t f : {2, 3, 5})
      while (r % f == 0) r /= f;
    if (r == 1) return m;
  }
}

// The half window of a layer: Round(20 / omega) bars, kept to the series (a wider window adds
// nothing more).
int64_t HalfWindow(double Omega, int64_t Count) {
  // At this distance the Gaussian weight has fallen to exp(-400 / 50), about 0.0003. An omega of
  // 0.1 gives 200 bars.
  const double h = 20 / Omega;
  // The negated test also catches an infinite or NaN width, which must not reach Round.
  if (!(h < static_cast<double>(Count))) return Count - 1;
  return std::max<int64_t>(foundation::Round(h), 0);
}

// The forward and backward transforms of one length, planned once on the calling thread and
// run on any thread with arrays of their own.
class Transforms {
 public:
  // A failed allocation or plan leaves a null pointer, which Ready reports. The two buffers serve
  // only the planning and are freed on return, since FFTW_ESTIMATE needs no data in them. FFTW's
  // planner is not thread-safe, while running a finished plan is.
  explicit Transforms(int64_t Length) : length_(Length) {
    ComplexBuffer a = AllocateComplex(Length), b = AllocateComplex(Length);
    if (!a || !b) return;
    const int n = static_cast<int>(Length);
    forward_ = fftw_plan_dft_1d(n, a.get(), b.get(), FFTW_FORWARD, FFTW_ESTIMATE);
    backward_ = fftw_plan_dft_1d(n, a.get(), b.get(), FFTW_BACKWARD, FFTW_ESTIMATE);
  }
  ~Transforms() {
    if (forward_) fftw_destroy_plan(forward_);
    if (backward_) fftw_destroy_plan(backward_);
  }
  Transforms(const Transforms&) = delete;
  Transforms& operator=(const Transforms&) = delete;
  bool Ready() const { return forward_ && backward_; }
  int64_t Length() const { return length_; }
  // FFTW requires the arrays of such a run to match the planned ones: separate input and output,
  // aligned alike. Buffers from AllocateComplex meet this. Call only after Ready returned true.
  void Forward(fftw_complex* In, fftw_complex* Out) const { fftw_execute_dft(forward_, In, Out); }
  void Backward(fftw_complex* In, fftw_complex* Out) const { fftw_execute_dft(backward_, In, Out); }

 private:
  int64_t length_;
  fftw_plan forward_ = nullptr, backward_ = nullptr;
};

// One layer: z(i) = sum over d = -H..H of v(i + d) exp(-(omega d)^2 / 50) e^(i omega d), as the
// convolution of the series with the reversed kernel; amplitude omega |z| and phase
// omega Re z / |z| (omega where z is 0) into the layer's cells.
struct LayerRange {
  // The limits start inverted, so the first value replaces both. With a range for each layer, the
  // threads share no minimum or maximum.
  double AmplitudeMin = 1e31, AmplitudeMax = -1e31, PhaseMin = 1e31, PhaseMax = -1e31;
};

// Work and Spectrum are scratch arrays of the transform length and belong to one thread;
// SeriesSpectrum is only read and may be shared. The half window stays below Count and the length
// is at least 2 * Count, so the two halves of the kernel do not overlap and sums past either end
// meet zeros.
void ComputeLayer(const Transforms& T, const fftw_complex* SeriesSpectrum, int64_t Count, double Omega,
                  int32_t Layer, int32_t Layers, float* Amplitude, float* Phase, fftw_complex* Work,
                  fftw_complex* Spectrum, LayerRange& Range) {
  const int64_t n = T.Length();
  const int64_t h = HalfWindow(Omega, Count);
  for (int64_t k = 0; k < n; ++k) Work[k][0] = Work[k][1] = 0;
  for (int64_t d = -h; d <= h; ++d) {
    const double t = Omega * static_cast<double>(d);
    const double g = std::exp(-t * t / 50);
    // With n = 12, d = -2 goes to slot 2 and d = 2 to slot 10, as negative positions wrap round to
    // the end of the array.
    const int64_t m = d <= 0 ? -d : n - d;  // the reversed kernel: slot of -d
    Work[m][0] = g * std::cos(t);
    Work[m][1] = g * std::sin(t);
  }
  T.Forward(Work, Spectrum);
  // FFTW does not normalise: a forward and a backward run together multiply by n, which this
  // factor takes out again.
  const double scale = 1.0 / static_cast<double>(n);
  for (int64_t k = 0; k < n; ++k) {
    const double ar = Spectrum[k][0], ai = Spectrum[k][1];
    const double br = SeriesSpectrum[k][0], bi = SeriesSpectrum[k][1];
    // Complex product of the two spectra, which is the convolution in the bar domain. The factors
    // were copied out first because the result overwrites Spectrum.
    Spectrum[k][0] = (ar * br - ai * bi) * scale;
    Spectrum[k][1] = (ar * bi + ai * br) * scale;
  }
  // The kernel in Work is no longer needed, so the same array takes the result.
  T.Backward(Spectrum, Work);
  for (int64_t i = 0; i < Count; ++i) {
    const double c = Work[i][0], s = Work[i][1];
    const double r = std::hypot(c, s);
    // The layers of one bar lie side by side: with 100 layers, bar 2 of layer 5 is cell 205.
    // Different layers never share a cell, so they can be written in parallel without a lock.
    const size_t cell = static_cast<size_t>(i) * static_cast<size_t>(Layers) + static_cast<size_t>(Layer);
    // c / r is the cosine of the angle of z, so the phase lies between -omega and omega. The test
    // on r avoids dividing by zero.
    const float a = static_cast<float>(Omega * r), p = static_cast<float>(r > 0 ? Omega * (c / r) : Omega);
    Amplitude[cell] = a;
    Phase[cell] = p;
    // The limits are taken from the rounded float values, so they agree exactly with what the
    // cells hold.
    Range.AmplitudeMin = std::min(Range.AmplitudeMin, static_cast<double>(a));
    Range.AmplitudeMax = std::max(Range.AmplitudeMax, static_cast<double>(a));
    Range.PhaseMin = std::min(Range.PhaseMin, static_cast<double>(p));
    Range.PhaseMax = std::max(Range.PhaseMax, static_cast<double>(p));
  }
}

// A maximum at B between A and C by the test of the ridges.
bool IsPeak(double A, double B, double C) { return (B - A) * (B - C) > 0 && B > A; }

}  // namespace

// A maximum below 1 counts as 1, and a year here is 365 days, so 2 years give 730 days. The frame
// is not checked here; CalculateWavelet asks Valid before using it.
WaveletFrame WaveletFrameOf(const WaveletFrameSettings& Settings, double Tick) {
  WaveletFrame f;
  f.Layers = Settings.Quality;
  f.PeriodMin = Settings.MinTicks * Tick;
  const double days = Settings.MaxInYears ? std::max(Settings.Max, 1) * 365.0 : std::max(Settings.Max, 1);
  // In the day of the rest of the analysis, so that "Max=" N days equals "Min=" N daily ticks.
  f.PeriodMax = days * DayInCenturies;
  return f;
}

// Periods are spaced evenly over the layers, unlike the logarithmic grid of the periodogram: with
// 101 layers from 10 to 110 ticks, layer 50 has 60. Layer may be fractional, which the ridge
// search relies on.
double LayerPeriod(const WaveletFrame& Frame, double Layer) {
  return static_cast<double>(
      foundation::LinearInterp(Frame.PeriodMin, Frame.PeriodMax, 0, Frame.Layers - 1, Layer));
}

// The switch lies at about 548 days: an upper period of 500 days stays in days, one of 600 is
// shown in years.
bool WaveletAxisInYears(double UpperPeriod) { return UpperPeriod / DayInCenturies > 1.5 * TropicalYearDays; }

// Bars are taken as evenly spread between the two ends of the series, so gaps between real bars do
// not show. Bar may be fractional.
double WaveletMap::TimeOfBar(double Bar) const {
  return static_cast<double>(foundation::LinearInterp(SeriesStart, SeriesEnd, 0, Count - 1, Bar));
}

// Counts the amplitude and phase grids only, not the transform buffers. 10000 bars by 500 layers
// take 40,000,000 bytes; the 64-bit arguments keep the product from overflowing 32 bits.
int64_t WaveletGridBytes(int64_t Count, int64_t Layers) {
  return 2 * Count * Layers * static_cast<int64_t>(sizeof(float));
}

// A refused calculation leaves Map as it was and explains itself in Message. A stopped one
// replaces the grids and their limits, and a finished one replaces the whole map.
WaveletResult CalculateWavelet(const WaveletRequest& Request, WaveletMap& Map) {
  const int64_t count = static_cast<int64_t>(Request.Series.size());
  const int32_t layers = Request.Frame.Layers;
  WaveletResult result;
  // Writing the tick test as a negated comparison rejects NaN as well as zero and negative ticks.
  if (count < 1 || layers < 1 || !(Request.Tick > 0) || !Request.Frame.Valid()) {
    result.Message = "Nothing to calculate: the period frame or the series is empty.";
    return result;
  }
  const int64_t bytes = WaveletGridBytes(count, layers);
  if (bytes > WaveletGridLimitBytes) {
    result.Message = "The wavelet map of " + std::to_string(count) + " bars and " + std::to_string(layers) +
                     " layers would take " + std::to_string(bytes >> 20) + " MB, more than " +
                     std::to_string(WaveletGridLimitBytes >> 20) +
                     " MB. Lower \"Quality\" or shorten the history.";
    return result;
  }
  WaveletMap fresh;
  // The doubled length leaves zeros behind the series, so a window reaching over one end does not
  // wrap round to the other. 1000 bars use 2000 as it stands; 1001 bars need 2002 and get 2025.
  const int64_t length = FastLength(2 * count);
  std::unique_ptr<Transforms> transforms;
  ComplexBuffer seriesSpectrum;
  try {
    // Cells of layers that are not reached keep the missing mark when a run is stopped.
    fresh.Amplitude.assign(static_cast<size_t>(count * layers), WaveletMissing);
    fresh.Phase.assign(static_cast<size_t>(count * layers), WaveletMissing);
    transforms = std::make_unique<Transforms>(length);
    seriesSpectrum = AllocateComplex(length);
  } catch (const std::bad_alloc&) {
    // Sends a thrown allocation failure down the same path as the null results tested below.
    transforms.reset();
  }
  if (!transforms || !transforms->Ready() || !seriesSpectrum) {
    result.Message = "Not enough memory for the wavelet map of " + std::to_string(count) + " bars and " +
                     std::to_string(layers) + " layers.";
    return result;
  }
  fresh.Count = static_cast<int32_t>(count);
  fresh.Layers = layers;
  fresh.Frame = Request.Frame;
  fresh.SeriesStart = Request.SeriesStart;
  fresh.SeriesEnd = Request.SeriesEnd;

  {
    // This scratch buffer ends with the block, before the pieces allocate their own.
    ComplexBuffer work = AllocateComplex(length);
    if (!work) {
      result.Message = "Not enough memory for the wavelet map.";
      return result;
    }
    for (int64_t i = 0; i < length; ++i) {
      const double v = i < count ? Request.Series[static_cast<size_t>(i)] : 0;
      // A single NaN or infinity would spread through the transform into every cell, so such
      // values enter as 0, like the padding.
      work[i][0] = IsMissing(v) || !std::isfinite(v) ? 0 : v;
      work[i][1] = 0;
    }
    transforms->Forward(work.get(), seriesSpectrum.get());
  }

  // Bytes rather than vector<bool>, whose packed bits could not be set by several threads at once.
  std::vector<uint8_t> done(static_cast<size_t>(layers), 0);
  std::vector<LayerRange> ranges(static_cast<size_t>(layers));
  const double logLength = std::log2(static_cast<double>(length)) + 1;
  const bool complete = foundation::ForPieces(
      layers, static_cast<int64_t>(layers * static_cast<double>(length) * logLength * 4),
      [&](int64_t first, int64_t last) {
        ComplexBuffer work = AllocateComplex(length), spectrum = AllocateComplex(length);
        // The layers of this piece then stay unmarked in done, and the run ends as stopped.
        if (!work || !spectrum) return;
        for (int64_t k = first; k < last; ++k) {
          // Degrees per bar: a period of 36 ticks gives 10, an omega of about 0.175 and a half
          // window of 115 bars, a little over three periods to each side.
          const double frequency = Request.Tick * 360 / LayerPeriod(Request.Frame, static_cast<double>(k));
          const double omega = frequency * std::numbers::pi / 180;
          ComputeLayer(*transforms, seriesSpectrum.get(), count, omega, static_cast<int32_t>(k), layers,
                       fresh.Amplitude.data(), fresh.Phase.data(), work.get(), spectrum.get(),
                       ranges[static_cast<size_t>(k)]);
          done[static_cast<size_t>(k)] = 1;
        }
      },
      [&](int64_t Done) {
        return !Request.Between ||
               Request.Between(static_cast<int>(foundation::Round(100.0 * static_cast<double>(Done) / layers)));
      });

  for (int32_t k = 0; k < layers; ++k) {
    // Layers that were not finished must not shape the limits.
    if (!done[static_cast<size_t>(k)]) continue;
    const LayerRange& r = ranges[static_cast<size_t>(k)];
    fresh.AmplitudeMin = std::min(fresh.AmplitudeMin, r.AmplitudeMin);
    fresh.AmplitudeMax = std::max(fresh.AmplitudeMax, r.AmplitudeMax);
    fresh.PhaseMin = std::min(fresh.PhaseMin, r.PhaseMin);
    fresh.PhaseMax = std::max(fresh.PhaseMax, r.PhaseMax);
  }
  // Both tests are needed, since a piece that found no memory returns normally and shows only in
  // done.
  const bool allDone = complete && std::all_of(done.begin(), done.end(), [](uint8_t d) { return d != 0; });
  if (!allDone) {
    // The thresholds, ridges and peaks of the former calculation stay.
    Map.Count = fresh.Count;
    Map.Layers = fresh.Layers;
    Map.Amplitude = std::move(fresh.Amplitude);
    Map.Phase = std::move(fresh.Phase);
    Map.AmplitudeMin = fresh.AmplitudeMin;
    Map.AmplitudeMax = fresh.AmplitudeMax;
    Map.PhaseMin = fresh.PhaseMin;
    Map.PhaseMax = fresh.PhaseMax;
    Map.Frame = fresh.Frame;
    Map.SeriesStart = fresh.SeriesStart;
    Map.SeriesEnd = fresh.SeriesEnd;
    result.Run = WaveletRun::Stopped;
    return result;
  }
  // Halfway between the limits: 0.2 and 1.0 give 0.6. The merged ranges must be complete by now.
  fresh.AmplitudeThreshold = (fresh.AmplitudeMin + fresh.AmplitudeMax) / 2;
  fresh.PhaseThreshold = (fresh.PhaseMin + fresh.PhaseMax) / 2;
  try {
    FindWaveletRidges(fresh);
  } catch (const std::bad_alloc&) {
    // The grids are still good without the lists, so the run counts as done and only the message
    // tells of the loss. Zeroing the counts removes what some pieces had already added.
    fresh.AmplitudeRidges = {};
    fresh.PhasePeaks = {};
    fresh.PeakCounts.assign(fresh.PeakCounts.size(), 0.0);
    result.Message = "Not enough memory for the ridges and peaks of the wavelet map: they are left out.";
  }
  fresh.Calculated = true;
  Map = std::move(fresh);
  result.Run = WaveletRun::Done;
  return result;
}

// Ridges are maxima across the layers at one bar; phase peaks are maxima along the bars in one
// layer. The grids, sizes, frame and series ends must be set beforehand. Throws bad_alloc when a
// piece ran out of memory.
void FindWaveletRidges(WaveletMap& Map) {
  Map.AmplitudeRidges.clear();
  Map.PhasePeaks.clear();
  Map.PeakCounts.assign(static_cast<size_t>(std::max(Map.Count, 0)), 0.0);
  const int32_t n = Map.Count, m = Map.Layers;
  // Each piece of bars finds its own points; the pieces are joined in the order of their bars,
  // so the lists do not depend on the threads.
  struct Found {
    std::vector<WaveletPoint> ridges, peaks;
  };
  std::mutex lock;
  std::map<int64_t, Found> pieces;
  bool noMemory = false;
  foundation::ForPieces(n, static_cast<int64_t>(n) * m * 4, [&](int64_t first, int64_t last) {
    Found f;
    try {
      for (int64_t j = first; j < last; ++j) {
        const int32_t bar = static_cast<int32_t>(j);
        const double t = Map.TimeOfBar(bar);
        // The outermost layers lack a neighbour and cannot be ridges. Writing k + 1 < m also copes
        // with fewer than three layers.
        for (int32_t k = 1; k + 1 < m; ++k) {
          const double a = Map.AmplitudeAt(bar, k - 1), b = Map.AmplitudeAt(bar, k), c = Map.AmplitudeAt(bar, k + 1);
          // The test is strict, so a flat top such as 1, 2, 2 gives no point.
          if (!IsPeak(a, b, c)) continue;
          // The vertex places the ridge between layers: amplitudes 1, 3, 2 at layers 4, 5, 6 put
          // it near 5.17.
          const double vertex = static_cast<double>(foundation::ParabolaVertex(k - 1, a, k, b, k + 1, c));
          f.ridges.push_back({t, LayerPeriod(Map.Frame, vertex)});
        }
      }
      for (int32_t k = 0; k < m; ++k) {
        const double period = LayerPeriod(Map.Frame, k);
        // Neighbours may belong to another piece, which is harmless as the grids are only read
        // here. The first and last bar of the series are left out.
        for (int64_t j = std::max<int64_t>(first, 1); j < last && j + 1 < n; ++j) {
          const int32_t bar = static_cast<int32_t>(j);
          const double a = Map.PhaseAt(bar - 1, k), b = Map.PhaseAt(bar, k), c = Map.PhaseAt(bar + 1, k);
          if (!IsPeak(a, b, c)) continue;
          const double vertex = static_cast<double>(foundation::ParabolaVertex(j - 1, a, j, b, j + 1, c));
          f.peaks.push_back({Map.TimeOfBar(vertex), period});
          // Needs no lock, because each bar belongs to one piece. The count is the number of
          // layers whose phase peaks at this bar.
          Map.PeakCounts[static_cast<size_t>(j)] += 1;
        }
      }
      const std::lock_guard<std::mutex> guard(lock);
      pieces.emplace(first, std::move(f));
    } catch (const std::bad_alloc&) {
      const std::lock_guard<std::mutex> guard(lock);
      // The failure is kept as a flag and thrown again on the calling thread once the pieces have
      // ended.
      noMemory = true;
    }
  });
  if (noMemory) throw std::bad_alloc();
  size_t ridges = 0, peaks = 0;
  for (const auto& [first, f] : pieces) {
    ridges += f.ridges.size();
    peaks += f.peaks.size();
  }
  Map.AmplitudeRidges.reserve(ridges);
  Map.PhasePeaks.reserve(peaks);
  for (auto& [first, f] : pieces) {
    Map.AmplitudeRidges.insert(Map.AmplitudeRidges.end(), f.ridges.begin(), f.ridges.end());
    Map.PhasePeaks.insert(Map.PhasePeaks.end(), f.peaks.begin(), f.peaks.end());
  }
}

// An empty map gives 0..0 on both axes instead of an end of -1.
WaveletView FullWaveletView(const WaveletMap& Map) {
  return {0, std::max(Map.Count - 1, 0), 0, std::max(Map.Layers - 1, 0)};
}

// The step is 6.5 % of the shown span, at least one bar: Narrower turns 0..200 into 13..187.
bool ZoomWaveletView(WaveletView& View, WaveletZoom Zoom, int32_t Count) {
  const int32_t d = std::max<int32_t>(static_cast<int32_t>(foundation::Round(0.065 * (View.LastBar - View.FirstBar))), 1);
  int32_t first = View.FirstBar, last = View.LastBar;
  switch (Zoom) {
    case WaveletZoom::Wider: first -= d; last += d; break;
    case WaveletZoom::Narrower: first += d; last -= d; break;
    case WaveletZoom::Later: first += d; last += d; break;
    case WaveletZoom::Earlier: first -= d; last -= d; break;
  }
  first = std::max(first, 0);
  last = std::min(last, Count - 1);
  // A refused zoom leaves View untouched, as it is written only below this test.
  if (last - first < 5) return false;
  View.FirstBar = first;
  View.LastBar = last;
  return true;
}

// The corners may come in either order. Each side must span more than 4 steps: bars 10..14 are
// refused, 10..15 accepted. Nothing is clamped, so the caller keeps the corners within the map.
bool DragWaveletView(WaveletView& View, int32_t B0, int32_t B1, int32_t L0, int32_t L1) {
  if (B0 > B1) std::swap(B0, B1);
  if (L0 > L1) std::swap(L0, L1);
  if (B1 - B0 <= 4 || L1 - L0 <= 4) return false;
  View = {B0, B1, L0, L1};
  return true;
}

std::vector<std::string> PeakCountLines(const WaveletMap& Map,
                                        const std::function<std::string(double T)>& TimeText) {
  std::vector<std::string> lines;
  // The end bars cannot hold a peak and are skipped. The size test matters after a stopped run,
  // which sets a new Count but keeps the former PeakCounts.
  for (int32_t a = 1; a + 1 < Map.Count && static_cast<size_t>(a) < Map.PeakCounts.size(); ++a)
    lines.push_back(TimeText(Map.TimeOfBar(a)) + "    " +
                    foundation::RealToStrFixed(5, 2, Map.PeakCounts[static_cast<size_t>(a)]));
  return lines;
}

}  // namespace spectrum
