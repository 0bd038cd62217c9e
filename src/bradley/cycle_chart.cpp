/*
 * Casts charts at the recurring moments of a cycle kind and scores a weighted event model in them,
 * giving a step curve over the grid. BuildCharts searches each offset of the kind for zero
 * crossings, sorts the moments, computes their positions and maps grid points to charts. ScoreAll
 * must come after it, since it reads that map and those charts together with the model in Events.
 * Both hand the work per chart to ForPieces, where a chart is written by one piece only and each
 * piece owns its scratch record. Calculated is true only after a complete scoring.
 */
#include "bradley/cycle_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/search.h"
#include "events/event_section.h"
#include "foundation/missing_value.h"
#include "foundation/parallel_pieces.h"
#include "foundation/progress.h"
#include "foundation/spec_ini_file.h"
#include "foundation/time_scale.h"
#include "models/cycle_kinds.h"
#include "models/events_model_values.h"

namespace bradley {

using foundation::MissingValue;
using foundation::OneDay;
using foundation::Outcome;
using foundation::RealMod;

namespace {

// Sun 0, Moon 1, the ascendant 18.
const std::array<CycleKindSpec, models::CycleKindCount> kKinds = {{
    {AscendantSlot, 0, 0, {0}, 1, 1.5, 1.0 / 20, 0.85},
    {1, 0, 0, {0}, 29, 1.5, 1, 0.75},
    {1, 0, 0, {0, 180}, 12, 2, 1, 0.75},
    {1, 0, 0, {0, 180, 90, 270}, 7, 2, 1, 0.75},
    {1, 0, 2, {0}, 28, 1.5, 1, 0.75},
    {0, 0, 1, {0}, 365, 1.5, 10, 0.9},
    {0, 0, 0, {0, -90, -180, -270}, 365, 1.5, 10, 0.9},
    {0, 0, 0, {0, -30, -60, -90, -120, -150, -180, -210, -240, -270, -300, -330}, 365, 1.5, 10,
     0.9},
    {AscendantSlot, 1, 0, {0}, 1, 1.5, 1.0 / 20, 0.85},
}};

// A moment the solver gives is taken when the quantity there lies this close to 0 (degrees).
constexpr double kMomentTolerance = 0.01;

// The template for the charts cast here: place and objects are set, T is left for the caller to
// fill in per moment.
foundation::ChartRecord WorkChart(const CycleChartInputs& In) {
  foundation::ChartRecord c;
  c.Latitude = static_cast<double>(foundation::DegToDms(In.Latitude));
  c.Longitude = static_cast<double>(foundation::DegToDms(In.Longitude));
  c.Zone = 0;
  c.Height = 0;
  c.ObjectFlags = In.ObjectFlags;
  return c;
}

// The quantity of the kind at T: only the two objects it reads are computed.
class KindQuantity {
 public:
  KindQuantity(const CycleKindSpec& Kind, double Offset, const CycleChartInputs& In)
      : kind_(Kind), offset_(Offset), in_(In) {
    chart_ = WorkChart(In);
    // The solver evaluates this quantity many times, so all other objects are switched off first.
    // Where First and Second are the same slot, the two marks fall together.
    chart_.ObjectFlags.fill(foundation::ObjectNotWanted);
    chart_.ObjectFlags[static_cast<size_t>(Kind.First)] = foundation::ObjectPrimary;
    chart_.ObjectFlags[static_cast<size_t>(Kind.Second)] = foundation::ObjectPrimary;
    // Without a reference chart both values stay 0: a solar return is then the Sun at 0 degrees,
    // and a phase lunar is a new moon.
    if (In.RefChart) {
      ref_sun_ = In.RefChart->GeoLon[0];
      ref_phase_ = RealMod(360, In.RefChart->GeoLon[1] - In.RefChart->GeoLon[0]);
    }
  }
  double operator()(double T) {
    chart_.T = T;
    if (!astro::ComputeChart(chart_, 1, in_.Chart)) return MissingValue;
    const double a = chart_.GeoLon[static_cast<size_t>(kind_.First)];
    const double b = chart_.GeoLon[static_cast<size_t>(kind_.Second)];
    if (foundation::IsMissing(a) || foundation::IsMissing(b)) return MissingValue;
    double q = 0;
    switch (kind_.Reference) {
      case 1: q = a - ref_sun_; break;
      case 2: q = RealMod(360, a - b) - ref_phase_; break;
      // A kind with the same object twice means the longitude itself, as a difference would be 0
      // at every moment.
      default: q = kind_.First == kind_.Second ? a : a - b; break;
    }
    // The offset moves the wanted angle to 0: a Sun at 90 with offset -90 gives 0, and a Moon 180
    // ahead of the Sun with offset 180 gives 360, reduced to 0.
    return RealMod(360, q + offset_);
  }

