#pragma once
// The computation every composite is made by, the composite window's as each composite term's:
// the term's value at every grid bar, the target oscillator derived from the analysed index, the
// spreading of the target into the degree cells of a TDistribution over the learning interval,
// and the projection of the composite back onto the grid.
//
// A term is the position of body A, or the angle from A to B, in one coordinate
// (spectrum/astro_coordinates.h), folded into one period P = 360/h of its harmonic h. With a
// fractional harmonic (a period beyond a whole part of the circle) the angle is first unwound
// across the 360° wrap so that one period spans several circles.
//
// Cycle boundaries of the "Synodic algorithm" lie where the unwound angle crosses a multiple of
// P (for circular terms), or where a signed value (latitude, declination, the elongation of a
// pair that never runs a full circle) changes its sign.
//
// Loops over the grid that need no order run on several cores with the serial result.

#include <array>
#include <cstdint>
#include <vector>

#include "astro/value_array.h"
#include "foundation/chart_record.h"
#include "foundation/distribution.h"
#include "foundation/glyphs.h"
#include "foundation/object_set.h"
#include "foundation/missing_value.h"
#include "foundation/random_generator.h"
#include "prices/index_definition.h"
#include "spectrum/astro_coordinates.h"

namespace foundation {
class TCorvaDoubleList;
class TPredictorProfile;
}  // namespace foundation
namespace models {
class TFindDynamic;
}

