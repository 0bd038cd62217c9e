/*
 * Learns how a target series behaved at each angle of a cycle and plays that back over the model's
 * bars as a curve. Calculate and CalculateCycle both build one angle and one target value per bar,
 * spread the learning bars' pairs over Distribution, regroup it and hand the angles of the whole
 * grid to ProjectAndScale. The settings live in the inherited fields, and Spec packs them for the
 * engine functions. Drawing uses the Distribution, Curve and Cycles left by the last computation,
 * so it shows only the initial state until one has run.
 */
#include "composite/composite_term.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstdio>

#include "composite/composite_drawing.h"
#include "events/event_periods.h"
#include "foundation/double_list.h"
#include "foundation/glyphs.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"

namespace composite {

using foundation::IsMissing;
using foundation::MissingValue;

namespace {

constexpr int32_t Yellow = 0x00FFFF;
constexpr int32_t Aqua = 0xFFFF00;
constexpr int32_t Teal = 0x808000;

// The low byte is red and the third byte blue, the reverse of the usual RGB order: 0x00FFFF gives
// red 255, green 255, blue 0, which is yellow.
QColor Colour(int32_t Bgr) { return QColor(Bgr & 0xFF, (Bgr >> 8) & 0xFF, (Bgr >> 16) & 0xFF); }
QRect ToQRect(const foundation::ScreenRect& r) {
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// Padded to five characters, so 3.1 becomes " 3.10" with a leading blank.
std::string Fixed52(double X) {
  char s[32];
  std::snprintf(s, sizeof s, "%5.2f", X);
  return s;
}

// A title centred on a band of Colour over the top of Rect; the band's bottom.
int TitleBand(QPainter& Canvas, const foundation::ScreenRect& Rect, const std::string& Title,
              int Points, int32_t Colour_) {
  QFont font("DejaVu Sans");
  font.setPointSize(Points);
  font.setBold(true);
  font.setItalic(true);
  // The band's height follows the font's metrics, so a larger point size pushes the plot below it
  // further down.
  const int h = QFontMetrics(font).height() + 2;
  const foundation::ScreenRect band{Rect.Left, Rect.Top, Rect.Right, Rect.Top + h};
  Canvas.fillRect(ToQRect(band), Colour(Colour_));
  Canvas.setFont(font);
  Canvas.setPen(Qt::black);
  Canvas.drawText(ToQRect(band), Qt::AlignCenter, QString::fromStdString(Title));
  return band.Bottom;
}

}  // namespace

// Without a model, or with one that has no bars, the curve still gets one bar, so Curve can be
// dereferenced before a computation.
TCompTerm::TCompTerm(const models::TFindDynamic* Model_, const TermColours& Colours)
    : Model(Model_) {
  const int32_t n = Model ? std::max(1, Model->DynBarCount()) : 1;
  Curve = std::make_unique<astro::TDArray>(1, n);
  Distribution.SetColors(Colours.MinHot, Colours.MaxHot, Colours.MinCold, Colours.MaxCold);
}

CompositeSpec TCompTerm::Spec() const {
  CompositeSpec s;
  s.Code = Zod;
  s.ObjectA = Obj1;
  s.ObjectB = Obj2;
  // A stored harmonic of 0 is handed on as 1. Fractional is derived from the result and not
  // stored: 1.5 gives true, 2 gives false.
  s.Harmonic = VHarmonic == 0 ? 1 : VHarmonic;
  s.Fractional = s.Harmonic != std::trunc(s.Harmonic);
  s.Midpoint = VSpeedButton16Down;
  s.MidpointTwice = VMiddleMoveTwiceFaster;
  s.PairMode = VComboBox7ItemIndex;
  s.Algorithm = VComboBox8ItemIndex;
  s.SmoothTarget = VSmoothTargetFunction;
  s.Index = Index;
  s.OrbMain = VHEditMask1Value;
  s.OrbDecl = VHEditMask2Value;
  s.OrbLat = VHEditMask3Value;
  s.OrbMoon = VHEditMask4Value;
  s.OrbMundo = VHEditMask6Value;
  s.BasicIntervalMode = VComboBox11ItemIndex;
  s.MemoryCycles = VNumInp8Value;
  return s;
}

// The settings are stored before the checks, so after a false return the term holds the new
// settings together with the results it had before.
bool TCompTerm::Calculate(const events::EventRecord& Context_, const CompositeSpec& S,
                          models::TFindDynamic& Model_, const foundation::TPredictorProfile& Profile,
                          foundation::RandomGenerator& Random) {
  Context = Context_;
  Kind = TermKindAstro;
  SmoothWindow = -1;
  Model = &Model_;
  Zod = S.Code;
  Obj1 = S.ObjectA;
  Obj2 = S.ObjectB;
  VHarmonic = S.Harmonic;
  VSpeedButton16Down = S.Midpoint;
  VMiddleMoveTwiceFaster = S.MidpointTwice;
  VComboBox7ItemIndex = S.PairMode;
  VComboBox8ItemIndex = S.Algorithm;
  VSmoothTargetFunction = S.SmoothTarget;
  Index = S.Index;
  VHEditMask1Value = S.OrbMain;
  VHEditMask2Value = S.OrbDecl;
  VHEditMask3Value = S.OrbLat;
  VHEditMask4Value = S.OrbMoon;
  VHEditMask6Value = S.OrbMundo;
  VComboBox11ItemIndex = S.BasicIntervalMode;
  VNumInp8Value = S.MemoryCycles;
  if (!Model_.PositionsValid) return false;
  // Read back from the fields rather than taken from S, so that the derived values hold: a
  // harmonic of 0 in S is computed as 1 although VHarmonic keeps the 0.
  const CompositeSpec spec = Spec();
  const TermShape shape = ShapeOf(spec);
  const foundation::ChartRecord& chart1 = Model_.Charts()[foundation::ChartNatal];
  if (!TermAvailable(spec, Model_, chart1)) return false;
  const int32_t n = Model_.DynBarCount();
  astro::TDArray angle(1, n), target(1, n), ema(1, n), smoothed(1, n);
  std::vector<int64_t> cycles;
  // Fills the angle of each bar and the axis range, which the distribution needs before it can
  // take spreads. The cycle list is requested for the synodic target only; for the others
  // MakeTarget gets it empty.
  ComputeTermSeries(spec, shape, Model_, chart1, angle, RangeMin, RangeMax,
                    spec.Algorithm == TargetSynodic ? &cycles : nullptr);
  Distribution.SetRange(RangeMin, RangeMax);
  SampleIndexOnGrid(Model_, Index, target);
  MakeTarget(spec, shape, cycles, Model_, Random, target, ema, smoothed, SmoothWindow);
  Orb = CompositeOrb(spec, shape);
  const int32_t l = Profile.TrainingEndBar();
  const int32_t f = LearningStartBar(spec.BasicIntervalMode, spec.MemoryCycles,
                                     CyclesInLearning(spec, Model_, Profile), l);
  // Only bars f..l, the learning interval, reach the distribution. The projection below uses the
  // angles of the whole grid, which is what carries the curve past the training end.
  const SpreadRun run = CollectSpreads(angle, target, f, l);
  Distribution.AddSpreads(shape.Wrap, Orb, run.Positions, run.Values);
  Distribution.Regroup({.Width = 0.1, .Average = true});
  // Needs the regrouped columns, and is taken before JoinEnds so that joining the ends does not
  // enter the figure.
  ComputeSpreadPercent();
  if (spec.Algorithm == TargetSynodic) Distribution.JoinEnds();
  ProjectAndScale(angle);
  const double t = events::SynodicPeriod(Obj1, Obj2, Zod);
  // Elapsed time divided by the pair's period: a span of 3.1 periods gives 3.1. A missing or zero
  // period, or a missing training end, gives a missing value instead of a division.
  Cycles = IsMissing(t) || t == 0 || IsMissing(Profile.TrainingEnd())
               ? MissingValue
               : (Profile.TrainingEnd() - Model_.StartTime) / t;
  return true;
}

// Follows the same steps as Calculate with a phase in place of an astronomical angle. It learns
// from bar 1 up to the training end and the axis is a full circle that wraps.
bool TCompTerm::CalculateCycle(models::TFindDynamic& Model_,
                               const foundation::TPredictorProfile& Profile, int32_t Column,
                               double Orbis, double PeriodDays, int32_t Algorithm,
                               foundation::RandomGenerator& Random) {
  VHarmonic = 1;
  Model = &Model_;
  CircleOrbis = Orbis;
  VComboBox8ItemIndex = Algorithm;
  Period = PeriodDays;
  Kind = TermKindCycle;
  if (!Model_.PositionsValid || PeriodDays == 0) return false;
  const int32_t n = Model_.DynBarCount();
  if (Curve->Hi() != n) Curve = std::make_unique<astro::TDArray>(1, n);
  const double d = PeriodDays * foundation::OneDay;
  astro::TDArray phase(1, n), target(1, n), ema(1, n), smoothed(1, n);
  // The phase is counted from the zero of the time scale, not from the model's first bar, so a
  // given moment has the same phase in models with different starts. A bar at 2.25 periods gives
  // 810 degrees, reduced to 90.
  for (int32_t i = 1; i <= n; ++i) phase.SetValue(i, foundation::RealMod(360, Model_.BarTime(i) * 360 / d));
  const int32_t column = Column < 0 ? 3 : Column;
  SampleIndexOnGrid(Model_, prices::QuantityDefinition(column), target);
  for (int32_t i = 1; i <= n; ++i) {
    ema.SetValue(i, target.GetValue(i));
    smoothed.SetValue(i, target.GetValue(i));
  }
  const prices::TTime_Set& prices = Model_.Prices();
  // A product below zero means the column takes both signs, as with -3 and 4, so it already swings
  // about zero and keeps its raw values. A price between 90 and 120 passes and is adjusted.
  if (Algorithm == TargetAutoAdjust && column < static_cast<int32_t>(prices.Min.size()) &&
      prices.Min[static_cast<size_t>(column)] * prices.Max[static_cast<size_t>(column)] >= 0) {
    // The smoothing window in bars: a multiple of the period divided by the mean bar length. A
    // mean length of zero gives infinity, which the next statement turns into 5.
    const double bars = DefaultTargetPeriodFactor * d / ((Model_.EndTime - Model_.StartTime) / n);
    // The 2e9 limit keeps the cast within int32_t, and max(5, n) keeps the upper bound of clamp
    // from falling below its lower one.
    SmoothWindow = std::isfinite(bars) && std::fabs(bars) < 2e9
                       ? std::clamp(static_cast<int32_t>(std::trunc(bars)), 5, std::max(5, n))
                       : 5;
    // On a grid shorter than five bars the clamp still yields 5; this brings it down, so three
    // bars give a window of 3.
    SmoothWindow = std::min(SmoothWindow, n);
    AutoAdjustOscillator(target, ema, smoothed, SmoothWindow, VSmoothTargetFunction);
  } else if (Algorithm == TargetRandom) {
    for (int32_t i = 1; i <= n; ++i) {
      target.SetValue(i, Random.Unit());
      ema.SetValue(i, target.GetValue(i));
    }
  } else if (Algorithm == TargetSynodic) {
    // Searches forward to the end of the grid and yields a missing value when nothing is left.
    const auto first_present = [&](int32_t From) {
      for (int32_t j = From; j <= n; ++j)
        if (!IsMissing(target.GetValue(j))) return target.GetValue(j);
      return MissingValue;
    };
    double first = first_present(1);
    // Each value is rescaled so that its cycle starts at 0.5: with a first value of 80, a later
    // 100 becomes 0.625. Going upwards matters, since first_present(r) must see raw values and bar
    // r is rewritten only afterwards.
    for (int32_t r = 1; r <= n - 1; ++r) {
      // When phase 0 lies between bar r and the next, for example 358 then 3, bar r opens a new
      // cycle and the reference is taken anew.
      if (foundation::AngleInArc(phase.GetValue(r), 0, phase.GetValue(r + 1))) first = first_present(r);
      const double v = target.GetValue(r);
      if (!IsMissing(v) && !IsMissing(first) && first != 0) target.SetValue(r, v * 0.5 / first);
    }
    // The last bar has no following phase to test and was not rescaled, so its raw value must not
    // be mixed with the others.
    target.SetValue(n, MissingValue);
  }
  Orb = CircleOrbis;
  RangeMin = 0;
  RangeMax = 360;
  Distribution.SetRange(0, 360);
  const SpreadRun run = CollectSpreads(phase, target, 1, Profile.TrainingEndBar());
  Distribution.AddSpreads(true, Orb, run.Positions, run.Values);
  Distribution.Regroup({.Width = 0.1, .Average = true});
  ComputeSpreadPercent();
  if (Algorithm == TargetSynodic) Distribution.JoinEnds();
  ProjectAndScale(phase);
  Cycles = IsMissing(Profile.TrainingEnd()) ? MissingValue : (Profile.TrainingEnd() - Model_.StartTime) / d;
  return true;
}

bool TCompTerm::ReadSection(const models::TCompTerm& Read, models::TFindDynamic& Model_,
                            const foundation::TPredictorProfile& Profile,
                            foundation::RandomGenerator& Random) {
  // Assigns the base part alone: the settings are replaced while the curve, the distribution and
  // the other results stay.
  static_cast<models::TCompTerm&>(*this) = Read;
  Context = {};
  ProjectionMask = nullptr;
  Model = &Model_;
  // Spec turns a stored harmonic of 0 into 1 and Calculate writes the settings back, so afterwards
  // VHarmonic holds 1.
  if (Kind == TermKindAstro) return Calculate({}, Spec(), Model_, Profile, Random);
  if (Kind == TermKindCycle)
    return CalculateCycle(Model_, Profile, 0, CircleOrbis, Period, VComboBox8ItemIndex, Random);
  return false;
}

void TCompTerm::ComputeSpreadPercent() {
  const double lo = Distribution.ScaleMin(), hi = Distribution.ScaleMax();
  // The height of the columns' range relative to its top: 80 to 100 gives 20. It is missing unless
  // the lower end is above zero and the upper end below 1e19.
  SpreadPercent = hi != 0 && lo > 0 && hi < 1e19 ? (hi - lo) * 100 / hi : MissingValue;
}

void TCompTerm::ProjectAndScale(const astro::TDArray& Angles) {
  const int32_t n = Angles.Hi();
  if (Curve->Hi() != n) Curve = std::make_unique<astro::TDArray>(1, n);
  ProjectComposite(Distribution, ProjectionMask, Angles, *Curve);
  Curve->UpdateMinMax();
  const double lo = Curve->Min, hi = Curve->Max;
  // A flat curve would divide by zero and keeps its projected values. Otherwise, with limits 2 and
  // 6, a value of 3 becomes 0.25; missing bars stay missing.
  if (hi > lo)
    for (int32_t j = 1; j <= n; ++j) {
      const double v = Curve->GetValue(j);
      if (!IsMissing(v)) Curve->SetValue(j, (v - lo) / (hi - lo));
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures

std::string TCompTerm::PairWords(const foundation::GlyphSettings& Glyphs, bool ReportStyle) const {
  const auto name = [&](int Slot) {
    return Slot >= 0 && Slot < foundation::NumObjectSlots ? Glyphs.ObjectSlotNames[static_cast<size_t>(Slot)]
                                                          : std::string();
  };
  // A term of one body has no second name and no angle. The second object is named first, and the
  // report wording ignores the midpoint setting.
  if (Obj1 == Obj2) return name(Obj1) + " position ";
  if (ReportStyle) return name(Obj2) + " - " + name(Obj1) + " angle ";
  return name(Obj2) + (VSpeedButton16Down ? " / " : " - ") + name(Obj1) +
         (VSpeedButton16Down ? " position " : " angle ");
}

std::string TCompTerm::Title(const foundation::GlyphSettings& Glyphs) const {
  std::string t;
  if (Kind == TermKindCycle) {
    t = "Cycle " + foundation::FormatGeneral(Period) + " d";
  } else {
    const spectrum::TermCoordinate* c = spectrum::CoordinateOfCode(Zod);
    t = "Composite " + PairWords(Glyphs, false) + std::string(c ? c->TitleWord : "");
  }
  if (!IsMissing(Cycles)) t += "  Cycles=" + Fixed52(Cycles);
  return t;
}

std::string TCompTerm::ReportTitle(const foundation::GlyphSettings& Glyphs) const {
  std::string t;
  if (Kind == TermKindCycle) {
    t = "Cycle " + foundation::FormatGeneral(Period);
  } else {
    const spectrum::TermCoordinate* c = spectrum::CoordinateOfCode(Zod);
    // Code 5 gets a fixed word here in place of its coordinate's own; an unknown code adds
    // nothing.
    t = PairWords(Glyphs, true) + (Zod == 5 ? std::string(" Decl") : std::string(c ? c->TitleWord : ""));
  }
  if (!IsMissing(Cycles)) t += "  (" + Fixed52(Cycles) + " cycles)" + " (" + Fixed52(Cycles) + " cyc)";
  return t;
}

void TCompTerm::DrawComposite(QPainter& Canvas, const foundation::ScreenRect& Rect,
                              const foundation::GlyphSettings& Glyphs, const std::string& Title_,
                              int TitlePoints, bool ReportStyle) {
  const int top = TitleBand(Canvas, Rect, Title_, TitlePoints, Yellow);
  const foundation::ScreenRect area{Rect.Left, top, Rect.Right, Rect.Bottom};
  const bool position = Obj1 == Obj2 || VSpeedButton16Down;
  // The codes treated as a circle for the zodiac and the aspect marks. Code 7 counts as one in the
  // box but not in the report.
  const bool circle = Zod == 0 || Zod == 1 || Zod == 2 || Zod == 8 || (!ReportStyle && Zod == 7);
  const bool cycle = Kind == TermKindCycle;
  Distribution.SetCaption("\u00b0");
  Distribution.Draw(Canvas, area, {.Zodiac = cycle || (position && circle), .Fill = false, .Glyphs = &Glyphs});
  // Computed from the same area as the drawing above, so that the marks land on the plotted
  // columns.
  const foundation::ScreenRect plot = foundation::TDistribution::PlotFrame(area);
  const bool non_cycling = VComboBox7ItemIndex == 1 && !VSpeedButton16Down &&
                           events::IsNonCyclingPair(Obj1, Obj2, Zod);
  // Marks need a cycle, or two different bodies on a circular code that are not a non-cycling
  // pair. A midpoint term gets them in the report only.
  const bool marks = cycle || (Obj1 != Obj2 && circle && !non_cycling &&
                               (ReportStyle || !VSpeedButton16Down));
  if (marks) DrawAspectMarks(Canvas, plot, Glyphs);
  if (!cycle && Zod == 7 && Obj1 == Obj2) DrawPhaseNumbers(Canvas, plot);
}

void TCompTerm::DrawBox(QPainter& Canvas, const foundation::ScreenRect& Rect,
                        const foundation::GlyphSettings& Glyphs) {
  Canvas.fillRect(ToQRect(Rect), Qt::white);
  DrawComposite(Canvas, Rect, Glyphs, Title(Glyphs), 11, false);
}

void TCompTerm::DrawReportPicture(QPainter& Canvas, const foundation::ScreenRect& Rect,
                                  int32_t First, int32_t Last,
                                  const foundation::GlyphSettings& Glyphs,
                                  const models::ModelDrawSettings& Settings) {
  Canvas.fillRect(ToQRect(Rect), Qt::white);
  const foundation::ScreenRect left = foundation::PercentRect(Rect, 1, 1, 49, 100);
  const foundation::ScreenRect right = foundation::PercentRect(Rect, 51, 1, 100, 100);
  DrawComposite(Canvas, left, Glyphs, ReportTitle(Glyphs), 10, true);
  const int top = TitleBand(Canvas, right, "Composite Activity", 10, Aqua);
  if (!Model || !Curve) return;
  // The chart's bottom is 75 percent of the whole right half, title included: at a height of 400
  // it lies 300 below the top and the axis gets the last 100.
  const foundation::ScreenRect chart{right.Left, top, right.Right, right.Top + (right.Bottom - right.Top) * 75 / 100};
  const foundation::ScreenRect axis{right.Left, chart.Bottom, right.Right, right.Bottom};
  Model->DrawTimeAxis(Canvas, axis, Model->BarTime(First), Model->BarTime(Last), nullptr, Settings);
  // Replaces the curve's overall limits with those of the shown bars, so that the visible stretch
  // fills the chart's height.
  Curve->UpdateMinMaxInRange(First, Last);
  Canvas.setPen(QPen(Colour(Teal), 2));
  Curve->DrawRange(Canvas, chart, Curve->Min, Curve->Max, First, Last);
}

}  // namespace composite
