#pragma once
// The strategies: the strategy table with its elements and sum, the solution styles, the neural-net request record, the script runner and the portfolios.

#include "strategies/nn_request.h"
#include "strategies/strategies_context.h"
#include "strategies/strategy_elements.h"
#include "strategies/strategy_sum.h"
#include "strategies/strategy_table.h"
#include "strategies/strategy_view.h"
