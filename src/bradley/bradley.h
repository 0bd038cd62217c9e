#pragma once
// The Bradley barometer and the cycle charts.

#include "bradley/bradley_model.h"
#include "bradley/bradley_optimisation.h"
#include "bradley/black_box_index.h"
