#include "models/standard_sets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/file_replace.h"

namespace models {
namespace {

using foundation::ObjectSet;

TEST(ModelsStandardSets, RecordsRoundTripWithTheNameZeroFilled) {
  const std::vector<TStandarts> sets = {{"Планеты", ObjectSet::Range(0, 9)},
                                        {"", ObjectSet{18, 21}}};
  const std::string bytes = WriteStandardSets(sets);
  ASSERT_EQ(bytes.size(), 2 * StandardSetRecordBytes);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 7);  // one byte per character on disk
  for (size_t i = 8; i <= StandardSetNameChars; ++i) EXPECT_EQ(bytes[i], '\0') << i;
  EXPECT_EQ(ReadStandardSets(bytes), sets);
}

TEST(ModelsStandardSets, ALongNameOrLengthByteIsCutToTheField) {
  const std::string long_name(130, 'x');
  const auto back = ReadStandardSets(WriteStandardSets({{long_name, ObjectSet{3}}}));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Name, std::string(100, 'x'));

  // A length byte beyond the field reads the field only, never the set behind it.
  std::string bytes = WriteStandardSets({{std::string(100, 'n'), ObjectSet{5}}});
  bytes[0] = static_cast<char>(255);
  const auto clamped = ReadStandardSets(bytes);
  ASSERT_EQ(clamped.size(), 1u);
  EXPECT_EQ(clamped[0].Name, std::string(100, 'n'));
  EXPECT_EQ(clamped[0].Set, (ObjectSet{5}));
}

TEST(ModelsStandardSets, AShortTailIsLeftOut) {
  std::string bytes = WriteStandardSets({{"a", ObjectSet{1}}});
  bytes += std::string(40, 'z');
  EXPECT_EQ(ReadStandardSets(bytes).size(), 1u);
}

TEST(ModelsStandardSets, AFailedWriteKeepsTheOldSets) {
  const std::string file = StandardSetFile(0);
  EXPECT_TRUE(std::filesystem::path(file).filename() == "Standard_Set_0_0.ini");
  EXPECT_TRUE(LoadCustomSets(file).empty());
  const std::vector<TStandarts> old = {{"old", ObjectSet{2}}};
  ASSERT_TRUE(SaveCustomSets(file, old).ok());
  // The folder made read-only: the write fails and the old file stays whole.
  const auto folder = std::filesystem::path(file).parent_path();
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  const bool failed = !SaveCustomSets(file, {{"new", ObjectSet{4}}}).ok();
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  if (failed) {
    EXPECT_EQ(LoadCustomSets(file), old);
  }
}

}  // namespace
}  // namespace models
