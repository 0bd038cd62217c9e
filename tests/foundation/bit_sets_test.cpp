/*
 * Tests fixed-size bit sets, their conversion to and from range text such as "1..3,7", a saver
 * that restores live objects, and bit arrays sized at run time. Indices outside a set are ignored
 * when set and read as absent, and the range parser relies on the same limits by clipping to them.
 * Parsing replaces the whole set and formatting replaces the whole list, so each can be repeated
 * on the same target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/bit_array.h"
#include "foundation/bit_sets.h"

using namespace foundation;

namespace {

// Walks the indices upwards, so expected lists must be in ascending order whatever the order of
// the items in the text. 62000 itself is a valid member.
std::vector<int32_t> Members(const Bits62000& s) {
  std::vector<int32_t> m;
  for (int32_t i = 0; i <= 62000; ++i)
    if (InBit62000(s, i)) m.push_back(i);
  return m;
}

}  // namespace

TEST(BitSets, OnlyTheValidRangeIsKept) {
  Bits2048 small;
  SetBit2048(small, 2047);
  SetBit2048(small, 2048);
  SetBit2048(small, -1);
  EXPECT_TRUE(InBit2048(small, 2047));
  EXPECT_FALSE(InBit2048(small, 2048));
  // Member 2047 is the top bit of the last byte. The exact match also shows that nothing else was
  // set there.
  EXPECT_EQ(small.Bytes[255], 0x80);
  ClearBits2048(small);
  EXPECT_FALSE(InBit2048(small, 2047));

  Bits62000 large;
  // A fresh set has no members, so it can stand for the expected bytes after two ignored writes.
  const Bits62000 empty;
  SetBit62000(large, 62001);
  SetBit62000(large, -1);
  EXPECT_EQ(large.Bytes, empty.Bytes);
  SetBit62000(large, 62000);
  EXPECT_TRUE(InBit62000(large, 62000));
  EXPECT_FALSE(InBit62000(large, 62001));
}

TEST(RangeList, ItemsRangesAndBadItems) {
  struct Case {
    std::vector<std::string> lines;
    bool ok;
    std::vector<int32_t> members;
  };
  // Items are separated by line ends, commas or blanks. Ends may come in either order, and members
  // outside 0..62000 are dropped without making the result false, whereas an item that is not a
  // number or range does. A half-readable range adds nothing: "x..9" does not add 9.
  const Case cases[] = {
      {{"1..3", "7", "10..8"}, true, {1, 2, 3, 7, 8, 9, 10}},
      {{"1..3, 7, 10..8"}, true, {1, 2, 3, 7, 8, 9, 10}},
      {{"5", "x..9"}, false, {5}},
      {{"5,, y 6"}, false, {5, 6}},  // a bad item does not stop the rest
      {{"..4"}, false, {}},
      {{"-3..2", "61999..70000"}, true, {0, 1, 2, 61999, 62000}},
      {{"4 . . 6"}, false, {4, 6}},  // blanks separate items: "." alone is not a number
      {{"2..5..9"}, true, {2, 3, 4, 5}},  // the first two ends count
      {{""}, true, {}},
  };
  for (const Case& c : cases) {
    Bits62000 s;
    // This bit is in none of the expected lists, so it would show up if parsing added to the old
    // contents.
    SetBit62000(s, 500);  // cleared first
    EXPECT_EQ(RangeListToBits(s, c.lines), c.ok) << c.lines[0];
    EXPECT_EQ(Members(s), c.members) << c.lines[0];
  }
}

TEST(RangeList, AHugeRangeIsCutToTheSet) {
  Bits62000 s;
  // The span of four thousand million does not fit in 32 bits, so the ends have to be cut before
  // members are counted or walked.
  EXPECT_TRUE(RangeListToBits(s, {"-2000000000..2000000000"}));
  EXPECT_EQ(Members(s).size(), 62001u);
  EXPECT_EQ(BitsToRangeText(s), "0..62000");
}

TEST(RangeList, TextAndLinesOfRuns) {
  Bits62000 s;
  EXPECT_EQ(BitsToRangeText(s), "");
  for (int i : {1, 2, 3, 7}) SetBit62000(s, i);
  // A run of one member is written as the bare number, without dots.
  EXPECT_EQ(BitsToRangeText(s), "1..3,7");
  std::vector<std::string> lines{"old"};
  BitsToRangeLines(s, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"1..3", "7"}));

  Bits62000 last;
  SetBit62000(last, 62000);
  // No clear bit follows 62000, so a run that reaches the end must be closed by the end of the set
  // itself.
  EXPECT_EQ(BitsToRangeText(last), "62000");
  SetBit62000(last, 61999);
  SetBit62000(last, 0);
  EXPECT_EQ(BitsToRangeText(last), "0,61999..62000");

  // Lines read back as the same set.
  Bits62000 back;
  BitsToRangeLines(last, lines);
  EXPECT_TRUE(RangeListToBits(back, lines));
  EXPECT_EQ(back.Bytes, last.Bytes);
}

TEST(TSaver, RestoresEverySavedObject) {
  struct Settings {
    std::string name = "CorvaFont";
    int size = 12;
  };
  Settings font;
  std::array<int, 60> flags{};
  std::vector<int> many(80, 1);
  TSaver saver;
  // Restore takes no arguments and writes back into the originals, so every saved object must stay
  // alive and in place until then. The vector must not grow between Save and Restore, as that
  // would move its elements.
  saver.Save(font);
  saver.Save(flags);
  for (int& v : many) saver.Save(v);  // well beyond fifty blocks
  // One block for the struct, one for the whole array and 80 for the single integers.
  EXPECT_EQ(saver.Count(), 82u);

  font.name = "Arial";
  font.size = 8;
  flags.fill(9);
  for (int& v : many) v = 0;
  saver.Restore();
  EXPECT_EQ(font.name, "CorvaFont");
  EXPECT_EQ(font.size, 12);
  EXPECT_EQ(flags[59], 0);
  for (int v : many) EXPECT_EQ(v, 1);

  // Clear forgets the copies without writing them back, so the later Restore leaves 99 in place.
  saver.Clear();
  font.size = 99;
  saver.Restore();
  EXPECT_EQ(font.size, 99);
  EXPECT_EQ(saver.Count(), 0u);
}

TEST(TCorvaBits, WholeRangeAcrossTheOldSplit) {
  // The argument is the highest index, not the number of bits: 40000 is valid here, and an array
  // made with 0 still holds bit 0.
  TCorvaBits bits(40000);
  for (int32_t i : {0, 32000, 32001, 40000}) bits.SetBit(i, true);
  for (int32_t i : {0, 32000, 32001, 40000}) EXPECT_TRUE(bits.GetBit(i)) << i;
  // The neighbours of the set bits are read to catch a write that lands one place off.
  EXPECT_FALSE(bits.GetBit(31999));
  EXPECT_FALSE(bits.GetBit(32002));
  bits.SetBit(32001, false);
  EXPECT_FALSE(bits.GetBit(32001));
  EXPECT_TRUE(bits.GetBit(32000));
  // Outside 0..N nothing is stored.
  bits.SetBit(40001, true);
  bits.SetBit(-1, true);
  EXPECT_FALSE(bits.GetBit(40001));
  EXPECT_FALSE(bits.GetBit(-1));
  bits.ClearAll();
  EXPECT_FALSE(bits.GetBit(40000));

  TCorvaHugeBits huge(5000000);
  huge.SetBit(5000000, true);
  EXPECT_TRUE(huge.GetBit(5000000));
  TCorvaBits tiny(0);
  tiny.SetBit(0, true);
  EXPECT_TRUE(tiny.GetBit(0));
  EXPECT_FALSE(tiny.GetBit(1));
}
