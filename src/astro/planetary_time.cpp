/*
 * Builds, stores, loads and interpolates tables of the unwrapped angle of a body or a pair of
 * bodies, one value per day. Build computes charts in stretches of days, lets each table
 * accumulate its daily steps, adds statistics and replaces the file in one commit; it works on
 * local tables and leaves the object's own alone. Queries go through PairTable, which loads the
 * file on first use by way of EnsureLoaded, LoadHeld and ReadFile. load_mutex_ covers loading, and
 * the release store to loaded_ publishes the finished tables, after which they are read without a
 * lock.
 */
#include "astro/planetary_time.h"

#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "astro/chart_computation.h"
#include "astro/date_texts.h"
#include "foundation/binary_io.h"
#include "foundation/double_list.h"
#include "foundation/event_services.h"
#include "foundation/file_replace.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/progress.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "platform/message_loop.h"
#include "platform/path_resolver.h"

namespace astro {

using foundation::AngleDiff;
using foundation::IsMissing;
using foundation::MissingValue;
using foundation::RealMod;

namespace {

// Highest day index the statistics use; tables must hold at least 99,999 values.
constexpr int kStatisticsLastDay = 99998;
constexpr int kPanelEveryDays = 50;
// Break is looked at once per stretch, so this also bounds the work still done after the user
// presses it.
constexpr int kDaysPerChunk = 1000;

MetricsFileBuildRequest& BuildRequest() {
  static MetricsFileBuildRequest request;
  return request;
}

PlanetaryTimeLoadReport& LoadReport() {
  static PlanetaryTimeLoadReport report;
  return report;
}

constexpr const char* kRefusedText =
    "The planetary time tables cannot be built while a chart is computed.";

// A missing file whose build failed is reported once per session.
std::atomic<bool> missing_file_reported{false};

// Expects valid arguments and checks none. Kind 1 with bodies 2 and 5 gives (1 * 10 + 2) * 10 + 5
// = 125, and the highest slot is 199.
int IndexSlot(int kind, int a, int b) {
  return (kind * PlanetaryTimeBodies + a) * PlanetaryTimeBodies + b;
}

bool ValidBody(int32_t b) { return b >= 0 && b < PlanetaryTimeBodies; }

// The longitudes of Sun .. Pluto at one moment: geocentric and heliocentric (the Sun's slot the
// Earth's, the Moon's missing).
struct Longitudes {
  // The first index equals a table's Kind, so charts can be addressed by it directly.
  std::array<double, PlanetaryTimeBodies> Of[2];
};

// When the chart is refused, out is left unfilled and the result is false; Build turns that into
// PlanetaryTimeRefusedCode.
bool ComputeLongitudes(double t, Longitudes& out, const ChartSettings& settings) {
  foundation::ChartRecord chart{};
  for (int s = 0; s < PlanetaryTimeBodies; ++s) chart.ObjectFlags[s] = foundation::ObjectPrimary;
  chart.T = t;
  if (!ComputeChart(chart, 1, settings)) return false;
  for (int s = 0; s < PlanetaryTimeBodies; ++s) {
    out.Of[0][s] = chart.GeoLon[s];
    out.Of[1][s] = chart.HelioLon[s];
  }
  return true;
}

// The angle of a table's pair: the body's own longitude, or the second's less the first's.
double PairAngle(const std::array<double, PlanetaryTimeBodies>& lon, int first, int second) {
  // Reducing to one turn keeps the difference positive: first at 350 and second at 10 give -340,
  // hence 20 degrees.
  return first == second ? lon[first] : RealMod(360, lon[second] - lon[first]);
}

// Runs fn(i) for i in [0, n) on a fixed set of threads (the calling one included), kept for
// the life of the pool so that the many short runs of a build do not start threads each time.
class WorkerPool {
 public:
  // Starts one thread fewer than asked because the caller of Run works too; with 1 there are no
  // workers and Run loops inline. The threads start in the body, when the mutex and condition
  // variables declared after workers_ already exist.
  explicit WorkerPool(int threads) {
    for (int k = 1; k < threads; ++k) workers_.emplace_back([this] { Serve(); });
  }
  // stopping_ is set under the mutex so that a worker between testing its condition and going to
  // sleep cannot miss the wake-up. The join comes after the lock is released, since a waking
  // worker needs the mutex to leave its wait.
  ~WorkerPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Blocks until every index is done and every worker has checked in, which is why a pointer to
  // the caller's fn is enough. One run at a time: the fields below describe a single run.
  void Run(int n, const std::function<void(int)>& fn) {
    if (workers_.empty() || n < 2) {
      for (int i = 0; i < n; ++i) fn(i);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      fn_ = &fn;
      n_ = n;
      // Resetting the counter is possible here because the previous Run waited for busy_ to reach
      // 0, so no worker is still drawing indices.
      next_ = 0;
      // Counts all workers, even those that will find no index left. If Run did not wait for a
      // late one, it could take indices of the next run with the old function.
      busy_ = static_cast<int>(workers_.size());
      ++generation_;
    }
    wake_.notify_all();
    Work(fn, n);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    fn_ = nullptr;
  }

