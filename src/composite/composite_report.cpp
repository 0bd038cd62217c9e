/*
 * Plans, computes and publishes a batch of composites over chosen coordinates, bodies and
 * harmonics, keeping those that pass a filter. ReportJobs lays out the work as an ordered list,
 * and ReportRun takes it in batches within one section: the analyses of a batch may run on several
 * threads, then their verdicts are handled one by one in list order. Kept composites become page
 * lines, pictures, terms of a sum and model events. Headings and contents lines are buffered per
 * part, so a part must be flushed before the next one starts and before the page is written. The
 * small text functions build the anchors and file names that tie contents, headings and pictures
 * together.
 */
#include "composite/composite_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>

#include "composite/harmonics.h"
#include "events/event_kinds.h"
#include "foundation/axes.h"
#include "foundation/file_replace.h"
#include "foundation/glyphs.h"
#include "foundation/pair_lists.h"
#include "foundation/parallel_pieces.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/screen_mapping.h"
#include "foundation/text_toolbox.h"
#include "models/criteria_generation.h"
#include "models/find_dynamic.h"
#include "prices/index_definition.h"
#include "prices/price_series.h"
#include "spectrum/astro_coordinates.h"

namespace composite {

using foundation::IsMissing;
using foundation::MissingValue;

namespace {

constexpr int MoonSlot = 1;
// The work copies of all threads' analyses stay below this many bytes.
constexpr int64_t AnalysisMemoryBudget = int64_t{1} << 30;

// The row number is the Section of a ReportJob, and rows are worked through from top to bottom, so
// moving a row reorders the report. Anchors and picture tags differ from row to row, which keeps
// the links and picture files of two sections from colliding.
const ReportSection kSections[ReportSectionCount] = {
    {0, true, "A1", "A2", "Geo Longitude", "Geo Longitude Position", "Geo Longitude Positions:", true,
     "_geo_pos_", "_geo_angle_"},
    {2, true, "A3", "A4", "Helio Longitude", "Helio Longitude Position", "Helio Longitude Positions:", true,
     "_helio_pos_", "_helio_angle_"},
    {3, false, "A5", "A6", "Declination", "Declination Position", "Declination Positions:", true,
     "_decl_pos_", "_decl_angle_"},
    {5, true, "A7", "A8", "Planetary Phase", "Planetary Phase", "Planetary Phase:", false, "_phase_pos_",
     "_phase_angle_"},
    {4, false, "A9", "A10", "Geo Latitude", "Geo Latitude", "Geo Latitude:", false, "_geolat_pos_",
     "_geolat_angle_"},
    {6, true, "A11", "A12", "In Mundo Aspects", "In Mundo", "In Mundo:", false, "_inmundo_pos_",
     "_inmundo_angle_"},
};

// Ends inside the link target right after the # sign, so a caller must append the anchor, the
// closing quote and the bracket before the visible title.
const std::string kContentsStart = "<p align=\"center\"><b><font size=\"3\" color=\"#000000\"><a href=\"#";
const std::string kContentsEnd = "</a></font></b></p>";
// Starts with the quote that closes the anchor name, so the text put before it must end inside
// that attribute.
const std::string kHeadingMiddle = "\"></a><font size=\"4\"><b><center>";
const std::string kHeadingEnd = "</center></b><font><br>";

// Works byte by byte. The cast to unsigned char is needed because tolower has undefined behaviour
// for a negative char value.
std::string Lower(std::string S) {
  for (char& c : S) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return S;
}

std::string Upper(std::string S) {
  for (char& c : S) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return S;
}

// The settings of the kept composite as a term of the sum.
models::TCompTerm TermOf(const CompositeOptions& O, const foundation::GlyphSettings& Glyphs) {
  // AddReportEvents later reads the harmonic, both bodies, the coordinate code and the midpoint
  // flag from this term rather than from the options, so they have to agree with the composite
  // that was computed.
  models::TCompTerm t;
  const CompositeSpec& s = O.Term;
  t.Header = foundation::CutToChars(ReportTermHeader(O, Glyphs), 255);
  t.Kind = models::CompTermKindAstro;
  t.Zod = s.Code;
  t.Obj1 = s.ObjectA;
  t.Obj2 = s.ObjectB;
  t.VComboBox11ItemIndex = s.BasicIntervalMode;
  t.VNumInp8Value = s.MemoryCycles;
  t.VHEditMask1Value = s.OrbMain;
  t.VHEditMask2Value = s.OrbDecl;
  t.VHEditMask3Value = s.OrbLat;
  t.VHEditMask4Value = s.OrbMoon;
  t.VHEditMask6Value = s.OrbMundo;
  t.VComboBox8ItemIndex = s.Algorithm;
  t.VHarmonic = HarmonicValue(O.HarmonicItem);
  t.VComboBox7ItemIndex = 1;
  t.VSpeedButton16Down = s.Midpoint;
  t.VMiddleMoveTwiceFaster = s.MidpointTwice;
  t.VSmoothTargetFunction = s.SmoothTarget;
  t.Index = s.Index;
  return t;
}

// What a computed composite leaves for its turn in the serial order.
struct Verdict {
  // A struct rather than a plain bool: a vector of bool packs its elements into shared words, and
  // threads writing neighbouring elements at once would race.
  bool Kept = false;
};

// Judges a finished analysis, so it must run after Calculate and BuySellTest. A number of cycles
// equal to MinCycles is enough: with a minimum of 3, 3.0 stays and 2.9 goes.
bool Keep(const CompositeAnalysis& A, const CompositeReportSettings& S) {
  if (!A.CoordinatesAvailable) return false;
  // A pair without a period has no number of cycles: never enough.
  const double cycles = A.CyclesInLearning();
  if (IsMissing(cycles) || cycles < S.MinCycles) return false;
  // A missing, zero or negative correlation counts as no correlation for the filter.
  const bool corr = !IsMissing(A.IntervalCorr) && A.IntervalCorr > 0;
  return ReportFilterPasses(S.Filter, corr, A.Predictable, A.ActiveZonePresent);
}

// The bytes one analysis holds for a grid of N bars with its marking.
int64_t AnalysisBytes(int32_t N) {
  // Grows linearly with the grid and is widened to 64 bits before the multiplication, so a long
  // grid cannot overflow. Run divides the memory budget by it to limit the number of analyses
  // alive at once; arrays added to an analysis should be counted here too.
  return static_cast<int64_t>(N + 1) * (5 * 8 + (MaxControlGroups + 1) * 4 * 2 + 64);
}

}  // namespace

const std::array<ReportSection, ReportSectionCount>& ReportSections() {
  // Built once on first use. Initialising a local static is thread-safe, which matters because
  // JobOptions reads this table from the worker threads.
  static const std::array<ReportSection, ReportSectionCount> table = [] {
    std::array<ReportSection, ReportSectionCount> t{};
    std::copy(std::begin(kSections), std::end(kSections), t.begin());
    return t;
  }();
  return table;
}

const std::array<ReportAngleKind, 2>& ReportAngleKinds() {
  // The index is the AngleKind of a job and the index of Settings.AngleKinds: 0 the angle of a
  // pair, 1 its midpoint. Positions have no entry here and carry AngleKind -1. The first text goes
  // into both the link anchors and the picture names.
  static const std::array<ReportAngleKind, 2> kinds = {{{"_angl", " Aspects", false},
                                                        {"_med", " Middle Point Position", true}}};
  return kinds;
}

std::string PositionsContentsLine(const ReportSection& S) {
  return kContentsStart + S.PositionAnchor + "\">" + S.PositionsTitle + kContentsEnd;
}

std::string PositionsHeading(const ReportSection& S) {
  // The anchor has to be the same as in PositionsContentsLine, otherwise the contents link leads
  // nowhere.
  return std::string("<br><br><a name=\"") + S.PositionAnchor + kHeadingMiddle + S.PositionsText + kHeadingEnd;
}

std::string AspectsContentsLine(const ReportSection& S, const ReportAngleKind& G) {
  // The anchor joins the section's and the kind's, such as A2_angl and A2_med, so both kinds of
  // one section get their own target. AspectsHeading must build it the same way.
  return kContentsStart + S.AspectAnchor + G.Anchor + "\">" + S.AspectWord + G.Title + kContentsEnd;
}

std::string AspectsHeading(const ReportSection& S, const ReportAngleKind& G) {
  return std::string(S.AspectBreaks ? "<br><br>" : "") + "<a name=\"" + S.AspectAnchor + G.Anchor +
         kHeadingMiddle + S.AspectWord + G.Title + ":" + kHeadingEnd;
}

std::string ReportPictureBase(const std::string& HtmlFile) {
  std::string name = std::filesystem::path(HtmlFile).filename().string();
  // Dots go as well as spaces, the one before the extension included: "My Report.html" becomes
  // "myreporthtml". If nothing is left the base is "temp", so picture names never begin with the
  // bare tag.
  std::erase_if(name, [](char c) { return c == ' ' || c == '.'; });
  name = Lower(name);
  return name.empty() ? "temp" : name;
}

std::string PositionPictureName(const std::string& Base, const ReportSection& S, int32_t E, int32_t J) {
  // J is the place in the list of harmonics, not the harmonic itself. For base "myreporthtml", the
  // first section, body 3 and the first harmonic the name is myreporthtml_geo_pos_3_0.jpg.
  return Base + S.PositionTag + std::to_string(E) + "_" + std::to_string(J) + ".jpg";
}

std::string AspectPictureName(const std::string& Base, const ReportSection& S, int32_t E, int32_t L,
                              const ReportAngleKind& G, int32_t J) {
  // The kind's anchor is part of the name because the angle and the midpoint of one pair share E,
  // L and J and would otherwise overwrite each other's picture.
  return Base + S.AspectTag + std::to_string(E) + "_" + std::to_string(L) + G.Anchor + "_" +
         std::to_string(J) + ".jpg";
}

bool ReportFilterPasses(int32_t Filter, bool Corr, bool Predict, bool ActiveZones) {
  // Cases 5 and 8 differ in needing both or just one of the two signs. Filter 9 with a
  // correlation, no predictability and active zones passes; without the correlation it fails
  // whatever the rest. An unknown filter number keeps nothing.
  switch (Filter) {
    case 0: return true;
    case 1: return Corr;
    case 2: return Predict;
    case 3: return Corr && Predict;
    case 4: return ActiveZones;
    case 5: return Predict && ActiveZones;
    case 6: return Corr && ActiveZones;
    case 7: return Corr && Predict && ActiveZones;
    case 8: return Predict || ActiveZones;
    case 9: return Corr && (Predict || ActiveZones);
    default: return false;
  }
}

// The nesting order is part of the contract: section, then positions before the angle kinds, then
// bodies, then harmonics. Run opens a new part whenever section or kind changes between
// neighbouring jobs, so a different order would split parts and repeat headings. With 3 usable
// bodies, 2 harmonics and both kinds, a section using all harmonics gives 3 x 2 positions and 3 x
// 2 x 2 pair jobs, 18 in all.
std::vector<ReportJob> ReportJobs(const CompositeReportSettings& Settings, int32_t Bodies) {
  std::vector<ReportJob> jobs;
  const auto& sections = ReportSections();
  for (int32_t s = 0; s < ReportSectionCount; ++s) {
    if (!Settings.Sections[static_cast<size_t>(s)]) continue;
    const ReportSection& sec = sections[static_cast<size_t>(s)];
    const spectrum::TermCoordinate* c = spectrum::CoordinateOfItem(sec.CoordinateItem);
    if (!c) continue;
    // A section that does not use all harmonics gets one job per body or pair, with harmonic item
    // 0. Where it does use them, an empty list of harmonics gives no jobs.
    const int32_t h = sec.AllHarmonics ? static_cast<int32_t>(Settings.Harmonics.size()) : 1;
    const auto item = [&](int32_t J) { return sec.AllHarmonics ? Settings.Harmonics[static_cast<size_t>(J)] : 0; };
    const auto usable = [&](int32_t A, int32_t B) {
      return Settings.Objects.Contains(A) && Settings.Objects.Contains(B) && spectrum::BodiesAllowed(*c, A, B);
    };
    for (int32_t e = 0; e < Bodies; ++e)
      for (int32_t j = 0; j < h; ++j)
        if (usable(e, e)) jobs.push_back({s, -1, e, e, j, item(j)});
    for (int32_t g = 0; g < 2; ++g) {
      if (!Settings.AngleKinds[static_cast<size_t>(g)]) continue;
      // Each pair is taken once with e below l. The later body is passed to the check as A,
      // matching the roles JobOptions gives the two.
      for (int32_t e = 0; e + 1 < Bodies; ++e)
        for (int32_t l = e + 1; l < Bodies; ++l)
          for (int32_t j = 0; j < h; ++j)
            if (usable(l, e)) jobs.push_back({s, g, e, l, j, item(j)});
    }
  }
  return jobs;
}

// Changes just what tells one job from another: coordinate, bodies, midpoint and harmonic item.
// The remaining settings come from Base and are therefore shared by the whole report. It touches
// no shared state besides constant tables, so threads may call it at once.
CompositeOptions JobOptions(const CompositeOptions& Base, const ReportJob& Job) {
  CompositeOptions o = Base;
  const ReportSection& sec = ReportSections()[static_cast<size_t>(Job.Section)];
  const spectrum::TermCoordinate* c = spectrum::CoordinateOfItem(sec.CoordinateItem);
  o.Term.Code = c ? c->Code : 0;
  // The first body list holds the later body of a pair, the second the earlier one.
  o.Term.ObjectA = Job.L;
  o.Term.ObjectB = Job.E;
  // The test for a kind comes first because a position has AngleKind -1, which must not be used as
  // an index.
  o.Term.Midpoint = Job.AngleKind >= 0 && ReportAngleKinds()[static_cast<size_t>(Job.AngleKind)].Midpoint;
  o.HarmonicItem = Job.HarmonicItem;
  return o;
}

std::string ReportTermHeader(const CompositeOptions& Options, const foundation::GlyphSettings& Glyphs) {
  const CompositeSpec& s = Options.Term;
  const auto glyph = [&](int32_t Slot) {
    // A slot outside the glyph table gives an empty text instead of reading past the array.
    return Slot >= 0 && Slot < foundation::NumObjectSlots
               ? foundation::GlyphText(Glyphs.ObjectGlyph[static_cast<size_t>(Slot)])
               : std::string();
  };
  const spectrum::TermCoordinate* c = spectrum::CoordinateOfCode(s.Code);
  const std::string tag = Upper(std::string(c ? c->Tag : std::string_view()));
  // Body B, the earlier one of a report pair, is written first, although the term measures B from
  // A. A position names its body once.
  std::string h = s.ObjectA != s.ObjectB
                      ? glyph(s.ObjectB) + (s.Midpoint ? " / " : " - ") + " " + glyph(s.ObjectA) + "  " + tag
                      : glyph(s.ObjectB) + "  " + tag;
  if (Options.HarmonicItem != 0) h += "  " + HarmonicItemText(Options.HarmonicItem);
  return h;
}

// Lays a row of angle events over the composite's range, one at each step from RangeMin up to and
// including RangeMax. A range of 0..30 with a step of 10 gives events at 0, 10, 20 and 30.
void AddReportEvents(const models::TCompTerm& Term, double RangeMin, double RangeMax,
                     const CompositeReportSettings& Settings, int32_t PriceBars,
                     const foundation::TCorvaDoubleList& PredictableProfile, models::TEvList& Events) {
  // With harmonic 2 the range would be the folded 0..180, where one x stands for two angles of the
  // circle, so such a term gets no events.
  if (Term.VHarmonic != 1) return;
  const double orb = Term.Obj1 == MoonSlot || Term.Obj2 == MoonSlot ? Settings.MoonOrb : Settings.Orb;
  // The step widens with the length of the price history, which limits the number of events. With
  // XF 0.2 and an orb of 5 it is 1 up to 10000 bars, 0.3 x 5 = 1.5 up to 20000, and the full 5
  // beyond that, where XF no longer counts.
  double step = Settings.XF * orb;
  if (PriceBars > 20000)
    step = orb;
  else if (PriceBars > 10000)
    step = std::clamp(Settings.XF * 1.5, 0.01, 0.8) * orb;
  // An orb of 0 (or a factor of 0) gives no step: no events rather than an endless loop.
  if (!(step > 0) || !std::isfinite(step) || !(RangeMax >= RangeMin)) return;
  if (!events::ObjectsValidForCoordinate(Term.Zod, foundation::ObjectSet{Term.Obj1, Term.Obj2})) return;
  const int32_t cells = PredictableProfile.Count();
  const bool masked = Settings.PredictableOnly && cells > 0;
  models::EventItemValues values;
  values.Weight = 1.0;
  values.KernelWidth = 2.7;
  for (int64_t k = 0;; ++k) {
    // Computed from k rather than by adding up the step, so rounding errors do not accumulate
    // along the range.
    const double x = RangeMin + static_cast<double>(k) * step;
    if (k > 0 && x > RangeMax) break;
    // The profile's cells are spread evenly over the range, and x is skipped when its cell is
    // missing. The clamp keeps both ends of the range on a valid cell; an empty profile switches
    // the mask off altogether, so every position is used.
    if (masked) {
      const int32_t cell =
          std::clamp(foundation::ValueToPixel(0, cells - 1, RangeMin, RangeMax, x), 0, cells - 1);
      if (IsMissing(PredictableProfile.Get(cell))) continue;
    }
    events::EventRecord e = models::ZeroRecord(events::KindAngleDifference);
    e._COF = 100;
    auto& a = e.AngleDifference;
    a.AN1 = 1;
    a.AN2 = foundation::ObjectSet{Term.Obj1};
    a.AN3 = 1;
    a.AN4 = foundation::ObjectSet{Term.Obj2};
    a.AN5 = x;
    // The full orb, not the step, even where XF sets the positions closer together.
    a.AN6 = orb;
    a.AN61 = Term.VSpeedButton16Down ? 1 : 0;
    a.AN7 = Term.Zod;
    a.AN8 = 0;
    Events.AddEvent(e, std::nullopt, values);
  }
}

// ---------------------------------------------------------------------------------------------
// The run

namespace {

// Carries out one report. It keeps references to the settings, input and hooks, so they must
// outlive it, and Run moves the result out at the end, so an object serves for a single run.
class ReportRun {
 public:
  ReportRun(const CompositeReportSettings& S, const CompositeReportInput& In, const CompositeReportHooks& H)
      : s_(S), in_(In), hooks_(H), jobs_(ReportJobs(S, In.Bodies)) {
    // Used when the caller gives no glyph settings; static, so the pointer kept in glyphs_ stays
    // valid and the tables are set up once.
    static const foundation::GlyphSettings fallback = [] {
      foundation::GlyphSettings g;
      g.InitGlyphTables();
      return g;
    }();
    glyphs_ = In.Glyphs ? In.Glyphs : &fallback;
    writing_ = !In.HtmlFile.empty();
    folder_ = std::filesystem::path(In.HtmlFile).parent_path();
  }

