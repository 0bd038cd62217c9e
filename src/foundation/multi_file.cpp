#include "foundation/multi_file.h"

#include <fstream>
#include <iterator>

#include "foundation/scramble.h"
#include "foundation/text_toolbox.h"
#include "platform/codepage.h"
#include "platform/path_resolver.h"

namespace foundation {

bool TMultiFile::Open(const std::string& file_name) {
  Close();
  file_name_ = file_name;
  std::ifstream in(platform::ResolvePath(file_name), std::ios::binary);
  if (in) bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    Close();
    error_ = "Cannot read the file " + file_name;
    return false;
  }
  size_t start = 0;
  while (start < bytes_.size()) {
    size_t end = bytes_.find('\n', start);
    const size_t next = end == std::string::npos ? bytes_.size() : end + 1;
    if (end == std::string::npos) end = bytes_.size();
    if (end > start && bytes_[end - 1] == '\r') --end;
    lines_.push_back({start, end - start});
    start = next;
  }
  for (int i = 0; i < LineCount(); ++i) {
    std::string line = Line(i);
    if (line.starts_with("[$")) break;
    if (line.find("[$") != std::string::npos) continue;
    index_.emplace_back(bytes_, lines_[i].start, lines_[i].length);
    const size_t at = line.find('@');
    if (at != std::string::npos) first_entry_.try_emplace(line.substr(0, at), SectionCount() - 1);
    entries_.push_back(std::move(line));
  }
  open_ = true;
  return true;
}

void TMultiFile::Close() {
  file_name_.clear();
  error_.clear();
  open_ = false;
  bytes_.clear();
  lines_.clear();
  index_.clear();
  entries_.clear();
  first_entry_.clear();
  line_no_ = -1;
  last_line_ = -1;
}

std::string TMultiFile::Line(int i) const {
  const Span& s = lines_[i];
  return platform::DecodeFileText(UnscrambleText(std::string_view(bytes_).substr(s.start, s.length)));
}

std::string TMultiFile::SectionName(int i) const {
  if (i < 0 || i >= SectionCount()) return {};
  return entries_[i].substr(0, entries_[i].find('@'));
}

bool TMultiFile::OpenSection(std::string_view name) {
  line_no_ = -1;
  last_line_ = -1;
  // An entry begins with name + "@" exactly when its text before the first "@" is the name,
  // unless the name holds an "@" itself.
  int found = -1;
  if (name.find('@') == std::string_view::npos) {
    const auto it = first_entry_.find(std::string(name));
    if (it != first_entry_.end()) found = it->second;
  } else {
    const std::string prefix = std::string(name) + "@";
    for (int i = 0; i < SectionCount() && found < 0; ++i)
      if (entries_[i].starts_with(prefix)) found = i;
  }
  if (found < 0) return false;
  const std::string& entry = entries_[found];
  const CharSet at("@");
  int32_t first = 0;
  int32_t last = 0;
  if (WordCount(entry, at) < 3 || !ShortToInt(TrimShort(ExtractWord(2, entry, at)), first) ||
      !ShortToInt(TrimShort(ExtractWord(3, entry, at)), last))
    return false;
  if (first < 0 || first > last || last > LineCount()) return false;
  line_no_ = first;
  last_line_ = last;
  return true;
}

bool TMultiFile::ReadLine(std::string& line) {
  line.clear();
  if (line_no_ < 0 || line_no_ >= LineCount()) return false;
  line = Line(line_no_++);
  return true;
}

bool TMultiFile::ReadShortLine(std::string& line, size_t max_chars) {
  const bool ok = ReadLine(line);
  line = std::string(platform::Utf8Prefix(line, max_chars));
  return ok;
}

}  // namespace foundation
