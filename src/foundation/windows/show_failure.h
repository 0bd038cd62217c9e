#pragma once
// Where a window or the program block tells the user that an operation failed: computations and
// file routines only return their outcome.

#include <string>

#include "foundation/outcome.h"
#include "platform/prompts.h"

namespace foundation {

// Shows the outcome's message in a message box when it is a failure with something to say (a
// stop the user asked for has none), with an OK button under the program's title (as
// platform::ShowMessage). True when the outcome is success.
bool ShowFailure(const Outcome& outcome);
// The same in a message box with the given caption and icon (as platform::MessageBox).
bool ShowFailureBox(const Outcome& outcome, const std::string& caption = {},
                    platform::PromptIcon icon = platform::PromptIcon::None);

// The message shown when a list cannot get memory (NotEnoughMemory(), foundation/typed_lists.h).
void ShowNotEnoughMemory();

}  // namespace foundation
