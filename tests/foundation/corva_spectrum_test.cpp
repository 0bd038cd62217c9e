#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "foundation/missing_value.h"
#include "foundation/progress.h"
#include "foundation/corva_spectrum.h"
#include "foundation/time_scale.h"

namespace {

using foundation::MissingValue;
using foundation::TCorvaDoubleList;
using foundation::TCorvaSpectrum;

constexpr double Pi = std::numbers::pi;

TCorvaSpectrum SpectrumOf(const std::vector<double>& values) {
  TCorvaSpectrum s;
  for (double v : values) s.Add(v);
  return s;
}

// A series of n bars with a few missing items, reproducible.
TCorvaSpectrum NoisySeries(int n, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(-3, 3);
  TCorvaSpectrum s;
  for (int i = 0; i < n; ++i) s.Add(i % 17 == 5 ? MissingValue : value(random) + std::sin(i * 0.05));
  return s;
}

double Rad(double degrees) { return foundation::RealMod(360, degrees) * Pi / 180; }

// The sums bar by bar, as the formulas state them.
void DirectSums(const TCorvaDoubleList& v, int lo, int hi, double f, double phase, double& s,
                double& c) {
  s = c = 0;
  for (int i = lo; i <= hi; ++i) {
    if (foundation::IsMissing(v.Get(i))) continue;
    s += v.Get(i) * std::sin(Rad(phase + f * i));
    c += v.Get(i) * std::cos(Rad(phase + f * i));
  }
}

// ---------------------------------------------------------------------------------------------
// Fourier sums over the bars

TEST(SpectrumFourier, WorkedAmplitudes) {
  struct Case {
    std::vector<double> series;
    double frequency, amplitude;
  } cases[] = {
      {{1, 0, -1, 0, 1, 0, -1, 0}, 90, 4},
      {{1, 0, -1, 0, 1, 0, -1, 0}, 180, 0},
      // A missing item adds nothing and keeps the indices of the rest.
      {{1, MissingValue, -1, MissingValue, 1, MissingValue, -1, MissingValue}, 90, 4},
      {{MissingValue, 1, 0, -1}, 90, 2},
      {{}, 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    EXPECT_NEAR(SpectrumOf(c.series).Spectrum_Simple_Fourie(c.frequency), c.amplitude, 1e-12);
  }
}

TEST(SpectrumFourier, RangedAmplitudeNeedsEnoughCycles) {
  // 100 bars of a cycle of 10 bars: ten whole cycles, amplitude sum cos^2 = 50.
  TCorvaSpectrum s;
  for (int i = 0; i < 100; ++i) s.Add(std::cos(Rad(36.0 * i)));
  struct Case {
    int first, last;
    double minCycles, amplitude;
  } cases[] = {
      {0, 99, 11, 0},     // 99 bars hold 9.9 cycles
      {0, 99, 9, 50},
      {-5, 500, 9, 50},   // the range is clamped into the series
      {50, 99, 6, 0},     // 4.9 cycles
      {50, 99, 4, 25},    // five whole cycles of the second half
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " min " << c.minCycles);
    EXPECT_NEAR(s.Spectrum_Simple_Fourie1(c.first, c.last, 36, c.minCycles), c.amplitude, 1e-9);
  }
  EXPECT_EQ(TCorvaSpectrum().Spectrum_Simple_Fourie1(0, 10, 36, 0), 0);
}

// The block-wise sums agree with the bar-by-bar formulas across block boundaries, ranges that
// start and end inside blocks, phase offsets and frequencies that do not divide 360.
TEST(SpectrumFourier, AgreesWithTheBarByBarSums) {
  const TCorvaSpectrum s = NoisySeries(1000, 7);
  struct Range {
    int lo, hi;
  } ranges[] = {{0, 999}, {37, 900}, {64, 127}, {5, 5}, {63, 64}};
  for (double f : {0.0, 1.0, 7.3, 90.0, 179.9, 359.5, 1234.567}) {
    for (double phase : {0.0, 33.3, -400.0}) {
      for (const Range& r : ranges) {
        SCOPED_TRACE(testing::Message() << "F " << f << " phase " << phase << " " << r.lo << ".."
                                        << r.hi);
        double s0, c0, s1 = -1, c1 = -1;
        DirectSums(s, r.lo, r.hi, f, phase, s0, c0);
        s.Get_Sin_Cos1(r.lo, r.hi, f, phase, s1, c1);
        EXPECT_NEAR(s1, s0, 1e-9);
        EXPECT_NEAR(c1, c0, 1e-9);
        if (phase == 0 && r.lo == 0 && r.hi == 999) {
          EXPECT_NEAR(s.Spectrum_Simple_Fourie(f), std::hypot(c0, s0), 1e-9);
          double s2 = -1, c2 = -1;
          s.Get_Sin_Cos(s2, c2, f, 0);
          EXPECT_NEAR(s2, s0, 1e-9);
          EXPECT_NEAR(c2, c0, 1e-9);
        }
      }
    }
  }
}

TEST(SpectrumFourier, SineCosineSumsUseAbsoluteBarIndices) {
  TCorvaSpectrum s = SpectrumOf({0, 0, 0, 0, 0, 1, 0});
  double sinSum = -1, cosSum = -1;
  s.Get_Sin_Cos1(5, 5, 18, 0, sinSum, cosSum);  // bar 5 at 18 degrees per bar: 90 degrees
  EXPECT_NEAR(sinSum, 1, 1e-15);
  EXPECT_NEAR(cosSum, 0, 1e-15);
  s.Get_Sin_Cos1(4, 6, 18, 90, sinSum, cosSum);  // 180 degrees
  EXPECT_NEAR(sinSum, 0, 1e-15);
  EXPECT_NEAR(cosSum, -1, 1e-15);

  // An empty series leaves the outputs as they were.
  TCorvaSpectrum empty;
  sinSum = 7;
  cosSum = 8;
  empty.Get_Sin_Cos(sinSum, cosSum, 10, 0);
  empty.Get_Sin_Cos1(0, 5, 10, 0, sinSum, cosSum);
  EXPECT_EQ(sinSum, 7);
  EXPECT_EQ(cosSum, 8);
}

TEST(SpectrumFourier, PhaseIsTheDirectionOfTheSineCosinePoint) {
  auto wave = [](double (*shape)(double), double sign) {
    TCorvaSpectrum s;
    for (int i = 0; i < 40; ++i) s.Add(sign * shape(Rad(36.0 * i)));
    return s;
  };
  struct Case {
    const char* what;
    TCorvaSpectrum series;
    double phase;
  };
  Case cases[] = {
      {"cosine: (0, +C)", wave([](double a) { return std::cos(a); }, 1), 90},
      {"sine: (+S, 0)", wave([](double a) { return std::sin(a); }, 1), 0},
      {"minus sine: (-S, 0)", wave([](double a) { return std::sin(a); }, -1), 180},
      {"minus cosine: (0, -C)", wave([](double a) { return std::cos(a); }, -1), 270},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.series.Get_Phase(36, 0), c.phase, 1e-9);
  }
  EXPECT_EQ(TCorvaSpectrum().Get_Phase(36, 0), 0);
}

