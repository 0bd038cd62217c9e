#pragma once
// File names of the original program use "\" and any mix of upper and lower case ("Ini\",
// "INI\", "*.hyp", "*.HYP"). Every file name is passed through ResolvePath before it is opened.

#include <string>

namespace platform {

// Turns "\" into "/" and matches each component against the existing entries of its folder
// without regard to case. Components that do not exist yet keep the spelling given, so a new
// file or folder takes the spelling first used. Absolute and relative names are both accepted.
std::string ResolvePath(const std::string& name);

// True when a file-name pattern such as "*.hyp" matches name, ignoring case.
bool MatchesPattern(const std::string& name, const std::string& pattern);

}  // namespace platform
