#include "foundation/spec_ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "platform/codepage.h"
#include "platform/path_resolver.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"

namespace foundation {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The lookup form of a section or key name: trimmed and case-folded (ASCII directly, other
// letters such as Cyrillic through Qt's case folding).
std::string Fold(std::string_view name) {
  name = TrimBlanks(name);
  std::string out(name);
  bool ascii = true;
  for (char& c : out) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ascii) return out;
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
      .toCaseFolded()
      .toUtf8()
      .toStdString();
}

// Values and names are single lines.
std::string OneLine(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// Windows-1251 when every character has a byte there, else UTF-8 so that no text is lost.
std::string EncodeFileText(const std::string& text) {
  if (platform::IsValidUtf8(text)) {
    for (std::size_t pos = 0; pos < text.size();) {
      uint8_t byte;
      if (!platform::CodePointToCp1251(platform::NextUtf8CodePoint(text, pos), byte)) return text;
    }
  }
  return platform::Utf8ToCp1251(text);
}

void Report(const std::string& text) { platform::ShowMessage(text); }

// Calls f for every word of s (maximal runs outside delims) until f returns false.
template <class F>
void ForEachWord(std::string_view s, const CharSet& delims, F&& f) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    while (i < n && delims.Contains(s[i])) ++i;
    const std::size_t begin = i;
    while (i < n && !delims.Contains(s[i])) ++i;
    if (i > begin && !f(s.substr(begin, i - begin))) return;
  }
}

// Every character from code 0 to the blank, and the item terminator.
constexpr CharSet ItemDelimiters(char terminator) {
  CharSet set;
  for (int c = 0; c <= ' '; ++c) set.Add(static_cast<char>(c));
  set.Add(terminator);
  return set;
}
constexpr CharSet RealDelimiters = ItemDelimiters(';');
constexpr CharSet IntDelimiters = ItemDelimiters(',');

bool ReadsBackAs(const std::string& text, double x) {
  double back;
  return ShortToReal(text, back) && back == x;
}

// The shortest text that reads back as x, in fixed notation unless x is very small or large.
std::string ExactRealText(double x, bool fixed) {
  char buf[400];
  const bool useFixed = fixed && std::isfinite(x) && std::fabs(x) >= 1e-20 && std::fabs(x) < 1e300;
  const auto r = useFixed ? std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed)
                          : std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

// An array item: the general 15-digit text, or more digits when that does not read back.
std::string RealItemText(double x) {
  std::string text = FormatGeneral(x);
  if (ReadsBackAs(text, x)) return text;
  return ExactRealText(x, false);
}

template <class T>
void WriteIntegers(TSpecIniFile& ini, const std::string& section, const std::string& key,
                   std::span<const T> values) {
  std::string text;
  for (T v : values) {
    text += std::to_string(v);
    text += ',';
  }
  ini.WriteString(section, key, text);
}

// Defaults first, then every stored item that is an integer, cut to the width of T.
template <class T>
void ReadIntegers(const TSpecIniFile& ini, const std::string& section, const std::string& key,
                  std::span<T> values, std::span<const T> defaults) {
  std::copy_n(defaults.begin(), std::min(values.size(), defaults.size()), values.begin());
  const std::string text = ini.ReadString(section, key, "");
  std::size_t i = 0;
  ForEachWord(text, IntDelimiters, [&](std::string_view word) {
    if (i >= values.size()) return false;
    int32_t n;
    if (ShortToInt(word, n)) values[i] = static_cast<T>(n);
    ++i;
    return true;
  });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// IniFile

IniFile::IniFile(const std::string& fileName) : fileName_(platform::ResolvePath(fileName)) {
  QFile file(QString::fromStdString(fileName_));
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    readFailed_ = true;
    return;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    readFailed_ = true;
    return;
  }
  Parse(platform::DecodeFileText(std::string_view(bytes.constData(), bytes.size())));
}

IniFile::~IniFile() {
  if (modified_) UpdateFile();
}

void IniFile::Parse(const std::string& text) {
  Section* current = nullptr;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();

    const std::string_view trimmed = TrimBlanks(line);
    const std::size_t close = trimmed.rfind(']');
    if (!trimmed.empty() && trimmed.front() == '[' && close != std::string_view::npos && close > 0) {
      Section s;
      s.name = std::string(TrimBlanks(trimmed.substr(1, close - 1)));
      s.header = std::move(line);
      sections_.push_back(std::move(s));
      const auto it = std::prev(sections_.end());
      index_[Fold(it->name)].push_back(it);
      current = &*it;
    } else if (current) {
      AddLine(*current, std::move(line));
    } else {
      preamble_.push_back(std::move(line));
    }
  }
}

