#pragma once
// The autocovariance of a target series by Fourier transforms, O(n log n): the mean of the
// products v(i) v(i + k) over the pairs whose two values are present. The sums of products come
// from the transform of the series (missing values as 0), the number of present pairs from the
// transform of the series' indicator (1 present, 0 missing), so the result is the mean the
// direct sum gives, up to rounding.

#include <cstdint>
#include <span>
#include <vector>

namespace foundation {
class TCorvaSpectrum;
}

namespace spectrum {

// R(k) for k = 0..MaxLag (at most the last index): the mean of v(i) v(i + k) over the present
// pairs, 0 for a lag without one. Empty for an empty series or a negative MaxLag.
std::vector<double> AutoCovarianceByFft(std::span<const double> Values, int32_t MaxLag);

// The autocovariance list of the spectrum, lags 0..Count div 2, as the periodogram reads it.
void InitAutoCovariationFft(foundation::TCorvaSpectrum& Spectrum);

// The length the transforms use for a series of N values: the smallest 2^a 3^b 5^c at least
// 2N - 1, so that no product wraps round.
int64_t TransformLength(int64_t N);

}  // namespace spectrum
