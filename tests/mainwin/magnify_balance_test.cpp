// The magnifying window's sums: weights of the hits inside the tables count, hits outside the
// 50 x 40 x 40 tables are skipped, and the conjunction mode reads the conjunction's weights.

#include <gtest/gtest.h>

#include <map>

#include "mainwin/magnify_balance.h"

namespace {

using mainwin::MagnifyHit;

// Hits per bar from a table.
mainwin::MagnifyHitSource HitsOf(std::map<int32_t, std::vector<MagnifyHit>> Table) {
  return [Table = std::move(Table)](int32_t Bar, std::vector<MagnifyHit>& Hits) {
    if (auto it = Table.find(Bar); it != Table.end()) Hits.insert(Hits.end(), it->second.begin(), it->second.end());
  };
}

models::TBlackBoxVeights Weights() {
  models::TBlackBoxVeights w;
  w.SetPair(models::Direction0To180, 1, 0, 1, 10);   // conjunction Sun-Moon
  w.SetPair(models::Direction0To180, 4, 0, 1, -30);  // aspect 4 Sun-Moon
  w.SetPair(models::Direction180To360, 4, 0, 1, 7);
  w.SetPair(models::Direction0To180, 50, 39, 38, 5);  // the tables' last corner
  return w;
}

TEST(MagnifyBalance, HitsOutsideTheWeightTablesAreSkipped) {
  struct Case {
    const char* what;
    MagnifyHit hit;
    float plus, minus;
  };
  const Case cases[] = {
      {"conjunction", {1, 0, 1, 0}, 10, 0},
      {"negative weight", {4, 1, 0, 0}, 0, 30},
      {"other direction", {4, 0, 1, 1}, 7, 0},
      {"last aspect and objects", {50, 39, 38, 0}, 5, 0},
      {"aspect beyond the tables", {84, 0, 1, 0}, 0, 0},
      {"aspect 0", {0, 0, 1, 0}, 0, 0},
      {"object beyond the tables", {1, 40, 1, 0}, 0, 0},
      {"negative object", {1, 0, -1, 0}, 0, 0},
      {"direction beyond the tables", {1, 0, 1, 2}, 0, 0},
  };
  const models::TBlackBoxVeights weights = Weights();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mainwin::MagnifyBalance b;
    mainwin::ComputeMagnifyBalance(3, HitsOf({{2, {c.hit}}}), weights, models::OwnAspectWeights, b);
    EXPECT_EQ(b.Plus[2], c.plus);
    EXPECT_EQ(b.Minus[2], c.minus);
    EXPECT_EQ(b.Balance[2], c.plus - c.minus);
  }
}

TEST(MagnifyBalance, SumsBalanceAndExtremesOverTheBars) {
  const models::TBlackBoxVeights weights = Weights();
  // Bar 1 balances to 0; bar 2 leans negative; bar 3 has nothing.
  const auto hits = HitsOf({{1, {{1, 0, 1, 0}, {1, 0, 1, 0}, {1, 0, 1, 0}, {4, 0, 1, 0}}}, {2, {{4, 0, 1, 0}, {4, 0, 1, 1}}}});
  mainwin::MagnifyBalance b;
  mainwin::ComputeMagnifyBalance(3, hits, weights, models::OwnAspectWeights, b);
  EXPECT_EQ(b.Balance[1], 0);
  EXPECT_EQ(b.Plus[1], 30);
  EXPECT_EQ(b.Balance[2], -23);
  EXPECT_EQ(b.Balance[3], 0);
  EXPECT_EQ(b.MaxPlus, 30);
  EXPECT_EQ(b.MaxMinus, 30);
  EXPECT_EQ(b.MaxBalance, 0);
  EXPECT_EQ(b.MinBalance, -23);
  // The conjunction mode: every aspect counts with the conjunction's weight.
  mainwin::ComputeMagnifyBalance(3, hits, weights, models::ConjunctionWeights, b);
  EXPECT_EQ(b.Balance[1], 40);
  EXPECT_EQ(b.Balance[2], 10);
  // A second computation over fewer bars starts from zero.
  mainwin::ComputeMagnifyBalance(2, HitsOf({}), weights, models::OwnAspectWeights, b);
  EXPECT_EQ(b.Balance[1], 0);
  EXPECT_EQ(b.MaxPlus, 0);
}

}  // namespace
