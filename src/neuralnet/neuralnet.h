#pragma once
// Neural-net forecasting: the net, its training and files, its inputs and outputs, the training regimes and back-testing scenarios, and the buy/sell signals.

#include "neuralnet/back_testing_scenario.h"
#include "neuralnet/bss_settings.h"
#include "neuralnet/bss_simulator.h"
#include "neuralnet/input_calculation.h"
#include "neuralnet/net_inputs.h"
#include "neuralnet/net_outputs.h"
#include "neuralnet/neural_net.h"
#include "neuralnet/nn_settings.h"
#include "neuralnet/nn_time_axis.h"
#include "neuralnet/nn_workspace.h"
#include "neuralnet/training_picks.h"
#include "neuralnet/training_regime.h"
