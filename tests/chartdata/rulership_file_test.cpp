#include <gtest/gtest.h>

#include "chartdata/rulership_file.h"
#include "chartdata_test_support.h"
#include "foundation/rulerships.h"
#include "support/test_support.h"

namespace {

using namespace chartdata;
using chartdata_test::CopyFixture;
using foundation::ObjectSet;
using foundation::RulershipTablesRecord;
using testing_support::ReadFileBytes;
using testing_support::TestHome;

TEST(Rulerships, PresetsDifferOnlyInTheTraditionalRows) {
  const RulershipTablesRecord modern = foundation::ModernRulerships();
  const RulershipTablesRecord classical = foundation::ClassicalRulerships();
  EXPECT_EQ(modern, RulershipTablesRecord{});  // the default record
  EXPECT_EQ(modern.Rules[8], ObjectSet{9});
  EXPECT_EQ(modern.Exalt[4], (ObjectSet{5, 8}));
  EXPECT_EQ(modern.Dominant[11], 7);
  struct Row {
    int sign;
    ObjectSet rules, exalt;
    int dominant;
  } changed[] = {{4, {1}, {5}, 1}, {5, {0}, {4}, 0}, {8, {4}, {7}, 4}, {11, {6}, {2}, 6},
                 {12, {5}, {3}, 5}};
  RulershipTablesRecord expected = modern;
  for (const Row& r : changed) {
    expected.Rules[r.sign] = r.rules;
    expected.Exalt[r.sign] = r.exalt;
    expected.Dominant[r.sign] = static_cast<uint8_t>(r.dominant);
  }
  EXPECT_EQ(classical, expected);
}

TEST(Rulerships, FileWithoutASignKeepsThatSign) {
  const std::string path = CopyFixture("Corvane.rlsh");
  RulershipTablesRecord tables = foundation::ClassicalRulerships();
  LoadRulershipFile(path, tables);
  EXPECT_EQ(tables.Rules[4], ObjectSet{1});
  EXPECT_EQ(tables.Rules[11], ObjectSet{1});
  EXPECT_TRUE(tables.Exalt[3].IsEmpty());
  EXPECT_EQ(tables.Exalt[11], (ObjectSet{5, 8}));
  EXPECT_EQ(tables.Dominant[10], 0);
  // Sign 12 is missing from the file.
  const RulershipTablesRecord classical = foundation::ClassicalRulerships();
  EXPECT_EQ(tables.Rules[12], classical.Rules[12]);
  EXPECT_EQ(tables.Exalt[12], classical.Exalt[12]);
  EXPECT_EQ(tables.Dominant[12], classical.Dominant[12]);
}

TEST(Rulerships, WrittenFileReadsBackIdentically) {
  RulershipTablesRecord tables = foundation::ClassicalRulerships();
  tables.Isgnanie[2].Clear();
  tables.Depression[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::string first = TestHome() + "first.rlsh";
  ASSERT_TRUE(SaveRulershipFile(first, tables));

  RulershipTablesRecord read = foundation::ModernRulerships();
  read.Isgnanie[2] = {7};
  LoadRulershipFile(first, read);
  EXPECT_EQ(read, tables);
  const std::string second = TestHome() + "second.rlsh";
  ASSERT_TRUE(SaveRulershipFile(second, read));
  EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));

  const std::string text = ReadFileBytes(first);
  EXPECT_TRUE(text.starts_with("[RRULERSHIP]\r\nArray_Of_Rules_Zodiak1=4,\r\n"
                               "Array_Of_Exalt_Zodiak1=0,\r\nArray_Of_Isgnanie_Zodiak1=3,\r\n"
                               "Array_Of_Depression_Zodiak1=6,\r\n"
                               "Array_Of_Dominant_Zodiak_Single1=4\r\n"));
  EXPECT_NE(text.find("Array_Of_Isgnanie_Zodiak2=*\r\n"), std::string::npos);
  EXPECT_NE(text.find("Array_Of_Depression_Zodiak9=0,1,2,3,4,5,6,7,8,9,\r\n"), std::string::npos);
}

}  // namespace
