#include "foundation/corva_spectrum.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "foundation/dot_product.h"
#include "foundation/parallel_pieces.h"
#include "foundation/progress.h"
#include "foundation/time_scale.h"
#include "platform/message_loop.h"

namespace foundation {
namespace {

constexpr double DegToRad = std::numbers::pi / 180;

// Degrees reduced into [0, 360), in radians.
double Radians(double Degrees) { return RealMod(360, Degrees) * DegToRad; }

// ---------------------------------------------------------------------------------------------
// Sine and cosine sums. Bar i = base + r of a block of BlockSize bars has the angle
// A(base) + D(r) with A(base) = Phase + F base and D(r) = F r; the sums over a block are
// sum v cos D and sum v sin D, turned by A(base). Per bar that is two products instead of a sine
// and a cosine.

constexpr int32_t BlockSize = 128;
constexpr uint64_t MissingBits = std::bit_cast<uint64_t>(MissingValue);

// v, or 0 for a missing item, without a branch.
double PresentOrZero(double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  const uint64_t keep = uint64_t{0} - static_cast<uint64_t>(bits != MissingBits);
  return std::bit_cast<double>(bits & keep);
}

// Sum v(r) OffsetCos(r) and sum v(r) OffsetSin(r) over r = R0..R1, in four running sums each so
// that the additions do not wait for each other.
void BlockSums(const double* v, const double* offsetCos, const double* offsetSin, int64_t R0,
               int64_t R1, double& BlockCos, double& BlockSin) {
  double c0 = 0, c1 = 0, c2 = 0, c3 = 0, s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  int64_t r = R0;
  for (; r + 3 <= R1; r += 4) {
    const double x0 = PresentOrZero(v[r]), x1 = PresentOrZero(v[r + 1]);
    const double x2 = PresentOrZero(v[r + 2]), x3 = PresentOrZero(v[r + 3]);
    c0 += x0 * offsetCos[r];
    c1 += x1 * offsetCos[r + 1];
    c2 += x2 * offsetCos[r + 2];
    c3 += x3 * offsetCos[r + 3];
    s0 += x0 * offsetSin[r];
    s1 += x1 * offsetSin[r + 1];
    s2 += x2 * offsetSin[r + 2];
    s3 += x3 * offsetSin[r + 3];
  }
  for (; r <= R1; ++r) {
    const double x = PresentOrZero(v[r]);
    c0 += x * offsetCos[r];
    s0 += x * offsetSin[r];
  }
  BlockCos = (c0 + c1) + (c2 + c3);
  BlockSin = (s0 + s1) + (s2 + s3);
}

// S = sum v(i) sin(Phase + F i), C = sum v(i) cos(Phase + F i) over the present items Lo..Hi
// (0 <= Lo, Hi < size); both 0 when Lo > Hi.
void TrigSums(std::span<const double> Values, int32_t Lo, int32_t Hi, double F, double Phase,
              double& S, double& C) {
  S = 0;
  C = 0;
  if (Lo > Hi) return;
  const int64_t firstBase = Lo - Lo % BlockSize;
  const int32_t offsets = static_cast<int32_t>(std::min<int64_t>(BlockSize, Hi - firstBase + 1));
  double offsetCos[BlockSize], offsetSin[BlockSize];
  for (int32_t r = 0; r < offsets; ++r) {
    const double a = Radians(F * r);
    offsetSin[r] = std::sin(a);
    offsetCos[r] = std::cos(a);
  }
  for (int64_t base = firstBase; base <= Hi; base += BlockSize) {
    const int64_t r0 = std::max<int64_t>(Lo - base, 0);
    const int64_t r1 = std::min<int64_t>(Hi - base, BlockSize - 1);
    double blockCos, blockSin;
    BlockSums(Values.data() + base, offsetCos, offsetSin, r0, r1, blockCos, blockSin);
    const double a = Radians(Phase + F * static_cast<double>(base));
    const double ca = std::cos(a), sa = std::sin(a);
    C += ca * blockCos - sa * blockSin;
    S += sa * blockCos + ca * blockSin;
  }
}

// The cosine sum alone.
double CosSum(std::span<const double> Values, int32_t Lo, int32_t Hi, double F) {
  double s, c;
  TrigSums(Values, Lo, Hi, F, 0, s, c);
  return c;
}

int32_t ClampIndex(int32_t Index, int32_t Count) { return std::clamp(Index, 0, Count - 1); }

int64_t PairCount(const uint8_t* a, const uint8_t* b, int64_t n) {
  int64_t count = 0;
  for (int64_t k = 0; k < n; ++k) count += a[k] & b[k];
  return count;
}

// The series with its missing items as 0 (a 0 adds nothing to a sum of products) and, when
// items are missing, the presence of each item.
struct Present {
  std::vector<double> values;
  std::vector<uint8_t> mask;  // empty when every item is present
};

Present PresentValues(std::span<const double> Values, double Reference) {
  Present p;
  p.values.resize(Values.size());
  bool anyMissing = false;
  for (size_t i = 0; i < Values.size(); ++i) {
    const bool missing = IsMissing(Values[i]);
    anyMissing |= missing;
    p.values[i] = missing ? 0.0 : Values[i] - Reference;
  }
  if (anyMissing) {
    p.mask.resize(Values.size());
    for (size_t i = 0; i < Values.size(); ++i) p.mask[i] = !IsMissing(Values[i]);
  }
  return p;
}

// Inner steps per piece of a long loop between two rounds of window messages.
constexpr int64_t StepsPerRound = int64_t{1} << 24;

constexpr int32_t ProgressThreshold = 2000;
constexpr int64_t TermsPerRepaint = 100000;

}  // namespace

void TCorvaSpectrum::Clear() {
  TCorvaDoubleList::Clear();
  AutoCovariances.Clear();
}

double TCorvaSpectrum::Spectrum_Simple_Fourie(double Frequency) const {
  if (Count() == 0) return 0;
  double s, c;
  TrigSums(Values(), 0, Count() - 1, Frequency, 0, s, c);
  return std::hypot(c, s);
}

double TCorvaSpectrum::Spectrum_Simple_Fourie1(int32_t First, int32_t Last, double Frequency,
                                                double MinCycles) const {
  if (Count() == 0) return 0;
  const int32_t lo = ClampIndex(First, Count()), hi = ClampIndex(Last, Count());
  if (MinCycles * 360 > std::abs(static_cast<double>(hi) - lo) * Frequency) return 0;
  double s, c;
  TrigSums(Values(), lo, hi, Frequency, 0, s, c);
  return std::hypot(c, s);
}

void TCorvaSpectrum::Init_AutoCovariation(int32_t Mode) {
  AutoCovariances.Clear();
  const int64_t n = Count();
  const int64_t half = n / 2;
  const bool showProgress = n > ProgressThreshold;
  if (showProgress) ProgressPicture().SetProgress(0);

  double reference = 0;
  if (Mode == 1) {
    reference = Mean();
    if (IsMissing(reference)) reference = 0;  // nothing present: every lag gives 0 anyway
  }
  const Present p = PresentValues(Values(), reference);
  const double* d = p.values.data();
  const uint8_t* mask = p.mask.empty() ? nullptr : p.mask.data();

  std::vector<double> lags(half + 1);
  const int64_t lagsPerRound = std::max<int64_t>(1, StepsPerRound / std::max<int64_t>(n, 1));
  for (int64_t k0 = 0; k0 <= half; k0 += lagsPerRound) {
    const int64_t k1 = std::min(half + 1, k0 + lagsPerRound);
    ForPieces(k1 - k0, (k1 - k0) * n, [&](int64_t first, int64_t last) {
      for (int64_t k = k0 + first; k < k0 + last; ++k) {
        const int64_t pairs = std::max<int64_t>(n - k, 0);
        const int64_t present = mask ? PairCount(mask, mask + k, pairs) : pairs;
        lags[k] = present > 0 ? Dot(d, d + k, pairs) / present : 0.0;
      }
    });
    const int64_t lastFifth = (k1 - 1) - (k1 - 1) % 5;
    if (showProgress && lastFifth >= k0) {
      ProgressPicture().SetProgress(
          static_cast<uint8_t>(Round(static_cast<double>(lastFifth) * 100 / half)));
      platform::ProcessMessages();
    }
  }
  AutoCovariances.Reserve(static_cast<int32_t>(lags.size()));
  for (double r : lags) AutoCovariances.Add(r);
  if (showProgress) ProgressPicture().CloseProgress();
}

double TCorvaSpectrum::Spectrum_Covariation_Fourie(double Frequency) const {
  const int32_t lags = AutoCovariances.Count();
  if (lags == 0) return 0;
  double s, c;
  TrigSums(AutoCovariances.Values(), 0, lags - 1, Frequency, 0, s, c);
  return std::hypot(c, s);
}

double TCorvaSpectrum::Covariation_Hanning_Algorithm(int32_t M, double Frequency) const {
  const int32_t lags = AutoCovariances.Count();
  if (lags == 0) return 0;
  M = std::min(M, lags);
  const std::span<const double> r = AutoCovariances.Values();
  double result = IsMissing(r[0]) ? 0 : r[0];
  if (M < 2) return result;
  // (1 + cos(pi k / M)) cos(F k) = cos(F k) + cos((F - 180/M) k) / 2 + cos((F + 180/M) k) / 2:
  // three plain cosine sums over the lags 1 .. M-1.
  const double taper = 180.0 / M;
  result += CosSum(r, 1, M - 1, Frequency) + CosSum(r, 1, M - 1, Frequency - taper) / 2 +
            CosSum(r, 1, M - 1, Frequency + taper) / 2;
  return result;
}

void TCorvaSpectrum::Get_Sin_Cos(double& SinSum, double& CosSum, double Frequency,
                                 double PhaseOffset) const {
  if (Count() == 0) return;
  TrigSums(Values(), 0, Count() - 1, Frequency, PhaseOffset, SinSum, CosSum);
}

void TCorvaSpectrum::Get_Sin_Cos1(int32_t First, int32_t Last, double Frequency,
                                  double PhaseOffset, double& SinSum, double& CosSum) const {
  if (Count() == 0) return;
  TrigSums(Values(), ClampIndex(First, Count()), ClampIndex(Last, Count()), Frequency,
           PhaseOffset, SinSum, CosSum);
}

double TCorvaSpectrum::Get_Phase(double Frequency, double PhaseOffset) const {
  if (Count() == 0) return 0;
  double s, c;
  Get_Sin_Cos(s, c, Frequency, PhaseOffset);
  return ArcTan2Full(c, s) / DegToRad;
}

void TCorvaSpectrum::Morlet_Wavelet_Layer(bool MarkEdges, TCorvaDoubleList* Amplitudes,
                                          double Frequency, TCorvaDoubleList* Phases,
                                          const bool* Stop, double& Total,
                                          const std::function<void()>& Repaint) const {
  const int64_t n = Count();
  // The series is read once, before the output lists are touched (either may be this list).
  const Present p = PresentValues(Values(), 0);
  const double* z = p.values.data();
  Total = 0;
  for (TCorvaDoubleList* out : {Amplitudes, Phases}) {
    if (!out) continue;
    out->Clear();
    out->Reserve(static_cast<int32_t>(n));
    for (int64_t i = 0; i < n; ++i) out->Add(MissingValue);
  }
  if (n == 0 || !std::isfinite(Frequency)) return;

  // The half window H = Round(20 / omega) bars. A window wider than the series adds nothing
  // more, so H is kept to n (every bar is then an edge, as it would be anyway); a negative
  // frequency leaves every window empty.
  const double omega = Frequency * DegToRad;
  const double halfWindow = 20 / omega;
  int64_t h;
  if (halfWindow >= static_cast<double>(n))
    h = n;
  else if (halfWindow <= -1)
    h = -1;
  else
    h = Round(halfWindow);

  // The kernel of an item d = j - i bars from the centre: exp(-T^2 / 50) sin T and cos T with
  // T = omega d radians, the angle reduced through degrees into [0, 360).
  const int64_t kernelSize = std::max<int64_t>(2 * h + 1, 0);
  std::vector<double> kernelSin(kernelSize), kernelCos(kernelSize);
  for (int64_t d = -h; d <= h; ++d) {
    const double t = omega * static_cast<double>(d);
    const double g = std::exp(-t * t / 50);
    const double reduced = Radians(t / DegToRad);
    kernelSin[d + h] = g * std::sin(reduced);
    kernelCos[d + h] = g * std::cos(reduced);
  }

  // Present items before each index, for the count of kernel terms.
  std::vector<int64_t> presentBefore;
  if (Repaint) {
    presentBefore.resize(n + 1);
    for (int64_t i = 0; i < n; ++i)
      presentBefore[i + 1] = presentBefore[i] + (p.mask.empty() || p.mask[i]);
  }

  const int64_t termsPerBar = std::max<int64_t>(std::min(kernelSize, n), 1);
  const int64_t barsPerRound = std::clamp<int64_t>(StepsPerRound / termsPerBar, 1, n);
  std::vector<double> windowSin(barsPerRound), windowCos(barsPerRound);

  double runningSin = 0, runningCos = 0;
  int64_t terms = 0;
  for (int64_t i0 = 0; i0 < n; i0 += barsPerRound) {
    const int64_t i1 = std::min(n, i0 + barsPerRound);
    ForPieces(i1 - i0, (i1 - i0) * termsPerBar, [&](int64_t first, int64_t last) {
      for (int64_t i = i0 + first; i < i0 + last; ++i) {
        const int64_t lo = std::max<int64_t>(0, i - h), hi = std::min(n - 1, i + h);
        const int64_t length = hi - lo + 1;
        windowSin[i - i0] = Dot(z + lo, kernelSin.data() + (lo - i + h), length);
        windowCos[i - i0] = Dot(z + lo, kernelCos.data() + (lo - i + h), length);
      }
    });

    for (int64_t i = i0; i < i1; ++i) {
      const double s = windowSin[i - i0], c = windowCos[i - i0];
      bool repaint = false;
      if (Repaint && h >= 0) {
        const int64_t lo = std::max<int64_t>(0, i - h), hi = std::min(n - 1, i + h);
        const int64_t before = terms;
        terms += presentBefore[hi + 1] - presentBefore[lo];
        repaint = terms / TermsPerRepaint != before / TermsPerRepaint;
      }
      runningSin += s;
      runningCos += c;
      const bool edge = MarkEdges && (i - h < 0 || i + h > n - 1);
      const int32_t bar = static_cast<int32_t>(i);
      // Put checks the index: a handler run below may have emptied the lists.
      if (Amplitudes) Amplitudes->Put(bar, edge ? MissingValue : omega * std::hypot(c, s));
      if (Phases) Phases->Put(bar, edge ? MissingValue : omega * std::sin(ArcTan2Full(c, s)));
      if (Stop && *Stop) return;
      platform::ProcessMessages();
      Total = omega * std::hypot(runningCos, runningSin);
      if (repaint) {
        Repaint();
        platform::ProcessMessages();
      }
    }
  }
}

double TCorvaSpectrum::Spectrum_MorletWavelet(double Frequency) const {
  TCorvaDoubleList amplitudes;
  double total;
  Morlet_Wavelet_Layer(false, &amplitudes, Frequency, nullptr, nullptr, total);
  return amplitudes.Mean();
}

double TCorvaSpectrum::Spectrum_MorletWavelet1(int32_t First, int32_t Last,
                                               double Frequency) const {
  TCorvaDoubleList amplitudes;
  double total;
  Morlet_Wavelet_Layer(false, &amplitudes, Frequency, nullptr, nullptr, total);
  return amplitudes.MeanInRange(First, Last);
}

double TCorvaSpectrum::Morlet_Wavelet_Dispersion(double Value) {
  return 1.2 * Value / std::sqrt(50.0);
}

}  // namespace foundation
