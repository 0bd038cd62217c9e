#pragma once
// Event testing: the efficiency test of events against the price, the events information, the hypothesis tests and the prediction files.
