#include "foundation/windows/show_failure.h"

#include "platform/prompts.h"

namespace foundation {

bool ShowFailure(const Outcome& outcome) {
  if (!outcome.ok() && !outcome.message().empty()) platform::ShowMessage(outcome.message());
  return outcome.ok();
}

}  // namespace foundation
