/*
 * Holds an ini file in memory as raw lines, edits those lines in place, and turns them back into
 * text when UpdateFile writes. A lookup goes from a folded section name through index_ to the
 * sections of that name, then through a section's keys to a position in its lines, so code that
 * adds, moves or drops a section or line must keep both maps in step. The constructor fills this
 * structure through Parse, and a failed read is remembered so that UpdateFile refuses to write.
 * The TSpecIniFile methods pack arrays, sets, reals and string lists into one text value that goes
 * through WriteString, and unpack them from what ReadString returns.
 */
#include "foundation/spec_ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "platform/codepage.h"
#include "platform/path_resolver.h"
#include "platform/program_folder.h"

namespace foundation {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the caller's text, so the result must not outlive it. Line breaks are not
// blanks here and stay.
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
  // Lowers ASCII letters as it goes and gives up at the first byte of 0x80 or above, which can
  // only be part of a longer UTF-8 character.
  bool ascii = true;
  for (char& c : out) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ascii) return out;
  // Starts again from name rather than from the half-lowered out, so the whole name is folded by
  // one set of rules.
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

// A key name reads back as itself unless the line it makes would read as a comment, a section
// header or another key, or it has no name at all.
bool StorableKey(std::string_view key) {
  // Tested on the trimmed name because AddLine trims too: " ;x" would come back as a comment
  // although it begins with a blank.
  const std::string_view name = TrimBlanks(key);
  return !name.empty() && name.front() != ';' && name.front() != '[' &&
         name.find_first_of("=\r\n") == std::string_view::npos;
}

// A section header reads back as its name unless the name breaks the line.
bool StorableSection(std::string_view section) {
  // A "]" inside the name does no harm, since Parse closes the header at the last one: "[a]b]"
  // gives "a]b".
  return section.find_first_of("\r\n") == std::string_view::npos;
}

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
// The comma is left out here because a stored real may use it as its decimal point.
constexpr CharSet RealDelimiters = ItemDelimiters(';');
constexpr CharSet IntDelimiters = ItemDelimiters(',');

// True when text, read the way ReadReal reads it (cut to a short string), gives x.
bool ReadsBackAs(const std::string& text, double x) {
  double back;
  // The && order matters: back is only compared once ShortToReal has succeeded. A NaN never equals
  // itself, so it always counts as not reading back.
  return ShortToReal(CutToChars(text, ShortStringMax), back) && back == x;
}

