#include "chartdata/chart_search.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "chartdata/chart_db_file.h"

namespace chartdata {

bool ChartNameMatches(std::string_view Name, const ChartSearch& Search) {
  QString name = QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size()));
  QString fragment = QString::fromStdString(Search.Fragment);
  if (!Search.CaseSensitive) {
    name = name.toUpper();
    fragment = fragment.toUpper();
  }
  return Search.Mode == ChartSearchBeginsWith ? name.startsWith(fragment)
                                              : name.contains(fragment);
}

namespace {

bool ScanInto(const QString& Folder, std::vector<std::string>& Files,
              const std::function<bool()>& KeepGoing) {
  QDir dir(Folder);
  for (const char* pattern : ChartDbFilePatterns) {
    dir.setNameFilters({QString::fromLatin1(pattern)});
    const QFileInfoList found = dir.entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System,
        QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : found) Files.push_back(dir.filePath(file.fileName()).toStdString());
  }
  if (KeepGoing && !KeepGoing()) return false;
  dir.setNameFilters({});
  const QFileInfoList subfolders =
      dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& sub : subfolders) {
    if (sub.isSymLink()) continue;
    if (!ScanInto(sub.absoluteFilePath(), Files, KeepGoing)) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> ScanChartDbFolder(const std::string& Folder,
                                           const std::function<bool()>& KeepGoing) {
  std::vector<std::string> files;
  if (QFileInfo(QString::fromStdString(Folder)).isDir())
    ScanInto(QString::fromStdString(Folder), files, KeepGoing);
  return files;
}

bool ChartDbFileMatches(const std::string& FileName, const ChartSearch& Search) {
  const ChartDbKind kind = ChartDbKindOf(FileName);
  if (kind == ChartDbUnknown) return false;
  TBDFileLoader loader;
  if (!OpenChartDb(loader, FileName, kind)) return false;
  bool found = false;
  ChartDbRecord rec;
  while (!found && !ChartDbEof(loader)) {
    if (!ChartDbRecordListed(ReadChartDbRecord(loader, rec))) continue;
    found = ChartNameMatches(rec.Name.str(), Search);
  }
  CloseChartDb(loader);
  return found;
}

int NextMatchingName(const std::vector<std::string>& Names, const ChartSearch& Search, int From) {
  for (int i = std::max(From, 0); i < static_cast<int>(Names.size()); ++i)
    if (ChartNameMatches(Names[static_cast<size_t>(i)], Search)) return i;
  return -1;
}

}  // namespace chartdata
