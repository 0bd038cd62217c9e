#include "events/orb_strength.h"

#include <cmath>
#include <numbers>

#include "foundation/missing_value.h"

namespace events {

const std::array<const char*, NumOrbShapes> OrbShapeNames = {
    "Triangle",        "Synodic Curve", "Normal Distribution Curve", "Synodic Square Curve",
    "Mexican wavelet", "Const"};

bool OrbShapeUsesSteepness(int Shape) {
  return Shape == OrbShapeNormal || Shape == OrbShapeMexicanHat;
}

namespace {

constexpr double kPi = std::numbers::pi;

// The signed distance of X from the centre (from 0 when there is none).
double SignedDistance(double Centre, double X) {
  return foundation::IsMissing(Centre) ? X : X - Centre;
}

bool Inside(double Orb, double d) { return Orb > 0 && d <= Orb; }

// K^2 / (1 - exp(-K^2)): the factor that rescales the Gaussian to reach 0 at the orb edge,
// applied to terms already carrying K^2. Its limit at K = 0 is 1.
double GaussRescaleFactor(double K) {
  const double k2 = K * K;
  return k2 == 0 ? 1.0 : k2 / -std::expm1(-k2);
}

double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

double OrbStrength(uint8_t Shape, double Orb, double Centre, double K, double X,
                   bool ForExpEqZero) {
  const double d = std::fabs(SignedDistance(Centre, X));
  if (!Inside(Orb, d)) return 0;
  const double r = d / Orb;
  switch (Shape) {
    case OrbShapeTriangle: return 1 - r;
    case OrbShapeSynodic: return (std::cos(kPi * r) + 1) * 0.5;
    case OrbShapeNormal: {
      const double l = K * r;
      const double g = std::exp(-l * l);
      if (!ForExpEqZero) return g;
      // (g - exp(-K^2)) / (1 - exp(-K^2)); for a small K in a form that keeps its digits.
      const double k2 = K * K;
      if (k2 >= 1e-3) {
        const double h = std::exp(-k2);
        return (g - h) / (1 - h);
      }
      if (k2 == 0) return 1 - r * r;
      return g * std::expm1(-k2 * (1 - r * r)) / std::expm1(-k2);
    }
    case OrbShapeSynodicSquare: {
      const double c = std::cos(kPi * r);
      return (SignOf(c) * std::sqrt(std::fabs(c)) + 1) * 0.5;
    }
    case OrbShapeMexicanHat: {
      const double a = K * r * K * r;
      return std::exp(-a) * (1 - a);
    }
    case OrbShapeConst: return 1;
    default: return 0;
  }
}

namespace {

// The slope f'(r) of the shape f(r), r = d / Orb in 0..1: the strength depends on the distance
// only through r, so d/dOrb = -f'(r) r / Orb and d/dCentre = -f'(r) sign(X - Centre) / Orb.
double ShapeSlope(uint8_t Shape, double r, double K, bool forExpEqZero) {
  switch (Shape) {
    case OrbShapeTriangle: return -1;
    case OrbShapeSynodic: return -(kPi / 2) * std::sin(kPi * r);
    case OrbShapeNormal: {
      const double g = std::exp(-K * r * K * r);
      if (forExpEqZero) return -2 * r * g * GaussRescaleFactor(K);
      return -2 * K * K * r * g;
    }
    case OrbShapeSynodicSquare:
      return -(kPi / 4) * std::sin(kPi * r) / std::sqrt(std::fabs(std::cos(kPi * r)));
    case OrbShapeMexicanHat: {
      const double a = K * r * K * r;
      return std::exp(-a) * (a - 2) * 2 * K * K * r;
    }
    default:  // the constant shape and unknown shapes
      return 0;
  }
}

}  // namespace

double OrbStrengthDOrb(uint8_t Shape, double Orb, double Centre, double K, double X,
                       bool ForExpEqZero) {
  const double d = std::fabs(SignedDistance(Centre, X));
  if (!Inside(Orb, d)) return 0;
  const double r = d / Orb;
  return FiniteOrZero(-ShapeSlope(Shape, r, K, ForExpEqZero) * r / Orb);
}

double OrbStrengthDX(uint8_t Shape, double Orb, double Centre, double K, double X,
                     bool ForExpEqZero) {
  const double y = SignedDistance(Centre, X);
  if (!Inside(Orb, std::fabs(y))) return 0;
  // At the centre itself the triangle takes its slope from the left.
  const double side = y > 0 ? 1.0 : -1.0;
  return FiniteOrZero(-ShapeSlope(Shape, std::fabs(y) / Orb, K, ForExpEqZero) * side / Orb);
}

}  // namespace events
