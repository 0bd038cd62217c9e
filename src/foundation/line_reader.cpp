#include "foundation/line_reader.h"

#include "platform/codepage.h"
#include "platform/path_resolver.h"

namespace foundation {

bool LineStreamOpen(LineStreamReader& reader, const std::string& file_name) {
  LineStreamClose(reader);
  std::FILE* f = std::fopen(platform::ResolvePath(file_name).c_str(), "rb");
  if (!f) return false;
  if (std::fseek(f, 0, SEEK_END) != 0) {
    std::fclose(f);
    return false;
  }
  const long size = std::ftell(f);
  std::rewind(f);
  if (size < 0) {
    std::fclose(f);
    return false;
  }
  reader.Stream = f;
  reader.Size = size;
  reader.Position = 0;
  return true;
}

bool LineStreamReadLn(LineStreamReader& reader, std::string& dest, size_t max_chars) {
  dest.clear();
  if (LineStreamEof(reader)) return false;
  std::string bytes;
  // Bytes are kept up to max_chars characters of at most four bytes; the exact cut follows below.
  const size_t keep = max_chars * 4;
  bool truncated = false;
  while (reader.Position < reader.Size) {
    if (reader.BufferPos >= reader.Buffer.size()) {
      reader.Buffer.resize(1 << 16);
      const size_t n = std::fread(reader.Buffer.data(), 1, reader.Buffer.size(), reader.Stream);
      reader.Buffer.resize(n);
      reader.BufferPos = 0;
      if (n == 0) {  // the file shrank under us
        reader.Size = reader.Position;
        break;
      }
    }
    const char c = reader.Buffer[reader.BufferPos++];
    ++reader.Position;
    if (c == '\n') break;
    if (c == '\r') continue;
    if (bytes.size() < keep)
      bytes += c;
    else
      truncated = true;
  }
  if (truncated) {
    // Drop a UTF-8 sequence cut in two, so that a UTF-8 line still reads as UTF-8. (For a
    // Windows-1251 line this loses bytes far beyond the max_chars kept.)
    for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
      const auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
      if ((b & 0xC0) == 0x80) continue;
      const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      if (length > back) bytes.resize(bytes.size() - back);
      break;
    }
  }
  dest = std::string(platform::Utf8Prefix(platform::DecodeFileText(bytes), max_chars));
  return true;
}

void LineStreamClose(LineStreamReader& reader) {
  if (reader.Stream) std::fclose(reader.Stream);
  reader.Stream = nullptr;
  reader.Size = 0;
  reader.Position = 0;
  reader.Buffer.clear();
  reader.BufferPos = 0;
}

LineStreamReader::~LineStreamReader() { LineStreamClose(*this); }

}  // namespace foundation
