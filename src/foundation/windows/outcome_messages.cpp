/*
 * Passes the message of an outcome to the platform's prompts; an empty message shows nothing, so
 * callers may hand over every outcome without testing it first.
 */
#include "foundation/windows/outcome_messages.h"

#include "foundation/typed_lists.h"

namespace foundation {

void ShowOutcome(const Outcome& outcome) {
  if (!outcome.message().empty()) platform::ShowMessage(outcome.message());
}

void ShowOutcomeBox(const Outcome& outcome, const std::string& caption, platform::PromptIcon icon) {
  if (!outcome.message().empty())
    platform::MessageBox(outcome.message(), caption, platform::PromptButtons::Ok, icon);
}

void ShowNotEnoughMemory() { ShowOutcomeBox(NotEnoughMemory()); }

}  // namespace foundation