 private:
  void Work(const std::function<void(int)>& fn, int n) {
    // fetch_add hands each index to one thread. The counter overshoots by one per thread: with n =
    // 3 and four threads it ends at 7, and the next Run sets it back.
    for (int i; (i = next_.fetch_add(1)) < n;) fn(i);
  }
  void Serve() {
    // generation_ also starts at 0 and the first Run makes it 1, so a thread that gets here only
    // after that Run was announced still joins it.
    uint64_t seen = 0;
    while (true) {
      const std::function<void(int)>* fn;
      int n;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        // Copied under the mutex, so the function and the count belong to the generation just
        // noted.
        fn = fn_;
        n = n_;
      }
      Work(*fn, n);
      {
        std::lock_guard lock(mutex_);
        if (--busy_ == 0) done_.notify_one();
      }
    }
  }

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* fn_ = nullptr;
  int n_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;
  // Raised once per run; a worker compares it with the last one it served, which filters out
  // spurious wake-ups and repeats.
  uint64_t generation_ = 0;
  bool stopping_ = false;
};

// The synodic period of a table's pair in centuries (the event engine's).
double TableSynodicPeriod(const PlanetaryTable& table) {
  return foundation::SynodicPeriod(static_cast<uint8_t>(table.FirstBody),
                                   static_cast<uint8_t>(table.SecondBody), table.Kind == 0 ? 0 : 2);
}

// The statistics of a finished table. Without a synodic period there is no deviation in days;
// the step and the status are then taken over the whole table.
void FinishTable(PlanetaryTable& table, double synodic) {
  const std::vector<double>& v = table.Values;
  // A missing or non-positive period leaves both deviations at MissingValue, while the step and
  // the status are still computed.
  const bool hasPeriod = !IsMissing(synodic) && synodic > 0;
  // The period comes in centuries and a day is 1/36525 of one, so 0.02 centuries become 730.5
  // days.
  const double periodDays = hasPeriod ? synodic / PlanetaryTimeDay : MissingValue;
  // Five synodic periods, capped at the last statistics day: a period of 780 days gives n = 3900.
  const int n = hasPeriod ? static_cast<int>(std::min<int64_t>(kStatisticsLastDay,
                                                               foundation::Round(5 * periodDays)))
                          : kStatisticsLastDay;
  table.SynodicPeriodDays = periodDays;
  table.AverageDeviation = MissingValue;
  table.GreatestDeviation = MissingValue;

  // The deviation from uniform time needs the period to turn degrees into days.
  foundation::TCorvaDoubleList series;
  // The list index serves as the day number, so the fitted line at day i is slope * i + intercept.
  // The fit takes in day 0; the deviations are summed from day 1.
  series.Reserve(n + 1);
  for (int i = 0; i <= n; ++i) series.Add(v[i]);
  double slope = 0, intercept = 0;
  if (hasPeriod && n >= 1 && series.LinearRegression(slope, intercept)) {
    double sum = 0, greatest = 0;
    for (int i = 1; i <= n; ++i) {
      const double d = std::fabs(v[i] - (slope * i + intercept));
      sum += d;
      greatest = std::max(greatest, d);
    }
    // One synodic period corresponds to 360 degrees, which turns degrees into days: 6 degrees at a
    // period of 780 days are 6 * 780 / 360 = 13 days.
    table.AverageDeviation = sum / n * periodDays / 360;
    table.GreatestDeviation = greatest * periodDays / 360;
  }

  double steps = 0;
  // Sums the n - 1 steps from day 1 to day n without their sign, so backward motion adds to the
  // average as well. The step from day 0 is left out because day 1 is where a table is first
  // pulled onto the real angle.
  for (int i = 1; i <= n - 1; ++i) steps += std::fabs(AngleDiff(v[i + 1], v[i]));
  table.AverageStep = n >= 2 ? steps / (n - 1) : 0;

  table.Status = 0;
  // Two successive steps of opposite sign mean the motion turned; a step of exactly zero does not
  // count. The first turn settles the status, and with n below 7 nothing is tested.
  for (int i = 1; i <= n - 6; ++i) {
    if (AngleDiff(v[i], v[i + 1]) * AngleDiff(v[i + 1], v[i + 2]) < 0) {
      table.Status = 1;
      break;
    }
  }
}

// The order and widths are the file format: three int32, one byte and four doubles make the 45
// bytes of PlanetaryTableHeaderBytes. ReadTableHeader must change together with it.
void WriteTable(foundation::BinaryWriter& header, const PlanetaryTable& t) {
  header.WriteI32(t.FirstBody);
  header.WriteI32(t.SecondBody);
  header.WriteI32(t.Kind);
  header.WriteU8(t.Status);
  header.WriteF64(t.SynodicPeriodDays);
  header.WriteF64(t.AverageDeviation);
  header.WriteF64(t.GreatestDeviation);
  header.WriteF64(t.AverageStep);
}

bool ReadTableHeader(foundation::BinaryReader& in, PlanetaryTable& t) {
  return in.ReadI32(t.FirstBody) && in.ReadI32(t.SecondBody) && in.ReadI32(t.Kind) &&
         in.ReadU8(t.Status) && in.ReadF64(t.SynodicPeriodDays) && in.ReadF64(t.AverageDeviation) &&
         in.ReadF64(t.GreatestDeviation) && in.ReadF64(t.AverageStep);
}

}  // namespace

