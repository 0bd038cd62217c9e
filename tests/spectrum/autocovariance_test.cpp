// The autocovariance by transforms against the direct mean of products over the present pairs:
// series with and without gaps, short and of awkward lengths, lags without a pair, and what the
// periodogram reads of it.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "foundation/corva_spectrum.h"
#include "foundation/missing_value.h"
#include "spectrum/autocovariance.h"

namespace {

using foundation::MissingValue;

// The direct form: mean of v(i) v(i + k) over the pairs with both values present.
double DirectLag(const std::vector<double>& v, int k) {
  double sum = 0;
  int pairs = 0;
  for (size_t i = 0; i + k < v.size(); ++i)
    if (v[i] != MissingValue && v[i + k] != MissingValue) sum += v[i] * v[i + k], ++pairs;
  return pairs ? sum / pairs : 0;
}

std::vector<double> Series(int n, int gapEvery, double offset) {
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0, 1);
  std::vector<double> v(n);
  for (int i = 0; i < n; ++i)
    v[i] = gapEvery > 0 && i % gapEvery == 3 ? MissingValue
                                             : offset + std::sin(i * 0.21) + 0.3 * noise(random);
  return v;
}

TEST(SpectrumAutoCovariance, EqualsTheMeanOfProductsOverPresentPairs) {
  struct Case {
    int n, gapEvery;
    double offset;
  };
  // Lengths that are not products of small primes, gaps or none, a series far from zero.
  for (const Case c : {Case{1, 0, 0}, Case{2, 0, 1}, Case{7, 0, 0}, Case{97, 5, 0},
                       Case{1000, 0, 0}, Case{1009, 11, 0}, Case{4099, 4, 250}}) {
    const std::vector<double> v = Series(c.n, c.gapEvery, c.offset);
    const std::vector<double> r = spectrum::AutoCovarianceByFft(v, c.n / 2);
    ASSERT_EQ(r.size(), static_cast<size_t>(c.n / 2 + 1)) << c.n;
    const double scale = std::abs(DirectLag(v, 0));
    for (int k = 0; k <= c.n / 2; ++k)
      ASSERT_NEAR(r[k], DirectLag(v, k), 1e-11 * std::max(scale, 1.0)) << c.n << " lag " << k;
  }
}

TEST(SpectrumAutoCovariance, LagsWithoutPairsAndEmptySeries) {
  // Only the even items are present: no pair at an odd lag.
  std::vector<double> v(40);
  for (int i = 0; i < 40; ++i) v[i] = i % 2 == 0 ? 1.0 + i : MissingValue;
  const std::vector<double> r = spectrum::AutoCovarianceByFft(v, 39);
  ASSERT_EQ(r.size(), 40u);
  for (int k = 1; k < 40; k += 2) EXPECT_EQ(r[k], 0) << k;
  EXPECT_NEAR(r[2], DirectLag(v, 2), 1e-9);
  EXPECT_NEAR(r[38], 1.0 * 39, 1e-9);  // the one pair (0, 38)

  EXPECT_TRUE(spectrum::AutoCovarianceByFft({}, 10).empty());
  EXPECT_TRUE(spectrum::AutoCovarianceByFft(v, -1).empty());
  // A lag beyond the series is cut at the last index.
  EXPECT_EQ(spectrum::AutoCovarianceByFft(std::vector<double>(5, 1.0), 100).size(), 5u);
}

TEST(SpectrumAutoCovariance, FillsTheSpectrumsListAsTheDirectRoutineDoes) {
  foundation::TCorvaSpectrum fft, direct;
  for (double x : Series(3001, 13, 0.5)) fft.Add(x), direct.Add(x);
  spectrum::InitAutoCovariationFft(fft);
  direct.Init_AutoCovariation(0);
  ASSERT_EQ(fft.AutoCovariances.Count(), direct.AutoCovariances.Count());
  ASSERT_EQ(fft.AutoCovariances.Count(), 1501);
  for (int k = 0; k < fft.AutoCovariances.Count(); ++k)
    ASSERT_NEAR(fft.AutoCovariances.Get(k), direct.AutoCovariances.Get(k), 1e-11) << k;
}

TEST(SpectrumAutoCovariance, TransformLengthHoldsEveryProductWithoutWrapping) {
  for (const auto& [n, length] : {std::pair{1, 1}, {2, 3}, {3, 5}, {4, 8}, {500000, 1000000}})
    EXPECT_EQ(spectrum::TransformLength(n), length) << n;
}

}  // namespace