  CompositeReportResult Run() {
    r_.Planned = static_cast<int64_t>(jobs_.size());
    if (writing_) {
      // The page is opened for writing before anything is computed.
      r_.Written = foundation::WriteFileReplacing(in_.HtmlFile, "");
      if (!r_.Written.ok()) return std::move(r_);
    }
    const models::TFindDynamic* model = in_.World.Model;
    const int32_t n = model ? std::max(1, model->DynBarCount()) : 1;
    // Random targets draw from one generator in order, and an index other than a bar quantity
    // updates the price series' ranges as it is computed: those runs stay on one thread.
    const bool random = in_.Base.Term.RandomTarget || in_.Base.Term.Algorithm == TargetRandom;
    const bool shared_writes = in_.Base.Term.Index.Kind != prices::IndexKindQuantity;
    int64_t batch = in_.Parallel && !random && !shared_writes ? foundation::ParallelPieces() : 1;
    // Takes the smaller of the thread count and what the memory budget holds, but at least 1. If
    // an analysis took 100,000,000 bytes, 16 pieces would shrink to a batch of 10. The inner max
    // keeps the clamp's bounds in order when no jobs are planned.
    batch = std::clamp<int64_t>(std::min(batch, AnalysisMemoryBudget / AnalysisBytes(n)), 1,
                                std::max<int64_t>(1, r_.Planned));
    // The bodies' values of the section's coordinate are converted once for its composites.
    CompositeWorld world = in_.World;
    world.BodyValues = &values_;
    std::vector<std::unique_ptr<CompositeAnalysis>> pool;
    // The analyses are reused from batch to batch, one per place in the batch. Their results must
    // be read in the serial pass below before the next batch overwrites them.
    for (int64_t k = 0; k < batch; ++k) {
      pool.push_back(std::make_unique<CompositeAnalysis>(world));
      if (in_.Marking) pool.back()->TakeMarking(*in_.Marking);
      // The active zones' texts carry the statistics the report asks for.
      pool.back()->StatisticsLevel = static_cast<uint8_t>(s_.StatisticsLevel);
    }
    std::vector<Verdict> verdicts(static_cast<size_t>(batch));
    std::vector<CompositeOptions> options(static_cast<size_t>(batch));
    bool stop = false;
    for (int64_t first = 0, count = 0; first < r_.Planned && !stop; first += count) {
      // A batch holds the composites of one section.
      const int32_t section = jobs_[static_cast<size_t>(first)].Section;
      count = 1;
      while (count < batch && first + count < r_.Planned &&
             jobs_[static_cast<size_t>(first + count)].Section == section)
        ++count;
      // The analyses read values_ through the pointer in their world, so it may change only here,
      // between batches, while no thread is working. This is why a batch must not cross into
      // another section.
      if (section != values_section_ && model) {
        const spectrum::TermCoordinate* c =
            spectrum::CoordinateOfItem(ReportSections()[static_cast<size_t>(section)].CoordinateItem);
        FillBodyValues(*model, c ? c->Array : events::ArrayNone, s_.Objects, values_);
        values_section_ = section;
      }
      // Place k uses its own entry of options, pool and verdicts and nothing of another place, so
      // pieces can run side by side without locks.
      const auto body = [&](int64_t From, int64_t To) {
        for (int64_t k = From; k < To; ++k) {
          const size_t i = static_cast<size_t>(k);
          options[i] = JobOptions(in_.Base, jobs_[static_cast<size_t>(first + k)]);
          CompositeAnalysis& a = *pool[i];
          a.Calculate(options[i]);
          a.BuySellTest(options[i]);
          verdicts[i].Kept = Keep(a, s_);
        }
      };
      // A batch takes a few composites' time, so the break is asked between batches; every
      // thread starts at once.
      if (count > 1)
        foundation::ForPieces(count, std::numeric_limits<int32_t>::max(), body);
      else
        body(0, count);
      // Back on one thread and in job order, so headings, terms, events and page lines come out
      // the same whatever the batch size.
      for (int64_t k = 0; k < count; ++k) {
        const size_t i = static_cast<size_t>(k);
        const ReportJob& job = jobs_[static_cast<size_t>(first + k)];
        if (job.Section != section_ || job.AngleKind != kind_) StartPart(job);
        ++r_.Done;
        r_.LastOptions = options[i];
        r_.AnyComputed = true;
        // The composite at which the hook asks to stop counts as done but is not recorded, even if
        // it was to be kept; the rest of the batch is dropped although already computed.
        if (hooks_.Progress && !hooks_.Progress(r_.Done, r_.Planned)) {
          r_.Broken = true;
          stop = true;
          break;
        }
        if (verdicts[i].Kept && !Record(job, *pool[i], options[i])) {
          stop = true;
          break;
        }
      }
    }
    // The last part has no following StartPart to flush it. After a break or a failed picture the
    // page is still written, with what was found up to then.
    FlushPart();
    if (writing_) WritePage();
    return std::move(r_);
  }

