#pragma once
// Orb strength: how strongly a graded event counts at a distance from its exact value. Six
// shapes, chosen for the whole program (OrbFigureKind), map a distance inside the orb onto a
// strength, 1 at exactness and 0 (the Mexican hat below 0) towards the orb edge; any distance
// beyond the orb gives 0. The derivatives with respect to the orb and to the centre serve the
// learning of orbs.
//
// The settings are the system options' chartdata::OrbFigureRecord: OrbFigureKind (the shape),
// OrbFigureExpCoef (the steepness k of shapes 2 and 4) and OrbFigureExpEqZero
// (shape 2 rescaled to reach 0 at the orb edge); the routines take them as arguments.

#include <array>
#include <cstdint>

namespace events {

enum OrbShape : uint8_t {
  OrbShapeTriangle = 0,
  OrbShapeSynodic = 1,
  OrbShapeNormal = 2,
  OrbShapeSynodicSquare = 3,
  OrbShapeMexicanHat = 4,
  OrbShapeConst = 5,
};
inline constexpr int NumOrbShapes = 6;

// The shape names as the orb-figure dialog lists them.
extern const std::array<const char*, NumOrbShapes> OrbShapeNames;
// Whether the shape uses the steepness k (shapes 2 and 4).
bool OrbShapeUsesSteepness(int Shape);

// +1 when V >= 0, else -1.
inline double SignOf(double V) { return V >= 0 ? 1.0 : -1.0; }

// The strength of X for an exact value Centre (MissingValue: no centre, the distance is taken
// from 0) within Orb, by Shape with steepness K; ForExpEqZero rescales shape 2 to reach 0 at the
// orb edge. A distance equal to the orb is still inside. An orb that is not above 0 and a shape
// outside 0..5 give 0. Shape 2 with K = 0 and rescaling on is the limit 1 - (d / Orb)^2.
double OrbStrength(uint8_t Shape, double Orb, double Centre, double K, double X,
                   bool ForExpEqZero);
// d OrbStrength / d Orb, the true derivative (0 for the constant shape and beyond the orb).
double OrbStrengthDOrb(uint8_t Shape, double Orb, double Centre, double K, double X,
                       bool ForExpEqZero);
// d OrbStrength / d Centre (= -d / dX), the true derivative. At X = Centre the triangle gives
// its left-hand value -1 / Orb.
// Both derivatives give 0 where the arithmetic fails (the synodic square at cos u = 0).
double OrbStrengthDX(uint8_t Shape, double Orb, double Centre, double K, double X,
                     bool ForExpEqZero);

}  // namespace events
