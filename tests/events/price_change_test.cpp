/*
 * Checks a price change condition, given in points (type 0), in percent (type 1) or as a grade out
 * of a number of grades (type 2), with type 3 for a condition not in use. The tests cover its
 * wording, its stored text, its comparison and direction, then the membership of a value in a
 * grade and the set of bar quantities that take both signs.
 */
#include "events/price_change.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "event_test_builders.h"

namespace events {
namespace {

using testing_builders::Val;

using testing_builders::PriceChange;

TEST(PriceChangeText, GradeNames) {
  struct Case {
    // The sign of the grade is ignored and grade 0 reads the same for each count tried. Large
    // counts give a percentage, 3 of 20 being 15%, with halves rounded to even, so 2.5 becomes 2.
    // Grades above the count give an empty text, as does the smallest int32, whose absolute value
    // does not fit the type.
    int32_t count, grade;
    const char* text;
  } cases[] = {
      {3, 0, "No Changes"},
      {20, 0, "No Changes"},
      {20, 3, "15%"},
      {20, -3, "15%"},
      {40, 1, "2%"},
      {40, 3, "8%"},  // 7.5 rounds to the even 8
      {8, 1, "Lowest"},
      {2, 2, "High"},
      {3, -2, "Meddium"},
      {9, 6, "High Medium"},
      {7, 6, "Higher"},
      {5, 6, ""},
      {1, 1, ""},
      {0, 1, ""},
      {9, std::numeric_limits<int32_t>::min(), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PriceChangeText(c.count, c.grade), c.text) << c.count << " " << c.grade;
}

TEST(PriceChangeText, ConditionTexts) {
  struct Case {
    // The sign of the value, or of the grade for type 2, picks the up or down word, and zero gives
    // No Changes. A negative value keeps its own minus after that word. Mode 1 leaves out the word
    // GRADE.
    PriceChangeSpec spec;
    const char* up;
    const char* down;
    int mode;
    std::string text;
  } cases[] = {
      {PriceChange(2, 1, -2, 3), " UP", " DOWN", 0, " DOWN  GRADE(Meddium)"},
      {PriceChange(2, 1, 2, 3), " UP", " DOWN", 1, " UP  (Meddium)"},
      {PriceChange(2, 1, 0, 3), " UP", " DOWN", 0, "No Changes"},
      {PriceChange(0, 0, 1, 2), " UP", " DOWN", 0, "No Changes"},
      {PriceChange(0, 2.5, 1, 2), " UP", " DOWN", 0, " UP 2.50000 pt."},
      {PriceChange(1, -1.5, 1, 2), "+", "-", 1, "- -1.50000 %"},
      {PriceChange(3, 5, 1, 2), " UP", " DOWN", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PriceChangeSpecText(c.spec, c.up, c.down, c.mode), c.text) << c.text;
}

TEST(PriceChangeIni, TextRoundTripAndDefaults) {
  for (const PriceChangeSpec& s :
       {PriceChange(1, 2.5, 1, 2), PriceChange(2, 1, -3, 7), PriceChange(0, 0.123456789012, 4, 5),
        PriceChange(3, -4, 0, 0)}) {
    const PriceChangeSpec back = ParsePriceChangeIniText(PriceChangeIniText(s));
    EXPECT_EQ(back.Type, s.Type);
    EXPECT_EQ(Val(back.Value), Val(s.Value));
    EXPECT_EQ(Val(back.GradeIndex), Val(s.GradeIndex));
    EXPECT_EQ(Val(back.GradeCount), Val(s.GradeCount));
  }
  EXPECT_EQ(PriceChangeIniText(PriceChange(1, 2.5, 1, 2)), "1;2.50000;1;2");

  // A missing or unreadable field falls back to its own default, 0;1;1;2 in order, and a decimal
  // comma is read like a point.
  struct Case {
    const char* text;
    PriceChangeSpec spec;
  } cases[] = {
      {"2", PriceChange(2, 1, 1, 2)},        {"", PriceChange(0, 1, 1, 2)},
      {"x;y;z;w", PriceChange(0, 1, 1, 2)},  {"1;2,75;-4;9", PriceChange(1, 2.75, -4, 9)},
      {"9;1;1;2", PriceChange(3, 1, 1, 2)},  // an unknown type is a condition not in use
      {"-1;1;1;2", PriceChange(3, 1, 1, 2)},
  };
  for (const Case& c : cases) {
    const PriceChangeSpec s = ParsePriceChangeIniText(c.text);
    EXPECT_EQ(s.Type, c.spec.Type) << c.text;
    EXPECT_EQ(Val(s.Value), Val(c.spec.Value)) << c.text;
    EXPECT_EQ(Val(s.GradeIndex), Val(c.spec.GradeIndex)) << c.text;
    EXPECT_EQ(Val(s.GradeCount), Val(c.spec.GradeCount)) << c.text;
  }
}

TEST(PriceChangeCompare, TypesDecideWhichFieldsCount) {
  // Points and percent compare the value and ignore the grades, type 2 does the reverse, and two
  // unused conditions are equal whatever they hold.
  EXPECT_TRUE(SamePriceChange(PriceChange(0, 2, 1, 2), PriceChange(0, 2, 7, 9)));
  EXPECT_FALSE(SamePriceChange(PriceChange(0, 2, 1, 2), PriceChange(0, 3, 1, 2)));
  EXPECT_FALSE(SamePriceChange(PriceChange(0, 2, 1, 2), PriceChange(1, 2, 1, 2)));
  EXPECT_TRUE(SamePriceChange(PriceChange(2, 1, 3, 5), PriceChange(2, 9, 3, 5)));
  EXPECT_FALSE(SamePriceChange(PriceChange(2, 1, 3, 5), PriceChange(2, 1, 3, 6)));
  EXPECT_TRUE(SamePriceChange(PriceChange(3, 1, 3, 5), PriceChange(3, 4, 0, 0)));

  EXPECT_FALSE(PriceChangeSpecUsed(PriceChange(3, 1, 1, 2)));
  EXPECT_TRUE(PriceChangeSpecUsed(PriceChange(0, 0, 0, 0)));
  EXPECT_EQ(PriceChangeDirection(PriceChange(0, -0.5, 9, 2)), -1);
  EXPECT_EQ(PriceChangeDirection(PriceChange(1, 0, 9, 2)), 0);
  // For a grade the direction comes from the index 2, not from the value -5.
  EXPECT_EQ(PriceChangeDirection(PriceChange(2, -5, 2, 3)), 1);
}

TEST(PriceChangeGrades, Membership) {
  // The class from 2 to 4 has its centre at 3, where membership is 1; at either bound, half a
  // class away, it is exp(-1).
  EXPECT_DOUBLE_EQ(GradeMembership(2, 4, 3, 0, 1), 1);
  EXPECT_DOUBLE_EQ(GradeMembership(2, 4, 2, 0, 1), std::exp(-1.0));
  EXPECT_DOUBLE_EQ(GradeMembership(2, 4, 4, 0, 1), std::exp(-1.0));
  EXPECT_DOUBLE_EQ(GradeMembership(3, 3, 7, 0, 1), 1);               // a class of zero width
  EXPECT_DOUBLE_EQ(GradeMembership(2, 4, 3, 1, 1), std::exp(-1.0));  // shifted by half a class
  EXPECT_DOUBLE_EQ(GradeMembership(2, 4, std::nan(""), 0, 1), 1);
}

TEST(PriceChangeSets, QuantitiesWithBothSigns) {
  // The numbers probe the edges of the set: 15 and 27 are in while 14 and 28 are out, and 8 and 82
  // stand alone between excluded neighbours.
  for (int q : {8, 15, 27, 37, 40, 45, 48, 57, 66, 69, 80, 82})
    EXPECT_TRUE(SignedBarQuantities.Contains(q)) << q;
  for (int q : {0, 3, 7, 9, 14, 28, 36, 41, 49, 56, 67, 68, 81, 83})
    EXPECT_FALSE(SignedBarQuantities.Contains(q)) << q;
}

}  // namespace
}  // namespace events
