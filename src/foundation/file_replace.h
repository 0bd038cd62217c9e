#pragma once
// Reading and writing a whole file: the bytes go to a temporary file in the same folder, which
// then replaces the old file, so a failed write never leaves a half-written file behind.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/outcome.h"

namespace foundation {

inline constexpr int CannotWriteFileCode = 1;

// Writes Bytes as the whole file (the name goes through the path resolver; missing folders are
// created). On failure CannotWriteFileCode with "Cannot write the file <name>.", and the old
// file as it was.
Outcome WriteFileReplacing(const std::string& FileName, std::string_view Bytes);

// The whole file as bytes (the name goes through the path resolver); nothing when it cannot be
// read.
std::optional<std::string> ReadWholeFile(const std::string& FileName);
// The same into Bytes. False, with Bytes unchanged, when it cannot be opened or read.
bool ReadWholeFile(const std::string& FileName, std::string& Bytes);
// The lines of a text file in the program's file code page, without their line ends ("\r\n" or
// "\n"); nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& FileName);

}  // namespace foundation
