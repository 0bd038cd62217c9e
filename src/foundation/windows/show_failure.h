#pragma once
// Where a window or the program block tells the user that an operation failed: computations and
// file routines only return their outcome.

#include "foundation/outcome.h"

namespace foundation {

// Shows the outcome's message in a message box when it is a failure with something to say (a
// stop the user asked for has none). True when the outcome is success.
bool ShowFailure(const Outcome& outcome);

}  // namespace foundation
