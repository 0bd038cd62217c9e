#include "mainwin/program_settings_files.h"

#include "foundation/file_replace.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"

namespace mainwin {

namespace {
constexpr const char* kOptions = "OPTIONS";
constexpr const char* kLastQVFile = "LastQVFile";
}  // namespace

std::string PlanetaryPictureFile() { return foundation::ProgramFolder() + PlanetaryPictureFileName; }

std::string QVIniFile() { return foundation::ProgramFolder(foundation::IniFolder) + "QV.ini"; }

bool LoadPlanetaryPicture(const std::string& FileName, foundation::PlanetaryPictureRecord& Picture) {
  std::optional<std::string> bytes = foundation::ReadWholeFile(FileName);
  if (!bytes) return false;
  std::string& codes = *bytes;
  if (codes.ends_with("\r\n"))
    codes.resize(codes.size() - 2);
  else if (codes.ends_with('\n'))
    codes.pop_back();
  foundation::SetPlanetaryPictureFormula(Picture, codes);
  return true;
}

foundation::Outcome SavePlanetaryPicture(const std::string& FileName,
                                         const foundation::PlanetaryPictureRecord& Picture) {
  return foundation::WriteFileReplacing(FileName, Picture.PlanetaryPictureFormula + "\r\n");
}

void LoadQVIni(const std::string& FileName, std::string& LastSolutionScript) {
  const foundation::IniFile ini(FileName);
  LastSolutionScript = ini.ReadString(kOptions, kLastQVFile, LastSolutionScript);
}

foundation::Outcome SaveQVIni(const std::string& FileName, const std::string& LastSolutionScript) {
  foundation::IniFile ini(FileName);
  ini.WriteString(kOptions, kLastQVFile, LastSolutionScript);
  return ini.UpdateFile();
}

}  // namespace mainwin
