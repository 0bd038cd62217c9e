#include "events/occurrence_list.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"

namespace events {
namespace {

// The lines are written with the default glyphs and the 24 built-in aspects.
const foundation::GlyphSettings kGlyphs;
const EventTextSettings kText{kGlyphs, 24};

using foundation::MissingValue;

// A stellium occurrence told apart by its least number of objects; Moment its time.
EventOccurrence Occ(int id, double moment, uint8_t cm = 0) {
  EventOccurrence o;
  o.Kind = KindStellium;
  o.Culmination = cm;
  o.Hit = 1;
  o.Moment = moment;
  o.Stellium.IS3 = {id % 10};
  o.Stellium.IS4 = static_cast<uint8_t>(id % 256);
  o.Stellium.IS5 = id / 256;
  o.Stellium.IS2 = 1;
  o.Stellium.IS6 = MissingValue;
  return o;
}

int IdOf(const EventOccurrence& o) { return o.Stellium.IS4 + 256 * int(o.Stellium.IS5); }

std::vector<int> Ids(const TSingleEventsList& list) {
  std::vector<int> ids;
  for (int32_t i = 0; i < list.Count(); ++i) {
    EventOccurrence o;
    list.GetItem(i, o);
    ids.push_back(IdOf(o));
  }
  return ids;
}

TEST(OccurrenceList, FullListRefusesAndTellsOncePerSearch) {
  TSingleEventsList list;
  const EventOccurrence o = Occ(1, 0);
  for (int32_t i = 0; i < TSingleEventsList::Capacity; ++i) ASSERT_TRUE(list.Add(o));
  EXPECT_TRUE(list.TakeFullReport().ok());  // full, but nothing refused yet
  EXPECT_FALSE(list.Add(o));
  const foundation::Outcome report = list.TakeFullReport();
  EXPECT_EQ(report.code(), TSingleEventsList::ListFullCode);
  EXPECT_EQ(report.message(), "Too many Events: only the first 180000 occurrences are kept.");
  EXPECT_FALSE(list.Add(o));
  EXPECT_FALSE(list.AddUnique(Occ(2, 0)));
  EXPECT_EQ(list.Count(), TSingleEventsList::Capacity);
  EXPECT_TRUE(list.TakeFullReport().ok());  // once per search

  // A new search tells again, once it is refused.
  list.BeginSearch();
  EXPECT_TRUE(list.TakeFullReport().ok());
  EXPECT_FALSE(list.Add(o));
  EXPECT_EQ(list.TakeFullReport().code(), TSingleEventsList::ListFullCode);

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.Add(o));
  EXPECT_TRUE(list.TakeFullReport().ok());
}

TEST(OccurrenceList, AddUniqueKeepsOneOfEachCombination) {
  TSingleEventsList list;
  EventOccurrence a = Occ(5, 1.0);
  EXPECT_TRUE(list.AddUnique(a));
  EventOccurrence later = a;
  later.Moment = 2.0;  // the same combination at another moment
  EXPECT_FALSE(list.AddUnique(later));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_TRUE(list.Add(later));  // Add stores it anyway
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.AddUnique(Occ(6, 1.0)));
  EXPECT_EQ(list.Count(), 3);

  // Many distinct combinations, each offered twice.
  TSingleEventsList big;
  for (int id = 0; id < 60000; ++id) ASSERT_TRUE(big.AddUnique(Occ(id, id)));
  for (int id = 0; id < 60000; ++id) ASSERT_FALSE(big.AddUnique(Occ(id, -id)));
  EXPECT_EQ(big.Count(), 60000);
  // What Clear empties, AddUnique accepts again.
  big.Clear();
  EXPECT_TRUE(big.AddUnique(Occ(3, 0)));
}

TEST(OccurrenceList, GetItemOutsideLeavesTheArgument) {
  TSingleEventsList list;
  list.Add(Occ(1, 4));
  EventOccurrence o = Occ(9, 9);
  list.GetItem(1, o);
  list.GetItem(-1, o);
  EXPECT_EQ(IdOf(o), 9);
  list.GetItem(0, o);
  EXPECT_EQ(IdOf(o), 1);
}

