#pragma once
// What the neural-net window's input tools compute from its criteria and its net: the model the
// "Astro Box" hands to the Bradley barometer (the criteria weighted by the linear model), and
// the nonlinear spectrum of the net's wavelet inputs.

#include <span>
#include <string>

#include "models/events_model_list.h"
#include "neuralnet/neural_net.h"
#include "neuralnet/nonlinear_spectrum.h"

namespace neuralnet {

// A copy of Criteria whose item i weighs the linear model's weight of input i for the first
// output (as it was when the net has no linear model), grouped by the events' objects.
models::TEvList AstroBoxModel(const models::TEvList& Criteria, const TNeuroNet& Net,
                              std::span<const std::string> ObjectNames);

// |o1 - o0| of the net's first output: o0 with every input at 0, o1 with input Index alone at 1.
double InputInfluence(TNeuroNet& Net, int32_t Index, const NNTrainingSettings& Settings);

// One period per distinct wavelet period among the criteria (in their order), each with the
// influence of its inputs; the ranges and amplitudes computed, the curve unsmoothed.
NonLinearSpectrum NetNonLinearSpectrum(const models::TEvList& Criteria, TNeuroNet& Net,
                                       const NNTrainingSettings& Settings);

}  // namespace neuralnet
