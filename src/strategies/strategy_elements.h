#pragma once
// The strategy's elements: the curves and line drawings that analysis windows hand over so that
// they are seen together over the price chart. Each keeps its name, pen and the model grid it
// was made on (whose N bars it is drawn over), and draws itself into a rectangle of any canvas,
// over the whole grid (Draw) or over a range of grid bars (DrawRange).
//
// Mapping, for a rectangle (Left, Top, Right, Bottom): bar i of First..Last at Left +
// round((i - First)(Right - Left)/(Last - First)), a moment of T1..T2 likewise, a value of
// Low..High at Bottom + round((v - Low)(Top - Bottom)/(High - Low)) (ValueToPixel). Missing
// values (1e10) are never drawn; ranges without a value, flat ranges and one-bar ranges draw no
// curve.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "astro/value_array.h"
#include "foundation/pair_lists.h"
#include "foundation/screen_mapping.h"

class QPainter;

namespace models {
class TFindDynamic;
}

namespace strategies {

inline constexpr int StrategyNameLength = 70;

class TStrategyElement {
 public:
  // The name cut to StrategyNameLength characters.
  TStrategyElement(models::TFindDynamic& Model, int32_t ScaleColumn, std::string_view Name);
  virtual ~TStrategyElement() = default;
  TStrategyElement(const TStrategyElement&) = delete;
  TStrategyElement& operator=(const TStrategyElement&) = delete;

  std::string Name;
  int32_t Color = 0;  // blue-green-red
  int32_t Width = 1;
  // The model grid; not owned.
  models::TFindDynamic* Model;
  // The price column (0..12) whose viewed range a curve's vertical range follows; -1 its own.
  int32_t ScaleColumn;

  void SetName(std::string_view Text);

  // Bars 1..N of the model into Rect.
  virtual void Draw(QPainter& Canvas, const foundation::ScreenRect& Rect) = 0;
  // Bars First..Last, First at Rect's left edge and Last at its right edge.
  virtual void DrawRange(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t FirstBar,
                         int32_t LastBar) = 0;

 protected:
  // Pen colour and width of the element, solid.
  void SetPen(QPainter& Canvas) const;
};

// A curve with one value per grid bar.
class TCurveElement : public TStrategyElement {
 public:
  // Bar k + 1 takes Values[k] for k = 0..N - 1 (a bar beyond Values stays missing); a single
  // 1e10 becomes the double 1e10.
  static std::unique_ptr<TCurveElement> CreateFromSingles(models::TFindDynamic& Model,
                                                          int32_t ScaleColumn,
                                                          std::string_view Name,
                                                          std::span<const float> Values);
  // Bars 1..N of Source.
  static std::unique_ptr<TCurveElement> CreateFromArray(models::TFindDynamic& Model,
                                                        int32_t ScaleColumn,
                                                        std::string_view Name,
                                                        const astro::TDArray& Source);

  // Indexed 1..N.
  astro::TDArray Values;
  // When they differ, Draw uses FixedLow..FixedHigh as the vertical range; Shift is added to
  // every value by Draw. All 0 after construction.
  double FixedLow = 0;
  double FixedHigh = 0;
  double Shift = 0;
  void SetFixedScale(double Low, double High, double ShiftBy);

  // Over the fixed range or the curve's own; Shift added.
  void Draw(QPainter& Canvas, const foundation::ScreenRect& Rect) override;
  // Over the curve's range among the shown bars (ScaleColumn -1), or the part of its whole
  // range that the column's viewed range is of the column's whole range; no fixed scale, no
  // shift.
  void DrawRange(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t FirstBar,
                 int32_t LastBar) override;

 private:
  TCurveElement(models::TFindDynamic& Model, int32_t ScaleColumn, std::string_view Name);
};

// A curve given as (moment, value) points on the time axis, in the order added.
class TCurveTScaleElement : public TStrategyElement {
 public:
  TCurveTScaleElement(models::TFindDynamic& Model, std::string_view Name);

  // Appends the point unless either number is missing.
  void AddPoint(double Time, double Value);
  const foundation::TCorvaDoubleAndDoubleList& Points() const { return points_; }
  // The points' moments never decrease (a single lookup can then search them by halves).
  bool MomentsAscending() const { return ascending_; }
  // The value at moment T: the linear interpolation between the first two consecutive points
  // that enclose T; missing with fewer than two points or when no pair encloses T.
  double ValueAtTime(double T) const;
  // Values[k] := ValueAtTime(Times[k]) for moments that never decrease, in one walk along the
  // points.
  void ValuesAtTimes(std::span<const double> Times, std::span<double> Values) const;

  void Draw(QPainter& Canvas, const foundation::ScreenRect& Rect) override;
  // One polyline through the points whose moment lies within the moments of the two bars, in
  // list order, on their own value range.
  void DrawRange(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t FirstBar,
                 int32_t LastBar) override;

 private:
  foundation::TCorvaDoubleAndDoubleList points_;
  bool ascending_ = true;
};

// One proportion level: a fraction of the way from anchor 1 (0) to anchor 2 (1); an empty
// caption (at most 21 characters) marks an unused level.
struct ProportionLevel {
  double Value = 0;
  std::string Caption;
};
inline constexpr int NumProportionLevels = 33;
inline constexpr int ProportionCaptionLength = 21;

// Proportion levels between two anchors, each a moment and a price, drawn against the close.
class TDorwinProportionElement : public TStrategyElement {
 public:
  TDorwinProportionElement(models::TFindDynamic& Model, std::string_view Name);

  double Time1 = 0, Time2 = 0;
  double Price1 = 0, Price2 = 0;
  bool PriceLines = false;
  bool TimeLines = false;
  std::array<ProportionLevel, NumProportionLevels> Levels{};
  std::array<bool, NumProportionLevels> LevelShown{};

  void SetLevels(bool PriceLinesOn, bool TimeLinesOn, double T1, double T2, double P1, double P2,
                 const std::array<ProportionLevel, NumProportionLevels>& LevelTable,
                 const std::array<bool, NumProportionLevels>& Shown);

  void Draw(QPainter& Canvas, const foundation::ScreenRect& Rect) override;
  // The arrow between the anchors and, per shown level with a caption, a dash-dot price line in
  // the element's colour and a black time line.
  void DrawRange(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t FirstBar,
                 int32_t LastBar) override;
};

}  // namespace strategies
