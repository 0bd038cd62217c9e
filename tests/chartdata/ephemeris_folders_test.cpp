// The folders of the outside ephemeris library, with the library stood in (ephemeris_test_support.h).

#include "chartdata/ephemeris_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ephemeris_test_support.h"
#include "support/test_support.h"

namespace {

using namespace chartdata;
using testing_support::TestHome;

astro::SwissFunctionTableRecord Library() { return chartdata_test::StandInEphemerisLibrary(); }

TEST(EphemerisFolders, AFolderWorksWhenTheLibraryAnswersFromItAlone) {
  const std::string data = TestHome() + "data";
  for (const char* sub : {"/ephe", "/other"}) std::filesystem::create_directories(data + sub);
  astro::CalcOptionsRecord calc;
  calc.Use_Swiss_Ephem_Status = 0;
  calc.Swess_Path = data + "/other";
  calc.Swess_Path_Add = data + "/ephe";  // never tried in place of the folder tested
  EXPECT_TRUE(EphemerisFolderWorks(Library(), calc, data + "/ephe"));
  EXPECT_FALSE(EphemerisFolderWorks(Library(), calc, data + "/other"));
  EXPECT_FALSE(EphemerisFolderWorks(astro::SwissFunctionTableRecord{}, calc, data + "/ephe"));
  // A folder that does not exist does not work, whatever the library answers.
  EXPECT_FALSE(EphemerisFolderWorks(Library(), calc, data + "/missing/ephe"));
  // The settings themselves stay as they were.
  EXPECT_EQ(EphemerisSettingsOf(calc),
            (EphemerisSettings{0, data + "/other", data + "/ephe"}));
}

TEST(EphemerisFolders, TheSearchListsTheFoldersThatWorkWithoutFollowingLinks) {
  const std::string root = TestHome() + "disk";
  for (const char* sub : {"a/ephe", "b/c", "b/c/ephe", "d/.hidden/ephe"})
    std::filesystem::create_directories(root + "/" + sub);
  std::filesystem::create_directory_symlink(root + "/a/ephe", root + "/b/ephe");
  std::vector<std::string> visited, found;
  FindEphemerisFolders(Library(), {}, root, [&](const std::string& f) { visited.push_back(f); },
                       [&](const std::string& f) { found.push_back(f); }, {});
  EXPECT_EQ(found, (std::vector<std::string>{root + "/a/ephe", root + "/b/c/ephe"}));
  EXPECT_EQ(visited.size(), 7u);  // disk, a, a/ephe, b, b/c, b/c/ephe, d

  // Break after the third folder.
  found.clear();
  int asked = 0;
  FindEphemerisFolders(Library(), {}, root, {}, [&](const std::string& f) { found.push_back(f); },
                       [&] { return ++asked < 3; });
  EXPECT_EQ(found, (std::vector<std::string>{root + "/a/ephe"}));
}

TEST(EphemerisFolders, AsteroidsAreCountedWithProgressEveryFiftyNumbers) {
  const std::string folder = TestHome() + "x/ephe";
  std::filesystem::create_directories(folder);
  std::vector<std::pair<int, int>> progress;
  EXPECT_EQ(CountAvailableAsteroids(Library(), {}, folder, 120,
                                    [&](int f, int n) {
                                      progress.emplace_back(f, n);
                                      return true;
                                    }),
            60);
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{25, 50}, {50, 100}}));
  EXPECT_EQ(CountAvailableAsteroids(Library(), {}, folder, 1000,
                                    [](int, int n) { return n < 100; }),
            50);
  EXPECT_EQ(CountAvailableAsteroids(Library(), {}, TestHome() + "x/none", 100, {}), 0);
  EXPECT_EQ(CountAvailableAsteroids(Library(), {}, TestHome() + "y/ephe", 100, {}), 0);
}

TEST(EphemerisFolders, StoredFoldersAreCutTo81Characters) {
  astro::CalcOptionsRecord calc;
  StoreEphemerisSettings({1, std::string(90, 'a'), std::string(81, 'b')}, calc);
  EXPECT_EQ(calc.Use_Swiss_Ephem_Status, 1);
  EXPECT_EQ(calc.Swess_Path, std::string(81, 'a'));
  EXPECT_EQ(calc.Swess_Path_Add, std::string(81, 'b'));
}

}  // namespace
