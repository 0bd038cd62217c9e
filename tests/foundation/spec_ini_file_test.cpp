/*
 * Exercises the settings file class from reading through editing to saving. An object loads the
 * file when it is made, edits change its lines in memory, and UpdateFile writes them out; without
 * that call the changes are lost. Most tests therefore write in one block and read with a second
 * object, or compare the bytes on disk. Comments, odd lines, order and spelling must survive every
 * edit, and names that could not be found again are refused. The last tests store window controls
 * under their object names and restore them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/missing_value.h"
#include "foundation/spec_ini_file.h"
#include "foundation/time_scale.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/ini_controls.h"
#include "platform/codepage.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

using namespace foundation;
using testing_support::ReadFileBytes;
using testing_support::TestDataPath;
using testing_support::TestHome;
using testing_support::WriteHomeFile;

namespace {

const std::string kFixture = "foundation/ini/stored_layout.ini";

// A settings file in the test's program folder holding the given text.
std::string HomeIni(const std::string& text, const std::string& name = "settings.ini") {
  return WriteHomeFile(name, text);
}

// Tests that write work on this copy, so the shared fixture keeps its contents.
std::string CopyOfFixture() { return HomeIni(ReadFileBytes(TestDataPath(kFixture)), "Ini/layout.ini"); }

// Replaces the first match only. A text that is not found fails the test and leaves the input as
// it was, so an expectation cannot silently stay unedited.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto pos = text.find(from);
  EXPECT_NE(pos, std::string::npos) << from;
  if (pos != std::string::npos) text.replace(pos, from.size(), to);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A hand-made file in the stored layout (Windows-1251, "," decimals, "*" sets, ";" arrays)

TEST(SpecIniFile, HandMadeFileReadsAsStored) {
  const TSpecIniFile ini(TestDataPath(kFixture));

  EXPECT_EQ(ini.ReadInteger("OTIONS", "Orb_Optimization_Step_Recalcualte_LR_After_Global_Step", 0), 1);
  EXPECT_EQ(ini.ReadInteger("otions", "scale_font_to", 0), 100);  // names without regard to case
  // ReadReal hands back the value both through x and as its result, with the default last.
  double x;
  EXPECT_DOUBLE_EQ(ini.ReadReal("OTIONS", "OrbFifure_DefaultExpCoof", x, 0), 2.7);
  EXPECT_DOUBLE_EQ(ini.ReadReal("OTIONS", "Location_Lat", x, 0), 55.45);
  EXPECT_EQ(ini.ReadString("OTIONS", "Location_Place", ""), "Москва");
  // A section repeated further down the file is searched too.
  EXPECT_EQ(ini.ReadInteger("OTIONS", "Second_Part", 0), 7);

  ObjectSet s;
  ini.ReadSet("Objects", "UsedObjects", s, {});
  EXPECT_EQ(s, ObjectSet::Range(0, 9) | ObjectSet{30});
  // The stored empty set wins over the default {1, 2}; the default is for a key without a value.
  ini.ReadSet("Objects", "EmptySet", s, {1, 2});
  EXPECT_TRUE(s.IsEmpty());
  ini.ReadSet("Objects", "AspectSet", s, {});
  EXPECT_EQ(s, (ObjectSet{1, 5}));

  std::array<double, 3> reals{};
  // The defaults of 9 make sure that the 0 in the middle was really read.
  ini.ReadReals("Objects", "Weights", reals, std::array<double, 3>{9, 9, 9});
  EXPECT_EQ(reals, (std::array<double, 3>{1.5, 0, 2.25}));
  std::array<double, 2> angles{};
  ini.ReadReals("Objects", "Angles", angles, std::array<double, 2>{});
  EXPECT_DOUBLE_EQ(angles[0], 10.3045);
  EXPECT_DOUBLE_EQ(angles[1], -74.0023);
  std::array<int32_t, 3> counts{};
  ini.ReadInts("Objects", "Counts", counts, std::array<int32_t, 3>{});
  EXPECT_EQ(counts, (std::array<int32_t, 3>{3, 0, -1}));

  EXPECT_EQ(ini.ReadString("Objects", "Style", ""), "ZOD_1\x01Москва\x01\x02tail");
  EXPECT_EQ(ini.ReadString("раздел событий", "ИМЯ", ""), "Новолуние");
  // A line without "=" is no key, so asking for its text gives the default, and the key list below
  // leaves it out.
  EXPECT_EQ(ini.ReadString("Objects", "odd line without equals", "none"), "none");

  std::vector<std::string> names;
  ini.ReadSections(names);
  // A repeated section is listed once for each header, in its own spelling, although lookups treat
  // the two as one.
  EXPECT_EQ(names, (std::vector<std::string>{"OTIONS", "Objects", "Раздел Событий", "otions"}));
  std::vector<std::string> keys;
  ini.ReadSection("objects", keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"UsedObjects", "EmptySet", "AspectSet", "Weights",
                                            "Counts", "Angles", "Style", "Checked"}));
}

TEST(SpecIniFile, WritingKeepsEveryOtherLineAndTheCodePage) {
  const std::string path = CopyOfFixture();
  const std::string before = ReadFileBytes(path);
  {
    TSpecIniFile ini(path);
    ini.WriteInteger("otions", "SCALE_FONT_TO", 120);  // replaced in place, spelling kept
    ini.WriteString("OTIONS", "NewKey", "Тверь");       // after the section's last key
    ini.WriteSet("Новый", "Set", {});                   // a new section at the end
    ASSERT_TRUE(ini.UpdateFile());
  }
  // Works for ASCII and the letters from U+0410 to U+044F only. The second UTF-8 byte is taken by
  // ++i: "М" is D0 9C, which gives 0x41C, and 0x41C - 0x410 + 0xC0 is the byte 0xCC.
  const auto cp1251 = [](const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c < 0x80) {
        out += s[i];
        continue;
      }
      // The Cyrillic letters used here: U+0410..U+044F are 0xC0..0xFF.
      const unsigned cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[++i]) & 0x3F);
      out += static_cast<char>(cp - 0x410 + 0xC0);
    }
    return out;
  };
  std::string expected = Replace(before, "Scale_Font_To=100", "Scale_Font_To=120");
  expected = Replace(expected, cp1251("Location_Place=Москва\r\n"),
                     cp1251("Location_Place=Москва\r\nNewKey=Тверь\r\n"));
  // An empty set is stored as "*", since an empty value would read back as the default.
  expected += cp1251("[Новый]\r\nSet=*\r\n");
  // The whole file is compared byte by byte, so any change to a comment, an odd line or a line
  // ending would show.
  EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST(SpecIniFile, DeleteKeyRemovesOnlyThatKeyAndKeepsTheRestInPlace) {
  const std::string path = testing_support::WriteHomeFile(
      "del.ini", "[A]\r\nx=1\r\n; note\r\nY=2\r\nz=3\r\n[B]\r\ny=9\r\n");
  {
    TSpecIniFile ini(path);
    ini.DeleteKey("a", "y");
    // Deleting a key that is not there changes nothing.
    ini.DeleteKey("A", "missing");
    EXPECT_FALSE(ini.ValueExists("A", "Y"));
    EXPECT_EQ(ini.ReadString("A", "z", ""), "3");
    // The same key name in another section must outlive the deletion.
    EXPECT_EQ(ini.ReadString("B", "y", ""), "9");
    ini.WriteString("A", "w", "4");  // still goes after the last key
    ASSERT_TRUE(ini.UpdateFile());
  }
  // The comment between the deleted key and its neighbours stays where it was.
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nx=1\r\n; note\r\nz=3\r\nw=4\r\n[B]\r\ny=9\r\n");
}

namespace {

// The lines a section must hold after writes and deletions, kept the plain way: a new key goes
// after the last key line, a deletion removes every line of the key.
struct SectionModel {
  // The lines below the section header, kept as they appear in the file and without their line
  // ends.
  std::vector<std::string> lines;

  // Returns the key in lower case, or an empty text for a line that holds no key: a comment, a
  // blank line or one without "=". Callers use the empty result as the test for "not a key".
  static std::string KeyOf(const std::string& line) {
    const auto eq = line.find('=');
    if (line.empty() || line[0] == ';' || eq == std::string::npos) return {};
    std::string key = line.substr(0, eq);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
  }
  // Adds "=" so that the name passes through the same rules as a stored line and the two can be
  // compared directly.
  static std::string Lower(std::string s) { return KeyOf(s + "="); }

  // Changes the first line of the key and keeps its spelling; a repeated line further down stays
  // as it is. Otherwise end marks the place just after the last key line, so trailing comments
  // stay last. With no key left, end is 0 and the new key goes to the top.
  void Write(const std::string& key, const std::string& value) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (KeyOf(lines[i]) == Lower(key)) {
        lines[i] = lines[i].substr(0, lines[i].find('=') + 1) + value;
        return;
      }
      if (!KeyOf(lines[i]).empty()) end = i + 1;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end), key + "=" + value);
  }
  // Takes out all lines of the key: with "k1=a" and "K1=b" stored, deleting only the first would
  // bring the value b back to light.
  void Delete(const std::string& key) {
    std::erase_if(lines, [&](const std::string& line) { return KeyOf(line) == Lower(key); });
  }
};

}  // namespace

TEST(SpecIniFile, WritesAndDeletionsKeepTheLinesInOrder) {
  // Random writes and deletions on a section with comments, odd lines and a repeated key,
  // against the plain model; then a file of many keys before a long comment tail.
  SectionModel model;
  // The repeated k1 differs in case, and comments stand before, between and after the keys, so a
  // wrong insertion place shows up at once.
  model.lines = {"; head", "k1=a", "odd line", "K1=b", "; between", "k2=c", "; tail 1", "", "; tail 2"};
  std::string text = "[Other]\r\nx=1\r\n[S]\r\n";
  for (const std::string& line : model.lines) text += line + "\r\n";
  const std::string path = HomeIni(text, "model.ini");
  // The fixed seed makes the run repeatable, so the step number in a failure leads to the same
  // state again.
  std::mt19937 random(20240611);
  {
    TSpecIniFile ini(path);
    for (int step = 0; step < 3000; ++step) {
      // Twelve names in either case are few enough that keys are often rewritten, deleted and
      // created again.
      const std::string key = (random() % 2 ? "k" : "K") + std::to_string(random() % 12);
      if (random() % 3 == 0) {
        ini.DeleteKey("s", key);
        model.Delete(key);
      } else {
        const std::string value = std::to_string(step);
        ini.WriteString("S", key, value);
        model.Write(key, value);
      }
      // Comparing all lines after each step catches a wrong line where it arises, not thousands of
      // edits later.
      std::vector<std::string> lines;
      ini.GetStrings(lines);
      std::vector<std::string> expected{"[Other]", "x=1", "[S]"};
      expected.insert(expected.end(), model.lines.begin(), model.lines.end());
      ASSERT_EQ(lines, expected) << "step " << step;
      for (int k = 0; k < 12; ++k) {
        const std::string name = "k" + std::to_string(k);
        // "-" stands for a missing key; no stored value in this test is "-".
        std::string stored = "-";
        for (const std::string& line : model.lines)
          if (SectionModel::KeyOf(line) == name) {
            stored = line.substr(line.find('=') + 1);
            // Stops at the first match because reading a repeated key takes its first line.
            break;
          }
        ASSERT_EQ(ini.ReadString("S", name, "-"), stored) << "step " << step << " " << name;
      }
    }
    ASSERT_TRUE(ini.UpdateFile());
  }
  std::string expected = "[Other]\r\nx=1\r\n[S]\r\n";
  for (const std::string& line : model.lines) expected += line + "\r\n";
  EXPECT_EQ(ReadFileBytes(path), expected);

  std::string comments;
  for (int i = 0; i < 100000; ++i) comments += "; comment " + std::to_string(i) + "\r\n";
  const std::string big = HomeIni("[S]\r\nFirst=1\r\n" + comments, "big.ini");
  {
    TSpecIniFile ini(big);
    // Each new key goes between the previous one and the 100000 comment lines, so an insertion
    // that walked or moved the whole tail each time would make this loop very slow.
    for (int i = 0; i < 5000; ++i) ini.WriteInteger("S", "Key" + std::to_string(i), i);
    ASSERT_TRUE(ini.UpdateFile());
  }
  {
    TSpecIniFile ini(big);
    std::vector<std::string> keys;
    ini.ReadSection("S", keys);
    ASSERT_EQ(keys.size(), 5001u);
    // "First" holds place 0, which moves each new key up by one.
    EXPECT_EQ(keys[4000], "Key3999");
    for (int i = 0; i < 5000; ++i) ini.DeleteKey("S", "Key" + std::to_string(i));
    ASSERT_TRUE(ini.UpdateFile());
  }
  // Adding and then deleting the keys must bring back the original bytes.
  EXPECT_EQ(ReadFileBytes(big), "[S]\r\nFirst=1\r\n" + comments);
}

TEST(SpecIniFile, UnchangedFileIsNotRewritten) {
  const std::string path = HomeIni("[A]\r\nKey=1\r\n");
  {
    TSpecIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("A", "Key", 0), 1);
    ini.WriteInteger("A", "Key", 1);  // the same value changes nothing
    WriteHomeFile("settings.ini", "[A]\r\nKey=2\r\n");  // someone else writes meanwhile
  }
  // The object still held Key=1 when it was destroyed, so a write at that point would have undone
  // the other writer's change.
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nKey=2\r\n");
}

TEST(SpecIniFile, ChangesReachTheFileOnUpdateOnly) {
  const std::string path = TestHome() + "Ini/new.ini";
  {
    TSpecIniFile ini(path);  // a missing file reads as empty
    EXPECT_FALSE(ini.SectionExists("A"));
    ini.WriteBool("A", "On", true);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadFileBytes(path), "[A]\r\nOn=1\r\n");
    // A successful save clears the mark, and the next change sets it again.
    EXPECT_FALSE(ini.Modified());
    ini.WriteBool("A", "Off", false);
    EXPECT_TRUE(ini.Modified());
  }
  // The destructor never writes: a change not saved is dropped, not written unchecked.
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nOn=1\r\n");
}

TEST(SpecIniFile, AFileThatCannotBeWrittenIsAFailureForTheCaller) {
  // A plain file stands where the path needs a folder, so the settings file cannot be created,
  // whatever the user's rights are.
  WriteHomeFile("blocker", "a file where a folder should be");
  testing_support::ScriptedPrompts prompts;  // nothing is asked or shown
  TSpecIniFile ini(TestHome() + "blocker/x.ini");
  ini.WriteInteger("A", "B", 1);
  const Outcome o = ini.UpdateFile();
  EXPECT_FALSE(o);
  EXPECT_EQ(o.code(), IniNotWritten);
  EXPECT_NE(o.message().find("x.ini"), std::string::npos);
  // A failed save keeps the changes pending, so the caller may try again.
  EXPECT_TRUE(ini.Modified());
  EXPECT_TRUE(prompts.Asked().empty());
}

// A file that is there but cannot be read reads as empty and is never written over: a folder
// in the file's place (for every user, root too), and a file without the right to read it
// (where the system refuses it: not for root).
TEST(SpecIniFile, AFileThatCannotBeReadIsNeverOverwritten) {
  struct Case {
    const char* name;
    std::string path;
    std::string keptFile;  // what must still hold "[A]\r\nKey=precious\r\n" afterwards
  };
  std::vector<Case> cases;
  const std::string folder = TestHome() + "folder.ini";
  WriteHomeFile("folder.ini/inside", "[A]\r\nKey=precious\r\n");
  cases.push_back({"a folder in its place", folder, folder + "/inside"});
  const std::string locked = HomeIni("[A]\r\nKey=precious\r\n", "locked.ini");
  // With only the right to write left, overwriting would be possible, so it is the failed read
  // that must hold the save back.
  QFile::setPermissions(QString::fromStdString(locked), QFileDevice::WriteOwner);
  // Root reads the file in spite of its rights, so this case would not fail there and is left out.
  if (geteuid() != 0) cases.push_back({"no right to read", locked, locked});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ScriptedPrompts prompts;
    {
      TSpecIniFile ini(c.path);
      EXPECT_TRUE(ini.ReadFailed());
      // The caller gets plain defaults, so ReadFailed is the way to tell this state from a file
      // that is empty.
      EXPECT_EQ(ini.ReadString("A", "Key", "default"), "default");
      ini.WriteString("A", "Key", "other");
      // The save must fail here: the object holds no more than its own new key, and writing that
      // out would replace the stored contents.
      EXPECT_EQ(ini.UpdateFile().code(), IniNotReadable);
    }
    // The right to read has to be given back first, or the check below could not open the file.
    QFile::setPermissions(QString::fromStdString(c.keptFile),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadFileBytes(c.keptFile), "[A]\r\nKey=precious\r\n");
  }
}

TEST(SpecIniFile, TextOutsideTheCodePageIsKeptAsUtf8) {
  const std::string path = TestHome() + "u.ini";
  {
    TSpecIniFile ini(path);
    ini.WriteString("A", "Name", "Москва ★ 東京");
    ASSERT_TRUE(ini.UpdateFile());
  }
  // One character outside Windows-1251 moves the whole file to UTF-8, the Cyrillic letters
  // included. No byte order mark is written, so the reader has to tell the encoding from the
  // bytes.
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nName=Москва ★ 東京\r\n");
  const TSpecIniFile ini(path);
  EXPECT_EQ(ini.ReadString("a", "name", ""), "Москва ★ 東京");
}

TEST(SpecIniFile, EveryWrittenTextReadsBackTheSame) {
  // Windows-1251 bytes that form valid UTF-8 ("Рџ" is the UTF-8 of "П") were read back as other
  // characters. Such a file is written in UTF-8; any other stays in the code page.
  struct Case {
    std::vector<std::string> values;
    bool codePage;  // written in Windows-1251
  };
  // The choice is made for the file as a whole. "ВЁ" and "Т»" are C2 A8 and D2 BB in Windows-1251,
  // both valid UTF-8 pairs, so that file needs UTF-8; a single text that is invalid as UTF-8 makes
  // the code page unambiguous for all.
  const Case cases[] = {
      {{"Рџ"}, false},
      {{"ВЁ", "Т»"}, false},
      {{"Рџ", "Москва"}, true},  // lower-case letters make the bytes invalid UTF-8
      {{"Москва", "Тверь"}, true},
      {{"plain"}, true},
      {{"Рџ ★"}, false},
  };
  for (const Case& c : cases) {
    const std::string path = TestHome() + "codepage.ini";
    // Each case starts without a file, so the encoding of the case before has no influence.
    QFile::remove(QString::fromStdString(path));
    {
      TSpecIniFile ini(path);
      for (std::size_t i = 0; i < c.values.size(); ++i)
        ini.WriteString("A", "V" + std::to_string(i), c.values[i]);
      ASSERT_TRUE(ini.UpdateFile());
    }
    std::string utf8 = "[A]\r\n";
    for (std::size_t i = 0; i < c.values.size(); ++i)
      utf8 += "V" + std::to_string(i) + "=" + c.values[i] + "\r\n";
    // For "plain" the two forms are the same bytes, so that case holds either way.
    EXPECT_EQ(ReadFileBytes(path), c.codePage ? platform::Utf8ToCp1251(utf8) : utf8) << c.values[0];
    const TSpecIniFile ini(path);
    for (std::size_t i = 0; i < c.values.size(); ++i)
      EXPECT_EQ(ini.ReadString("A", "V" + std::to_string(i), ""), c.values[i]);
  }
}

TEST(SpecIniFile, KeyNamesThatWouldNotReadBackAreRefused) {
  // "[X]" as a key made the keys after it a new section X; "a=b" read back as key "a".
  const std::string path = TestHome() + "keys.ini";
  testing_support::ScriptedPrompts prompts;  // refusing asks and shows nothing
  const char* const refused[] = {"[X]", " [Y] ", "[Z", "a=b", ";note", "  ;x", "", "   ",
                                 "a\nb", "c\rd"};
  for (const char* key : refused) {
    SCOPED_TRACE(key);
    // Uses a new object for each write, because a refusal stays recorded until the next save. A
    // refused write must also leave the object unmodified.
    const auto refusal = [&](auto write) {
      TSpecIniFile probe(path);
      write(probe);
      EXPECT_FALSE(probe.Modified());
      return probe.Refusal();
    };
    const Outcome o = refusal([&](TSpecIniFile& f) { f.WriteString("S", key, "v"); });
    EXPECT_EQ(o.code(), IniKeyRefused);
    EXPECT_NE(o.message().find("cannot be stored as a key"), std::string::npos);
    EXPECT_EQ(refusal([&](TSpecIniFile& f) { f.WriteInteger("S", key, 1); }).code(),
              IniKeyRefused);
    // The array form has to pass the same check as the single values, or a bad name could still
    // get in that way.
    EXPECT_EQ(refusal([&](TSpecIniFile& f) {
                f.WriteReals("S", key, std::array<double, 1>{1});
              }).code(),
              IniKeyRefused);
  }
  {
    // The others are written; saving reports the first refusal, once.
    TSpecIniFile ini(path);
    ini.WriteString("S", "Before", "1");
    // The refusal is also the result of the write itself, so a caller can react before saving.
    for (const char* key : refused) EXPECT_FALSE(ini.WriteString("S", key, "v")) << key;
    // A bracket, a semicolon or a blank is harmless away from the start of the name; blanks around
    // the name are trimmed.
    for (const char* key : {"X]", "a;b", "a[b]", " spaced key "})
      EXPECT_TRUE(ini.WriteString("S", key, "ok")) << key;
    ini.WriteString("S", "After", "2");
    const Outcome saved = ini.UpdateFile();
    // The save reports the refusal although the accepted keys did reach the file, so a failed
    // result with this code does not mean that nothing was written.
    EXPECT_EQ(saved.code(), IniKeyRefused);
    EXPECT_NE(saved.message().find("\"[X]\""), std::string::npos) << saved.message();
    // Reporting clears the refusal, and the second save therefore succeeds.
    EXPECT_TRUE(ini.Refusal().ok());
    EXPECT_TRUE(ini.UpdateFile());
  }
  const TSpecIniFile ini(path);
  std::vector<std::string> names;
  ini.ReadSections(names);
  EXPECT_EQ(names, std::vector<std::string>{"S"});
  std::vector<std::string> keys;
  ini.ReadSection("S", keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"Before", "X]", "a;b", "a[b]", "spaced key", "After"}));
  EXPECT_EQ(ini.ReadString("S", "a[b]", ""), "ok");
  EXPECT_EQ(ini.ReadString("S", "After", ""), "2");
}

TEST(SpecIniFile, SectionNamesWithLineBreaksAreRefused) {
  // "[ZODIAC]\r\nObjectFonts0=F" was stored as the section "[ZODIAC]  ObjectFonts0=F", which
  // neither the same object nor the file read back could find under the name written.
  const std::string path = TestHome() + "sections.ini";
  for (const char* section : {"[ZODIAC]\r\nObjectFonts0=F", "a\nb", "c\rd"}) {
    TSpecIniFile ini(path);
    ini.WriteString(section, "Key", "v");
    EXPECT_EQ(ini.Refusal().code(), IniKeyRefused) << section;
    EXPECT_NE(ini.Refusal().message().find("as a section"), std::string::npos) << section;
    // The section must not exist under the name asked for, nor may a half-made one count as a
    // change.
    EXPECT_FALSE(ini.SectionExists(section)) << section;
    EXPECT_FALSE(ini.Modified());
  }
  {
    TSpecIniFile ini(path);
    ini.WriteString(" a]b ", "Key", "v");
    EXPECT_TRUE(ini.Refusal().ok());
    ASSERT_TRUE(ini.UpdateFile());
  }
  const TSpecIniFile ini(path);
  std::vector<std::string> names;
  ini.ReadSections(names);
  // The header is stored as "[a]b]", so a reader that stopped at the first "]" would find the
  // section "a" instead.
  EXPECT_EQ(names, std::vector<std::string>{"a]b"});
  EXPECT_EQ(ini.ReadString("a]b", "Key", ""), "v");
}

TEST(SpecIniFile, ValuesStayOnOneLine) {
  const std::string path = TestHome() + "lines.ini";
  {
    TSpecIniFile ini(path);
    ini.WriteString("A", "Text", "one\r\ntwo\nthree");
    ini.WriteString("A", "After", "x");
    ASSERT_TRUE(ini.UpdateFile());
  }
  const TSpecIniFile ini(path);
  // Each line break character becomes one blank, hence two blanks for "\r\n". Kept as they were,
  // the breaks would have put "two" and "three" on lines of their own.
  EXPECT_EQ(ini.ReadString("A", "Text", ""), "one  two three");
  EXPECT_EQ(ini.ReadString("A", "After", ""), "x");
}

// ---------------------------------------------------------------------------------------------
// The value encodings

TEST(SpecIniFile, EveryEncodingReadsBackTheValuesWritten) {
  const std::string path = TestHome() + "round.ini";
  // 0.1 + 0.2 and 1.0 / 3 need up to 17 significant digits to come back unchanged, and -1e-300
  // would turn to zero in a form with few decimals.
  const std::array<double, 9> reals{1.5, 0, 2.25, 0.1 + 0.2, 1.0 / 3, -1e-300, 1e20, MissingValue,
                                    OneDay};
  const std::array<int32_t, 4> ints{std::numeric_limits<int32_t>::min(), -1, 0,
                                    std::numeric_limits<int32_t>::max()};
  const std::array<uint16_t, 3> words{0, 1234, 65535};
  const std::array<uint8_t, 3> bytes{0, 17, 255};
  // 0 and 207 are the lowest and highest members that a set can hold.
  const ObjectSet set{0, 1, 5, 207};
  const std::vector<std::string> list{"a", "Москва", "b c"};
  {
    TSpecIniFile ini(path);
    ini.WriteReals("R", "Reals", reals);
    ini.WriteInts("R", "Ints", ints);
    ini.WriteWords("R", "Words", words);
    ini.WriteBytes("R", "Bytes", bytes);
    ini.WriteSet("R", "Set", set);
    ini.WriteSet("R", "Empty", {});
    for (std::size_t i = 0; i < reals.size(); ++i)
      ini.WriteReal("Real", "X" + std::to_string(i), reals[i]);
    ini.WriteStrings("R", "List", '~', list);
    ASSERT_TRUE(ini.UpdateFile());
  }
  const TSpecIniFile ini(path);
  std::array<double, 9> r{};
  // The zeroed array serves as its own default, so an item that did not read would stay 0 and
  // differ from what was written.
  ini.ReadReals("R", "Reals", r, r);
  EXPECT_EQ(r, reals);
  std::array<int32_t, 4> i4{};
  ini.ReadInts("R", "Ints", i4, i4);
  EXPECT_EQ(i4, ints);
  std::array<uint16_t, 3> w{};
  ini.ReadWords("R", "Words", w, w);
  EXPECT_EQ(w, words);
  std::array<uint8_t, 3> b{};
  ini.ReadBytes("R", "Bytes", b, b);
  EXPECT_EQ(b, bytes);
  ObjectSet s;
  ini.ReadSet("R", "Set", s, {});
  EXPECT_EQ(s, set);
  // The default {3} must not replace a set that was stored as empty.
  ini.ReadSet("R", "Empty", s, {3});
  EXPECT_TRUE(s.IsEmpty());
  for (std::size_t k = 0; k < reals.size(); ++k) {
    double x;
    EXPECT_EQ(ini.ReadReal("Real", "X" + std::to_string(k), x, -1), reals[k]) << k;
  }
  std::vector<std::string> back;
  ini.ReadStrings("R", "List", '~', back);
  EXPECT_EQ(back, list);
}

TEST(SpecIniFile, HugeRealsReadBackTheSame) {
  // The fixed form of 1e255 and above is longer than the 255 characters a real is read from, so
  // they came back as about 1e254.
  const double cases[] = {1e255, 9.87654321e255, 1e280, -1.5e299, 1e300, 1.7976931348623157e308,
                          9.99e254, -1e254, 1e-300};
  // UpdateFile is not called here: values are written to and read from the lines in memory, and
  // the same key is used over and over.
  TSpecIniFile ini(TestHome() + "huge.ini");
  for (const double x : cases) {
    ini.WriteReal("S", "X", x);
    // A longer text would be cut on reading and lose its last digits, so large values need a
    // shorter form than the plain one.
    EXPECT_LE(ini.ReadString("S", "X", "").size(), 255u) << x;
    double back = 0;
    EXPECT_EQ(ini.ReadReal("S", "X", back, -1), x) << x;
  }
  ini.EraseAllSections();
}

TEST(SpecIniFile, StoredTextsFollowTheFileFormat) {
  TSpecIniFile ini(TestHome() + "format.ini");
  ini.WriteReals("S", "Reals", std::array<double, 3>{1.5, 0, 2.25});
  ini.WriteInts("S", "Ints", std::array<int32_t, 3>{3, 0, -1});
  ini.WriteWords("S", "Words", std::array<uint16_t, 1>{65535});
  ini.WriteSet("S", "Set", {0, 1, 5});
  ini.WriteSet("S", "Empty", {});
  ini.WriteReal("S", "Half", 1.5);
  ini.WriteReal("S", "Lon", -74.0023);
  ini.WriteReal("S", "Missing", MissingValue);
  ini.WriteReal("S", "Day", OneDay);  // 10 decimals would lose digits
  ini.WriteStrings("S", "List", '~', {"a", "b", "c"});
  ini.WriteBool("S", "Bool", true);
  // In arrays and sets each item, the last one too, is followed by its separator: ";" for reals,
  // "," for whole numbers. WriteStrings puts its separator in front of each item instead. Single
  // reals get 10 decimals, and more only where these would not keep the value, as with OneDay.
  const std::pair<const char*, const char*> expected[] = {
      {"Reals", "1.5;0;2.25;"},           {"Ints", "3,0,-1,"},
      {"Words", "65535,"},                {"Set", "0,1,5,"},
      {"Empty", "*"},                     {"Half", "1.5000000000"},
      {"Lon", "-74.0023000000"},          {"Missing", "10000000000.0000000000"},
      {"Day", "0.00002737850787"},        {"List", "~a~b~c"},
      {"Bool", "1"},
  };
  for (const auto& [key, text] : expected) EXPECT_EQ(ini.ReadString("S", key, ""), text) << key;
  ini.EraseAllSections();  // nothing to write
}

TEST(SpecIniFile, ReadSetTakesOnlyMembersOfTheSet) {
  struct Case {
    const char* stored;  // nullptr: no key
    ObjectSet expected;
  };
  const ObjectSet fallback{7, 8};
  const Case cases[] = {
      {"1,300,5", {1, 5}},   // items beyond 207 are ignored, not cut to their low byte
      {"1,255,208", {1}},    {"*", {}},
      {"", fallback},        {nullptr, fallback},
      {"abc,3,-1,4x", {3}},  {"0, 207 ,\t12", {0, 12, 207}},
      {"  ", {}},
  };
  TSpecIniFile ini(TestHome() + "sets.ini");
  for (const Case& c : cases) {
    if (c.stored) ini.WriteString("S", "K", c.stored);
    // Starts with a member that no case expects, so one left over from before the read would be
    // seen.
    ObjectSet s{100};
    ini.ReadSet("S", c.stored ? "K" : "Missing", s, fallback);
    EXPECT_EQ(s, c.expected) << (c.stored ? c.stored : "(missing)");
  }
  ini.EraseAllSections();
}

TEST(SpecIniFile, ReadRealsFillsFromTheDefaults) {
  struct Case {
    const char* stored;
    std::vector<double> expected;  // read into three values with defaults 7, 8, 9
  };
  // Empty items are passed over and do not use up a place: in "1,5;;  2.5" the second value is
  // 2.5. An item that is not a number does use its place.
  const Case cases[] = {
      {"1.5;0;", {1.5, 0, 9}},                   // fewer items keep the remaining defaults
      {"1;2;3;4;5;", {1, 2, 3}},                 // more items are ignored
      {"1,5;;  2.5 \t-3E2", {1.5, 2.5, -300}},   // "," decimals, empty items, blank separators
      {"x;2;", {MissingValue, 2, 9}},            // a non-number is absent, not the default
      {"", {7, 8, 9}},
  };
  TSpecIniFile ini(TestHome() + "reals.ini");
  for (const Case& c : cases) {
    ini.WriteString("S", "K", c.stored);
    // -1 is neither stored nor a default, so an element the read left alone would be noticed.
    std::vector<double> values(3, -1);
    ini.ReadReals("S", "K", values, std::vector<double>{7, 8, 9});
    EXPECT_EQ(values, c.expected) << c.stored;
  }
  ini.EraseAllSections();
}

TEST(SpecIniFile, IntegerArraysKeepDefaultsForBadItemsAndCutWidths) {
  TSpecIniFile ini(TestHome() + "ints.ini");
  ini.WriteString("S", "K", "5,x,,70000,-1,1.5,9,10");

  std::vector<int32_t> ints(6, 0);
  ini.ReadInts("S", "K", ints, std::vector<int32_t>{1, 2, 3, 4, 5, 6});
  // The empty item is skipped, while "x" and "1.5" use up a place and leave its default. So 70000
  // lands in place 3 and -1 in place 4, "1.5" leaves the default 5 and 9 fills place 6; the 10
  // finds no room.
  EXPECT_EQ(ints, (std::vector<int32_t>{5, 2, 70000, -1, 5, 9}));

  std::vector<uint16_t> words(4, 0);
  ini.ReadWords("S", "K", words, std::vector<uint16_t>{1, 2, 3, 4});
  // Narrower types keep the low bits: 70000 becomes 4464 and -1 becomes 65535.
  EXPECT_EQ(words, (std::vector<uint16_t>{5, 2, 70000 & 0xFFFF, 0xFFFF}));

  std::vector<uint8_t> bytes(4, 0);
  ini.WriteString("S", "B", "300,255,256");
  ini.ReadBytes("S", "B", bytes, std::vector<uint8_t>{1, 2, 3, 4});
  // 300 - 256 is 44 and 256 becomes 0. This differs from sets, where such numbers are dropped.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{44, 255, 0, 4}));

  EXPECT_EQ(ini.ReadInteger("S", "Missing", 42), 42);
  ini.WriteString("S", "I", " 12 ");
  EXPECT_EQ(ini.ReadInteger("S", "I", 0), 12);
  // Trailing letters spoil the whole number: "12a" gives the default, not 12.
  ini.WriteString("S", "I", "12a");
  EXPECT_EQ(ini.ReadInteger("S", "I", 3), 3);
  EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
  ini.EraseAllSections();
}

TEST(SpecIniFile, ReadRealAcceptsEitherDecimalPoint) {
  const std::pair<const char*, double> cases[] = {
      {"2,5", 2.5}, {"2.5   ", 2.5}, {"-74,0023000000", -74.0023}, {"1E3", 1000},
      {"abc", -1},  {"", -1},        {"2,5,1", -1},
  };
  TSpecIniFile ini(TestHome() + "real.ini");
  // One comma serves as the decimal point, but "2,5,1" has two and is no number, so it gives the
  // default rather than 2.5.
  for (const auto& [stored, expected] : cases) {
    ini.WriteString("S", "K", stored);
    double x = 0;
    EXPECT_EQ(ini.ReadReal("S", "K", x, -1), expected) << stored;
    // The default must arrive in x as well, because callers may use either the result or the
    // variable.
    EXPECT_EQ(x, expected) << stored;
  }
  double x = 0;
  EXPECT_EQ(ini.ReadReal("S", "Missing", x, 4.5), 4.5);
  ini.EraseAllSections();
}

TEST(SpecIniFile, ReadStringsSkipsEmptyPieces) {
  TSpecIniFile ini(TestHome() + "strings.ini");
  ini.WriteString("S", "K", "~a~~b~");
  // The old entry shows that the list is emptied first, even when the key is missing, as the
  // second read demonstrates.
  std::vector<std::string> list{"old"};
  ini.ReadStrings("S", "K", '~', list);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
  ini.ReadStrings("S", "Missing", '~', list);
  EXPECT_TRUE(list.empty());
  ini.EraseAllSections();
}

// ---------------------------------------------------------------------------------------------
// Erasing sections

TEST(SpecIniFile, EraseSectionsWithMatchesThePrefixCaseSensitively) {
  // A name of 255 characters and one with brackets inside must be matched in full length and
  // erased like the short ones.
  const std::string longName = "Model" + std::string(250, 'x');
  const std::string path =
      HomeIni("; kept\r\n[ModelEvent0]\r\nA=1\r\n[modelEvent1]\r\nA=2\r\n[" + longName +
              "]\r\nA=3\r\n[Model[1]]\r\nA=4\r\n[Other]\r\nX=[ModelEvent0]\r\n");
  {
    TSpecIniFile ini(path);
    ini.EraseSectionsWith("Model");
    std::vector<std::string> names;
    ini.ReadSections(names);
    EXPECT_EQ(names, (std::vector<std::string>{"modelEvent1", "Other"}));
    ASSERT_TRUE(ini.UpdateFile());
  }
  // "X=[ModelEvent0]" is a value line. It must not be mistaken for a header, or the rest of its
  // section would be lost.
  EXPECT_EQ(ReadFileBytes(path), "; kept\r\n[modelEvent1]\r\nA=2\r\n[Other]\r\nX=[ModelEvent0]\r\n");
  {
    TSpecIniFile ini(path);
    // An empty prefix matches all sections. The comment above the first header belongs to none and
    // stays.
    ini.EraseSectionsWith("");
    EXPECT_FALSE(ini.SectionExists("Other"));
    ini.WriteInteger("New", "K", 1);
    ASSERT_TRUE(ini.UpdateFile());
  }
  EXPECT_EQ(ReadFileBytes(path), "; kept\r\n[New]\r\nK=1\r\n");
}

TEST(SpecIniFile, EraseAllSectionsEmptiesAFileOfThousandsOfSections) {
  const std::string path = TestHome() + "big.ini";
  {
    TSpecIniFile ini(path);
    for (int i = 0; i < 5000; ++i) {
      ini.WriteInteger("Event" + std::to_string(i), "Kind", i);
      // Eighths are exact in binary, so the comparison below can ask for equality.
      ini.WriteReal("Event" + std::to_string(i), "Orb", i / 8.0);
    }
    ASSERT_TRUE(ini.UpdateFile());
  }
  {
    TSpecIniFile ini(path);
    std::vector<std::string> names;
    ini.ReadSections(names);
    ASSERT_EQ(names.size(), 5000u);
    EXPECT_EQ(ini.ReadInteger("EVENT4321", "kind", -1), 4321);
    double x;
    EXPECT_EQ(ini.ReadReal("Event4999", "Orb", x, -1), 4999 / 8.0);
    ini.EraseSectionsWith("Event1");  // Event1, Event10.., Event100.., Event1000..1999
    ini.ReadSections(names);
    // The prefix takes 1 + 10 + 100 + 1000 = 1111 sections.
    EXPECT_EQ(names.size(), 5000u - 1111u);
    ini.EraseAllSections();
    ini.ReadSections(names);
    EXPECT_TRUE(names.empty());
    ASSERT_TRUE(ini.UpdateFile());
  }
  // No lines stood before the first section, so nothing at all is left.
  EXPECT_EQ(ReadFileBytes(path), "");
}

TEST(SpecIniFile, WindowsFolderIsTheSystemFolderWithoutSlash) {
  std::string s;
  WindowsFolder(s);
  EXPECT_EQ(s, TestHome() + "system");
}

// ---------------------------------------------------------------------------------------------
// Window controls

namespace {

// The object name is set here because the control is stored under it as the key. The widget
// belongs to owned; the returned pointer is valid only as long as that vector lives.
template <class W>
W* Named(std::vector<std::unique_ptr<QWidget>>& owned, const char* name) {
  auto* w = new W;
  w->setObjectName(name);
  owned.emplace_back(w);
  return w;
}

QListWidget* CheckList(std::vector<std::unique_ptr<QWidget>>& owned, const char* name,
                       const QStringList& items) {
  auto* list = Named<QListWidget>(owned, name);
  for (const QString& text : items) {
    // The item is handed to the list on creation, so the list deletes it. Giving it a check state
    // is what makes its box appear.
    auto* item = new QListWidgetItem(text, list);
    item->setCheckState(Qt::Unchecked);
  }
  return list;
}

}  // namespace

TEST(IniControls, ControlsAreStoredByClassAndRestored) {
  std::vector<std::unique_ptr<QWidget>> owned;
  auto* angle = Named<THEditMask>(owned, "MaskEdit1");
  auto* year = Named<TLongEditMask>(owned, "LongEdit1");
  auto* check = Named<QCheckBox>(owned, "CheckBox1");
  auto* radio = Named<QRadioButton>(owned, "RadioButton1");
  auto* combo = Named<QComboBox>(owned, "ComboBox1");
  auto* spin = Named<QSpinBox>(owned, "SpinEdit1");
  auto* number = Named<QDoubleSpinBox>(owned, "NumInp1");
  auto* list = Named<QListWidget>(owned, "ListBox1");
  auto* objects = CheckList(owned, "CheckListBox1", {"Sun", "Moon", "New Moon"});
  auto* scroll = Named<QScrollBar>(owned, "ScrollBar1");
  auto* edit = Named<QLineEdit>(owned, "Edit1");
  auto* slider = Named<QSlider>(owned, "TrackBar1");  // no stored form: skipped

  angle->SetHEditMaskType(THEditMaskType::L360);
  angle->SetValue(123.4512);
  year->SetMinValue(1);
  year->SetMaxValue(3000);
  year->SetValue(1999);
  check->setChecked(true);
  radio->setChecked(true);
  combo->addItems({"a", "b", "c"});
  combo->setCurrentIndex(2);
  // The range comes first: a QSpinBox goes up to 99 by default and would cut 321 down to that.
  spin->setRange(0, 500);
  spin->setValue(321);
  number->setDecimals(4);
  number->setValue(2.75);
  list->addItems({"x", "y"});
  list->setCurrentRow(1);
  objects->item(0)->setCheckState(Qt::Checked);
  objects->item(2)->setCheckState(Qt::Checked);
  scroll->setRange(0, 100);
  scroll->setValue(40);
  // The text holds characters that serve as separators in arrays and sets; an edit field must be
  // stored as it is, without being split.
  edit->setText("Москва;*");
  slider->setValue(10);

  const std::vector<QWidget*> controls{angle, year,    check,  radio, combo, spin,
                                       number, list,   objects, scroll, edit, slider};
  TSpecIniFile ini(TestHome() + "controls.ini");
  WriteControls(ini, "Form", controls);
  // Boxes and lists with one choice store the index, counted from 0. A check list stores the texts
  // of its checked items, each followed by "~", so it does not depend on their order.
  const std::pair<const char*, const char*> stored[] = {
      {"MaskEdit1", "123.4512000000"}, {"LongEdit1", "1999"},  {"CheckBox1", "1"},
      {"RadioButton1", "1"},           {"ComboBox1", "2"},     {"SpinEdit1", "321"},
      {"NumInp1", "2.7500000000"},     {"ListBox1", "1"},      {"CheckListBox1", "Sun~New Moon~"},
      {"ScrollBar1", "40"},            {"Edit1", "Москва;*"},
  };
  for (const auto& [key, text] : stored) EXPECT_EQ(ini.ReadString("Form", key, ""), text) << key;
  EXPECT_FALSE(ini.ValueExists("Form", "TrackBar1"));

  // Gives the stored controls other values first, so the checks below cannot pass on what was
  // there before. Moon is checked and New Moon cleared, which asks the restore to work both ways.
  angle->SetValue(1);
  year->SetValue(2000);
  check->setChecked(false);
  radio->setChecked(false);
  combo->setCurrentIndex(0);
  spin->setValue(0);
  number->setValue(0);
  list->setCurrentRow(0);
  objects->item(1)->setCheckState(Qt::Checked);
  objects->item(2)->setCheckState(Qt::Unchecked);
  scroll->setValue(0);
  edit->clear();
  ReadControls(ini, "Form", controls);

  EXPECT_DOUBLE_EQ(angle->GetValue(), 123.4512);
  EXPECT_EQ(year->GetValue(), 1999);
  EXPECT_TRUE(check->isChecked());
  EXPECT_TRUE(radio->isChecked());
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(spin->value(), 321);
  EXPECT_DOUBLE_EQ(number->value(), 2.75);
  EXPECT_EQ(list->currentRow(), 1);
  // Whole items match: "Moon~" inside "New Moon~" does not check Moon.
  EXPECT_EQ(objects->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(objects->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(objects->item(2)->checkState(), Qt::Checked);
  EXPECT_EQ(scroll->value(), 40);
  EXPECT_EQ(edit->text(), "Москва;*");
  ini.EraseAllSections();
}

TEST(IniControls, MissingOrUnusableValuesLeaveControlsAsTheyAre) {
  std::vector<std::unique_ptr<QWidget>> owned;
  auto* combo = Named<QComboBox>(owned, "ComboBox1");
  combo->addItems({"a", "b"});
  combo->setCurrentIndex(1);
  auto* list = Named<QListWidget>(owned, "ListBox1");
  list->addItems({"x", "y"});
  list->setCurrentRow(1);
  auto* objects = CheckList(owned, "CheckListBox1", {"sun", "Sun"});
  objects->item(0)->setCheckState(Qt::Checked);
  auto* angle = Named<THEditMask>(owned, "MaskEdit1");
  angle->SetValue(10.3045);
  auto* edit = Named<QLineEdit>(owned, "Edit1");
  edit->setText("kept");

  TSpecIniFile ini(TestHome() + "controls.ini");
  ini.WriteInteger("Form", "ComboBox1", 5);   // no such entry
  ini.WriteInteger("Form", "ListBox1", -7);
  // A usable check list replaces all checks: "sun" was checked and loses its mark, since neither
  // "Midsun" nor "Sun" is the same text, while "Sun" gains one.
  ini.WriteString("Form", "CheckListBox1", "Midsun~Sun~");
  ini.WriteString("Form", "MaskEdit1", "not a number");
  // Edit1 has no stored key and keeps its text. The null entry must be skipped without harm to the
  // controls before it.
  ReadControls(ini, "Form", {combo, list, objects, angle, edit, nullptr});

  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(objects->item(0)->checkState(), Qt::Unchecked);  // case-sensitive
  EXPECT_EQ(objects->item(1)->checkState(), Qt::Checked);
  EXPECT_DOUBLE_EQ(angle->GetValue(), 10.3045);
  EXPECT_EQ(edit->text(), "kept");
  ini.EraseAllSections();
}
