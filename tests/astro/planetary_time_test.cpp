#include "astro/planetary_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "foundation/binary_io.h"
#include "foundation/event_services.h"
#include "foundation/object_set.h"
#include "foundation/progress.h"
#include "foundation/time_scale.h"
#include "support/test_support.h"

namespace {

using namespace astro;
using foundation::IsMissing;
using foundation::MissingValue;

double DayT(double k) { return PlanetaryTimeT0 + k * PlanetaryTimeDay; }

struct ComputedPairs {
  int a, b, kind;
};

// Synodic periods from the object period table, as the event engine gives them.
double TableSynodic(uint8_t a, uint8_t b, int32_t) {
  const double p1 = foundation::ObjectPeriodTable[a].Period;
  const double p2 = foundation::ObjectPeriodTable[b].Period;
  if (a == b) return p1;
  return p1 == p2 ? MissingValue : std::fabs(p1 * p2 / (p1 - p2));
}

// One table record with value k := f(k).
template <typename F>
std::string Record(int32_t first, int32_t second, int32_t kind, F f, uint8_t status = 0) {
  foundation::BinaryWriter w;
  w.WriteI32(first);
  w.WriteI32(second);
  w.WriteI32(kind);
  w.WriteU8(status);
  for (double x : {1.0, 2.0, 3.0, 4.0}) w.WriteF64(x);
  for (int k = 0; k < PlanetaryTimeDays; ++k) w.WriteF64(f(k));
  return w.TakeBytes();
}

std::string LinearRecord(int32_t first, int32_t second, int32_t kind, double perDay) {
  return Record(first, second, kind, [&](int k) { return k * perDay; });
}

// The whole file built once into the test's program folder, then read back.
TEST(PlanetaryTimeBuild, FullFileAndItsAnswers) {
  const auto previous = foundation::SetSynodicPeriodRoutine(&TableSynodic);
  CalcOptions.Paralaks_Detect = true;  // the build works without parallax and restores it
  std::vector<std::string> panel;
  {
    TPlanetary_T builder(PlanetaryTimeFile());
    ASSERT_TRUE(builder.Build([&](const std::string& s) { panel.push_back(s); }));
    EXPECT_FALSE(builder.Loaded());  // a build leaves the object's state alone
  }
  EXPECT_TRUE(CalcOptions.Paralaks_Detect);
  CalcOptions.Paralaks_Detect = false;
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
      ASSERT_TRUE(ComputeChart(chart, 1));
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
  ASSERT_TRUE(serial.Build({}, 1));
  EXPECT_TRUE(testing_support::ReadFileBytes(testing_support::TestHome() + "serial.dat") == bytes);
  foundation::SetSynodicPeriodRoutine(previous);
}

// A progress window whose Break button is pressed as soon as the build looks.
class PressedBreak : public foundation::ProgressDisplay {
 public:
  void ShowProgress(std::string_view caption, std::string_view, bool canBreak) override {
    shown = true;
    this->caption = std::string(caption);
    this->canBreak = canBreak;
  }
  void StartClock(int32_t, int32_t) override {}
  void UpdateEstimate(int32_t) override {}
  void SetPercent(uint8_t) override {}
  void HideProgress() override { hidden = true; }
  bool BreakPressed() const override { return true; }
  bool shown = false, hidden = false, canBreak = false;
  std::string caption;
};

TEST(PlanetaryTimeBuild, BreakStopsAndKeepsTheOldFile) {
  const std::string old = LinearRecord(0, 0, 0, 1.0);
  testing_support::WriteHomeFile(PlanetaryTimeFileName, old);
  PressedBreak progress;
  foundation::SetProgressDisplay(&progress);
  int panelTexts = 0;
  TPlanetary_T builder(PlanetaryTimeFile());
  const foundation::Outcome stopped = builder.Build([&](const std::string&) { ++panelTexts; });
  foundation::SetProgressDisplay(nullptr);
  EXPECT_EQ(stopped.code(), PlanetaryTimeStoppedCode);
  EXPECT_EQ(stopped.message(), "");  // the user stopped it: nothing to say
  EXPECT_TRUE(progress.shown && progress.hidden && progress.canBreak);
  EXPECT_EQ(progress.caption, "Creating Metrics Data File ....");
  EXPECT_LT(panelTexts, 1999);
  EXPECT_TRUE(testing_support::ReadFileBytes(PlanetaryTimeFile()) == old);
}

TEST(PlanetaryTimeLoad, SmallFileAnswersAsSpecified) {
  testing_support::WriteHomeFile(
      PlanetaryTimeFileName,
      LinearRecord(5, 3, 1, 2.0) + Record(
                                       4, 4, 0, [](int k) { return 0.001 * k * k; }, 1));
  TPlanetary_T tables(PlanetaryTimeFile());
  EXPECT_NEAR(tables.PairTime(3, 5, 1, DayT(10.25)), 20.5, 1e-6);
  EXPECT_NEAR(tables.PairTime(5, 3, 1, DayT(10.25)), 20.5, 1e-6);
  EXPECT_TRUE(IsMissing(tables.PairTime(3, 5, 0, DayT(10))));
  // The parabola through the three days around the moment follows a quadratic exactly.
  EXPECT_NEAR(tables.PairTime(4, 4, 0, DayT(500.4)), 0.001 * 500.4 * 500.4, 1e-6);
  EXPECT_EQ(tables.PairStatus(4, 4, 0), 1);
  EXPECT_TRUE(IsMissing(tables.PairTime(4, 4, 0, DayT(1.4))));   // day 1
  EXPECT_FALSE(IsMissing(tables.PairTime(4, 4, 0, DayT(1.6))));  // day 2
  EXPECT_TRUE(IsMissing(tables.PairTime(4, 4, 0, MissingValue)));
  EXPECT_TRUE(IsMissing(tables.PairTime(4, 11, 0, DayT(100))));
}

// Records what the tables report when they fail to load on first use.
class RecordedLoadReports {
 public:
  RecordedLoadReports()
      : previous_(SetPlanetaryTimeLoadReport(
            [this](const foundation::Outcome& o) { failures.push_back(o); })) {}
  ~RecordedLoadReports() { SetPlanetaryTimeLoadReport(previous_); }
  std::vector<foundation::Outcome> failures;

