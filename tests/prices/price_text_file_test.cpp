// The lines of a price text file, as the line-by-line readers (Next) and the loaders (NextRaw
// with CleanLine) take them: both give the same lines, and the last one is told, wherever a
// line falls against the blocks the file is read in.

#include "prices/price_text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace {

using prices::MaxPriceLineChars;
using prices::PriceTextLines;

struct Line {
  std::string text;
  bool last;
  bool operator==(const Line&) const = default;
};

// "" when both are the same, else where they part.
std::string Difference(const std::vector<Line>& Got, const std::vector<Line>& Want) {
  for (size_t k = 0; k < std::min(Got.size(), Want.size()); ++k)
    if (!(Got[k] == Want[k]))
      return "line " + std::to_string(k) + ": \"" + Got[k].text.substr(0, 60) + "\" last " +
             std::to_string(Got[k].last) + ", wanted \"" + Want[k].text.substr(0, 60) +
             "\" last " + std::to_string(Want[k].last);
  if (Got.size() != Want.size())
    return std::to_string(Got.size()) + " lines, wanted " + std::to_string(Want.size());
  return "";
}

std::vector<Line> ByNext(const std::string& Path, bool Reverse = false) {
  PriceTextLines file;
  EXPECT_EQ(file.Open(Path, Reverse), 0);
  std::vector<Line> lines;
  std::string text;
  bool last = false;
  while (file.Next(text, last)) lines.push_back({text, last});
  EXPECT_FALSE(file.Failed());
  return lines;
}

std::vector<Line> ByBlocks(const std::string& Path, size_t Max, bool Reverse = false) {
  PriceTextLines file;
  EXPECT_EQ(file.Open(Path, Reverse), 0);
  std::vector<Line> lines;
  std::vector<std::string_view> raws;
  bool last = false;
  while (!last && file.NextRaw(raws, Max, last)) {
    EXPECT_LE(raws.size(), Max);
    for (size_t k = 0; k < raws.size(); ++k) {
      std::string text;
      PriceTextLines::CleanLine(raws[k], text);
      lines.push_back({text, last && k + 1 == raws.size()});
    }
  }
  std::string text;
  EXPECT_FALSE(file.Next(text, last));
  return lines;
}

// What a line of plain ASCII becomes: CRs dropped, at most MaxPriceLineChars characters.
std::vector<Line> Expected(const std::string& Text) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find('\n', start);
    if (end == std::string::npos) end = Text.size();
    std::string line;
    for (size_t k = start; k < end; ++k)
      if (Text[k] != '\r') line += Text[k];
    if (line.size() > MaxPriceLineChars) line.resize(MaxPriceLineChars);
    lines.push_back({line, false});
    start = end + 1;
  }
  if (!lines.empty()) lines.back().last = true;
  return lines;
}

std::string Lines(size_t Count, size_t Width, const char* End) {
  std::string text;
  for (size_t k = 0; k < Count; ++k) {
    std::string line = std::to_string(k);
    line.resize(Width, 'x');
    text += line + End;
  }
  return text;
}

TEST(PriceTextLines, BothReadersGiveTheLinesAndTellTheLastWhereverTheBlocksEnd) {
  constexpr size_t kBlock = prices::PriceTextBlockBytes;
  const std::string huge(kBlock + 17, '7');
  std::string crs;
  for (size_t k = 0; k < kBlock + 1000; ++k) crs += k % 3 ? 'a' : '\r';
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"one line without LF", "01.02.2003 1 2 3 4"},
      {"CRLF lines across blocks", Lines(110000, 40, "\r\n")},
      {"LF lines, the file a whole block", Lines(kBlock / 64, 63, "\n")},
      {"the last line without LF", Lines(30000, 50, "\n") + "tail"},
      {"empty lines and a lone CR", "\n\n\r\n a\rb \n\n"},
      {"a line longer than a block", "first\n" + huge + "\r\nafter\n"},
      {"a long line of CRs at the end", Lines(20000, 52, "\n") + crs},
      {"a long line between block ends", Lines(kBlock / 128 - 3, 127, "\n") + huge + "\nz"},
  };
  for (const auto& [name, text] : cases) {
    const std::string path = testing_support::WriteHomeFile("lines.txt", text);
    const std::vector<Line> expected = Expected(text);
    EXPECT_EQ(Difference(ByNext(path), expected), "") << name;
    for (const size_t max : {size_t{1}, size_t{7}, size_t{1} << 15})
      EXPECT_EQ(Difference(ByBlocks(path, max), expected), "") << name << ", blocks of " << max;
    std::vector<Line> reversed(expected.rbegin(), expected.rend());
    for (size_t k = 0; k < reversed.size(); ++k) reversed[k].last = k + 1 == reversed.size();
    EXPECT_EQ(Difference(ByNext(path, true), reversed), "") << name;
    EXPECT_EQ(Difference(ByBlocks(path, 1 << 15, true), reversed), "") << name;
  }
}

TEST(PriceTextLines, LinesOutsideAsciiAreTheSameFromBothReaders) {
  // Windows-1251 and UTF-8 lines, one of them longer than a line keeps.
  const std::string cp1251 = "\xcf\xf0\xe8\xe2\xe5\xf2 1 2 3";
  const std::string utf8 = "\xd0\x9f\xd1\x80\xd0\xb8 1 2";
  std::string longUtf8;
  for (int k = 0; k < 400; ++k) longUtf8 += "\xd0\xaf";
  const std::string text = cp1251 + "\r\n" + utf8 + "\n" + longUtf8 + "\r\n" + "plain\n";
  const std::string path = testing_support::WriteHomeFile("cyrillic.txt", text);
  const std::vector<Line> lines = ByNext(path);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 1 2 3");
  EXPECT_EQ(lines[1].text, utf8);
  EXPECT_EQ(lines[2].text.size(), 2 * MaxPriceLineChars);
  EXPECT_EQ(Difference({lines[3]}, {{"plain", true}}), "");
  EXPECT_EQ(Difference(ByBlocks(path, 3), lines), "");
}

}  // namespace
