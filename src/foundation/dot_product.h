#pragma once
// The dot product of the long numeric loops (spectra, neural nets), in four running sums so that
// the additions do not wait for each other.

#include <cstdint>

namespace foundation {

inline double Dot(const double* A, const double* B, int64_t N) {
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  int64_t k = 0;
  for (; k + 4 <= N; k += 4) {
    s0 += A[k] * B[k];
    s1 += A[k + 1] * B[k + 1];
    s2 += A[k + 2] * B[k + 2];
    s3 += A[k + 3] * B[k + 3];
  }
  for (; k < N; ++k) s0 += A[k] * B[k];
  return (s0 + s1) + (s2 + s3);
}

}  // namespace foundation