namespace composite {

// The target algorithms ("Algorithm").
enum TargetAlgorithm : int32_t {
  TargetSynodic = 0,     // "Synodic algorithm"
  TargetAutoAdjust = 1,  // "Auto Adjust"
  TargetSimpleIndex = 2, // "Simple Index"
  TargetRandom = 3,      // "Random Value (for testing)"
};

// The basic interval.
enum BasicInterval : int32_t { UseAllPoints = 0, DependingOnPeriod = 1 };

inline constexpr double DefaultTargetPeriodFactor = 0.2;

// What a composite is made of.
struct CompositeSpec {
  uint8_t Code = 0;       // coordinate code
  int32_t ObjectA = 0;    // the first body; the term measures B from A
  int32_t ObjectB = 0;
  double Harmonic = 1;
  bool Fractional = false;  // a fractional harmonic item ("1/2H" .. "Manual 1")
  bool Midpoint = false;    // the midpoint of the pair rather than its angle
  bool MidpointTwice = false;
  // 1: both bodies from the grid bars; 0: body A fixed at its place in chart 1.
  int32_t PairMode = 1;
  int32_t Algorithm = TargetAutoAdjust;
  bool SmoothTarget = false;
  double TargetPeriodFactor = DefaultTargetPeriodFactor;
  // Random values in place of the index ("Random Test").
  bool RandomTarget = false;
  prices::IndexDefinition Index;
  // The orbs, packed D.MMSS, except OrbMundo (degrees as they are).
  double OrbMain = 12;   // longitudes, right ascension, phase
  double OrbDecl = 7;    // declination and pairs without a full circle
  double OrbLat = 1;     // latitude
  double OrbMoon = 24;   // with the Moon
  double OrbMundo = 1;   // in mundo
  int32_t BasicIntervalMode = DependingOnPeriod;
  double MemoryCycles = 12;
};

// How the term behaves.
struct TermShape {
  const spectrum::TermCoordinate* Coordinate = nullptr;  // null for an unknown code
  double Period = 360;     // P
  bool NonCycling = false; // an elongation that never runs a full circle (not in midpoint mode)
  bool Wrap = false;       // the spreading wraps round the ends of the range
  bool SignedBoundaries = false;  // Synodic cycles end where the value changes its sign
};
TermShape ShapeOf(const CompositeSpec& Spec);

// Both bodies are allowed in the coordinate and have values at bar 1 (body A in chart 1 in pair
// mode 0; one value when A = B).
bool TermAvailable(const CompositeSpec& Spec, const models::TFindDynamic& Model,
                   const foundation::ChartRecord& Chart1);

// The values of the bodies in one coordinate array at every bar 0..N, converted from the bar
// records once, for a run that computes many composites of that coordinate (the report).
struct BodyValueTable {
  events::PositionArray Array = events::ArrayNone;
  std::array<std::vector<double>, foundation::NumObjectSlots> Values;  // empty: not converted
  // The values of Slot in A; none when the table does not hold them.
  const std::vector<double>* Of(events::PositionArray A, int Slot) const;
};
// Table := the values of the bodies of Bodies in Array over the model's bars.
void FillBodyValues(const models::TFindDynamic& Model, events::PositionArray Array,
                    const foundation::ObjectSet& Bodies, BodyValueTable& Table);

// The term's value at every bar 1..N into Series (MissingValue where a body has none), the range
// of the composite (the rounded extremes widened by 1 for latitude, declination and non-cycling
// pairs, else 0..P) and, when Cycles is given (the Synodic algorithm reads them), the cycle
// number of each bar: the unwound angle divided by P rounded down (circular terms), or the sign
// of the value.
void ComputeTermSeries(const CompositeSpec& Spec, const TermShape& Shape,
                       const models::TFindDynamic& Model, const foundation::ChartRecord& Chart1,
                       astro::TDArray& Series, double& RangeMin, double& RangeMax,
                       std::vector<int64_t>* Cycles, const BodyValueTable* Table = nullptr);

// The analysed index taken at every grid bar 1..N from the last price bar at or before the bar's
// moment (a bar within a millionth of a day after it counting as on it) when that lies less than
// three bar steps away, else missing; Target's range updated.
void SampleIndexOnGrid(models::TFindDynamic& Model, const prices::IndexDefinition& Index,
                       astro::TDArray& Target);

// The period of the Auto Adjust smoothing: TargetPeriodFactor x the pair's period in bars,
// divided by the harmonic, within 5..N (5 when there is no period).
int32_t AutoAdjustWindow(const CompositeSpec& Spec, const models::TFindDynamic& Model);

// Target (the sampled index) made the oscillator of the algorithm; Ema and Smoothed are the work
// copies (bars 1..N). Cycles is ComputeTermSeries's, read by the Synodic algorithm. SmoothWindow
// receives the Auto Adjust window (unchanged otherwise).
void MakeTarget(const CompositeSpec& Spec, const TermShape& Shape,
                const std::vector<int64_t>& Cycles, const models::TFindDynamic& Model,
                foundation::RandomGenerator& Random, astro::TDArray& Target,
                astro::TDArray& Ema, astro::TDArray& Smoothed, int32_t& SmoothWindow);

// Target[i] := (V - Ema[i]) / |Ema[i]| over bars 1..N, V the target or (Smooth) its centred
// smoothing by Window div 2, Ema its exponential smoothing by Window; missing where V or Ema is
// missing or 0.
void AutoAdjustOscillator(astro::TDArray& Target, astro::TDArray& Ema, astro::TDArray& Smoothed,
                          int32_t Window, bool Smooth);

// The half width of the spreading in degrees.
double CompositeOrb(const CompositeSpec& Spec, const TermShape& Shape);

// The term's periods between the grid start and the training end (times the harmonic for the
// circular coordinates); MissingValue when the pair has no period.
double CyclesInLearning(const CompositeSpec& Spec, const models::TFindDynamic& Model,
                        const foundation::TPredictorProfile& Profile);
// The first bar of the learning interval ending at bar L: 1 for all points or when Cycles is
// missing or 0; else L - Round((L - 1) MemoryCycles / Cycles) within 1..L.
int32_t LearningStartBar(int32_t Mode, double MemoryCycles, double Cycles, int32_t L);

// More than Minimum cycles; a missing number of cycles (a pair without a period) never is.
bool EnoughCycles(double Cycles, double Minimum);
// The learning interval may be split into K intervals: each holds more than 1.2 cycles.
bool SplitAllowedFor(double CyclesInLearning, int32_t K);

// The positions and targets of bars First..Last whose target and position are present, in bar
// order, with their bar numbers.
struct SpreadRun {
  std::vector<double> Positions;
  std::vector<double> Values;
  std::vector<int32_t> Bars;
};
SpreadRun CollectSpreads(const astro::TDArray& Series, const astro::TDArray& Target,
                         int32_t First, int32_t Last);

// Curve[i] := the composite's grouped value at the term value of bar i (1..N), missing outside
// the range, where the term value is missing, or where Mask holds a missing cell.
void ProjectComposite(const foundation::TDistribution& Composite,
                      const foundation::TCorvaDoubleList* Mask, const astro::TDArray& Series,
                      astro::TDArray& Curve);

}  // namespace composite
