#include "models/events_model_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "../events/scan_test_support.h"
#include "events/orb_strength.h"
#include "models_test_support.h"
#include "support/test_support.h"

namespace models {
namespace {

using events::EventRecord;
using events::testing_scan::Settings;
using events::testing_scan::Sky;
using foundation::MissingValue;
using foundation::ObjectSet;

using models_test::TransitConjunction;
EventRecord Constant() { return models_test::ConstantEvent(); }

// The Sun at 10 degrees, the Moon at 12, Mars at 100: Sun-Moon holds 2 degrees from exact.
struct ModelsValueAt : ::testing::Test {
  ModelsValueAt() {
    sky.Transit(0, 10);
    sky.Transit(1, 12);
    sky.Transit(4, 100);
    natal = sky.charts[1];
    next = sky.charts[2];
    next.T = natal.T + events::DayInCenturies;
  }
  ModelMoment Moment() const {
    return {sky.pos[0], sky.pos[1], sky.pos[2], sky.pos[3], natal, next, sky.T, 1};
  }
  Settings settings;
  Sky sky;
  foundation::ChartRecord natal, next;
};

TEST_F(ModelsValueAt, CountsWeightedHitsByGroup) {
  TEvList m;
  m.AddEvent(TransitConjunction({0}, {1}), std::nullopt, {2, MissingValue, MissingValue, 2.7});
  m.AddEvent(TransitConjunction({0}, {4}), std::nullopt, {5, MissingValue, MissingValue, 2.7});  // fails
  m.AddEvent(TransitConjunction({0}, {1, 4}), std::nullopt, {3, MissingValue, MissingValue, 2.7});
  m.AddEvent(Constant(), std::nullopt, {0, MissingValue, MissingValue, 2.7});  // weight 0
  m.ItemRef(2).Event.GrInd = 1;
  m.ItemRef(3).Event.GrInd = 90000;  // outside the groups, and the model has no "OTHER"

  std::array<double, 3> sums{7, 7, 7};
  const double v = ModelValueAt(m, Moment(), sums, nullptr, CountHits, settings.View());
  // Item 2 holds for Sun-Moon, not for Sun-Mars.
  EXPECT_DOUBLE_EQ(v, 2 + 3);
  EXPECT_EQ(sums, (std::array<double, 3>{2, 3, 0}));

  // With hit records the weight-0 event is scanned and reported too.
  std::vector<TEvInfoElementAbout> hits{TEvInfoElementAbout{}};
  ModelValueAt(m, Moment(), sums, &hits, CountHits, settings.View());
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].EventIndex, 0);
  EXPECT_EQ(hits[0].Value, 1);
  EXPECT_NEAR(std::abs(hits[0].Deviation), 2, 1e-6);
  EXPECT_EQ(hits[2].EventIndex, 3);
  EXPECT_EQ(hits[2].Deviation, MissingValue);  // not a single-pair event
}

