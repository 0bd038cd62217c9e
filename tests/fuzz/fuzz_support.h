#pragma once
// What every fuzz harness shares: a program environment without a screen and with its own
// program folder, input written to a file for the readers that take file names, and the check
// that stops the run when a reader breaks a promise (a round trip that does not come back the
// same).
//
// A harness defines LLVMFuzzerTestOneInput, calls FuzzSetUp() first when it touches files, and
// skips inputs beyond a few kilobytes so that no run spends its time on one huge file.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_support {

// Once per process: the offscreen Qt application and a fresh program folder (QUARVEL_HOME, in
// $TMPDIR, removed at exit).
void FuzzSetUp();

// The program folder of this process, with a trailing "/".
const std::string& Home();
// Writes the bytes to Name in the program folder and returns the full path.
std::string WriteFile(const std::string& name, std::string_view bytes);
// The bytes of a file ("" when it cannot be read).
std::string ReadFile(const std::string& path);
// Removes a file of the program folder when it exists.
void RemoveFile(const std::string& name);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The text's lines split at LF, when every line is plain printable text (tabs allowed) of at
// most MaxLineChars characters, which the price readers keep whole; empty otherwise.
inline std::vector<std::string> PlainLinesOf(std::string_view text,
                                             size_t MaxLineChars = std::string_view::npos) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (line.size() > MaxLineChars) return {};
    for (char c : line)
      if (c != '\t' && (c < 0x20 || c > 0x7e)) return {};
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

// A text as the ini layer stores it in a value: each CR becomes a blank.
inline std::string AsStored(std::string text) {
  for (char& c : text)
    if (c == '\r') c = ' ';
  return text;
}

// Stops the run with the message: the fuzzer keeps the input as a crash.
[[noreturn]] void Fail(std::string_view what);
// Fail(What) when Condition is false.
inline void Check(bool condition, std::string_view what) {
  if (!condition) Fail(what);
}
// The text with every byte outside printable ASCII as \xNN, for messages.
std::string Escaped(std::string_view text);

}  // namespace fuzz_support
