#include "foundation/bare_file_name.h"

#include <algorithm>

namespace foundation {

bool IsBareFileName(std::string_view Name) {
  if (Name.empty() || Name == "." || Name == "..") return false;
  if (std::any_of(Name.begin(), Name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
      }))
    return false;
  // "C:name" is relative to the current folder of drive C where such names mean anything.
  const bool letter = (Name[0] >= 'A' && Name[0] <= 'Z') || (Name[0] >= 'a' && Name[0] <= 'z');
  return !(Name.size() >= 2 && letter && Name[1] == ':');
}

Result<std::string> FileInFolder(const std::string& Folder, std::string_view Name) {
  if (!IsBareFileName(Name))
    return Outcome::Fail(NotBareFileNameCode,
                         "\"" + std::string(Name) + "\" is not a file name inside " + Folder);
  return Folder + std::string(Name);
}

}  // namespace foundation