// ---------------------------------------------------------------------------------------------
// Autocovariances

// Records what a computation shows on the progress picture.
class RecordingPicture final : public foundation::ProgressPictureDisplay {
 public:
  RecordingPicture() { previous_ = foundation::SetProgressPictureDisplay(this); }
  ~RecordingPicture() override { foundation::SetProgressPictureDisplay(previous_); }
  void SetProgress(uint8_t Percent) override {
    percents.push_back(Percent);
    shown = true;
  }
  void CloseProgress() override {
    shown = false;
    ++closes;
  }

  std::vector<int> percents;
  bool shown = false;
  int closes = 0;

 private:
  foundation::ProgressPictureDisplay* previous_;
};

TEST(SpectrumAutoCovariation, LagsZeroToHalfTheCount) {
  TCorvaSpectrum s = SpectrumOf({1, -1, 1, -1, 1, -1, 1, -1, 1, -1});
  s.Init_AutoCovariation(0);
  ASSERT_EQ(s.AutoCovariances.Count(), 6);
  for (int k = 0; k <= 5; ++k) EXPECT_DOUBLE_EQ(s.AutoCovariances.Get(k), k % 2 ? -1 : 1) << k;

  // A second call starts afresh.
  s.Init_AutoCovariation(0);
  EXPECT_EQ(s.AutoCovariances.Count(), 6);

  TCorvaSpectrum empty;
  empty.Init_AutoCovariation(1);
  ASSERT_EQ(empty.AutoCovariances.Count(), 1);
  EXPECT_EQ(empty.AutoCovariances.Get(0), 0);
}

