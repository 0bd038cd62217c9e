// The rule models of a folder as the "Bayer Criteria" list shows them: their lines, the full
// paths kept beside them and the descriptions of their companion files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "eventtests/bayer_rules.h"
#include "support/test_support.h"

namespace {

using eventtests::ListRuleModels;
using eventtests::RuleModelDescription;

std::string Model(const std::string& UserName) {
  return "[OPTIONS]\nUSERNAME=" + UserName + "\nNObjModel=0\nFORMULA=L1\n";
}

class RuleFolder : public testing::Test {
 protected:
  std::string folder = testing_support::TestHome() + "BAYER/";
  void SetUp() override { std::filesystem::create_directories(folder); }
  void Write(const std::string& Name, const std::string& Text) {
    testing_support::WriteHomeFile("BAYER/" + Name, Text);
  }
};

TEST_F(RuleFolder, EachModelIsItsUserNameAndFileNameSortedWithItsFullPathApart) {
  Write("R1.LMD", Model("Rule A"));
  Write("r2.lmd", Model("Grand: rule"));  // a colon in the name, the extension in lower case
  Write("R3.LMD", Model(""));
  Write("notes.txt", "not a model");
  const std::vector<eventtests::RuleModelLine> lines = ListRuleModels(folder);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Text, "  file:R3.LMD");
  EXPECT_EQ(lines[1].Text, "Grand: rule  file:r2.lmd");
  EXPECT_EQ(lines[2].Text, "Rule A  file:R1.LMD");
  EXPECT_EQ(lines[1].Path, folder + "r2.lmd");
  EXPECT_EQ(lines[2].Path, folder + "R1.LMD");
}

TEST_F(RuleFolder, AMissingFolderListsNothing) {
  EXPECT_TRUE(ListRuleModels(folder + "none/").empty());
}

TEST_F(RuleFolder, TheDescriptionComesFromTheInfFileBeforeTheIn1File) {
  Write("R1.LMD", Model("A"));
  Write("R1.INF", "first\r\nsecond\r\n");
  Write("R1.IN1", "other");
  Write("R2.LMD", Model("B"));
  Write("R2.in1", "only one");
  Write("R3.LMD", Model("C"));
  Write("R4.LMD", Model("D"));
  Write("R4.INF", "\xCF\xF0\xE0\xE2\xE8\xEB\xEE");  // a Windows-1251 text
  struct Case {
    const char* Model;
    std::vector<std::string> Lines;
  };
  for (const Case& c : std::vector<Case>{{"R1.LMD", {"first", "second"}},
                                         {"R2.LMD", {"only one"}},
                                         {"R3.LMD", {}},
                                         {"R4.LMD", {"Правило"}}})
    EXPECT_EQ(RuleModelDescription(folder + c.Model), c.Lines) << c.Model;
}

}  // namespace
