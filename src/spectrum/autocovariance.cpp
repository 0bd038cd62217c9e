#include "spectrum/autocovariance.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "foundation/corva_spectrum.h"
#include "foundation/missing_value.h"

namespace spectrum {
namespace {

struct FftwFree {
  void operator()(void* p) const { fftw_free(p); }
};
template <class T>
using FftwBuffer = std::unique_ptr<T[], FftwFree>;

template <class T>
FftwBuffer<T> Allocate(int64_t n) {
  return FftwBuffer<T>(static_cast<T*>(fftw_malloc(sizeof(T) * static_cast<size_t>(n))));
}

// The forward and backward plans of one length. Making a plan computes the transform's twiddle
// factors, which costs about as much as running it, so the plans of the last length are kept
// for the next calculation (the analyzer's recalculations keep their length). FFTW's planner
// is not thread-safe, so plans are made under a lock; running a plan is thread-safe.
class PlanPair {
 public:
  static std::shared_ptr<const PlanPair> For(int64_t L) {
    static std::mutex lock;
    static std::shared_ptr<const PlanPair> last;
    std::lock_guard<std::mutex> guard(lock);
    if (!last || last->L_ != L) last = std::make_shared<const PlanPair>(L);
    return last;
  }
  explicit PlanPair(int64_t L) : L_(L) {
    FftwBuffer<double> real = Allocate<double>(L);
    FftwBuffer<fftw_complex> complex = Allocate<fftw_complex>(L / 2 + 1);
    forward_ = fftw_plan_dft_r2c_1d(static_cast<int>(L), real.get(), complex.get(), FFTW_ESTIMATE);
    backward_ = fftw_plan_dft_c2r_1d(static_cast<int>(L), complex.get(), real.get(), FFTW_ESTIMATE);
  }
  ~PlanPair() {
    fftw_destroy_plan(forward_);
    fftw_destroy_plan(backward_);
  }
  PlanPair(const PlanPair&) = delete;
  PlanPair& operator=(const PlanPair&) = delete;

  // Work holds a series of length L on entry and sum x(i) x(i + k) (times L) on return: the
  // circular autocorrelation through the power spectrum. Spectrum is scratch of L / 2 + 1.
  void Correlate(double* Work, fftw_complex* Spectrum) const {
    fftw_execute_dft_r2c(forward_, Work, Spectrum);
    for (int64_t k = 0; k <= L_ / 2; ++k) {
      const double re = Spectrum[k][0], im = Spectrum[k][1];
      Spectrum[k][0] = re * re + im * im;
      Spectrum[k][1] = 0;
    }
    fftw_execute_dft_c2r(backward_, Spectrum, Work);
  }

 private:
  int64_t L_;
  fftw_plan forward_ = nullptr, backward_ = nullptr;
};

}  // namespace

int64_t TransformLength(int64_t N) {
  const int64_t need = std::max<int64_t>(1, 2 * N - 1);
  int64_t best = int64_t{1} << 62;
  for (int64_t p2 = 1; p2 < best; p2 *= 2)
    for (int64_t p3 = p2; p3 < best; p3 *= 3)
      for (int64_t p5 = p3; p5 < best; p5 *= 5)
        if (p5 >= need) {
          best = p5;
          break;
        }
  return best;
}

std::vector<double> AutoCovarianceByFft(std::span<const double> Values, int32_t MaxLag) {
  const int64_t n = static_cast<int64_t>(Values.size());
  if (n == 0 || MaxLag < 0) return {};
  const int64_t lags = std::min<int64_t>(MaxLag, n - 1) + 1;
  const int64_t L = TransformLength(n);

  const std::shared_ptr<const PlanPair> plans = PlanPair::For(L);
  FftwBuffer<fftw_complex> spectrum = Allocate<fftw_complex>(L / 2 + 1);
  FftwBuffer<double> values = Allocate<double>(L);
  double* x = values.get();
  bool anyMissing = false;
  for (int64_t i = 0; i < n; ++i) {
    const bool missing = foundation::IsMissing(Values[i]);
    anyMissing |= missing;
    x[i] = missing ? 0.0 : Values[i];
  }
  std::fill(x + n, x + L, 0.0);
  plans->Correlate(x, spectrum.get());

  // The present pairs of each lag: n - k without missing values, else the indicator's
  // correlation, an integer up to rounding.
  std::vector<double> pairs(static_cast<size_t>(lags));
  if (anyMissing) {
    FftwBuffer<double> indicator = Allocate<double>(L);
    double* m = indicator.get();
    for (int64_t i = 0; i < n; ++i) m[i] = foundation::IsMissing(Values[i]) ? 0.0 : 1.0;
    std::fill(m + n, m + L, 0.0);
    plans->Correlate(m, spectrum.get());
    for (int64_t k = 0; k < lags; ++k) pairs[k] = std::nearbyint(m[k] / static_cast<double>(L));
  } else {
    for (int64_t k = 0; k < lags; ++k) pairs[k] = static_cast<double>(n - k);
  }

  std::vector<double> r(static_cast<size_t>(lags));
  for (int64_t k = 0; k < lags; ++k)
    r[k] = pairs[k] > 0 ? x[k] / static_cast<double>(L) / pairs[k] : 0.0;
  return r;
}

void InitAutoCovariationFft(foundation::TCorvaSpectrum& Spectrum) {
  const std::vector<double> r = AutoCovarianceByFft(Spectrum.Values(), Spectrum.Count() / 2);
  Spectrum.AutoCovariances.Clear();
  Spectrum.AutoCovariances.Reserve(static_cast<int32_t>(r.size()));
  for (double v : r) Spectrum.AutoCovariances.Add(v);
}

}  // namespace spectrum
