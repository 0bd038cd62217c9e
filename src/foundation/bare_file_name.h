#pragma once
// Names that one file gives for another: a scenario names its models, a list names its files,
// and the program opens or writes them below one of its folders. Such a name is taken only when
// it is a bare file name, so that no file can lead the program out of the folder it belongs in
// ("../../x", "/etc/x", "C:\x").

#include <string>
#include <string_view>

#include "foundation/outcome.h"

namespace foundation {

// True when Name is a file name without any folder part: not empty, not "." or "..", no "/" or
// "\", no drive ("C:"), and no control character (a zero byte included).
bool IsBareFileName(std::string_view Name);

inline constexpr int NotBareFileNameCode = 6;
// Folder + Name for a bare name; otherwise NotBareFileNameCode with the message
// "<Name>" is not a file name inside <Folder>.
Result<std::string> FileInFolder(const std::string& Folder, std::string_view Name);

}  // namespace foundation
