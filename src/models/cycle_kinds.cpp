#include "models/cycle_kinds.h"

#include <array>

namespace models {

std::string CycleKindCaption(int Kind) {
  static constexpr std::array<const char*, CycleKindCount> Subjects = {
      "sun rise",        "new moon",     "new or full moon",
      "moon phases",     "phase lunar",  "solar return",
      "the sun ingr. in cardinal signs", "the sun ingr. in any signs", "moon rise"};
  if (Kind < 0 || Kind >= CycleKindCount) return {};
  return std::string("We are analysing the charts for ") + Subjects[static_cast<size_t>(Kind)];
}

}  // namespace models