// Every lag equals the series' own AutoCovariance, with missing items and about the mean, also
// for series long enough to be shared out between cores.
TEST(SpectrumAutoCovariation, AgreesWithTheSeriesAutoCovariance) {
  for (int n : {11, 1500, 6001}) {
    for (int mode : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << n << " bars, mode " << mode);
      TCorvaSpectrum s = NoisySeries(n, 3);
      for (int i = 0; i < n; ++i) s.Put(i, s.Get(i) + 5);  // a mean well away from 0
      s.Init_AutoCovariation(mode);
      ASSERT_EQ(s.AutoCovariances.Count(), n / 2 + 1);
      for (int k = 0; k <= n / 2; k += (n > 100 ? 97 : 1))
        EXPECT_NEAR(s.AutoCovariances.Get(k), s.AutoCovariance(k, static_cast<uint8_t>(mode)),
                    1e-10 * std::abs(s.AutoCovariance(0, static_cast<uint8_t>(mode))))
            << "lag " << k;
    }
  }
}

TEST(SpectrumAutoCovariation, ProgressPictureAboveTwoThousandItems) {
  for (int n : {2000, 2001, 40000}) {
    SCOPED_TRACE(n);
    TCorvaSpectrum s = NoisySeries(n, 1);
    RecordingPicture picture;
    s.Init_AutoCovariation(1);
    if (n <= 2000) {
      EXPECT_TRUE(picture.percents.empty());
      EXPECT_EQ(picture.closes, 0);
      continue;
    }
    ASSERT_FALSE(picture.percents.empty());
    EXPECT_EQ(picture.percents.front(), 0);
    EXPECT_EQ(picture.percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(picture.percents.begin(), picture.percents.end()));
    EXPECT_FALSE(picture.shown);
    EXPECT_EQ(picture.closes, 1);
  }
}

TEST(SpectrumAutoCovariation, FourierAndHanningOfTheLags) {
  TCorvaSpectrum s;
  EXPECT_EQ(s.Spectrum_Covariation_Fourie(30), 0);
  EXPECT_EQ(s.Covariation_Hanning_Algorithm(5, 30), 0);

  for (double r : {2.0, 1.0, 0.5}) s.AutoCovariances.Add(r);
  struct Case {
    int m;
    double frequency, value;
  } hanning[] = {
      {1, 0, 2},   {1, 77, 2},  {0, 77, 2},
      // 2 + (1 + cos 60) 1 cos(F) + (1 + cos 120) 0.5 cos(2F)
      {3, 0, 3.75}, {3, 90, 1.75}, {10, 90, 1.75},  // M is cut to the 3 lags held
      // 2 + (1 + cos 90) 1 cos(F)
      {2, 0, 3},   {2, 60, 2.5},
  };
  for (const Case& c : hanning) {
    SCOPED_TRACE(testing::Message() << "M " << c.m << " F " << c.frequency);
    EXPECT_NEAR(s.Covariation_Hanning_Algorithm(c.m, c.frequency), c.value, 1e-12);
  }
  // 2 + cos(90) + 0.5 cos(180) = 1.5; sin part 1
  EXPECT_NEAR(s.Spectrum_Covariation_Fourie(90), std::hypot(1.5, 1.0), 1e-12);

  // A missing lag takes no part.
  s.AutoCovariances.Put(1, MissingValue);
  EXPECT_NEAR(s.Covariation_Hanning_Algorithm(3, 0), 2.25, 1e-12);
  EXPECT_NEAR(s.Spectrum_Covariation_Fourie(0), 2.5, 1e-12);

  // The taper over many lags agrees with its plain formula.
  TCorvaSpectrum long_ = NoisySeries(900, 5);
  long_.Init_AutoCovariation(1);
  for (int m : {2, 17, 450, 5000}) {
    const int mm = std::min(m, long_.AutoCovariances.Count());
    double direct = long_.AutoCovariances.Get(0);
    for (int k = 1; k < mm; ++k)
      direct += (1 + std::cos(Pi * k / mm)) * long_.AutoCovariances.Get(k) * std::cos(Rad(13.7 * k));
    EXPECT_NEAR(long_.Covariation_Hanning_Algorithm(m, 13.7), direct, 1e-9) << m;
  }
}

