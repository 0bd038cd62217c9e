#pragma once
// A small set of integers stored as the original's Pascal sets are: member i is bit i mod 8 of
// byte i div 8, in Bytes bytes (members 0 .. 8 Bytes - 1). Numbers outside are never members;
// adding one does nothing. The stored layout is the bytes themselves (alignment 1, no padding),
// so the sets sit inside packed records as they are. ObjectSet (26 bytes) and the 16-byte
// Set128 of the event records are this template.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace foundation {

template <std::size_t Bytes>
struct ByteSet {
  static constexpr int MaxMember = static_cast<int>(Bytes) * 8 - 1;

  std::array<uint8_t, Bytes> Bits{};

  constexpr ByteSet() = default;
  constexpr ByteSet(std::initializer_list<int> members) {
    for (int m : members) Include(m);
  }
  // The members first..last (an empty set when last < first).
  static constexpr ByteSet Range(int first, int last) {
    ByteSet s;
    for (int i = first; i <= last; ++i) s.Include(i);
    return s;
  }

  constexpr bool Contains(int i) const {
    return static_cast<unsigned>(i) <= MaxMember && ((Bits[i >> 3] >> (i & 7)) & 1);
  }
  constexpr void Include(int i) {
    // Through data(): g++ 12 merges the operator[] of arrays of other sizes and then warns
    // about bounds it mixed up.
    if (static_cast<unsigned>(i) <= MaxMember)
      Bits.data()[i >> 3] |= static_cast<uint8_t>(1u << (i & 7));
  }
  constexpr void Exclude(int i) {
    if (static_cast<unsigned>(i) <= MaxMember) Bits[i >> 3] &= static_cast<uint8_t>(~(1u << (i & 7)));
  }
  constexpr bool IsEmpty() const {
    for (uint8_t b : Bits)
      if (b) return false;
    return true;
  }
  constexpr void Clear() { Bits = {}; }

  friend constexpr bool operator==(const ByteSet&, const ByteSet&) = default;
  friend constexpr ByteSet operator|(ByteSet a, const ByteSet& b) {
    for (std::size_t k = 0; k < Bytes; ++k) a.Bits[k] |= b.Bits[k];
    return a;
  }
  friend constexpr ByteSet operator&(ByteSet a, const ByteSet& b) {
    for (std::size_t k = 0; k < Bytes; ++k) a.Bits[k] &= b.Bits[k];
    return a;
  }
  // Members of a that are not in b.
  friend constexpr ByteSet operator-(ByteSet a, const ByteSet& b) {
    for (std::size_t k = 0; k < Bytes; ++k) a.Bits[k] &= static_cast<uint8_t>(~b.Bits[k]);
    return a;
  }
  ByteSet& operator|=(const ByteSet& b) { return *this = *this | b; }
  ByteSet& operator&=(const ByteSet& b) { return *this = *this & b; }
  ByteSet& operator-=(const ByteSet& b) { return *this = *this - b; }
};

}  // namespace foundation