 private:
  void StartPart(const ReportJob& Job) {
    // Must come before the heading is replaced, since the collected lines belong to the old
    // heading.
    FlushPart();
    section_ = Job.Section;
    kind_ = Job.AngleKind;
    const ReportSection& sec = ReportSections()[static_cast<size_t>(Job.Section)];
    if (Job.AngleKind < 0) {
      heading_ = PositionsHeading(sec);
      contents_line_ = PositionsContentsLine(sec);
    } else {
      const ReportAngleKind& g = ReportAngleKinds()[static_cast<size_t>(Job.AngleKind)];
      heading_ = AspectsHeading(sec, g);
      contents_line_ = AspectsContentsLine(sec, g);
    }
  }

  // A part without kept composites leaves no trace.
  void FlushPart() {
    if (section_lines_.empty()) return;
    body_lines_.push_back(heading_);
    body_lines_.insert(body_lines_.end(), section_lines_.begin(), section_lines_.end());
    contents_.push_back(contents_line_);
    section_lines_.clear();
  }

  // Takes a kept composite into the page buffers, the picture folder and the result. False means
  // the picture could not be saved, which ends the run with that failure in Written.
  bool Record(const ReportJob& Job, CompositeAnalysis& A, const CompositeOptions& O) {
    // A pair gives each of its bodies one point, while a position, where A and B are the same,
    // gives its body two.
    counts_[static_cast<size_t>(O.Term.ObjectA)] += 1;
    counts_[static_cast<size_t>(O.Term.ObjectB)] += 1;
    const ReportSection& sec = ReportSections()[static_cast<size_t>(Job.Section)];
    const std::string name =
        Job.AngleKind < 0 ? PositionPictureName(in_.PictureBase, sec, Job.E, Job.J)
                          : AspectPictureName(in_.PictureBase, sec, Job.E, Job.L,
                                              ReportAngleKinds()[static_cast<size_t>(Job.AngleKind)], Job.J);
    if (writing_)
      section_lines_.push_back("<center><p><img border=\"0\" src=\"" + foundation::HtmlEscape(name) +
                               "\"></p></center>");
    // Needs the zones to have been asked for in the base options as well as a predictable result
    // with a text.
    if (s_.PredictableTexts && in_.Base.ZonesCalculate && A.Predictable && !A.PredictableZoneText.empty())
      section_lines_.push_back("<center>The most <b>predictable zones</b> are:<br>" + A.PredictableZoneText +
                               "</center>");
    if (s_.ActiveTexts && !A.ActiveZoneText.empty())
      section_lines_.push_back("<br><center>The <b>active zones</b> are:<br>" + A.ActiveZoneText +
                               "</center><br>");
    section_lines_.push_back("<br><br><br>");
    if (writing_ && hooks_.SavePicture) {
      // The page refers to the picture by its bare name while the file goes into the page's own
      // folder, so page and pictures have to be moved together.
      const foundation::Outcome saved = hooks_.SavePicture(A, O, (folder_ / name).string());
      if (!saved.ok()) {
        r_.Written = saved;
        return false;
      }
    }
    // Counts kept composites, also in a run that writes neither page nor pictures. WritePage uses
    // it to choose between the full page and the one for no composites.
    ++r_.Pictures;
    ReportTerm t{TermOf(O, *glyphs_), {}};
    t.Text = t.Term.Header;
    const double days = A.PeriodDays(O);
    if (!IsMissing(days)) t.Text += "  (T " + Upper(foundation::PeriodToText(0, days)) + ")";
    // Without a model the count is 0, which selects the finest step in AddReportEvents.
    const int32_t bars = in_.World.Model ? in_.World.Model->Prices().Count() : 0;
    AddReportEvents(t.Term, A.RangeMin, A.RangeMax, s_, bars, A.PredictableProfile, r_.Events);
    r_.Terms.push_back(std::move(t));
    r_.KeptOptions.push_back(O);
    return true;
  }

