#include "foundation/windows/show_failure.h"

#include "foundation/typed_lists.h"

namespace foundation {

bool ShowFailure(const Outcome& outcome) {
  if (!outcome.ok() && !outcome.message().empty()) platform::ShowMessage(outcome.message());
  return outcome.ok();
}

bool ShowFailureBox(const Outcome& outcome, const std::string& caption, platform::PromptIcon icon) {
  if (!outcome.ok() && !outcome.message().empty())
    platform::MessageBox(outcome.message(), caption, platform::PromptButtons::Ok, icon);
  return outcome.ok();
}

void ShowNotEnoughMemory() { ShowFailureBox(NotEnoughMemory()); }

}  // namespace foundation
