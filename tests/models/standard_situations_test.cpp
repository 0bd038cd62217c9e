// The standard situations: what each kind of line writes into an event and what it keeps.

#include "models/standard_situations.h"

#include <gtest/gtest.h>

namespace models {
namespace {

using events::EventRecord;
using foundation::ObjectSet;

TEST(StandardSituations, SignLinesSetTheSignsAndTheIngressFlagAndEmptyTheHouses) {
  const struct {
    int line;
    ObjectSet signs;
    int ingress;
  } rows[] = {{0, {1, 5, 9}, 0}, {3, {4, 8, 12}, 0}, {6, {3, 7, 11}, 1},
              {9, {2, 5, 8, 11}, 0}, {10, {3, 6, 9, 12}, 0}, {13, {3, 6, 9, 12}, 1}};
  for (const auto& row : rows) {
    EventRecord e;
    e.Zodiac.P1 = ObjectSet{4};
    e.Zodiac.P2 = ObjectSet{1, 2};
    e._CM = 1 - row.ingress;
    ASSERT_TRUE(ApplyStandardSituation(e, SituationSigns, row.line)) << row.line;
    EXPECT_EQ(e.Zodiac.P3, row.signs) << row.line;
    EXPECT_TRUE(e.Zodiac.P2.IsEmpty()) << row.line;
    EXPECT_EQ(e._CM, row.ingress) << row.line;
    EXPECT_EQ(e.Zodiac.P1, ObjectSet{4}) << row.line;
  }
  EXPECT_EQ(StandardSituationTexts(SituationSigns)[10], "Planets  are in Mutable Signs");
}

TEST(StandardSituations, MovingLinesSetTheMotionBitsAndTheMomentFlag) {
  using namespace events;
  const struct {
    int line;
    int speed, acceleration, direction, moment;
  } rows[] = {{0, 0, 0, MotionDirect, 0},
              {1, 0, 0, MotionRetrograde, 0},
              {2, 0, 0, MotionDirect | MotionRetrograde, 1},
              {3, 0, 0, MotionRetrograde, 1},
              {4, 0, 0, MotionDirect, 1},
              {5, 0, Accelerate | SlowDown, 0, 1}};
  for (const auto& row : rows) {
    EventRecord e;
    e._T = KindDirectRetro;
    e.DirectRetro.V2 = SpeedStationary | SpeedFast;
    e.DirectRetro.V3 = Accelerate;
    e.DirectRetro.V4 = MotionDirect;
    ASSERT_TRUE(ApplyStandardSituation(e, SituationMoving, row.line));
    EXPECT_EQ(e.DirectRetro.V2, row.speed) << row.line;
    EXPECT_EQ(e.DirectRetro.V3, row.acceleration) << row.line;
    EXPECT_EQ(e.DirectRetro.V4, row.direction) << row.line;
    EXPECT_EQ(e._CM, row.moment) << row.line;
  }
}

EventRecord NatalAspect() {
  EventRecord e;
  e._T = events::KindAspects;
  e._CM = 1;
  auto& a = e.Aspects;
  a.A0 = a.A3 = 0;
  a.A1 = ObjectSet{0, 4, 18};
  a.A4 = ObjectSet{1, 14, 15, 30};
  a.A2 = ObjectSet{3};
  a.A5 = events::Applying;
  a.A6 = 6;
  a.V7 = 0;
  a.A9 = 3;
  return e;
}

TEST(StandardSituations, EclipseLinesMakeATransitAspectInOrbOnTheSphericalAngle) {
  const struct {
    int line;
    ObjectSet first, aspects, second;
    double orb;
  } rows[] = {{0, {0}, {1}, {1}, 1.5}, {1, {0}, {5}, {1}, 1.5},
              {2, {0}, {1}, ObjectSet::Range(2, 9), 0.5}};
  for (const auto& row : rows) {
    EventRecord e = NatalAspect();
    ASSERT_TRUE(ApplyStandardSituation(e, SituationAspects, row.line));
    const auto& a = e.Aspects;
    EXPECT_EQ(a.A1, row.first) << row.line;
    EXPECT_EQ(a.A2, row.aspects) << row.line;
    EXPECT_EQ(a.A4, row.second) << row.line;
    EXPECT_EQ(+a.A6, row.orb) << row.line;
    EXPECT_EQ(+a.A0, 1);
    EXPECT_EQ(+a.A3, 1);
    EXPECT_EQ(+a.A5, 0);
    EXPECT_EQ(+a.V7, 3);
    EXPECT_EQ(e._CM, 0);
  }
}

TEST(StandardSituations, DeclinationLinesKeepTheCallersPlanetsUpToTheFifthExtraBody) {
  for (const int line : {3, 4}) {
    EventRecord e = NatalAspect();
    ASSERT_TRUE(ApplyStandardSituation(e, SituationAspects, line));
    const auto& a = e.Aspects;
    EXPECT_EQ(a.A1, (ObjectSet{0, 4})) << "the Ascendant is dropped";
    EXPECT_EQ(a.A4, (ObjectSet{1, 14}));
    EXPECT_EQ(a.A2, line == 3 ? ObjectSet{1} : ObjectSet{20});
    EXPECT_EQ(+a.V7, 5);
    EXPECT_EQ(+a.A9, 1);
    EXPECT_EQ(+a.A6, 6);
    EXPECT_EQ(+a.A0, 0);
    EXPECT_EQ(+a.A5, events::Applying);
    EXPECT_EQ(e._CM, 1);
  }
}

TEST(StandardSituations, LinesOrPagesThatDoNotExistChangeNothing) {
  for (const auto& [page, line] : {std::pair{0, 14}, {1, 6}, {2, 5}, {3, 0}, {0, -1}}) {
    EventRecord e = NatalAspect();
    EXPECT_FALSE(ApplyStandardSituation(e, page, line));
    EXPECT_EQ(e.Aspects.A1, (ObjectSet{0, 4, 18}));
    EXPECT_EQ(e._CM, 1);
  }
}

}  // namespace
}  // namespace models