std::string PlanetaryTimeFile() { return foundation::ProgramFolder() + PlanetaryTimeFileName; }

// A pair must come in ascending order, and a body paired with itself stands for its own longitude.
// For kind 0 the firsts 0 to 6 give 10 + 9 + 8 + 7 + 6 + 5 + 4 = 49 pairs, less three exceptions,
// 46; leaving out the Moon in kind 1 gives 39.
bool PlanetaryPairInFile(int32_t Kind, int32_t First, int32_t Second) {
  if (!ValidBody(First) || !ValidBody(Second) || First > Second || First >= 7) return false;
  if (Kind == 0)
    return !((First == 0 && (Second == 2 || Second == 3)) || (First == 2 && Second == 3));
  if (Kind == 1) return First != 1 && Second != 1;
  return false;
}

TPlanetary_T::TPlanetary_T(std::string FileName) : fileName_(std::move(FileName)) {
  index_.fill(-1);
}

// Clears the flag shared by all table objects; gaveUp_ is kept per object and is not touched here.
void ResetPlanetaryTimeSession() { missing_file_reported = false; }

void SetMetricsFileBuildRequest(MetricsFileBuildRequest Request) {
  BuildRequest() = std::move(Request);
}

PlanetaryTimeLoadReport SetPlanetaryTimeLoadReport(PlanetaryTimeLoadReport Report) {
  // After the swap the parameter holds the former report, which a caller can keep and register
  // again later.
  std::swap(LoadReport(), Report);
  return Report;
}

