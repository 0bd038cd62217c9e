#pragma once
// Bit arrays over the indices 0..N for large ranges (one bit per bar, item or cell).

#include <algorithm>
#include <cstdint>
#include <vector>

namespace foundation {

class TCorvaBits {
 public:
  // All bits 0..n clear. A negative n gives an empty array.
  explicit TCorvaBits(int32_t n) : n_(n), words_(n >= 0 ? static_cast<size_t>(n) / 64 + 1 : 0) {}

  int32_t N() const { return n_; }

  // Indices outside 0..N read as false and are not stored.
  bool GetBit(int32_t i) const {
    return InRange(i) && ((words_[static_cast<uint32_t>(i) >> 6] >> (i & 63)) & 1);
  }
  void SetBit(int32_t i, bool value) {
    if (!InRange(i)) return;
    const uint64_t mask = uint64_t{1} << (i & 63);
    uint64_t& w = words_[static_cast<uint32_t>(i) >> 6];
    w = value ? (w | mask) : (w & ~mask);
  }
  void ClearAll() { std::fill(words_.begin(), words_.end(), 0); }

 private:
  bool InRange(int32_t i) const { return i >= 0 && i <= n_; }

  int32_t n_;
  std::vector<uint64_t> words_;
};

// The same array for the largest ranges.
class TCorvaHugeBits : public TCorvaBits {
 public:
  using TCorvaBits::TCorvaBits;
};

}  // namespace foundation
