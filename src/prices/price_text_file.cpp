#include "prices/price_text_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/path_resolver.h"
#include "prices/price_series.h"

namespace prices {
namespace {

std::FILE* OpenForReading(const std::string& Path) { return std::fopen(Path.c_str(), "rb"); }
TextFileOpen g_open = OpenForReading;

}  // namespace

TextFileOpen SetTextFileOpen(TextFileOpen Open) {
  const TextFileOpen previous = g_open;
  g_open = Open ? Open : OpenForReading;
  return previous;
}

foundation::Outcome TextFileOutcome(int Code, const std::string& FileName) {
  switch (Code) {
    case LoadOk: return foundation::Outcome::Ok();
    case LoadFileMissing:
      return foundation::Outcome::Fail(Code, "Файл " + FileName + " не найден");
    default: return foundation::Outcome::Fail(LoadReadError, "Ошибка чтения файла " + FileName);
  }
}

int PriceTextLines::Open(const std::string& FileName, bool Reverse) {
  Close();
  std::error_code ec;
  path_ = platform::ResolvePath(FileName);
  if (!std::filesystem::is_regular_file(path_, ec)) return LoadFileMissing;
  file_ = g_open(path_);
  if (!file_) return LoadReadError;
  // A block of the file's size when it is smaller (a short file needs no 4 MB).
  const auto bytes = static_cast<size_t>(std::filesystem::file_size(path_, ec));
  buffer_.resize(ec ? PriceTextBlockBytes
                    : std::clamp<size_t>(bytes + 1, 4096, PriceTextBlockBytes));
  if (!Reverse) return LoadOk;
  std::string line;
  bool last = false;
  while (ReadLine(line, last)) lines_.push_back(line);
  CloseFile();
  if (error_) return LoadReadError;
  std::reverse(lines_.begin(), lines_.end());
  in_memory_ = true;
  return LoadOk;
}

size_t PriceTextLines::LinesHint() const {
  if (in_memory_) return lines_.size();
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path_, ec);
  return ec ? 0 : static_cast<size_t>(bytes / 8 + 1);
}

bool PriceTextLines::Next(std::string& Line, bool& Last) {
  if (!in_memory_) return ReadLine(Line, Last);
  if (next_line_ >= lines_.size()) return false;
  Line = std::move(lines_[next_line_++]);
  Last = next_line_ >= lines_.size();
  return true;
}

void PriceTextLines::Close() {
  CloseFile();
  lines_.clear();
  buffer_.clear();
  carried_.clear();
  buffer_pos_ = buffer_end_ = 0;
  next_line_ = 0;
  at_end_ = error_ = in_memory_ = false;
}

bool PriceTextLines::Fill() {
  if (at_end_ || !file_) return false;
  // The bytes not yet taken go to the front, the file's next bytes after them.
  const size_t kept = buffer_end_ - buffer_pos_;
  if (kept > 0 && buffer_pos_ > 0) std::memmove(buffer_.data(), buffer_.data() + buffer_pos_, kept);
  buffer_pos_ = 0;
  buffer_end_ = kept;
  const size_t wanted = buffer_.size() - kept;
  if (wanted == 0) return false;
  const size_t n = std::fread(buffer_.data() + kept, 1, wanted, file_);
  buffer_end_ += n;
  if (n < wanted) {
    at_end_ = true;
    error_ = std::ferror(file_) != 0;
  }
  return n > 0;
}

bool PriceTextLines::NothingAfterBuffer() {
  if (at_end_ || !file_) return true;
  const int c = std::fgetc(file_);
  if (c != EOF) {
    std::ungetc(c, file_);
    return false;
  }
  at_end_ = true;
  error_ = std::ferror(file_) != 0;
  return true;
}

namespace {

// No byte of the text is above 127, eight at a time.
bool PlainAscii(const char* Text, size_t Size) {
  size_t i = 0;
  uint64_t high = 0;
  for (; i + 8 <= Size; i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, Text + i, 8);
    high |= w;
  }
  for (; i < Size; ++i) high |= static_cast<unsigned char>(Text[i]);
  return (high & 0x8080808080808080ULL) == 0;
}

// A line keeps this many bytes without its CR characters, enough for the characters it keeps.
constexpr size_t kKeptBytes = MaxPriceLineChars * 4;