// ---------------------------------------------------------------------------------------------
// Loading

foundation::Outcome TPlanetary_T::Load() {
  std::lock_guard<std::recursive_mutex> lock(load_mutex_);
  return LoadHeld(platform::OnWindowThread());
}

foundation::Outcome TPlanetary_T::LoadHeld(bool Windows) {
  // Relaxed order is enough here, as load_mutex_ is already held.
  if (loaded_.load(std::memory_order_relaxed)) return foundation::Outcome::Ok();
  // The empty message keeps repeated failures quiet while the code still tells the reason.
  if (gaveUp_) return foundation::Outcome::Fail(gaveUpCode_, "");
  const auto exists = [this] {
    std::error_code ec;
    return std::filesystem::is_regular_file(platform::ResolvePath(fileName_), ec);
  };
  // On a worker thread a missing file does not set gaveUp_, so a later load on the window thread
  // can still have it built.
  if (!exists()) {
    // The build is the window thread's: a worker answers "no table" for now.
    if (!Windows) return foundation::Outcome::Fail(PlanetaryTimeMissingCode, "");
    // Runs with load_mutex_ held; a query arriving from the request's own message handling
    // re-enters on this thread, which the recursive mutex permits. The request returns nothing, so
    // the file is looked for again afterwards.
    if (!missing_file_reported && BuildRequest()) BuildRequest()();
    if (!exists()) {
      gaveUp_ = true;
      gaveUpCode_ = PlanetaryTimeMissingCode;
      // exchange returns the former value, so one caller gets the message text and later ones only
      // the code.
      if (missing_file_reported.exchange(true))
        return foundation::Outcome::Fail(PlanetaryTimeMissingCode, "");
      return foundation::Outcome::Fail(PlanetaryTimeMissingCode,
                                       "The planetary time file " + fileName_ +
                                           " is missing and could not be created: planetary "
                                           "time is not available.");
    }
  }
  foundation::Outcome read = ReadFile(Windows);
  if (!read) {
    gaveUp_ = true;
    gaveUpCode_ = read.code();
    return read;
  }
  // Must come after the last change to tables_ and index_: a thread that sees true here reads both
  // without the lock.
  loaded_.store(true, std::memory_order_release);
  return read;
}

foundation::Outcome TPlanetary_T::ReadFile(bool Windows) {
  const std::string path = platform::ResolvePath(fileName_);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // Drops the tables read so far, so a damaged file never leaves a partial set behind.
  const auto fail = [&](const std::string& why) {
    if (f) std::fclose(f);
    tables_.clear();
    index_.fill(-1);
    return foundation::Outcome::Fail(
        PlanetaryTimeDamagedCode, "Cannot read the planetary time file " + fileName_ + ": " + why);
  };
  if (!f) return fail("it cannot be opened.");
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // Checks for whole records, not for the full 85 tables: two records of 800,045 bytes would pass
  // as a file of 1,600,090 bytes.
  if (ec || size == 0 || size % PlanetaryTableRecordBytes != 0)
    return fail("its size is not a whole number of tables.");
  const size_t records = size / PlanetaryTableRecordBytes;

  tables_.clear();
  index_.fill(-1);
  tables_.reserve(records);
  std::string header(PlanetaryTableHeaderBytes, '\0');
  foundation::ProgressPictureDisplay* progress = Windows ? &foundation::ProgressPicture() : nullptr;
  for (size_t r = 0; r < records; ++r) {
    PlanetaryTable t;
    if (std::fread(header.data(), 1, header.size(), f) != header.size())
      return fail("it ends inside a table.");
    foundation::BinaryReader in(header);
    ReadTableHeader(in, t);
    // The bodies and the kind must be checked before IndexSlot uses them as an array position, and
    // the count is limited because index_ stores int16_t.
    if (!ValidBody(t.FirstBody) || !ValidBody(t.SecondBody) || (t.Kind != 0 && t.Kind != 1) ||
        tables_.size() >= static_cast<size_t>(INT16_MAX))
      return fail("table " + std::to_string(r + 1) + " is not a table of planetary time.");
    t.Values.resize(PlanetaryTimeDays);
    if (std::fread(t.Values.data(), sizeof(double), PlanetaryTimeDays, f) !=
        static_cast<size_t>(PlanetaryTimeDays))
      return fail("it ends inside a table.");
    const auto position = static_cast<int16_t>(tables_.size());
    // Both orders lead to the same table, whose angle stays that of the second body less the first
    // however the pair is asked for. A later record of the same pair would take over the slot.
    index_[IndexSlot(t.Kind, t.FirstBody, t.SecondBody)] = position;
    index_[IndexSlot(t.Kind, t.SecondBody, t.FirstBody)] = position;
    tables_.push_back(std::move(t));
    if (progress) progress->SetProgress(static_cast<uint8_t>(100 * (r + 1) / records));
  }
  std::fclose(f);
  if (progress) progress->CloseProgress();
  return foundation::Outcome::Ok();
}

