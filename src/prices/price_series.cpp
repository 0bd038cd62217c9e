/*
 * Turns a series' bars into the values and answers other code reads from them: time range,
 * segments, column ranges, neighbour links, lookups by moment and simple statistics. New bars are
 * staged first or checked before they join the array, and the end of an Editor then recomputes
 * whatever is derived. Lookups depend on that recomputation: Estimate maps a moment linearly
 * between TimeMin and TimeMax to a slot, ScanPair walks from there to the enclosing pair, and
 * PairAnswers uses AverageStep and the segments to decide whether the pair may answer. Slots count
 * from 1 and the arrays from 0, so most loops carry a shift of one. Long passes are split over
 * cores with ForPieces, each piece writing its own elements or merging under a lock.
 */
#include "prices/price_series.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <mutex>

#include "foundation/double_list.h"
#include "foundation/parallel_pieces.h"
#include "foundation/screen_mapping.h"
#include "foundation/time_scale.h"

namespace prices {
namespace {

// Runs of bars at least this long join a series on several cores.
constexpr size_t kParallelAppend = 1 << 16;

using foundation::IsMissing;
using foundation::MissingValue;

bool Present(double x) { return !IsMissing(x); }

// Colours, blue-green-red.
constexpr int32_t kBlack = 0x000000, kRed = 0x0000FF, kGreen = 0x008000, kBlue = 0xFF0000,
                  kTeal = 0x808000, kFuchsia = 0xFF00FF, kMaroon = 0x000080;

// The pair of consecutive positions (Lo, Lo + 1) of First..Last whose moments enclose t,
// scanned from I upwards, or downwards while the upper position stays above First. Moments are
// in time order, so a scan stops as soon as it has passed t.
template <class TimeAt>
bool ScanPair(TimeAt time, int32_t First, int32_t Last, double t, int32_t I, bool Upward,
              int32_t& Lo) {
  // The caller picks the direction by comparing t with the moment at I. With the wrong direction
  // the first comparison has already passed t and the scan returns false, even though an enclosing
  // pair may exist.
  if (Upward) {
    // The clamp keeps a low estimate inside the positions. Since k stays below Last, reading k + 1
    // is valid, and First == Last yields no pair.
    for (int32_t k = std::max(I, First); k < Last; ++k) {
      if (time(k) > t) return false;
      if (t <= time(k + 1)) {
        Lo = k;
        return true;
      }
    }
    return false;
  }
  // Mirror of the upward scan: k is the upper position of the pair, so it must stay above First
  // for k - 1 to exist.
  for (int32_t k = std::min(I, Last); k > First; --k) {
    if (time(k) < t) return false;
    if (time(k - 1) <= t) {
      Lo = k - 1;
      return true;
    }
  }
  return false;
}

// The nearer of the pair (A, A + 1) to t; on equal distance the later one after an upward scan
// and the earlier one after a downward scan.
template <class TimeAt>
int32_t NearerOfPair(TimeAt time, int32_t A, double t, bool Upward) {
  // Both distances are zero or more as long as t lies inside the pair, which ScanPair ensures. A t
  // outside would make one of them negative and that side would win whatever its real distance.
  const double da = t - time(A), db = time(A + 1) - t;
  if (da < db) return A;
  if (db < da) return A + 1;
  return Upward ? A + 1 : A;
}

// The position of First..Last that belongs to grid point t of spacing Step, or -1.
template <class TimeAt>
int32_t GridIndex(TimeAt time, int32_t First, int32_t Last, double t, double Step) {
  // Needs at least one position, because both ends are read at once; the callers check their
  // counts first.
  const double tmin = time(First), tmax = time(Last);
  // A grid point may overshoot the last moment by up to a fifth of a step and still be matched,
  // which absorbs rounding in the grid arithmetic.
  if (t > tmax + Step / 5) return -1;
  const int32_t i = foundation::ValueToPixel(First, Last, tmin, tmax, t);
  // An estimate before the first position answers with that position and not with -1, so the two
  // ends of the series are treated differently.
  if (i < First) return First;
  if (i > Last) return Last;
  // Within a fifth of a step the estimated position is accepted at once, without looking for a
  // nearer one.
  if (std::fabs(t - time(i)) < Step / 5) return i;
  const bool upward = t >= time(i);
  int32_t lo = 0;
  if (!ScanPair(time, First, Last, t, i, upward, lo)) return -1;
  const int32_t r = NearerOfPair(time, lo, t, upward);
  const double d = std::fabs(t - time(r));
  // One position should belong to one grid point. If a grid point up to ten steps away lies nearer
  // to position r than t does, r is left to that point. With moments 9, 10, 13, Step 1 and t = 11,
  // the nearer position holds 10 at distance 1, but grid point 10 is at distance 0, so 11 gets -1.
  for (int32_t j = std::max(First, r - 10); j <= std::min(Last, r + 10); ++j)
    if (j != r && std::fabs(t + (j - r) * Step - time(r)) < d) return -1;
  return r;
}

// Min and Max over the bars that Take accepts, with scale grouping (no bar links).
template <class Take>
void RangesOver(const TTime_Set& S, Take take, std::array<double, NumValueColumns>& Min,
                std::array<double, NumValueColumns>& Max) {
  // Without bars the ranges are 0..0. With a single bar, or for a column without accepted values,
  // the start values 1e22 and -1e22 remain, so Min > Max marks a range that holds nothing.
  Min.fill(0);
  Max.fill(0);
  const int32_t n = S.Count();
  if (n == 0) return;
  Min.fill(1e22);
  Max.fill(-1e22);
  if (n == 1) return;
  // Pieces of the bars on several cores; the extremes do not depend on their order.
  std::mutex join;
  // Pieces are half-open from 0, so slots A + 1 to B belong to this piece. Each gathers its
  // extremes in its own lo and hi, and the shared Min and Max are touched only in the short merge
  // at the end.
  foundation::ForPieces(n, static_cast<int64_t>(n) * NumValueColumns, [&](int64_t A, int64_t B) {
    std::array<double, NumValueColumns> lo, hi;
    lo.fill(1e22);
    hi.fill(-1e22);
    for (int64_t i = A + 1; i <= B; ++i) {
      const TSingle_Time_Set& bar = S.Bar(static_cast<int32_t>(i));
      if (!take(bar)) continue;
      for (int c = 0; c < NumValueColumns; ++c) {
        const double v = bar.Values[c];
        if (IsMissing(v)) continue;
        lo[c] = std::min(lo[c], v);
        hi[c] = std::max(hi[c], v);
      }
    }
    // Several pieces may finish at the same time, and the merge reads and writes Min and Max, so
    // it has to run under the lock.
    std::lock_guard<std::mutex> lock(join);
    for (int c = 0; c < NumValueColumns; ++c) {
      Min[c] = std::min(Min[c], lo[c]);
      Max[c] = std::max(Max[c], hi[c]);
    }
  });
  // Named columns of one group get the union of their ranges. Columns with ranges 10..20 and
  // 15..30 both end up with 10..30. Group 0 is not visited, so those columns keep their own range.
  for (int g = 1; g <= FixedScaleGroup; ++g) {
    double lo = 1e300, hi = -1e300;
    bool any = false;
    for (int c = 0; c < NumValueColumns; ++c) {
      const PriceColumnEntry& e = S.PriceColumnTable[c];
      // Free columns are skipped, since values left in the bars under an empty name must not
      // stretch the range of the group.
      if (e.ColumnName.empty() || e.ColumnScaleGroup != g) continue;
      lo = std::min(lo, Min[c]);
      hi = std::max(hi, Max[c]);
      any = true;
    }
    if (!any) continue;
    for (int c = 0; c < NumValueColumns; ++c) {
      const PriceColumnEntry& e = S.PriceColumnTable[c];
      if (e.ColumnName.empty() || e.ColumnScaleGroup != g) continue;
      Min[c] = lo;
      Max[c] = hi;
    }
  }
  for (int c = 0; c < NumValueColumns; ++c) {
    const PriceColumnEntry& e = S.PriceColumnTable[c];
    if (e.ColumnName.empty()) continue;
    // This comes after the grouping and overrides it: fixed-scale columns show 0..100 whatever
    // their values are.
    if (e.ColumnScaleGroup == FixedScaleGroup) {
      Min[c] = 0;
      Max[c] = 100;
    } else if (e.ColumnScaleGroup == PriceScaleGroup && Min[c] < Max[c]) {
      // Adds 4 percent of headroom above the prices: 100..150 becomes 100..152. The condition Min
      // < Max keeps an empty range with its inverted start values out of this. Columns of the
      // group share one range, so they stay equal after widening.
      Max[c] += (Max[c] - Min[c]) * 4 / 100;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The column table

std::array<PriceColumnEntry, NumValueColumns> DefaultPriceColumnTable() {
  struct Row {
    const char* name;
    uint8_t group;
    int32_t color, select;
  };
  // The row position is the column number, so the order must match the Col constants. Every column
  // needs its row: a missing one would leave a null name, which a std::string must not be assigned
  // from.
  static constexpr Row rows[NumValueColumns] = {
      {"Open", 1, kGreen, kBlack},     {"High", 1, kRed, kBlack},
      {"Low", 1, kBlue, kBlack},       {"Close", 1, kBlack, kBlack},
      {"Volume", 0, kRed, kBlack},     {"Open Int", 0, kBlue, kBlack},
      {"RSI", 0, kTeal, kTeal},        {"", 0, kRed, kRed},
      {"", 0, kBlue, kBlue},           {"", 0, kFuchsia, kFuchsia},
      {"", 0, kGreen, kGreen},         {"", 0, kMaroon, kMaroon},
      {"", 0, kBlue, kBlack},
  };
  std::array<PriceColumnEntry, NumValueColumns> table;
  for (int c = 0; c < NumValueColumns; ++c) {
    PriceColumnEntry& e = table[c];
    e.ColumnName = rows[c].name;
    // The columns up to ColRsi are fixed quantities with a definition of their own; the index
    // columns after them start free, with a default definition and an empty name.
    e.ColumnDefinition = c <= ColRsi ? QuantityDefinition(c) : IndexDefinition{};
    e.ColumnScaleGroup = rows[c].group;
    e.ColumnColor = rows[c].color;
    e.ColumnSelectColor = rows[c].select;
    e.ColumnWidth = 1;
  }
  return table;
}

// Resets only the descriptions of the columns. The values in the bars and the ranges stay as they
// were, and no recomputation runs.
void TTime_Set::ResetPriceColumnTable() {
  PriceColumnTable = DefaultPriceColumnTable();
  VisibleColumns.Clear();
}

// ---------------------------------------------------------------------------------------------
// Bars

TTime_Set::TTime_Set(double Tick, const PriceEnvironment& Environment)
    : Tick(Tick), environment_(Environment) {
  // Settings and Zones are dereferenced without further tests when bars are built, so the
  // environment must be complete here. The check exists only in builds with assertions on.
  assert(environment_.Settings && environment_.Options && environment_.Zones &&
         environment_.Trading && environment_.Dates && environment_.EventChart &&
         "a price series needs every record of its environment");
}

int32_t TTime_Set::PrevSlot(int32_t I) const {
  // 0 can stand for "no neighbour" because slots start at 1. The link itself is tested too: bars
  // can be removed inside an editor before LinkBars renumbers, and an old link may then point past
  // the end.
  if (!HasBar(I)) return 0;
  const int32_t p = Bar(I).Prev;
  return HasBar(p) ? p : 0;
}

int32_t TTime_Set::NextSlot(int32_t I) const {
  if (!HasBar(I)) return 0;
  const int32_t p = Bar(I).Next;
  return HasBar(p) ? p : 0;
}

int32_t TTime_Set::Segment(int32_t I) const {
  // Tested against the segment array and not Count, because the two differ while an editor is
  // open. A bar without an entry yet counts as part of segment 0.
  return I >= 1 && static_cast<size_t>(I) <= segment_.size() ? segment_[I - 1] : 0;
}

void TTime_Set::Clear() {
  {
    // The editor has its own scope, so the recomputation on the empty array is over before the
    // remaining fields are reset. Swapping with an empty vector gives the memory back, which
    // clear() does not promise.
    Editor edit(*this);
    std::vector<TSingle_Time_Set>().swap(bars_);
  }
  Loaded = 0;
  FilePath.clear();
  FileName.clear();
}

// The temporary editor ends with this statement, so each call recomputes the whole series. To
// remove several bars, open one Editor and delete through it.
void TTime_Set::Delete(int32_t I) { Editor(*this).Delete(I); }

void TTime_Set::Editor::Delete(int32_t I) {
  // A slot outside the series is ignored. Later slots shift down by one at once, so a loop that
  // deletes several bars should run from the highest slot down.
  if (s_.HasBar(I)) s_.bars_.erase(s_.bars_.begin() + (I - 1));
}

TTime_Set::StagedBar TTime_Set::StagedOf(const TSingle_Time_Set& Bar) {
  StagedBar staged;
  staged.Time = Bar.Time;
  // Only the leading columns that a StagedBar has room for are copied; whatever the bar holds in
  // the index columns is dropped.
  std::copy_n(Bar.Values.begin(), staged.Values.size(), staged.Values.begin());
  return staged;
}

int TTime_Set::Keep(StagedBars& Staged, const StagedBar& Bar, bool TrackCloseOnly) {
  std::vector<StagedBar>& bars = Staged.Bars;
  // Tested before storing, so a full staging is left exactly as it was.
  if (static_cast<int64_t>(bars.size()) >= Staged.Room) return AddFull;
  try {
    // Capacity doubles but is capped at Room: from 262,144 the next size is 500,000 and not
    // 524,288 when the whole series may be filled. Size is below Room here, so the reserve still
    // grows the storage.
    if (bars.size() == bars.capacity()) {
      const size_t room = static_cast<size_t>(Staged.Room);
      bars.reserve(std::min(room, std::max<size_t>(1024, bars.capacity() * 2)));
    }
    bars.push_back(Bar);
  } catch (...) {
    return AddFailed;
  }
  const std::array<double, 7>& v = Bar.Values;
  // One bar whose four prices differ clears the flag, and nothing here sets it again. Callers that
  // must not change the flag pass TrackCloseOnly as false.
  if (TrackCloseOnly &&
      (v[ColOpen] != v[ColHigh] || v[ColOpen] != v[ColLow] || v[ColOpen] != v[ColClose]))
    Staged.CloseOnly = 0;
  return AddOk;
}

int TTime_Set::TakeRecord(StagedBars& Staged, const foundation::TSData& Record) const {
  TSingle_Time_Set bar;
  // Building the bar may change the visible columns, and it gets those of the staging, so the
  // series stays untouched until AppendStaged.
  if (!bar.FromRecord(Record, BarSourceFor(Staged))) return AddRefused;
  return Keep(Staged, StagedOf(bar), true);
}

TTime_Set::StagedBars TTime_Set::NewStaging() const {
  StagedBars staged;
  staged.VisibleColumns = VisibleColumns;
  return staged;
}

TTime_Set::StagedBars TTime_Set::StagingAfterLast() const {
  StagedBars staged = NewStaging();
  if (Count() > 0) {
    const TSingle_Time_Set& last = bars_.back();
    // Gives Last() a bar to compare with while nothing is staged yet, so that the first new bar is
    // judged against the end of the series.
    StagedBar& before = staged.Before.emplace();
    before.Time = last.Time;
    std::copy_n(last.Values.begin(), before.Values.size(), before.Values.begin());
  }
  // Room shrinks by the bars already held; a full series gives 0, and Keep then answers AddFull.
  // The flag and the counter are carried over because AppendStaged writes them back, and default
  // values would erase what the series knew.
  staged.Room = MaxBars - Count();
  staged.CloseOnly = CloseOnly;
  staged.OutOfOrderCount = OutOfOrderCount;
  return staged;
}

void TTime_Set::AppendStaged(StagedBars& Staged) {
  const size_t old = bars_.size(), added = Staged.Bars.size();
  // Fills the staged columns of one new bar and leaves the others as resize created them. Each
  // call touches only bar old + k, so calls for different k can run on different cores.
  const auto take = [&](size_t k) {
    TSingle_Time_Set& bar = bars_[old + k];
    const StagedBar& staged = Staged.Bars[k];
    bar.Time = staged.Time;
    std::copy(staged.Values.begin(), staged.Values.end(), bar.Values.begin());
  };
  if (added >= kParallelAppend) {
    // Exact room for a loaded run of bars. Its memory is first touched on several cores (the
    // system's page faults cost as much as filling the pages), then the bars are made in it.
    bars_.reserve(old + added);
    // Taken after the reserve, which may move the array. The resize below stays within the
    // reserved room, so it does not move the storage again.
    auto* fresh = reinterpret_cast<unsigned char*>(bars_.data() + old);
    const int64_t bytes = static_cast<int64_t>(added * sizeof(TSingle_Time_Set));
    constexpr int64_t kPage = 4096;
    // The page count is rounded up and the last piece is cut to the real size: 10,000 bytes make 3
    // pages, the last of which covers 1,808 bytes.
    foundation::ForPieces((bytes + kPage - 1) / kPage, bytes, [&](int64_t First, int64_t Last) {
      std::memset(fresh + First * kPage, 0,
                  static_cast<size_t>(std::min(bytes, Last * kPage) - First * kPage));
    });
    bars_.resize(old + added);
    foundation::ForPieces(static_cast<int64_t>(added), static_cast<int64_t>(added) * 16,
                          [&](int64_t First, int64_t Last) {
                            for (int64_t k = First; k < Last; ++k) take(static_cast<size_t>(k));
                          });
  } else {
    // A few bars at a time (AddRecord adds one) grow the storage as a vector does, so that
    // adding bar by bar does not reallocate at every bar.
    if (added >= 1024) bars_.reserve(old + added);
    bars_.resize(old + added);
    for (size_t k = 0; k < added; ++k) take(k);
  }
  // Gives the staging memory back at once, so that the same bars are not held twice during the
  // recomputation that follows.
  std::vector<StagedBar>().swap(Staged.Bars);
  // Overwrites the state of the series, so the staging must have been prepared with the wanted
  // values. No derived value is refreshed here; that is left to the caller's editor.
  CloseOnly = Staged.CloseOnly;
  OutOfOrderCount = Staged.OutOfOrderCount;
  VisibleColumns = Staged.VisibleColumns;
}

int TTime_Set::Editor::AddRecord(const foundation::TSData& Record) {
  // A single record takes the same path as a load. If it is refused or the series is full, no bar
  // is staged and the append adds none, while the flag and counter return unchanged.
  StagedBars staged = s_.StagingAfterLast();
  const int r = s_.TakeRecord(staged, Record);
  s_.AppendStaged(staged);
  return r;
}

foundation::Outcome TTime_Set::AddTextBar(std::string_view Line, int DateLayout, int TimeLayout,
                                          bool Y2000) {
  using foundation::Outcome;
  TSingle_Time_Set bar;
  if (!bar.FromTypedLine(Line, DateLayout, TimeLayout, Y2000, BarSourceOf()))
    return Outcome::Fail(AddRefused, "Format Error !");
  if (Count() > 0 && bar.Time < bars_.back().Time)
    return Outcome::Fail(AddEarlier, EarlierBarMessage);
  if (Count() >= MaxBars) return Outcome::Fail(AddFull, "Range Error !");
  // Opened only after the checks, so a rejected line costs no recomputation. It ends at the
  // return, after CloseOnly has been updated.
  Editor edit(*this);
  try {
    bars_.push_back(bar);  // all thirteen values: a typed line may fill every column
  } catch (...) {
    return Outcome::Fail(AddFailed, "Не хватает памяти");
  }
  if (bar.Open() != bar.High() || bar.Open() != bar.Low() || bar.Open() != bar.Close())
    CloseOnly = 0;
  return Outcome::Ok();
}

void TTime_Set::SortBars() {
  const int32_t n = Count();
  // Runs of bars with moments, each sorted on its own: a bar without a moment never moves.
  std::vector<int32_t> order;
  for (int32_t start = 0; start < n;) {
    if (IsMissing(bars_[start].Time)) {
      ++start;
      continue;
    }
    // Extends the run as far as moments follow one another and notes on the way whether any step
    // goes back. A run already in order is left alone, which makes the usual case one cheap pass.
    int32_t end = start;
    bool sorted = true;
    while (end + 1 < n && Present(bars_[end + 1].Time)) {
      if (bars_[end + 1].Time < bars_[end].Time) sorted = false;
      ++end;
    }
    if (!sorted) {
      order.resize(static_cast<size_t>(end - start + 1));
      for (int32_t k = start; k <= end; ++k) order[k - start] = k;
      // Sorts slot numbers instead of the wide bars. Stability keeps bars with equal moments in
      // their present order.
      std::stable_sort(order.begin(), order.end(),
                       [&](int32_t a, int32_t b) { return bars_[a].Time < bars_[b].Time; });
      // Apply the permutation in place, cycle by cycle: slot start + k takes bar order[k].
      std::vector<bool> done(order.size(), false);
      for (size_t k = 0; k < order.size(); ++k) {
        if (done[k] || order[k] == static_cast<int32_t>(start + k)) {
          done[k] = true;
          continue;
        }
        // One held bar is enough to close a cycle, so no second array of bars is needed. Moments
        // 20, 30, 10 give order 2, 0, 1: the first bar is held, slot 0 takes 10, slot 2 takes 30,
        // and the held 20 goes to slot 1.
        TSingle_Time_Set held = bars_[start + k];
        size_t to = k;
        while (true) {
          done[to] = true;
          const size_t from = static_cast<size_t>(order[to] - start);
          if (from == k) {
            bars_[start + to] = held;
            break;
          }
          bars_[start + to] = bars_[start + from];
          to = from;
        }
      }
    }
    start = end + 1;
  }
}

void TTime_Set::SortByTime() {
  // The recomputation follows when the editor ends. Code that already has an editor open calls
  // SortBars directly to avoid doing it twice.
  Editor edit(*this);
  SortBars();
}

void TTime_Set::AfterLoad() {
  ComputeTimeRange();
  ComputeRanges();
  ComputeBarStatistics();
}

void TTime_Set::KeepRange(int32_t First, int32_t Last) {
  Editor edit(*this);
  // After clamping, a range that misses the series has Last < First and removes every bar.
  First = std::max(First, 1);
  Last = std::min(Last, Count());
  if (Last < First) {
    bars_.clear();
  } else {
    // The tail goes first, because removing the head would shift the position that Last stands
    // for.
    bars_.erase(bars_.begin() + Last, bars_.end());
    bars_.erase(bars_.begin(), bars_.begin() + (First - 1));
  }
}

int32_t TTime_Set::TrimToInterval(double TFrom, double TTo) {
  const int32_t n = Count();
  if (n <= 1) return 0;
  // A moment that lies on a bar (as the snapped ends of a cut do) takes that bar, not the one
  // before it, so a cut up to the last bar keeps it.
  const double onBar = 1e-6 * foundation::OneDay;
  auto lastAtOrBefore = [&](double t, int32_t none) {
    // The answer none applies when t lies before the first bar: slot 1 for the start of the cut
    // and slot n for its end. The negated comparison also sends a NaN there.
    if (!(t + onBar >= Bar(1).Time)) return none;
    int32_t k = 1;
    while (k < n && Bar(k + 1).Time <= t + onBar) ++k;
    return k;
  };
  const int32_t i = lastAtOrBefore(TFrom, 1);
  const int32_t j = TTo > Bar(n).Time + onBar ? n : lastAtOrBefore(TTo, n);
  // Fewer than two slots of distance leaves the bars alone. Otherwise j - i + 1 bars remain: with
  // bars on days 0 to 4, a cut from 1.5 to 3 finds slots 2 and 4, keeps three bars and returns 2.
  if (j - i < 2) return j - i;
  KeepRange(i, j);
  return j - i;
}

bool TTime_Set::SnapInterval(double& TFrom, double& TTo, double Step, int32_t MaxSteps) const {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(Step > 0)) return false;
  if (!Loaded || Count() == 0) {
    // Without bars there is no grid to align to, so TFrom stays and only TTo moves to a whole
    // number of steps. On failure neither end is changed.
    const int64_t n = foundation::Round((TTo - TFrom) / Step);
    if (n > MaxSteps || n <= 1) return false;
    TTo = TFrom + n * Step;
    return true;
  }
  const double t1 = Bar(1).Time;
  // Both ends move to whole steps from the first bar, and they stay moved even when the result is
  // false. With the first bar at 10 and Step 2, the interval 6.9..17.2 becomes 6..18, which is 6
  // steps.
  TFrom = t1 - Step * foundation::RoundEven((t1 - TFrom) / Step);
  TTo = t1 + Step * foundation::RoundEven((TTo - t1) / Step);
  const int64_t n = foundation::Round((TTo - TFrom) / Step);
  return n > 1 && n <= MaxSteps;
}

// ---------------------------------------------------------------------------------------------
// Columns and ranges

void TTime_Set::ClearColumn(int Col) {
  if (Col < 0 || Col >= NumValueColumns) return;
  // The fixed columns cannot be freed; for them only the closing of a gap below still runs.
  if (Col > ColRsi) {
    PriceColumnTable[Col].ColumnName.clear();
    PriceColumnTable[Col].ColumnDefinition.Kind = IndexKindFree;
    VisibleColumns.Exclude(Col);
  }
  // Each swap moves the gap one place up, so a single pass carries it to the end: freeing 8 while
  // 7 to 10 are in use moves 9 to 8 and 10 to 9. Two free columns side by side would close by only
  // one place.
  for (int i = ColRsi + 1; i < NumValueColumns - 1; ++i) {
    PriceColumnEntry& a = PriceColumnTable[i];
    PriceColumnEntry& b = PriceColumnTable[i + 1];
    if (!a.ColumnName.empty() || b.ColumnName.empty()) continue;
    std::swap(a.ColumnName, b.ColumnName);
    std::swap(a.ColumnDefinition, b.ColumnDefinition);
    std::swap(a.ColumnScaleGroup, b.ColumnScaleGroup);
    std::swap(a.ColumnColor, b.ColumnColor);
    std::swap(a.ColumnWidth, b.ColumnWidth);
    // The values must move with their description, or a column would show the numbers of another.
    // Only index columns are touched, so no editor is opened.
    for (TSingle_Time_Set& bar : bars_) std::swap(bar.Values[i], bar.Values[i + 1]);
    std::swap(Min[i], Min[i + 1]);
    std::swap(Max[i], Max[i + 1]);
    VisibleColumns.Exclude(i + 1);
    VisibleColumns.Include(i);
  }
}

void TTime_Set::FreeIndexColumns() {
  // From the last column down: freeing a column moves the ones after it down, so an upward
  // pass would skip every other column.
  for (int c = NumValueColumns - 1; c > ColRsi; --c) ClearColumn(c);
}

void TTime_Set::StoreColumn(int Col, std::span<const double> Values) {
  if (Col < 0 || Col >= NumValueColumns) return;
  // Extra entries in Values are ignored, and bars beyond its end become missing, so no old value
  // survives in the column.
  const auto store = [&] {
    for (size_t k = 0; k < bars_.size(); ++k)
      bars_[k].Values[Col] = k < Values.size() ? Values[k] : MissingValue;
  };
  if (Col < ColRsi) {
    // The bar statistics read the prices.
    Editor edit(*this);
    store();
    return;
  }
  store();
  ComputeRanges();
}

void TTime_Set::ComputeTimeRange() {
  const int32_t n = Count();
  // Everything is reset first, so an empty series leaves here with a missing time range and no
  // steps. The zeros also put the first bar into segment 0.
  TimeMin = TimeMax = MissingValue;
  segment_.assign(static_cast<size_t>(n), 0);
  index_in_segment_.assign(static_cast<size_t>(n), 0);
  MaxBarsInSegment = 0;
  AverageStep = 0;
  if (n == 0) return;
  // The moments side by side first (taken on several cores): the passes below then read a few
  // megabytes instead of every wide bar twice.
  std::vector<double> times(static_cast<size_t>(n));
  foundation::ForPieces(n, int64_t{8} * n, [&](int64_t First, int64_t Last) {
    for (int64_t k = First; k < Last; ++k)
      times[static_cast<size_t>(k)] = bars_[static_cast<size_t>(k)].Time;
  });
  // The extremes and the mean step in one pass, the segments in a second (they need the mean).
  double lo = 1e21, hi = -1e21;
  long double sum = 0;
  int64_t pairs = 0;
  double before = MissingValue;
  for (int32_t k = 0; k < n; ++k) {
    const double t = times[static_cast<size_t>(k)];
    if (Present(t)) {
      lo = std::min(lo, t);
      hi = std::max(hi, t);
      // Only a direct neighbour with a moment gives a step; a bar without one interrupts the chain
      // and is not bridged.
      if (k > 0 && Present(before)) {
        sum += std::fabs(t - before);
        ++pairs;
      }
    }
    before = t;
  }
  // The start values are still inverted when no bar had a moment, and the time range then stays
  // missing.
  if (lo <= hi) {
    TimeMin = lo;
    TimeMax = hi;
  }
  AverageStep = pairs ? static_cast<double>(sum / pairs) : 0;
  // A gap above 1.2 mean steps opens a new segment. Moments 0, 1, 2, 3, 10, 11, 12, 13 have a mean
  // step of 13 / 7, about 1.86, and a limit near 2.23, so the gap of 7 splits them into segments 0
  // and 1.
  const double limit = 1.2 * AverageStep;
  bool first = true;
  for (int32_t k = 0; k < n; ++k) {
    const size_t i = static_cast<size_t>(k);
    if (IsMissing(times[i])) {
      // A bar without a moment stays in the first segment.
    } else if (first) {
      first = false;
    } else {
      const double gap = std::fabs(times[i] - times[i - 1]);
      segment_[i] = gap <= limit ? segment_[i - 1] : segment_[i - 1] + 1;
    }
    if (k > 0) {
      // Counts from 0 within a segment, so MaxBarsInSegment is the highest such index: 3 for a
      // segment of four bars.
      index_in_segment_[i] = segment_[i] == segment_[i - 1] ? index_in_segment_[i - 1] + 1 : 0;
      MaxBarsInSegment = std::max(MaxBarsInSegment, index_in_segment_[i]);
    }
  }
}

void TTime_Set::ComputeRanges() {
  RangesOver(*this, [](const TSingle_Time_Set&) { return true; }, Min, Max);
  LinkBars();
}

void TTime_Set::LinkBars() {
  const int32_t n = Count();
  foundation::ForPieces(n, n, [&](int64_t A, int64_t B) {
    for (int64_t i = A + 1; i <= B; ++i) {
      // For the first bar i - 1 is already 0, the value for no neighbour; the last bar needs the
      // explicit case. Each piece writes only its own bars, so no lock is needed.
      bars_[static_cast<size_t>(i - 1)].Prev = static_cast<int32_t>(i - 1);
      bars_[static_cast<size_t>(i - 1)].Next = i < n ? static_cast<int32_t>(i + 1) : 0;
    }
  });
}

// Both ends of the window are included. Grouping and headroom work as for the whole series, and
// the bar links are not touched.
void TTime_Set::ComputeWindowRanges(double TFrom, double TTo) {
  RangesOver(
      *this, [&](const TSingle_Time_Set& bar) { return TFrom <= bar.Time && bar.Time <= TTo; },
      WinMin, WinMax);
}

// There is one place to save to, so a second save replaces the first. The order of the four arrays
// must match the indices in RestoreRanges.
void TTime_Set::SaveRanges() { SavedRanges = {Min, Max, WinMin, WinMax}; }

void TTime_Set::RestoreRanges() {
  Min = SavedRanges[0];
  Max = SavedRanges[1];
  WinMin = SavedRanges[2];
  WinMax = SavedRanges[3];
}

int32_t TTime_Set::BarIndexInSegment(int32_t I) const {
  if (!HasBar(I)) return -1;
  // A valid bar without an entry yet, as may happen inside an open editor, answers 0 instead of
  // reading past the array.
  return static_cast<size_t>(I) <= index_in_segment_.size() ? index_in_segment_[I - 1] : 0;
}

void PriceScaleRange(const TTime_Set& Series, double& Lo, double& Hi) {
  // Close belongs to the price group in the default table, so this is then the range shared by the
  // prices, headroom included.
  Lo = Series.Min[ColClose];
  Hi = Series.Max[ColClose];
}

// ---------------------------------------------------------------------------------------------
// Lookups

int32_t TTime_Set::Estimate(double t) const {
  return foundation::ValueToPixel(1, Count(), TimeMin, TimeMax, t);
}

bool TTime_Set::PairAnswers(double t, int32_t A, int32_t B) const {
  const double ta = Bar(A).Time, tb = Bar(B).Time;
  // Accepts a moment almost on either bar before the segment test, so a bar next to a break still
  // answers for its own moment. With a mean step of 1 and bars 1 apart, the product is below 0.001
  // only within about a thousandth of a step from a bar.
  if (std::fabs((t - ta) * (t - tb)) < AverageStep * AverageStep / 1000) return true;
  if (Segment(A) != Segment(B)) return false;
  return std::fabs(tb - ta) <= 1.5 * AverageStep;
}

int32_t TTime_Set::IndexAtOrBefore(int Mode, double t) const {
  const int32_t n = Count();
  // An empty series also answers 1, which names no bar, so callers must check Count before using
  // the result, as ValueAtTime and ValueAtOffset do.
  if (n == 0 || t <= TimeMin) return 1;
  if (t >= TimeMax) return n;
  const int32_t i = Estimate(t);
  if (i < 1) return 1;
  if (i > n) return n;
  if (t == Bar(i).Time) return i;
  const auto time = [this](int32_t k) { return Bar(k).Time; };
  const bool upward = t > Bar(i).Time;
  int32_t lo = 0;
  if (!ScanPair(time, 1, n, t, i, upward, lo)) return 1;
  // The pair includes its upper end, so a moment exactly on the upper bar belongs to that bar and
  // not to the one before.
  if (Mode == 1) return t == Bar(lo + 1).Time ? lo + 1 : lo;
  if (Mode == 0) return NearerOfPair(time, lo, t, upward);
  return 1;
}

int32_t TTime_Set::NearestIndex(int Mode, double t) const {
  const int32_t n = Count();
  if (n == 0) return -1;
  int32_t i = Estimate(t);
  if (i < 1 || i > n) {
    // Only mode 1 goes on from the nearest end. It widens the search, not the answer: a moment
    // with no enclosing pair is still refused below unless it lies exactly on the bar.
    if (Mode != 1) return -1;
    i = std::clamp(i, 1, n);
  }
  const auto time = [this](int32_t k) { return Bar(k).Time; };
  const bool upward = t >= Bar(i).Time;
  int32_t lo = 0;
  if (!ScanPair(time, 1, n, t, i, upward, lo)) {
    // A moment exactly on the last bar has no pair above it and still names that bar.
    if (t == Bar(i).Time) return Bar(i).Close() == -1 ? -1 : i;
    return -1;
  }
  // A Close of -1 on either side marks a hole, and the whole pair is refused even if t is close to
  // the other bar.
  if (Bar(lo).Close() == -1 || Bar(lo + 1).Close() == -1) return -1;
  const int32_t candidate = NearerOfPair(time, lo, t, upward);
  return PairAnswers(t, lo, lo + 1) ? candidate : -1;
}

double TTime_Set::ValueAt(int Col, double t) const {
  const int32_t n = Count();
  if (Col < 0 || Col >= NumValueColumns || n == 0) return MissingValue;
  const int32_t i = Estimate(t);
  if (i < 1 || i > n) return MissingValue;
  const auto time = [this](int32_t k) { return Bar(k).Time; };
  // With the strict comparison a moment exactly on a bar scans downwards and is found as the upper
  // end of the pair, where interpolation returns that bar's value.
  const bool upward = t > Bar(i).Time;
  int32_t lo = 0;
  if (!ScanPair(time, 1, n, t, i, upward, lo)) {
    // A moment exactly on the first bar has no pair below it and still has that bar's value.
    return t == Bar(i).Time ? Bar(i).Values[Col] : MissingValue;
  }
  const TSingle_Time_Set& a = Bar(lo);
  const TSingle_Time_Set& b = Bar(lo + 1);
  const double va = a.Values[Col], vb = b.Values[Col];
  if (IsMissing(va) || IsMissing(vb)) return MissingValue;
  // Two bars with the same moment leave no width to interpolate over, so the value comes from the
  // side the scan started on.
  const double v = a.Time == b.Time
                       ? (upward ? va : vb)
                       : static_cast<double>(foundation::LinearInterp(va, vb, a.Time, b.Time, t));
  return PairAnswers(t, lo, lo + 1) ? v : MissingValue;
}

double TTime_Set::ValueAtTime(int Col, int Mode, double t) const {
  if (Count() == 0 || Col < 0 || Col >= NumValueColumns) return MissingValue;
  return Bar(IndexAtOrBefore(Mode, t)).Values[Col];
}

double TTime_Set::ValueAtOffset(int Col, int Mode, double t, int32_t N) const {
  if (Count() == 0) return MissingValue;
  // The sum is made in 64 bits so that a large N cannot overflow before the range test. A moment
  // before the series counts from bar 1, so N = -1 there gives a missing value.
  const int64_t k = static_cast<int64_t>(IndexAtOrBefore(Mode, t)) + N;
  if (k < 1 || k > Count()) return MissingValue;
  const TSingle_Time_Set& bar = Bar(static_cast<int32_t>(k));
  if (Col == -1) return bar.Time;
  if (Col == -2) return static_cast<double>(k);
  if (Col < 0 || Col >= NumValueColumns) return MissingValue;
  return bar.Values[Col];
}

int32_t TTime_Set::IndexForGridTime(double t, double Step) const {
  const int32_t n = Count();
  // Count is tested first because GridIndex reads the first and last bar straight away.
  if (n == 0 || t > TimeMax + Step / 5) return -1;
  return GridIndex([this](int32_t k) { return Bar(k).Time; }, 1, n, t, Step);
}

int32_t TTime_Set::ListIndexForGridTime(const foundation::TCorvaDoubleList& Moments, double t,
                                        double Step) const {
  const int32_t n = Moments.Count();
  // Fewer than two moments cannot form a pair, so such a list never matches, whereas a series with
  // one bar is still searched.
  if (n < 2) return -1;
  const std::span<const double> m = Moments.Values();
  return GridIndex([m](int32_t k) { return m[static_cast<size_t>(k)]; }, 0, n - 1, t, Step);
}

// ---------------------------------------------------------------------------------------------
// Statistics of the series

bool TTime_Set::IsIntraday() const { return Tick <= 2.1 * foundation::OneDay / 24; }

int TTime_Set::SessionKind(double Tick) const {
  const int32_t n = Count();
  if (n < 10) return -1;
  // The parameter hides the member of the same name, so the step the caller passes decides here
  // and not the step of the series.
  if (Tick > foundation::OneDay / 2) return 0;
  double total = 0;
  int sessions = 0;
  // Averages at most the first 20 segments, which bounds the work on a long history.
  for (int32_t start = 1; sessions < 20 && start < n - 1;) {
    int32_t j = start;
    while (j < n && Segment(j) == Segment(j + 1)) ++j;
    // A run that reaches the last bar may be an unfinished session, so it is not counted.
    if (j >= n) break;
    total += Bar(j).Time - Bar(start).Time;
    ++sessions;
    start = j + 1;
  }
  // No segment ended before the last bar, so there is no length to average and the answer is 1.
  if (sessions == 0) return 1;
  return total / sessions > foundation::OneDay ? 2 : 1;
}

bool TTime_Set::HasJumpsAbove(uint8_t P) const {
  for (int32_t i = 1; i < Count(); ++i) {
    const double c1 = Bar(i).Close(), c2 = Bar(i + 1).Close();
    // Besides missing and zero closes this skips opposite ones, whose mean of 0 would be the
    // divisor below.
    if (IsMissing(c1) || IsMissing(c2) || c1 == 0 || c2 == 0 || c1 + c2 == 0) continue;
    // The change is measured against the mean of both closes: 100 to 110 is 1000 / 105, about 9.5
    // percent, so it reaches P = 9 but not P = 10.
    if (std::fabs((c2 - c1) * 100 / ((c1 + c2) / 2)) >= P) return true;
  }
  return false;
}

void TTime_Set::RandomChangeOdds(int32_t First, int32_t Last, int Col, int32_t Lag,
                                 double& RisePercent, double& FallPercent,
                                 std::mt19937& Generator) const {
  RisePercent = FallPercent = 0;
  const int32_t n = Count();
  if (n == 0 || Col < 0 || Col >= NumValueColumns) return;
  First = std::clamp(First, 1, n);
  Last = std::clamp(Last, 1, n);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  // Aims at three counted draws per slot of distance: 300 for slots 1 to 101. When Last does not
  // lie above First the loop never starts and both shares stay 0.
  const int64_t wanted = 3 * static_cast<int64_t>(Last - First);
  int64_t rises = 0, falls = 0;
  // The cap ends the search when few draws can count, for example when Lag is longer than the
  // range or the column is mostly missing.
  for (int draws = 0; rises + falls < wanted && draws < 100000; ++draws) {
    const int64_t k = First + foundation::Round(uniform(Generator) * (Last - First));
    const int64_t l = k + Lag;
    if (k < First || k > Last || l < First || l > Last) continue;
    const double a = Bar(static_cast<int32_t>(k)).Values[Col];
    const double b = Bar(static_cast<int32_t>(l)).Values[Col];
    // Equal values count as neither, so the two shares add up to 100: 180 rises and 120 falls give
    // 60 and 40.
    if (IsMissing(a) || IsMissing(b) || a == b) continue;
    (b > a ? rises : falls) += 1;
  }
  const int64_t counted = rises + falls;
  if (counted > 0) {
    RisePercent = rises * 100.0 / counted;
    FallPercent = falls * 100.0 / counted;
  }
}

}  // namespace prices
