#pragma once
// Trailing means over a fixed window taken value by value, as the bar statistics run them along
// the bars: each gives the very bits of the work column's simple smoothing (TTempArray::Smooth,
// kind 0) of the same values, at a constant cost per value.

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/missing_value.h"

namespace prices {

// The lanes that run these streams on several cores keep each on cache lines of its own.
inline constexpr size_t kCacheLine = 64;

namespace trailing_mean_detail {
inline bool Present(double x) { return !foundation::IsMissing(x); }
using foundation::MissingValue;
}  // namespace trailing_mean_detail

// The mean of the last Window values; missing until Window values were seen and while
// one of them is missing. The window's sum is taken as the work column's trailing mean takes it
// (the suffix of the previous block of Window values plus the prefix of the current block, in
// long double), so both give the same bits at a constant cost per value.
template <int32_t Window>
class alignas(kCacheLine) TrailingMeanStream {
 public:
  // The mean of the window ending at X, or missing.
  double Next(double X) {
    using namespace trailing_mean_detail;
    if (pos_ == Window) {
      // The block is full: its suffix sums serve the windows that reach back into it.
      long double s = 0;
      for (int32_t k = Window - 1; k >= 0; --k) {
        if (Present(block_[static_cast<size_t>(k)])) s += block_[static_cast<size_t>(k)];
        suffix_[static_cast<size_t>(k)] = s;
      }
      pos_ = 0;
      prefix_ = 0;
    }
    block_[static_cast<size_t>(pos_)] = X;
    ++pos_;
    // The window is whole and clean after Window values without a missing one.
    if (!Present(X)) {
      sinceMissing_ = 0;
      return MissingValue;
    }
    prefix_ += X;
    if (sinceMissing_ < Window) ++sinceMissing_;
    if (sinceMissing_ < Window) return MissingValue;
    const long double sum =
        pos_ == Window ? prefix_ : suffix_[static_cast<size_t>(pos_)] + prefix_;
    return static_cast<double>(sum / Window);
  }

 private:
  std::array<double, Window> block_{};
  std::array<long double, Window> suffix_{};
  long double prefix_ = 0;
  int32_t pos_ = 0;           // values of the current block
  int32_t sinceMissing_ = 0;  // values since the last missing one (or the first), up to Window
};

// The trailing mean over 3 values with the very sums of TrailingMeanStream<3>, written out for
// each place in the block of three from the last three values alone, so that no long double is
// kept between the values (the stochastics run eight of these on every bar). A sum begins at +0
// as the block sums do: x + 0.0 is x, but +0 for -0.
class alignas(kCacheLine) TrailingMeanOfThree {
 public:
  // The mean of the window ending at X, or missing.
  double Next(double X) {
    using namespace trailing_mean_detail;
    const double a = b_, b = c_;  // the two values before X
    b_ = b, c_ = X;
    const int32_t place = place_;  // X's place in its block of three
    place_ = place == 2 ? 0 : place + 1;
    if (!Present(X)) {
      clean_ = 0;
      return MissingValue;
    }
    if (clean_ < 3) ++clean_;
    if (clean_ < 3) return MissingValue;
    using Ld = long double;
    Ld sum;
    if (place == 0)  // the previous block's last two summed from its end, then X
      sum = (Ld(b + 0.0) + a) + Ld(X + 0.0);
    else if (place == 1)  // the previous block's last value, then the block's first two
      sum = Ld(a + 0.0) + (Ld(b + 0.0) + X);
    else  // the block's three
      sum = (Ld(a + 0.0) + b) + X;
    return static_cast<double>(sum / 3);
  }

 private:
  double b_ = 0, c_ = 0;  // the last two values, c_ the latest
  int32_t place_ = 0, clean_ = 0;
};

}  // namespace prices
