#pragma once
// The search of the astronomical cycles that explain a price target ("Revealing Astronomical
// Cycles"). A candidate term is one object's longitude or the angle between two objects,
// geocentric, heliocentric or as a planetary phase, expanded into harmonics of the
// configuration's own period. Its coefficients are fitted on a stretch of the price history just
// before a verification stretch, and the term is accepted only when the fitted curve correlates
// with the target above the critical correlation on each of several successively older
// intervals. Accepted terms become angle-difference events (kind 8) for the model clipboard and
// the neural net, or user waves (kind 41) for the main window's events model.
//
// The candidates are fitted on several cores, each with its own per-bar angles; acceptance then
// walks them in the serial order, so the terms are those a serial search finds.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "foundation/double_list.h"
#include "foundation/object_set.h"
#include "foundation/screen_mapping.h"
#include "foundation/solution_style.h"
#include "prices/index_definition.h"
#include "prices/work_column.h"
#include "strategies/nn_request.h"

class QPainter;

namespace foundation {
class TPredictorProfile;
struct GlyphSettings;
}  // namespace foundation
namespace models {
class TEvList;
class TFindDynamic;
}  // namespace models
namespace prices {
class TTime_Set;
}

namespace spectrum {

inline constexpr int MaxTermHarmonics = 36;

// One accepted term.
struct TTerm {
  double MinValue = 1e15;  // over one turn, 501 samples
  double MaxValue = -1e15;
  std::array<double, MaxTermHarmonics + 1> SinCoef{};  // harmonics 1..36
  std::array<double, MaxTermHarmonics + 1> CosCoef{};
  int32_t HarmonicCount = 0;
  int32_t Object1 = 0;
  int32_t Object2 = 0;  // Object1 for a single object
  uint8_t CoordKind = 0;  // 0 geocentric, 2 heliocentric, 7 planetary phase
  double PeriodDays = 0;
  double Correlation = 0;  // of the last (oldest) verification interval
  bool NonCycling = false;

  // The sum of the harmonics at angle X (degrees); the angles reduced unless NonCycling.
  double ValueAt(double X) const;
  void UpdateRange();
  // "Солнце - Луна geo angle  r=0.5123  T=29.53 d", "Марс helio position  r=...".
  std::string Text(const foundation::GlyphSettings& Glyphs) const;
  // The glyphs: "<glyph> - <glyph> GEO".
  std::string ShortText(const foundation::GlyphSettings& Glyphs) const;
  // One value per pixel column from 0° at the left edge to 360° at the right, as colour bars.
  void DrawComposite(QPainter& Canvas, const foundation::ScreenRect& Rect) const;
};

// The five automatic targets (relative price oscillators of the close of widths 10, 30, 50, 100
// and 300) and the target chosen by hand.
struct AstroCycleTargets {
  static constexpr std::array<int32_t, 5> Widths = {10, 30, 50, 100, 300};
  std::array<prices::TTempArray, 5> Auto;
  prices::TTempArray Manual;
  bool UseManual = false;

