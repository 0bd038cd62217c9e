#pragma once
// Planetary time: time measured by the motion of a body or a pair of bodies, the continuous
// (unwrapped) longitude of one body or the continuous angle between two, in degrees. The tables
// hold one series per pair, day by day over 100,000 days from 1800-01-01 0:00 universal time,
// in the record file "Metrics_qv.dat" of the program folder; TPlanetary_T answers the planetary
// time of a pair at any moment by interpolation. The bar metric reads it (as the
// foundation/planetary_time_source.h it is handed), as do the events on planetary time and the
// metric window of the spectrum analysis, which can rebuild the file. The program block owns the
// program's one table object, created at start-up and not loaded until first used.
//
// File: a plain sequence of 800,045-byte records, little-endian, no header: the 46 geocentric
// tables, then the 39 heliocentric ones (68,003,825 bytes). A record: first body (int32, 0 Sun ..
// 9 Pluto), second body (int32, not less than the first), kind (int32, 0 geocentric,
// 1 heliocentric), status (byte), synodic period in days, average and greatest deviation of
// planetary time from uniform time in days, average daily step in degrees (four doubles), then
// the 100,000 daily values in degrees (doubles).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/message_codes.h"
#include "foundation/date_options.h"
#include "foundation/outcome.h"
#include "foundation/planetary_time_source.h"

namespace astro {

struct ChartSettings;


inline constexpr const char* PlanetaryTimeFileName = "Metrics_qv.dat";
// T of 1800-01-01 0:00 universal time, day 0 of every table.
inline constexpr double PlanetaryTimeT0 = -0.99995893224;
// One day of the tables, in Julian centuries.
inline constexpr double PlanetaryTimeDay = 1.0 / 36525.0;
inline constexpr int PlanetaryTimeDays = 100000;
inline constexpr int PlanetaryTimeBodies = 10;  // Sun .. Pluto
inline constexpr size_t PlanetaryTableHeaderBytes = 45;
inline constexpr size_t PlanetaryTableRecordBytes =
    PlanetaryTableHeaderBytes + sizeof(double) * PlanetaryTimeDays;
static_assert(PlanetaryTableRecordBytes == 800045);
inline constexpr int PlanetaryGeocentricTables = 46;
inline constexpr int PlanetaryHeliocentricTables = 39;
inline constexpr size_t PlanetaryTimeFileBytes =
    PlanetaryTableRecordBytes * (PlanetaryGeocentricTables + PlanetaryHeliocentricTables);

// The full name of the file in the program folder.
std::string PlanetaryTimeFile();

// One table record.
struct PlanetaryTable {
  int32_t FirstBody = 0;
  int32_t SecondBody = 0;
  int32_t Kind = 0;            // 0 geocentric, 1 heliocentric
  uint8_t Status = 0;          // 1 when the motion reverses in the table's first stretch
  double SynodicPeriodDays = 0;
  double AverageDeviation = 0;   // days
  double GreatestDeviation = 0;  // days
  double AverageStep = 0;        // degrees per day
  std::vector<double> Values;    // PlanetaryTimeDays values, day k at T0 + k days
};

// Why the tables are not there (besides foundation::CannotWriteFileCode for a failed write).
inline constexpr int PlanetaryTimeMissingCode = 1;   // no file, and none could be built
inline constexpr int PlanetaryTimeDamagedCode = 2;   // a file that is not a set of tables
inline constexpr int PlanetaryTimeRefusedCode = 3;   // a chart was being computed meanwhile
inline constexpr int PlanetaryTimeStoppedCode = 4;   // the user pressed Break (nothing to say)

// The pairs the file holds, in file order: kind 0 the pairs first <= second with first below 7
// except Sun-Mercury, Sun-Venus and Mercury-Venus; kind 1 the pairs with first below 7 and
// neither body the Moon.
bool PlanetaryPairInFile(int32_t Kind, int32_t First, int32_t Second);

class TPlanetary_T : public foundation::PlanetaryTimeSource {
 public:
  explicit TPlanetary_T(std::string FileName);

