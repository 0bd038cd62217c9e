#include "bradley/black_box_index.h"

#include <QDir>
#include <QString>

#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "models/events_model_list.h"
#include "platform/path_resolver.h"

namespace bradley {

namespace {

const foundation::CharSet HeaderDelimiters("@");

std::string HeaderWord(const std::string& Header, int N) {
  return foundation::ExtractWordStr(N, Header, HeaderDelimiters);
}

}  // namespace

std::string BlackBoxEntry::FileColumn() const {
  return QString::fromStdString(FileName.substr(0, FileName.find('.'))).toLower().toStdString();
}

std::string BlackBoxEntry::Tradable() const { return HeaderWord(Header, 1); }
std::string BlackBoxEntry::Description() const { return HeaderWord(Header, 2); }
std::string BlackBoxEntry::Created() const { return HeaderWord(Header, 4); }

std::vector<std::string> BlackBoxEntry::InformationLines() const {
  std::vector<std::string> lines;
  const std::string info = HeaderWord(Header, 3);
  size_t from = 0;
  while (true) {
    const size_t at = info.find('^', from);
    lines.push_back(info.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  if (lines.size() == 1 && lines[0].empty()) lines.clear();
  return lines;
}

std::vector<BlackBoxEntry> ListBlackBoxModels(const std::string& Masks, const std::string& Folder) {
  std::vector<BlackBoxEntry> entries;
  const std::string folder =
      Folder.empty() ? foundation::ProgramFolder() : platform::ResolvePath(Folder);
  const QDir dir(QString::fromStdString(folder));
  const std::string masks = Masks.substr(0, 255);
  for (int k = 1;; ++k) {
    const std::string mask = foundation::ExtractWordStr(k, masks, foundation::CharSet(";"));
    if (mask.empty()) break;
    const QStringList files = dir.entryList({QString::fromStdString(mask)},
                                            QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& f : files) {
      BlackBoxEntry e;
      e.FileName = f.toStdString();
      e.Path = dir.filePath(f).toStdString();
      models::TEvList list;
      if (list.LoadFromFile(e.Path, "", 1).ok()) e.Header = list.Header;
      // A file without a model header of its own shows none.
      if (e.Header == e.FileName) e.Header.clear();
      entries.push_back(std::move(e));
    }
  }
  return entries;
}

int StylePictureIndex(const std::string& Description) {
  if (Description.size() < 2 || Description[0] < '1' || Description[0] > '8') return -1;
  const int digit = Description[0] - '0';
  return digit <= 5 ? digit - 1 : DefaultStylePicture;
}

}  // namespace bradley
