#include "events/orb_strength.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chartdata/option_arrays.h"
#include "foundation/missing_value.h"

namespace events {
namespace {

using foundation::MissingValue;

constexpr double kK = 2.7;

// The rescaling switch of the orb figure (OrbFigureExpEqZero), on as the program starts.
class OrbStrengthTest : public ::testing::Test {
 protected:
  bool forExpEqZero = true;
};

struct ShapeValue {
  uint8_t shape;
  bool rescale;
  double d;  // distance from the centre, orb 10
  double expected;
};

TEST_F(OrbStrengthTest, ShapesAtExactnessMiddleAndOrbEdge) {
  const double g = std::exp(-kK * kK);
  const ShapeValue cases[] = {
      // At exactness every shape is 1.
      {OrbShapeTriangle, true, 0, 1},
      {OrbShapeSynodic, true, 0, 1},
      {OrbShapeNormal, true, 0, 1},
      {OrbShapeNormal, false, 0, 1},
      {OrbShapeSynodicSquare, true, 0, 1},
      {OrbShapeMexicanHat, true, 0, 1},
      {OrbShapeConst, true, 0, 1},
      // Half the orb.
      {OrbShapeTriangle, true, 5, 0.5},
      {OrbShapeSynodic, true, 5, 0.5},
      {OrbShapeSynodicSquare, true, 5, 0.5},
      {OrbShapeNormal, false, 5, std::exp(-kK * kK / 4)},
      {OrbShapeNormal, true, 5, (std::exp(-kK * kK / 4) - g) / (1 - g)},
      {OrbShapeMexicanHat, true, 5, std::exp(-kK * kK / 4) * (1 - kK * kK / 4)},
      // The orb edge is still inside.
      {OrbShapeTriangle, true, 10, 0},
      {OrbShapeSynodic, true, 10, 0},
      {OrbShapeSynodicSquare, true, 10, 0},
      {OrbShapeConst, true, 10, 1},
      {OrbShapeNormal, false, 10, g},
      {OrbShapeNormal, true, 10, 0},
      {OrbShapeMexicanHat, true, 10, g * (1 - kK * kK)},
  };
  for (const ShapeValue& c : cases) {
    forExpEqZero = c.rescale;
    SCOPED_TRACE(testing::Message() << "shape " << int(c.shape) << " d " << c.d);
    EXPECT_NEAR(OrbStrength(c.shape, 10, 0, kK, c.d, forExpEqZero), c.expected, 1e-8);
    EXPECT_NEAR(OrbStrength(c.shape, 10, 0, kK, -c.d, forExpEqZero), c.expected, 1e-8);
  }
}

TEST_F(OrbStrengthTest, BeyondTheOrbEverythingIsZero) {
  for (bool rescale : {false, true}) {
    forExpEqZero = rescale;
    for (uint8_t shape = 0; shape < NumOrbShapes; ++shape) {
      const double x = std::nextafter(10.0, 11.0);
      EXPECT_EQ(OrbStrength(shape, 10, 0, kK, x, forExpEqZero), 0) << int(shape);
      EXPECT_EQ(OrbStrengthDOrb(shape, 10, 0, kK, x, forExpEqZero), 0) << int(shape);
      EXPECT_EQ(OrbStrengthDX(shape, 10, 0, kK, -x, forExpEqZero), 0) << int(shape);
    }
  }
}

TEST_F(OrbStrengthTest, DistanceFromTheCentreOrFromZero) {
  for (uint8_t shape = 0; shape < NumOrbShapes; ++shape) {
    EXPECT_DOUBLE_EQ(OrbStrength(shape, 10, MissingValue, kK, -3, forExpEqZero),
                     OrbStrength(shape, 10, MissingValue, kK, 3, forExpEqZero));
    EXPECT_DOUBLE_EQ(OrbStrength(shape, 10, 100, kK, 97, forExpEqZero),
                     OrbStrength(shape, 10, 0, kK, 3, forExpEqZero));
  }
  // With K = 2.7 the Mexican hat turns negative beyond Orb / 2.7.
  EXPECT_GT(OrbStrength(OrbShapeMexicanHat, 10, 0, kK, 3.6, forExpEqZero), 0);
  EXPECT_LT(OrbStrength(OrbShapeMexicanHat, 10, 0, kK, 3.8, forExpEqZero), 0);
  // The synodic square falls faster than the synodic curve near the edge.
  EXPECT_LT(OrbStrength(OrbShapeSynodicSquare, 10, 0, kK, 9, forExpEqZero),
            OrbStrength(OrbShapeSynodic, 10, 0, kK, 9, forExpEqZero));
}

// The derivatives are those of the strength itself: compared with central differences on both
// sides of the centre, for every shape, with and without rescaling.
TEST_F(OrbStrengthTest, DerivativesMatchFiniteDifferences) {
  const double orb = 10, centre = 2, h = 1e-6;
  const double offsets[] = {-8.9, -6.6, -3.9, -1.7, 0.6, 2.1, 4.4, 7.3, 9.6};
  for (bool rescale : {false, true}) {
    forExpEqZero = rescale;
    for (uint8_t shape = 0; shape < NumOrbShapes; ++shape) {
      for (double off : offsets) {
        const double x = centre + off;
        SCOPED_TRACE(testing::Message()
                     << "shape " << int(shape) << " offset " << off << " rescale " << rescale);
        const double dOrb = (OrbStrength(shape, orb + h, centre, kK, x, forExpEqZero) -
                             OrbStrength(shape, orb - h, centre, kK, x, forExpEqZero)) /
                            (2 * h);
        const double dCentre = (OrbStrength(shape, orb, centre + h, kK, x, forExpEqZero) -
                                OrbStrength(shape, orb, centre - h, kK, x, forExpEqZero)) /
                               (2 * h);
        const double tolerance = 1e-5 * std::max(1.0, std::fabs(dOrb) + std::fabs(dCentre));
        EXPECT_NEAR(OrbStrengthDOrb(shape, orb, centre, kK, x, forExpEqZero), dOrb, tolerance);
        EXPECT_NEAR(OrbStrengthDX(shape, orb, centre, kK, x, forExpEqZero), dCentre, tolerance);
      }
    }
  }
}

TEST_F(OrbStrengthTest, ConstantShapeHasNoSlope) {
  for (double x : {-9.0, -1.0, 0.0, 4.0}) {
    EXPECT_EQ(OrbStrengthDOrb(OrbShapeConst, 10, 0, kK, x, forExpEqZero), 0);
    EXPECT_EQ(OrbStrengthDX(OrbShapeConst, 10, 0, kK, x, forExpEqZero), 0);
  }
  // The triangle's slope at the centre is its left-hand value.
  EXPECT_DOUBLE_EQ(OrbStrengthDX(OrbShapeTriangle, 10, 0, kK, 0, forExpEqZero), -0.1);
}

TEST_F(OrbStrengthTest, DegenerateArgumentsGiveFiniteValues) {
  // No orb: nothing counts, and no derivative divides by zero.
  for (uint8_t shape = 0; shape < NumOrbShapes; ++shape) {
    EXPECT_EQ(OrbStrength(shape, 0, 0, kK, 0, forExpEqZero), 0);
    EXPECT_EQ(OrbStrengthDOrb(shape, 0, 0, kK, 0, forExpEqZero), 0);
    EXPECT_EQ(OrbStrengthDX(shape, 0, 0, kK, 0, forExpEqZero), 0);
  }
  // A shape number outside the six.
  EXPECT_EQ(OrbStrength(6, 10, 0, kK, 1, forExpEqZero), 0);
  EXPECT_EQ(OrbStrengthDOrb(6, 10, 0, kK, 1, forExpEqZero), 0);
  // The rescaled Gaussian at K = 0 is its limit 1 - (d / Orb)^2, continuous in K.
  forExpEqZero = true;
  EXPECT_DOUBLE_EQ(OrbStrength(OrbShapeNormal, 10, 0, 0, 5, forExpEqZero), 0.75);
  EXPECT_NEAR(OrbStrength(OrbShapeNormal, 10, 0, 1e-4, 5, forExpEqZero), 0.75, 1e-8);
  EXPECT_NEAR(OrbStrengthDOrb(OrbShapeNormal, 10, 0, 0, 5, forExpEqZero), 2 * 25 / 1000.0, 1e-12);
  EXPECT_NEAR(OrbStrengthDX(OrbShapeNormal, 10, 0, 0, 5, forExpEqZero), 2 * 5 / 100.0, 1e-12);
}

}  // namespace
}  // namespace events