 private:
  PlanetaryTimeLoadReport previous_;
};

TEST(PlanetaryTimeLoad, MissingFileIsReportedOnceAndNotAskedForAgain) {
  int requests = 0;
  SetMetricsFileBuildRequest([&] { ++requests; });  // the main window's build fails
  RecordedLoadReports reports;
  TPlanetary_T tables(PlanetaryTimeFile());
  EXPECT_TRUE(IsMissing(tables.PairTime(0, 0, 0, DayT(100))));
  EXPECT_EQ(requests, 1);
  ASSERT_EQ(reports.failures.size(), 1u);
  EXPECT_EQ(reports.failures[0].code(), PlanetaryTimeMissingCode);
  EXPECT_EQ(reports.failures[0].message(),
            "The planetary time file " + PlanetaryTimeFile() +
                " is missing and could not be created: planetary time is not available.");
  // Later queries, of this object or a new one, neither ask nor report again.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(IsMissing(tables.PairTime(0, 0, 0, DayT(100))));
  EXPECT_EQ(tables.PairStatisticsText(0, 0, 0), "");
  EXPECT_EQ(tables.PairStatus(0, 0, 0), 0);
  TPlanetary_T other(PlanetaryTimeFile());
  EXPECT_TRUE(IsMissing(other.PairTime(0, 0, 0, DayT(100))));
  const foundation::Outcome again = other.Load();
  EXPECT_EQ(again.code(), PlanetaryTimeMissingCode);
  EXPECT_EQ(again.message(), "");
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(reports.failures.size(), 1u);
  EXPECT_FALSE(tables.Loaded());
  SetMetricsFileBuildRequest({});
}

TEST(PlanetaryTimeLoad, BuildRequestThatWritesTheFile) {
  SetMetricsFileBuildRequest(
      [] { testing_support::WriteHomeFile(PlanetaryTimeFileName, LinearRecord(0, 0, 0, 1.0)); });
  TPlanetary_T tables(PlanetaryTimeFile());
  EXPECT_NEAR(tables.PairTime(0, 0, 0, DayT(100)), 100, 1e-6);
  EXPECT_TRUE(tables.Loaded());
  SetMetricsFileBuildRequest({});
}

TEST(PlanetaryTimeLoad, DamagedFilesAreReportedAndNotUsed) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut short", LinearRecord(0, 0, 0, 1.0).substr(0, 800000)},
      {"body out of range", LinearRecord(0, 12, 0, 1.0)},
      {"kind out of range", LinearRecord(0, 1, 2, 1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::WriteHomeFile(PlanetaryTimeFileName, c.bytes);
    RecordedLoadReports reports;
    TPlanetary_T tables(PlanetaryTimeFile());
    EXPECT_TRUE(IsMissing(tables.PairTime(0, 0, 0, DayT(100))));
    EXPECT_TRUE(IsMissing(tables.PairTime(0, 0, 0, DayT(100))));  // reported once
    ASSERT_EQ(reports.failures.size(), 1u);
    EXPECT_EQ(reports.failures[0].code(), PlanetaryTimeDamagedCode);
    EXPECT_EQ(reports.failures[0].message().rfind(
                  "Cannot read the planetary time file " + PlanetaryTimeFile() + ": ", 0),
              0u);
    // Asked directly, a damaged file answers the same once.
    TPlanetary_T direct(PlanetaryTimeFile());
    EXPECT_EQ(direct.Load().message(), reports.failures[0].message());
    EXPECT_EQ(direct.Load().message(), "");
    EXPECT_EQ(reports.failures.size(), 1u);
  }
}

TEST(PlanetaryTimeLoad, ProgramWideTablesServeTheBarMetric) {
  testing_support::WriteHomeFile(PlanetaryTimeFileName, LinearRecord(0, 1, 0, 3.0));
  foundation::PlanetaryTimeSource& program = ProgramPlanetaryTime();  // what the bar metric reads
  EXPECT_TRUE(IsMissing(program.PairTime(1, 0, 0, DayT(7))));        // no tables yet
  CreatePlanetaryTimeTables();
  ASSERT_NE(PlanetaryTimeTables, nullptr);
  EXPECT_FALSE(PlanetaryTimeTables->Loaded());
  EXPECT_NEAR(program.PairTime(1, 0, 0, DayT(7)), 21, 1e-6);
  EXPECT_TRUE(PlanetaryTimeTables->Loaded());
  FreePlanetaryTimeTables();
  EXPECT_EQ(PlanetaryTimeTables, nullptr);
  EXPECT_TRUE(IsMissing(program.PairTime(1, 0, 0, DayT(7))));
}

}  // namespace