// The shortest text that reads back as x, in fixed notation unless x is very small or its fixed
// text would not fit a short string.
std::string ExactRealText(double x, bool fixed) {
  // 400 characters are enough for the largest double, which has 309 digits in fixed notation.
  // Below 1e-20 the fixed form could need far more, which is one reason for the lower limit; zero
  // also falls below it and comes out as plain "0".
  char buf[400];
  if (fixed && std::isfinite(x) && std::fabs(x) >= 1e-20) {
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    if (r.ec == std::errc() && r.ptr - buf <= ShortStringMax) return std::string(buf, r.ptr);
  }
  // Without a format argument to_chars takes the shorter of fixed and scientific notation, so
  // 1e-25 is written as "1e-25".
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

// An array item: the general 15-digit text, or more digits when that does not read back.
std::string RealItemText(double x) {
  std::string text = FormatGeneral(x);
  if (ReadsBackAs(text, x)) return text;
  return ExactRealText(x, false);
}

template <class T>
bool WriteIntegers(TSpecIniFile& ini, const std::string& section, const std::string& key,
                      std::span<const T> values) {
  std::string text;
  for (T v : values) {
    // to_string promotes the narrow types to int, so a uint8_t of 65 is written as "65" and not as
    // the letter A.
    text += std::to_string(v);
    text += ',';
  }
  return ini.WriteString(section, key, text);
}

// Defaults first, then every stored item that is an integer, cut to the width of T.
template <class T>
void ReadIntegers(const TSpecIniFile& ini, const std::string& section, const std::string& key,
                  std::span<T> values, std::span<const T> defaults) {
  // Copies no more than the shorter of the two spans. Elements past the end of defaults keep what
  // the caller had in them unless a stored item fills them.
  std::copy_n(defaults.begin(), std::min(values.size(), defaults.size()), values.begin());
  const std::string text = ini.ReadString(section, key, "");
  std::size_t i = 0;
  ForEachWord(text, IntDelimiters, [&](std::string_view word) {
    if (i >= values.size()) return false;
    int32_t n;
    // The cast keeps the low bits: 65537 read into a uint16_t gives 1, and -1 read into a uint8_t
    // gives 255.
    if (ShortToInt(word, n)) values[i] = static_cast<T>(n);
    // Counts the item even when it is not an integer, so later ones keep their places: "7,x,9"
    // over the defaults 1,2,3 gives 7,2,9.
    ++i;
    return true;
  });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// IniFile

IniFile::IniFile(const std::string& fileName) : fileName_(platform::ResolvePath(fileName)) {
  QFile file(QString::fromStdString(fileName_));
  // A missing file is a normal start with no sections. It must not set readFailed_, or UpdateFile
  // could never create the file.
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    readFailed_ = true;
    return;
  }
  const QByteArray bytes = file.readAll();
  // readAll cannot report failure in its result, so the error state is checked before parsing.
  // Otherwise a file read only in part would be taken as whole and later written back shortened.
  if (file.error() != QFileDevice::NoError) {
    readFailed_ = true;
    return;
  }
  Parse(platform::DecodeFileText(std::string_view(bytes.constData(), bytes.size())));
}

IniFile::~IniFile() = default;

// Splits at LF and drops one CR before it, so both kinds of line end are accepted. Lines before
// the first header go to preamble_, the others to the section opened last.
void IniFile::Parse(const std::string& text) {
  Section* current = nullptr;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // The last line may lack its line break. A text that does end in LF gives no extra empty line,
    // because the loop stops at text.size().
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();

    const std::string_view trimmed = TrimBlanks(line);
    const std::size_t close = trimmed.rfind(']');
    // A line that starts with "[" but has no "]" is not a header and is kept as an ordinary line.
    // Anything after the last "]" stays in header, so a remark there survives a rewrite.
    if (!trimmed.empty() && trimmed.front() == '[' && close != std::string_view::npos && close > 0) {
      if (current) EndWithLastKey(*current);
      Section s;
      // The name is copied out before line is moved into header, because trimmed is a view into
      // line.
      s.name = std::string(TrimBlanks(trimmed.substr(1, close - 1)));
      s.header = std::move(line);
      sections_.push_back(std::move(s));
      const auto it = std::prev(sections_.end());
      // Iterators and pointers into a std::list stay valid while other sections are added or
      // erased; index_ and current both rely on this.
      index_[Fold(it->name)].push_back(it);
      current = &*it;
    } else if (current) {
      AddLine(*current, std::move(line));
    } else {
      preamble_.push_back(std::move(line));
    }
  }
  if (current) EndWithLastKey(*current);
}

// Appends a line read from the file (the section has no tail yet).
void IniFile::AddLine(Section& s, std::string text) {
  Line line;
  const std::string_view trimmed = TrimBlanks(text);
  const std::size_t equals = text.find('=');
  const std::size_t at = s.lines.size();
  // equals is a position in the untrimmed text, so later code can cut the value from the stored
  // line directly. A line without "=", or with nothing but blanks before it, is kept as plain text
  // and cannot be looked up.
  if (!trimmed.empty() && trimmed.front() != ';' && equals != std::string::npos) {
    std::string key = Fold(std::string_view(text).substr(0, equals));
    if (!key.empty()) {
      line.isKey = true;
      line.equals = equals;
      const auto [it, added] = s.keys.try_emplace(std::move(key), KeyLines{at, at});
      if (!added) {
        s.lines[it->second.last].nextSame = at;
        it->second.last = at;
      }
    }
  }
  line.text = std::move(text);
  s.lines.push_back(std::move(line));
}

