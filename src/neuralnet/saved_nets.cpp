/*
 * Pairs the files of a folder by lower-case base name and turns the headers of the complete nets
 * into text for display. ScanSavedNets reads just the start of each net file; the filter and text
 * functions then work on that header alone and never go back to the disk. DeleteSavedNet takes a
 * scanned TNNInfo and matches names the same way, so it finds the files that the scan paired.
 */
#include "neuralnet/saved_nets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>

#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "platform/path_resolver.h"

namespace neuralnet {

using foundation::MissingValue;

namespace {

// The first bytes of a file: the version block and the header.
bool ReadHead(const QString& Path, NeuralNetHeader& Header) {
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // A shorter file gives a shorter head, which is no error here: ReadNetFileHeader gets the real
  // length and decides.
  const QByteArray head = file.read(static_cast<qint64>(NetFileVersionBytes + NeuralNetHeaderBytes));
  return ReadNetFileHeader(std::string_view(head.constData(), static_cast<size_t>(head.size())), Header);
}

}  // namespace

std::vector<TNNInfo> ScanSavedNets(const std::string& Folder) {
  std::vector<TNNInfo> nets;
  const QDir dir(QString::fromStdString(platform::ResolvePath(Folder)));
  if (!dir.exists()) return nets;
  // Every file by its lower-case name, so that the three files match in any case.
  std::map<QString, QString> files;
  // Where two names differ in case alone, emplace keeps the first and drops the other.
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
    files.emplace(f.fileName().toLower(), f.fileName());
  std::string folder = dir.absolutePath().toStdString();
  // The root folder already ends in a slash, so one is added just where it is lacking;
  // TNNInfo::Path relies on it.
  if (folder.empty() || folder.back() != '/') folder += '/';
  for (const auto& [lower, name] : files) {
    if (!lower.endsWith(".nn1")) continue;
    // Cuts the four characters of the extension: "eurusd.nn1" gives "eurusd", the base of the two
    // lookups below.
    const QString base = lower.left(lower.size() - 4);
    const auto nn2 = files.find(base + ".nn2");
    const auto nn3 = files.find(base + ".nn3");
    if (nn2 == files.end() || nn3 == files.end()) continue;
    TNNInfo info;
    if (!ReadHead(dir.filePath(nn3->second), info.Header)) continue;
    info.FileName = name.toStdString();
    info.Folder = folder;
    nets.push_back(std::move(info));
  }
  return nets;
}

bool ShownByStrategy(const NeuralNetHeader& Header, bool SelectedOnly, const foundation::ObjectSet& Checked) {
  if (!SelectedOnly) return true;
  // With none of 0..2 in Checked, no net passes. Checked {0, 2} shows a net of strategy {2} but
  // not one of {1}.
  for (int i = 0; i < 3; ++i)
    if (Checked.Contains(i) && Header.Strategy.Contains(i)) return true;
  return false;
}

std::string NetPeriodText(double Days) { return foundation::TrimShort(foundation::PeriodToText(0, Days)); }

std::vector<std::string> NetInformationLines(const NeuralNetHeader& Header,
                                             const std::function<std::string(double)>& TimeToText) {
  auto text = [&](double T) { return TimeToText ? TimeToText(T) : foundation::FormatGeneral(T); };
  // QFileInfo splits at backslashes on Windows alone, so they become slashes first:
  // "C:\data\eur.csv" gives "eur.csv".
  const std::string file = QFileInfo(QString::fromStdString(Header.PriceFile.str()).replace('\\', '/')).fileName().toStdString();
  return {
      "Author: " + Header.Author.str(),
      "Weight=" + foundation::FormatFixed(static_cast<double>(Header.LinkCount) / 1000, 5, 1) + " K",
      "Security: " + file,
      "Training Interval:",
      "From  " + text(Header.FirstTrainingT),
      "To  " + text(Header.TrainingEndT),
  };
}

std::vector<std::string> NetIntervalLines(const NeuralNetHeader& Header, double AvailableDays) {
  std::vector<std::string> lines{"Available " + NetPeriodText(AvailableDays)};
  if (Header.MinInterval != MissingValue) lines.push_back("Min=" + NetPeriodText(Header.MinInterval));
  if (Header.OptInterval != MissingValue) lines.push_back("Optimal=" + NetPeriodText(Header.OptInterval));
  if (Header.MaxInterval != MissingValue) lines.push_back("Max=" + NetPeriodText(Header.MaxInterval));
  return lines;
}

std::vector<std::string> NetOutputNames(const NeuralNetHeader& Header) {
  std::vector<std::string> names;
  std::string current;
  // "Buy@Sell@" and "Buy@Sell" both give two names, as the last needs no "@". "Buy@@Sell" gives an
  // empty name in the middle, so later names keep their positions.
  for (char c : Header.OutputNames.str()) {
    if (c == '@') {
      names.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) names.push_back(current);
  return names;
}

void DeleteSavedNet(const TNNInfo& Net) {
  const QFileInfo nn1(QString::fromStdString(Net.Path()));
  const QDir dir = nn1.dir();
  const QString base = nn1.fileName().left(nn1.fileName().size() - 4).toLower();
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QString lower = f.fileName().toLower();
    if (lower == base + ".nn1" || lower == base + ".nn2" || lower == base + ".nn3") QFile::remove(f.filePath());
  }
}

}  // namespace neuralnet
