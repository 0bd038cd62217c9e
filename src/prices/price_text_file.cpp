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
  buffer_.reserve(1 << 16);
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
  buffer_pos_ = 0;
  next_line_ = 0;
  at_end_ = error_ = in_memory_ = false;
}

bool PriceTextLines::Fill() {
  if (at_end_ || !file_) return false;
  buffer_.resize(1 << 16);
  const size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  buffer_.resize(n);
  buffer_pos_ = 0;
  if (n == 0) {
    at_end_ = true;
    error_ = std::ferror(file_) != 0;
  }
  return n > 0;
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

}  // namespace

bool PriceTextLines::ReadLine(std::string& Line, bool& Last) {
  Line.clear();
  if (buffer_pos_ >= buffer_.size() && !Fill()) return false;
  {
    // Nearly every line of a price file: whole in the buffer, plain ASCII, short, no CR but
    // the one before its LF.
    const char* begin = buffer_.data() + buffer_pos_;
    const char* end = buffer_.data() + buffer_.size();
    const char* newline = static_cast<const char*>(std::memchr(begin, '\n', end - begin));
    if (newline) {
      const char* stop = newline > begin && newline[-1] == '\r' ? newline - 1 : newline;
      const size_t length = static_cast<size_t>(stop - begin);
      if (length <= MaxPriceLineChars && !std::memchr(begin, '\r', length) &&
          PlainAscii(begin, length)) {
        Line.assign(begin, length);
        buffer_pos_ = static_cast<size_t>(newline + 1 - buffer_.data());
        Last = buffer_pos_ >= buffer_.size() && !Fill();
        return true;
      }
    }
  }
  bool ended = false;
  const size_t keep = MaxPriceLineChars * 4;  // bytes, enough for the characters kept
  while (!ended) {
    if (buffer_pos_ >= buffer_.size() && !Fill()) break;
    const char* begin = buffer_.data() + buffer_pos_;
    const char* end = buffer_.data() + buffer_.size();
    const char* newline = static_cast<const char*>(std::memchr(begin, '\n', end - begin));
    ended = newline != nullptr;
    if (ended) end = newline;
    // The pieces between CR characters.
    for (const char* p = begin; p < end && Line.size() < keep;) {
      const char* cr = static_cast<const char*>(std::memchr(p, '\r', end - p));
      const char* stop = cr ? cr : end;
      Line.append(p, std::min<size_t>(stop - p, keep - Line.size()));
      p = stop + 1;
    }
    buffer_pos_ = (ended ? newline + 1 : end) - buffer_.data();
  }
  const bool ascii = std::all_of(Line.begin(), Line.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    if (Line.size() > MaxPriceLineChars) Line.resize(MaxPriceLineChars);
  } else {
    Line = std::string(platform::Utf8Prefix(platform::DecodeFileText(Line), MaxPriceLineChars));
  }
  Last = buffer_pos_ >= buffer_.size() && !Fill();
  return true;
}

void PriceTextLines::CloseFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace prices
