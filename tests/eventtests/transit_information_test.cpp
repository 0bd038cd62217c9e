// Transit information: the bars searched around a clicked moment, the midpoint pairs, the
// events found near it, the moment's chart and the close shown on the stock chart.

#include <gtest/gtest.h>

#include <cstdio>

#include "astro/aspect_definitions.h"
#include "eventtests/transit_information.h"
#include "eventtests_test_support.h"
#include "foundation/glyphs.h"

namespace {

using eventtests::BarRange;
using eventtests::TransitBarRange;
using eventtests::TransitSettings;

TEST(TransitInformation, TheSearchedBarsStayInsideTheGridAndARangeIsTakenAsChosen) {
  // The default settings reach three bars to each side of the clicked one, which is where 47 and
  // 53 around bar 50 come from.
  const TransitSettings s;
  struct Case {
    int32_t Bar, RangeFirst, RangeLast, First, Last;
  } cases[] = {
      {2, 0, 0, 1, 5},         // the start raised to the first bar
      {50, 0, 0, 47, 53},
      {100, 0, 0, 97, 100},    // the last bar
      {-1, 10, 30, 10, 30},    // a dragged range
  };
  for (const Case& c : cases) {
    models::ClickedMoment clicked;
    clicked.Bar = c.Bar;
    clicked.RangeFirst = c.RangeFirst;
    clicked.RangeLast = c.RangeLast;
    // With 100 as the last bar, bar 2 would give -1 to 5 and is raised to 1 to 5, while bar 100
    // would reach 103 and is cut to 100. A dragged range is returned as it is, without the three
    // bars added, and the clicked bar of -1 plays no part.
    const BarRange r = TransitBarRange(clicked, s, 100);
    EXPECT_EQ(r.First, c.First) << c.Bar;
    EXPECT_EQ(r.Last, c.Last) << c.Bar;
  }
}

TEST(TransitInformation, TheDefaultObjectsGiveFiftyFiveMidpointPairsWithTheAspectOrb) {
  const TransitSettings s;
  // Eleven objects give 11 * 10 / 2 = 55 pairs: each pair is taken once and no object is paired
  // with itself.
  EXPECT_EQ(eventtests::MidpointPairs(s.TransitObjects).size(), 55u);
  const eventtests::TransitEvents e = eventtests::MakeTransitEvents(s);
  EXPECT_EQ(e.Midpoint.MiddlePoints.M6, e.TransitAspects.Aspects.A6);
  EXPECT_EQ(e.NatalAspects.Aspects.A0, 0);
  EXPECT_TRUE(e.NatalAspects.Aspects.A1 == s.NatalObjects);
  for (const events::EventRecord* r :
       {&e.TransitAspects, &e.NatalAspects, &e.Ingress, &e.Stations, &e.Midpoint})
    EXPECT_EQ(r->_CM, 1);
}

TEST(TransitInformation, TheEventsNearAMomentLieInTheSearchedBarsInTimeOrder) {
  eventtests_test::Bench b;
  b.ComputePositions();
  TransitSettings s;
  // Ten bars on each side of bar 60 make the search run from bar 50 to bar 70.
  s.LeftBars = s.RightBars = 10;
  s.Stations = false;
  models::ClickedMoment clicked;
  clicked.Bar = 60;
  clicked.Moment = b.model.BarTime(60);
  const BarRange r = TransitBarRange(clicked, s, b.model.DynBarCount());
  events::TSingleEventsList found;
  ASSERT_TRUE(eventtests::SearchTransitEvents(b.model, s, r, b.Scan(), found).ok());
  // The Moon alone changes sign about eight times in three weeks.
  ASSERT_GE(found.Count(), 8);
  events::EventOccurrence occ;
  // Lower than the moment of any event, so the first one passes the order check.
  double before = -1e300;
  for (int32_t i = 0; i < found.Count(); ++i) {
    found.GetItem(i, occ);
    // An event without a moment must not be in the list; the comparisons below would mean nothing
    // for it.
    ASSERT_NE(occ.Moment, foundation::MissingValue);
    // An event may fall between two bars, so one bar of margin is allowed at either end: here from
    // bar 49 to bar 71.
    EXPECT_GE(occ.Moment, b.model.BarTime(r.First - 1));
    EXPECT_LE(occ.Moment, b.model.BarTime(r.Last + 1));
    // Equal moments are allowed, since two events can fall together.
    EXPECT_GE(occ.Moment, before);
    before = occ.Moment;
  }
}

TEST(TransitInformation, TheMomentsChartShowsTheSpeedsAndTheCuspsTheHousesChoiceAsks) {
  eventtests_test::Bench b;
  b.ComputePositions();
  foundation::GlyphSettings glyphs;
  astro::AspectDefinitionsRecord aspects;
  const astro::ChartSettings chart{b.f.calc, b.f.picture};
  const foundation::ObjectSet pictureObjects;
  const astro::AspectSettings aspectSettings{aspects, b.f.calc, pictureObjects};
  const eventtests::MomentChartInput in{b.model, b.model.Charts()[foundation::ChartNatal], chart,
                                        aspectSettings, glyphs};
  const double t = b.model.BarTime(40);
  TransitSettings s;
  // The settings are still the default ones here, and these already ask for cusps.
  const eventtests::MomentChart withCusps = eventtests::ComputeMomentChart(t, s, in);
  ASSERT_TRUE(withCusps.Computed);
  EXPECT_EQ(withCusps.SpeedLines.size(), 11u);
  // The Moon moves 11..16 degrees a day; its line is its glyph, two blanks and the speed.
  const std::string moon = withCusps.SpeedLines[1];
  int degrees = -1;
  // The glyph has no fixed length in bytes, so the number is looked for after the two blanks. Only
  // the whole degrees are read.
  ASSERT_EQ(std::sscanf(moon.substr(moon.find("  ") + 2).c_str(), "%d", &degrees), 1) << moon;
  EXPECT_GE(degrees, 11);
  EXPECT_LE(degrees, 16);
  EXPECT_EQ(withCusps.Flags[18], 9);
  s.Houses = eventtests::TransitHouses::None;
  const eventtests::MomentChart none = eventtests::ComputeMomentChart(t, s, in);
  // Without houses the flag of entry 18 goes to 0, and the text loses exactly twelve lines, one
  // for each cusp.
  EXPECT_EQ(none.Flags[18], 0);
  EXPECT_EQ(none.PositionLines.size() + 12, withCusps.PositionLines.size());
  s.Houses = eventtests::TransitHouses::Natal;
  const eventtests::MomentChart natal = eventtests::ComputeMomentChart(t, s, in);
  // With the natal choice the cusps are taken from the natal chart, not computed for the moment t.
  EXPECT_EQ(natal.Positions[18], b.model.Charts()[foundation::ChartNatal].GeoLon[18]);
}

TEST(TransitInformation, TheStockChartsCloseNeedsABarBeforeIt) {
  eventtests_test::Bench b(eventtests_test::WriteDailyHistory(
      "TIME_SET/c.csv", eventtests_test::FlatCloses(5, {{2, 101.5}, {3, 99}})));
  const prices::TTime_Set& p = b.prices;
  // Before the first bar there is no close to show; on the first bar there is a close but none
  // before it to compare with. Both give an empty text.
  EXPECT_EQ(eventtests::CloseAndChangeText(p, p.Bar(1).Time - 1), "");
  EXPECT_EQ(eventtests::CloseAndChangeText(p, p.Bar(1).Time), "");
  // A moment between two bars takes the bar already begun, bar 3: its close is 99, and the change
  // from bar 2 is 99 - 101.5 = -2.5.
  EXPECT_EQ(eventtests::CloseAndChangeText(p, p.Bar(3).Time + 0.1 * foundation::OneDay),
            "99.000000 -2.500000");
}

}  // namespace
