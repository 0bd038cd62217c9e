/*
 * Translates between typed range lists and the 62000-member bit set. Reading splits each line into
 * words and sets a number or a range for each, while a bad word only turns the result false.
 * Writing walks the maximal runs once, and both output forms share that walk, so they list the
 * same items in ascending order.
 */
#include "foundation/bit_sets.h"

#include <algorithm>
#include <string_view>

#include "foundation/text_toolbox.h"

namespace foundation {
namespace {

// Calls f for every word of s, words being runs of characters outside delims.
template <typename F>
void ForEachWord(std::string_view s, const CharSet& delims, F&& f) {
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && delims.Contains(s[i])) ++i;
    const size_t start = i;
    while (i < s.size() && !delims.Contains(s[i])) ++i;
    if (i > start) f(s.substr(start, i - start));
  }
}

// Clamping comes before the loop, so a huge range costs at most 62001 steps. 70000..61990 sets
// 61990..62000, and 63000..64000 gives lo above hi and sets nothing.
void SetRange(Bits62000& s, int64_t a, int64_t b) {
  const int64_t lo = std::max<int64_t>(std::min(a, b), 0);
  const int64_t hi = std::min<int64_t>(std::max(a, b), Bits62000::MaxMember);
  for (int64_t i = lo; i <= hi; ++i) SetBit62000(s, static_cast<int32_t>(i));
}

// Calls f(a, b) for every maximal run a..b of members.
template <typename F>
void ForEachRun(const Bits62000& s, F&& f) {
  int32_t i = 0;
  while (i <= Bits62000::MaxMember) {
    if (!InBit62000(s, i)) {
      // Whole empty bytes are passed over at once.
      if ((i & 7) == 0 && s.Bytes[i >> 3] == 0) {
        // Only at a multiple of 8 does the byte hold exactly the members i..i+7, so no member is
        // jumped over.
        i += 8;
        continue;
      }
      ++i;
      continue;
    }
    const int32_t a = i;
    while (i + 1 <= Bits62000::MaxMember && InBit62000(s, i + 1)) ++i;
    f(a, i);
    ++i;
  }
}

std::string RunText(int32_t a, int32_t b) {
  return b > a ? IntToShort(a) + ".." + IntToShort(b) : IntToShort(a);
}

}  // namespace

bool RangeListToBits(Bits62000& s, const std::vector<std::string>& lines) {
  ClearBits62000(s);
  bool ok = true;
  for (const std::string& line : lines) {
    ForEachWord(line, CharSet(" ,"), [&](std::string_view word) {
      const std::string item = CutToChars(word, ShortStringMax);
      if (item.find("..") != std::string::npos) {
        std::vector<std::string_view> ends;
        // Runs of dots count as one separator, so "1...5" reads like "1..5", while "5.." yields
        // one end and fails.
        ForEachWord(item, CharSet(". "), [&](std::string_view end) { ends.push_back(end); });
        int32_t a = 0, b = 0;
        if (ends.size() < 2 || !ShortToInt(ends[0], a) || !ShortToInt(ends[1], b)) {
          ok = false;
          // Leaves only the lambda, so the words after a bad one are still read.
          return;
        }
        SetRange(s, a, b);
      } else {
        int32_t n = 0;
        if (!ShortToInt(item, n)) {
          ok = false;
          return;
        }
        SetBit62000(s, n);
      }
    });
  }
  return ok;
}

void BitsToRangeLines(const Bits62000& s, std::vector<std::string>& lines) {
  lines.clear();
  ForEachRun(s, [&](int32_t a, int32_t b) { lines.push_back(RunText(a, b)); });
}

std::string BitsToRangeText(const Bits62000& s) {
  std::string text;
  ForEachRun(s, [&](int32_t a, int32_t b) {
    if (!text.empty()) text += ",";
    text += RunText(a, b);
  });
  return text;
}

}  // namespace foundation
