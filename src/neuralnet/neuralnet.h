#pragma once
// Neural-net forecasting: the net, its training and files, its inputs and outputs, the training regimes and back-testing scenarios, and the buy/sell signals.

#include "neuralnet/net_inputs.h"
#include "neuralnet/neural_net.h"
#include "neuralnet/nn_settings.h"
#include "neuralnet/training_regime.h"
