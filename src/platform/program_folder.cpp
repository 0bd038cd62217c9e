#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

QString WithSlash(QString s) {
  if (!s.endsWith('/')) s += '/';
  return s;
}

}  // namespace

std::string ProgramRoot() {
  QString root = qEnvironmentVariable("QUARVEL_HOME");
  if (root.isEmpty()) {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty()) data = QDir::homePath() + "/.local/share";
    root = data + "/quarvel";
  }
  QDir().mkpath(root);
  return WithSlash(QDir(root).absolutePath()).toStdString();
}

std::string ResourcesFolder() {
  QString env = qEnvironmentVariable("QUARVEL_RESOURCES");
  if (!env.isEmpty()) return WithSlash(env).toStdString();
  if (QCoreApplication::instance()) {
    const QString beside = QCoreApplication::applicationDirPath() + "/resources";
    if (QFileInfo(beside).isDir()) return WithSlash(beside).toStdString();
    const QString installed = QCoreApplication::applicationDirPath() + "/../share/quarvel/resources";
    if (QFileInfo(installed).isDir()) return WithSlash(QDir(installed).absolutePath()).toStdString();
  }
#ifdef QUARVEL_SOURCE_RESOURCES
  return WithSlash(QStringLiteral(QUARVEL_SOURCE_RESOURCES)).toStdString();
#else
  return {};
#endif
}

bool SeedProgramFolder() {
  const QString from = QString::fromStdString(ResourcesFolder());
  const QString to = QString::fromStdString(ProgramRoot());
  if (from.isEmpty() || !QFileInfo(from).isDir()) return QFileInfo(to).isWritable();
  // Only the default data files are copied, not the tools that build them.
  QDirIterator it(from + "defaults", QDir::Files, QDirIterator::Subdirectories);
  bool ok = true;
  while (it.hasNext()) {
    const QString src = it.next();
    const QString rel = QDir(from + "defaults").relativeFilePath(src);
    const QString dst = to + rel;
    if (QFileInfo::exists(dst)) continue;
    QDir().mkpath(QFileInfo(dst).absolutePath());
    ok = QFile::copy(src, dst) && ok;
  }
  const QString font = from + "CorvaFont.ttf";
  if (QFileInfo::exists(font) && !QFileInfo::exists(to + "CorvaFont.ttf"))
    ok = QFile::copy(font, to + "CorvaFont.ttf") && ok;
  return ok;
}

std::string SystemFolder() {
  const std::string path = ProgramRoot() + "system/";
  QDir().mkpath(QString::fromStdString(path));
  return path;
}

std::string TempFolder() {
  const std::string path = ProgramRoot() + "Temp/";
  QDir().mkpath(QString::fromStdString(path));
  return path;
}

}  // namespace platform
