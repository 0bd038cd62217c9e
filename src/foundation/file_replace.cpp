/*
 * Whole files are written and read here, each name first going through the path resolver. Writing
 * goes through a QSaveFile, so the target changes only on commit. The readers build on each other:
 * the optional-returning ReadWholeFile does the work, its bool overload moves the result out, and
 * ReadTextLines decodes and splits it.
 */
#include "foundation/file_replace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/codepage.h"
#include "platform/path_resolver.h"

namespace foundation {

Outcome WriteFileReplacing(const std::string& FileName, std::string_view Bytes) {
  const QString name = QString::fromStdString(platform::ResolvePath(FileName));
  QDir().mkpath(QFileInfo(name).absolutePath());
  QSaveFile file(name);
  bool ok = file.open(QIODevice::WriteOnly);
  if (ok)
    ok = file.write(Bytes.data(), static_cast<qint64>(Bytes.size())) ==
         static_cast<qint64>(Bytes.size());
  // Commit runs only after a complete write; otherwise QSaveFile drops its temporary file on
  // destruction and the old file stays.
  ok = ok && file.commit();
  if (!ok) return Outcome::Fail(CannotWriteFileCode, "Cannot write the file " + FileName + ".");
  return Outcome::Ok();
}

std::optional<std::string> ReadWholeFile(const std::string& FileName) {
  QFile file(QString::fromStdString(platform::ResolvePath(FileName)));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  // readAll has no failure result of its own, so this check tells a failed read from an empty
  // file.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool ReadWholeFile(const std::string& FileName, std::string& Bytes) {
  std::optional<std::string> bytes = ReadWholeFile(FileName);
  if (!bytes) return false;
  Bytes = std::move(*bytes);
  return true;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& FileName) {
  const std::optional<std::string> bytes = ReadWholeFile(FileName);
  if (!bytes) return std::nullopt;
  const std::string text = platform::DecodeFileText(*bytes);
  std::vector<std::string> lines;
  size_t start = 0;
  // "a\n\nb\n" gives "a", "" and "b": a final line end adds no empty line, and an empty file gives
  // an empty list.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace foundation
