#pragma once
// A byte-wise line reader on a file: a line ends at LF; CR characters are dropped wherever they
// stand (a lone CR does not end a line). Lines come back as UTF-8 (DecodeFileText of the line:
// Windows-1251, or UTF-8 when the line is valid UTF-8).

#include <cstdint>
#include <cstdio>
#include <string>

namespace foundation {

struct LineStreamReader {
  LineStreamReader() = default;
  LineStreamReader(const LineStreamReader&) = delete;  // one owner of the open file
  LineStreamReader& operator=(const LineStreamReader&) = delete;
  ~LineStreamReader();

  std::FILE* Stream = nullptr;
  int64_t Size = 0;      // bytes of the file
  int64_t Position = 0;  // bytes consumed
  // Read-ahead buffer.
  std::string Buffer;
  size_t BufferPos = 0;
};

// Opens the file (through the path resolver) for reading; false when it cannot be opened.
bool LineStreamOpen(LineStreamReader& reader, const std::string& file_name);
// The next line, at most max_chars characters (the rest of a longer line is dropped). Reading
// stops after an LF or at the end of the file; at the end it gives "" and false.
bool LineStreamReadLn(LineStreamReader& reader, std::string& dest, size_t max_chars);
// Every byte has been read.
inline bool LineStreamEof(const LineStreamReader& reader) {
  return reader.Stream == nullptr || reader.Position >= reader.Size;
}
// Closes the file (also done when the reader goes away).
void LineStreamClose(LineStreamReader& reader);

}  // namespace foundation