TEST(OccurrenceList, SortByTimeIsStableWithoutMomentsLast) {
  TSingleEventsList empty;
  empty.SortByTime();
  empty.SortPasses(3);
  EXPECT_EQ(empty.Count(), 0);

  TSingleEventsList list;
  const double moments[] = {3, MissingValue, 1, 3, -2, 1};
  for (int i = 0; i < 6; ++i) list.Add(Occ(i, moments[i]));
  list.SortByTime();
  EXPECT_EQ(Ids(list), (std::vector<int>{4, 2, 5, 0, 3, 1}));
}

TEST(OccurrenceList, OnePassCarriesTheLargestToTheEnd) {
  TSingleEventsList list;
  for (int i = 0; i < 5; ++i) list.Add(Occ(i, 5 - i));  // moments 5, 4, 3, 2, 1
  list.SortPasses(1);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3, 4, 0}));  // moments 4, 3, 2, 1, 5
}

// The passes give what that many neighbour-exchange passes give, ties included.
TEST(OccurrenceList, PassesMatchNeighbourExchangePasses) {
  std::mt19937 random(12345);
  for (int trial = 0; trial < 40; ++trial) {
    const int n = 2 + trial * 3;
    std::vector<double> moments(n);
    for (double& m : moments) m = static_cast<int>(random() % 7);  // many equal moments
    for (int passes : {1, 2, 3, n / 2, n - 2, n - 1, n + 4}) {
      TSingleEventsList list;
      std::vector<int> expected(n);
      for (int i = 0; i < n; ++i) {
        list.Add(Occ(i, moments[i]));
        expected[i] = i;
      }
      for (int p = 0; p < passes && n >= 2; ++p)
        for (int j = 0; j + 1 < n; ++j)
          if (moments[expected[j]] > moments[expected[j + 1]])
            std::swap(expected[j], expected[j + 1]);
      list.SortPasses(passes);
      EXPECT_EQ(Ids(list), expected) << "n " << n << " passes " << passes;
    }
  }
}

// The lines are the texts of the expanded occurrences, written out here as a user reads them.
TEST(OccurrenceList, TextLines) {
  const std::string exact = "\xC3\xB7!";  // character 247, the exact-moment mark, and "!"
  EventOccurrence day;  // an exact day of the month, its member 15
  day.Kind = KindCalendar;
  day.Culmination = 1;
  day.Hit = 1;
  day.Moment = foundation::DateToT(2004, 3, 15, 12);
  day.Calendar.DAY1 = 1;
  day.Calendar.DAY3 = 15;
  EventOccurrence age;  // a state that holds: no date even with a moment
  age.Kind = KindAge;
  age.Hit = 1;
  age.Moment = day.Moment;
  age.Age.TST1 = 2;
  age.Age.TST2 = 20;
  age.Age.TST3 = 30.5;
  EventOccurrence hour;  // exact, without a moment
  hour.Kind = KindPlanetaryHours;
  hour.Culmination = 1;
  hour.Hit = 1;
  hour.Moment = MissingValue;

  TSingleEventsList list;
  list.Add(day);
  list.Add(age);
  list.Add(hour);

  const std::string dayText = "DAY OF MONTH: 15  " + exact;
  const std::string ageText = "TRANSIT DATA BETWEEN 20.00 Y AND 30.50 Y";
  const std::string hourText = " PLANETARY HOUR" + exact;
  std::vector<std::string> lines = {"kept"};
  list.ToStrings(lines, false, kText);
  EXPECT_EQ(lines, (std::vector<std::string>{"kept", dayText, ageText, hourText}));
  list.ToStrings(lines, true, kText);
  EXPECT_EQ(lines, (std::vector<std::string>{dayText, ageText, hourText}));

  list.ToDatedStrings(lines, 4, 24, kText,
                      foundation::DateOptions{});  // a shift of 24 hours is the next day
  EXPECT_EQ(lines, (std::vector<std::string>{dayText + "  16.03.2004", ageText, hourText}));
  list.ToDatedStrings(lines, 1, 0, kText, foundation::DateOptions{});
  EXPECT_EQ(lines[0], dayText + "  15.03.2004  12:00");
}

}  // namespace
}  // namespace events