TEST(SpectrumAutoCovariation, ClearEmptiesSeriesAndLags) {
  TCorvaSpectrum s = SpectrumOf({1, 2, 3, 4});
  s.Init_AutoCovariation(0);
  foundation::TCorvaDoubleList& asList = s;
  asList.Clear();
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.AutoCovariances.Count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Morlet wavelet

struct Layer {
  std::vector<double> amplitudes, phases;
  double total = 0;
};

// The layer bar by bar as its steps state them: the kernel term of item j for bar i is
// v(j) exp(-T^2/50) (sin T, cos T), T = omega (j - i).
Layer DirectLayer(const TCorvaDoubleList& v, double f, bool markEdges, int onlyEvery = 1) {
  const int n = v.Count();
  const double omega = f * Pi / 180;
  const int h = static_cast<int>(foundation::Round(20 / omega));
  Layer out;
  out.amplitudes.assign(n, MissingValue);
  out.phases.assign(n, MissingValue);
  double rs = 0, rc = 0;
  for (int i = 0; i < n; i += onlyEvery) {
    double s = 0, c = 0;
    for (int j = std::max(0, i - h); j <= std::min(n - 1, i + h); ++j) {
      if (foundation::IsMissing(v.Get(j))) continue;
      const double t = omega * (j - i);
      const double g = std::exp(-t * t / 50);
      s += v.Get(j) * g * std::sin(Rad(t * 180 / Pi));
      c += v.Get(j) * g * std::cos(Rad(t * 180 / Pi));
    }
    rs += s;
    rc += c;
    const bool edge = markEdges && (i - h < 0 || i + h > n - 1);
    out.amplitudes[i] = edge ? MissingValue : omega * std::hypot(c, s);
    out.phases[i] = edge ? MissingValue : omega * std::sin(foundation::ArcTan2Full(c, s));
    out.total = omega * std::hypot(rc, rs);
  }
  return out;
}

void ExpectSameValues(const TCorvaDoubleList& got, const std::vector<double>& want, int every,
                      double tolerance) {
  ASSERT_EQ(got.Count(), static_cast<int>(want.size()));
  for (int i = 0; i < got.Count(); i += every) {
    if (foundation::IsMissing(want[i]))
      EXPECT_EQ(got.Get(i), MissingValue) << "bar " << i;
    else
      EXPECT_NEAR(got.Get(i), want[i], tolerance) << "bar " << i;
  }
}

TEST(SpectrumMorlet, AgreesWithTheBarByBarLayer) {
  struct Case {
    int bars;
    double frequency;
    bool markEdges;
  } cases[] = {
      {300, 10, true}, {300, 10, false}, {300, 90, true},
      {50, 2, false},  // a window wider than the series
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bars << " bars at " << c.frequency << " edges "
                                    << c.markEdges);
    const TCorvaSpectrum s = NoisySeries(c.bars, 11);
    TCorvaDoubleList amplitudes, phases;
    double total = -1;
    s.Morlet_Wavelet_Layer(c.markEdges, &amplitudes, c.frequency, &phases, nullptr, total);
    const Layer want = DirectLayer(s, c.frequency, c.markEdges);
    ExpectSameValues(amplitudes, want.amplitudes, 1, 1e-10);
    ExpectSameValues(phases, want.phases, 1, 1e-10);
    EXPECT_NEAR(total, want.total, 1e-9);
  }
}

// A long series at a low frequency is shared out between cores; sampled bars agree with the
// direct sums.
TEST(SpectrumMorlet, LongSeriesAgreesAtSampledBars) {
  const TCorvaSpectrum s = NoisySeries(20000, 4);
  TCorvaDoubleList amplitudes;
  double total;
  s.Morlet_Wavelet_Layer(true, &amplitudes, 1, nullptr, nullptr, total);
  const Layer want = DirectLayer(s, 1, true, 613);
  for (int i = 0; i < s.Count(); i += 613) {
    if (foundation::IsMissing(want.amplitudes[i]))
      EXPECT_EQ(amplitudes.Get(i), MissingValue) << i;
    else
      EXPECT_NEAR(amplitudes.Get(i), want.amplitudes[i], 1e-10) << i;
  }
}

TEST(SpectrumMorlet, EdgesOfTheHalfWindow) {
  // At 10 degrees per bar the half window is Round(20 / 0.174533) = 115 bars.
  const TCorvaSpectrum s = NoisySeries(400, 2);
  TCorvaDoubleList amplitudes, phases;
  double total;
  s.Morlet_Wavelet_Layer(true, &amplitudes, 10, &phases, nullptr, total);
  for (int i : {0, 114, 285, 399}) {
    EXPECT_EQ(amplitudes.Get(i), MissingValue) << i;
    EXPECT_EQ(phases.Get(i), MissingValue) << i;
  }
  for (int i : {115, 200, 284}) {
    EXPECT_NE(amplitudes.Get(i), MissingValue) << i;
    EXPECT_NE(phases.Get(i), MissingValue) << i;
  }
  EXPECT_NEAR(TCorvaSpectrum::Morlet_Wavelet_Dispersion(10), 12 / std::sqrt(50.0), 1e-15);
  EXPECT_NEAR(TCorvaSpectrum::Morlet_Wavelet_Dispersion(10), 1.697, 5e-4);
}