  // The relative price oscillator of width W: kind 3 with K1 1, K2 = K3 = W, K4 1, K5 3.
  static prices::IndexDefinition AutoDefinition(int32_t Width);
  // Computes the automatic targets over the series' bars.
  void ComputeAuto(prices::TTime_Set& Series);
  void ComputeManual(prices::TTime_Set& Series, const prices::IndexDefinition& Definition);
  // The manual target, or by the period: below 70 days width 10, below 210 width 30, below 350
  // width 50, below 700 width 100, else width 300.
  const prices::TTempArray& For(double PeriodDays) const;
};

struct AstroCycleResult {
  std::vector<TTerm> Terms;  // by correlation, highest first
  // The display ranges: periods (days) widened by a 25th of their span, correlations.
  double ShortestPeriod = 0, LongestPeriod = 0;
  double LowestCorrelation = 0, HighestCorrelation = 0;
  foundation::ObjectSet TermObjects;
  std::array<int32_t, 40> ObjectColumn{};  // the table column 1..n of each object, else 0
  foundation::TCorvaDoubleList SimpleSpectrum;  // SpectrumPeriods amplitudes over the period range
  int32_t IntervalsUsed = 0;                    // after the retries with fewer intervals
  // Break: the terms are those of the candidates fitted before it, sorted and ranged as ever.
  bool Stopped = false;
};

// What the search reads; all outlives the call.
struct AstroCycleInput {
  models::TFindDynamic* Model = nullptr;
  const foundation::TPredictorProfile* Profile = nullptr;
  const AstroCycleTargets* Targets = nullptr;
  foundation::CompositeCriteria Criteria;
  // A caller's own target on the model's grid bars (the spectrum analyzer's activity of a cycle),
  // or none: the automatic or manual targets on the price bars. With it the bar loops, the
  // positions and the fitting windows are those of the grid, and there is no retry with fewer
  // intervals.
  const prices::TTempArray* CallerTarget = nullptr;
  // Terms shorter than this (days) are rejected; 0 rejects none.
  double MinPeriodDays = 0;
  // The periods of the simple spectrum: 151, or 251 in the spectrum analyzer's search.
  int32_t SpectrumPeriods = 151;
  // Called between candidates with the steps done of Total; false stops the search.
  std::function<bool(int64_t Done, int64_t Total)> Progress;
};

// The candidates, fits, acceptance, ranges and simple spectrum; with at most one term and two or
// more intervals the search runs again with one interval fewer (on a copy of the criteria).
// After a Break there is no retry; the terms already found are still sorted and ranged.
AstroCycleResult SearchAstroCycles(const AstroCycleInput& Input);

// The events model handed over: the static-cycle event, then, when there are at least MinTerms
// terms, each term's angle-difference events at centres 0, orb/2, orb, ... below 360 (orb: the
// Moon's when either object is the Moon, else the inner orb for a non-cycling pair, else the main
// one). Also appended to Extra when given.
void AstroCycleEvents(const std::vector<TTerm>& Terms, const foundation::CompositeCriteria& Criteria,
                      int32_t MinTerms, const foundation::GlyphSettings& Glyphs,
                      models::TEvList& Model, models::TEvList* Extra);
// The same objects and coordinate kind: one configuration, whatever its fit.
bool SameConfiguration(const TTerm& A, const TTerm& B);
// What the spectrum analyzer keeps of a search: every event of Found not yet in Events appended
// (no comment, weight 1, orb and shift unset at 1e10, kernel 2.7); every term of FoundTerms whose
// objects and kind are not those of a term in Terms appended as a copy without its coefficients.
// Either list may be null.
void MergeAstroCycles(const std::vector<TTerm>& FoundTerms, const models::TEvList& Found,
                      std::vector<TTerm>* Terms, models::TEvList* Events);
// The angle events of the terms without the static-cycle event: what the analyzer's search gives.
void AstroCycleTermEvents(const std::vector<TTerm>& Terms, const foundation::CompositeCriteria& Criteria,
                          const foundation::GlyphSettings& Glyphs, models::TEvList& Events);

// The number of angle events AstroCycleEvents makes.
int32_t AstroCycleEventCount(const std::vector<TTerm>& Terms,
                             const foundation::CompositeCriteria& Criteria, int32_t MinTerms);
// The user wave (kind 41) of a term from the editor's current wave event Template: the pair's
// objects, the coordinate of the wave, its first twelve harmonics, the sign counter 1.
events::EventRecord PlanetaryWaveEvent(const TTerm& Term, const events::EventRecord& Template);
// "L1+L2+...+Ln" for 2 < N < 50, else empty.
std::string PlanetaryWaveFormula(int32_t N);

// The neural-net request of the search, packed for the main window (strategies/nn_request.h):
// the net shown unless LinearOnly, the linear model and the "Astro Box" with it, regime 1 and
// 1000 bars (with UseSolutionOptions the style's), the style's hidden units and smoothing, the
// model "Astro Model".
void MakeNNRequest(bool LinearOnly, bool UseSolutionOptions, const foundation::T_QV_All_Options& Style,
                   strategies::NNRequest& Request, strategies::NNRequestChannel& Channel,
                   strategies::NNRequestMessage& Message);

}  // namespace spectrum
