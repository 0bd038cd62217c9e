/*
 * Keeps a symmetric table of pair weights for each aspect direction. The row, whole-aspect and
 * conjunction edits go through SetPair, which clamps the value and stores it under both orders of
 * the pair; CellWeight turns typed text into a value for them, and HitWeight reads the entry a hit
 * counts with. Indices are not range-checked here, so callers must pass direction 0 or 1, aspect
 * 1..50 and objects 0..39.
 */
#include "models/black_box_weights.h"

#include <algorithm>
#include <charconv>

namespace models {

namespace {

int Clamped(int Value) { return std::clamp(Value, -BlackBoxWeightLimit, BlackBoxWeightLimit); }

}  // namespace

TBlackBoxVeights::TBlackBoxVeights() {
  for (auto& t : tables_) t.assign(static_cast<size_t>(BlackBoxTableSize), 0);
}

void TBlackBoxVeights::SetPair(int Direction, int A, int I, int J, int Value) {
  auto& t = tables_[static_cast<size_t>(Direction)];
  // Clamping must precede the cast, since int8_t ends at 127: 300 becomes 100 here, but would wrap
  // to 44.
  const int8_t v = static_cast<int8_t>(Clamped(Value));
  t[static_cast<size_t>(BlackBoxIndex(A, I, J))] = v;
  t[static_cast<size_t>(BlackBoxIndex(A, J, I))] = v;
}

TBlackBoxVeightsStatus::TBlackBoxVeightsStatus() {
  for (auto& t : tables_) t.assign(static_cast<size_t>(BlackBoxTableSize), 0);
}

// Writes one order of the pair only, unlike SetPair; marking (A, J, I) takes a second call.
void TBlackBoxVeightsStatus::Mark(int Direction, int A, int I, int J, bool Set) {
  tables_[static_cast<size_t>(Direction)][static_cast<size_t>(BlackBoxIndex(A, I, J))] = Set ? 1 : 0;
}

int8_t HitWeight(const TBlackBoxVeights& Weights, uint8_t Mode, int Direction, int A, int I,
                 int J) {
  return Weights.Weight(Direction, Mode == ConjunctionWeights ? 1 : A, I, J);
}

int CellWeight(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
  // from_chars accepts a leading minus but no plus, so " +12 " needs this to read as 12.
  if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  // On overflow from_chars leaves value at 0, so the sign has to come from the text.
  if (error == std::errc::result_out_of_range)
    return value < 0 || (!Text.empty() && Text.front() == '-') ? -BlackBoxWeightLimit
                                                               : BlackBoxWeightLimit;
  // A partly numeric text such as "12a" or "1.5" stops before the end and counts as 0.
  if (error != std::errc() || end != Text.data() + Text.size() || Text.empty()) return 0;
  return Clamped(static_cast<int>(std::clamp<long long>(value, -1000, 1000)));
}

void SetLineWeights(TBlackBoxVeights& Weights, int Direction, int A, int Object,
                    std::span<const int> Shown, int Value) {
  for (int k : Shown) Weights.SetPair(Direction, A, k, Object, Value);
}

void SetAllWeights(TBlackBoxVeights& Weights, int Direction, int A, int Value) {
  const bool both = A == 1 || A == 5;
  for (int d = 0; d < 2; ++d) {
    if (!both && d != Direction) continue;
    // Starting j at i suffices because SetPair mirrors: 820 calls fill the 1600 entries.
    for (int i = 0; i < BlackBoxObjectCount; ++i)
      for (int j = i; j < BlackBoxObjectCount; ++j) Weights.SetPair(d, A, i, j, Value);
  }
}

void CopyConjunctionWeights(TBlackBoxVeights& Weights, std::span<const int> Shown) {
  for (int d = 0; d < 2; ++d)
    for (int a = 2; a <= BlackBoxAspectCount; ++a)
      for (int i : Shown)
        for (int j : Shown) Weights.SetPair(d, a, i, j, Weights.Weight(d, 1, i, j));
}

void UseDefinedAspects(TBlackBoxVeights& Weights, int AspectCount) {
  Weights.AspectsInUse = foundation::ObjectSet{};
  for (int a = 1; a <= std::min(AspectCount, BlackBoxAspectCount); ++a) Weights.AspectsInUse.Include(a);
}

}  // namespace models
