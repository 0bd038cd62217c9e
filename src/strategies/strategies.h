#pragma once
// The strategies: the strategy table with its elements and sum, the solution styles, the neural-net request record, the script runner and the portfolios.

#include "strategies/nn_request.h"
