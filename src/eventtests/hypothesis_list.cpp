/*
 * Measures how often each candidate event falls on the model's marked bars and turns the ratios of
 * chosen records into the model's dynamic curve. An event with _CM 0 is examined bar by bar, one
 * with _CM 1 through a list of found moments. The tests gather Count and Hits and hand them to
 * ScoreHypothesis, which derives the other figures; BuildDynamic later reads only the Ratio of
 * records marked UseInPrediction. Bar loops may be split over threads, so each piece keeps its own
 * counters, decoded values and cursors. Grid bars count from 1 while the mask counts from 0.
 */
#include "eventtests/hypothesis_list.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "events/event_occurrence.h"
#include "events/event_scan.h"
#include "events/occurrence_list.h"
#include "foundation/chart_record.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "foundation/parallel_pieces.h"
#include "foundation/progress.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"

namespace eventtests {

// Event and Selected survive, so a reset record is still the same candidate with the same
// selection.
void HypothesisRecord::ResetStatistics() {
  Count = Hits = Expected = 0;
  Ratio = 1.0;
  Band = 0;
  Flags = 0;
  UseInPrediction = false;
}

int32_t WeightSign(const HypothesisRecord& Rec) {
  return Rec.Ratio == 0 || Rec.Ratio >= 1 ? 1 : -1;
}

std::string RatioPercentText(double X) {
  double percent = 0;
  // Below 1 the reciprocal is taken, so a halving and a doubling read alike: 0.5 and 2 both give
  // "100.00%". Zero and negative ratios skip both branches, which also avoids dividing by zero.
  if (X >= 1)
    percent = (X - 1) * 100;
  else if (X > 0)
    percent = (1 / X - 1) * 100;
  char text[64];
  std::snprintf(text, sizeof text, "%6.2f%%", percent);
  return text;
}

uint32_t HypothesisFlags(const HypothesisRecord& Rec, double Share) {
  uint32_t flags = 0;
  // The floor is exclusive: 121 hits are the fewest that can set this flag, however far the ratio
  // lies from 1.
  if ((Rec.Ratio > 1 + Rec.Band || Rec.Ratio < 1 - Rec.Band) && Rec.Hits > BeyondBandHitsFloor)
    flags |= hfBeyondBand;
  // The test of Count guards the division. 4 hits of 5 give 0.8 and pass at a share of 0.2, 3 of 3
  // fail the hit floor, and at a share of 0.9 the rate must reach 0.9 instead of 0.75.
  if (Rec.Count > 0 && Rec.Hits > MostlyMarkedHitsFloor &&
      static_cast<double>(Rec.Hits) / Rec.Count >= std::max(Share, MostlyMarkedRateFloor))
    flags |= hfMostlyMarked;
  return flags;
}

// With 200 of 1000 bars marked the share is 0.2. A record with Count 500 and Hits 150 has a rate
// of 0.3, so Ratio is 1.5, Expected is 100 and Band is 10 * 1.5 / 500 / 0.2 = 0.15. As 1.5 exceeds
// 1.15 and 150 exceeds 120, hfBeyondBand is set; the rate of 0.3 is too low for hfMostlyMarked.
void ScoreHypothesis(HypothesisRecord& Rec, int32_t MarkedBars, int32_t TotalBars) {
  const double share = TotalBars > 0 ? static_cast<double>(MarkedBars) / TotalBars : 0;
  Rec.Ratio = MarkedBars == 0 || Rec.Count == 0
                  ? 1.0
                  : (static_cast<double>(Rec.Hits) / Rec.Count) / share;
  // The rounded value is also what Band is computed from: a share of 0.1 and a Count of 4 expect
  // 0.4 hits, stored as 0, and Band becomes 0 too.
  Rec.Expected = static_cast<int32_t>(std::nearbyint(share * Rec.Count));
  // No hit at all counts as neutral.
  if (Rec.Ratio == 0) Rec.Ratio = 1.0;
  // The zero cases are taken out first because both Count and share are divisors here.
  Rec.Band = Rec.Count == 0 || MarkedBars == 0
                 ? 0
                 : std::sqrt(static_cast<double>(Rec.Expected)) * HypothesisBandFactor /
                       Rec.Count / share;
  // Must come last, since the flags are derived from the Ratio and Band just stored.
  Rec.Flags = HypothesisFlags(Rec, share);
}

// The series is indexed from 1, so its last bar is Bar(Count()). An empty series gives the same -1
// as a moment outside the grid, and TestAll refuses both alike.
int32_t LastPriceGridBar(const models::TFindDynamic& Model) {
  const prices::TTime_Set& prices = Model.Prices();
  if (prices.Count() < 1) return -1;
  return Model.TimeToNearestBar(prices.Bar(prices.Count()).Time);
}

int32_t MarkedBarCount(const models::TFindDynamic& Model) {
  const std::vector<uint8_t> mask = Model.MarkedMask();
  // Raising a negative bar count to 0 before the cast keeps it from turning into a huge size; the
  // smaller of grid and mask then bounds the count.
  const auto n = static_cast<size_t>(std::max(0, Model.DynBarCount()));
  return static_cast<int32_t>(std::count(mask.begin(), mask.begin() + static_cast<long>(std::min(n, mask.size())), 1));
}

THypothesisList::THypothesisList() { items_.reserve(HypothesisCapacity); }

bool THypothesisList::Add(const events::EventRecord& Event) {
  return Insert(Count(), Event);
}

// Index equal to Count appends. A refused insert returns before Untested, so the list keeps its
// tested state; a successful one shifts the index of every record from Index on.
bool THypothesisList::Insert(int32_t Index, const events::EventRecord& Event) {
  if (Full() || Index < 0 || Index > Count()) return false;
  HypothesisRecord rec;
  rec.Event = Event;
  items_.insert(items_.begin() + Index, rec);
  Untested();
  return true;
}

int32_t THypothesisList::AddGenerated(const std::vector<events::EventRecord>& Events) {
  int32_t added = 0;
  for (const events::EventRecord& e : Events) {
    // Appending fails only on a full list, so trying the remaining events would be pointless: 5
    // events offered to 11998 records add 2.
    if (!Add(e)) break;
    ++added;
  }
  return added;
}

// An index out of range is ignored. The tested state can stay because each record's figures come
// from its own counts and not from its neighbours.
void THypothesisList::Delete(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  items_.erase(items_.begin() + Index);
}

void THypothesisList::DeleteUnselected() {
  std::erase_if(items_, [](const HypothesisRecord& r) { return !r.Selected; });
}

void THypothesisList::Clear() {
  items_.clear();
  Untested();
}

namespace {

// The inner steps of one event evaluated at one bar, for the choice of cores.
constexpr int64_t ScanWorkPerBar = 2000;

// The moment of a grid bar as the model's own scans take it, without price events, the bar's
// values decoded once for all its scans.
class GridMoments {
 public:
  explicit GridMoments(const models::TFindDynamic& Model) : model_(Model) {}

