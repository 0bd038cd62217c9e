#pragma once
// The composite report: the composite of every chosen coordinate for every body of the body list
// (its own position), every pair (their angle or middle point) and every chosen harmonic, the
// composites that pass the report's filter kept as terms, with an HTML page holding one picture
// of each kept composite, and the report events model of angle-difference events along the kept
// first-harmonic terms.
//
// The composites are independent of each other: they are computed in batches on several cores,
// each thread with a composite analysis of its own that takes the window's marking of the active
// zones, and then taken in the order of the serial run (the pictures, the page, the terms and the
// events model come out as a serial run makes them). Progress and the break are asked between the
// composites; nothing here prompts or draws a control.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "composite/composite_analysis.h"
#include "foundation/object_set.h"
#include "foundation/outcome.h"
#include "models/composite_terms.h"
#include "models/events_model_list.h"

namespace foundation {
struct GlyphSettings;
}

namespace composite {

// A coordinate section of the report: its positions part and its aspects parts.
struct ReportSection {
  int32_t CoordinateItem;      // the item of the window's coordinate selector
  bool AllHarmonics;           // the ticked harmonics; else only the first harmonic item
  const char* PositionAnchor;  // "A1"
  const char* AspectAnchor;    // "A2"
  const char* AspectWord;      // "Geo Longitude"
  const char* PositionsTitle;  // the contents line of the positions part
  const char* PositionsText;   // the heading of the positions part
  bool AspectBreaks;           // the aspects heading begins with two line breaks
  const char* PositionTag;     // "_geo_pos_"
  const char* AspectTag;       // "_geo_angle_"
};
inline constexpr int ReportSectionCount = 6;
// Geo longitude, helio longitude, declination, planetary phase, geo latitude, in mundo.
const std::array<ReportSection, ReportSectionCount>& ReportSections();

// The kinds of pair: the angle between the bodies, their middle point.
struct ReportAngleKind {
  const char* Anchor;  // "_angl", "_med"
  const char* Title;   // " Aspects", " Middle Point Position"
  bool Midpoint;
};
const std::array<ReportAngleKind, 2>& ReportAngleKinds();

// The fixed lines of the page.
std::string PositionsContentsLine(const ReportSection& S);
std::string PositionsHeading(const ReportSection& S);
std::string AspectsContentsLine(const ReportSection& S, const ReportAngleKind& G);
std::string AspectsHeading(const ReportSection& S, const ReportAngleKind& G);

// The pictures' common start: the file name part of HtmlFile without blanks and dots, in lower
// case; "temp" when that leaves nothing.
std::string ReportPictureBase(const std::string& HtmlFile);
// Base + tag + body + "_" + harmonic number + ".jpg"; the pair's with its two bodies and the
// angle kind's anchor.
std::string PositionPictureName(const std::string& Base, const ReportSection& S, int32_t E, int32_t J);
std::string AspectPictureName(const std::string& Base, const ReportSection& S, int32_t E, int32_t L,
                              const ReportAngleKind& G, int32_t J);

// The report's filters 0..9 over a positive correlation, a predictable composite and active
// zones.
bool ReportFilterPasses(int32_t Filter, bool Corr, bool Predict, bool ActiveZones);

// What the report options ask.
struct CompositeReportSettings {
  std::array<bool, ReportSectionCount> Sections{true, false, false, false, false, false};
  std::array<bool, 2> AngleKinds{true, false};
  std::vector<int32_t> Harmonics{0};  // the ticked items of the harmonic list, in list order
  int32_t Action = 1;                 // 0 no page, 1 Temp/CompositeTemp.htm, 2 a chosen file
  bool Comments = false;
  bool PredictableTexts = false, ActiveTexts = false;
  int32_t StatisticsLevel = 0;
  int32_t PictureWidth = 600, PictureHeight = 300, PictureQuality = 80;
  double MinCycles = 2;
  int32_t Filter = 2;
  std::string FilterDescription;
  bool AddToBox = false;
  double Orb = 12, MoonOrb = 36;  // degrees
  double XF = 1;
  bool PredictableOnly = false;
  bool RunNeuralNet = false;
  foundation::ObjectSet Objects;
};

// One composite of the run.
struct ReportJob {
  int32_t Section = 0;
  int32_t AngleKind = -1;  // -1 the positions part
  int32_t E = 0, L = 0;    // bodies (L = E for a position)
  int32_t J = 0;           // the number of the harmonic among those computed
  int32_t HarmonicItem = 0;
};
// The composites of a run in the order of the serial run, for bodies 0..Bodies-1: a body or pair
// outside Objects or not allowed in the section's coordinate is left out (it is never kept).
std::vector<ReportJob> ReportJobs(const CompositeReportSettings& Settings, int32_t Bodies);
// The options of a job's composite.
CompositeOptions JobOptions(const CompositeOptions& Base, const ReportJob& Job);

// The term of a kept composite and its line in the results list.
struct ReportTerm {
  models::TCompTerm Term;
  std::string Text;
};

// The term's header: "<B> - <A>  TAG" ("<B> / <A>" for a middle point, "<A>  TAG" for a
// position) with "  <harmonic>" unless the first harmonic.
std::string ReportTermHeader(const CompositeOptions& Options, const foundation::GlyphSettings& Glyphs);

// The angle-difference events of a first-harmonic term over its range into Events: a step of
// Orb (the Moon orb with the Moon) times XF, or a share of it on long histories; an orb of 0
// adds nothing. PredictableProfile (when PredictableOnly and not empty) keeps the events whose
// cell is a predictable one.
void AddReportEvents(const models::TCompTerm& Term, double RangeMin, double RangeMax,
                     const CompositeReportSettings& Settings, int32_t PriceBars,
                     const foundation::TCorvaDoubleList& PredictableProfile, models::TEvList& Events);

// What the run reads besides the settings; everything outlives the run.
struct CompositeReportInput {
  CompositeWorld World;
  CompositeOptions Base;           // the window's options (the zone settings of the run set)
  const CompositeAnalysis* Marking = nullptr;  // the analysis whose active-zone marks are used
  const foundation::GlyphSettings* Glyphs = nullptr;
  int32_t Bodies = foundation::NumObjectSlots;
  bool SplitChecked = false;       // the window's "Split": the comments name the split curves
  std::string HtmlFile;            // empty: no page (action 0)
  std::string PictureBase = "temp";
  // Runs on more than one thread (the serial result either way).
  bool Parallel = true;
};

struct CompositeReportHooks {
  // After every composite, on the calling thread: steps done and planned; false stops the run.
  std::function<bool(int64_t Done, int64_t Planned)> Progress;
  // The picture of a kept composite into Path (a JPEG of the settings' size and quality).
  std::function<foundation::Outcome(CompositeAnalysis& Analysis, const CompositeOptions& Options,
                                    const std::string& Path)>
      SavePicture;
};

struct CompositeReportResult {
  std::vector<ReportTerm> Terms;
  std::vector<CompositeOptions> KeptOptions;  // of each term
  models::TEvList Events;
  int32_t Pictures = 0;
  int64_t Planned = 0, Done = 0;
  bool Broken = false;
  CompositeOptions LastOptions;  // the composite computed last
  bool AnyComputed = false;
  std::vector<std::string> Lines;  // the page, when one is written
  foundation::Outcome Written;     // the failure of writing the page or a picture
};

CompositeReportResult RunCompositeReport(const CompositeReportSettings& Settings,
                                         const CompositeReportInput& Input,
                                         const CompositeReportHooks& Hooks);

}  // namespace composite
