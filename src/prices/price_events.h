#pragma once
// Price events: the source through which the event engine evaluates events about the price
// itself, bar by bar. TPrice_Ev_Abstract is the interface; TPrice_Ev_TTime_Set the one source,
// over the price series. It tests a bar quantity's change over a lag against a price-change
// condition (in points, in percent, or as a grade among the quantile classes of the
// quantity's changes over the whole history) and the three proportions of a bar (High - Low,
// Close - Open, Open - Low).
//
// Prepare builds the distributions after every load of a price history; PrepareSelection builds
// only the quantile classes that a model's price events ask for (TPrice_Ev_Calculate_Info), so
// that each test over the model's grid is a lookup. The tests answer false and strength 0 for
// bars outside the series, missing values, zero divisors and conditions not in use.
//
// The event records live in the event engine above this subsystem: it hands each price event
// over as a PriceEventParams (its kind, bar offset, lag, quantity and conditions); the forms
// that take an event record (AddEvent, BarStructureValue) are events/price_event_records.h.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/object_set.h"
#include "foundation/typed_lists.h"
#include "prices/bar_quantities.h"
#include "prices/price_change_spec.h"

namespace prices {

class TTime_Set;

// Event kinds served by the price-event source.
inline constexpr uint8_t PriceRegressionKind = 34;      // a quantity's change over a lag
inline constexpr uint8_t PriceBarProportionsKind = 35;  // the three proportions of a bar

// What the price-event source reads of an event record.
struct PriceEventParams {
  uint8_t Kind = 0;      // PriceRegressionKind or PriceBarProportionsKind; others are not served
  int32_t BarsBack = 0;  // the bar tested lies this many bars before the current one
  int32_t Lag = 0;       // kind 34: bars over which the change is measured (0: the value itself)
  int32_t Quantity = 0;  // kind 34: the bar quantity 0..87
  // Kind 34: Specs[0]. Kind 35: High - Low, Close - Open, Open - Low.
  std::array<PriceChangeSpec, 3> Specs{UnusedPriceChange, UnusedPriceChange, UnusedPriceChange};
};

// Shown while Prepare works (the main window's animation).
class PriceEventsBusy {
 public:
  virtual ~PriceEventsBusy() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
};

// Keeps the program's main window disabled while Prepare works; app::InstallMainWindowLock
// registers the main window.
class MainWindowLock {
 public:
  virtual ~MainWindowLock() = default;
  virtual void Disable() = 0;
  virtual void Enable() = 0;
};
// Registers the lock (nullptr: nothing to disable). Returns the previous one.
MainWindowLock* SetMainWindowLock(MainWindowLock* Lock);

// The events of a model that the source prepares for, and the class counts they need.
class TPrice_Ev_Calculate_Info {
 public:
  TPrice_Ev_Calculate_Info() = default;
  // Appends a copy of the event.
  void AddEvent(const PriceEventParams& Event) { Events.push_back(Event); }

  std::array<foundation::ObjectSet, NumBarQuantities> QuantityClasses{};
  foundation::ObjectSet HighLowClasses, CloseOpenClasses, OpenLowClasses;
  std::vector<PriceEventParams> Events;
};

class TPrice_Ev_Abstract {
 public:
  virtual ~TPrice_Ev_Abstract() = default;

  // The bar being evaluated, -1 for none; set by the users before each evaluation.
  int32_t CurrentBar = -1;

  // The first and last bar a test may use.
  virtual int32_t FirstIndex() const = 0;
  virtual int32_t LastIndex() const = 0;
  // Builds the distributions from the whole history.
  virtual void Prepare(PriceEventsBusy* Animation) = 0;
  // Builds the quantile classes the events of Info need.
  virtual void PrepareSelection(TPrice_Ev_Calculate_Info& Info) = 0;
  // The change of Quantity from bar Bar - Lag to Bar meets Spec.
  virtual bool TestQuantityChange(int32_t Bar, int32_t Lag, int32_t Quantity,
                                  const PriceChangeSpec& Spec, double& Strength) const = 0;
  // Quantity changed sign from bar Bar - 1 to Bar.
  virtual bool SignChanged(int32_t Bar, int32_t Quantity) const = 0;
  // High - Low, Close - Open and Open - Low of the bar meet Spec.
  virtual bool TestHighLow(int32_t Bar, const PriceChangeSpec& Spec, double& Strength) const = 0;
  virtual bool TestCloseOpen(int32_t Bar, const PriceChangeSpec& Spec, double& Strength) const = 0;
  virtual bool TestOpenLow(int32_t Bar, const PriceChangeSpec& Spec, double& Strength) const = 0;
  // The strength of a bar-proportions event at Bar, or the missing value.
  virtual double BarStructureValue(const PriceEventParams& Event, int32_t Bar) const = 0;
  // The bar's position in its segment.
  virtual int32_t BarIndexInSegment(int32_t Bar) const = 0;

