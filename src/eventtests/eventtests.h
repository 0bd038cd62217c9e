#pragma once
// Event testing: the efficiency test of events against the price, the events information, the hypothesis tests and the prediction files.

#include "eventtests/chi_square_verdict.h"
#include "eventtests/efficiency_test.h"
#include "eventtests/events_information.h"
