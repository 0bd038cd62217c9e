#pragma once
// Fixed-size bit sets for selections too large for ObjectSet, the range-list texts users type
// for them ("1..10, 15, 20..25"), and TSaver, which keeps copies of settings a dialog edits in
// place so that Cancel can put them all back.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace foundation {

// A set of 0..2047 (the hypothesis tests): 8 blocks of 256 bits; member i is bit i mod 8 of
// byte i div 8.
struct Bits2048 {
  std::array<uint8_t, 256> Bytes{};
};
static_assert(sizeof(Bits2048) == 256);

// A set of 0..62000 (bars, events or items chosen by number): 255 blocks of 256 bits, laid out
// like Bits2048; the capacity beyond 62000 is never used.
struct Bits62000 {
  static constexpr int32_t MaxMember = 62000;
  std::array<uint8_t, 8160> Bytes{};
};
static_assert(sizeof(Bits62000) == 8160);

inline void ClearBits2048(Bits2048& s) { s.Bytes.fill(0); }
// Numbers outside 0..2047 are ignored (never members).
inline void SetBit2048(Bits2048& s, int32_t i) {
  if (i >= 0 && i <= 2047) s.Bytes[i >> 3] |= static_cast<uint8_t>(1u << (i & 7));
}
inline bool InBit2048(const Bits2048& s, int32_t i) {
  return i >= 0 && i <= 2047 && ((s.Bytes[i >> 3] >> (i & 7)) & 1);
}

inline void ClearBits62000(Bits62000& s) { s.Bytes.fill(0); }
// Numbers outside 0..62000 are ignored (never members).
inline void SetBit62000(Bits62000& s, int32_t i) {
  if (i >= 0 && i <= Bits62000::MaxMember) s.Bytes[i >> 3] |= static_cast<uint8_t>(1u << (i & 7));
}
inline bool InBit62000(const Bits62000& s, int32_t i) {
  return i >= 0 && i <= Bits62000::MaxMember && ((s.Bytes[i >> 3] >> (i & 7)) & 1);
}

// S := the numbers of a range list: items separated by blanks or ","; an item is a number n or
// a range a..b (either order). Numbers outside 0..62000 are left out. An item that does not read
// makes the result false and is skipped; the other items are still read.
bool RangeListToBits(Bits62000& s, const std::vector<std::string>& lines);
// Lines := one item per maximal run of members: "a..b", or "a" for a run of one.
void BitsToRangeLines(const Bits62000& s, std::vector<std::string>& lines);
// The same items joined by "," ("1..3,7"); "" for an empty set.
std::string BitsToRangeText(const Bits62000& s);

// Keeps copies of objects so that Restore can put their saved values back. Every object saved
// is kept (there is no limit on their number). Objects are copied by assignment, so any
// copyable type serves. The objects must outlive the saver's use of them.
class TSaver {
 public:
  TSaver() = default;
  TSaver(const TSaver&) = delete;
  TSaver& operator=(const TSaver&) = delete;
  ~TSaver() { Clear(); }

  template <typename T>
  void Save(T& object) {
    static_assert(std::is_copy_assignable_v<T>);
    entries_.push_back(std::make_unique<Entry<T>>(object));
  }
  // Assigns every saved copy back to its object, in the order saved. The copies stay.
  void Restore() {
    for (auto& e : entries_) e->Restore();
  }
  // Drops all copies.
  void Clear() { entries_.clear(); }
  size_t Count() const { return entries_.size(); }

 private:
  struct EntryBase {
    virtual ~EntryBase() = default;
    virtual void Restore() = 0;
  };
  template <typename T>
  struct Entry final : EntryBase {
    explicit Entry(T& object) : address(&object), copy(object) {}
    void Restore() override { *address = copy; }
    T* address;
    T copy;
  };
  std::vector<std::unique_ptr<EntryBase>> entries_;
};

}  // namespace foundation