  // Builds the whole page in Lines, which stays in the result, and replaces the empty file made at
  // the start. The parts must have been flushed, because contents_ and body_lines_ are copied as
  // they stand.
  void WritePage() {
    std::vector<std::string>& f = r_.Lines;
    // The ranking of the bodies.
    foundation::TCorvaDoubleAndStringList ranking;
    for (int32_t slot = 0; slot < foundation::NumObjectSlots; ++slot)
      if (counts_[static_cast<size_t>(slot)] > 0)
        ranking.Add(glyphs_->ObjectSlotNames[static_cast<size_t>(slot)], slot, counts_[static_cast<size_t>(slot)]);
    ranking.Sort(1);
    const models::TFindDynamic* m = in_.World.Model;
    std::string history, from, to;
    if (m) {
      history = std::filesystem::path(m->Prices().FileName).filename().string();
      // The clamp of the training end to 1..DynBarCount needs at least one bar, which this
      // condition ensures. Without a model, texts or bars the dates stay empty.
      if (const models::ModelTextSettings* texts = in_.World.Texts; texts && m->DynBarCount() >= 1) {
        from = m->TimeToTextPlain(m->BarTime(1), *texts);
        if (in_.World.Profile)
          to = m->TimeToTextPlain(
              m->BarTime(std::clamp(in_.World.Profile->TrainingEndBar(), 1, m->DynBarCount())), *texts);
      }
    }
    std::string summary = "&nbsp;&nbsp; &nbsp;&nbsp;&nbsp;&nbsp;Price history analysis for " +
                          foundation::HtmlEscape(history) + "  from " + foundation::HtmlEscape(from) + " to " +
                          foundation::HtmlEscape(to) + " reveals <b>" + std::to_string(r_.Pictures) +
                          "</b> important factors.";
    if (s_.Comments)
      summary += " The program chooses the strongest composites. The choice criterion is: <i>" +
                 foundation::HtmlEscape(s_.FilterDescription) + "</i><br>";
    f.push_back("<html><body>");
    f.push_back("<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>Quarvel Composite report</b></font></p><br><br>");
    f.push_back(r_.Pictures > 0 ? "<p align=\"center\"><b><font size=\"3\" color=\"#000000\">Content:</font></b></p>"
                                : "<p align=\"center\"><b><font size=\"3\" color=\"#000000\">No Active Composites!</font></b></p>");
    // With nothing kept the contents, summary, ranking and diagrams are left out, and the page
    // holds the title, the notice and the footer.
    if (r_.Pictures > 0) {
      f.insert(f.end(), contents_.begin(), contents_.end());
      f.push_back("<br><br>" + summary);
      f.push_back("&nbsp;&nbsp; &nbsp;&nbsp;&nbsp;&nbsp;The program evaluates the frequency of planet's presence in "
                  "different composites and lists the planets according to their activity. The most active planet "
                  "is: " +
                  foundation::HtmlEscape(ranking.Count() > 0 ? ranking.Items(0).Name : std::string()));
      f.push_back("<br><p align=\"center\"><b><font size=\"3\" color=\"#000000\">Planets ranked by importance:</font></b></p>");
      for (int32_t i = 0; i < ranking.Count(); ++i)
        f.push_back("<br><center><b>   " + foundation::HtmlEscape(ranking.Items(i).Name) + "</b>  " +
                    std::to_string(std::lround(ranking.Items(i).Value)) + " points</center>");
      if (s_.Comments) {
        f.push_back(std::string("<ul><li>Following diagrams show the effect of the angle between the planets on trend.") +
                    (in_.SplitChecked ? " Different curves of different colors represent composite diagram for "
                                        "different independent intervals."
                                      : "") +
                    "</li>");
        if (s_.PredictableTexts) {
          // This list item is opened here and closed two lines further on, so the three pieces
          // must stay together and in this order.
          f.push_back("<li>Red stripes (on the bottom part of diagram) show the regions where the influence of the "
                      "planetary factor is strong.");
          f.push_back(" These regions are called \"<b>Predictable Zones</b>\". Grey stripes show the regions where "
                      "the connection between the price and the planetary factor is not so obvious.");
          f.push_back(" We recommend to use red zones for prediction (as the results there are more predictable).</li>");
        }
        if (s_.ActiveTexts) {
          f.push_back("<li>There are some regions where the stock market (or your analyzed data set) behaves itself "
                      "in some particular way. For example, it hits top turning points more often than it usually "
                      "does (while the planet X is in some special position).");
          f.push_back("We call these regions as <b>\"Active Zones\"</b>. Right now, the program recognizes active "
                      "zones for turning points and for the points when this market is involved into strong upward "
                      "(or downward) movement.</li>");
        }
        f.push_back("</ul>");
      }
      f.push_back("<br><br>");
      f.insert(f.end(), body_lines_.begin(), body_lines_.end());
    }
    f.push_back(foundation::HtmlReportHeader());
    f.push_back("</html></body>");
    std::string bytes;
    for (const std::string& line : f) bytes += line + "\r\n";
    const foundation::Outcome written = foundation::WriteFileReplacing(in_.HtmlFile, bytes);
    // An earlier failure, such as a picture that could not be saved, is not covered up by a page
    // that was written successfully.
    if (r_.Written.ok()) r_.Written = written;
  }

