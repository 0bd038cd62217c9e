// The sort of a tested hypothesis list: the levels, the least occurrence proposed for a tested
// list, the ratio histogram, the inversion, and the prediction file with its notes (a file in
// the stored layout read back, a damaged one refused).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eventtests/hypothesis_file.h"
#include "eventtests/hypothesis_list.h"
#include "eventtests/hypothesis_sort.h"
#include "eventtests/prediction_file.h"
#include "eventtests_test_support.h"
#include "foundation/file_replace.h"
#include "support/test_support.h"

namespace {

using eventtests::SortLevels;
using eventtests::THypothesisList;

// The two statistics the sort works on; the event itself is supplied by ListOf.
struct Scored {
  double Ratio;
  int32_t Count;
};

// Builds a list whose records differ in the second object of their conjunction, which runs from 1
// to 8 and then repeats. Up to eight records therefore have distinct events, and the prediction
// test relies on that to tell which records came back.
THypothesisList ListOf(const std::vector<Scored>& Records) {
  THypothesisList list;
  for (size_t i = 0; i < Records.size(); ++i) {
    list.Add(eventtests_test::Conjunction(0, 1 + static_cast<int>(i % 8), 5, 0));
    list.Item(static_cast<int32_t>(i)).Ratio = Records[i].Ratio;
    list.Item(static_cast<int32_t>(i)).Count = Records[i].Count;
  }
  return list;
}

TEST(HypothesisSort, ARecordPassesAtOrBeyondALevelWithEnoughOccurrences) {
  const SortLevels levels{.Up = 1.3, .Down = 0.77, .MinOccurrence = 5};
  struct Case {
    double Ratio;
    int32_t Count;
    bool Passes;
  };
  // Both limits are inclusive: 1.3 with 5 occurrences passes and so does 0.77 with 5. A ratio
  // between the levels fails however often it occurred (1.29 with 100), and a strong ratio fails
  // with too few occurrences (0.5 with 4).
  for (const Case& c : {Case{1.3, 5, true}, Case{0.78, 50, false}, Case{0.5, 4, false},
                        Case{0.77, 5, true}, Case{1.29, 100, false}, Case{3.0, 6, true}}) {
    eventtests::HypothesisRecord r;
    r.Ratio = c.Ratio;
    r.Count = c.Count;
    EXPECT_EQ(eventtests::PassesLevels(r, levels), c.Passes) << c.Ratio << " " << c.Count;
  }
  // The selection marks the records and names them in list order.
  THypothesisList list = ListOf({{1.3, 5}, {0.78, 9}, {0.5, 4}, {0.6, 7}});
  // Marked beforehand although 0.78 lies between the levels: the selection must clear old marks as
  // well as set new ones.
  list.Item(1).UseInPrediction = true;
  EXPECT_EQ(eventtests::SelectForPrediction(list, levels), (std::vector<int32_t>{0, 3}));
  EXPECT_FALSE(list.Item(1).UseInPrediction);
  EXPECT_TRUE(list.Item(3).UseInPrediction);
  EXPECT_EQ(eventtests::UseLabelText(2, 4), "use 50.00% hypothesis (2 from 4)");
  // An empty list gives zero per cent instead of a division by zero; the number is padded to five
  // characters, hence the two blanks.
  EXPECT_EQ(eventtests::UseLabelText(0, 0), "use  0.00% hypothesis (0 from 0)");
}

TEST(HypothesisSort, TheLeastOccurrenceIsAQuarterOfTheMeanCount) {
  struct Case {
    std::vector<Scored> Records;
    int32_t Maximum, Proposed;
  };
  // Counts 8, 12 and 20 have the mean 13.33, a quarter of which is 3.33, cut to 3. The maximum
  // does not fall below 1 even when the counts are all zero or the list is empty; the empty list
  // also proposes 1, where zero counts propose 0.
  for (const Case& c : {Case{{{1, 8}, {1, 12}, {1, 20}}, 20, 3}, Case{{{1, 0}, {1, 0}}, 1, 0},
                        Case{{}, 1, 1}, Case{{{1, 400}}, 400, 100}}) {
    const eventtests::OccurrenceChoice got = eventtests::ProposedMinOccurrence(ListOf(c.Records));
    EXPECT_EQ(got.Maximum, c.Maximum) << c.Records.size();
    EXPECT_EQ(got.Proposed, c.Proposed) << c.Records.size();
  }
}

TEST(HypothesisSort, TheHistogramCountsTenthsUpToTwo) {
  const eventtests::RatioHistogram h =
      eventtests::RatioHistogramOf(ListOf({{2.15, 1}, {2.0, 1}, {1.05, 1}, {1.0, 1}, {0.09, 1}}));
  // The bin is the ratio times ten, cut to a whole number: 2.0 goes to bin 20, both 1.05 and 1.0
  // to bin 10, and 0.09 to bin 0. A ratio of 2.15 would need bin 21 and is left out, not put into
  // the last bin.
  EXPECT_EQ(h.Bins[20], 1);
  EXPECT_EQ(h.Bins[10], 2);
  EXPECT_EQ(h.Bins[0], 1);
  int32_t all = 0;
  for (int32_t b : h.Bins) all += b;
  EXPECT_EQ(all, 4) << "2.15 lies beyond the last bin";
  // The height of the fullest bin, here bin 10 with its two records.
  EXPECT_EQ(h.Maximum, 2);
}

TEST(HypothesisSort, InvertingTwiceRestoresTheRatios) {
  THypothesisList list = ListOf({{1.3, 5}, {0.4, 9}, {0, 3}});
  eventtests::InverseRatios(list);
  EXPECT_DOUBLE_EQ(list.Item(1).Ratio, 2.5);
  // A ratio of 0 has no reciprocal and stays 0, so inverting again still leaves it alone.
  EXPECT_EQ(list.Item(2).Ratio, 0);
  eventtests::InverseRatios(list);
  // Two divisions may leave a rounding error, so the restored ratios are compared with a
  // tolerance.
  EXPECT_NEAR(list.Item(0).Ratio, 1.3, 1e-12);
  EXPECT_NEAR(list.Item(1).Ratio, 0.4, 1e-12);
}

TEST(PredictionFile, HoldsTheUsedRecordsWithTheirRatiosAndReadsBackAsHypotheses) {
  THypothesisList list = ListOf({{1, 1}, {1, 1}, {1.75, 8}, {1, 1}, {1, 1}, {0.25, 9}});
  // Only these two records may reach the file, numbered anew from Event0 whatever their places in
  // the list.
  list.Item(2).UseInPrediction = list.Item(5).UseInPrediction = true;
  // An older prediction of more records under the same name.
  const std::string file = testing_support::WriteHomeFile(
      "DYN/moon.PRD", "[OPTIONS]\r\nHEADER=old\r\n[Event0]\r\n_H=\r\n[Event1]\r\n_H=\r\n"
                      "[Event2]\r\n_H=\r\n_T=2\r\n");
  ASSERT_TRUE(eventtests::WritePredictionFile(list, file, "Moon to Mars").ok());
  const std::string text = foundation::ReadWholeFile(file).value_or("");
  EXPECT_NE(text.find("WEIGHT=1.7500000000"), std::string::npos);
  EXPECT_NE(text.find("WEIGHT=0.2500000000"), std::string::npos);
  // The older file had three events and the new prediction has two; a leftover third section would
  // show that the old content was merged instead of replaced.
  EXPECT_EQ(text.find("[Event2]"), std::string::npos);
  EXPECT_EQ(eventtests::HypothesisFileHeader(file, "Nonname"), "Moon to Mars");

  THypothesisList back;
  const auto read = eventtests::LoadHypothesisFile(back, file, false);
  ASSERT_TRUE(read.ok()) << read.outcome().message();
  ASSERT_EQ(back.Count(), 2);
  EXPECT_TRUE(back.Item(0).Event == list.Item(2).Event);
  EXPECT_TRUE(back.Item(1).Event == list.Item(5).Event);
  // The file holds WEIGHT=0.25 for this record, yet the weight is not taken back as its ratio.
  EXPECT_EQ(back.Item(1).Ratio, 1.0) << "a record read starts without statistics";
}

TEST(PredictionFile, AStoredPredictionReadsAndADamagedOneIsRefused) {
  // The layout users keep: Windows lines, decimal commas, a ratio as the weight.
  const std::string stored =
      "[OPTIONS]\r\nHEADER=Sun in signs\r\n[Event0]\r\n_H=\r\n_CM=1\r\n_C=255\r\n_T=2\r\n"
      "VVal1=0\r\nGrInd=0\r\nProbab=0\r\nWEIGHT=1,4200000000\r\nA0=1\r\nA1=0,\r\nA2=1,\r\nA3=1\r\n"
      "A4=2,\r\nA5=0,\r\nA6=6,0000000000\r\nV7=0\r\nA8=2\r\nA9=1\r\n";
  const std::string good = testing_support::WriteHomeFile("DYN/sun.PRD", stored);
  THypothesisList list;
  const auto read = eventtests::LoadHypothesisFile(list, good, false);
  ASSERT_TRUE(read.ok()) << read.outcome().message();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(0).Event._T, events::KindAspects);
  EXPECT_EQ(eventtests::HypothesisFileHeader(good, "Nonname"), "Sun in signs");