// Pops from the end of lines until a live key line is last or nothing is left. Lines K, c1, c2
// leave K in lines and put c2, then c1 in tail. A later call after a deletion pushes lines that
// stand earlier in the file, so the reversed order of tail still holds.
void IniFile::EndWithLastKey(Section& s) {
  while (!s.lines.empty() && (s.lines.back().erased || !s.lines.back().isKey)) {
    if (s.lines.back().erased)
      --s.erased;
    else
      s.tail.push_back(std::move(s.lines.back()));
    s.lines.pop_back();
  }
}

void IniFile::DropErased(Section& s) {
  std::vector<std::size_t> moved(s.lines.size(), kNoLine);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    if (s.lines[i].erased) continue;
    moved[i] = kept;
    if (kept != i) s.lines[kept] = std::move(s.lines[i]);
    ++kept;
  }
  s.lines.resize(kept);
  for (Line& line : s.lines)
    if (line.nextSame != kNoLine) line.nextSame = moved[line.nextSame];
  for (auto& [key, at] : s.keys) {
    at.first = moved[at.first];
    at.last = moved[at.last];
  }
  s.erased = 0;
}

// Calls f for every line of the section in file order.
template <class F>
void IniFile::ForEachLine(const Section& s, F&& f) {
  for (const Line& line : s.lines)
    if (!line.erased) f(line);
  for (auto it = s.tail.rbegin(); it != s.tail.rend(); ++it) f(*it);
}

const IniFile::Section* IniFile::Find(const std::string& section) const {
  const auto it = index_.find(Fold(section));
  return it == index_.end() || it->second.empty() ? nullptr : &*it->second.front();
}

IniFile::Section& IniFile::FindOrAdd(const std::string& section) {
  // The reference to the bucket stays good while the section is added, since only sections_ grows
  // in between.
  auto& bucket = index_[Fold(section)];
  if (!bucket.empty()) return *bucket.front();
  Section s;
  s.name = std::string(TrimBlanks(section));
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
  // When the file repeats a section, the first one that holds the key answers, and within it the
  // key's first line.
  for (const auto& s : it->second) {
    const auto k = s->keys.find(folded);
    if (k != s->keys.end()) {
      const Line& line = s->lines[k->second.first];
      // The value is everything after the "=", blanks included: "a= 5" gives " 5".
      return line.text.substr(line.equals + 1);
    }
  }
  return Default;
}

