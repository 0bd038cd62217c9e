#pragma once
// The small typed lists beside TCorvaDoubleList: integers, flags and 6-byte reals with the same
// shape, the 6-byte list that learns quantile classes of its positive and negative values, a
// bounded stack, and the helpers of the list family (the common range of several series, the
// out-of-memory message). The record lists (value with a name, a tag or a second value) are in
// foundation/pair_lists.h.
//
// As in TCorvaDoubleList, an index outside 0..Count-1 is a caller error: reads give a neutral
// value (0, false, MissingValue) and writes, inserts and deletes do nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "foundation/binary_io.h"
#include "foundation/double_list.h"
#include "foundation/object_set.h"
#include "foundation/outcome.h"
#include "foundation/screen_mapping.h"

class QPainter;

namespace foundation {

// Storage shared by the scalar lists: contiguous items of one stored type; Clear and Delete can
// be overridden, and each list adds its own Get, Add and Insert.
template <typename Stored>
class TCorvaScalarList {
 public:
  virtual ~TCorvaScalarList() = default;
  TCorvaScalarList() = default;
  TCorvaScalarList(const TCorvaScalarList&) = delete;
  TCorvaScalarList& operator=(const TCorvaScalarList&) = delete;
  TCorvaScalarList(TCorvaScalarList&&) = default;
  TCorvaScalarList& operator=(TCorvaScalarList&&) = default;

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  virtual void Delete(int32_t Index) {
    if (InList(Index)) items_.erase(items_.begin() + Index);
  }
  virtual void Clear() { items_.clear(); }
  void Reserve(int32_t Capacity) { items_.reserve(Capacity > 0 ? Capacity : 0); }

 protected:
  bool InList(int32_t Index) const {
    return Index >= 0 && static_cast<size_t>(Index) < items_.size();
  }
  void InsertStored(int32_t Index, Stored Value) {
    if (Index >= 0 && Index <= Count()) items_.insert(items_.begin() + Index, Value);
  }

  std::vector<Stored> items_;
};

// 32-bit integers.
class TCorvaIntegerList : public TCorvaScalarList<int32_t> {
 public:
  TCorvaIntegerList() = default;
  // A new list with Source's items in order.
  static TCorvaIntegerList CreateCopy(const TCorvaIntegerList& Source);

  int32_t ElementSize = 4;

  int32_t Get(int32_t Index) const { return InList(Index) ? items_[Index] : 0; }
  void Put(int32_t Index, int32_t Value) {
    if (InList(Index)) items_[Index] = Value;
  }
  virtual void Add(int32_t Value) { items_.push_back(Value); }
  void Insert(int32_t Index, int32_t Value) { InsertStored(Index, Value); }
  void Fill(int32_t Value);
  // The sum of all items, without overflow.
  int64_t Sum() const;
  // First index holding Value; -1 when none.
  int32_t IndexOf(int32_t Value) const;
  // Some item differs from Value by at most Tolerance.
  bool HasNear(int32_t Value, int32_t Tolerance) const;
  int32_t CountOf(int32_t Value) const;
  std::span<const int32_t> Values() const { return items_; }
};

// Flags (one byte each); there is no operation that overwrites an item.
class TCorvaBooleanList : public TCorvaScalarList<uint8_t> {
 public:
  int32_t ElementSize = 1;

  bool Get(int32_t Index) const { return InList(Index) && items_[Index] != 0; }
  virtual void Add(bool Value) { items_.push_back(Value ? 1 : 0); }
  void Insert(int32_t Index, bool Value) { InsertStored(Index, Value ? 1 : 0); }
};

// Compact reals: each value is kept as a 6-byte real (about 12 significant digits) and read
// back as a double; 1e10 is kept exactly, so missing items stay missing. Values beyond about
// 1.7e38 are a caller error and are kept as missing.
class TCorvaSingleList : public TCorvaScalarList<Real48> {
 public:
  int32_t ElementSize = 8;

  double Get(int32_t Index) const {
    return InList(Index) ? Real48ToDouble(items_[Index]) : MissingValue;
  }
  virtual void Add(double Value) { items_.push_back(DoubleToReal48(Value)); }
  void Insert(int32_t Index, double Value) { InsertStored(Index, DoubleToReal48(Value)); }
  // All items as doubles.
  std::vector<double> ToDoubles() const;

