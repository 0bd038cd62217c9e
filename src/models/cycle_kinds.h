#pragma once
// The nine kinds of cycle charts (the charts cast at each sunrise, new moon, solar return, ...):
// the caption the analysis shows while it works on one kind, which is also how a cycle model
// file (*.CYC, its "CycType") is described to the user.

#include <string>

namespace models {

inline constexpr int CycleKindCount = 9;

// "We are analysing the charts for sun rise" for kind 0 ... "... for moon rise" for kind 8;
// "" for any other value.
std::string CycleKindCaption(int Kind);

}  // namespace models