void IniFile::AddLine(Section& s, std::string text) {
  Line line;
  const std::string_view trimmed = TrimBlanks(text);
  const std::size_t equals = text.find('=');
  if (!trimmed.empty() && trimmed.front() != ';' && equals != std::string::npos) {
    const std::string key = Fold(std::string_view(text).substr(0, equals));
    if (!key.empty()) {
      line.isKey = true;
      line.equals = equals;
      s.keys.emplace(key, s.lines.size());
    }
  }
  line.text = std::move(text);
  const bool isKey = line.isKey;
  s.lines.push_back(std::move(line));
  if (isKey) s.keyEnd = s.lines.size();
}

const IniFile::Section* IniFile::Find(const std::string& section) const {
  const auto it = index_.find(Fold(section));
  return it == index_.end() || it->second.empty() ? nullptr : &*it->second.front();
}

IniFile::Section& IniFile::FindOrAdd(const std::string& section) {
  auto& bucket = index_[Fold(section)];
  if (!bucket.empty()) return *bucket.front();
  Section s;
  s.name = std::string(TrimBlanks(OneLine(section)));
  s.header = "[" + s.name + "]";
  sections_.push_back(std::move(s));
  bucket.push_back(std::prev(sections_.end()));
  modified_ = true;
  return sections_.back();
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& Default) const {
  const auto it = index_.find(Fold(section));
  if (it == index_.end()) return Default;
  const std::string folded = Fold(key);
  for (const auto& s : it->second) {
    const auto k = s->keys.find(folded);
    if (k != s->keys.end()) {
      const Line& line = s->lines[k->second];
      return line.text.substr(line.equals + 1);
    }
  }
  return Default;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  const std::string folded = Fold(key);
  if (folded.empty()) return;  // a key without a name could never be read back
  const std::string text = OneLine(value);
  const auto it = index_.find(Fold(section));
  if (it != index_.end()) {
    for (const auto& s : it->second) {
      const auto k = s->keys.find(folded);
      if (k == s->keys.end()) continue;
      Line& line = s->lines[k->second];
      if (std::string_view(line.text).substr(line.equals + 1) != text) {
        line.text.replace(line.equals + 1, std::string::npos, text);
        modified_ = true;
      }
      return;
    }
  }
  Section& s = FindOrAdd(section);
  Line line;
  const std::string name(TrimBlanks(OneLine(key)));
  line.text = name + "=" + text;
  line.equals = name.size();
  line.isKey = true;
  // Only lines without keys follow keyEnd, so the key positions already known stay valid.
  s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(s.keyEnd), std::move(line));
  s.keys.emplace(folded, s.keyEnd);
  ++s.keyEnd;
  modified_ = true;
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key,
                             int32_t Default) const {
  int32_t n;
  return ShortToInt(ReadString(section, key, ""), n) ? n : Default;
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool Default) const {
  return ReadInteger(section, key, Default ? 1 : 0) != 0;
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(const std::string& section) const { return Find(section) != nullptr; }

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  const auto it = index_.find(Fold(section));
  if (it == index_.end()) return false;
  const std::string folded = Fold(key);
  for (const auto& s : it->second)
    if (s->keys.count(folded)) return true;
  return false;
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& s : sections_) names.push_back(s.name);
  return names;
}

void IniFile::ReadSections(std::vector<std::string>& names) const { names = SectionNames(); }

void IniFile::ReadSection(const std::string& section, std::vector<std::string>& keys) const {
  keys.clear();
  const auto it = index_.find(Fold(section));
  if (it == index_.end()) return;
  for (const auto& s : it->second)
    for (const Line& line : s->lines)
      if (line.isKey) keys.emplace_back(TrimBlanks(std::string_view(line.text).substr(0, line.equals)));
}

void IniFile::EraseSection(const std::string& section) {
  const auto it = index_.find(Fold(section));
  if (it == index_.end()) return;
  for (const auto& s : it->second) sections_.erase(s);
  index_.erase(it);
  modified_ = true;
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
  const auto it = index_.find(Fold(section));
  if (it == index_.end()) return;
  const std::string folded = Fold(key);
  for (const auto& s : it->second) {
    if (!s->keys.count(folded)) continue;
    std::vector<Line> lines;
    lines.reserve(s->lines.size());
    for (Line& line : s->lines)
      if (!line.isKey || Fold(std::string_view(line.text).substr(0, line.equals)) != folded)
        lines.push_back(std::move(line));
    s->lines.clear();
    s->keys.clear();
    s->keyEnd = 0;
    for (Line& line : lines) AddLine(*s, std::move(line.text));
    modified_ = true;
  }
}

void IniFile::GetStrings(std::vector<std::string>& lines) const {
  lines.clear();
  for (const Section& s : sections_) {
    lines.push_back("[" + s.name + "]");
    for (const Line& line : s.lines) lines.push_back(line.text);
  }
}

std::string IniFile::Compose() const {
  std::string text;
  auto add = [&text](const std::string& line) {
    text += line;
    text += "\r\n";
  };
  for (const std::string& line : preamble_) add(line);
  for (const Section& s : sections_) {
    add(s.header);
    for (const Line& line : s.lines) add(line.text);
  }
  return text;
}