  // The same operations under the names the event engine calls them by.
  void PrepareForEvents(TPrice_Ev_Calculate_Info& Info) { PrepareSelection(Info); }
  bool PriceChangeHolds(int32_t Bar, int32_t Lag, double& Value, const PriceChangeSpec& Spec,
                        int32_t Quantity) const {
    return TestQuantityChange(Bar, Lag, Quantity, Spec, Value);
  }
  bool HighLowChangeHolds(int32_t Bar, const PriceChangeSpec& Spec, double& Value) const {
    return TestHighLow(Bar, Spec, Value);
  }
  bool CloseOpenChangeHolds(int32_t Bar, const PriceChangeSpec& Spec, double& Value) const {
    return TestCloseOpen(Bar, Spec, Value);
  }
  bool OpenLowChangeHolds(int32_t Bar, const PriceChangeSpec& Spec, double& Value) const {
    return TestOpenLow(Bar, Spec, Value);
  }
  double BarProportionValue(const PriceEventParams& Event, int32_t Bar) const {
    return BarStructureValue(Event, Bar);
  }
};

class TPrice_Ev_TTime_Set : public TPrice_Ev_Abstract {
 public:
  // Over Series (not owned).
  explicit TPrice_Ev_TTime_Set(const TTime_Set& Series);
  TPrice_Ev_TTime_Set(const TPrice_Ev_TTime_Set&) = delete;
  TPrice_Ev_TTime_Set& operator=(const TPrice_Ev_TTime_Set&) = delete;

  // 1 and the bar count.
  int32_t FirstIndex() const override;
  int32_t LastIndex() const override;
  // Distribution (lag, q) of lags 1 and 2 receives the changes of every quantity q of
  // PriceEventQuantitySet between bars that far apart (differences for oscillator quantities,
  // changes relative to the later value otherwise), lag 0 its nonzero values; the proportion
  // distributions the nonzero proportions of every bar. The main window stays disabled
  // meanwhile (MainWindowLock).
  void Prepare(PriceEventsBusy* Animation) override;
  void PrepareSelection(TPrice_Ev_Calculate_Info& Info) override;
  bool TestQuantityChange(int32_t Bar, int32_t Lag, int32_t Quantity, const PriceChangeSpec& Spec,
                          double& Strength) const override;
  bool SignChanged(int32_t Bar, int32_t Quantity) const override;
  bool TestHighLow(int32_t Bar, const PriceChangeSpec& Spec, double& Strength) const override;
  bool TestCloseOpen(int32_t Bar, const PriceChangeSpec& Spec, double& Strength) const override;
  bool TestOpenLow(int32_t Bar, const PriceChangeSpec& Spec, double& Strength) const override;
  // Kind 35 only: the three tests at Bar - BarsBack; the missing value when a test in use
  // fails, else the mean of the three strengths (a test not in use counts 0).
  double BarStructureValue(const PriceEventParams& Event, int32_t Bar) const override;
  int32_t BarIndexInSegment(int32_t Bar) const override;

  static constexpr int NumLags = 3;  // distributions for lags 0, 1 and 2

  const TTime_Set& Series;
  std::array<
      std::array<std::unique_ptr<foundation::TCorvaDoubleDistributedListCentral>, NumBarQuantities>,
      NumLags>
      Distributions;
  std::unique_ptr<foundation::TCorvaDoubleDistributedListCentral> HighLowDistribution,
      CloseOpenDistribution, OpenLowDistribution;

 private:
  // The test of proportion Which of a bar: 0 High - Low, 1 Close - Open, 2 Open - Low.
  bool TestProportion(int32_t Bar, int Which, const PriceChangeSpec& Spec, double& Strength) const;
};

}  // namespace prices
