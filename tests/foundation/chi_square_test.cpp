#include <gtest/gtest.h>

#include "foundation/chi_square.h"

using namespace foundation;

TEST(ChiSquareProbability, TablePointsSegmentsAndEnds) {
  struct Case {
    double x, p;
  };
  const Case cases[] = {
      {0, 1.0},           // the first point
      {25, 0.000001},     // the last point
      {2.0, 0.157},       // an inner point, matched by both of its segments
      {0.15, 0.7029},     // midway between 0.7518 and 0.654
      {3.84, 0.05012},    // between 3.5 (0.061) and 4.0 (0.045)
      {3.333, 0.068348},  // the verdict of 40 rises against 30 expected
      {24, 0.0000015},    // the last segment, 23 to 25
      {0.775, 0.379},     // the uneven step 0.7 .. 0.85
      {25.0001, 0},       // beyond the table
      {-0.5, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(ChiSquareProbability(c.x), c.p, 1e-9) << c.x;
}

TEST(ChiSquareProbability, FallsAcrossTheWholeTable) {
  double last = 2;
  for (double x = 0; x <= 25; x += 0.01) {
    const double p = ChiSquareProbability(x);
    EXPECT_LE(p, last) << x;
    EXPECT_GT(p, 0) << x;
    last = p;
  }
}

TEST(ChiSquareTerm, WorkedValuesAndZeroExpected) {
  EXPECT_DOUBLE_EQ(ChiSquareTerm(12, 8), 2.0);
  EXPECT_DOUBLE_EQ(ChiSquareTerm(0, 4), 4.0);
  EXPECT_NEAR(ChiSquareTerm(40, 30), 3.3333333, 1e-6);
  EXPECT_EQ(ChiSquareTerm(5, 0), 0);
  EXPECT_EQ(ChiSquareTerm(1e300, 1e-300), 0);  // overflow gives 0, not infinity
}
