// The sectioned file (the town atlas): the input is the file's text before scrambling, so the
// fuzzer works on index lines and sections directly; every line is scrambled as stored.

#include "foundation/multi_file.h"
#include "foundation/scramble.h"
#include "fuzz_support.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 20000) return 0;
  const std::string_view plain = fuzz_support::AsText(data, size);
  std::string stored;
  for (size_t start = 0; start <= plain.size();) {
    size_t end = plain.find('\n', start);
    if (end == std::string_view::npos) end = plain.size();
    stored += foundation::ScrambleText(plain.substr(start, end - start));
    if (end < plain.size()) stored += '\n';
    start = end + 1;
  }
  const std::string path = fuzz_support::WriteFile("atlas.nd", stored);

  foundation::TMultiFile f;
  if (!f.Open(path)) return 0;
  std::string line;
  for (int i = 0; i <= f.SectionCount(); ++i) {
    const bool opened = f.OpenSection(f.SectionName(i));
    int read = 0;
    while (!f.SectionEnd() && f.ReadLine(line)) {
      Check(opened, "a section that did not open gives lines");
      Check(++read <= f.LineCount(), "a section gives more lines than the file has");
    }
    if (opened) f.ReadShortLine(line, 3);
  }
  // Names that are not whole entries.
  f.OpenSection(std::string_view(plain).substr(0, std::min<size_t>(plain.size(), 8)));
  while (!f.SectionEnd() && f.ReadLine(line)) {
  }
  f.OpenSection("");
  f.ReadLine(line);
  return 0;
}
