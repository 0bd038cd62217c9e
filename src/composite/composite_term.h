#pragma once
// TCompTerm: one astronomical cycle turned into a forecast curve. It keeps every setting that
// defines it, computes its own composite over the model's grid (composite_engine.h, the
// composite window's computation) and projects it onto every bar as a curve scaled to 0..1.
// Kind 0 follows a body's position or a pair's angle in one coordinate times a harmonic; kind 1,
// the fixed cycle, follows the phase of a period in days. The Sum of Composite window adds the
// curves of its terms with their weights. The settings are the record the terms file stores
// (models/composite_terms.h).

#include <cstdint>
#include <memory>
#include <string>

#include "astro/value_array.h"
#include "composite/composite_engine.h"
#include "events/event_record.h"
#include "foundation/distribution.h"
#include "foundation/screen_mapping.h"
#include "models/composite_terms.h"

class QPainter;

namespace foundation {
class TCorvaDoubleList;
class TPredictorProfile;
struct GlyphSettings;
}  // namespace foundation
namespace models {
class TFindDynamic;
struct ModelDrawSettings;
}  // namespace models

namespace composite {

inline constexpr int32_t TermKindAstro = models::CompTermKindAstro;
inline constexpr int32_t TermKindCycle = models::CompTermKindCycle;

// The colours a new term gives its distribution: the ends of the positive and of the negative
// columns.
struct TermColours {
  int32_t MinHot = 0x770077, MaxHot = 0xFF10FF, MinCold = 0x007300, MaxCold = 0x00FF00;
};

class TCompTerm : public models::TCompTerm {
 public:
  // Curve over bars 1..N of the model (N = 1 without one) with every value 0.
  explicit TCompTerm(const models::TFindDynamic* Model, const TermColours& Colours = {});

  // Stores the settings (Kind 0) and computes the term. False, the term unusable, when the
  // model has no positions, the bodies are not allowed in the coordinate or have no values at
  // bar 1.
  bool Calculate(const events::EventRecord& Context, const CompositeSpec& Spec,
                 models::TFindDynamic& Model, const foundation::TPredictorProfile& Profile,
                 foundation::RandomGenerator& Random);
  // The fixed cycle of PeriodDays days (Kind 1) over price column Column (-1: the close).
  bool CalculateCycle(models::TFindDynamic& Model, const foundation::TPredictorProfile& Profile,
                      int32_t Column, double Orbis, double PeriodDays, int32_t Algorithm,
                      foundation::RandomGenerator& Random);
  // Takes the settings of a term read from a terms file and computes it: kind 0 by Calculate
  // with those settings (an empty context, no projection mask), kind 1 by CalculateCycle over the
  // open with its orbis, period and algorithm. A term of another kind is not computed. False
  // when not computed; the curve then keeps its zeros and the term keeps the settings read.
  bool ReadSection(const models::TCompTerm& Read, models::TFindDynamic& Model,
                   const foundation::TPredictorProfile& Profile,
                   foundation::RandomGenerator& Random);

  // The term's box in the Sum of Composite window and its picture in that window's report
  // (the composite left, the curve over bars First..Last right).
  void DrawBox(QPainter& Canvas, const foundation::ScreenRect& Rect,
               const foundation::GlyphSettings& Glyphs);
  void DrawReportPicture(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t First,
                         int32_t Last, const foundation::GlyphSettings& Glyphs,
                         const models::ModelDrawSettings& Settings);
  // The title of DrawBox ("Composite Юпитер - Марс angle Helio  Cycles= 3.10").
  std::string Title(const foundation::GlyphSettings& Glyphs) const;
  // The title of the report picture.
  std::string ReportTitle(const foundation::GlyphSettings& Glyphs) const;

  // What the computation keeps besides the settings.
  int32_t SmoothWindow = -1;
  double Orb = 0;
  double SpreadPercent = foundation::MissingValue;
  const models::TFindDynamic* Model = nullptr;
  std::unique_ptr<astro::TDArray> Curve;
  double RangeMin = 0, RangeMax = 0;
  foundation::TDistribution Distribution;
  double Cycles = foundation::MissingValue;
  const foundation::TCorvaDoubleList* ProjectionMask = nullptr;  // not owned

  // The settings as the composite computation takes them.
  CompositeSpec Spec() const;

 private:
  // Projection with the mask, then the curve scaled to 0..1.
  void ProjectAndScale(const astro::TDArray& Angles);
  void ComputeSpreadPercent();
  // The composite under a yellow title band.
  void DrawComposite(QPainter& Canvas, const foundation::ScreenRect& Rect,
                     const foundation::GlyphSettings& Glyphs, const std::string& Title,
                     int TitlePoints, bool ReportStyle);
  // The names of the title ("<B> - <A> angle ").
  std::string PairWords(const foundation::GlyphSettings& Glyphs, bool ReportStyle) const;
};

}  // namespace composite
