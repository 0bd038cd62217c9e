/*
 * Sets up a ready-to-calculate model grid and makes event records to run over it. Constructing a
 * Grid fills the chart table, creates the model over the price series and charts, sets the time
 * span and place, and allocates the bars. Settings() and Scan() then bundle the grid's own records
 * into the arguments that position calculation and event scanning take. The event side is
 * independent of Grid: KindEvent fills one record for a given kind, and ModelOf51 collects such
 * records into a model. Everything is inline, so several benchmark sources can include it.
 */
#pragma once
// What the benchmarks of the model grid share: the grid at its largest, 500,000 hourly bars
// from 1970 (intraday: house cusps and the points 38 and 39 included, eclipse points on), with
// the records its computations read, and a model of 51 events of the kinds the grid spends its
// time on.

#include <cstdlib>
#include <memory>
#include <vector>

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "astro/time_axis.h"
#include "chartdata/option_arrays.h"
#include "events/event_kinds.h"
#include "events/event_record.h"
#include "events/event_scan.h"
#include "foundation/chart_accessors.h"
#include "foundation/chart_record.h"
#include "foundation/point_formula.h"
#include "foundation/rulerships.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace bench_support {

inline constexpr int32_t kBars = 500000;

struct Grid {
  // Members are initialised in the order they are declared, and prices takes its environment from
  // records, so records must stay above it.
  prices::PriceRecords records;
  prices::TTime_Set prices{foundation::OneDay, records.Environment()};
  foundation::ChartTableArray charts{};
  astro::CalcOptionsRecord calc;
  foundation::PlanetaryPictureRecord picture;
  astro::TradingTimeSettings trading;
  // The model is built from prices and charts. Being declared after them it is destroyed before
  // them, so keep that order.
  std::unique_ptr<models::TFindDynamic> model;

  Grid() {
    foundation::InitChartTable(charts);
    model = std::make_unique<models::TFindDynamic>(prices, charts);
    models::TFindDynamic& m = *model;
    m.StartTime = foundation::DateToT(1970, 1, 1, 0);
    // 500,000 bars have 499,999 gaps of one hour between them, so the last bar falls on EndTime
    // itself.
    m.EndTime = m.StartTime + (kBars - 1) * foundation::OneDay / 24;
    prices.Tick = foundation::OneDay / 24;
    // A failed allocation ends the program, since timings over a grid without its bars would mean
    // nothing.
    if (!m.AllocateBars(kBars, 0).ok()) std::abort();
    m.WorkLatitude = 40.4251;
    m.WorkLongitude = -74.0023;
    prices.SeriesZone = -5;
    m.SelectObjects(false, true);
  }
  models::PositionSettings Settings() { return {{calc, picture}, trading}; }

  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;
  astro::T_TZ zones;
  events::EventOptions options;
  events::ScanSettings Scan() const {
    return {aspects, orbFigure, rulerships, calc, zones, options};
  }
};

using foundation::ObjectSet;
inline constexpr uint8_t kTransit = events::ChartTransit;
inline const ObjectSet kTen = ObjectSet::Range(0, 9);

inline events::EventRecord Blank(uint8_t Kind) {
  events::EventRecord e;
  e._T = Kind;
  return e;
}

// One event of each evaluated kind, its sets as wide as a user's model would hold.
inline events::EventRecord KindEvent(uint8_t Kind, int Variant) {
  // The records below are filled by position, so the values must follow the field order of each
  // event type; a field inserted or moved there can shift them without a compile error. A kind
  // without a case comes back blank, with only its type set.
  events::EventRecord e = Blank(Kind);
  switch (Kind) {
    case events::KindAspects:
      // Variant picks one aspect from 1 to 6, a value from 2 to 5 and, below, a _CM of 0 or 1:
      // variant 7 gives aspect 2, value 5 and _CM 1. The combination repeats every 12 variants, so
      // 12 to 22 equal 0 to 10.
      e.Aspects = {kTransit, kTen, {}, {static_cast<uint8_t>(1 + Variant % 6)}, kTransit, kTen,
                   {}, 0, 2.0 + Variant % 4, 0, 0, 1, false};
      e._CM = Variant % 2;
      break;
    case events::KindMiddlePoints:
      e.MiddlePoints = {kTransit, ObjectSet::Range(0, 4), ObjectSet::Range(5, 9),
                        {static_cast<uint8_t>(1 + Variant % 3)}, kTransit, kTen, 1.5, 0, 1};
      break;
    case events::KindAngleDifference:
      // For the variants 0 to 9 of the model this value goes from 0 to 135 in steps of 15.
      e.AngleDifference = {kTransit, kTen, kTransit, kTen, 15.0 * Variant, 3, 0, 0, 0};
      break;
    case events::KindOrbit:
      e.Orbit = {kTransit, kTen, ObjectSet::Range(0, 5), 2};
      break;
    case events::KindPatterns:
      e.Patterns = {kTransit, kTen, {}, kTransit, kTen, ObjectSet::Range(1, 10), 3, 0};
      break;
    case events::KindBackFront:
      e.BackFront = {kTransit, ObjectSet::Range(1, 9), kTransit, 0, 0, 90};
      break;
    case events::KindBetween:
      e.Between = {kTransit, ObjectSet::Range(2, 9), kTransit, 0, 1, 120};
      break;
    case events::KindTowardsFrom:
      e.TowardsFrom = {0, kTransit, ObjectSet::Range(1, 9), kTransit, 0, 0, 90};
      break;
    case events::KindCalendar:
      e.Calendar = {0, {1, 3, 5}, {}, {}};
      break;
    case events::KindVoidOfCourse:
      e.VoidOfCourse = {kTransit, kTen, ObjectSet::Range(1, 5)};
      break;
    case events::KindPictureAspect:
      e.PictureAspect = {0, 1, 2, 3, 0, 0, 1, 2, 0, {1, 5}, kTen, 2, 2, 1, 0};
      break;
    default:
      break;
  }
  return e;
}

// Each kind listed here has its own case in KindEvent; a kind added without one would be measured
// as a blank event.
inline constexpr uint8_t kKinds[] = {events::KindAspects,     events::KindMiddlePoints,
                              events::KindAngleDifference, events::KindOrbit,
                              events::KindPatterns,    events::KindBackFront,
                              events::KindBetween,     events::KindTowardsFrom,
                              events::KindCalendar,    events::KindVoidOfCourse,
                              events::KindPictureAspect};

// 51 events: 23 aspects between ten objects and ten, 10 middle points, 10 angle differences and
// one of each kind 9..16.
inline std::vector<events::EventRecord> ModelOf51() {
  std::vector<events::EventRecord> model;
  for (int v = 0; v < 23; ++v) model.push_back(KindEvent(events::KindAspects, v));
  for (int v = 0; v < 10; ++v) model.push_back(KindEvent(events::KindMiddlePoints, v));
  for (int v = 0; v < 10; ++v) model.push_back(KindEvent(events::KindAngleDifference, v));
  // This loop relies on the kinds from KindOrbit to KindPictureAspect having consecutive numbers.
  // They are eight, which with 23 + 10 + 10 makes 51; a kind inserted between them would change
  // the total.
  for (uint8_t k = events::KindOrbit; k <= events::KindPictureAspect; ++k)
    model.push_back(KindEvent(k, 0));
  return model;
}

}  // namespace bench_support