 private:
  // Kind and inputs are held by reference, so both must outlive this object.
  const CycleKindSpec& kind_;
  double offset_;
  const CycleChartInputs& in_;
  foundation::ChartRecord chart_;
  double ref_sun_ = 0;
  double ref_phase_ = 0;
};

double SolveFrom(KindQuantity& Q, double T0, double StepDays) {
  const double t = astro::SolveTimeForLongitude([&Q](double T) { return Q(T); }, 0, T0,
                                                StepDays * OneDay);
  // A result up to one minute before T0 still counts, which leaves room for rounding when the
  // crossing lies at the start itself.
  if (foundation::IsMissing(t) || !std::isfinite(t) || t < T0 - OneDay / 1440) return MissingValue;
  const double v = Q(t);
  // The solver's answer is checked by computing the quantity there again. The comparison goes
  // round the circle, so 359.995 is 0.005 away from 0 and is accepted.
  if (foundation::IsMissing(v) || std::fabs(foundation::AngleDiff(v, 0)) > kMomentTolerance)
    return MissingValue;
  return t;
}

void ChartPositions(foundation::ChartRecord& Work, double T, const astro::ChartSettings& Settings,
                    events::PositionRecord& P) {
  Work.T = T;
  if (!astro::ComputeChart(Work, 1, Settings)) {
    // A failed computation clears the record, so no positions of an earlier moment remain in it.
    events::ClearPositionRecord(P);
    return;
  }
  events::FillPositionRecord(Work, P);
}

uint8_t Percent(double Done, double All) {
  // Written as a negation so that a NaN also gives 0, like an empty or negative total.
  if (!(All > 0)) return 0;
  return static_cast<uint8_t>(std::clamp(std::lround(Done * 100 / All), 0L, 100L));
}

}  // namespace

const CycleKindSpec& CycleKindOf(int32_t Kind) {
  if (Kind < 0 || Kind >= models::CycleKindCount) Kind = CycleNewMoon;
  return kKinds[static_cast<size_t>(Kind)];
}

std::string CycleBuildNotes::Message() const {
  if (MissedMoments == 0) return "";
  return std::to_string(MissedMoments) +
         (MissedMoments == 1 ? " moment was" : " moments were") +
         " not found; their charts are left out.";
}

double CycleMomentAfter(int32_t Kind, int Pass, double T0, const CycleChartInputs& In) {
  const CycleKindSpec& k = CycleKindOf(Kind);
  // An unknown Kind falls back to a valid row, but a pass outside that row's offsets has no moment
  // to search for.
  if (Pass < 0 || static_cast<size_t>(Pass) >= k.Offsets.size()) return MissingValue;
  KindQuantity q(k, k.Offsets[static_cast<size_t>(Pass)], In);
  return SolveFrom(q, T0, k.StepDays);
}

// Points are counted from 1 and evenly spaced: with 11 points over 10 days, point 3 lies 2 days
// after GridBegin.
double CycleChartHistory::PointMoment(const CycleChartInputs& In, int32_t Point) {
  return static_cast<double>(
      foundation::LinearInterp(In.GridBegin, In.GridEnd, 1, In.Points, Point));
}

// ChartOfPoint keeps its length and is filled with -1, so ChartAtPoint finds no chart for any
// point until the next build.
void CycleChartHistory::ClearCharts() {
  Calculated = false;
  Charts.clear();
  std::fill(ChartOfPoint.begin(), ChartOfPoint.end(), -1);
}

Outcome CycleChartHistory::BuildCharts(int32_t Kind, const CycleChartInputs& In,
                                       CycleBuildNotes* Notes) {
  // Cleared before anything can fail, so a build that ends early leaves no charts of the previous
  // kind behind.
  ClearCharts();
  if (Kind < 0 || Kind >= models::CycleKindCount) Kind = CycleNewMoon;
  CycType = Kind;
  if (In.Points < 1) return Outcome::Fail(CycleNoGrid, "The model grid has no points.");
  const CycleKindSpec& k = CycleKindOf(Kind);
  const double period = k.PeriodDays * OneDay;
  const double span = In.GridEnd - In.GridBegin;
  // A search that has gone this far past the grid without a chart beyond it gives up.
  const double giveUp = In.GridEnd + 4 * period;
  CycleBuildNotes notes;
  std::vector<double> moments;
  foundation::ShowProgress("", models::CycleKindCaption(Kind), true);
  bool stopped = false;
  for (size_t pass = 0; pass < k.Offsets.size() && !stopped; ++pass) {
    KindQuantity q(k, k.Offsets[pass], In);
    // Starting more than a period early puts a chart in force at the first grid point already. For
    // the new moon this is 1.5 x 29 = 43.5 days before the grid, longer than one lunation.
    double t0 = In.GridBegin - k.FirstStartPeriods * period;
    int32_t found = 0;
    while (t0 <= giveUp) {
      const double m = SolveFrom(q, t0, k.StepDays);
      if (foundation::IsMissing(m)) {
        if (notes.MissedMoments++ == 0) notes.FirstMissedStart = t0;
        // A failed search moves on as well, otherwise the loop would repeat the same start for
        // ever.
        t0 += k.NextStartPeriods * period;
        continue;
      }
      moments.push_back(m);
      // Tested after the push, so each pass keeps one moment beyond the grid.
      if (m > In.GridEnd) break;
      // The step clears the moment just found but must stay short of the next one. For the new
      // moon it is 0.75 x 29 = 21.75 days, while the next follows after about 29.5.
      t0 = m + k.NextStartPeriods * period;
      if ((++found & 63) == 0) {
        // Finished passes count as whole spans: halfway through the second of four passes gives
        // 1.5 / 4, shown as 38 percent.
        foundation::SetPercent(Percent(
            (static_cast<double>(pass) * span + std::clamp(t0 - In.GridBegin, 0.0, span)),
            span * static_cast<double>(k.Offsets.size())));
        foundation::LetBreakThrough();
        if (foundation::BreakPressed()) {
          stopped = true;
          break;
        }
      }
    }
  }
  // Charts has not been filled yet, so a stopped build leaves it empty, and Notes is not written.
  if (stopped) {
    foundation::HideProgress();
    return Outcome::Fail(CycleBuildStopped, "");
  }
  // Each pass runs through the whole grid, so the moments of different offsets, such as new and
  // full moons, must be merged into one time order. The assignment to grid points below depends on
  // it.
  std::sort(moments.begin(), moments.end());
  Charts.resize(moments.size());
  for (size_t i = 0; i < moments.size(); ++i) Charts[i].Moment = moments[i];
  // The positions of every chart, on the worker threads.
  const foundation::ChartRecord work = WorkChart(In);
  const auto count = static_cast<int64_t>(Charts.size());
  foundation::ForPieces(
      count, In.UseWorkerThreads ? count * 5000 : 0, [&](int64_t First, int64_t End) {
        // ChartPositions writes into the record it is given, so every piece works on its own copy.
        foundation::ChartRecord c = work;
        for (int64_t i = First; i < End; ++i)
          ChartPositions(c, Charts[static_cast<size_t>(i)].Moment, In.Chart,
                         Charts[static_cast<size_t>(i)].Positions);
      });
  // Every grid point takes the latest chart at or before it, in one pass over both.
  ChartOfPoint.assign(static_cast<size_t>(In.Points), -1);
  Score.assign(static_cast<size_t>(In.Points), 0.0f);
  // Moments and grid points both rise, so c only moves forward. With charts on days 5 and 34, a
  // point on day 20 takes the first and a point on day 34 the second. A point on day 3 fails the
  // test below and keeps -1.
  size_t c = 0;
  for (int32_t i = 1; i <= In.Points; ++i) {
    const double t = PointMoment(In, i);
    while (c + 1 < Charts.size() && Charts[c + 1].Moment <= t) ++c;
    if (!Charts.empty() && Charts[c].Moment <= t)
      ChartOfPoint[static_cast<size_t>(i - 1)] = static_cast<int32_t>(c);
  }
  foundation::HideProgress();
  if (Notes) *Notes = notes;
  return Outcome::Ok();
}

// A range of 2..10 becomes -2..10 and -10..-3 becomes -10..2. If both ends are 0 the range stays
// empty at 0.
void HoldZeroInRange(double& MinScore, double& MaxScore) {
  if (!(MinScore < 0)) MinScore = -0.2 * std::fabs(MaxScore);
  if (!(MaxScore > 0)) MaxScore = 0.2 * std::fabs(MinScore);
}

Outcome CycleChartHistory::ScoreAll(const CycleChartInputs& In, const events::ScanSettings& Scan) {
  Calculated = false;
  MinScore = 1e13;
  MaxScore = -1e13;
  Score.assign(static_cast<size_t>(std::max(In.Points, 0)), 0.0f);
  // The charts in force at some point, each once (ChartOfPoint never decreases).
  std::vector<int32_t> used;
  // Comparing with the last entry is enough to drop repeats, and no two pieces below can then get
  // the same chart.
  for (int32_t c : ChartOfPoint)
    if (c >= 0 && (used.empty() || used.back() != c)) used.push_back(c);
  // All charts are emptied, including those not in force at any point, so none keeps events from
  // an earlier scoring.
  for (CycleChart& chart : Charts) {
    chart.Events.clear();
    chart.Score = 0;
  }
  foundation::ShowProgress("", "Scoring the charts ...", true);
  const models::ModelScans scans = models::PrepareModelScans(Events);
  foundation::ChartRecord ref = In.RefChart ? *In.RefChart : foundation::ChartRecord{};
  foundation::ChartRecord refNext = ref;
  refNext.T += OneDay;
  const events::PositionRecord blank{};
  // The reference chart is the same for every moment, so its part is prepared once and shared; the
  // moving positions are left blank here.
  const models::ModelMomentCharts refCharts = models::MomentCharts(
      {blank, blank, blank, blank, ref, refNext, 0, 0.01, In.Longitude, In.Latitude});
  const foundation::ChartRecord work = WorkChart(In);
  auto body = [&](int64_t First, int64_t End) {
    foundation::ChartRecord w = work;
    events::PositionRecord before, after, after2;
    std::vector<models::TEvInfoElementAbout> hits;
    events::MomentValues decoded;
    for (int64_t u = First; u < End; ++u) {
      CycleChart& chart = Charts[static_cast<size_t>(used[static_cast<size_t>(u)])];
      const double t = chart.Moment;
      // The scan gets the sky around the moment too: 0.01 day, or 14.4 minutes, before and after
      // it, and 0.02 day after.
      ChartPositions(w, t - 0.01 * OneDay, In.Chart, before);
      ChartPositions(w, t + 0.01 * OneDay, In.Chart, after);
      ChartPositions(w, t + 0.02 * OneDay, In.Chart, after2);
      const models::ModelMoment m{before, chart.Positions, after, after2, ref, refNext, t, 0.01,
                                  In.Longitude, In.Latitude};
      events::ScanMoment moment = models::ModelScanMoment(m, refCharts);
      // The decoded values belong to one moment, and the buffer is reused within the piece, so it
      // must be emptied for each chart.
      decoded.Clear();
      moment.Values = &decoded;
      models::ModelValueAtMoment(Events, scans, moment, {}, &hits, models::CountHits, Scan);
      double total = 0;
      for (const models::TEvInfoElementAbout& h : hits) {
        if (h.Value == 0 || h.EventIndex < 0 || h.EventIndex >= Events.Count()) continue;
        const models::ModelEventItem& item = Events.ItemRef(h.EventIndex);
        // An event without a weight counts as 1. Two hits at weight 1.5 and one hit of an
        // unweighted event give 3 + 1 = 4.
        const double weight = foundation::IsMissing(item.Weight) ? 1.0 : item.Weight;
        chart.Events.push_back({item.Event, h.Value * weight});
        total += h.Value * weight;
      }
      chart.Score = total;
    }
  };
  const auto count = static_cast<int64_t>(used.size());
  const int64_t workAmount =
      In.UseWorkerThreads ? count * 15000 * std::max<int64_t>(1, Events.Count()) : 0;
  // The callback returns false once Break is pressed, which ends the run as incomplete.
  const bool complete = foundation::ForPieces(count, workAmount, body, [&](int64_t Done) {
    foundation::SetPercent(Percent(static_cast<double>(Done), static_cast<double>(count)));
    foundation::LetBreakThrough();
    return !foundation::BreakPressed();
  });
  foundation::HideProgress();
  if (!complete) {
    // Some charts may be scored by now, but no partial curve is shown: the points stay 0 and
    // Calculated stays false.
    std::fill(Score.begin(), Score.end(), 0.0f);
    return Outcome::Fail(CycleBuildStopped, "");
  }
  for (size_t i = 0; i < ChartOfPoint.size(); ++i) {
    const int32_t c = ChartOfPoint[i];
    // Points before the first chart keep the score 0 and have no part in the range.
    if (c < 0) continue;
    const double s = Charts[static_cast<size_t>(c)].Score;
    Score[i] = static_cast<float>(s);
    MinScore = std::min(MinScore, s);
    MaxScore = std::max(MaxScore, s);
  }
  // With no chart in force nothing has replaced the extreme starting values, so both ends are set
  // to 0.
  if (used.empty()) MinScore = MaxScore = 0;
  HoldZeroInRange(MinScore, MaxScore);
  Calculated = true;
  return Outcome::Ok();
}

int32_t CycleChartHistory::ChartAtPoint(int32_t Point) const {
  if (Point < 1 || static_cast<size_t>(Point) > ChartOfPoint.size()) return -1;
  return ChartOfPoint[static_cast<size_t>(Point - 1)];
}

Outcome CycleChartHistory::LoadModel(const std::string& FileName) {
  foundation::TSpecIniFile ini(FileName);
  // Checked before the events are cleared, so an unreadable file leaves the current model as it
  // was.
  if (ini.ReadFailed())
    return Outcome::Fail(models::EventsFileNotReadable, "Cannot read the file " + FileName + ".");
  Events.Clear();
  const int32_t count = ini.ReadInteger("OPTIONS", "COUNT", 0);
  const int32_t kind = ini.ReadInteger("OPTIONS", "CycType", CycleNewMoon);
  Events.CycType = kind >= 0 && kind < models::CycleKindCount ? kind : CycleNewMoon;
  const int mode = ini.ReadInteger("OPTIONS", "NObjMod", 0);
  // The events are the sections below COUNT that the file holds: a damaged count asks for
  // no section that is not there.
  for (const int32_t i : ini.NumberedSections("Event", count)) {
    events::EventRecord e{};
    double weight = 1, orbProp = MissingValue, orbShift = MissingValue;
    std::string header;
    // A section that holds no readable event is left out.
    if (!events::ReadEventSection(e, weight, ini, "Event" + std::to_string(i), header, orbProp,
                                  orbShift, mode))
      continue;
    Events.AddEvent(e, std::nullopt, {foundation::IsMissing(weight) ? 1.0 : weight});
  }
  return Outcome::Ok();
}

Outcome CycleChartHistory::SaveModel(const std::string& FileName) const {
  foundation::TSpecIniFile ini(FileName);
  if (ini.ReadFailed())
    return Outcome::Fail(models::EventsFileNotReadable, "Cannot read the file " + FileName + ".");
  // Old sections go first: a model cut from ten events to four would otherwise leave Event4 to
  // Event9 in the file.
  ini.EraseAllSections();
  ini.WriteInteger("OPTIONS", "COUNT", Events.Count());
  ini.WriteInteger("OPTIONS", "CycType", Events.CycType);
  ini.WriteInteger("OPTIONS", "NObjMod", 0);
  for (int32_t i = 0; i < Events.Count(); ++i) {
    const models::ModelEventItem& item = Events.ItemRef(i);
    events::WriteEventSection(item.Event, ini, "Event" + std::to_string(i), item.Weight, "",
                              MissingValue, MissingValue);
  }
  return ini.UpdateFile();
}

foundation::Result<int32_t> ImportHypothesisFile(models::TEvList& Events,
                                                 const std::string& FileName) {
  // Read into a separate list, so a failed load adds nothing to Events. The weights in the file
  // are not taken over.
  models::TEvList read;
  auto loaded = read.LoadFromFile(FileName, "");
  if (!loaded) return loaded.outcome();
  for (const models::ModelEventItem& item : read.Items())
    Events.AddEvent(item.Event, std::nullopt, {1.0});
  return read.Count();
}

}  // namespace bradley
