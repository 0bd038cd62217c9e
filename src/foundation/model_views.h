#pragma once
// What the projection framework and the bar metric read of the price series and of the model
// object. Both live in higher subsystems (the price series, the event models), which implement
// these views; foundation code sees them only through here.

#include <cstdint>

#include "foundation/missing_value.h"

namespace foundation {

// A price series: bars 1..Count in time order, each with its moment in Julian centuries.
class PriceSeriesView {
 public:
  virtual ~PriceSeriesView() = default;

  virtual int32_t Count() const = 0;
  // The moment of bar 1..Count.
  virtual double BarTime(int32_t Bar) const = 0;
  // The first and last bar moments; MissingValue while the series is empty.
  virtual double FirstTime() const { return Count() > 0 ? BarTime(1) : MissingValue; }
  virtual double LastTime() const { return Count() > 0 ? BarTime(Count()) : MissingValue; }
  // The bar step in Julian centuries.
  virtual double Tick() const = 0;
  // The bar for moment T: 1 at or before the first bar, Count at or after the last; between
  // them Mode 0 the nearer of the two bars around T (a tie to the later) and Mode 1 the bar at
  // or before T.
  virtual int32_t IndexAtOrBefore(int32_t Mode, double T) const = 0;
  // The largest of High - Low, |High - previous Close| and |Low - previous Close| over the parts
  // present (0 when none); negated for a falling bar when Signed; in percent of the Close when
  // InPercent (0 when the Close is 0).
  virtual double BarTrueRange(int32_t Bar, bool Signed, bool InPercent) const = 0;
  virtual double BarVolume(int32_t Bar) const = 0;
  // Derived value K of the bar (1 the volatility, 3 the ADX); MissingValue where not computed.
  virtual double BarDerivedValue(int32_t Bar, int32_t K) const = 0;
};

// The model object's time grid of N points over [GridStart, GridEnd] and its price series.
class ModelGridView {
 public:
  virtual ~ModelGridView() = default;

  // The model's price series; nullptr when it has none.
  virtual const PriceSeriesView* PriceSet() const = 0;
  virtual double GridStart() const = 0;
  virtual double GridEnd() const = 0;
  // N, the number of grid points.
  virtual int32_t GridCount() const = 0;

  // The moment of grid point I: start + (I - 1)(end - start)/(N - 1); the start when N < 2.
  virtual double BarTime(int32_t I) const;
  // The grid point 1 + Trunc((T - start) N/(end - start)); -1 when T lies outside
  // [start, end] or the point would exceed N.
  virtual int32_t TimeToBar(double T) const;
};

}  // namespace foundation