bool IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  const auto refuse = [this](const std::string& name, const char* what) {
    // Later refusals still return false to their callers but do not replace the first one.
    if (refusal_.ok())
      refusal_ = Outcome::Fail(IniKeyRefused, "The name \"" + OneLine(name) +
                                                  "\" cannot be stored as a " + what +
                                                  " in the file " + fileName_ + ".");
    return false;
  };
  // Both names are checked before anything is looked up or added, so a refused write leaves the
  // sections as they were.
  if (!StorableKey(key)) return refuse(key, "key");
  if (!StorableSection(section)) return refuse(section, "section");
  const std::string folded = Fold(key);
  const std::string text = OneLine(value);
  const auto it = index_.find(Fold(section));
  if (it != index_.end()) {
    // Searches in the same order as ReadString, so the line changed is the one a later read
    // returns.
    for (const auto& s : it->second) {
      const auto k = s->keys.find(folded);
      if (k == s->keys.end()) continue;
      Line& line = s->lines[k->second.first];
      // Writing the value already stored leaves modified_ as it was. Only the part after "=" is
      // replaced, so the key keeps its own spelling and spacing.
      if (std::string_view(line.text).substr(line.equals + 1) != text) {
        line.text.replace(line.equals + 1, std::string::npos, text);
        modified_ = true;
      }
      return true;
    }
  }
  // Reached when no section of this name holds the key; of repeated sections the first one gets
  // it.
  Section& s = FindOrAdd(section);
  Line line;
  const std::string name(TrimBlanks(key));
  line.text = name + "=" + text;
  line.equals = name.size();
  line.isKey = true;
  const std::size_t at = s.lines.size();
  // lines ends with the last key line, so appending here puts the new key before the remarks held
  // in tail. In a section without keys it lands right below the header.
  s.lines.push_back(std::move(line));
  s.keys.emplace(folded, KeyLines{at, at});
  modified_ = true;
  return true;
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key,
                             int32_t Default) const {
  int32_t n;
  return ShortToInt(ReadString(section, key, ""), n) ? n : Default;
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool Default) const {
  // Any stored integer other than 0 counts as true, so "2" or "-1" does as well as "1".
  return ReadInteger(section, key, Default ? 1 : 0) != 0;
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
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

// With Head "Obj" and Count 3, the sections Obj2, OBJ0, Obj02, Obj7 and obj2 give 0, 2: Obj02 has
// a leading zero, Obj7 is not below 3, and the repeated 2 is dropped.
std::vector<int32_t> IniFile::NumberedSections(const std::string& Head, int32_t Count) const {
  const std::string head = Fold(Head);
  std::vector<int32_t> numbers;
  for (const std::string& name : SectionNames()) {
    // Leaves between 1 and 10 digits after the head, enough for every int32_t.
    if (name.size() <= head.size() || name.size() > head.size() + 10) continue;
    const std::string_view digits = std::string_view(name).substr(head.size());
    if (Fold(name.substr(0, head.size())) != head || (digits.size() > 1 && digits[0] == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    // Ten digits can exceed an int32_t but not an int64_t. Once n is below Count, the narrowing
    // cast loses nothing.
    int64_t n = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (n < Count) numbers.push_back(static_cast<int32_t>(n));
  }
  std::sort(numbers.begin(), numbers.end());
  // unique only removes neighbours, so the sort has to come first.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

void IniFile::ReadSection(const std::string& section, std::vector<std::string>& keys) const {
  keys.clear();
  const auto it = index_.find(Fold(section));
  if (it == index_.end()) return;
  // tail need not be visited, as EndWithLastKey puts no key lines there. A key that stands on
  // several lines is listed once for each.
  for (const auto& s : it->second)
    for (const Line& line : s->lines)
      if (line.isKey && !line.erased)
        keys.emplace_back(TrimBlanks(std::string_view(line.text).substr(0, line.equals)));
}

void IniFile::EraseSection(const std::string& section) {
  const auto it = index_.find(Fold(section));
  if (it == index_.end()) return;
  // The sections go before their index entry, because the iterators to them are stored in that
  // entry.
  for (const auto& s : it->second) sections_.erase(s);
  index_.erase(it);
  modified_ = true;
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
  const auto it = index_.find(Fold(section));
  if (it == index_.end()) return;
  const std::string folded = Fold(key);
  // Goes on through all sections of that name; stopping at the first would let a later one's value
  // show through in ReadString.
  for (const auto& s : it->second) {
    const auto k = s->keys.find(folded);
    if (k == s->keys.end()) continue;
    for (std::size_t at = k->second.first; at != kNoLine;) {
      Line& line = s->lines[at];
      // The line is only marked, not removed, so the positions held in keys and nextSame stay
      // right. Its text is released at once.
      line.erased = true;
      line.text = std::string();
      at = line.nextSame;
      ++s->erased;
    }
    s->keys.erase(k);
    // New keys still go after the last key that is left.
    EndWithLastKey(*s);
    // Comes after the key has left keys and EndWithLastKey has trimmed the end, which lowers both
    // counts. With 10 lines left, 4 erased ones stay and a fifth starts the sweep, since 2 * 5 >=
    // 10.
    if (s->erased > 0 && 2 * s->erased >= s->lines.size()) DropErased(*s);
    modified_ = true;
  }
}

void IniFile::GetStrings(std::vector<std::string>& lines) const {
  lines.clear();
  for (const Section& s : sections_) {
    // Builds the header from the name, so "[ Main ] ; note" is listed as "[Main]", while Compose
    // writes the header line as it was read.
    lines.push_back("[" + s.name + "]");
    ForEachLine(s, [&lines](const Line& line) { lines.push_back(line.text); });
  }
}

std::string IniFile::Compose() const {
  std::string text;
  auto add = [&text](const std::string& line) {
    text += line;
    // Every line gets CR LF, so a file read with bare LF ends, or without a final line break, is
    // written in the uniform form.
    text += "\r\n";
  };
  for (const std::string& line : preamble_) add(line);
  for (const Section& s : sections_) {
    add(s.header);
    ForEachLine(s, [&add](const Line& line) { add(line.text); });
  }
  return text;
}

Outcome IniFile::UpdateFile() {
  if (readFailed_)
    return Outcome::Fail(IniNotReadable,
                         "The file " + fileName_ + " could not be read and is not overwritten.");
  const QString name = QString::fromStdString(fileName_);
  // Creates missing parent folders first, because QSaveFile does not. A failure here shows up when
  // the file is opened.
  QDir().mkpath(QFileInfo(name).absolutePath());
  const std::string bytes = platform::EncodeFileText(Compose());
  QSaveFile file(name);
  bool ok = file.open(QIODevice::WriteOnly);
  if (ok) ok = file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
  // commit is reached only when every byte was accepted; without it QSaveFile leaves the old file
  // in place.
  ok = ok && file.commit();
  Outcome refused = std::exchange(refusal_, Outcome::Ok());
  if (!ok) return Outcome::Fail(IniNotWritten, "Cannot write the file " + fileName_ + ".");
  // Cleared only after a successful commit, so Modified() stays true after a failed write and the
  // caller can try again.
  modified_ = false;
  return refused;
}

// ---------------------------------------------------------------------------------------------
// TSpecIniFile

bool TSpecIniFile::WriteReals(const std::string& section, const std::string& key,
                              std::span<const double> values) {
  std::string text;
  for (double v : values) {
    text += RealItemText(v);
    text += ';';
  }
  return WriteString(section, key, text);
}

void TSpecIniFile::ReadReals(const std::string& section, const std::string& key,
                             std::span<double> values, std::span<const double> defaults) const {
  std::copy_n(defaults.begin(), std::min(values.size(), defaults.size()), values.begin());
  const std::string text = ReadString(section, key, "");
  std::size_t i = 0;
  ForEachWord(text, RealDelimiters, [&](std::string_view word) {
    if (i >= values.size()) return false;
    double x;
    // Unlike the integer readers, a bad item does not keep its default: "1.5;x" over the defaults
    // 7;8 gives 1.5 and MissingValue. Either way the item uses up its position.
    values[i++] = ShortToReal(word, x) ? x : MissingValue;
    return true;
  });
}

bool TSpecIniFile::WriteInts(const std::string& section, const std::string& key,
                             std::span<const int32_t> values) {
  return WriteIntegers(*this, section, key, values);
}

void TSpecIniFile::ReadInts(const std::string& section, const std::string& key,
                            std::span<int32_t> values, std::span<const int32_t> defaults) const {
  ReadIntegers(*this, section, key, values, defaults);
}

bool TSpecIniFile::WriteWords(const std::string& section, const std::string& key,
                              std::span<const uint16_t> values) {
  return WriteIntegers(*this, section, key, values);
}

void TSpecIniFile::ReadWords(const std::string& section, const std::string& key,
                             std::span<uint16_t> values, std::span<const uint16_t> defaults) const {
  ReadIntegers(*this, section, key, values, defaults);
}

bool TSpecIniFile::WriteBytes(const std::string& section, const std::string& key,
                              std::span<const uint8_t> values) {
  return WriteIntegers(*this, section, key, values);
}

void TSpecIniFile::ReadBytes(const std::string& section, const std::string& key,
                             std::span<uint8_t> values, std::span<const uint8_t> defaults) const {
  ReadIntegers(*this, section, key, values, defaults);
}

bool TSpecIniFile::WriteSet(const std::string& section, const std::string& key,
                            const ObjectSet& s) {
  std::string text;
  for (int n = 0; n <= ObjectSet::MaxMember; ++n) {
    if (!s.Contains(n)) continue;
    text += std::to_string(n);
    text += ',';
  }
  // An empty text would make ReadSet return its Default, so the empty set needs a value of its own
  // that holds no integer.
  return WriteString(section, key, text.empty() ? "*" : text);
}

void TSpecIniFile::ReadSet(const std::string& section, const std::string& key, ObjectSet& s,
                           const ObjectSet& Default) const {
  const std::string text = ReadString(section, key, "");
  if (text.empty()) {
    s = Default;
    return;
  }
  // Cleared only once a stored value is known to exist; from here on Default plays no part, even
  // if no item turns out valid.
  s.Clear();
  ForEachWord(text, IntDelimiters, [&](std::string_view word) {
    int32_t n;
    // The range is checked before Include, so "5,300,x" gives the set holding only 5.
    if (ShortToInt(word, n) && n >= 0 && n <= ObjectSet::MaxMember) s.Include(n);
    return true;
  });
}

bool TSpecIniFile::WriteReal(const std::string& section, const std::string& key, double x) {
  // 0.1 is stored as 0.1000000000. One third does not survive ten decimals and is stored as
  // 0.3333333333333333 instead.
  std::string text = DelBlanks(RealToStrFixed(19, 10, x));
  if (!ReadsBackAs(text, x)) text = ExactRealText(x, true);
  return WriteString(section, key, text);
}

double TSpecIniFile::ReadReal(const std::string& section, const std::string& key, double& x,
                              double Default) const {
  // Makes the same cut as ReadsBackAs, so the check done in WriteReal holds for what is read here.
  const std::string text = CutToChars(ReadString(section, key, ""), ShortStringMax);
  double value;
  x = ShortToReal(text, value) ? value : Default;
  return x;
}

bool TSpecIniFile::WriteStrings(const std::string& section, const std::string& key, char sep,
                                const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& item : list) {
    // The separator is not escaped, so an item that contains sep comes back as several pieces. An
    // empty item leaves two separators side by side and is not returned by ReadStrings.
    text += sep;
    text += item;
  }
  return WriteString(section, key, text);
}

void TSpecIniFile::ReadStrings(const std::string& section, const std::string& key, char sep,
                               std::vector<std::string>& list) const {
  list.clear();
  CharSet delims;
  delims.Add(sep);
  // Only sep divides the pieces, so blanks inside an item survive. The string from ReadString
  // lives until the call ends, and each piece is copied into list before that.
  ForEachWord(ReadString(section, key, ""), delims, [&](std::string_view piece) {
    list.emplace_back(piece);
    return true;
  });
}

void TSpecIniFile::EraseAllSections() {
  // Loops over a copy of the names, since EraseSection changes sections_. For a repeated name the
  // first call removes all its sections and the later ones find nothing.
  for (const std::string& name : SectionNames()) EraseSection(name);
}

void TSpecIniFile::EraseSectionsWith(const std::string& prefix) {
  for (const std::string& name : SectionNames())
    if (name.compare(0, prefix.size(), prefix) == 0) EraseSection(name);
}

void WindowsFolder(std::string& s) {
  // The loop below stops at one character, so a lone "/" is kept rather than becoming an empty
  // path.
  s = platform::SystemFolder();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
}

}  // namespace foundation
