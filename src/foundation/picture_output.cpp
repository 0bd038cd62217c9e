#include "foundation/picture_output.h"

#include "foundation/file_replace.h"
#include "foundation/program_files.h"
#include "platform/codepage.h"

namespace foundation {

namespace {

std::string PictureNameFile() { return ProgramFolder() + PictureNameFileName; }

}  // namespace

void LoadPictureFileName(PictureOutputSettings& Settings) {
  const std::optional<std::string> bytes = ReadWholeFile(PictureNameFile());
  if (!bytes) return;
  const std::string text = platform::DecodeFileText(*bytes);
  const std::string line = text.substr(0, text.find_first_of("\r\n"));
  if (!line.empty()) Settings.PictureFileName = line;
}

void SavePictureFileName(const PictureOutputSettings& Settings) {
  // Only a proposal for the next picture: a failed write keeps the old one, as a failed read
  // at start-up keeps the default.
  (void)WriteFileReplacing(PictureNameFile(),
                           platform::Utf8ToCp1251(Settings.PictureFileName) + "\r\n");
}

}  // namespace foundation
