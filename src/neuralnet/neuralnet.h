#pragma once
// Neural-net forecasting: the net, its training and files, its inputs and outputs, the training regimes and back-testing scenarios, and the buy/sell signals.
