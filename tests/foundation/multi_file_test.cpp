#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/line_reader.h"
#include "foundation/multi_file.h"
#include "foundation/scramble.h"
#include "support/test_support.h"

using namespace foundation;
using testing_support::TestDataPath;
using testing_support::WriteHomeFile;

namespace {

// A sectioned file from plain lines: each line scrambled on its own, CR LF between lines.
std::string MultiFileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += ScrambleText(line) + "\r\n";
  return bytes;
}

std::vector<std::string> ReadSection(TMultiFile& f, const std::string& name) {
  std::vector<std::string> lines;
  if (!f.OpenSection(name)) return lines;
  std::string line;
  while (!f.SectionEnd() && f.ReadLine(line)) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(Scramble, ReversibleAndKeepsControlCharacters) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string scrambled = ScrambleText(all);
  EXPECT_NE(scrambled, all);
  EXPECT_EQ(UnscrambleText(scrambled), all);
  for (int b = 0; b < 0x20; ++b) EXPECT_EQ(scrambled[b], all[b]);
  EXPECT_EQ(scrambled.find_first_of("\r\n", 0x20), std::string::npos);
  // Equal characters at different places look different; positions can start anywhere.
  const std::string aaa = ScrambleText("aaa");
  EXPECT_NE(aaa[0], aaa[1]);
  EXPECT_EQ(UnscrambleText(ScrambleText("text", 1000), 1000), "text");
}

// The stored fixture pins the on-disk scheme: it was written by a separate implementation.
TEST(TMultiFile, ReadsTheStoredFixture) {
  TMultiFile f;
  ASSERT_TRUE(f.Open(TestDataPath("foundation/multi_file/towns_sample.nd")));
  EXPECT_EQ(f.LineCount(), 13);
  // The line with "[$" inside is not an entry; the line starting with "[$" ends the index.
  ASSERT_EQ(f.SectionCount(), 5);
  EXPECT_EQ(f.SectionName(0), "A");
  EXPECT_EQ(f.SectionName(1), "Б");
  EXPECT_EQ(f.SectionName(4), "E");
  EXPECT_EQ(f.SectionName(5), "");
  EXPECT_EQ(f.LineNo(), -1);

  EXPECT_EQ(ReadSection(f, "A"), (std::vector<std::string>{"[$COUNTRY=Россия]", "Московская область",
                                                           "Москва@55.4500N@37.3700E"}));
  EXPECT_EQ(f.LineNo(), 10);
  EXPECT_EQ(ReadSection(f, "Б"), (std::vector<std::string>{"[$TIME]", "Тверь", "last line"}));
  std::string line;
  EXPECT_FALSE(f.ReadLine(line));  // past the end of the file
}

TEST(TMultiFile, BadOrUnknownSectionsAreEmpty) {
  TMultiFile f;
  ASSERT_TRUE(f.Open(TestDataPath("foundation/multi_file/towns_sample.nd")));
  // C points past the end, D has no number, E ends before it starts, Z does not exist,
  // and "" must not match the first entry.
  for (const char* name : {"C", "D", "E", "Z", "", "Б@"}) {
    EXPECT_FALSE(f.OpenSection(name)) << name;
    EXPECT_TRUE(f.SectionEnd()) << name;
    std::string line = "x";
    EXPECT_FALSE(f.ReadLine(line)) << name;
    EXPECT_EQ(line, "");
  }
  EXPECT_TRUE(f.OpenSection("A"));  // still usable
}

TEST(TMultiFile, SectionOfThreeLinesThenEnd) {
  const std::string path = WriteHomeFile(
      "towns.nd", MultiFileBytes({"A@5@8", "B@8@9", "[$", "skip 3", "skip 4", "one", "two",
                                  "three", "Ўзбекистон"}));
  TMultiFile f;
  ASSERT_TRUE(f.Open(path));
  ASSERT_TRUE(f.OpenSection("A"));
  EXPECT_EQ(f.LineNo(), 5);
  EXPECT_EQ(f.LastLine(), 8);
  std::string line;
  int count = 0;
  while (!f.SectionEnd()) {
    ASSERT_TRUE(f.ReadLine(line));
    ++count;
  }
  EXPECT_EQ(count, 3);
  EXPECT_EQ(line, "three");
  ASSERT_TRUE(f.OpenSection("B"));
  ASSERT_TRUE(f.ReadShortLine(line, 3));
  EXPECT_EQ(line, "Ўзб");  // UTF-8 lines are read too, cut by characters
  EXPECT_TRUE(f.SectionEnd());
}