  // The returned moment points into Decoded, which must therefore outlive it and must not be
  // shared by pieces running at the same time. Clearing it first drops the values of the bar
  // handled before.
  events::ScanMoment At(int32_t J, events::MomentValues& Decoded) const {
    Decoded.Clear();
    events::ScanMoment m = model_.MomentAt(J, nullptr);
    m.Values = &Decoded;
    return m;
  }

 private:
  const models::TFindDynamic& model_;
};

// Recognises the one event that needs no scan. It does not look at _CM, so callers check that
// themselves.
bool HoldsEverywhere(const events::EventRecord& E) {
  return E._T == events::KindStaticCycle && E.Params[0] == 0;
}

}  // namespace

// Fetches the mask for this single test; TestAll fetches it once and calls TestWith directly for
// its records.
void THypothesisList::Test(int32_t I, int32_t MarkedBars, const HypothesisTestScope& Scope,
                           events::TSingleEventsList& Occurrences) {
  TestWith(I, MarkedBars, Scope.Model.MarkedMask(), Scope, Occurrences);
}

// Recounts one record from zero by one of three ways: every bar, a scan of each bar, or a list of
// moments. A state whose scan cannot be prepared matches none of them and keeps Count 0, which
// scores as Ratio 1 and Band 0.
void THypothesisList::TestWith(int32_t I, int32_t MarkedBars, const std::vector<uint8_t>& Mask,
                               const HypothesisTestScope& Scope,
                               events::TSingleEventsList& Occurrences) {
  HypothesisRecord& rec = Item(I);
  models::TFindDynamic& model = Scope.Model;
  // With LastPriceBar at -1 no way finds a bar to examine, so the record ends with neutral
  // figures.
  const int32_t lastBar = std::min(Scope.LastPriceBar, model.DynBarCount());
  // Bar 1 is Mask[0], so bar must be at least 1.
  auto marked = [&](int32_t bar) { return Mask[static_cast<size_t>(bar - 1)] != 0; };
  rec.Flags = 0;
  rec.Count = rec.Hits = 0;
  const bool always = HoldsEverywhere(rec.Event);
  if (rec.Event._CM == 0 && always) {
    // A static cycle of sub-kind 0 holds at every bar.
    for (int32_t bar = 1; bar <= lastBar; ++bar) {
      ++rec.Count;
      if (marked(bar)) ++rec.Hits;
    }
  } else if (foundation::Result<events::EventScan> scan = events::PrepareEventScan(rec.Event);
             rec.Event._CM == 0 && lastBar >= 1 && scan) {
    // Whole counts added once a piece: the same sums on any number of cores.
    std::atomic<int32_t> count{0}, hits{0};
    const GridMoments moments(model);
    const foundation::PieceBody body = [&](int64_t First, int64_t Last) {
      int32_t c = 0, h = 0;
      events::MomentValues decoded;
      // A piece is a zero-based half-open range: First 0 and Last 256 stand for bars 1 to 256.
      for (auto bar = static_cast<int32_t>(First) + 1; bar <= Last; ++bar) {
        // A bar counts once, however many hits the scan reports for it.
        if (scan->Scan(moments.At(bar, decoded), Scope.Scan).Hits <= 0) continue;
        ++c;
        if (marked(bar)) ++h;
      }
      count += c;
      hits += h;
    };
    if (model.UseWorkerThreads)
      foundation::ForPieces(lastBar, int64_t{lastBar} * ScanWorkPerBar, body);
    else
      body(0, lastBar);
    rec.Count = count;
    rec.Hits = hits;
  } else if (rec.Event._CM == 1 && lastBar >= 1) {
    // The occurrence list keeps what it found; a full list is what the test counts.
    (void)model.FindEventOccurrences(rec.Event, Occurrences, nullptr, true, false, Scope.Scan);
    // Occurrences may lie later than the examined history; this moment cuts them off so that
    // moments and states cover the same stretch.
    const double lastMoment = model.BarTime(lastBar);
    events::EventOccurrence occ;
    for (int32_t k = 0; k < Occurrences.Count(); ++k) {
      Occurrences.GetItem(k, occ);
      if (occ.Moment == foundation::MissingValue || occ.Moment > lastMoment) continue;
      ++rec.Count;
      // Each moment counts separately, so two moments nearest to the same marked bar give two
      // hits. A moment without a bar still raises Count but cannot be a hit, and the test for -1
      // keeps it from indexing the mask.
      if (const int32_t bar = model.TimeToNearestBar(occ.Moment); bar != -1 && marked(bar)) ++rec.Hits;
    }
  }
  ScoreHypothesis(rec, MarkedBars, Scope.LastPriceBar);
}

foundation::Outcome THypothesisList::TestAll(const HypothesisTestScope& Scope,
                                             events::TSingleEventsList& Occurrences,
                                             const std::function<bool(int32_t)>& Continue) {
  if (Scope.LastPriceBar < 1)
    return foundation::Outcome::Fail(HypothesisOutsideGrid, HypothesisOutsideGridMessage);
  // Cleared only after the refusal above, and before any record changes, so a run stopped at any
  // later point leaves the list untested. The flag for showing statistics keeps its value until a
  // run completes.
  tested_ = false;
  models::TFindDynamic& model = Scope.Model;
  const int32_t marked = MarkedBarCount(model);
  const std::vector<uint8_t> mask = model.MarkedMask();
  const int32_t lastBar = std::min(Scope.LastPriceBar, model.DynBarCount());

  // The states are scanned together, bar by bar, so that a bar's positions are read once for
  // all of them; the other records one by one after them.
  std::vector<int32_t> states, others;
  std::vector<events::EventScan> scans;
  for (int32_t i = 0; i < Count(); ++i) {
    const events::EventRecord& e = Item(i).Event;
    // States that cannot be scanned fall through to the others, where TestWith gives them a count
    // of zero.
    if (e._CM == 0 && !HoldsEverywhere(e) && events::KindIsEvaluated(e._T)) {
      if (foundation::Result<events::EventScan> scan = events::PrepareEventScan(e); scan) {
        // states and scans grow together: scans[k] belongs to the record at index states[k], and
        // the write-back below relies on that.
        states.push_back(i);
        scans.push_back(std::move(*scan));
        continue;
      }
    }
    others.push_back(i);
  }
  const double units = static_cast<double>(Count());
  // Progress is measured in records. With 100 states among 200 records, half of the bars done
  // stands for 50 records, or 25 percent.
  auto percent = [&](double done) {
    return static_cast<int32_t>(units > 0 ? done * 100 / units : 100);
  };

  if (!states.empty()) {
    const size_t n = states.size();
    std::vector<std::atomic<int32_t>> counts(n), hits(n);
    const GridMoments moments(model);
    const foundation::PieceBody body = [&](int64_t First, int64_t Last) {
      // Private counters keep the threads from contending for the shared atomics at every hit;
      // they are merged once, at the end of the piece.
      std::vector<int32_t> c(n, 0), h(n, 0);
      events::MomentValues decoded;
      for (auto bar = static_cast<int32_t>(First) + 1; bar <= Last; ++bar) {
        const events::ScanMoment moment = moments.At(bar, decoded);
        const bool isMarked = mask[static_cast<size_t>(bar - 1)] != 0;
        for (size_t k = 0; k < n; ++k) {
          if (scans[k].Scan(moment, Scope.Scan).Hits <= 0) continue;
          ++c[k];
          if (isMarked) ++h[k];
        }
      }
      for (size_t k = 0; k < n; ++k) {
        counts[k] += c[k];
        hits[k] += h[k];
      }
    };
    // Converts bars done into the equivalent number of state records, so the percentage runs on
    // smoothly into the one-by-one pass.
    const auto between = [&](int64_t done) {
      return !Continue || Continue(percent(static_cast<double>(n) * static_cast<double>(done) / lastBar));
    };
    const int64_t work = int64_t{lastBar} * static_cast<int64_t>(n) * ScanWorkPerBar;
    bool complete = true;
    if (model.UseWorkerThreads) {
      complete = foundation::ForPieces(lastBar, work, body, between);
    } else {
      // The same pieces in turn on this thread.
      constexpr int64_t piece = 256;
      // Cutting the bars into pieces lets Continue be asked on one thread too: 600 bars run as 1
      // to 256, 257 to 512 and 513 to 600, with a question after each.
      for (int64_t first = 0; first < lastBar && complete; first += piece) {
        body(first, std::min<int64_t>(lastBar, first + piece));
        complete = between(std::min<int64_t>(lastBar, first + piece));
      }
    }
    // A stopped pass leaves the states as they were: no record shows a part of a count.
    if (!complete) return foundation::Outcome::Ok();
    for (size_t k = 0; k < n; ++k) {
      HypothesisRecord& rec = Item(states[k]);
      rec.Count = counts[k];
      rec.Hits = hits[k];
      ScoreHypothesis(rec, marked, Scope.LastPriceBar);
    }
  }
  for (size_t k = 0; k < others.size(); ++k) {
    // Asked before each record, so a stop never leaves one half tested. A stopped run also returns
    // Ok; the caller tells it from a completed one by Tested().
    if (Continue && !Continue(percent(static_cast<double>(states.size() + k)))) return foundation::Outcome::Ok();
    TestWith(others[k], marked, mask, Scope, Occurrences);
  }
  tested_ = show_statistics_ = true;
  return foundation::Outcome::Ok();
}

// Works on top of the values already in the model and sets no base, so the caller must have
// prepared the curve. The list stays unchanged although the model does not.
void THypothesisList::ApplyToDynamic(int32_t I, const HypothesisTestScope& Scope,
                                     events::TSingleEventsList& Occurrences,
                                     PredictionMode Mode) const {
  const HypothesisRecord& rec = Item(I);
  models::TFindDynamic& model = Scope.Model;
  auto apply = [&](int32_t bar) {
    double& v = model.Bar(bar).DynamicValue;
    if (Mode == PredictionMode::Multiply)
      v *= rec.Ratio;
    else if (rec.Ratio > 0)
      v += std::log(rec.Ratio);
  };
  if (rec.Event._CM == 0) {
    for (int32_t bar = 1; bar <= model.DynBarCount(); ++bar)
      if (model.EventHappensAt(bar, rec.Event, nullptr, Scope.Scan)) apply(bar);
  } else if (rec.Event._CM == 1) {
    (void)model.FindEventOccurrences(rec.Event, Occurrences, nullptr, true, false, Scope.Scan);
    events::EventOccurrence occ;
    for (int32_t k = 0; k < Occurrences.Count(); ++k) {
      Occurrences.GetItem(k, occ);
      if (occ.Moment == foundation::MissingValue) continue;
      // Several moments at one bar each apply: a Ratio of 1.5 met twice multiplies the bar by
      // 2.25.
      if (const int32_t bar = model.TimeToNearestBar(occ.Moment); bar != -1) apply(bar);
    }
  }
}

// Runs in two stages: the chosen records are first prepared in list order on this thread, with all
// occurrence searches, and then the bars are computed, possibly on several threads, from that
// read-only preparation.
void THypothesisList::BuildDynamic(PredictionMode Mode, const HypothesisTestScope& Scope,
                                   events::TSingleEventsList& Occurrences) const {
  models::TFindDynamic& model = Scope.Model;
  // The base is the neutral value of the mode, so a bar that no record touches keeps 1 or 0.
  model.SetDynamicValues(Mode == PredictionMode::Multiply ? 1.0 : 0.0);
  const int32_t bars = model.DynBarCount();
  // The records used, in list order, each as a state to scan at every bar, a state that holds
  // everywhere, or the bars of its moments (ascending; a bar once per moment).
  enum class Way { Scan, Everywhere, Moments };
  struct Used {
    double Ratio;
    Way How;
    size_t Slot;  // its scan or its bars
  };
  std::vector<Used> used;
  std::vector<events::EventScan> scans;
  std::vector<std::vector<int32_t>> momentBars;
  for (int32_t i = 0; i < Count(); ++i) {
    const HypothesisRecord& rec = Item(i);
    if (!rec.UseInPrediction) continue;
    const events::EventRecord& e = rec.Event;
    if (e._CM == 0 && HoldsEverywhere(e)) {
      used.push_back({rec.Ratio, Way::Everywhere, 0});
    } else if (e._CM == 0) {
      // A kind that is not evaluated never holds.
      if (foundation::Result<events::EventScan> scan = events::PrepareEventScan(e); scan) {
        // The slot is the size before the push below, which is the index the scan is about to get.
        used.push_back({rec.Ratio, Way::Scan, scans.size()});
        scans.push_back(std::move(*scan));
      }
    } else if (e._CM == 1) {
      (void)model.FindEventOccurrences(e, Occurrences, nullptr, true, false, Scope.Scan);
      std::vector<int32_t> at;
      events::EventOccurrence occ;
      for (int32_t k = 0; k < Occurrences.Count(); ++k) {
        Occurrences.GetItem(k, occ);
        if (occ.Moment == foundation::MissingValue) continue;
        if (const int32_t bar = model.TimeToNearestBar(occ.Moment); bar != -1) at.push_back(bar);
      }
      // The cursors below only move forward and start by binary search, so the bars must ascend;
      // repeats are kept on purpose, one per moment.
      std::sort(at.begin(), at.end());
      used.push_back({rec.Ratio, Way::Moments, momentBars.size()});
      momentBars.push_back(std::move(at));
    }
  }
  foundation::ProgressPictureDisplay& progress = foundation::ProgressPicture();
  if (!used.empty() && bars >= 1) {
    // Every bar takes the records in list order, as one record after the other would: the
    // same curve on any number of cores.
    const GridMoments moments(model);
    const foundation::PieceBody body = [&](int64_t First, int64_t Last) {
      // Each piece finds its own starting place in every bar list. For bars 3, 7, 7, 12 and a
      // piece that begins at bar 7, the cursor starts at index 1, and bar 7 then applies the ratio
      // twice before the cursor rests on 12.
      std::vector<size_t> cursor(momentBars.size());
      for (size_t m = 0; m < momentBars.size(); ++m)
        cursor[m] = static_cast<size_t>(std::lower_bound(momentBars[m].begin(), momentBars[m].end(), First + 1) -
                                        momentBars[m].begin());
      events::MomentValues decoded;
      for (auto bar = static_cast<int32_t>(First) + 1; bar <= Last; ++bar) {
        const events::ScanMoment moment = moments.At(bar, decoded);
        double v = model.Bar(bar).DynamicValue;
        // Ratios 2 and 0.5 on one bar cancel in both modes: the product is 1 and the logarithms
        // sum to 0. A ratio of 0 is skipped in the sum because its logarithm is not finite.
        auto apply = [&](double Ratio) {
          if (Mode == PredictionMode::Multiply)
            v *= Ratio;
          else if (Ratio > 0)
            v += std::log(Ratio);
        };
        for (const Used& u : used) {
          if (u.How == Way::Everywhere) {
            apply(u.Ratio);
          } else if (u.How == Way::Scan) {
            if (scans[u.Slot].Scan(moment, Scope.Scan).Hits > 0) apply(u.Ratio);
          } else {
            const std::vector<int32_t>& at = momentBars[u.Slot];
            // c refers to the stored cursor, so its advance carries over to the next bar.
            for (size_t& c = cursor[u.Slot]; c < at.size() && at[c] == bar; ++c) apply(u.Ratio);
          }
        }
        // A bar belongs to a single piece, so it can be written without a lock.
        model.Bar(bar).DynamicValue = v;
      }
    };
    // Returns true throughout, so the build reports progress but cannot be stopped.
    const auto between = [&](int64_t done) {
      progress.SetProgress(static_cast<uint8_t>(std::nearbyint(done * 100.0 / bars)));
      return true;
    };
    // The added 1 keeps the estimate above zero when the chosen records need no scan.
    const int64_t work = int64_t{bars} * static_cast<int64_t>(scans.size() + 1) * ScanWorkPerBar;
    if (model.UseWorkerThreads)
      foundation::ForPieces(bars, work, body, between);
    else
      body(0, bars);
  }
  // Reached even when no record was chosen, so the picture is closed and bar 0 is set in either
  // case.
  progress.CloseProgress();
  model.Bar(0).DynamicValue = 1.0;
}

}  // namespace eventtests
