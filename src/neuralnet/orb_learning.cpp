// Orb learning: while a net trains, the orb width and the orb centre shift of the astronomical
// inputs whose hits are graded by an orb shape move by gradient steps with momentum, at a rate
// that adapts every 300 steps to keep the mean step near its target.

#include <cmath>

#include "events/event_kinds.h"
#include "events/orb_strength.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "neuralnet/net_inputs.h"
#include "neuralnet/neural_net.h"

namespace neuralnet {

using foundation::MissingValue;

namespace {

constexpr double ResetOrbRate = 0.001;
constexpr double ResetOrbMomentum = 0.8;
constexpr int32_t CheckpointSteps = 300;
constexpr double MaxOrbStep = 0.3;

// The orb of an input as the orb shapes take it: which double is which.
struct OrbArguments {
  double Orb;       // the learned width (Orb_Prop)
  double Centre;    // the learned shift of the centre (Orb_Shift)
  double Kernel;    // the shape's parameter
  double Distance;  // the hit's measured distance
};

OrbArguments ArgumentsOf(const TSimpleInputSSearch& Element, double Distance) {
  return {Element.Item.OrbProp, Element.Item.OrbShift, Element.Item.KernelWidth, Distance};
}

double DOrb(const TSimpleInputSSearch& E, const OrbArguments& A) {
  return events::OrbStrengthDOrb(E.OrbShape(), A.Orb, A.Centre, A.Kernel, A.Distance, E.OrbExpEqZero());
}

double DShift(const TSimpleInputSSearch& E, const OrbArguments& A) {
  return events::OrbStrengthDX(E.OrbShape(), A.Orb, A.Centre, A.Kernel, A.Distance, E.OrbExpEqZero());
}

bool UsableTerms(double A, double B) { return A != 0 && A != MissingValue && B != 0; }

}  // namespace

void TNeuroNet::ResetOrbLearning() {
  Orbs.OrbRate = ResetOrbRate;
  Orbs.OrbMomentum = ResetOrbMomentum;
  Orbs.StepSum = 0;
  Orbs.StepCounter = 0;
  Orbs.GlobalSteps = 0;
  if (!inputs_) return;
  for (int32_t i = 0; i < inputs_->Count(); ++i)
    if (TSimpleInputSSearch* element = inputs_->Element(i)) {
      element->PrevOrbStep = 0;
      element->PrevShiftStep = 0;
    }
}

void TNeuroNet::OrbOptimize(TSimpleInputSSearch& Element, int32_t Bar, std::string* Status,
                            double A, double B, const NNOrbOptions& Options) {
  const TSimpleInputSSearch::Hit* hit = Element.HitAt(Bar);
  if (!hit || !Element.OrbLearnable || !UsableTerms(A, B)) return;
  models::ModelEventItem& item = Element.Item;
  const double eventOrb = events::EventOrb(item.Event);

  if (item.OrbProp != MissingValue) {
    const double d = DOrb(Element, ArgumentsOf(Element, hit->Deviation));
    double step = -Orbs.OrbRate * A * d / B + Orbs.OrbMomentum * Element.PrevOrbStep;
    Orbs.StepSum += std::fabs(step);
    if (++Orbs.StepCounter >= CheckpointSteps) {
      const double mean = Orbs.StepSum / CheckpointSteps;
      if (std::fabs(mean) > Options.OrbOptAvSum) Orbs.OrbRate /= 3;
      if (0.01 * Options.OrbOptAvSum > std::fabs(mean)) Orbs.OrbRate *= 3;
      if (Status)
        *Status = "Av Step=" + foundation::FormatFixed(mean, 8, 7) + "\u00b0" + " lr=" +
                  foundation::FormatFixed(Orbs.OrbRate, 5, 2);
      Orbs.StepSum = 0;
      Orbs.StepCounter = 0;
      if (Orbs.GlobalSteps >= Options.OrbRecalcSteps) Orbs.OrbRate /= 2;
    }
    step = foundation::ClampReal(-MaxOrbStep, MaxOrbStep, step);
    item.OrbProp = foundation::ClampReal(0.5, eventOrb, item.OrbProp + step);
    Element.PrevOrbStep = step;
  }

  if (item.OrbProp != MissingValue && item.OrbShift != MissingValue) {
    const double d = DShift(Element, ArgumentsOf(Element, hit->Deviation));
    double step = -Options.OrbShiftRatio * Orbs.OrbRate * A * d / B +
                  Orbs.OrbMomentum * Element.PrevShiftStep;
    step = foundation::ClampReal(-MaxOrbStep, MaxOrbStep, step);
    item.OrbShift = foundation::ClampReal(-0.5 * eventOrb, 0.5 * eventOrb, item.OrbShift + step);
    Element.PrevShiftStep = step;
  }
}

}  // namespace neuralnet