TEST(TMultiFile, EverySectionOfALargeIndexOpens) {
  // 3,000 sections of two lines, then a repeated name (the first entry wins) and a name that is
  // the start of others.
  constexpr int kSections = 3000;
  std::vector<std::string> lines;
  const int first = kSections + 3;
  for (int i = 0; i < kSections; ++i)
    lines.push_back("Town" + std::to_string(i) + "@" + std::to_string(first + 2 * i) + "@" +
                    std::to_string(first + 2 * i + 2));
  lines.push_back("Town7@" + std::to_string(first) + "@" + std::to_string(first + 1));
  lines.push_back("Town@bad@entry");
  lines.push_back("[$");
  for (int i = 0; i < kSections; ++i) {
    lines.push_back("street " + std::to_string(i));
    lines.push_back("square " + std::to_string(i));
  }
  TMultiFile f;
  ASSERT_TRUE(f.Open(WriteHomeFile("large.nd", MultiFileBytes(lines))));
  ASSERT_EQ(f.SectionCount(), kSections + 2);
  for (int i = kSections - 1; i >= 0; --i) {
    const std::string n = std::to_string(i);
    ASSERT_EQ(ReadSection(f, "Town" + n), (std::vector<std::string>{"street " + n, "square " + n}))
        << i;
  }
  EXPECT_EQ(f.SectionName(kSections), "Town7");
  EXPECT_FALSE(f.OpenSection("Town"));  // its entry has no line numbers
  EXPECT_FALSE(f.OpenSection("Tow"));
  EXPECT_FALSE(f.OpenSection("Town1@"));
}

TEST(TMultiFile, AMissingFileIsReported) {
  TMultiFile f;
  EXPECT_FALSE(f.Open(testing_support::TestHome() + "no such file.nd"));
  EXPECT_FALSE(f.IsOpen());
  EXPECT_FALSE(f.LastError().empty());
  EXPECT_EQ(f.SectionCount(), 0);
  EXPECT_FALSE(f.OpenSection("A"));
}

TEST(LineReader, LineEndsAndLimits) {
  const std::string path = WriteHomeFile(
      "lines.txt", std::string("first\r\nsec\rond\n\n") + "\xCC\xEE\xF1\xEA\xE2\xE0 long line\n" +
                       "Юпитер\n" + "no newline");
  LineStreamReader r;
  ASSERT_TRUE(LineStreamOpen(r, path));
  std::vector<std::string> lines;
  std::string line;
  while (!LineStreamEof(r)) {
    ASSERT_TRUE(LineStreamReadLn(r, line, 8));
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "Москва l", "Юпитер",
                                             "no newli"}));
  EXPECT_FALSE(LineStreamReadLn(r, line, 8));
  EXPECT_EQ(line, "");
  LineStreamClose(r);
  EXPECT_TRUE(LineStreamEof(r));
  EXPECT_FALSE(LineStreamOpen(r, testing_support::TestHome() + "missing.txt"));
}

TEST(LineReader, ACutUtf8LineStaysUtf8) {
  std::string longline;
  for (int i = 0; i < 50; ++i) longline += "€";  // three bytes each
  const std::string path = WriteHomeFile("utf8.txt", longline + "\nnext\n");
  LineStreamReader r;
  ASSERT_TRUE(LineStreamOpen(r, path));
  std::string line;
  ASSERT_TRUE(LineStreamReadLn(r, line, 5));
  EXPECT_EQ(line, "€€€€€");
  ASSERT_TRUE(LineStreamReadLn(r, line, 5));
  EXPECT_EQ(line, "next");
  EXPECT_TRUE(LineStreamEof(r));
  LineStreamClose(r);
}