// The bytes of Raw that hold its first kKeptBytes bytes other than CR (all of it when fewer).
size_t KeptPrefix(std::string_view Raw) {
  if (Raw.size() <= kKeptBytes) return Raw.size();
  size_t kept = 0, k = 0;
  for (; k < Raw.size() && kept < kKeptBytes; ++k)
    if (Raw[k] != '\r') ++kept;
  return k;
}

}  // namespace

void PriceTextLines::CleanLine(std::string_view Raw, std::string& Line) {
  // Nearly every line of a price file: plain ASCII, short, no CR but the one before its LF.
  if (!Raw.empty() && Raw.back() == '\r') Raw.remove_suffix(1);
  if (Raw.size() <= MaxPriceLineChars && Raw.find('\r') == std::string_view::npos &&
      PlainAscii(Raw.data(), Raw.size())) {
    Line.assign(Raw);
    return;
  }
  Line.clear();
  // The pieces between CR characters.
  for (size_t p = 0; p < Raw.size() && Line.size() < kKeptBytes;) {
    const size_t cr = std::min(Raw.find('\r', p), Raw.size());
    Line.append(Raw.substr(p, std::min(cr - p, kKeptBytes - Line.size())));
    p = cr + 1;
  }
  const bool ascii = std::all_of(Line.begin(), Line.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    if (Line.size() > MaxPriceLineChars) Line.resize(MaxPriceLineChars);
  } else {
    Line = std::string(platform::Utf8Prefix(platform::DecodeFileText(Line), MaxPriceLineChars));
  }
}

bool PriceTextLines::WholeLine(std::string_view& Raw) {
  const char* begin = buffer_.data() + buffer_pos_;
  const char* end = buffer_.data() + buffer_end_;
  const char* newline = static_cast<const char*>(std::memchr(begin, '\n', end - begin));
  if (!newline) {
    // The file's last line, without an LF after it.
    if (begin == end || !at_end_) return false;
    newline = end;
  }
  Raw = std::string_view(begin, static_cast<size_t>(newline - begin));
  buffer_pos_ = std::min(buffer_end_, static_cast<size_t>(newline + 1 - buffer_.data()));
  return true;
}

bool PriceTextLines::RawLine(std::string_view& Raw, bool& Last) {
  if (!WholeLine(Raw)) {
    if (!Fill() && buffer_pos_ >= buffer_end_) return false;
    if (!WholeLine(Raw)) {
      // A line longer than the block: what a line keeps of it, the rest passed over.
      carried_.assign(buffer_.data() + buffer_pos_, buffer_end_ - buffer_pos_);
      carried_.resize(KeptPrefix(carried_));
      buffer_pos_ = buffer_end_;
      while (Fill()) {
        const char* begin = buffer_.data();
        const char* newline =
            static_cast<const char*>(std::memchr(begin, '\n', buffer_end_));
        buffer_pos_ = newline ? static_cast<size_t>(newline + 1 - begin) : buffer_end_;
        if (newline) break;
      }
      Raw = carried_;
    }
  }
  Last = buffer_pos_ >= buffer_end_ && NothingAfterBuffer();
  return true;
}

bool PriceTextLines::NextRaw(std::vector<std::string_view>& Lines, size_t Max, bool& Last) {
  Lines.clear();
  Last = false;
  if (in_memory_) {
    while (Lines.size() < Max && next_line_ < lines_.size()) Lines.push_back(lines_[next_line_++]);
    Last = next_line_ >= lines_.size();
    return !Lines.empty();
  }
  // The lines whole in the block as read now; a line longer than the block comes alone.
  Fill();
  std::string_view raw;
  while (Lines.size() < Max && WholeLine(raw)) Lines.push_back(raw);
  if (Lines.empty()) {
    if (!RawLine(raw, Last)) return false;
    Lines.push_back(raw);
    return true;
  }
  Last = buffer_pos_ >= buffer_end_ && NothingAfterBuffer();
  return true;
}

bool PriceTextLines::ReadLine(std::string& Line, bool& Last) {
  std::string_view raw;
  if (!RawLine(raw, Last)) return false;
  CleanLine(raw, Line);
  return true;
}

void PriceTextLines::CloseFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace prices
