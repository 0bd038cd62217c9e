/*
 * Writes files with mixed-case names into the test home and checks that paths spelled with other
 * case and backslashes resolve to the names on disk. Pattern matching has to ignore case as well,
 * and the program folder has to follow the test home.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "platform/path_resolver.h"
#include "platform/program_folder.h"
#include "support/test_support.h"

using testing_support::TestHome;
using testing_support::WriteHomeFile;

TEST(PathResolver, MatchesExistingEntriesWhateverTheCase) {
  WriteHomeFile("Ini/QV.ini", "x");
  WriteHomeFile("DYN/model.HYP", "y");
  const std::string home = TestHome();
  EXPECT_EQ(platform::ResolvePath(home + "INI\\qv.INI"), home + "Ini/QV.ini");
  EXPECT_EQ(platform::ResolvePath(home + "dyn\\Model.hyp"), home + "DYN/model.HYP");
  // A new name keeps its spelling below the part that exists.
  EXPECT_EQ(platform::ResolvePath(home + "ini\\New\\File.txt"), home + "Ini/New/File.txt");
  // The closing separator survives as a slash, so a file name can still be appended.
  EXPECT_EQ(platform::ResolvePath(home + "Temp\\"), home + "Temp/");
}

TEST(PathResolver, PatternsIgnoreCase) {
  EXPECT_TRUE(platform::MatchesPattern("a.HYP", "*.hyp"));
  EXPECT_TRUE(platform::MatchesPattern("b.hyp", "*.HYP"));
  EXPECT_FALSE(platform::MatchesPattern("b.hpp", "*.hyp"));
}

TEST(ProgramFolder, FollowsQuarvelHomeAndSeedsFromResources) {
  // QDir drops the trailing slash of the home path, so it is added back before comparing.
  EXPECT_EQ(platform::ProgramRoot(), QDir(QString::fromStdString(TestHome())).absolutePath().toStdString() + "/");
  EXPECT_TRUE(platform::SeedProgramFolder());
  EXPECT_EQ(platform::TempFolder(), platform::ProgramRoot() + "Temp/");
  EXPECT_TRUE(QDir(QString::fromStdString(platform::SystemFolder())).exists());
}
