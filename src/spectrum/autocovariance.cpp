#include "spectrum/autocovariance.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>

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

// The circular autocorrelation of a real series of length L by two transforms: Work holds the
// series on entry and sum x(i) x(i + k) (times L) on return; Spectrum is scratch.
class Correlator {
 public:
  explicit Correlator(int64_t L)
      : L_(L), work_(Allocate<double>(L)), spectrum_(Allocate<fftw_complex>(L / 2 + 1)) {
    // FFTW's planner is not thread-safe: plans are made on the calling thread, which is the
    // thread of the windows.
    forward_ = fftw_plan_dft_r2c_1d(static_cast<int>(L), work_.get(), spectrum_.get(),
                                    FFTW_ESTIMATE);
    backward_ = fftw_plan_dft_c2r_1d(static_cast<int>(L), spectrum_.get(), work_.get(),
                                     FFTW_ESTIMATE);
  }
  ~Correlator() {
    fftw_destroy_plan(forward_);
    fftw_destroy_plan(backward_);
  }
  Correlator(const Correlator&) = delete;
  Correlator& operator=(const Correlator&) = delete;

  double* Work() { return work_.get(); }

  void Run() {
    fftw_execute(forward_);
    for (int64_t k = 0; k <= L_ / 2; ++k) {
      const double re = spectrum_[k][0], im = spectrum_[k][1];
      spectrum_[k][0] = re * re + im * im;
      spectrum_[k][1] = 0;
    }
    fftw_execute(backward_);
  }

 private:
  int64_t L_;
  FftwBuffer<double> work_;
  FftwBuffer<fftw_complex> spectrum_;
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

  Correlator values(L);
  double* x = values.Work();
  bool anyMissing = false;
  for (int64_t i = 0; i < n; ++i) {
    const bool missing = foundation::IsMissing(Values[i]);
    anyMissing |= missing;
    x[i] = missing ? 0.0 : Values[i];
  }
  std::fill(x + n, x + L, 0.0);
  values.Run();

  // The present pairs of each lag: n - k without missing values, else the indicator's
  // correlation, an integer up to rounding.
  std::vector<double> pairs(static_cast<size_t>(lags));
  if (anyMissing) {
    Correlator indicator(L);
    double* m = indicator.Work();
    for (int64_t i = 0; i < n; ++i) m[i] = foundation::IsMissing(Values[i]) ? 0.0 : 1.0;
    std::fill(m + n, m + L, 0.0);
    indicator.Run();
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
