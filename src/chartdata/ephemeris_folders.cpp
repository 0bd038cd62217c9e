#include "chartdata/ephemeris_folders.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/time_scale.h"
#include "platform/path_resolver.h"

namespace chartdata {

namespace {

constexpr size_t MaxFolderLength = 81;
constexpr int32_t AsteroidBodyBase = 10000;

// The options with Folder as the library's only data folder, the library used for every body.
astro::CalcOptionsRecord WithFolder(const astro::CalcOptionsRecord& Calc, const std::string& Folder) {
  astro::CalcOptionsRecord trial = Calc;
  trial.Use_Swiss_Ephem_Status = 2;
  trial.Swess_Path = Folder;
  trial.Swess_Path_Add.clear();
  return trial;
}

bool FolderExists(const std::string& Folder) {
  return QFileInfo(QString::fromStdString(platform::ResolvePath(Folder))).isDir();
}

bool BodyAnswers(const astro::SwissFunctionTableRecord& Library,
                 const astro::CalcOptionsRecord& Calc, int32_t Body, double T) {
  double lon, lat, hlon, hlat, ra, dec, hdist, gdist;
  return astro::SwissBodyPosition(Library, Calc, Body, T, lon, lat, hlon, hlat, ra, dec, hdist,
                                  gdist);
}

bool VisitFolder(const astro::SwissFunctionTableRecord& Library,
                 const astro::CalcOptionsRecord& Calc, const QString& Folder,
                 const std::function<void(const std::string&)>& Visiting,
                 const std::function<void(const std::string&)>& Found,
                 const std::function<bool()>& KeepGoing) {
  const std::string folder = Folder.toStdString();
  if (Visiting) Visiting(folder);
  if (EphemerisFolderWorks(Library, Calc, folder) && Found) Found(folder);
  if (KeepGoing && !KeepGoing()) return false;
  for (const QFileInfo& sub : QDir(Folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                         QDir::Name | QDir::IgnoreCase)) {
    if (sub.isSymLink()) continue;
    if (!VisitFolder(Library, Calc, sub.absoluteFilePath(), Visiting, Found, KeepGoing))
      return false;
  }
  return true;
}

}  // namespace

EphemerisSettings EphemerisSettingsOf(const astro::CalcOptionsRecord& Calc) {
  return {Calc.Use_Swiss_Ephem_Status, Calc.Swess_Path, Calc.Swess_Path_Add};
}

void StoreEphemerisSettings(const EphemerisSettings& Settings, astro::CalcOptionsRecord& Calc) {
  Calc.Use_Swiss_Ephem_Status = Settings.Use_Swiss_Ephem_Status;
  Calc.Swess_Path = Settings.Swess_Path.substr(0, MaxFolderLength);
  Calc.Swess_Path_Add = Settings.Swess_Path_Add.substr(0, MaxFolderLength);
}

bool EphemerisFolderWorks(const astro::SwissFunctionTableRecord& Library,
                          const astro::CalcOptionsRecord& Calc, const std::string& Folder) {
  return FolderExists(Folder) &&
         BodyAnswers(Library, WithFolder(Calc, Folder), 15, foundation::DateToT(1950, 1, 1, 0));
}

void FindEphemerisFolders(const astro::SwissFunctionTableRecord& Library,
                          const astro::CalcOptionsRecord& Calc, const std::string& Root,
                          const std::function<void(const std::string&)>& Visiting,
                          const std::function<void(const std::string&)>& Found,
                          const std::function<bool()>& KeepGoing) {
  if (!QFileInfo(QString::fromStdString(Root)).isDir()) return;
  VisitFolder(Library, Calc, QDir::cleanPath(QString::fromStdString(Root)), Visiting, Found,
              KeepGoing);
}

int CountAvailableAsteroids(const astro::SwissFunctionTableRecord& Library,
                            const astro::CalcOptionsRecord& Calc, const std::string& Folder,
                            int Last, const std::function<bool(int Found, int N)>& Progress) {
  if (!FolderExists(Folder)) return 0;
  const astro::CalcOptionsRecord trial = WithFolder(Calc, Folder);
  const double t = foundation::DateToT(1990, 1, 1, 0);
  int found = 0;
  for (int n = 1; n <= Last; ++n) {
    if (BodyAnswers(Library, trial, AsteroidBodyBase + n, t)) ++found;
    if (n % 50 == 0 && Progress && !Progress(found, n)) break;
  }
  return found;
}

}  // namespace chartdata