  const std::string& FileName() const { return fileName_; }
  bool Loaded() const { return loaded_.load(std::memory_order_acquire); }

  // Reads the file. A missing file is first handed to the build request (the main window
  // builds it); when it is still missing the answer is PlanetaryTimeMissingCode, with its
  // message the first time in the session, and this object answers "no table" from then on
  // without asking again. A file of the wrong size or with a bad record is not used:
  // PlanetaryTimeDamagedCode with the reason, once; later calls fail without a message.
  // The tables load on first use too (PairTime and kin); a failure there goes to the load
  // report (SetPlanetaryTimeLoadReport).
  // The worker threads of a computation may ask at the same time. Off the window thread (see
  // platform::OnWindowThread) a load is quiet: no build request, progress or report, and a
  // missing file is left for the window thread to build, so a computation that runs on workers
  // loads first.
  foundation::Outcome Load();

  // Computes every table with the charts of Settings (parallax always off) and writes the file
  // (through a temporary file, so a broken or failed build leaves the old file as it was).
  // Panel, when given, gets the date every 50 days (in the date order of Dates); the shared
  // progress window shows the progress and its Break button stops the build
  // (PlanetaryTimeStoppedCode). PlanetaryTimeRefusedCode when a chart was computed meanwhile,
  // foundation::CannotWriteFileCode when the file cannot be written, each with its message.
  // Threads 0 uses every core; the tables are the same for any number of threads. Leaves this
  // object's own state as it was.
  foundation::Outcome Build(const ChartSettings& Settings, const foundation::DateOptions& Dates,
                            const std::function<void(const std::string&)>& Panel = {},
                            int Threads = 0);

  // The planetary time in degrees of the pair (either order) at T, interpolated through the
  // three days around it; MissingValue without a table or when T lies outside days 2..99,997.
  double PairTime(int32_t Body1, int32_t Body2, int32_t Kind, double T) override;
  // "Av(UT-PT)=±<period>  Max(UT-PT)=±<period>  Av Step=<angle>"; empty without a table.
  std::string PairStatisticsText(int32_t Body1, int32_t Body2, int32_t Kind);
  // The status byte; 0 without a table.
  uint8_t PairStatus(int32_t Body1, int32_t Body2, int32_t Kind);
  // The table of the pair, or nullptr (loading first).
  const PlanetaryTable* PairTable(int32_t Body1, int32_t Body2, int32_t Kind);

 private:
  // Loads on first use; a failure goes to the load report.
  bool EnsureLoaded();
  // Load with load_mutex_ held; Windows on the window thread.
  foundation::Outcome LoadHeld(bool Windows);
  foundation::Outcome ReadFile(bool Windows);

  std::string fileName_;
  // Set (release) once the tables are complete; they do not change afterwards.
  std::atomic<bool> loaded_{false};
  // Held while loading. Recursive: the build request runs a window, whose messages may ask again.
  std::recursive_mutex load_mutex_;
  bool gaveUp_ = false;  // a failed load: no further attempts by this object
  int gaveUpCode_ = 0;
  // Position in tables_ by kind, first and second body; -1 when there is none.
  std::array<int16_t, 2 * PlanetaryTimeBodies * PlanetaryTimeBodies> index_;
  std::vector<PlanetaryTable> tables_;
};

// Forgets that a missing file was reported (a new session): the next load asks for the build
// again.
void ResetPlanetaryTimeSession();

// The main window's answer to foundation::MsgBuildMetricsFile: show the build window, run Build,
// return when the user closed it. Until one is registered a missing file is simply reported.
using MetricsFileBuildRequest = std::function<void()>;
void SetMetricsFileBuildRequest(MetricsFileBuildRequest Request);

// Where a failed load on first use is shown (the first use comes from inside a computation that
// asked for planetary time, which knows nothing of the tables): astro::InstallWindows registers
// foundation::ShowFailure. Without one the failure is not shown. Returns the previous one.
using PlanetaryTimeLoadReport = std::function<void(const foundation::Outcome& Failure)>;
PlanetaryTimeLoadReport SetPlanetaryTimeLoadReport(PlanetaryTimeLoadReport Report);

}  // namespace astro
