#pragma once
// The program-wide settings of neural-net training: the rates of back-propagation and of the
// linear model beside the net, the input noise and the sigmoid gain (NNTrainingSettings), and
// the settings of orb learning kept in QVNN_Advanced_Opt1.ini (NNOrbOptions). The program state
// owns one of each; the nets receive them with every pass.

#include <cstdint>
#include <string>

#include "foundation/outcome.h"

namespace neuralnet {

struct NNTrainingSettings {
  double NNLearningRate = 0.1;   // rate of the net's back-propagation
  double NNLinearFactor = 0.03;  // the linear model learns at NNLinearFactor x NNLearningRate
  double NNMomentum = 0.9;       // momentum of both models
  double NNInputJitter = 0.0;    // amplitude of the noise added to the inputs of a pass
  double NNSigmoidGain = 1.0;    // gain G of the sigmoid

  friend bool operator==(const NNTrainingSettings&, const NNTrainingSettings&) = default;
};

struct NNOrbOptions {
  double OrbShiftRatio = 0.1;       // the shift step's share of the orb rate
  double OrbOptAvSum = 0.05;        // target level of the mean absolute orb step
  int32_t OrbRecalcSteps = 100000;  // from this many global steps on the rate halves at checkpoints

  friend bool operator==(const NNOrbOptions&, const NNOrbOptions&) = default;
};

// "<program folder>/QVNN_Advanced_Opt1.ini".
std::string NNAdvancedOptionsFile();

// The orb-learning settings from the file: a missing key (or section) leaves the value as it is.
void LoadNNAdvancedOptions(NNOrbOptions& Options, const std::string& FileName);
// Writes the three keys ("OTIONS" shift_orb_ratio and OrbOpt_AvSum, "OPTIONS"
// Orb_Optimization_Step_Recalcualte_LR_After_Global_Step); other keys of the file stay.
foundation::Outcome SaveNNAdvancedOptions(const NNOrbOptions& Options, const std::string& FileName);

}  // namespace neuralnet
