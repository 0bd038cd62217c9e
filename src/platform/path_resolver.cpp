#include "platform/path_resolver.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

std::string ResolvePath(const std::string& name) {
  QString path = QString::fromStdString(name);
  path.replace('\\', '/');
  if (path.isEmpty()) return {};
  const bool absolute = path.startsWith('/');
  const bool trailing = path.endsWith('/');
  const QStringList parts = path.split('/', Qt::SkipEmptyParts);

  QString resolved = absolute ? QStringLiteral("/") : QString();
  bool exists = true;  // whether `resolved` so far names an existing folder
  for (int i = 0; i < parts.size(); ++i) {
    QString part = parts[i];
    if (exists && part != "." && part != "..") {
      QDir dir(resolved.isEmpty() ? QStringLiteral(".") : resolved);
      if (!QFileInfo::exists(dir.filePath(part))) {
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString match;
        for (const QString& e : entries) {
          if (e.compare(part, Qt::CaseInsensitive) == 0) {
            match = e;
            break;
          }
        }
        if (match.isEmpty())
          exists = false;
        else
          part = match;
      }
    }
    if (!resolved.isEmpty() && !resolved.endsWith('/')) resolved += '/';
    resolved += part;
  }
  if (trailing && !resolved.endsWith('/')) resolved += '/';
  return resolved.toStdString();
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  const QRegularExpression re(
      QRegularExpression::wildcardToRegularExpression(QString::fromStdString(pattern)),
      QRegularExpression::CaseInsensitiveOption);
  return re.match(QString::fromStdString(name)).hasMatch();
}

}  // namespace platform