  // As TCorvaDoubleList::MinMaxTrimmed.
  void MinMaxTrimmed(uint8_t KeepPercent, int32_t MaxRemoved, double& Min, double& Max) const;
  // As TCorvaDoubleList::DrawHistogram, but without the Min < Max test: with Min = Max the
  // values equal to it go to bin 0.
  void DrawHistogram(QPainter& Canvas, const ScreenRect& Rect, int32_t Bins, double Min,
                     double Max, TCorvaDoubleList* Counts) const;
};

// The weight a caller gives to X within the class Lo..Hi (P1 and P2 passed through).
using QuantileInterp = std::function<double(double Lo, double Hi, double X, double P1, double P2)>;

// A 6-byte sample that learns, for levels 2..20, class boundaries of its positive and of its
// negative values (equal-count classes on each side of zero).
class TCorvaDoubleDistributedListCentral : public TCorvaSingleList {
 public:
  static constexpr int MinLevel = 2;
  static constexpr int MaxLevel = 20;

  // Classes on each side of zero per level; 0 until the level is built.
  std::array<int32_t, MaxLevel + 1> ClassCount{};
  // Bound(L, k), k = -20..20: Bound(L, 0) = 0; Bound(L, k) the upper boundary of the k-th
  // positive class (Bound(L, ClassCount) the largest positive value), Bound(L, -k) the lower
  // boundary of the k-th negative class.
  double Bound(int Level, int K) const;

  // Builds the boundaries of every level in Levels (members 2..20). Large samples are thinned:
  // positive values every (Count div 1500)-th item above 2,500 items, negative values every
  // (Count div 1000)-th item above 5,000. A side without values keeps its old boundaries.
  void BuildQuantiles(const ObjectSet& Levels);
  // The class of X at Level: 0 for X = 0, k for the k-th positive class, -k for the k-th
  // negative one; Value = Interp(boundaries of the class, X, P1, P2), or 1 beyond the
  // outermost boundary. Class and Value are 0 for a level that was never built.
  void Classify(int32_t Level, int32_t& Class, double X, double& Value,
                const QuantileInterp& Interp, double P1, double P2) const;

 private:
  std::array<std::array<double, 2 * MaxLevel + 1>, MaxLevel + 1> bounds_{};
};

// A TCorvaDoubleList with one integer for its owner.
class TCorvaDoubleDistributedList : public TCorvaDoubleList {
 public:
  TCorvaDoubleDistributedList() { ResetExtraInt(); }
  int32_t ExtraInt = 0;
  void ResetExtraInt() { ExtraInt = 0; }
};

// A stack of at most Capacity opaque items (not owned): pushing onto a full stack evicts the
// oldest item and hands it back to the caller, who owns it.
class TCorvaStack {
 public:
  explicit TCorvaStack(int32_t Capacity) : Capacity(Capacity) {}
  virtual ~TCorvaStack() = default;
  TCorvaStack(const TCorvaStack&) = delete;
  TCorvaStack& operator=(const TCorvaStack&) = delete;

  const int32_t Capacity;

  // Appends Item; returns the evicted oldest item, or nullptr.
  void* Push(void* Item);
  // Removes the newest item, if any (nothing is freed).
  void DropLast();
  // Empties the stack without freeing items.
  void Clear() { items_.clear(); }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Item Index, 0 the oldest; nullptr outside the stack.
  void* Item(int32_t Index) const {
    return Index >= 0 && Index < Count() ? items_[Index] : nullptr;
  }

 private:
  std::vector<void*> items_;
};

// The common range of several series over First..Last (First = -1: each whole series),
// skipping missing items: Min and Max start at +1e23 and -1e23 and every series with a present
// item in the range widens them. Null entries are skipped.
void MinMaxOfLists(double& Min, double& Max, int32_t First, int32_t Last,
                   std::span<const TCorvaDoubleList* const> Lists);

// What a routine reports when a list cannot get memory: "Not enough memory!" with the advice to
// close other applications (a window shows it with ShowNotEnoughMemory,
// foundation/windows/show_failure.h).
inline constexpr int NotEnoughMemoryCode = 8;
Outcome NotEnoughMemory();

}  // namespace foundation
