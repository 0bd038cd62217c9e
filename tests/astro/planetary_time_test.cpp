/*
 * Exercises TPlanetary_T from build to query: tests write a table file, or go without one, then
 * ask PairTime, whose first call loads the tables. Build requests, load reports and progress go
 * through process-wide hooks, and a missing file is remembered beyond one object, so tests can
 * affect each other. Hooks that refer to a test's locals have to be taken down before those locals
 * end.
 */
#include "astro/planetary_time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "foundation/date_options.h"
#include "foundation/missing_value.h"
#include "foundation/point_formula.h"
#include "foundation/progress.h"
#include "planetary_time_support.h"
#include "support/test_support.h"

namespace {

using namespace astro;
using foundation::IsMissing;
using foundation::MissingValue;
using planetary_time_test::DayT;
using planetary_time_test::LinearRecord;
using planetary_time_test::Record;

// A progress window whose Break button is pressed as soon as the build looks.
class PressedBreak : public foundation::ProgressDisplay {
 public:
  void ShowProgress(std::string_view caption, std::string_view, bool canBreak) override {
    shown = true;
    // Copied because the viewed text need not outlive the call; this-> is needed since the
    // parameter hides the member.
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
  // Gives the stopped build an existing file to leave alone; its bytes are compared at the end.
  testing_support::WriteHomeFile(PlanetaryTimeFileName, old);
  PressedBreak progress;
  foundation::SetProgressDisplay(&progress);
  int panelTexts = 0;
  TPlanetary_T builder(PlanetaryTimeFile());
  const CalcOptionsRecord calc;
  const foundation::PlanetaryPictureRecord picture;
  const foundation::Outcome stopped = builder.Build(
      {calc, picture}, foundation::DateOptions{}, [&](const std::string&) { ++panelTexts; });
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
  // The record is stored as bodies 5 and 3 at 2 degrees a day, so day 10.25 gives 20.5 whichever
  // body is named first.
  EXPECT_NEAR(tables.PairTime(3, 5, 1, DayT(10.25)), 20.5, 1e-6);
  EXPECT_NEAR(tables.PairTime(5, 3, 1, DayT(10.25)), 20.5, 1e-6);
  EXPECT_TRUE(IsMissing(tables.PairTime(3, 5, 0, DayT(10))));
  // The parabola through the three days around the moment follows a quadratic exactly.
  EXPECT_NEAR(tables.PairTime(4, 4, 0, DayT(500.4)), 0.001 * 500.4 * 500.4, 1e-6);
  EXPECT_EQ(tables.PairStatus(4, 4, 0), 1);
  // A moment belongs to its nearest day: 1.4 falls to day 1, which has no answer, and 1.6 to day
  // 2, which has one.
  EXPECT_TRUE(IsMissing(tables.PairTime(4, 4, 0, DayT(1.4))));   // day 1
  EXPECT_FALSE(IsMissing(tables.PairTime(4, 4, 0, DayT(1.6))));  // day 2
  EXPECT_TRUE(IsMissing(tables.PairTime(4, 4, 0, MissingValue)));
  EXPECT_TRUE(IsMissing(tables.PairTime(4, 11, 0, DayT(100))));
}

// Records what the tables report when they fail to load on first use.
class RecordedLoadReports {
 public:
  // The setter hands back the report it replaces, for the destructor to restore. The installed
  // lambda holds this, so the object must stay where it was built.
  RecordedLoadReports()
      : previous_(SetPlanetaryTimeLoadReport(
            [this](const foundation::Outcome& o) { failures.push_back(o); })) {}
  ~RecordedLoadReports() { SetPlanetaryTimeLoadReport(previous_); }
  std::vector<foundation::Outcome> failures;