  std::string broken = stored;
  // The event kind is the only thing changed, so the refusal below can come from nothing but the
  // value 77.
  broken.replace(broken.find("_T=2"), 4, "_T=77");
  const std::string bad = testing_support::WriteHomeFile("DYN/bad.PRD", broken);
  const auto refused = eventtests::LoadHypothesisFile(list, bad, true);
  EXPECT_FALSE(refused.ok());
  // The one record is still that of the good file: a refused read neither adds to the list nor
  // empties it.
  EXPECT_EQ(list.Count(), 1);
}

TEST(PredictionFile, TheNotesLieBesideItAsLines) {
  const std::string prd = testing_support::TestHome() + "DYN/notes.PRD";
  // Missing notes give no value at all, which a caller can tell from notes that are empty.
  EXPECT_FALSE(eventtests::ReadPredictionNotes(prd).has_value());
  const std::vector<std::string> lines{"Trade the Moon", "", "Новолуние"};
  ASSERT_TRUE(eventtests::WritePredictionNotes(prd, lines).ok());
  EXPECT_TRUE(foundation::ReadWholeFile(testing_support::TestHome() + "DYN/notes.INF").has_value());
  // The blank line in the middle and the Cyrillic text must survive the round trip.
  EXPECT_EQ(eventtests::ReadPredictionNotes(prd), lines);
  // A dot in a folder name does not start an extension, so one is appended here; in the next case
  // the existing extension is replaced.
  EXPECT_EQ(eventtests::WithFileExtension("a.b/name", ".PRD"), "a.b/name.PRD");
  EXPECT_EQ(eventtests::WithFileExtension("x.hyp", ".PRD"), "x.PRD");
}

}  // namespace
