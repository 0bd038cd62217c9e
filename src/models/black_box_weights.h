#pragma once
// The black-box weights: a signed weight for every pair of chart objects, for every aspect and
// for each of the two aspect directions, that the magnifying window sums over aspect hits; the
// marks of the weights that were set; and the price data list of the portfolio tools. The
// program holds one of each for the whole run.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/object_set.h"

namespace models {

inline constexpr int BlackBoxAspectCount = 50;  // aspects 1..50, 1 the conjunction
inline constexpr int BlackBoxObjectCount = 40;  // object slots 0..39
inline constexpr int32_t BlackBoxTableSize = BlackBoxAspectCount * BlackBoxObjectCount * BlackBoxObjectCount;
inline constexpr int BlackBoxWeightLimit = 100;  // weights lie in -100..100

// The two aspect directions, each with its own table.
enum BlackBoxDirection : int { Direction0To180 = 0, Direction180To360 = 1 };

// The global black-box mode: each aspect its own weights, or all the conjunction's.
enum BlackBoxMode : uint8_t { OwnAspectWeights = 0, ConjunctionWeights = 1 };

// The entry of aspect A (1..50) and objects I, J (0..39): (A - 1) x 1600 + I x 40 + J.
constexpr int32_t BlackBoxIndex(int A, int I, int J) {
  return (A - 1) * BlackBoxObjectCount * BlackBoxObjectCount + I * BlackBoxObjectCount + J;
}

class TBlackBoxVeights {
 public:
  // Both tables 0, no aspect in use, an empty text.
  TBlackBoxVeights();

  foundation::ObjectSet AspectsInUse;  // members 1..50
  std::string Text;

  int8_t Weight(int Direction, int A, int I, int J) const {
    return tables_[static_cast<size_t>(Direction)][static_cast<size_t>(BlackBoxIndex(A, I, J))];
  }
  // The pair (A, I, J) and (A, J, I) of the direction's table := Value held within -100..100.
  void SetPair(int Direction, int A, int I, int J, int Value);
  std::span<const int8_t> Table(int Direction) const { return tables_[static_cast<size_t>(Direction)]; }

 private:
  std::array<std::vector<int8_t>, 2> tables_;
};

// Entry 1 marks a weight that is set; laid out like the weight tables.
class TBlackBoxVeightsStatus {
 public:
  // Every entry 0.
  TBlackBoxVeightsStatus();
  bool IsSet(int Direction, int A, int I, int J) const {
    return tables_[static_cast<size_t>(Direction)][static_cast<size_t>(BlackBoxIndex(A, I, J))] == 1;
  }
  void Mark(int Direction, int A, int I, int J, bool Set);

 private:
  std::array<std::vector<uint8_t>, 2> tables_;
};

// The weight a hit of aspect A between objects I and J in Direction counts with: its aspect's
// entry in mode 0, the conjunction's in mode 1.
int8_t HitWeight(const TBlackBoxVeights& Weights, uint8_t Mode, int Direction, int A, int I, int J);

// The aspects in use become the aspects 1..AspectCount that have weights (at most 50): those the
// grid's positions are calculated for. Their weights are kept.
void UseDefinedAspects(TBlackBoxVeights& Weights, int AspectCount);

// ---- What the editor "Correct Dynamic Weights" does to the weights ----
// A cell's text as a weight: its integer held within -100..100, 0 when it is not one.
int CellWeight(std::string_view Text);
// Every shown object K gets Value at (A, K, Object) and (A, Object, K) of Direction ("Row" and
// "Col").
void SetLineWeights(TBlackBoxVeights& Weights, int Direction, int A, int Object,
                    std::span<const int> Shown, int Value);
// Every pair of the 40 objects gets Value for aspect A: for aspects 1 and 5 in both directions,
// for the others in Direction alone ("All").
void SetAllWeights(TBlackBoxVeights& Weights, int Direction, int A, int Value);
// Every aspect 2..50 gets the conjunction's weights for every pair of shown objects, both
// directions ("Set Conj. Weights").
void CopyConjunctionWeights(TBlackBoxVeights& Weights, std::span<const int> Shown);

// The portfolio tools' price data list: the lines of a "*.pdl" file.
struct TPortfolio {
  std::vector<std::string> Lines;
};

}  // namespace models
