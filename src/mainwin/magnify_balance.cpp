#include "mainwin/magnify_balance.h"

#include <algorithm>
#include <cmath>

#include "models/find_dynamic.h"

namespace mainwin {

MagnifyHitSource GridHits(models::TFindDynamic& Grid) {
  return [&Grid](int32_t Bar, std::vector<MagnifyHit>& Hits) {
    if (Grid.HitBlocksPerBar() == 0) return;
    for (const models::HitBlock& b : Grid.HitBlocks(Bar)) {
      if (b.Bytes[0] == 0) break;
      Hits.push_back({b.Bytes[0], b.Bytes[1], b.Bytes[2], b.Bytes[3]});
    }
  };
}

namespace {

bool InTables(const MagnifyHit& H) {
  const auto object = [](int32_t O) { return O >= 0 && O < models::BlackBoxObjectCount; };
  return H.Aspect >= 1 && H.Aspect <= models::BlackBoxAspectCount && object(H.Object1) && object(H.Object2) &&
         (H.Direction == models::Direction0To180 || H.Direction == models::Direction180To360);
}

}  // namespace

void ComputeMagnifyBalance(int32_t N, const MagnifyHitSource& Hits, const models::TBlackBoxVeights& Weights,
                           uint8_t Mode, MagnifyBalance& Out) {
  const size_t size = static_cast<size_t>(std::max(N, 0)) + 1;
  for (std::vector<float>* v : {&Out.Plus, &Out.Minus, &Out.Balance}) {
    v->resize(size);
    std::fill(v->begin(), v->end(), 0.0f);
  }
  Out.MaxPlus = Out.MaxMinus = 0;
  Out.MaxBalance = -1e22;
  Out.MinBalance = 1e22;
  std::vector<MagnifyHit> hits;
  for (int32_t i = 1; i <= N; ++i) {
    double plus = 0, minus = 0;
    hits.clear();
    if (Hits) Hits(i, hits);
    for (const MagnifyHit& h : hits) {
      if (!InTables(h)) continue;
      const int w = models::HitWeight(Weights, Mode, h.Direction, h.Aspect, h.Object1, h.Object2);
      if (w > 0)
        plus += w;
      else
        minus += std::abs(w);
    }
    const size_t k = static_cast<size_t>(i);
    Out.Plus[k] = static_cast<float>(plus);
    Out.Minus[k] = static_cast<float>(minus);
    Out.Balance[k] = static_cast<float>(plus - minus);
    Out.MaxPlus = std::max(Out.MaxPlus, plus);
    Out.MaxMinus = std::max(Out.MaxMinus, minus);
    Out.MaxBalance = std::max(Out.MaxBalance, plus - minus);
    Out.MinBalance = std::min(Out.MinBalance, plus - minus);
  }
}

}  // namespace mainwin
