// The composite window's settings file: a file in the layout the program has always written
// reads into the record and is written back with its other keys kept; keys read back within
// their bounds; components land in the Solutions folder and scripts name them by bare names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "composite/composite_settings.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "support/test_support.h"

namespace {

using composite::CompositeSettings;
namespace fs = std::filesystem;

// The tests save over the file they load, so they work on a copy in the program folder and the
// stored fixture stays intact. Overwriting is allowed because an earlier test may have left a file
// of that name; without the option copy_file would throw.
std::string Copy(const std::string& Fixture, const std::string& Name) {
  const std::string to = foundation::ProgramFolder() + Name;
  fs::copy_file(testing_support::TestDataPath("composite/" + Fixture), to, fs::copy_options::overwrite_existing);
  return to;
}

// What the defaults file of the fixture holds.
CompositeSettings FixtureSettings() {
  // Several values differ from those of a fresh record (Split is true there, CriticalChi 2.5,
  // OrbMain 12, TargetFactor 0), so a key that is not read shows up in the comparison.
  CompositeSettings s;
  s.DrawIndex = true;
  s.DrawTarget = false;
  s.PenWidth = 3;
  s.ZoneKind = 2;
  s.ZonePoints = true;
  s.ZoneAreas = false;
  s.SplitCount = 4;
  s.Split = false;
  s.Summary = true;
  s.ZonesCalculate = false;
  s.BasicInterval = 0;
  s.MemoryCycles = 8.5;
  // The orbs are packed angles: the digits after the point are minutes and not a decimal fraction.
  // 10.3 is 10 degrees 30 minutes, 1.15 is 1 degree 15 minutes and 15.45 is 15 degrees 45 minutes.
  // MemoryCycles above is a plain decimal number.
  s.OrbMain = 10.3;
  s.OrbDecl = 7.3;
  s.OrbLat = 1.15;
  s.OrbMoon = 20;
  s.OrbCircle = 15.45;
  s.OrbMundo = 2;
  s.Accuracy = 3;
  s.TargetFactor = 0.35;
  s.SmoothTarget = true;
  s.MidpointTwice = false;
  s.Alignment = 1;
  s.Colored = false;
  s.MinSampleSize = 40;
  s.CriticalChi = 3.84;
  s.ControlGroups = 25;
  s.ZonesProjection = true;
  // The moving average of the close, read over the built-in close (whose field stays).
  s.AnalysedIndex.Kind = prices::IndexKindMovingAverage;
  s.AnalysedIndex.MaWindow = 20;
  s.AnalysedIndex.MaMethod = 1;
  s.AnalysedIndex.MaField = 3;
  return s;
}

TEST(CompositeSettings, TheStoredLayoutReadsAndWritesBackUnchanged) {
  const std::string file = Copy("QV_Composite_1.ini", "defaults.ini");
  // Taken before the file is loaded and saved, since the save replaces the only copy of these
  // bytes in the program folder.
  const std::string before = testing_support::ReadFileBytes(file);
  CompositeSettings s;
  ASSERT_TRUE(composite::LoadCompositeSettings(file, s));
  EXPECT_EQ(s, FixtureSettings());
  // Written again over itself: every byte as it was, the unknown keys and sections included.
  ASSERT_TRUE(composite::SaveCompositeSettings(file, s).ok());
  EXPECT_EQ(testing_support::ReadFileBytes(file), before);
}

TEST(CompositeSettings, ANewFileHoldsTheKeysInOrderAndReadsBackTheSame) {
  const std::string file = foundation::ProgramFolder() + "Ini/new.ini";
  CompositeSettings s = FixtureSettings();
  s.OrbDecl = 7.3;  // 7 degrees 30 minutes, packed
  ASSERT_TRUE(composite::SaveCompositeSettings(file, s).ok());
  const std::string text = testing_support::ReadFileBytes(file);
  // Real numbers are written with ten decimals and a decimal point, and lines end in CR LF.
  EXPECT_NE(text.find("HEditMask2=7.3000000000\r\n"), std::string::npos);
  EXPECT_NE(text.find("NumInp8=8.5000000000\r\n"), std::string::npos);
  // The keys follow the order of the settings they stand for (index, target, pen width, zone kind)
  // and not their own numbers, so CheckBox7 comes before CheckBox6.
  EXPECT_NE(text.find("CheckBox7=1\r\nCheckBox6=0\r\nSpinEdit1=3\r\nComboBox7=2\r\n"), std::string::npos);
  EXPECT_LT(text.find("[OPTIONS]"), text.find("[INDEX]"));
  size_t at = 0;
  for (const composite::SettingsKey& k : composite::CompositeSettingsKeys()) {
    // The line break before the key and the equals sign after it make the match exact: a search
    // for CheckBox1 alone would also stop at a CheckBox10. The first key is found as well, because
    // a section line stands before it.
    const size_t next = text.find(std::string("\n") + k.Key + "=");
    ASSERT_NE(next, std::string::npos) << k.Key;
    EXPECT_GT(next, at) << k.Key << " out of order";
    at = next;
  }
  // Starts from a fresh record, so a field that the file does not carry would keep its default and
  // break the equality.
  CompositeSettings back;
  ASSERT_TRUE(composite::LoadCompositeSettings(file, back));
  EXPECT_EQ(back, s);
}

TEST(CompositeSettings, KeysReadBackWithinTheirControls) {
  const CompositeSettings defaults;
  struct Case {
    const char* line;
    std::function<bool(const CompositeSettings&)> holds;
    const char* what;
  };
  // Number boxes and lists treat a bad value differently. A number outside its bounds takes the
  // nearest one (12 becomes 7, 2 becomes 5, -3 becomes 1), while an item the list does not have
  // leaves the old choice; -1 is accepted as no choice. Text that is no number keeps the old
  // value, and so do "nan" and "inf", which common number parsers would accept.
  const Case cases[] = {
      {"SpinEdit1=12", [](auto& s) { return s.PenWidth == 7; }, "a width above its bound takes the bound"},
      {"SpinEdit3=2", [](auto& s) { return s.MinSampleSize == 5; }, "a sample size below its bound takes the bound"},
      {"SpinEdit4=-3", [](auto& s) { return s.ControlGroups == 1; }, "control groups below 1"},
      {"ComboBox4=40", [&](auto& s) { return s.Accuracy == defaults.Accuracy; }, "an item the list lacks"},
      {"ComboBox11=-1", [](auto& s) { return s.BasicInterval == -1; }, "no item chosen"},
      {"ComboBox9=1", [](auto& s) { return s.Alignment == 1; }, "the last item"},
      {"CheckBox6=0", [](auto& s) { return !s.DrawTarget; }, "0 unchecks"},
      {"CheckBox7=2", [](auto& s) { return s.DrawIndex; }, "any integer but 0 checks"},
      {"CheckBox1=yes", [](auto& s) { return s.Split; }, "no number keeps the box"},
      {"NumInp8=3,5", [](auto& s) { return s.MemoryCycles == 3.5; }, "a decimal comma"},
      {"HEditMask2=7,3", [](auto& s) { return s.OrbDecl == 7.3; }, "an angle with a decimal comma"},
      {"NumInp2=none", [](auto& s) { return s.CriticalChi == 2.5; }, "no number keeps the value"},
      {"NumInp3=nan", [](auto& s) { return s.TargetFactor == 0; }, "nan is no value"},
      {"HEditMask1=inf", [](auto& s) { return s.OrbMain == 12; }, "inf is no angle"},
  };
  for (const Case& c : cases) {
    const std::string file = foundation::ProgramFolder() + "case.ini";
    // The stream is a temporary: it is closed at the end of this statement, so the text is on disk
    // before the load. Opening it also empties the file of the case before.
    std::ofstream(file, std::ios::binary) << "[OPTIONS]\r\n" << c.line << "\r\n";
    CompositeSettings s;
    ASSERT_TRUE(composite::LoadCompositeSettings(file, s));
    EXPECT_TRUE(c.holds(s)) << c.what << ": " << c.line;
    // Nothing else changes.
    CompositeSettings others = s;
    // Puts back the fields that some case may change and expects the rest to be at their defaults.
    // Accuracy, Split, CriticalChi, TargetFactor and OrbMain are left out on purpose of this
    // list's cases, which must not change them. A new case that changes another field needs that
    // field added here.
    others.PenWidth = defaults.PenWidth, others.MinSampleSize = defaults.MinSampleSize;
    others.ControlGroups = defaults.ControlGroups, others.BasicInterval = defaults.BasicInterval;
    others.Alignment = defaults.Alignment, others.DrawTarget = defaults.DrawTarget;
    others.DrawIndex = defaults.DrawIndex, others.MemoryCycles = defaults.MemoryCycles;
    others.OrbDecl = defaults.OrbDecl;
    EXPECT_EQ(others, defaults) << c.line;
  }
}

TEST(CompositeSettings, AComponentOfAnotherDeskAndAFileWithTheIndexAlone) {
  // Written with decimal commas, a few keys, one out of bounds, one not a number.
  CompositeSettings s;
  ASSERT_TRUE(composite::LoadCompositeSettings(Copy("Trend.in1", "Trend.in1"), s));
  CompositeSettings expected;
  expected.MemoryCycles = 3.5;
  expected.OrbDecl = 7.3;
  expected.PenWidth = 7;
  expected.MinSampleSize = 5;
  // The file's index replaces the whole definition, while the settings above are the ones that
  // differ from a fresh record.
  expected.AnalysedIndex = prices::QuantityDefinition(2);
  EXPECT_EQ(s, expected);
  // Only an index: the controls stay as they were.
  const std::string file = foundation::ProgramFolder() + "index.ini";
  std::ofstream(file, std::ios::binary) << "[INDEX]\r\nIIINNDEX_Kind=0\r\nIIINNDEX_K1=1\r\n";
  CompositeSettings only = FixtureSettings();
  ASSERT_TRUE(composite::LoadCompositeSettings(file, only));
  CompositeSettings same = FixtureSettings();
  // The two keys set the kind and the quantity. The moving average's window, method and field are
  // not in the file and stay in the record, although the new kind is not a moving average.
  same.AnalysedIndex.Kind = prices::IndexKindQuantity;
  same.AnalysedIndex.Quantity = 1;
  EXPECT_EQ(only, same);
  // No file: nothing read, nothing changed.
  CompositeSettings untouched = FixtureSettings();
  // The return value tells a missing file from one that was read, and the record must come through
  // untouched.
  EXPECT_FALSE(composite::LoadCompositeSettings(foundation::ProgramFolder() + "none.in1", untouched));
  EXPECT_EQ(untouched, FixtureSettings());
}

TEST(CompositeSettings, ComponentsLiveInTheSolutionsFolder) {
  const std::string solutions = foundation::ProgramFolder(foundation::SolutionsFolder);
  const struct {
    const char* chosen;
    const char* file;
  } saved[] = {{"/tmp/elsewhere/my comp.txt", "my comp.in1"},
               {"/tmp/Trend", "Trend.in1"},
               {"/a/b.c/d.e.f", "d.e.in1"},
               {"Moon.in1", "Moon.in1"}};
  // Of the chosen path only the file's name counts, and its last extension gives way to .in1:
  // "d.e.f" becomes "d.e.in1", and the dot in the folder "b.c" plays no part. A name without an
  // extension gets one, and one that already ends in .in1 stays.
  for (const auto& c : saved) EXPECT_EQ(composite::CompositeComponentFile(c.chosen), solutions + c.file) << c.chosen;
  EXPECT_EQ(composite::DefaultCompositeSettingsFile(),
            foundation::ProgramFolder(foundation::IniFolder) + "QV_Composite_1.ini");
  // A script names a component by its bare name.
  const struct {
    const char* argument;
    const char* file;  // nullptr: refused
  } named[] = {{"my comp.in1", "my comp.in1"}, {"  Trend.in1 ", "Trend.in1"}, {"../Ini/QV_Composite_1.ini", nullptr},
               {"/etc/passwd", nullptr},      {"sub/x.in1", nullptr},           {"..", nullptr},
               {"C:x.in1", nullptr},          {"a\\b.in1", nullptr},            {"", nullptr}};
  // Blanks around the name are dropped. A slash or backslash, a drive's colon, ".." and an empty
  // name are refused, so a script stays within the Solutions folder.
  for (const auto& c : named) {
    const foundation::Result<std::string> r = composite::ScriptComponentFile(c.argument);
    if (c.file) {
      // Stops the test on a refusal, because the result holds no path to compare in that case.
      ASSERT_TRUE(r.ok()) << c.argument;
      EXPECT_EQ(*r, solutions + c.file);
    } else {
      ASSERT_FALSE(r.ok()) << c.argument;
      EXPECT_FALSE(r.outcome().message().empty());
    }
  }
}

}  // namespace
