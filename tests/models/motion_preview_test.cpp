#include "models/motion_preview.h"

#include <gtest/gtest.h>

#include <set>

#include "astro/aspect_definitions.h"
#include "astro/time_zones.h"
#include "chartdata/option_arrays.h"
#include "foundation/rulerships.h"

namespace {

using events::EventRecord;
using models::EvaluateMotionPreview;

std::set<int> Range(int From, int To) {
  std::set<int> s;
  for (int i = From; i <= To; ++i) s.insert(i);
  return s;
}

class MotionPreview : public testing::Test {
 protected:
  std::array<models::MotionPreviewHit, models::MotionPreviewCount> Run(uint8_t Mode,
                                                                       uint8_t Speed,
                                                                       uint8_t Direction) {
    EventRecord e;
    e._T = events::KindDirectRetro;
    e._CM = Mode;
    e.DirectRetro.V2 = Speed;
    e.DirectRetro.V3 = 0;
    e.DirectRetro.V4 = Direction;
    // The page's own object and coordinate do not enter.
    e.DirectRetro.V5 = 1;
    return EvaluateMotionPreview(e, chart, {aspects, orbFigure, rulerships, calc, zones, options});
  }
  static std::set<int> Hits(const std::array<models::MotionPreviewHit, models::MotionPreviewCount>& h) {
    std::set<int> s;
    for (int i = 0; i < models::MotionPreviewCount; ++i)
      if (h[static_cast<size_t>(i)].Hit) s.insert(i);
    return s;
  }

  foundation::ChartRecord chart;
  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;
  astro::CalcOptionsRecord calc;
  astro::T_TZ zones;
  events::EventOptions options;
};

TEST_F(MotionPreview, ThePathTurnsOnlyAtItsThreeStationsWithinItsBounds) {
  const auto& v = models::MotionPreviewSamples;
  std::vector<int> turns;
  for (int i = 1; i + 1 < models::MotionPreviewCount; ++i)
    if ((v[i] - v[i - 1]) * (v[i + 1] - v[i]) < 0) turns.push_back(i);
  EXPECT_EQ(turns, (std::vector<int>{11, 155, 187}));
  for (int i = 0; i < models::MotionPreviewCount; ++i) {
    EXPECT_GE(v[i], 160.0f);
    EXPECT_LE(v[i], 300.0f);
    if (i) {
      EXPECT_LE(std::abs(v[i] - v[i - 1]), 1.06f) << i;
    }
  }
  EXPECT_FLOAT_EQ(v[0], 172.454f);
  EXPECT_FLOAT_EQ(v[100], 248.668f);
  EXPECT_FLOAT_EQ(v[199], 275.984f);
}

TEST_F(MotionPreview, DirectMotionHoldsWhereThePathRoseAndTheTurnsOnlyAtTheStations) {
  EXPECT_EQ(Hits(Run(0, 0, events::MotionDirect)), [] {
    std::set<int> s = Range(12, 155);
    s.merge(Range(188, 197));
    return s;
  }());
  EXPECT_EQ(Hits(Run(1, 0, events::MotionDirect | events::MotionRetrograde)),
            (std::set<int>{11, 155, 187}));
}

TEST_F(MotionPreview, StationaryHitsAreToldFromSlowOnes) {
  const auto h = Run(0, events::SpeedStationary | events::SpeedSlow, 0);
  int stationary = 0, slow = 0;
  for (const auto& s : h) {
    stationary += s.Hit && s.Stationary;
    slow += s.Hit && !s.Stationary;
    EXPECT_TRUE(s.Hit || !s.Stationary);
  }
  EXPECT_GT(stationary, 0);
  EXPECT_GT(slow, 0);
  EXPECT_TRUE(h[11].Hit && h[11].Stationary);
}

}  // namespace