bool TPlanetary_T::EnsureLoaded() {
  // The usual path once loaded: no lock, and the acquire pairs with the release in LoadHeld.
  if (loaded_.load(std::memory_order_acquire)) return true;
  const bool windows = platform::OnWindowThread();
  foundation::Outcome loaded;
  {
    // The lock ends with this block, before the report runs, so other threads do not wait for
    // load_mutex_ while a failure is being shown.
    std::lock_guard<std::recursive_mutex> lock(load_mutex_);
    loaded = LoadHeld(windows);
  }
  if (windows && !loaded && !loaded.message().empty() && LoadReport()) LoadReport()(loaded);
  return loaded.ok();
}

// Invalid arguments are turned away before a load is started. The pointer stays valid as long as
// the object, since the tables do not change after loading.
const PlanetaryTable* TPlanetary_T::PairTable(int32_t Body1, int32_t Body2, int32_t Kind) {
  if (!ValidBody(Body1) || !ValidBody(Body2) || (Kind != 0 && Kind != 1)) return nullptr;
  if (!EnsureLoaded()) return nullptr;
  const int16_t position = index_[IndexSlot(Kind, Body1, Body2)];
  return position < 0 ? nullptr : &tables_[position];
}

double TPlanetary_T::PairTime(int32_t Body1, int32_t Body2, int32_t Kind, double T) {
  const PlanetaryTable* table = PairTable(Body1, Body2, Kind);
  if (!table || IsMissing(T) || !std::isfinite(T)) return MissingValue;
  const double day = (T - PlanetaryTimeT0) / PlanetaryTimeDay;
  // Written as a negated range so that NaN fails too; it also keeps the rounded day well inside
  // int64_t.
  if (!(day > -1e9 && day < 1e9)) return MissingValue;
  // The nearest day becomes the middle point: day 1000.6 is interpolated from days 1000, 1001 and
  // 1002.
  const int64_t b = foundation::Round(day);
  // The lower limit keeps day 0 out of the interpolation. It holds a plain 0, while the values
  // from day 1 on agree with the real angle.
  if (b < 2 || b > PlanetaryTimeDays - 3) return MissingValue;
  const auto& v = table->Values;
  const double x1 = PlanetaryTimeT0 + (b - 1) * PlanetaryTimeDay;
  const double x2 = PlanetaryTimeT0 + b * PlanetaryTimeDay;
  const double x3 = PlanetaryTimeT0 + (b + 1) * PlanetaryTimeDay;
  return static_cast<double>(foundation::QuadInterp(v[b - 1], v[b], v[b + 1], x1, x2, x3, T));
}

