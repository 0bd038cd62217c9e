#pragma once
// Showing what a computation or a file routine reported (foundation/outcome.h). Computations
// return outcomes and never prompt; the window or the program block that called one decides to
// show it, through these.

#include <string>

#include "foundation/outcome.h"
#include "platform/prompts.h"

namespace foundation {

// Nothing for success or a failure without a message; otherwise the message with an OK button
// under the program's title (as platform::ShowMessage).
void ShowOutcome(const Outcome& outcome);
// The same in a message box with the given caption and icon (as platform::MessageBox).
void ShowOutcomeBox(const Outcome& outcome, const std::string& caption = {},
                    platform::PromptIcon icon = platform::PromptIcon::None);

// The message shown when a list cannot get memory (NotEnoughMemory(), foundation/typed_lists.h).
void ShowNotEnoughMemory();

}  // namespace foundation
