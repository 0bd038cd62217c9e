#pragma once
// Writing a whole file safely: the bytes go to a temporary file in the same folder, which then
// replaces the old file, so a failed write never leaves a half-written file behind.

#include <string>
#include <string_view>

namespace foundation {

// Writes Bytes as the whole file (the name goes through the path resolver; missing folders are
// created). False, reported to the user as "Cannot write the file <name>.", on failure.
bool WriteFileReplacing(const std::string& FileName, std::string_view Bytes);

}  // namespace foundation