// A model file whose event names a group beyond its groups: read, the event joins the group
// "OTHER", made after the others when there is none, and its hits count there, not in the last
// pair group.
TEST_F(ModelsValueAt, AnEventOfAGroupBeyondTheFileCountsAsOther) {
  struct Texts {
    std::string headers, weights, use, max;
  };
  struct Case {
    const char* name;
    int32_t groups;
    int32_t sunMoonGroup;
    Texts file;
    int32_t strayGroup;  // where the stray event is after reading
    Texts read;
  } cases[] = {
      {"no OTHER", 2, 0, {"Sun - Moon@Sun - Mars@", "1;2;", "1;0;", "10;10;"},
       2, {"Sun - Moon@Sun - Mars@OTHER@", "1;2;1;", "1;0;1;", "10;10;+10;"}},
      {"an OTHER", 2, 1, {"OTHER@Sun - Moon@", "3;2;", "1;1;", "10;10;"},
       0, {"OTHER@Sun - Moon@", "3;2;", "1;1;", "10;10;"}},
      {"texts short of the groups, a list written with commas", 3, 0,
       {"Sun - Moon@", "1;", "1,", "10;"},
       3, {"Sun - Moon@@@OTHER@", "1;1;1;1;", "1,1,1,1,", "10;+10;+10;+10;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEvList written;
    written.Brad_CountGroups = c.groups;
    written.Brad_Headers = c.file.headers;
    written.Brad_Weights = c.file.weights;
    written.Brad_UseWeights = c.file.use;
    written.Brad_WeightsMax = c.file.max;
    written.AddEvent(TransitConjunction({0}, {1}), std::nullopt, {2, MissingValue, MissingValue, 2.7});
    written.AddEvent(Constant(), std::nullopt, {4, MissingValue, MissingValue, 2.7});
    written.ItemRef(0).Event.GrInd = c.sunMoonGroup;
    written.ItemRef(1).Event.GrInd = 7;  // a group the file does not have
    const std::string file = testing_support::TestHome() + "stray.hyp";
    ASSERT_TRUE(written.SaveToFile(file, "").ok());

    TEvList m;
    ASSERT_TRUE(m.LoadFromFile(file, "").ok());
    EXPECT_EQ(m.ItemRef(0).Event.GrInd, c.sunMoonGroup);
    EXPECT_EQ(m.ItemRef(1).Event.GrInd, c.strayGroup);
    EXPECT_EQ(m.Brad_CountGroups, std::count(c.read.headers.begin(), c.read.headers.end(), '@'));
    EXPECT_EQ(m.Brad_Headers, c.read.headers);
    EXPECT_EQ(m.Brad_Weights, c.read.weights);
    EXPECT_EQ(m.Brad_UseWeights, c.read.use);
    EXPECT_EQ(m.Brad_WeightsMax, c.read.max);

    // The constant holds at every moment, with weight 4, in the stray event's group.
    std::vector<double> sums(static_cast<size_t>(m.Brad_CountGroups), 9);
    const double v = ModelValueAt(m, Moment(), sums, nullptr, CountHits, settings.View());
    EXPECT_DOUBLE_EQ(v, 2 + 4);
    std::vector<double> want(sums.size(), 0);
    want[static_cast<size_t>(c.sunMoonGroup)] += 2;
    want[static_cast<size_t>(c.strayGroup)] += 4;
    EXPECT_EQ(sums, want);
  }
}

// What a read makes of the groups reads back the same once saved: a model without groups gains
// none (every save writes its count of 0), and an "OTHER" added to texts already at their length
// stays within it.
TEST_F(ModelsValueAt, GroupsAsReadSurviveTheNextSave) {
  struct Case {
    const char* name;
    int32_t groups;
    std::string headers;
    int32_t strayGroup;  // where the stray event is after reading
  } cases[] = {
      {"no groups", 0, "", 7},
      {"headers at their length", 1, std::string(BradleyTextChars - 1, 'h') + "@", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEvList written;
    written.Brad_CountGroups = c.groups;
    written.Brad_Headers = c.headers;
    written.AddEvent(Constant(), std::nullopt, {4, MissingValue, MissingValue, 2.7});
    written.ItemRef(0).Event.GrInd = 7;
    const std::string file = testing_support::TestHome() + "groups.hyp";
    ASSERT_TRUE(written.SaveToFile(file, "").ok());

    TEvList m;
    ASSERT_TRUE(m.LoadFromFile(file, "").ok());
    EXPECT_EQ(m.ItemRef(0).Event.GrInd, c.strayGroup);
    EXPECT_LE(m.Brad_Headers.size(), static_cast<size_t>(BradleyTextChars));
    ASSERT_TRUE(m.SaveToFile(file, "").ok());
    TEvList back;
    ASSERT_TRUE(back.LoadFromFile(file, "").ok());
    EXPECT_EQ(back.Brad_CountGroups, m.Brad_CountGroups);
    EXPECT_EQ(back.Brad_Headers, m.Brad_Headers);
    EXPECT_EQ(back.Brad_Weights, m.Brad_Weights);
    EXPECT_EQ(back.ItemRef(0).Event.GrInd, m.ItemRef(0).Event.GrInd);
  }
}

// Held in memory, an event of a group beyond the sums asked for counts in "OTHER" too.
TEST_F(ModelsValueAt, AGroupBeyondTheSumsCountsInOther) {
  TEvList m;
  m.Brad_CountGroups = 3;
  m.Brad_Headers = "Sun - Moon@OTHER@Sun - Mars@";
  m.AddEvent(TransitConjunction({0}, {1}), std::nullopt, {2, MissingValue, MissingValue, 2.7});
  m.AddEvent(Constant(), std::nullopt, {4, MissingValue, MissingValue, 2.7});
  m.ItemRef(1).Event.GrInd = 12;
  std::array<double, 3> sums{};
  std::vector<TEvInfoElementAbout> hits;
  ModelValueAt(m, Moment(), sums, &hits, CountHits, settings.View());
  EXPECT_EQ(sums, (std::array<double, 3>{2, 4, 0}));
  std::array<double, 3> again{};
  SumGroupWeights(m, hits, again, settings.orbFigure);
  EXPECT_EQ(again, sums);
}

TEST_F(ModelsValueAt, WithOwnOrbsUsesTheOrbKernel) {
  TEvList m;
  m.AddEvent(TransitConjunction({0}, {1}), std::nullopt, {2, 8, 0, 2.7});            // own orb
  m.AddEvent(TransitConjunction({0}, {1}), std::nullopt, {3, 8, MissingValue, 2.7});  // not both set
  std::array<double, 1> sums{};
  std::vector<TEvInfoElementAbout> hits;
  const double v = ModelValueAt(m, Moment(), sums, &hits, OrbStrengths, settings.View());
  ASSERT_EQ(hits.size(), 2u);
  const auto& figure = settings.orbFigure;
  const double kernel = events::OrbStrength(figure.OrbFigureKind, 8, 0, 2.7, hits[0].Deviation,
                                            figure.OrbFigureExpEqZero);
  EXPECT_GT(kernel, 0);
  EXPECT_LT(kernel, 1);
  EXPECT_NEAR(v, 2 * kernel + 3 * hits[1].Value, 1e-12);
  EXPECT_NEAR(sums[0], v, 1e-12);

  // The hit records alone give the same group sums.
  std::array<double, 1> again{};
  SumGroupWeights(m, hits, again, figure);
  EXPECT_NEAR(again[0], sums[0], 1e-12);
}

TEST(ModelsValue, ExtrapolatedChartsGoTheShortWayRound) {
  foundation::ChartRecord a{}, b{};
  a.T = 1;
  b.T = 1.001;
  a.GeoLon.fill(MissingValue);
  b.GeoLon.fill(MissingValue);
  a.GeoLon[0] = 359;
  b.GeoLon[0] = 1;
  a.GeoLat[0] = 1;
  b.GeoLat[0] = 2;
  const foundation::ChartRecord after = ExtrapolateChart(a, b, 2);
  EXPECT_NEAR(after.GeoLon[0], 3, 1e-9);
  EXPECT_NEAR(after.GeoLat[0], 3, 1e-9);
  EXPECT_NEAR(after.T, 1.002, 1e-12);
  EXPECT_EQ(after.GeoLon[1], MissingValue);
  EXPECT_NEAR(ExtrapolateChart(a, b, -1).GeoLon[0], 357, 1e-9);
}

TEST(ModelsBradleyGroups, EventsShareTheGroupOfTheirPair) {
  const auto names = foundation::DefaultObjectSlotNames();
  TEvList m;
  const EventRecord events[] = {
      TransitConjunction({0}, {1}),        // 0: Sun - Moon
      TransitConjunction({4}, {4}),        // 1: Mars alone
      TransitConjunction({1}, {0}),        // 2: joins 0
      TransitConjunction({0, 2}, {5}),     // 3: three objects: Sun - Mercury
      TransitConjunction({0}, {2}),        // 4: joins 3
      TransitConjunction({0, 2}, {5}),     // 5: three objects again: a group of its own
      Constant(),                   // 6: no objects: OTHER
  };
  for (const EventRecord& e : events) m.AddEvent(e, std::nullopt, {});
  EXPECT_EQ(m.Brad_WeightsMax, "10;");
  BuildBradleyGroups(m, names);

  std::vector<int32_t> groups;
  for (const ModelEventItem& i : m.Items()) groups.push_back(i.Event.GrInd);
  EXPECT_EQ(groups, (std::vector<int32_t>{0, 1, 0, 2, 2, 3, 4}));
  EXPECT_EQ(m.Brad_CountGroups, 5);
  EXPECT_EQ(m.Brad_Headers, names[0] + " - " + names[1] + "@" + names[4] + " - " + names[4] +
                                "@" + names[0] + " - " + names[2] + "@" + names[0] + " - " +
                                names[2] + "@OTHER@");
  EXPECT_EQ(m.Brad_Weights, "1;1;1;1;1;");
  EXPECT_EQ(m.Brad_WeightsMin, "-10;-10;-10;-10;-10;");
  EXPECT_EQ(m.Brad_WeightsMax, "+10;+10;+10;+10;+10;");
}

}  // namespace
}  // namespace models