bool IniFile::UpdateFile() {
  if (readFailed_) {
    Report("The file " + fileName_ + " could not be read and is not overwritten.");
    return false;
  }
  const QString name = QString::fromStdString(fileName_);
  QDir().mkpath(QFileInfo(name).absolutePath());
  const std::string bytes = EncodeFileText(Compose());
  QSaveFile file(name);
  bool ok = file.open(QIODevice::WriteOnly);
  if (ok) ok = file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
  ok = ok && file.commit();
  if (!ok) {
    Report("Cannot write the file " + fileName_ + ".");
    return false;
  }
  modified_ = false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// TSpecIniFile

void TSpecIniFile::WriteReals(const std::string& section, const std::string& key,
                              std::span<const double> values) {
  std::string text;
  for (double v : values) {
    text += RealItemText(v);
    text += ';';
  }
  WriteString(section, key, text);
}

void TSpecIniFile::ReadReals(const std::string& section, const std::string& key,
                             std::span<double> values, std::span<const double> defaults) const {
  std::copy_n(defaults.begin(), std::min(values.size(), defaults.size()), values.begin());
  const std::string text = ReadString(section, key, "");
  std::size_t i = 0;
  ForEachWord(text, RealDelimiters, [&](std::string_view word) {
    if (i >= values.size()) return false;
    double x;
    values[i++] = ShortToReal(word, x) ? x : MissingValue;
    return true;
  });
}

void TSpecIniFile::WriteInts(const std::string& section, const std::string& key,
                             std::span<const int32_t> values) {
  WriteIntegers(*this, section, key, values);
}

void TSpecIniFile::ReadInts(const std::string& section, const std::string& key,
                            std::span<int32_t> values, std::span<const int32_t> defaults) const {
  ReadIntegers(*this, section, key, values, defaults);
}

void TSpecIniFile::WriteWords(const std::string& section, const std::string& key,
                              std::span<const uint16_t> values) {
  WriteIntegers(*this, section, key, values);
}

void TSpecIniFile::ReadWords(const std::string& section, const std::string& key,
                             std::span<uint16_t> values, std::span<const uint16_t> defaults) const {
  ReadIntegers(*this, section, key, values, defaults);
}

void TSpecIniFile::WriteBytes(const std::string& section, const std::string& key,
                              std::span<const uint8_t> values) {
  WriteIntegers(*this, section, key, values);
}

void TSpecIniFile::ReadBytes(const std::string& section, const std::string& key,
                             std::span<uint8_t> values, std::span<const uint8_t> defaults) const {
  ReadIntegers(*this, section, key, values, defaults);
}

void TSpecIniFile::WriteSet(const std::string& section, const std::string& key,
                            const ObjectSet& s) {
  std::string text;
  for (int n = 0; n <= ObjectSet::MaxMember; ++n) {
    if (!s.Contains(n)) continue;
    text += std::to_string(n);
    text += ',';
  }
  WriteString(section, key, text.empty() ? "*" : text);
}

void TSpecIniFile::ReadSet(const std::string& section, const std::string& key, ObjectSet& s,
                           const ObjectSet& Default) const {
  const std::string text = ReadString(section, key, "");
  if (text.empty()) {
    s = Default;
    return;
  }
  s.Clear();
  ForEachWord(text, IntDelimiters, [&](std::string_view word) {
    int32_t n;
    if (ShortToInt(word, n) && n >= 0 && n <= ObjectSet::MaxMember) s.Include(n);
    return true;
  });
}

void TSpecIniFile::WriteReal(const std::string& section, const std::string& key, double x) {
  std::string text = DelBlanks(RealToStrFixed(19, 10, x));
  if (!ReadsBackAs(text, x)) text = ExactRealText(x, true);
  WriteString(section, key, text);
}

double TSpecIniFile::ReadReal(const std::string& section, const std::string& key, double& x,
                              double Default) const {
  const std::string text = CutToChars(ReadString(section, key, ""), ShortStringMax);
  double value;
  x = ShortToReal(text, value) ? value : Default;
  return x;
}

void TSpecIniFile::WriteStrings(const std::string& section, const std::string& key, char sep,
                                const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& item : list) {
    text += sep;
    text += item;
  }
  WriteString(section, key, text);
}

void TSpecIniFile::ReadStrings(const std::string& section, const std::string& key, char sep,
                               std::vector<std::string>& list) const {
  list.clear();
  CharSet delims;
  delims.Add(sep);
  ForEachWord(ReadString(section, key, ""), delims, [&](std::string_view piece) {
    list.emplace_back(piece);
    return true;
  });
}

void TSpecIniFile::EraseAllSections() {
  for (const std::string& name : SectionNames()) EraseSection(name);
}

void TSpecIniFile::EraseSectionsWith(const std::string& prefix) {
  for (const std::string& name : SectionNames())
    if (name.compare(0, prefix.size(), prefix) == 0) EraseSection(name);
}

void WindowsFolder(std::string& s) {
  s = platform::SystemFolder();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
}

}  // namespace foundation
