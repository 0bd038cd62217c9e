#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/planetary_time.h"
#include "foundation/binary_io.h"
#include "foundation/date_options.h"
#include "foundation/event_services.h"
#include "foundation/missing_value.h"
#include "foundation/object_set.h"
#include "foundation/point_formula.h"
#include "foundation/time_scale.h"
#include "planetary_time_support.h"
#include "support/test_support.h"

// The whole 68 MB file: built from the theories, checked against the charts of its days.

namespace {

using namespace astro;
using foundation::IsMissing;
using planetary_time_test::DayT;
using planetary_time_test::TableSynodic;

struct ComputedPairs {
  int a, b, kind;
};

// The whole file built once into the test's program folder, then read back.
TEST(PlanetaryTimeBuild, FullFileAndItsAnswers) {
  const auto previous = foundation::SetSynodicPeriodRoutine(&TableSynodic);
  // The build works without parallax whatever the settings say: its tables match the charts
  // of the default settings below.
  CalcOptionsRecord withParallax;
  withParallax.Paralaks_Detect = true;
  const foundation::PlanetaryPictureRecord picture;
  const foundation::DateOptions dates;
  std::vector<std::string> panel;
  {
    TPlanetary_T builder(PlanetaryTimeFile());
    ASSERT_TRUE(builder.Build({withParallax, picture}, dates,
                              [&](const std::string& s) { panel.push_back(s); }));
    EXPECT_FALSE(builder.Loaded());  // a build leaves the object's state alone
  }
  ASSERT_EQ(panel.size(), 1999u);  // every 50 days
  EXPECT_EQ(panel.front(), "20.02.1800  00:00");

  const std::string bytes = testing_support::ReadFileBytes(PlanetaryTimeFile());
  ASSERT_EQ(bytes.size(), 68003825u);
  // The geocentric tables come first, then the heliocentric ones, pairs in order.
  auto headerAt = [&](int record) {
    foundation::BinaryReader in(
        std::string_view(bytes).substr(record * PlanetaryTableRecordBytes, 12));
    int32_t a = -1, b = -1, kind = -1;
    in.ReadI32(a), in.ReadI32(b), in.ReadI32(kind);
    return std::array<int32_t, 3>{a, b, kind};
  };
  EXPECT_EQ(headerAt(0), (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(headerAt(2), (std::array<int32_t, 3>{0, 4, 0}));  // Sun-Mercury, Sun-Venus left out
  EXPECT_EQ(headerAt(45), (std::array<int32_t, 3>{6, 9, 0}));
  EXPECT_EQ(headerAt(46), (std::array<int32_t, 3>{0, 0, 1}));
  EXPECT_EQ(headerAt(47), (std::array<int32_t, 3>{0, 2, 1}));  // no Moon in the helio tables
  EXPECT_EQ(headerAt(84), (std::array<int32_t, 3>{6, 9, 1}));

  TPlanetary_T tables(PlanetaryTimeFile());
  const double t = DayT(40000.3);
  EXPECT_EQ(tables.PairTime(4, 0, 0, t), tables.PairTime(0, 4, 0, t));
  EXPECT_TRUE(tables.Loaded());
  EXPECT_FALSE(IsMissing(tables.PairTime(0, 4, 0, t)));
  EXPECT_TRUE(IsMissing(tables.PairTime(3, 0, 0, t)));  // Sun-Venus: no table
  EXPECT_TRUE(IsMissing(tables.PairTime(0, 2, 0, t)));  // Sun-Mercury
  EXPECT_TRUE(IsMissing(tables.PairTime(1, 1, 1, t)));  // the heliocentric Moon
  EXPECT_TRUE(IsMissing(tables.PairTime(0, 0, 0, DayT(1))));
  EXPECT_TRUE(IsMissing(tables.PairTime(0, 0, 0, DayT(99998))));
  EXPECT_FALSE(IsMissing(tables.PairTime(0, 0, 0, DayT(2))));
  EXPECT_FALSE(IsMissing(tables.PairTime(0, 0, 0, DayT(99997))));

  // At a whole day the stored value; each value is the day's angle, continued without jumps.
  const ComputedPairs pairs[] = {{0, 0, 0}, {0, 1, 0}, {2, 2, 0}, {4, 7, 0}, {0, 0, 1}, {2, 5, 1}};
  for (const ComputedPairs& p : pairs) {
    const PlanetaryTable* table = tables.PairTable(p.a, p.b, p.kind);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Values[0], 0);
    for (int k : {2, 17, 36525, 71234, 99997}) {
      const double value = tables.PairTime(p.a, p.b, p.kind, DayT(k));
      EXPECT_NEAR(value, table->Values[k], 1e-6);
      foundation::ChartRecord chart{};
      for (int s = 0; s < 10; ++s) chart.ObjectFlags[s] = 1;
      chart.T = DayT(k);
      ASSERT_TRUE(ComputeChart(chart, 1, {CalcOptionsRecord{}, picture}));
      const auto& lon = p.kind == 0 ? chart.GeoLon : chart.HelioLon;
      const double angle = p.a == p.b ? lon[p.a] : foundation::RealMod(360, lon[p.b] - lon[p.a]);
      EXPECT_NEAR(foundation::AngleDiff(foundation::RealMod(360, value), angle), 0, 1e-7)
          << p.a << "-" << p.b << " kind " << p.kind << " day " << k;
      EXPECT_LT(std::fabs(table->Values[k] - table->Values[k - 1]), 20);
    }
  }
  // A century of the Sun's own geocentric time: a hundred tropical years of longitude.
  EXPECT_NEAR(tables.PairTime(0, 0, 0, DayT(36527)) - tables.PairTime(0, 0, 0, DayT(2)),
              36525 / 365.24219879 * 360, 0.5);

  // Status: Mercury seen from the Earth turns back, the Sun and the heliocentric Mercury never.
  EXPECT_EQ(tables.PairStatus(2, 2, 0), 1);
  EXPECT_EQ(tables.PairStatus(0, 0, 0), 0);
  EXPECT_EQ(tables.PairStatus(2, 2, 1), 0);
  EXPECT_EQ(tables.PairStatus(0, 2, 0), 0);  // no table
  const PlanetaryTable* sun = tables.PairTable(0, 0, 0);
  EXPECT_NEAR(sun->SynodicPeriodDays, foundation::ObjectPeriodTable[0].Period / PlanetaryTimeDay,
              1e-6);
  EXPECT_NEAR(sun->AverageStep, 0.9856, 0.001);
  EXPECT_LT(sun->GreatestDeviation, 3);  // days
  const std::string stats = tables.PairStatisticsText(0, 0, 0);
  EXPECT_EQ(stats.rfind("Av(UT-PT)=±", 0), 0u) << stats;
  EXPECT_NE(stats.find("  Max(UT-PT)=±"), std::string::npos);
  EXPECT_NE(stats.find("  Av Step="), std::string::npos);
  EXPECT_EQ(tables.PairStatisticsText(0, 3, 0), "");

  // One thread gives the same file as every core.
  TPlanetary_T serial(testing_support::TestHome() + "serial.dat");
  ASSERT_TRUE(serial.Build({withParallax, picture}, dates, {}, 1));
  EXPECT_TRUE(testing_support::ReadFileBytes(testing_support::TestHome() + "serial.dat") == bytes);
  foundation::SetSynodicPeriodRoutine(previous);
}

}  // namespace