 private:
  // Declared after failures so that the vector already exists when this initializer installs a
  // report that appends to it.
  PlanetaryTimeLoadReport previous_;
};

TEST(PlanetaryTimeLoad, MissingFileIsReportedOnceAndNotAskedForAgain) {
  // The counts below need a fresh session, because an earlier request or report would keep this
  // one from being made.
  ResetPlanetaryTimeSession();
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
  // The failure code still comes back, but the message is empty because the session has already
  // reported it.
  const foundation::Outcome again = other.Load();
  EXPECT_EQ(again.code(), PlanetaryTimeMissingCode);
  EXPECT_EQ(again.message(), "");
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(reports.failures.size(), 1u);
  EXPECT_FALSE(tables.Loaded());
  SetMetricsFileBuildRequest({});
}

// The first query finds no file, calls the request and then loads what it wrote, so the same call
// already answers 100 for day 100.
TEST(PlanetaryTimeLoad, BuildRequestThatWritesTheFile) {
  ResetPlanetaryTimeSession();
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
  // The first case needs a full record to exceed 800000 bytes (45 bytes of header plus 8 per day);
  // with a shorter one, substr would return it whole and undamaged.
  const Case cases[] = {
      {"cut short", LinearRecord(0, 0, 0, 1.0).substr(0, 800000)},
      {"body out of range", LinearRecord(0, 12, 0, 1.0)},
      {"kind out of range", LinearRecord(0, 1, 2, 1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::WriteHomeFile(PlanetaryTimeFileName, c.bytes);
    RecordedLoadReports reports;
    // A new object is enough to have damage reported again, with no session reset between cases; a
    // missing file, by contrast, is reported once per session.
    TPlanetary_T tables(PlanetaryTimeFile());
    EXPECT_TRUE(IsMissing(tables.PairTime(0, 0, 0, DayT(100))));
    EXPECT_TRUE(IsMissing(tables.PairTime(0, 0, 0, DayT(100))));  // reported once
    ASSERT_EQ(reports.failures.size(), 1u);
    EXPECT_EQ(reports.failures[0].code(), PlanetaryTimeDamagedCode);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the detail after the colon open.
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

// Worker threads of a computation that ask before anything loaded the tables: they share one
// load of the file, and leave the windows (the build request, the progress picture, the report)
// to the window thread.
TEST(PlanetaryTimeLoad, WorkerThreadsAskingFirstLoadQuietlyAndLeaveTheBuildToTheWindowThread) {
  struct CountingPicture : foundation::ProgressPictureDisplay {
    void SetProgress(uint8_t) override { ++calls; }
    void CloseProgress() override { ++calls; }
    std::atomic<int> calls{0};
  } picture;
  foundation::ProgressPictureDisplay* previous = foundation::SetProgressPictureDisplay(&picture);
  ResetPlanetaryTimeSession();
  std::atomic<int> requests{0};
  SetMetricsFileBuildRequest([&] {
    ++requests;
    testing_support::WriteHomeFile(PlanetaryTimeFileName, LinearRecord(0, 1, 0, 3.0));
  });
  RecordedLoadReports reports;
  const auto askFromWorkers = [](TPlanetary_T& tables) {
    // Sized before the threads start, and each worker writes only its own element, so no lock is
    // needed. The joins must precede the return because the workers refer to these locals.
    std::vector<double> answers(8);
    std::vector<std::thread> workers;
    for (size_t w = 0; w < answers.size(); ++w)
      workers.emplace_back([&, w] {
        for (int i = 0; i < 200; ++i) answers[w] = tables.PairTime(0, 1, 0, DayT(7));
      });
    for (std::thread& t : workers) t.join();
    return answers;
  };

  // Missing: the workers get no table and ask for no build; the window thread then builds it.
  TPlanetary_T missing(PlanetaryTimeFile());
  for (double a : askFromWorkers(missing)) EXPECT_TRUE(IsMissing(a));
  EXPECT_EQ(requests, 0);
  EXPECT_TRUE(reports.failures.empty());
  // The workers' misses were not final: the same object now asks for the build, loads the file and
  // answers 7 * 3 = 21.
  EXPECT_NEAR(missing.PairTime(0, 1, 0, DayT(7)), 21, 1e-6);
  EXPECT_EQ(requests, 1);
  // Baseline taken after the window thread's load; an unchanged count further down shows that the
  // workers' load drew nothing.
  const int windowThreadPictures = picture.calls;
  EXPECT_GT(windowThreadPictures, 0);

  // Present: every worker gets the value of one load, without the progress picture.
  TPlanetary_T present(PlanetaryTimeFile());
  for (double a : askFromWorkers(present)) EXPECT_NEAR(a, 21, 1e-6);
  EXPECT_TRUE(present.Loaded());
  EXPECT_EQ(picture.calls, windowThreadPictures);
  EXPECT_TRUE(reports.failures.empty());

  SetMetricsFileBuildRequest({});
  foundation::SetProgressPictureDisplay(previous);
}

TEST(PlanetaryTimeLoad, TablesServeTheBarMetricWhenFirstAsked) {
  testing_support::WriteHomeFile(PlanetaryTimeFileName, LinearRecord(0, 1, 0, 3.0));
  TPlanetary_T tables(PlanetaryTimeFile());
  foundation::PlanetaryTimeSource& source = tables;
  EXPECT_FALSE(tables.Loaded());
  // Stored as bodies 0 and 1 but asked as 1 and 0 through the base interface. Construction loads
  // nothing; this query does.
  EXPECT_NEAR(source.PairTime(1, 0, 0, DayT(7)), 21, 1e-6);
  EXPECT_TRUE(tables.Loaded());
}

}  // namespace
