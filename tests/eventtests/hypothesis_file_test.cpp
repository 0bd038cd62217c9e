// Hypothesis files: a list saved and read back, a file in the stored layout written by hand,
// appending up to the list's capacity, and the refusal of a damaged file.

#include <gtest/gtest.h>

#include <string>

#include "eventtests/hypothesis_file.h"
#include "eventtests/hypothesis_list.h"
#include "eventtests_test_support.h"
#include "foundation/file_replace.h"
#include "support/test_support.h"

namespace {

using eventtests::HypothesisRecord;
using eventtests::LoadHypothesisFile;
using eventtests::SaveHypothesisFile;
using eventtests::THypothesisList;

using eventtests_test::Always;

// One stored record in the layout of the files users keep.
std::string Section(int I, bool WithHeader = true, int Kind = 2) {
  // The section name carries I, so the caller decides the numbering; leaving out the header or
  // changing the kind turns the record into a gap or a damaged one.
  std::string s = "[Event" + std::to_string(I) + "]\r\n";
  if (WithHeader) s += "_H=\r\n";
  // Fractions here use a decimal comma, unlike the files the program saves. A4 differs from record
  // to record so that a test can tell which section was read: I = 2 gives 1 + 2 % 5 = 3.
  s += "_CM=1\r\n_C=255\r\n_T=" + std::to_string(Kind) +
       "\r\nVVal1=0\r\nGrInd=0\r\nProbab=0\r\nWEIGHT=-1,0000000000\r\n"
       "A0=1\r\nA1=0,\r\nA2=1,\r\nA3=1\r\nA4=" +
       std::to_string(1 + I % 5) + ",\r\nA5=0,\r\nA6=6,0000000000\r\nV7=0\r\nA8=2\r\nA9=1\r\n";
  return s;
}

// Records are numbered from 0, so StoredFile(3) ends with Event2 and a test that adds its own
// sections carries on at 3.
std::string StoredFile(int Records) {
  std::string text = "[OPTIONS]\r\nHEADER=Lunar aspects\r\n";
  for (int i = 0; i < Records; ++i) text += Section(i);
  return text;
}

TEST(HypothesisFile, AListSavedReadsBackAsTheSameEventsWithoutStatistics) {
  THypothesisList list;
  events::EventRecord weak = eventtests_test::Conjunction(0, 1, 8, 1);
  weak._COF = 250;
  weak._C = 0x00FF00;
  weak.GrInd = 12;
  list.Add(weak);
  list.Add(eventtests_test::Conjunction(2, 4, 3.5, 0));
  list.Add(Always());
  // The statistics and flags set from here on differ from a new record's values, so the checks
  // after reading back can show that they do not survive.
  list.Item(0).Ratio = 0.5;  // weakens: stored as weight -1
  list.Item(1).Ratio = 2.5;
  list.Item(1).Hits = 9;
  list.Item(1).Selected = true;
  list.Item(2).UseInPrediction = true;

  // A file with more records and a section of someone else's.
  const std::string file = testing_support::WriteHomeFile(
      "DYN/lunar.HYP", "[Mine]\r\nkey=kept\r\n" + StoredFile(6));
  // Saving three records over six must remove Event3 to Event5, or the loader would run on into
  // them and return six. The foreign section has to stay.
  ASSERT_TRUE(SaveHypothesisFile(list, file, "Three of them").ok());

  const std::string text = foundation::ReadWholeFile(file).value_or("");
  EXPECT_NE(text.find("key=kept"), std::string::npos);
  EXPECT_NE(text.find("HEADER=Three of them"), std::string::npos);
  EXPECT_EQ(text.find("[Event3]"), std::string::npos) << "the old records are erased";
  // The header line is written even when it is empty, because the loader stops at the first
  // section without one.
  EXPECT_NE(text.find("[Event0]\r\n_H=\r\n"), std::string::npos);
  EXPECT_NE(text.find("WEIGHT=-1.0000000000"), std::string::npos);
  EXPECT_NE(text.find("WEIGHT=1.0000000000"), std::string::npos);
  EXPECT_EQ(text.find("Orb_Prop"), std::string::npos);
  EXPECT_TRUE(eventtests::IsHypothesisFile(file));

  THypothesisList back;
  back.Add(Always());  // replaced: not appending
  const auto read = LoadHypothesisFile(back, file, false);
  ASSERT_TRUE(read.ok()) << read.outcome().message();
  EXPECT_EQ(read->Added, 3);
  ASSERT_EQ(back.Count(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    const HypothesisRecord& r = back.Item(i);
    EXPECT_TRUE(r.Event == list.Item(i).Event) << i;
    // The file keeps only a weight of 1 or -1, which is not turned back into a ratio: 0.5 and 2.5
    // both return as the neutral 1.0.
    EXPECT_EQ(r.Ratio, 1.0);
    EXPECT_EQ(r.Hits, 0);
    EXPECT_FALSE(r.Selected || r.UseInPrediction) << i;
  }
}

// Event3 has no header, so reading ends there and the intact Event4 and Event5 are not taken.
TEST(HypothesisFile, AStoredFileReadsUpToTheFirstSectionWithoutHeader) {
  std::string text = StoredFile(3) + Section(3, false) + Section(4) + Section(5);
  const std::string file = testing_support::WriteHomeFile("DYN/gap.HYP", text);
  THypothesisList list;
  const auto read = LoadHypothesisFile(list, file, false);
  ASSERT_TRUE(read.ok()) << read.outcome().message();
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(2).Event._T, events::KindAspects);
  EXPECT_EQ(list.Item(2).Event._CM, 1);
  EXPECT_EQ(list.Item(2).Event.Aspects.A6, 6.0);
  EXPECT_EQ(list.Item(2).Event.Aspects.A4, foundation::ObjectSet{3});

  THypothesisList none;
  // A file that does not exist loads as a success with nothing added; a caller who must tell the
  // difference has to ask IsHypothesisFile.
  const auto missing = LoadHypothesisFile(none, testing_support::TestHome() + "DYN/none.HYP", false);
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(missing->Added, 0);
  EXPECT_FALSE(eventtests::IsHypothesisFile(testing_support::TestHome() + "DYN/none.HYP"));
}

TEST(HypothesisFile, AppendingStopsAtTheCapacity) {
  const std::string file = testing_support::WriteHomeFile("DYN/fifteen.HYP", StoredFile(15));
  THypothesisList list;
  list.AddGenerated(std::vector<events::EventRecord>(11990, Always()));
  // The list holds 11990 records and its capacity is 12000, so 10 of the 15 fit and 5 are reported
  // as left out, still with a successful outcome.
  const auto read = LoadHypothesisFile(list, file, true);
  ASSERT_TRUE(read.ok()) << read.outcome().message();
  EXPECT_EQ(read->Added, 10);
  EXPECT_EQ(read->LeftOut, 5);
  ASSERT_EQ(list.Count(), eventtests::HypothesisCapacity);
  // Index 11989 is the last record from before and 11990 the first one read: appended records go
  // behind the old ones.
  EXPECT_EQ(list.Item(11989).Event._T, events::KindStaticCycle);
  EXPECT_EQ(list.Item(11990).Event._T, events::KindAspects);
}

TEST(HypothesisFile, ADamagedRecordRefusesTheFileAndKeepsTheList) {
  // Event2 holds a header but a kind the program does not have.
  const std::string file = testing_support::WriteHomeFile(
      "DYN/damaged.HYP", StoredFile(2) + Section(2, true, 99) + Section(3));
  THypothesisList list;
  list.Add(Always());
  for (const bool append : {false, true}) {
    // One bad record refuses the whole file, including the two good ones before it. Without
    // appending, the old list must survive too, so it may not be emptied before the file has been
    // read through.
    const auto read = LoadHypothesisFile(list, file, append);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.outcome().code(), eventtests::HypothesisFileDamaged);
    EXPECT_NE(read.outcome().message().find("Event2"), std::string::npos);
    ASSERT_EQ(list.Count(), 1) << "append " << append;
    EXPECT_EQ(list.Item(0).Event._T, events::KindStaticCycle);
  }
}

}  // namespace
