// The names that files give for other files: only a bare file name is taken inside a folder.

#include <gtest/gtest.h>

#include <string>

#include "foundation/bare_file_name.h"

namespace {

TEST(BareFileName, OnlyANameWithoutFolderIsTaken) {
  struct Case {
    std::string name;
    bool bare;
  };
  const Case cases[] = {
      {"planets.hyp", true},
      {"Модель 1.hyp", true},
      {"..hyp", true},
      {"a..b", true},
      {"at 10:30.hyp", true},  // only a letter and a colon open a name with a drive
      {"", false},
      {".", false},
      {"..", false},
      {"../planets.hyp", false},
      {"..\\planets.hyp", false},
      {"sub/planets.hyp", false},
      {"/etc/passwd", false},
      {"\\\\server\\share\\x.hyp", false},
      {"C:planets.hyp", false},
      {"c:\\planets.hyp", false},
      {std::string("planets.hyp\0.txt", 16), false},
      {"line\nbreak", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(foundation::IsBareFileName(c.name), c.bare) << c.name;
    const foundation::Result<std::string> path = foundation::FileInFolder("/home/q/Lib/", c.name);
    if (c.bare) {
      ASSERT_TRUE(path.ok()) << c.name;
      EXPECT_EQ(*path, "/home/q/Lib/" + c.name);
    } else {
      ASSERT_FALSE(path.ok()) << c.name;
      EXPECT_EQ(path.outcome().code(), foundation::NotBareFileNameCode);
      EXPECT_EQ(path.outcome().message(), "\"" + c.name + "\" is not a file name inside /home/q/Lib/");
    }
  }
}

}  // namespace