  const CompositeReportSettings& s_;
  const CompositeReportInput& in_;
  const CompositeReportHooks& hooks_;
  const std::vector<ReportJob> jobs_;
  const foundation::GlyphSettings* glyphs_ = nullptr;
  bool writing_ = false;
  std::filesystem::path folder_;
  CompositeReportResult r_;
  BodyValueTable values_;
  // -1 means no section's values are loaded yet, so the first batch with a model fills the table.
  int32_t values_section_ = -1;
  std::array<double, foundation::NumObjectSlots> counts_{};
  // The kind starts at -2 because -1 already means positions; neither start value matches a real
  // job, so the first job opens a part.
  int32_t section_ = -1, kind_ = -2;
  std::string heading_, contents_line_;
  // Lines gather in section_lines_ for the current part and move to body_lines_ together with its
  // heading once the part ends.
  std::vector<std::string> section_lines_, body_lines_, contents_;
};

}  // namespace

CompositeReportResult RunCompositeReport(const CompositeReportSettings& Settings,
                                         const CompositeReportInput& Input,
                                         const CompositeReportHooks& Hooks) {
  // With both angle kinds switched off nothing runs, not even the position sections, and an
  // existing page file is left untouched.
  if (!Settings.AngleKinds[0] && !Settings.AngleKinds[1]) return {};
  return ReportRun(Settings, Input, Hooks).Run();
}

}  // namespace composite