std::string TPlanetary_T::PairStatisticsText(int32_t Body1, int32_t Body2, int32_t Kind) {
  const PlanetaryTable* t = PairTable(Body1, Body2, Kind);
  if (!t) return {};
  return foundation::CutToChars("Av(UT-PT)=±" + foundation::PeriodToText(0, t->AverageDeviation) +
                                "  Max(UT-PT)=±" +
                                foundation::PeriodToText(0, t->GreatestDeviation) +
                                "  Av Step=" + foundation::AngleToText(1, t->AverageStep));
}

uint8_t TPlanetary_T::PairStatus(int32_t Body1, int32_t Body2, int32_t Kind) {
  const PlanetaryTable* t = PairTable(Body1, Body2, Kind);
  // 0 stands both for a motion without a reversal and for a pair without a table.
  return t ? t->Status : 0;
}

// ---------------------------------------------------------------------------------------------
// Building

foundation::Outcome TPlanetary_T::Build(const ChartSettings& Settings,
                                        const foundation::DateOptions& Dates,
                                        const std::function<void(const std::string&)>& Panel,
                                        int Threads) {
  // The tables are geocentric: the build computes without parallax, whatever the settings say.
  CalcOptionsRecord calc = Settings.Calc;
  calc.Paralaks_Detect = false;
  const ChartSettings settings{calc, Settings.Picture, Settings.Polar, Settings.Library,
                               Settings.ExtraBodies};
  // hardware_concurrency may return 0 when the number is unknown, hence the minimum of 1.
  if (Threads <= 0) Threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  std::vector<PlanetaryTable> tables;
  // The nesting fixes the file order: all geocentric tables first, then by first and second body.
  for (int kind = 0; kind <= 1; ++kind)
    for (int first = 0; first < PlanetaryTimeBodies; ++first)
      for (int second = first; second < PlanetaryTimeBodies; ++second) {
        if (!PlanetaryPairInFile(kind, first, second)) continue;
        PlanetaryTable t;
        t.FirstBody = first;
        t.SecondBody = second;
        t.Kind = kind;
        t.Values.assign(PlanetaryTimeDays, 0.0);
        tables.push_back(std::move(t));
      }

  Longitudes start;
  // This first chart is computed before the progress window opens, so a refusal at the start has
  // nothing to close.
  if (!ComputeLongitudes(PlanetaryTimeT0, start, settings))
    return foundation::Outcome::Fail(PlanetaryTimeRefusedCode, kRefusedText);
  std::vector<double> a0(tables.size());  // each table's angle at day 0
  for (size_t i = 0; i < tables.size(); ++i)
    a0[i] = PairAngle(start.Of[tables[i].Kind], tables[i].FirstBody, tables[i].SecondBody);

  foundation::ShowProgress("Creating Metrics Data File ....", "Please Wait ...", true);
  foundation::StartClock(0, PlanetaryTimeDays);
  WorkerPool pool(Threads);
  // Each day computes its own chart for the day before instead of taking its neighbour's, which
  // makes the days independent of each other at the cost of two charts per day.
  struct DayCharts {
    Longitudes Previous, Current;
    bool Ok = false;
  };
  std::vector<DayCharts> chunk(kDaysPerChunk);
  bool broken = false, refused = false;

  // Day 0 is 0 in every table; from day 1 each day adds the step from the chart one day earlier
  // and is then pulled onto the day's own angle. The charts of a stretch of days are computed
  // side by side, then each table steps through the stretch in day order (the tables side by
  // side), so the values do not depend on the number of threads.
  for (int k0 = 1; k0 < PlanetaryTimeDays && !broken && !refused; k0 += kDaysPerChunk) {
    // The last stretch starts at day 99,001 and has 999 days; entries of chunk beyond count are
    // left from the stretch before and must not be read.
    const int count = std::min(kDaysPerChunk, PlanetaryTimeDays - k0);
    pool.Run(count, [&](int j) {
      const double t = PlanetaryTimeT0 + (k0 + j) * PlanetaryTimeDay;
      DayCharts& d = chunk[j];
      d.Ok = ComputeLongitudes(t - PlanetaryTimeDay, d.Previous, settings) &&
             ComputeLongitudes(t, d.Current, settings);
    });
    refused =
        std::any_of(chunk.begin(), chunk.begin() + count, [](const DayCharts& d) { return !d.Ok; });
    if (refused) break;
    // Parallel over tables only: each value needs the one of the day before, so the days of one
    // table run in order.
    pool.Run(static_cast<int>(tables.size()), [&](int i) {
      PlanetaryTable& t = tables[i];
      for (int j = 0; j < count; ++j) {
        const DayCharts& d = chunk[j];
        const double previous = PairAngle(d.Previous.Of[t.Kind], t.FirstBody, t.SecondBody);
        const double current = PairAngle(d.Current.Of[t.Kind], t.FirstBody, t.SecondBody);
        const int k = k0 + j;
        // Adding the signed step unwraps the angle: from 359 to 1 adds 2 instead of dropping 358,
        // and backward motion lowers the value.
        const double v = t.Values[k - 1] + AngleDiff(previous, current);
        // Makes the value agree with the day's angle up to full turns, so rounding does not pile
        // up over the days. With a start of 280 and 281 on day 1, v is 1; the reduced differences
        // are 81 and 1, the correction is -80 and the value -79, which is 281 less one turn.
        const double correction = AngleDiff(RealMod(360, v - a0[i]), RealMod(360, current - a0[i]));
        t.Values[k] = v + correction;
      }
    });
    for (int k = k0; k < k0 + count; ++k) {
      if (k % kPanelEveryDays == 0) {
        if (Panel) Panel(DateTimeText(1, PlanetaryTimeT0 + k * PlanetaryTimeDay, Dates));
        foundation::SetPercent(static_cast<uint8_t>(int64_t{100} * k / PlanetaryTimeDays));
        foundation::UpdateEstimate(k);
      }
      // Messages are handled for every day of the stretch so that a press of Break reaches the
      // test below.
      platform::ProcessMessages();
    }
    broken = foundation::BreakPressed();
  }
  foundation::HideProgress();
  if (refused) return foundation::Outcome::Fail(PlanetaryTimeRefusedCode, kRefusedText);
  if (broken) return foundation::Outcome::Fail(PlanetaryTimeStoppedCode, "");

  std::vector<double> synodic(tables.size());
  // The statistics start only when all days are in, since they can reach up to day 99,998.
  for (size_t i = 0; i < tables.size(); ++i) synodic[i] = TableSynodicPeriod(tables[i]);
  pool.Run(static_cast<int>(tables.size()), [&](int i) { FinishTable(tables[i], synodic[i]); });

  // QSaveFile writes to a temporary file and replaces the target only in commit; after a short
  // write, cancelWriting leaves the old file in place.
  QSaveFile file(QString::fromStdString(platform::ResolvePath(fileName_)));
  bool written = file.open(QIODevice::WriteOnly);
  for (size_t i = 0; written && i < tables.size(); ++i) {
    foundation::BinaryWriter header;
    WriteTable(header, tables[i]);
    const std::string& bytes = header.bytes();
    const auto valueBytes = static_cast<qint64>(sizeof(double) * PlanetaryTimeDays);
    written = file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                  static_cast<qint64>(bytes.size()) &&
              file.write(reinterpret_cast<const char*>(tables[i].Values.data()), valueBytes) ==
                  valueBytes;
  }
  written = written && file.commit();
  if (!written) {
    file.cancelWriting();
    return foundation::Outcome::Fail(foundation::CannotWriteFileCode,
                                     "Cannot write the file " + fileName_ + ".");
  }
  // loaded_ and tables_ are untouched: an object that already loaded keeps answering from its
  // former tables.
  return foundation::Outcome::Ok();
}

}  // namespace astro
