#pragma once
// The balance of the black-box weights of the aspects found at each grid bar, as the
// magnifying window draws it: per bar the sum of the positive weights of its hits, the sum of
// the negative ones (as a positive figure) and their difference.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "models/black_box_weights.h"

namespace models {
class TFindDynamic;
}

namespace mainwin {

// One aspect found at a bar: its aspect number (1..50 in the weight tables), its two object
// slots (0..39) and its direction (0: 0..180 degrees, 1: 180..360).
struct MagnifyHit {
  int32_t Aspect = 0;
  int32_t Object1 = 0;
  int32_t Object2 = 0;
  int32_t Direction = 0;
};

// The hits of grid bar I (1..N) appended to Hits.
using MagnifyHitSource = std::function<void(int32_t Bar, std::vector<MagnifyHit>& Hits)>;

// The hits the grid keeps with its bars: the hit blocks in use, each as aspect, object, object
// and direction bytes (a block with aspect 0 ends the bar's list).
MagnifyHitSource GridHits(models::TFindDynamic& Grid);

// The sums of bars 1..N (index 0 unused); kept between computations so that a repaint does not
// allocate them again.
struct MagnifyBalance {
  std::vector<float> Plus, Minus, Balance;
  double MaxPlus = 0, MaxMinus = 0;
  double MaxBalance = -1e22, MinBalance = 1e22;
};

// The sums of every bar 1..N. A hit whose aspect, objects or direction lie outside the weight
// tables counts nothing. Mode: models::OwnAspectWeights or ConjunctionWeights.
void ComputeMagnifyBalance(int32_t N, const MagnifyHitSource& Hits, const models::TBlackBoxVeights& Weights,
                           uint8_t Mode, MagnifyBalance& Out);

}  // namespace mainwin