TEST(SpectrumMorlet, OddFrequenciesGiveNoNonsense) {
  const TCorvaSpectrum s = NoisySeries(60, 8);
  for (double f : {0.0, -10.0, std::nan("")}) {
    SCOPED_TRACE(f);
    TCorvaDoubleList amplitudes;
    double total = -1;
    s.Morlet_Wavelet_Layer(false, &amplitudes, f, nullptr, nullptr, total);
    ASSERT_EQ(amplitudes.Count(), 60);
    EXPECT_TRUE(std::isfinite(total));
    for (int i = 0; i < 60; ++i)
      EXPECT_TRUE(amplitudes.Get(i) == MissingValue || std::abs(amplitudes.Get(i)) == 0) << i;
  }
}

// The amplitudes may go into the series itself.
TEST(SpectrumMorlet, OutputMayBeTheSeriesItself) {
  TCorvaSpectrum s = NoisySeries(300, 12);
  TCorvaDoubleList separate;
  double total, totalInPlace;
  s.Morlet_Wavelet_Layer(false, &separate, 10, nullptr, nullptr, total);
  s.Morlet_Wavelet_Layer(false, &s, 10, nullptr, nullptr, totalInPlace);
  ASSERT_EQ(s.Count(), 300);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(s.Get(i), separate.Get(i)) << i;
  EXPECT_EQ(totalInPlace, total);
}

// The repaint request comes with every 100000 kernel terms; setting the stop flag from it ends
// the layer after the next bar, leaving the bars after that at 1e10 and Total as it was.
TEST(SpectrumMorlet, RepaintEveryHundredThousandTermsAndStop) {
  const TCorvaSpectrum s = NoisySeries(1000, 6);
  const int h = 115;  // at 10 degrees per bar
  int64_t terms = 0;
  for (int i = 0; i < 1000; ++i)
    for (int j = std::max(0, i - h); j <= std::min(999, i + h); ++j)
      terms += !foundation::IsMissing(s.Get(j));

  TCorvaDoubleList amplitudes;
  double total;
  int repaints = 0;
  s.Morlet_Wavelet_Layer(false, &amplitudes, 10, nullptr, nullptr, total, [&] { ++repaints; });
  EXPECT_EQ(repaints, terms / 100000);

  bool stop = false;
  int doneAtStop = -1;
  double totalAtStop = 0;
  TCorvaDoubleList phases;
  s.Morlet_Wavelet_Layer(false, &amplitudes, 10, &phases, &stop, total, [&] {
    if (stop) return;
    stop = true;
    doneAtStop = 0;
    while (doneAtStop < amplitudes.Count() && amplitudes.Get(doneAtStop) != MissingValue)
      ++doneAtStop;
    totalAtStop = total;
  });
  ASSERT_GT(doneAtStop, 0);
  ASSERT_LT(doneAtStop + 1, 1000);
  for (int i = 0; i < 1000; ++i) {
    const bool written = i <= doneAtStop;  // the bar after the request is still written
    EXPECT_EQ(amplitudes.Get(i) != MissingValue, written) << i;
    EXPECT_EQ(phases.Get(i) != MissingValue, written) << i;
  }
  EXPECT_EQ(total, totalAtStop);
}

TEST(SpectrumMorlet, MeanAmplitudes) {
  const TCorvaSpectrum s = NoisySeries(500, 9);
  TCorvaDoubleList amplitudes;
  double total;
  s.Morlet_Wavelet_Layer(false, &amplitudes, 12, nullptr, nullptr, total);
  EXPECT_DOUBLE_EQ(s.Spectrum_MorletWavelet(12), amplitudes.Mean());
  EXPECT_DOUBLE_EQ(s.Spectrum_MorletWavelet1(100, 300, 12), amplitudes.MeanInRange(100, 300));
  EXPECT_EQ(s.Spectrum_MorletWavelet1(300, 100, 12), MissingValue);
  EXPECT_EQ(TCorvaSpectrum().Spectrum_MorletWavelet(12), MissingValue);
}

}  // namespace
